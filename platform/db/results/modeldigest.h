// The model digest: a 64-bit hash of the analysis-relevant tables of a modelling database, over
// their records as the model file writes them. A run stores the digest of the model it read;
// results are stale when the model's digest differs from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/types.h"

class DB_CDataBase;

class CModelDigest {
 public:
  // FALSE for the tables an analysis never reads: member and user groups, the relations between
  // modelling and analysis members, tracing drawings (display only).
  // Within the tables read, the names of nodes and members are left out (display only).
  static BOOL IsAnalysisRelevant(UINT nClassID);
  // FNV-1a over class id, record count and record bytes of every relevant table, in class order.
  static std::uint64_t Compute(const DB_CDataBase& db);
  // The digest as 16 lower-case hex digits (the form a run record stores).
  static std::string ToText(std::uint64_t nDigest);

  // The document's cached digest: computed when asked, kept until Invalidate (a commit, undo or
  // redo of the modelling database, a new or opened model).
  explicit CModelDigest(const DB_CDataBase* pDB = nullptr) : m_pDB(pDB) {}
  void SetDB(const DB_CDataBase* pDB) {
    m_pDB = pDB;
    Invalidate();
  }
  std::uint64_t Get();
  std::string GetText() { return ToText(Get()); }
  void Invalidate() { m_bValid = false; }

 private:
  const DB_CDataBase* m_pDB;
  std::uint64_t m_nDigest = 0;
  bool m_bValid = false;
};

/*
 * Computes a 64-bit FNV-1a hash over the tables that matter to the analysis, so that two model
 * states can be compared by one number. Compute walks the class list, skips the ignored classes
 * and mixes in each table's digest records; Get caches the result for its database.
 */
#include "modeldigest.h"

#include <cstdio>
#include <vector>

#include "platform/db/classmemg.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classtrln.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/database.h"
#include "platform/db/dbarchive.h"

namespace {
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// FNV-1a needs the XOR before the multiplication; swapping the two would change every digest.
void Mix(std::uint64_t& h, const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= kFnvPrime;
  }
}

// The bytes are taken by shifts, lowest first, so the digest does not depend on the machine's byte
// order.
void MixU32(std::uint64_t& h, std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Mix(h, b, 4);
}
}  // namespace

// A change in one of the listed classes leaves the digest as it was. A class not listed counts as
// relevant, so a new table affects the digest unless it is added here.
BOOL CModelDigest::IsAnalysisRelevant(UINT nClassID) {
  static const UINT kIgnored[] = {
      CClassMemg::m_nClassID, CClassMgrp::m_nClassID, CClassUgrp::m_nClassID, CClassAmem::m_nClassID,
      CClassPrel::m_nClassID, CClassTrln::m_nClassID, CClassDmln::m_nClassID, CClassDmpt::m_nClassID,
  };
  for (UINT id : kIgnored)
    if (id == nClassID) return FALSE;
  return TRUE;
}

std::uint64_t CModelDigest::Compute(const DB_CDataBase& db) {
  std::uint64_t h = kFnvOffset;
  std::vector<unsigned char> bytes;
  for (const CClassBase* table : db.GetClassList()) {
    if (!IsAnalysisRelevant(table->GetClassID())) continue;
    bytes.clear();
    CDBArchive ar(bytes);
    table->WriteDigestRecords(ar);
    // Id, count and length go in ahead of the records, so equal bytes in different tables, or
    // split differently between them, feed the hash differently. An empty table still contributes
    // its id.
    MixU32(h, table->GetClassID());
    MixU32(h, table->GetCount());
    MixU32(h, static_cast<std::uint32_t>(bytes.size()));
    Mix(h, bytes.data(), bytes.size());
  }
  return h;
}

// Zero padding gives 16 digits for every value, so 31 becomes "000000000000001f"; the buffer has
// room for them and the terminator.
std::string CModelDigest::ToText(std::uint64_t nDigest) {
  char buf[24];
  std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(nDigest));
  return buf;
}

std::uint64_t CModelDigest::Get() {
  // The hash is computed only while m_bValid is false. Without a database the result is the FNV
  // start value, the same as for a database with no relevant tables.
  if (!m_bValid) {
    m_nDigest = m_pDB ? Compute(*m_pDB) : kFnvOffset;
    m_bValid = true;
  }
  return m_nDigest;
}

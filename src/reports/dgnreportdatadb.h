// The writer of the chapter of results by member group over a model: for each group a page set
// with its name, members, section, material and its design record (strength ratio, governing
// combination, required and provided areas, bars and spacings), read from the modelling database
// and the result database. Connections and plates have no design records and write nothing.
// docs/reports.md lists what a group page prints.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "src/reports/reporttable.h"
#include "src/reports/structcalcreportsources.h"

class CDgnReportDataDB : public CDgnReportData {
 public:
  // The modelling database and the result database; both outlive this writer.
  CDgnReportDataDB(const DB_CDataBase& db, DB_CDataBase& post) : m_db(db), m_post(post) {}

  // b is the member case: 0 member groups, 1 base plates, 2 embedded plates.
  BOOL MakeReportData(const std::string& title, const std::vector<UINT>& groups, int a, int b) override;
  BOOL MakeReportDataBySect(const std::string& title, const std::vector<UINT>& groups, int nSectKind,
                            int nReserved) override;
  // The group pages, each group followed by its pictures of the map.
  BOOL MakeReportDataInsertImage(const std::string& title, const std::vector<UINT>& groups,
                                 const std::map<UINT, std::vector<T_IMAGE_INFO>>& images, int a, int b) override;

 private:
  BOOL WriteGroups(const std::string& title, const std::vector<UINT>& groups,
                   const std::map<UINT, std::vector<T_IMAGE_INFO>>* pImages);
  void WriteGroup(UINT nMgrpK);
  // The design record's table of the group; false when the group has none.
  bool WriteDesignRecord(UINT nMgrpK);
  void WriteTable(const CReportTable& table);
  std::string CombinationName(UINT nLcomK) const;

  const DB_CDataBase& m_db;
  DB_CDataBase& m_post;
};

// The member-list sheets of the report's member-list writer, reached by stem.
#pragma once

#include "src/reports/ireportsheetlists.h"

// Adapts the member-list writer to the sheet-list interface by passing each request on to it, by
// stem or for a truss group.
class CStructCalcReport_DwgObj;

class CReportSheetListsDwgObj : public IReportSheetLists {
 public:
  explicit CReportSheetListsDwgObj(CStructCalcReport_DwgObj& dwgObj) : m_dwgObj(dwgObj) {}

  BOOL MakeDwgList(const std::string& stem, std::vector<std::string>& files, const std::string& folder) override;
  BOOL MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder, UINT nTrussGroup,
                              int nDivision) override;

 private:
  // Held by reference and not owned, so the writer must outlive this object.
  CStructCalcReport_DwgObj& m_dwgObj;
};

/*
 * Looks up the drawing method for a stem in a fixed table of member function pointers and runs it
 * on the wrapped writer. The table is built on the first lookup and is read-only from then on. The
 * caller's file list and folder go straight through, so what ends up in them is decided by the
 * method that runs. The truss list has its own entry point because its group and division do not
 * fit the signature the table's methods share.
 */
#include "src/reports/reportsheetlistsdwgobj.h"

#include <map>

#include "src/reports/structcalcreport_dwgobj.h"

namespace {

using MakeList = BOOL (CStructCalcReport_DwgObj::*)(std::vector<std::string>&, const std::string&);

const std::map<std::string, MakeList>& Stems() {
  // The stem is matched whole and with case, so "rc_beam" finds nothing. A new list needs a row
  // here and a writer method with the MakeList signature.
  static const std::map<std::string, MakeList> stems = {
      {"BPlate", &CStructCalcReport_DwgObj::MakeDwgList_BPlate},
      {"RC_Bwal", &CStructCalcReport_DwgObj::MakeDwgList_RC_Bwal},
      {"RC_HorColm", &CStructCalcReport_DwgObj::MakeDwgList_RC_HorColm},
      {"RC_Beam", &CStructCalcReport_DwgObj::MakeDwgList_RC_Beam},
      {"Stl_Beam", &CStructCalcReport_DwgObj::MakeDwgList_Stl_Beam},
      {"BoltConn", &CStructCalcReport_DwgObj::MakeDwgList_BoltConn},
      {"RC_Colm", &CStructCalcReport_DwgObj::MakeDwgList_RC_Colm},
      {"Stl_Colm", &CStructCalcReport_DwgObj::MakeDwgList_Stl_Colm},
      {"Crane_Girder", &CStructCalcReport_DwgObj::MakeDwgList_Crane_Girder},
      {"Deck_Slab", &CStructCalcReport_DwgObj::MakeDwgList_Deck_Slab},
      {"RC_DryW", &CStructCalcReport_DwgObj::MakeDwgList_RC_DryW},
      {"EPlate", &CStructCalcReport_DwgObj::MakeDwgList_EPlate},
      {"RC_Foun", &CStructCalcReport_DwgObj::MakeDwgList_RC_Foun},
      {"RC_GenColm", &CStructCalcReport_DwgObj::MakeDwgList_RC_GenColm},
      {"RC_HG", &CStructCalcReport_DwgObj::MakeDwgList_RC_HG},
      {"RC_LBeam", &CStructCalcReport_DwgObj::MakeDwgList_RC_LBeam},
      {"RC_Outer", &CStructCalcReport_DwgObj::MakeDwgList_RC_Outer},
      {"Stl_PurlGirt", &CStructCalcReport_DwgObj::MakeDwgList_Stl_PurlGirt},
      {"RC_Slab", &CStructCalcReport_DwgObj::MakeDwgList_RC_Slab},
      {"RC_Stair", &CStructCalcReport_DwgObj::MakeDwgList_RC_Stair},
      {"Stl_Stair", &CStructCalcReport_DwgObj::MakeDwgList_Stl_Stair},
      {"RC_TaperedBeam", &CStructCalcReport_DwgObj::MakeDwgList_RC_TaperedBeam},
      {"RC_Wall", &CStructCalcReport_DwgObj::MakeDwgList_RC_Wall},
      {"RC_WallCol", &CStructCalcReport_DwgObj::MakeDwgList_RC_WallCol},
  };
  return stems;
}

}  // namespace

BOOL CReportSheetListsDwgObj::MakeDwgList(const std::string& stem, std::vector<std::string>& files,
                                          const std::string& folder) {
  const auto it = Stems().find(stem);
  // An unknown stem returns FALSE before the writer is called, so files keeps its contents;
  // "RC_Beam" ends in m_dwgObj.MakeDwgList_RC_Beam(files, folder).
  return it == Stems().end() ? FALSE : (m_dwgObj.*(it->second))(files, folder);
}

BOOL CReportSheetListsDwgObj::MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder,
                                                     UINT nTrussGroup, int nDivision) {
  return m_dwgObj.MakeDwgList_Truss_List(files, folder, nTrussGroup, nDivision);
}

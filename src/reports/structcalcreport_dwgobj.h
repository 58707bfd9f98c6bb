// The member-list writer of the calculation report: for one member kind (its stem) it selects and
// orders the member groups or design keys of the model, cuts them into sheets of the list's
// capacity, draws each sheet on a hidden surface and writes it as a numbered metafile whose path
// it appends to the caller's list. docs/reports.md, "Member lists", gives the selection of each
// kind, the layouts and the capacities.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/reports/dwglistsheetloop.h"
#include "src/reports/reportvdrawdlg.h"

class DB_CDataBase;
class CDgnDataCtrl;
class IDwgListRowSource;

class CStructCalcReport_DwgObj {
 public:
  CStructCalcReport_DwgObj();
  virtual ~CStructCalcReport_DwgObj();
  CStructCalcReport_DwgObj(const CStructCalcReport_DwgObj&) = delete;
  CStructCalcReport_DwgObj& operator=(const CStructCalcReport_DwgObj&) = delete;

  // The document's modelling and result databases (null: no document), the design-data lists
  // (null: none) and, for tests, the maker of the surface. All outlive this object.
  void SetDataBases(const DB_CDataBase* pDb, const DB_CDataBase* pPost);
  void SetDataCtrl(const CDgnDataCtrl* pDataCtrl) { m_pDataCtrl = pDataCtrl; }
  void SetDialogMaker(std::function<std::unique_ptr<CReportVDrawDlg>()> maker) { m_makeDlg = std::move(maker); }
  // The surface of the last call; null before the first.
  CReportVDrawDlg* GetDialog() { return m_pDlg.get(); }

  // Each writes the sheets of its kind into the folder (ending in a separator; empty: the
  // program's folder and "Report/") and appends their paths to files, which it never clears.
  // FALSE without a surface or a document, without a table the kind needs, or when the last,
  // partial sheet could not be drawn; foundations and outer walls also when any sheet could not.
  BOOL MakeDwgList_BPlate(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Bwal(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_HorColm(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Beam(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Stl_Beam(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_BoltConn(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Colm(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Stl_Colm(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Crane_Girder(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Deck_Slab(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_DryW(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_EPlate(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Foun(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_GenColm(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_HG(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_LBeam(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Outer(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Stl_PurlGirt(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Slab(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Stair(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_Stl_Stair(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_TaperedBeam(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_Wall(std::vector<std::string>& files, const std::string& folder);
  BOOL MakeDwgList_RC_WallCol(std::vector<std::string>& files, const std::string& folder);
  // The truss list of one user group (never 0) on sheets of 1/division of the page's height.
  BOOL MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder, UINT nTrussGroup,
                              int nDivision);

  // The member groups in name order (then by key).
  std::vector<UINT> GetKeyList_sortedByName() const;
  // The wall groups of a kind (0 walls, 1 outer walls, 2 basement walls) in key order.
  std::vector<UINT> GetWallGrupKeyListbyType(int nKind) const;

 protected:
  // The design keys that the model holds no design data for: none here.
  virtual std::vector<UINT> GetBasePlateKeys() const { return {}; }
  virtual std::vector<UINT> GetEmbeddedPlateKeys() const { return {}; }
  // The first members of the continuous dry-wall runs: none here.
  virtual std::vector<UINT> GetDryWallRunFirstMembers() const { return {}; }

  // A new surface of the size; false when it cannot be made.
  bool CreateReportDlg(int nWidth = 793, int nHeight = 1120);
  void SplitDeepBeams(const std::vector<UINT>& groups, std::vector<UINT>& ordinary, std::vector<UINT>& deep) const;
  bool MakeRcBeamSheets(CDwgListSheetLoop& loop, const std::vector<UINT>& groups, int nType, int nOption);

 private:
  // The beam family: the groups split, ordinary sheets then deep ones under one numbering.
  BOOL MakeRcBeamFamily(std::vector<std::string>& files, const std::string& folder, const std::string& stem,
                        const std::vector<UINT>& groups, int nOption, int bTapered);
  // The plain families: one loop over the keys with the list's or the given capacity.
  BOOL MakePlain(std::vector<std::string>& files, const std::string& folder, const std::string& stem, CDwgList& list,
                 const std::vector<UINT>& keys, int nCapacity, int nOption = 0);
  CDwgListSheetLoop MakeLoop(std::vector<std::string>& files, const std::string& folder, const std::string& stem,
                             EDwgListValues keys = EDwgListValues::None);
  void Bind(CDwgList& list);
  bool HasTables(bool bPrel, bool bPMemb, bool bPSect, bool bUgrp) const;
  // Groups in name order whose type is one of the types and material is given (-1: any).
  std::vector<UINT> GroupsOf(const std::vector<int>& types, int nMaterial) const;
  // The analysis member of the group's first member; 0 when it has none.
  UINT FirstPMemb(UINT nMgrpK) const;
  bool IsTaperedGroup(UINT nMgrpK) const;
  void SortKeyListByName(std::vector<UINT>& keys) const;
  // Only the first group of each user group, in list order.
  std::vector<UINT> FirstOfUserGroups(const std::vector<UINT>& keys) const;
  // The name of a key of the list's kind (a group, a section, a user group) for messages.
  std::string KeyName(EDwgListValues keys, UINT nKey) const;

  const DB_CDataBase* m_pDb = nullptr;
  const DB_CDataBase* m_pPost = nullptr;
  const CDgnDataCtrl* m_pDataCtrl = nullptr;
  std::unique_ptr<IDwgListRowSource> m_pRows;
  std::function<std::unique_ptr<CReportVDrawDlg>()> m_makeDlg;
  std::unique_ptr<CReportVDrawDlg> m_pDlg;
};

/*
 * Turns analysis results into metafile pictures by driving a result view, and picks the members to
 * show from the node geometry of the analysis model. The constructor caches the tables of the two
 * databases, and a missing database leaves those pointers null, which the public methods test
 * before use. A picture takes a fixed path: save the view's state, select or activate members, set
 * load, engines and switches, then save the file. The plate pictures of mats and transfer slabs
 * share one routine that makes a whole set or none, while the mat and story loops go on past a set
 * that failed. Coordinates are compared in the current length unit with the document's tolerance.
 */
#include "src/reports/structcalcreportimagedb.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "platform/base/mapex.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/classbdif.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"
#include "src/reports/reportresultview.h"

namespace {

// These codes are compared with nMembType of the analysis members, so they must stay equal to the
// values stored in the result database.
constexpr int kColumn = 101;
constexpr int kBrace = 206;
constexpr int kCraneBackGirder = 232;
constexpr int kCraneBrace = 233;
constexpr int kSlab = 301;
constexpr int kMat = 310;
constexpr UINT kStoryBuckets = 11;

// These are lookup names and not display text: GetKey searches for them together with the load
// type, so translating or rewording them would lose the combination.
constexpr const char* kMatCombination = "강도조합 ENV";
constexpr const char* kTransferCombination = "특별조합 ENV";

// The pictures of a plate-result set, in order.
struct T_PLATE_PICTURE {
  // Goes to the view as the load's part. Rows of one part stand together, so the six pictures need
  // only three load selections.
  int nPart;
  const char* pszPart;
  const char* pszComponent;
  const char* pszQuantity;
  int nForceCode;
};
constexpr T_PLATE_PICTURE kPlatePictures[] = {
    {1, "MAX", "Mxx", "모멘트", CStructCalcReportImageDB::FORCE_MXX},
    {1, "MAX", "Myy", "모멘트", CStructCalcReportImageDB::FORCE_MYY},
    {2, "MIN", "Mxx", "모멘트", CStructCalcReportImageDB::FORCE_MXX},
    {2, "MIN", "Myy", "모멘트", CStructCalcReportImageDB::FORCE_MYY},
    {3, "ALL", "Vxx", "전단력", CStructCalcReportImageDB::FORCE_VXX},
    {3, "ALL", "Vyy", "전단력", CStructCalcReportImageDB::FORCE_VYY},
};

// The coordinate tolerance in the current length unit.
double CoordTolerance() {
  // The setting is kept in millimetres while node coordinates are in the current unit, so
  // comparing without this conversion would be wrong by the unit factor.
  return CUnitCtrl::ConvertTgtUnitData2CurUnit(0, T_DOC_SETTINGS::LENGTH_MM, CUnitCtrl::KIND_LENGTH,
                                               CUnitCtrl::GetDocSettings().dCoordinateTolerance);
}

// Keeps the first occurrence and the order, so {5, 3, 5, 2} becomes {5, 3, 2}. Sorting instead
// would move the leading girder away from the front of the crane lists.
void RemoveDup(std::vector<UINT>& keys) {
  std::vector<UINT> out;
  std::set<UINT> seen;
  for (UINT k : keys)
    if (seen.insert(k).second) out.push_back(k);
  keys.swap(out);
}

// The result follows the order of the first list and holds a key once: {4, 7, 4, 9} with {9, 4}
// gives {4, 9}.
std::vector<UINT> Intersect(const std::vector<UINT>& a, const std::vector<UINT>& b) {
  std::vector<UINT> out;
  for (UINT k : a)
    if (std::find(b.begin(), b.end(), k) != b.end() && std::find(out.begin(), out.end(), k) == out.end())
      out.push_back(k);
  return out;
}

}  // namespace

CStructCalcReportImageDB::CStructCalcReportImageDB(CMDBCtrl* pMDB) : m_pMDB(pMDB) {
  if (m_pMDB) {
    m_pDB = m_pMDB->GetDB();
    m_pDBPost = m_pMDB->GetDBPost();
    m_pStor = m_pDB->GetTable<CClassStor>();
    m_pBdif = m_pDB->GetTable<CClassBdif>();
    m_pMgrp = m_pDB->GetTable<CClassMgrp>();
    m_pPStld = m_pDBPost->GetTable<CClassPStld>();
    m_pPNode = m_pDBPost->GetTable<CClassPNode>();
    m_pPMemb = m_pDBPost->GetTable<CClassPMemb>();
    m_dwgObj.SetDataBases(m_pDB, m_pDBPost);
  }
  // Must come after the table pointers are set, because it reads the members and nodes through
  // them; without a model it just leaves the extents empty.
  CalcModelExtents();
}

CStructCalcReportImageDB::~CStructCalcReportImageDB() = default;

IResultView* CStructCalcReportImageDB::GetResultView() {
  // A view handed over wins and stays the caller's property. The own view is made at the first
  // need and kept, so later pictures use the same one.
  if (m_pView) return m_pView;
  if (!m_pDBPost) return nullptr;
  if (!m_pOwnView) m_pOwnView = std::make_unique<CReportResultView>(m_pDBPost);
  return m_pOwnView.get();
}

void CStructCalcReportImageDB::SetImagePath(const std::string& imageFolder, const std::string& reportFolder) {
  // File names are appended to this text without a separator, so the folder must already end in
  // one.
  m_strImagePath = imageFolder;
  m_strReportPath = reportFolder;
  SetImageFolder(imageFolder);
}

void CStructCalcReportImageDB::CalcModelExtents() {
  // Resetting first means that a recalculation without tables or nodes does not keep old extents.
  m_extents = T_PLAN_EXTENTS{};
  if (!m_pPMemb || !m_pPNode) return;
  // The start values are reversed, the maximum at the lowest number and the minimum at the
  // highest, so the first node found sets all four limits.
  double maxX = -std::numeric_limits<double>::max(), minX = std::numeric_limits<double>::max();
  double maxY = maxX, minY = minX;
  bool bAny = false;
  std::set<UINT> seen;
  for (const auto& [key, memb] : m_pPMemb->GetRecords()) {
    for (UINT n : memb.nodes) {
      // Members share nodes, and a node already seen cannot change the limits, so its lookup is
      // spared.
      if (!seen.insert(n).second) continue;
      const T_PNODE_D* p = m_pPNode->Find(n);
      if (!p) continue;
      maxX = std::max(maxX, p->x);
      minX = std::min(minX, p->x);
      maxY = std::max(maxY, p->y);
      minY = std::min(minY, p->y);
      bAny = true;
    }
  }
  // Without a node the extents stay empty at 0: the start values times a factor above 1 would be
  // infinite.
  if (!bAny) return;
  // Converting 1.0 gives the factor once for the four limits, which works because length units
  // differ only by scale. With metres as the current unit the factor is 1000, and 12.5 becomes
  // 12500.
  const double f = CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_LENGTH, 1.0);
  m_extents = T_PLAN_EXTENTS{maxX * f, minX * f, maxY * f, minY * f, false};
}

void CStructCalcReportImageDB::CalcFontSize(int nWidth, int& nTitleSize, int& nValueSize) {
  // From 1024 pixels up the sizes are the full 18 and 12. Below that they shrink with the width
  // and are cut, not rounded: 800 pixels give a scale of 0.571, so 10.28 becomes 10 and 6.86
  // becomes 6.
  const double s = nWidth >= 1024 ? 1.0 : static_cast<double>(nWidth) / 1400.0;
  nTitleSize = static_cast<int>(std::trunc(18.0 * s));
  nValueSize = static_cast<int>(std::trunc(12.0 * s));
}

void CStructCalcReportImageDB::SetColourScaleFont(IResultView& view) {
  int nTitle = 0, nValue = 0;
  CalcFontSize(view.GetScreenWidth(), nTitle, nValue);
  view.InitFont(nTitle, nValue);
}

// The engines of the previous picture are reset before the new ones are made, and Render comes
// last so that it draws with the font and engines set here. The load must already be selected by
// the caller.
BOOL CStructCalcReportImageDB::PrepareForceContourFigure(IResultView& view, int nForceCode, BOOL bTransferSlab) {
  view.ClearPicking();
  SetColourScaleFont(view);
  view.ResetEngines();
  view.MakeDeformEngine(-1);
  view.MakeForceEngine(nForceCode, bTransferSlab ? 1 : 0);
  return view.Render();
}

// The same sequence with the deform engine alone, which here takes the component to show.
BOOL CStructCalcReportImageDB::PrepareContourFigure(IResultView& view, int nComponent) {
  view.ClearPicking();
  SetColourScaleFont(view);
  view.ResetEngines();
  view.MakeDeformEngine(nComponent);
  return view.Render();
}

// The caller activates the members and sets the view direction beforehand. It also holds the state
// saver, because the bar mode, switches, load and title changed here are not put back.
BOOL CStructCalcReportImageDB::MakePlateResultImages(UINT nKey, UINT nCombK, std::vector<T_IMAGE_INFO>* pImages,
                                                     BOOL bTransferSlab) {
  if (!pImages) return FALSE;
  // Cleared before the first test and filled only at the end, so a caller sees either six pictures
  // or an empty list.
  pImages->clear();
  const CClassPLcom* pLcom = m_pDBPost ? m_pDBPost->GetTable<CClassPLcom>() : nullptr;
  IResultView* pView = GetResultView();
  if (!pLcom || !pView) return FALSE;

  pView->SetBarMode(BAR_MODE_PLATE);
  pView->SetDisplaySwitch(RV_SW_HIDE_VIEWPOINT_ICON, true);
  pView->SetDisplaySwitch(RV_SW_MEMBER_LABELS, false);
  T_RESULT_VIEW_LOAD load{true, RV_LOAD_ENVELOPE, nCombK, 1};
  T_PLCOM_D comb;
  // The record supplies only the name in the title. The view gets nCombK itself, so a missing
  // record changes the title and not the load asked for.
  if (!pLcom->Get(nCombK, comb)) comb.Initialize();
  std::string storyName;
  if (bTransferSlab) {
    const T_STOR_D* pStor = m_pStor ? m_pStor->Find(nKey) : nullptr;
    storyName = pStor ? pStor->strName : std::string();
  }

  // A set is whole or left out: a picture the view refuses, or cannot save, takes the set's
  // earlier files with it.
  std::vector<T_IMAGE_INFO> made;
  // If the fourth picture fails, the three files already saved are removed. The error code keeps a
  // file that cannot be deleted from throwing, and the result is FALSE either way.
  const auto fail = [&made]() {
    std::error_code ec;
    for (const T_IMAGE_INFO& info : made) std::filesystem::remove(info.strPath, ec);
    return FALSE;
  };
  int nPart = 0;
  for (const T_PLATE_PICTURE& pic : kPlatePictures) {
    // Parts start at 1, so the 0 set before the loop makes the first row select its load too.
    if (pic.nPart != nPart) {
      nPart = pic.nPart;
      load.nPart = nPart;
      pView->SetCurrentLoad(load);
      pView->SelectLoad();
      pView->SetTitle(FormatC("CB: %s: %s", pic.pszPart, comb.strName.c_str()));
    }
    if (!PrepareForceContourFigure(*pView, pic.nForceCode, bTransferSlab)) return fail();
    T_IMAGE_INFO info;
    if (bTransferSlab) {
      info.strCaption = FormatC("%s 전이슬래브 해석결과 [ ENV %s, %s, %s ]", storyName.c_str(), pic.pszPart,
                                pic.pszQuantity, pic.pszComponent);
      // The story key leads the name here, while a mat's key stands in the middle:
      // 12_Floor_PlateResult_MAX_Mxx.emf against PlateResult_12_MAX_Mxx.emf. A story and a mat
      // with the same key therefore do not overwrite each other.
      info.strPath = FormatC("%s%u_Floor_PlateResult_%s_%s.emf", m_strImagePath.c_str(), nKey, pic.pszPart,
                             pic.pszComponent);
    } else {
      info.strCaption = FormatC("매트기초 해석결과 [ ENV %s, %s %s ]", pic.pszPart, pic.pszQuantity, pic.pszComponent);
      info.strPath = FormatC("%sPlateResult_%u_%s_%s.emf", m_strImagePath.c_str(), nKey, pic.pszPart,
                             pic.pszComponent);
    }
    if (!pView->SaveEmfFile(info.strPath)) return fail();
    // Listed only after a successful save, so the clean-up on failure deals with files that were
    // written.
    made.push_back(info);
  }
  *pImages = std::move(made);
  return TRUE;
}

// The empty lists stand for the other kinds of object, so that only the members are chosen. The
// result database is used without a test here; both callers return earlier when it is missing.
void CStructCalcReportImageDB::SelectResultMembers(const std::vector<UINT>& members) {
  const std::vector<UINT> none;
  m_pDBPost->GetViewCtrl()->Select(nullptr, &none, &none, &none, &members, 0, 0, TRUE);
}

void CStructCalcReportImageDB::ReportSetLeftOut(const std::string& text) { GMsgOutWarning(text); }

BOOL CStructCalcReportImageDB::MakeMatImages(std::map<UINT, std::vector<T_IMAGE_INFO>>& images) {
  images.clear();
  if (!m_pDBPost || !m_pPMemb) return FALSE;
  std::vector<UINT> mats;
  for (const auto& [key, memb] : m_pPMemb->GetRecords())
    if (memb.nMembType == kMat) mats.push_back(key);
  // A model without mats is a success with an empty map, decided before a view is needed.
  if (mats.empty()) return TRUE;
  const CClassPLcom* pLcom = m_pDBPost->GetTable<CClassPLcom>();
  IResultView* pView = GetResultView();
  if (!pLcom || !pView) return FALSE;
  const UINT nCombK = pLcom->GetKey(kMatCombination, T_PLCOM_D::LOAD_STRENGTH);

  // Taken before the first command, so the user's view state is put back on leaving the method,
  // after the last mat.
  CResultViewStateSaver saved(*pView);
  for (UINT mat : mats) {
    // One mat is pictured at a time: the selection decides what the next command activates, so the
    // order of these calls matters.
    SelectResultMembers({mat});
    pView->SendCommand(RV_CMD_ACTIVATE_SELECTED);
    pView->SendCommand(RV_CMD_VIEW_TOP);
    std::vector<T_IMAGE_INFO> list;
    // A failed set gets a message and no entry in the map, and the loop goes on. TRUE therefore
    // does not mean that every mat has pictures.
    if (MakePlateResultImages(mat, nCombK, &list, FALSE))
      images[mat] = std::move(list);
    else
      ReportSetLeftOut(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_RPTIMAGE_MAT_LEFT_OUT"), {std::to_string(mat)}));
    pView->SendCommand(RV_CMD_ACTIVATE_ALL);
  }
  return TRUE;
}

BOOL CStructCalcReportImageDB::MakeTransferSlabImages(std::vector<T_IMAGE_INFO>& images) {
  images.clear();
  const CClassPLcom* pLcom = m_pDBPost ? m_pDBPost->GetTable<CClassPLcom>() : nullptr;
  if (!m_pPMemb || !pLcom) return FALSE;
  // Used as a set of story keys: two transfer slabs on one story give one entry and so one set of
  // pictures.
  CMapEx<UINT, UINT, int, int> stories;
  stories.InitHashTable(kStoryBuckets);
  for (const auto& [key, memb] : m_pPMemb->GetRecords())
    if (memb.nMembType == kSlab && memb.nTransfer == 1) stories.SetAt(memb.nStorK, 1);
  if (stories.IsEmpty()) return TRUE;
  IResultView* pView = GetResultView();
  if (!pView) return FALSE;
  const UINT nCombK = pLcom->GetKey(kTransferCombination, T_PLCOM_D::LOAD_SPECIAL);

  CResultViewStateSaver saved(*pView);
  std::vector<UINT> keys;
  stories.GetKeyList(keys);
  for (UINT story : keys) {
    std::vector<UINT> members;
    // The selection is asked for by story, with no filter for transfer slabs; the TRUE passed
    // below is what tells the force engine about them.
    GetKeyListInStory(*m_pPMemb, story, members);
    SelectResultMembers(members);
    pView->SendCommand(RV_CMD_ACTIVATE_SELECTED);
    pView->SendCommand(RV_CMD_VIEW_TOP);
    std::vector<T_IMAGE_INFO> list;
    if (MakePlateResultImages(story, nCombK, &list, TRUE)) {
      images.insert(images.end(), list.begin(), list.end());
    } else {
      // The message names the story, or shows its key when the story has no record.
      const T_STOR_D* pStor = m_pStor ? m_pStor->Find(story) : nullptr;
      ReportSetLeftOut(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_RPTIMAGE_TRANSFER_LEFT_OUT"),
                                         {pStor ? pStor->strName : std::to_string(story)}));
    }
    pView->SendCommand(RV_CMD_ACTIVATE_ALL);
  }
  return TRUE;
}

BOOL CStructCalcReportImageDB::SaveResultFigure(UINT nViewCommand, int nFigureType, UINT nLoadKey, int nLoadKind,
                                                const std::string& path, int nDirection) {
  IResultView* pView = GetResultView();
  if (!pView) return FALSE;
  CResultViewStateSaver saved(*pView);
  pView->ResetEngines();
  // For a deformed shape, directions 1 to 3 become components 0 to 2, so direction 2 gives 1, and
  // a direction outside that range leaves -1. Other figure types take 3 whatever the direction.
  int nComponent = -1;
  if (nFigureType != RV_FIGURE_DEFORMED) nComponent = 3;
  else if (nDirection >= 1 && nDirection <= 3) nComponent = nDirection - 1;
  pView->MakeDeformEngine(nComponent);
  pView->SetFigureType(nFigureType);
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_PROGRAM_33, nullptr);
  pView->SetCurrentLoad(T_RESULT_VIEW_LOAD{true, nLoadKind, nLoadKey, 0});
  pView->SelectLoad();
  // Both switches are written for either figure type, so the one not wanted is turned off even if
  // an earlier picture or the user left it on.
  pView->SetDisplaySwitch(RV_SW_MODE_SHAPE, nFigureType == RV_FIGURE_MODE_SHAPE);
  pView->SetDisplaySwitch(RV_SW_DEFORMED, nFigureType == RV_FIGURE_DEFORMED);
  pView->ClearPicking();
  SetColourScaleFont(*pView);
  // A refusal returns before the save, so no file is written, and the saver still restores the
  // view.
  if (!pView->Render()) return FALSE;
  pView->SendCommand(nViewCommand);
  return pView->SaveEmfFile(path);
}

BOOL CStructCalcReportImageDB::HasLateralPlateSlab(UINT nStorK) const {
  const CClassPSlab* pSlab = m_pDBPost ? m_pDBPost->GetTable<CClassPSlab>() : nullptr;
  if (!m_pPMemb || !m_pPNode || !pSlab) return FALSE;
  std::vector<UINT> members;
  GetKeyListInStory(*m_pPMemb, nStorK, members);
  const double tol = CoordTolerance();
  for (UINT k : members) {
    const T_PMEMB_D* memb = m_pPMemb->Find(k);
    T_PSLAB_D slab;
    if (!memb || memb->nMembType != kSlab || !pSlab->Get(k, slab)) continue;
    if (slab.nSlabKind != T_PSLAB_D::KIND_TWO_WAY || slab.nExcluded != 0) continue;
    // Lateral: every node at one height.
    bool bLateral = !memb->nodes.empty();
    const T_PNODE_D* first = memb->nodes.empty() ? nullptr : m_pPNode->Find(memb->nodes.front());
    for (UINT n : memb->nodes) {
      const T_PNODE_D* p = m_pPNode->Find(n);
      // Heights are compared with the first node and not with each other. With a tolerance of 1,
      // heights 3000.0, 3000.8 and 2999.3 count as flat although the last two are 1.5 apart. A
      // node without a record makes the slab not flat.
      bLateral = bLateral && p && first && std::abs(p->z - first->z) <= tol;
    }
    if (bLateral) return TRUE;
  }
  return FALSE;
}

// Scans the whole member table on each call, so the cost grows with members times nodes asked for.
// A member that lists the node twice is still returned once.
void CStructCalcReportImageDB::GetConnectedPMemb(UINT nNodeK, std::vector<UINT>& members) const {
  members.clear();
  if (!m_pPMemb) return;
  for (const auto& [key, memb] : m_pPMemb->GetRecords())
    if (std::find(memb.nodes.begin(), memb.nodes.end(), nNodeK) != memb.nodes.end()) members.push_back(key);
}

// A member touching two of the nodes is found twice, hence the final RemoveDup. nSkip keeps the
// asking member out of its own result.
void CStructCalcReportImageDB::MembersOfTypeAtNodes(const std::vector<UINT>& nodes, int nMembType, UINT nSkip,
                                                    std::vector<UINT>& out) const {
  out.clear();
  std::vector<UINT> at;
  for (UINT n : nodes) {
    GetConnectedPMemb(n, at);
    for (UINT k : at) {
      const T_PMEMB_D* memb = m_pPMemb->Find(k);
      if (k != nSkip && memb && memb->nMembType == nMembType) out.push_back(k);
    }
  }
  RemoveDup(out);
}

int CStructCalcReportImageDB::GetMembersAtNodes(UINT nPMembK, int nMembType, std::vector<UINT>& members) const {
  members.clear();
  const T_PMEMB_D* memb = m_pPMemb ? m_pPMemb->Find(nPMembK) : nullptr;
  if (!memb) return 0;
  // With 0 as the key to skip, the member itself is counted when it has the type asked for.
  MembersOfTypeAtNodes(memb->nodes, nMembType, 0, members);
  return static_cast<int>(members.size());
}

// The list is not cleared, so the number returned on success includes entries the caller already
// had. A return of 0 means that nothing was added.
int CStructCalcReportImageDB::GetCraneConnectedMembers(UINT nGirderK, std::vector<UINT>& members) const {
  const T_PMEMB_D* girder = m_pPMemb ? m_pPMemb->Find(nGirderK) : nullptr;
  if (!girder || girder->nodes.empty()) return 0;
  std::vector<UINT> atFirst, atLast;
  MembersOfTypeAtNodes({girder->nodes.front()}, kCraneBackGirder, nGirderK, atFirst);
  MembersOfTypeAtNodes({girder->nodes.back()}, kCraneBackGirder, nGirderK, atLast);
  // A back girder must touch both end nodes of the girder; sharing one end is not enough. When
  // several qualify, the first one in the table's order is taken.
  const std::vector<UINT> backs = Intersect(atFirst, atLast);
  if (backs.empty()) return 0;
  const UINT back = backs.front();
  members.push_back(back);
  std::vector<UINT> bracesAtBack, bracesAtGirder, columns;
  GetMembersAtNodes(back, kBrace, bracesAtBack);
  GetMembersAtNodes(nGirderK, kBrace, bracesAtGirder);
  // Only braces that touch both girders are added, whereas the columns are taken at the back
  // girder's nodes alone.
  for (UINT k : Intersect(bracesAtBack, bracesAtGirder)) members.push_back(k);
  GetMembersAtNodes(back, kColumn, columns);
  members.insert(members.end(), columns.begin(), columns.end());
  RemoveDup(members);
  return static_cast<int>(members.size());
}

int CStructCalcReportImageDB::GetMembersUnderCranePoint(UINT nGirderK, std::vector<UINT>& members) const {
  members.clear();
  const T_PMEMB_D* girder = m_pPMemb ? m_pPMemb->Find(nGirderK) : nullptr;
  if (!girder || !m_pPNode) return 0;
  const double tol = CoordTolerance();
  std::vector<UINT> at;
  for (UINT n : girder->nodes) {
    const T_PNODE_D* point = m_pPNode->Find(n);
    if (!point) continue;
    GetConnectedPMemb(n, at);
    for (UINT k : at) {
      const T_PMEMB_D* memb = m_pPMemb->Find(k);
      if (!memb || (memb->nMembType != kColumn && memb->nMembType != kBrace && memb->nMembType != kCraneBrace))
        continue;
      // Below the crane point: another node of the member lies lower.
      bool bBelow = false;
      for (UINT m : memb->nodes) {
        const T_PNODE_D* p = m_pPNode->Find(m);
        // One lower node is enough, and the tolerance keeps level members out. For a point at
        // height 6000 and a tolerance of 1, a node at 5999.5 does not count and one at 5990 does,
        // so a column that only rises from the point is left out.
        bBelow = bBelow || (p && p->z < point->z - tol);
      }
      if (bBelow) members.push_back(k);
    }
  }
  RemoveDup(members);
  return static_cast<int>(members.size());
}

BOOL CStructCalcReportImageDB::SaveCraneModelImages(const std::vector<UINT>& girders, const std::string& firstPath,
                                                    const std::string& secondPath) {
  IResultView* pView = GetResultView();
  if (!pView || !m_pPMemb || !m_pPNode) return FALSE;
  const double tol = CoordTolerance();
  // Same Y within the tolerance: the smaller X decides.
  const auto lower = [tol](const T_PNODE_D& a, const T_PNODE_D& b) {
    // With a tolerance of 1, the points (5000, 0.4) and (0, 0.9) count as having the same Y, so X
    // decides and the second is lower. Without the tolerance, rounding noise in Y could pick the
    // far end.
    if (std::abs(a.y - b.y) > tol) return a.y < b.y;
    return a.x < b.x;
  };
  UINT chosen = 0;
  T_PNODE_D best;
  best.x = best.y = std::numeric_limits<double>::max();
  for (UINT g : girders) {
    const T_PMEMB_D* memb = m_pPMemb->Find(g);
    if (!memb || memb->nodes.empty()) continue;
    const T_PNODE_D* a = m_pPNode->Find(memb->nodes.front());
    const T_PNODE_D* b = m_pPNode->Find(memb->nodes.back());
    if (!a || !b) continue;
    // A girder is represented by the lower of its two end nodes, so the direction in which it was
    // drawn does not affect the choice.
    const T_PNODE_D& end = lower(*b, *a) ? *b : *a;
    // Key 0 marks that nothing is chosen yet, so the first usable girder is taken without a
    // comparison.
    if (chosen == 0 || lower(end, best)) {
      chosen = g;
      best = end;
    }
  }
  if (chosen == 0) return FALSE;

  std::vector<UINT> set{chosen}, under, connected;
  GetMembersUnderCranePoint(chosen, under);
  set.insert(set.end(), under.begin(), under.end());
  RemoveDup(set);
  // This call appends, so it gets a list of its own that starts empty; the result is then merged
  // and freed of duplicates.
  GetCraneConnectedMembers(chosen, connected);
  set.insert(set.end(), connected.begin(), connected.end());
  RemoveDup(set);

  CResultViewStateSaver saved(*pView);
  pView->Activate(set);
  pView->ClearPicking();
  pView->SetDisplaySwitch(RV_SW_MEMBER_LABELS, true);
  pView->SetViewPoint_LT();
  // The two files show the same members from the same viewpoint, first with member labels and then
  // with section labels. The second is tried even when the first failed, so FALSE can still leave
  // one file behind.
  const BOOL bFirst = pView->SaveEmfFile(firstPath);
  pView->SetDisplaySwitch(RV_SW_MEMBER_LABELS, false);
  pView->SetDisplaySwitch(RV_SW_SECTION_LABELS, true);
  pView->SetViewPoint_LT();
  const BOOL bSecond = pView->SaveEmfFile(secondPath);
  return bFirst && bSecond ? TRUE : FALSE;
}

BOOL CStructCalcReportImageDB::SavePlaneModelImage(const std::vector<UINT>& first, const std::vector<UINT>& second,
                                                   const std::string& path, int* pSquareView) {
  if (first.empty() && second.empty()) return FALSE;
  IResultView* pView = GetResultView();
  if (!pView) return FALSE;
  std::vector<UINT> all = first;
  all.insert(all.end(), second.begin(), second.end());

  // The members' plane: three points of their nodes that are not on one line, and every node
  // on the plane they span.
  std::vector<T_PNODE_D> points;
  // Nodes shared by members enter more than once. That does no harm: a repeated point gives a zero
  // vector, which the line test below rejects.
  for (UINT k : all) {
    const T_PMEMB_D* memb = m_pPMemb ? m_pPMemb->Find(k) : nullptr;
    if (!memb) continue;
    for (UINT n : memb->nodes)
      if (const T_PNODE_D* p = m_pPNode ? m_pPNode->Find(n) : nullptr) points.push_back(*p);
  }
  const double tol = CoordTolerance();
  double normal[3] = {0.0, 0.0, 0.0};
  bool bPlane = false;
  if (points.size() >= 3) {
    const T_PNODE_D& o = points.front();
    for (size_t i = 1; i < points.size() && !bPlane; ++i) {
      const double a[3] = {points[i].x - o.x, points[i].y - o.y, points[i].z - o.z};
      for (size_t j = i + 1; j < points.size() && !bPlane; ++j) {
        const double b[3] = {points[j].x - o.x, points[j].y - o.y, points[j].z - o.z};
        const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        // Dividing the length by the longer vector gives the distance of the nearer point from the
        // line through the farther one. With tolerance 1, (6000, 0, 0) and (3000, 0, 0.5) give
        // 3000 against 6000 and are skipped; with Z 2000 the length is 12000000 and the normal (0,
        // -1, 0).
        if (len <= tol * std::max(la, lb)) continue;
        for (int c = 0; c < 3; ++c) normal[c] = n[c] / len;
        bPlane = true;
      }
    }
    for (const T_PNODE_D& p : points) {
      if (!bPlane) break;
      const double d = (p.x - o.x) * normal[0] + (p.y - o.y) * normal[1] + (p.z - o.z) * normal[2];
      // One node off the plane by more than the tolerance is enough to give up the square view;
      // the picture is then taken from the standard viewpoint instead.
      if (std::abs(d) > tol) bPlane = false;
    }
  }

  CResultViewStateSaver saved(*pView);
  pView->Activate(all);
  pView->ClearPicking();
  if (bPlane) {
    // Either side of the plane looks square to it: the normal whose largest component is positive.
    const int big = std::abs(normal[0]) >= std::abs(normal[1]) && std::abs(normal[0]) >= std::abs(normal[2]) ? 0
                    : std::abs(normal[1]) >= std::abs(normal[2])                                            ? 1
                                                                                                            : 2;
    // The normal's sign depends on the order of the points, so fixing it gives one side for the
    // same plane: (0, -1, 0) becomes (0, 1, 0).
    if (normal[big] < 0.0)
      for (double& c : normal) c = -c;
    // Flipping turns 0.0 into -0.0, and the cross product can leave tiny remainders; both become
    // plain 0.0 before they reach the view.
    for (double& c : normal)
      if (IsZero(c)) c = 0.0;
    pView->SetViewPoint(normal[0], normal[1], normal[2]);
  } else {
    pView->SetViewPoint_LT();
  }
  // Written before the save, so it is set even when saving fails. The early returns above leave
  // the caller's value untouched.
  if (pSquareView) *pSquareView = bPlane ? 1 : 0;
  pView->SetDisplaySwitch(RV_SW_MEMBER_LABELS, true);
  pView->SetDisplaySwitch(RV_SW_SECTION_LABELS, true);
  return pView->SaveEmfFile(path);
}


// The analysis pictures and plan pages of the picture writer: the analysis model, the floor loads
// of every floor story, the bearing check with the mat reactions, the deflections under vertical
// and wind loads, the first mode shapes, the structural plans and the slab-support figure.
#include <algorithm>
#include <cmath>

#include "platform/base/filectrl.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/unitctrl.h"
#include "src/reports/structcalcreportimagedb.h"

namespace report_image_pages_local {
namespace {

constexpr const char* kSystemTitle = "구조 시스템 결과";
// Looked up by this exact name, together with the allowable-stress type, in WriteBearingCheckPage.
// When no combination matches, the key is 0 and the mat pictures are not made.
constexpr const char* kAllowableEnvelope = "허용응력조합 ENV";
constexpr const char* kDelta = "δ";
constexpr int kMat = 310;
constexpr int kFooting = 215;
constexpr int kMatBarMode = 79;
// The view's load kinds: a static case, a mode, an envelope combination.
constexpr int kStaticKind = CASE_KIND_STATIC;
constexpr int kModeKind = CASE_KIND_EIGEN;
constexpr int kMatLoadKind = RV_LOAD_ENVELOPE;
constexpr int kMatComponent = 10;
constexpr int kVerticalBarMode = 2;
// An upper bound, not a fixed count: 12 modes in the results give pictures 1 to 4, while 3 modes
// give pictures 1 to 3.
constexpr int kMaxModeShapes = 4;

// Shared by all writer objects and null until SetFigureProvider is called. GetFigure asks it again
// on each call, so a provider set later takes effect at once.
IReportFigure* (*g_pfnFigureProvider)() = nullptr;

// The slabs that get a plan picture of their own on a story that is not a floor story.
bool IsPlanSlab(int nType) { return nType == 301 || nType == 314 || nType == 315 || nType == 316; }

// The length factor of the captions: the current length unit to millimetres.
double LengthFactor() { return CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_LENGTH, 1.0); }

// The one-story item of a figure record.
T_CHECK_LIST StoryItem(const T_UINT2_INDEX_K& entry) {
  T_CHECK_LIST item;
  item.nKey = 0;
  item.nKey1 = static_cast<int32_t>(entry.nKey1);
  item.nKey2 = static_cast<int32_t>(entry.nKey2);
  item.nKind = 0;
  item.bCheck = 1;
  return item;
}

}  // namespace
}  // namespace report_image_pages_local

using namespace report_image_pages_local;

void CStructCalcReportImageDB::SetFigureProvider(IReportFigure* (*pfnProvider)()) { g_pfnFigureProvider = pfnProvider; }

// The object's own figure wins over the provider's. The result is null when there is neither, so
// callers must test it. The pointer stays the property of whoever supplied it; nothing here
// deletes it.
IReportFigure* CStructCalcReportImageDB::GetFigure() const {
  if (m_pFigure) return m_pFigure;
  return g_pfnFigureProvider ? g_pfnFigureProvider() : nullptr;
}

std::string CStructCalcReportImageDB::GetFixedPicturePath(const std::string& name) const {
  // The folder and the name are joined directly, so a folder set in m_strFixedFolder must already
  // end with its separator. The default one does, giving "Report/SlabSupport.emf" under the
  // program path.
  const std::string folder = m_strFixedFolder.empty() ? CProduct::GetProgramPath() + "Report/" : m_strFixedFolder;
  return folder + name + ".emf";
}

// Gives every listed story the second index 1, the mark of a floor story that
// WriteBearingCheckPage searches for and WriteStructuralPlanPages tests. The third index is the
// position: keys 7 and 9 become {7, 1, 0} and {9, 1, 1}. With no story table the list is empty.
std::vector<T_UINT2_INDEX_K> CStructCalcReportImageDB::GetStoryEntries() const {
  std::vector<T_UINT2_INDEX_K> entries;
  if (!m_pStor) return entries;
  std::vector<UINT> keys;
  m_pStor->GetKeyListByFLMode(keys);
  for (size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], 1, static_cast<int>(i)});
  return entries;
}

// A mat counts as having reactions as soon as one reaction record names one of its nodes. An
// unknown member key or a missing table answers FALSE, which drops the mat from the bearing
// pictures.
BOOL CStructCalcReportImageDB::IsMat4Reac(UINT nPMembK) const {
  const T_PMEMB_D* pMemb = m_pPMemb ? m_pPMemb->Find(nPMembK) : nullptr;
  const CClassReac* pReac = m_pDBPost ? m_pDBPost->GetTable<CClassReac>() : nullptr;
  if (!pMemb || !pReac) return FALSE;
  for (const auto& [k, r] : pReac->GetRecords())
    if (std::find(pMemb->nodes.begin(), pMemb->nodes.end(), r.nEntityK) != pMemb->nodes.end()) return TRUE;
  return FALSE;
}

std::vector<std::string> CStructCalcReportImageDB::TakeFigureFiles(IReportFigure& fig) { return fig.TakeDWGFiles(); }

BOOL CStructCalcReportImageDB::WriteAnalysisModelPage() {
  WriteStyleTitle2("해석모델", 1, 0, 0);
  WriteModelViewPage();
  return TRUE;
}

BOOL CStructCalcReportImageDB::WriteFloorLoadPages() {
  IReportFigure* pFig = GetFigure();
  const std::vector<T_UINT2_INDEX_K> entries = GetStoryEntries();
  // Tested before the figure, so a model without floor stories succeeds even when no figure is
  // available.
  if (entries.empty()) return TRUE;
  if (!pFig) return FALSE;
  pFig->SetPrintMode(1);
  T_CHK_PRINT_LOAD rec;
  rec.Initialize();
  rec.nSlabLoad = 1;
  rec.nBeamLoad = 0;
  rec.nLineLoad = 0;
  rec.nDeadLoad = 1;
  rec.nLiveLoad = 1;
  rec.nSelfWeight = 1;
  rec.nValue = 1;
  rec.nLabel = 0;
  rec.nSelectAll = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Assigned rather than appended: the record is reused for all stories, and each pass must draw
    // just one of them. That is why exactly one file is expected from the figure further down.
    rec.aStory = {StoryItem(entries[i])};
    pFig->SetDWGFilePath(m_strImagePath);
    if (!pFig->MakeDWG4BatchPrint_Load(rec, "E", 0, m_extents.dMinX, m_extents.dMinY, m_extents.dMaxX,
                                       m_extents.dMaxY)) {
      // TakeFigureFiles is not reached on this path, so the figure's drawing array is cleared here
      // before leaving.
      pFig->RemoveDWGArray();
      return FALSE;
    }
    // The boundary belongs to the drawing just made, so it can only be read after the batch call.
    // The same four values set the image option and then place the picture on the page.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pFig->GetFigureBoundary(x1, y1, x2, y2);
    SetStructImageOption(x1, y1, x2, y2);
    const std::vector<std::string> files = TakeFigureFiles(*pFig);
    CreateHoriPage();
    // The headings go on the first story's page only, and after CreateHoriPage so that they land
    // on the new page.
    if (i == 0) {
      WriteStyleTitle2("입력정보", 1, 0, 0);
      WriteStyleText("바닥하중", 1, 0, 0, 0);
    }
    if (files.size() != 1) return FALSE;
    WriteImagePage(files[0], x1, y1, x2, y2);
    EndPage();
  }
  return TRUE;
}

// Works in two stages: the bearing drawing of one story, then, when bMat is set, a half-page
// contour picture for each mat with reactions. A model without such mats still succeeds, because
// the first stage has already given its picture.
BOOL CStructCalcReportImageDB::WriteBearingCheckPage(int bMat) {
  WriteStyleTitle2(kSystemTitle, 1, 0, 0);
  WriteStyleText("지내력/지지력 검토", 1, 0, 0, 0);
  const std::vector<T_UINT2_INDEX_K> entries = GetStoryEntries();
  // GetStoryEntries marks all its entries with 1, so this takes the first story of the list, and
  // reaching the end means that the list is empty.
  const auto floor =
      std::find_if(entries.begin(), entries.end(), [](const T_UINT2_INDEX_K& e) { return e.nKey2 == 1; });
  if (floor == entries.end()) return FALSE;
  IReportFigure* pFig = GetFigure();
  if (!pFig) return FALSE;
  pFig->SetPrintMode(1);
  T_CHK_PRINT_BEARING rec;
  rec.nKey = 0;
  rec.nStoryKey1 = static_cast<int32_t>(floor->nKey1);
  rec.nStoryKey2 = static_cast<int32_t>(floor->nKey2);
  rec.nKind = 0;
  rec.bCheck = 1;
  rec.strName.clear();
  rec.nOption = 0;
  pFig->SetDWGFilePath(m_strImagePath);
  if (!pFig->MakeDWG4BatchPrint_Bearing(rec, "E", 0)) {
    pFig->RemoveDWGArray();
    return FALSE;
  }
  const std::vector<std::string> files = TakeFigureFiles(*pFig);
  if (files.size() != 1) {
    EndPage();
    return FALSE;
  }
  WriteImagePage(files[0], 0, 0, 0, 0);
  if (!bMat) return TRUE;

  // The mats with reactions under the allowable-stress envelope.
  if (!m_pDB || !m_pDBPost || !m_pPMemb) return FALSE;
  std::vector<UINT> mats;
  for (const auto& [k, m] : m_pPMemb->GetRecords())
    if (m.nMembType == kMat) mats.push_back(k);
  if (mats.empty()) return TRUE;
  // Walks backwards because erasing shifts only the elements behind the index, and those have been
  // checked already. The condition compares before it decrements, so the unsigned index never
  // wraps inside the body: three mats are visited as 2, 1, 0.
  for (size_t i = mats.size(); i-- > 0;)
    if (!IsMat4Reac(mats[i])) mats.erase(mats.begin() + static_cast<std::ptrdiff_t>(i));
  if (mats.empty()) return TRUE;
  const CClassPLcom* pLcom = m_pDBPost->GetTable<CClassPLcom>();
  if (!pLcom) return FALSE;
  const UINT nCombK = pLcom->GetKey(kAllowableEnvelope, T_PLCOM_D::LOAD_ALLOWABLE);
  T_PLCOM_D comb;
  if (nCombK == 0 || !pLcom->Get(nCombK, comb)) return FALSE;
  IResultView* pView = GetResultView();
  if (!pView) return FALSE;

  // Read before the view is changed, since the enlarged size is computed from it and the last step
  // puts it back. A return added between the two would have to restore it as well.
  const int nOldSize = pView->GetDisplaySize();
  pView->SetBarMode(kMatBarMode);
  pView->SetDisplaySwitch(RV_SW_HIDE_VIEWPOINT_ICON, true);
  pView->SetDisplaySwitch(RV_SW_DEFORMED, true);
  // The product is cut, not rounded: a size of 15 gives 16.5 and is set as 16.
  pView->SetDisplaySize(static_cast<int>(std::trunc(nOldSize * 1.1)));
  pView->SetDisplaySwitch(RV_SW_MEMBER_LABELS, false);
  // Chosen once in front of the loop, because all mats are shown under the same envelope
  // combination.
  pView->SetCurrentLoad(T_RESULT_VIEW_LOAD{true, kMatLoadKind, nCombK, 1});
  pView->SelectLoad();
  pView->SetTitle(FormatC("CB:MAX:%s", comb.strName.c_str()));
  for (UINT mat : mats) {
    // The order matters: the activation works on the current selection, so the mat must be
    // selected first, and the view and contour must be set before the picture is saved. Activating
    // everything at the end of the pass lifts the restriction to this mat before the next one is
    // selected.
    SelectResultMembers({mat});
    pView->SendCommand(RV_CMD_ACTIVATE_SELECTED);
    pView->SendCommand(RV_CMD_VIEW_TOP);
    PrepareContourFigure(*pView, kMatComponent);
    // A mat without a group, or with an unnamed one, is shown as "-". Mats of one group share this
    // text, so the member key in the file name is what keeps their pictures from overwriting each
    // other.
    const T_MGRP_D* pGroup = m_pMgrp ? m_pMgrp->Find(m_pMgrp->GetGrupK(mat)) : nullptr;
    const std::string group = pGroup && !pGroup->strName.empty() ? pGroup->strName : std::string(1, '-');
    const std::string caption = FormatC("%s 매트기초 해석결과 [ ENV MAX, 면반력-Z ]", group.c_str());
    // The group name is the model's: made a file name so that it stays in the picture folder.
    const std::string path = FormatC("%sMatReacResult_%u_MAX_Z_%s.emf", m_strImagePath.c_str(), mat,
                                     CFileCtrl::ConvertToValidFileName(group).c_str());
    pView->SaveEmfFile(path);
    WriteImageHalfPage(caption, path);
    pView->SendCommand(RV_CMD_ACTIVATE_ALL);
  }
  EndPage();
  pView->SetDisplaySize(nOldSize);
  return TRUE;
}

BOOL CStructCalcReportImageDB::WriteWindDisplacementPage() {
  WriteStyleTitle2(kSystemTitle, 1, 0, 0);
  WriteStyleText("풍하중에 의한 변위", 1, 0, 0, 0);
  std::vector<UINT> wind;
  // Two wind cases are the minimum, one for each direction. The first two of the list are used,
  // and further ones are not shown.
  if (!m_pPStld || m_pPStld->GetKeyListByType("W", wind, 0, 0) < 2) return FALSE;
  const double u = LengthFactor();
  CPostCtrl post(m_pDBPost);
  double dX = 0.0, dY = 0.0;
  UINT nNode = 0;
  // Each direction reads the top story under its own wind case: the first along a, the second
  // along a+90, as their pictures show them.
  const auto select = [&post](UINT nCaseK) {
    // Turns a single load case into a combination and makes it the current one of the post
    // control. The displacement read that follows depends on this selection, so each read must
    // come directly after its own select.
    T_PLCOM_D lc;
    return post.MakeLoadComb(1, nCaseK, lc) && post.SelectLoadComb(lc, 0, 0);
  };
  if (!select(wind[0]) || !post.GetMaxDispAtTopStory(1, dX, nNode)) return FALSE;
  // With metres as the current length unit the factor is 1000, so a displacement of 0.0123 is
  // captioned as 12.3 mm. Both captions are made before the first picture is saved, so a failed
  // read of either direction adds no picture.
  const std::string caption1 =
      FormatC("a방향 풍하중에 의한 변위검토 : %sx = %smm", kDelta, FormatNum(dX * u, 1).c_str());
  if (!select(wind[1]) || !post.GetMaxDispAtTopStory(0, dY, nNode)) return FALSE;
  const std::string caption2 =
      FormatC("a+90방향 풍하중에 의한 변위검토 : %sy = %smm", kDelta, FormatNum(dY * u, 1).c_str());
  const std::string path1 = m_strImagePath + "Deform.emf";
  if (!SaveResultFigure(RV_CMD_VIEW_ISO, RV_FIGURE_DEFORMED, wind[0], kStaticKind, path1, 1)) return FALSE;
  WriteImageHalfPage(caption1, path1);
  const std::string path2 = m_strImagePath + "Deform90.emf";
  if (!SaveResultFigure(RV_CMD_VIEW_ISO, RV_FIGURE_DEFORMED, wind[1], kStaticKind, path2, 2)) return FALSE;
  WriteImageHalfPage(caption2, path2);
  EndPage();
  return TRUE;
}

BOOL CStructCalcReportImageDB::WriteVerticalDisplacementPage() {
  WriteStyleTitle2(kSystemTitle, 1, 0, 0);
  WriteStyleText("연직하중에 의한 변위", 1, 0, 0, 0);
  std::vector<UINT> live, dead;
  if (m_pPStld) {
    m_pPStld->GetLiveKeyList(live);
    m_pPStld->GetDeadKeyList(dead);
  }
  // Both pictures need their case: two dead-load cases are no live-load case.
  if (live.empty() || dead.empty()) return FALSE;
  const double u = LengthFactor();
  CPostCtrl post(m_pDBPost);
  double dDead = 0.0, dLive = 0.0;
  // The smallest vertical displacement is the largest downward one when down is negative. The
  // caption drops the sign: -0.0084 m is written as 8.4 mm.
  if (!post.GetMinVertDisp(0, dDead)) return FALSE;
  const std::string caption1 =
      FormatC("z방향 고정하중에 의한 변위 : %sz = %smm", kDelta, FormatNum(std::fabs(dDead) * u, 1).c_str());
  if (!post.GetMinVertDisp(1, dLive)) return FALSE;
  const std::string caption2 =
      FormatC("z방향 활하중에 의한 변위 : %sz = %smm", kDelta, FormatNum(std::fabs(dLive) * u, 1).c_str());
  // Set once for both pictures. A missing view is passed over here and left for SaveResultFigure
  // to deal with.
  if (IResultView* pView = GetResultView()) pView->SetBarMode(kVerticalBarMode);
  const std::string path1 = m_strImagePath + "DL.emf";
  if (!SaveResultFigure(RV_CMD_VIEW_ISO, RV_FIGURE_DEFORMED, dead[0], kStaticKind, path1, 3)) return FALSE;
  WriteImageHalfPage(caption1, path1);
  const std::string path2 = m_strImagePath + "LL.emf";
  if (!SaveResultFigure(RV_CMD_VIEW_ISO, RV_FIGURE_DEFORMED, live[0], kStaticKind, path2, 3)) return FALSE;
  WriteImageHalfPage(caption2, path2);
  EndPage();
  return TRUE;
}

BOOL CStructCalcReportImageDB::WriteModeShapePages() {
  const CClassPEigv* pEigv = m_pDBPost ? m_pDBPost->GetTable<CClassPEigv>() : nullptr;
  T_PEIGV_D rec;
  rec.Initialize();
  // The return value of Get is used as the number of modes. It is checked before any heading is
  // written, so a model without eigenvalue results leaves the page untouched.
  const int nModes = pEigv ? pEigv->Get(rec) : 0;
  if (nModes < 1) return FALSE;
  WriteStyleTitle2(kSystemTitle, 1, 0, 0);
  WriteStyleText("고유치해석", 1, 0, 0, 0);
  WriteStyleText("- 모드별 변형형상", 0, 0, 0, 0);
  WriteStyleText("", 0, 0, 0, 0);
  const int n = std::min(nModes, kMaxModeShapes);
  for (int i = 1; i <= n; ++i) {
    const std::string path = FormatC("%s%s%d%s", m_strImagePath.c_str(), "ModeShape", i, ".emf");
    // For the eigenvalue kind the mode number takes the place of the load case key, so the loop
    // counts from 1. A picture that cannot be saved ends the entry, and the earlier ones stay on
    // the page.
    if (!SaveResultFigure(RV_CMD_VIEW_TOP, RV_FIGURE_MODE_SHAPE, static_cast<UINT>(i), kModeKind, path, 0))
      return FALSE;
    WriteImageHalfPage(FormatC("제 %d 모드 형상", i), path);
  }
  EndPage();
  return TRUE;
}

// Uses a ready-made picture from the fixed folder, so it needs neither the figure nor any results.
BOOL CStructCalcReportImageDB::WriteSlabSupportPage() {
  WriteImagePage(GetFixedPicturePath("SlabSupport"), 0, 0, 0, 0);
  EndPage();
  return TRUE;
}

// Draws one story, with nKey as the story key and nKey2 equal to 1 for a floor story. A floor
// story gets one picture with its slabs included. Another story gets one picture of its frame
// without slabs, and a second of the slabs alone when it holds a type accepted by IsPlanSlab.
BOOL CStructCalcReportImageDB::WriteStructuralPlanPages(const std::string& title, UINT nKey, UINT nKey2) {
  IReportFigure* pFig = GetFigure();
  if (!pFig) return FALSE;
  const T_UINT2_INDEX_K entry{nKey, nKey2, 0};
  pFig->SetPrintMode(1);
  T_CHK_PRINT_MEMBER rec;
  rec.Initialize();
  rec.aStory = {StoryItem(entry)};
  rec.nHidden1 = 1;
  rec.nHidden2 = 0;
  rec.nHidden3 = 1;
  rec.nMembNo = rec.nSectName = rec.nMatlName = rec.nCenterMass = rec.nCenterRigid = rec.nSelectAll = 1;

  std::vector<UINT> members;
  bool bSlabs = false;
  if (m_pPMemb)
    for (const auto& [k, m] : m_pPMemb->GetRecords())
      if (m.nStorK == nKey) {
        members.push_back(k);
        bSlabs = bSlabs || IsPlanSlab(m.nMembType);
      }
  // A story without analysis members is refused before anything is drawn or any page is created.
  if (members.empty()) return FALSE;

  const bool bFloor = nKey2 == 1;
  int nPictures = 1;
  if (bFloor) {
    const CClassMemb* pMemb = m_pDB ? m_pDB->GetTable<CClassMemb>() : nullptr;
    std::vector<UINT> keys;
    if (pMemb) pMemb->GetKeyList(keys);
    // The keys are those of the whole modelling database, not of this story, so a single footing
    // or mat anywhere in the model switches these options on for the floor plan.
    if (pMemb && pMemb->FilterByMembType(std::vector<int>{kFooting, kMat}, keys) >= 1) {
      rec.nDisplay1 = rec.nDisplay2 = rec.nDisplay3 = rec.nDisplay4 = 1;
      rec.nHidden2 = 1;
    }
  } else if (bSlabs) {
    nPictures = 2;
  }
  const BOOL bLateral = HasLateralPlateSlab(nKey);
  // Both passes share one record, so each must set all the member switches it depends on; whatever
  // it leaves alone carries over from the pass before. On a story that is not a floor story, a
  // lateral plate slab changes only the second picture.
  for (int nPicture = 1; nPicture <= nPictures; ++nPicture) {
    if (nPicture == 1) {
      rec.nBeam = rec.nColumn = rec.nWallColumn = rec.nWallBeam = rec.nBrace = 1;
      rec.nSlab = bFloor ? 1 : 0;
      if (bFloor && bLateral) rec.nHidden2 = 1;
    } else {
      rec.nBeam = rec.nColumn = rec.nWallColumn = rec.nWallBeam = rec.nBrace = 0;
      rec.nSlab = 1;
      if (bLateral) rec.nHidden2 = 1;
    }
    pFig->SetDWGFilePath(m_strImagePath);
    if (!pFig->MakeDWG4BatchPrint_Member(rec, "E", 0, m_extents.dMinX, m_extents.dMinY, m_extents.dMaxX,
                                         m_extents.dMaxY)) {
      pFig->RemoveDWGArray();
      return FALSE;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pFig->GetFigureBoundary(x1, y1, x2, y2);
    SetStructImageOption(x1, y1, x2, y2);
    const std::vector<std::string> files = TakeFigureFiles(*pFig);
    // A pass that does not give exactly one file is skipped without failing the entry. The new
    // page is created only after this test, so no blank page is left behind.
    if (files.size() != 1) continue;
    CreateHoriPage();
    if (nPicture == 1)
      WriteImagePage(title, files[0], x1, y1, x2, y2);
    else
      WriteImagePage(files[0], x1, y1, x2, y2);
    EndPage();
  }
  return TRUE;
}

BOOL CStructCalcReportImageDB::ResetPlanFigureState() {
  // Having no figure counts as success, as there is then no state to reset.
  if (IReportFigure* pFig = GetFigure()) pFig->ResetReportState();
  return TRUE;
}

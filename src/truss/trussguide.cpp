/*
 * Drives a truss dialog: it reads the fields through the view interface, generates nodes and
 * members with a truss maker, draws them in the preview and creates the truss in the model. Two
 * stage counters guide picking, m_nBasePickStage for base nodes in the preview and
 * m_nInsertPickStage for insertion points in the model view; 1 and 2 name the awaited point and 0
 * means none. During insertion picking this object is installed as the global command line with
 * its own parameter tool, and must be taken out before it dies. The options hold what differs
 * between the plane and space dialogs.
 */
#include "trussguide.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/numformat.h"
#include "platform/db/classmatl.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelertruss.h"
#include "platform/db/pontkeybyno.h"
#include "platform/db/unitindex.h"
#include "src/truss/trussdlgview.h"
#include "src/truss/trusspreview.h"

namespace {

// One handler for the whole process, shared by plane and space dialogs; while it is empty, Back
// only closes the dialog.
std::function<void()>& BackHandler() {
  static std::function<void()> fn;
  return fn;
}

// The nodes and members of the maps as the preview takes them, in ascending key order.
void ToWire(const CTrussNodeMap& nodes, const CTrussElemMap& elems, std::vector<T_TRUSS_WIRE_NODE>& wireNodes,
            std::vector<T_TRUSS_WIRE_ELEM>& wireElems) {
  std::vector<UINT> keys;
  nodes.GetSortedKeys(keys);
  for (UINT k : keys) {
    // The keys have just come from the same map, so the lookup cannot fail.
    const TW_NODE_D& n = *nodes.PLookup(k);
    wireNodes.push_back({k, n.dX, n.dY, n.dZ});
  }
  elems.GetSortedKeys(keys);
  for (UINT k : keys) {
    const TW_ELEM_D& e = *elems.PLookup(k);
    wireElems.push_back({k, e.nNodeI, e.nNodeJ, e.nKind});
  }
}

}  // namespace

T_TRUSS_GUIDE_OPTIONS T_TRUSS_GUIDE_OPTIONS::Plane() {
  T_TRUSS_GUIDE_OPTIONS o;
  o.nApplyId = 1599;
  // The name differs from the space dialog's, so neither dialog takes the other's message for its
  // own.
  o.strOwnMessage = "WM_MEMB_CLICKED2";
  // Lets RedrawPreview generate even while the picture is shown, which keeps m_lastNodes current
  // and reports errors, though nothing is drawn.
  o.bGenerateInPicture = true;
  o.nViewAfterDrawing = 6;
  o.bViewClickMovesFocus = true;
  return o;
}

T_TRUSS_GUIDE_OPTIONS T_TRUSS_GUIDE_OPTIONS::Space() {
  T_TRUSS_GUIDE_OPTIONS o;
  o.nApplyId = 1591;
  o.strOwnMessage = "WM_MEMB_CLICKED";
  // Base nodes must be equally high; this is tested at the second pick and again before creation.
  o.bCheckBaseLevel = true;
  // A zero from the modeller then counts as failure, and OnOK leaves the dialog open.
  o.bUseModellerResult = true;
  o.nFocusAfterBasePick = CTrussGuide::IDC_INSERT1;
  return o;
}

const std::vector<UINT>& CTrussGuide::GetViewButtonIds() {
  static const std::vector<UINT> ids = {IDC_VIEW_ISO, IDC_VIEW_FRONT, IDC_VIEW_TOP, IDC_VIEW_FIT,
                                        IDC_VIEW_ROTATE, IDC_VIEW_ZOOM, IDC_VIEW_PAN};
  return ids;
}

// Divides by the factor of the unit index and rounds to three decimals by way of text: 1.5 with
// index 3 gives 1.5 / 0.025 = 60, and 1 with index 4 gives 3.333. An index outside 0 to 4 uses the
// first factor.
double CTrussGuide::MetreToCurrentUnit(int nUnitIndex, double dMetre) {
  static const double kFactors[] = {0.001, 0.01, 1.0, 0.025, 0.3};
  const double f = (nUnitIndex >= 0 && nUnitIndex < 5) ? kFactors[nUnitIndex] : kFactors[0];
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof(buf), dMetre / f, std::chars_format::fixed, 3);
  double v = 0.0;
  // The text has no terminating null, so its end is taken from r.ptr. Neither conversion depends
  // on the locale.
  std::from_chars(buf, r.ptr, v);
  return v;
}

int CTrussGuide::GetCurrentLengthUnitIndex() { return CUnitIndexCtrl::GetUnitIndexCurrent().nLength; }

void CTrussGuide::SetBackHandler(std::function<void()> fn) { BackHandler() = std::move(fn); }

CTrussGuide::CTrussGuide(const T_TRUSS_GUIDE_OPTIONS& options) : m_options(options) {
  m_nOwnMessage = RegisterWindowMessage(m_options.strOwnMessage);
  m_pickTool.SetParamType(kPointParamType, 1, 1);
}

// A dialog may go in the middle of a pick; detaching keeps the global command line and tool from
// pointing at a dead object.
CTrussGuide::~CTrussGuide() { DetachViewPicking(); }

DB_CDataBase* CTrussGuide::DB() const { return m_pDB ? m_pDB : CModeler2::Instance().GetDataBase(); }

ITrussPreview* CTrussGuide::Preview() const { return m_pView ? m_pView->GetPreview() : nullptr; }

// Text without a leading number gives 0, and anything after the number is ignored, so "12a" reads
// as 12.
int CTrussGuide::GetInt(UINT nID) const { return m_pView ? std::atoi(m_pView->GetText(nID).c_str()) : 0; }

double CTrussGuide::GetDouble(UINT nID) const {
  if (!m_pView) return 0.0;
  const std::string text = m_pView->GetText(nID);
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are stepped over
  // first. It ignores the locale and leaves v at 0 when nothing can be read; " +2.5" gives 2.5.
  if (*p == '+') ++p;
  double v = 0.0;
  std::from_chars(p, text.c_str() + text.size(), v);
  return v;
}

void CTrussGuide::SetDouble(UINT nID, double dValue) {
  if (m_pView) m_pView->SetText(nID, FormatG(dValue));
}

// Turns the point number typed by the user into the database key. The key is 0 whenever the result
// is FALSE: for an empty field, a number below 1, a missing table or an unknown point.
BOOL CTrussGuide::PointKeyOfEdit(UINT nID, UINT& nKey) const {
  nKey = 0;
  if (!m_pView || m_pView->GetText(nID).empty()) return FALSE;
  const int nNo = GetInt(nID);
  const DB_CDataBase* pDB = DB();
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (nNo <= 0 || !pPont) return FALSE;
  nKey = GetPontKeyByNo(*pPont, static_cast<UINT>(nNo));
  return nKey ? TRUE : FALSE;
}

void CTrussGuide::ReadInsertPoints() {
  UINT k1 = 0, k2 = 0;
  const BOOL b1 = PointKeyOfEdit(IDC_INSERT1, k1);
  const BOOL b2 = PointKeyOfEdit(IDC_INSERT2, k2);
  // Stored even when only one point is valid, so a bad field clears its old key. The distance
  // keeps its former value unless both points are found.
  m_nInsertNode1 = k1;
  m_nInsertNode2 = k2;
  if (!b1 || !b2) return;
  // Both lookups succeeded, so the database and its point table exist.
  const CClassPont* pPont = DB()->GetClassPont();
  T_POINT3D p1, p2;
  if (pPont->Get3DPos(k1, p1) && pPont->Get3DPos(k2, p2)) m_dInsertDistance = CMathFunc::mathLength(p1, p2);
}

// Fills the lists and, in the same order, the key vectors, so a list row is also the index of its
// key. Refilling chooses the first row again, or none in an empty list, and the keys are then read
// back to match.
void CTrussGuide::InitMaterialSection() {
  m_matlKeys.clear();
  m_sectKeys.clear();
  std::vector<std::string> matlNames, sectNames;
  const DB_CDataBase* pDB = DB();
  if (const CClassMatl* pMatl = pDB ? pDB->GetTable<CClassMatl>() : nullptr)
    for (const auto& [k, r] : pMatl->GetRecords())
      if (r.strKind == "S") {
        m_matlKeys.push_back(k);
        matlNames.push_back(r.strName);
      }
  if (const CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr)
    for (const auto& [k, r] : pSect->GetRecords())
      if (r.nKind == T_SECT_D::KIND_STEEL) {
        m_sectKeys.push_back(k);
        sectNames.push_back(r.strName);
      }
  if (m_pView) {
    m_pView->SetListItems(IDC_MATL, matlNames, matlNames.empty() ? -1 : 0);
    for (UINT id : {IDC_SECT_UPPER, IDC_SECT_LOWER, IDC_SECT_DIAGONAL})
      m_pView->SetListItems(id, sectNames, sectNames.empty() ? -1 : 0);
  }
  ReadMaterialSection();
}

void CTrussGuide::ReadMaterialSection() {
  // No selection or a row past the end gives key 0. Without a view the first row is taken. The
  // three section lists share one key vector.
  auto keyOf = [this](UINT nID, const std::vector<UINT>& keys) -> UINT {
    const int sel = m_pView ? m_pView->GetListSel(nID) : 0;
    return (sel >= 0 && sel < static_cast<int>(keys.size())) ? keys[sel] : 0;
  };
  m_nMatlKey = keyOf(IDC_MATL, m_matlKeys);
  m_nSectUpper = keyOf(IDC_SECT_UPPER, m_sectKeys);
  m_nSectLower = keyOf(IDC_SECT_LOWER, m_sectKeys);
  m_nSectDiagonal = keyOf(IDC_SECT_DIAGONAL, m_sectKeys);
}

void CTrussGuide::SetInsertCaptions(bool bFromInsertPoints) {
  if (!m_pView) return;
  m_pView->SetText(IDC_INSERT_GROUP, CMsgDll::pfuncLoadStr(bFromInsertPoints ? "IDS_MAIN_TRUSS_INSERT_GROUP_INSERT"
                                                                              : "IDS_MAIN_TRUSS_INSERT_GROUP_DIRECT"));
  m_pView->SetText(IDC_INSERT_SECOND_LABEL,
                   CMsgDll::pfuncLoadStr(bFromInsertPoints ? "IDS_MAIN_TRUSS_INSERT_SECOND_POINT"
                                                           : "IDS_MAIN_TRUSS_INSERT_SECOND_POINT_DIRECT"));
  m_pView->SetText(IDC_INSERT_FIRST_LABEL, CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_INSERT_FIRST_POINT"));
}

// --- guide area

void CTrussGuide::EnableViewButtons(BOOL bEnable) {
  if (!m_pView) return;
  for (UINT id : GetViewButtonIds()) m_pView->EnableCtrl(id, bEnable != FALSE);
}

void CTrussGuide::OnPictureMode() {
  if (!m_pView) return;
  for (UINT id : {IDC_SHOW_NUMBERS, IDC_REDRAW, IDC_BASE1, IDC_BASE2}) m_pView->EnableCtrl(id, false);
  // The flag and the radio marks are set before OnPictureShown, so that call already finds picture
  // mode.
  m_bDrawingMode = FALSE;
  m_pView->SetCheck(IDC_PICTURE_RADIO, true);
  m_pView->SetCheck(IDC_DRAWING_RADIO, false);
  OnPictureShown();
  m_pView->ShowCtrl(IDC_PREVIEW, false);
  m_pView->ShowCtrl(IDC_PICTURE, true);
  EnableViewButtons(FALSE);
}

void CTrussGuide::OnDrawingMode() {
  if (!m_pView) return;
  m_pView->EnableCtrl(IDC_SHOW_NUMBERS, true);
  m_pView->EnableCtrl(IDC_REDRAW, true);
  const UINT nAuto = GetAutoSizeCheckId();
  // An id of 0 means there is no auto-size box. The base edits are locked only while that box
  // exists and is checked.
  const bool bBaseEdits = !(nAuto && m_pView->IsChecked(nAuto));
  m_pView->EnableCtrl(IDC_BASE1, bBaseEdits);
  m_pView->EnableCtrl(IDC_BASE2, bBaseEdits);
  m_pView->ShowCtrl(IDC_PICTURE, false);
  m_pView->ShowCtrl(IDC_PREVIEW, true);
  EnableViewButtons(TRUE);
  m_bDrawingMode = TRUE;
  // Must come before RedrawPreview, which reads this mark to decide whether to draw.
  m_pView->SetCheck(IDC_DRAWING_RADIO, true);
  m_pView->SetCheck(IDC_PICTURE_RADIO, false);
  RedrawPreview();
  // Set after the drawing; a negative number leaves the view as it is.
  if (m_options.nViewAfterDrawing >= 0)
    if (ITrussPreview* p = Preview()) p->SetStandardView(m_options.nViewAfterDrawing);
}

void CTrussGuide::OnRedraw() {
  if (!m_pView) return;
  m_pView->SetCheck(IDC_DRAWING_RADIO, true);
  RedrawPreview();
}

void CTrussGuide::OnShowPointNumber() {
  // A preview is only ever obtained through the view, so m_pView is not null here.
  if (ITrussPreview* p = Preview()) p->ShowNodeNumbers(m_pView->IsChecked(IDC_SHOW_NUMBERS));
}

void CTrussGuide::OnViewButton(UINT nID) {
  ITrussPreview* p = Preview();
  if (!p) return;
  switch (nID) {
    case IDC_VIEW_ISO: p->SetStandardView(0); break;
    case IDC_VIEW_FRONT: p->SetStandardView(6); break;
    case IDC_VIEW_TOP: p->SetStandardView(1); break;
    case IDC_VIEW_FIT: p->ZoomFit(); break;
    // Rotate, zoom and pan use the same interaction setting as node picking, which OnBaseEditFocus
    // asks for again when a base edit gets the focus.
    case IDC_VIEW_ROTATE: p->SetInteractionMode(ITrussPreview::MODE_ROTATE); break;
    case IDC_VIEW_ZOOM: p->SetInteractionMode(ITrussPreview::MODE_ZOOM); break;
    case IDC_VIEW_PAN: p->SetInteractionMode(ITrussPreview::MODE_PAN); break;
    default: break;
  }
}

// Returns FALSE when the wheel was not used here, so that the caller can tell.
BOOL CTrussGuide::OnMouseWheel(int nDelta, bool bOverPreview) {
  ITrussPreview* p = Preview();
  if (!bOverPreview || !p) return FALSE;
  p->ZoomStep(nDelta);
  return TRUE;
}

void CTrussGuide::OnMaterialMore() {
  ModalRequest req;
  req.kind = "CModelPropMatlDlg";
  RunModal(req);
  // The dialog may have changed the materials, so names and keys are rebuilt whatever its result.
  InitMaterialSection();
}

void CTrussGuide::OnSectionMore() {
  ModalRequest req;
  req.kind = "CCMSectItemDlg";
  RunModal(req);
  InitMaterialSection();
}

// Works from m_param alone, so GatherParams has to run first. A type and pattern without a maker
// fail silently, while a failed Make shows its error text.
BOOL CTrussGuide::Generate(CTrussNodeMap& nodes, CTrussElemMap& elems) {
  std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(m_param.nTrussType, m_param.nPattern));
  if (!maker) return FALSE;
  if (!maker->Make(m_param, nodes, elems)) {
    AfxMessageBox(CMsgDll::pfuncLoadStr("IDS_MAIN_ERROR") + maker->m_strError, MB_OK);
    return FALSE;
  }
  return TRUE;
}

BOOL CTrussGuide::RedrawPreview() {
  if (!m_pView) return FALSE;
  const bool bDrawing = m_pView->IsChecked(IDC_DRAWING_RADIO);
  if (!bDrawing && !m_options.bGenerateInPicture) return FALSE;
  CTrussNodeMap nodes;
  CTrussElemMap elems;
  GatherParams(FALSE);
  if (!Generate(nodes, elems)) return FALSE;
  // Replaced only after success, so a failed attempt keeps the last good nodes. The level check at
  // the second base pick reads them.
  m_lastNodes = nodes;
  if (bDrawing)
    if (ITrussPreview* p = Preview()) {
      std::vector<T_TRUSS_WIRE_NODE> wireNodes;
      std::vector<T_TRUSS_WIRE_ELEM> wireElems;
      ToWire(nodes, elems, wireNodes, wireElems);
      p->SetWireFrame(wireNodes, wireElems);
      // The marks refer to nodes by number and so follow the wire frame that brings those nodes.
      p->SetMarkedNodes(static_cast<UINT>(m_nBaseNode1), static_cast<UINT>(m_nBaseNode2));
      p->ZoomFit();
    }
  return TRUE;
}

// --- base nodes

void CTrussGuide::OnBaseEditFocus(UINT nID) {
  // Remembers which base edit receives the next snapped node.
  m_nBasePickStage = nID == IDC_BASE1 ? 1 : 2;
  if (ITrussPreview* p = Preview()) p->SetInteractionMode(ITrussPreview::MODE_NODE_PICK);
}

void CTrussGuide::OnNodeSnapped(UINT nNode) {
  if (!m_pView) return;
  // Node 0 empties the edit. ReadBasePoints then reads both edits back, so fields, members and
  // marks agree.
  m_pView->SetText(m_nBasePickStage == 1 ? IDC_BASE1 : IDC_BASE2, nNode ? FormatD(nNode) : std::string());
  ReadBasePoints();
}

void CTrussGuide::ReadBasePoints() {
  m_nBaseNode1 = GetInt(IDC_BASE1);
  m_nBaseNode2 = GetInt(IDC_BASE2);
  if (ITrussPreview* p = Preview())
    p->SetMarkedNodes(static_cast<UINT>(m_nBaseNode1), static_cast<UINT>(m_nBaseNode2));
}

BOOL CTrussGuide::AreBaseNodesLevel(const CTrussNodeMap& nodes) const {
  const TW_NODE_D* a = nodes.PLookup(static_cast<UINT>(m_nBaseNode1));
  const TW_NODE_D* b = nodes.PLookup(static_cast<UINT>(m_nBaseNode2));
  // A missing node counts as level; callers that need both nodes must check for them separately.
  if (!a || !b) return TRUE;
  return std::fabs(a->dZ - b->dZ) < kLevelTolerance ? TRUE : FALSE;
}

// A click confirms the node that snapping has already written to the edit, so the node passed in
// is not needed. The first click moves on to the second edit and the second one ends picking.
void CTrussGuide::OnPreviewLButtonDown(UINT /*nNode*/) {
  if (m_nBasePickStage != 1 && m_nBasePickStage != 2) return;
  ReadBasePoints();
  if (m_nBasePickStage == 1) {
    m_nBasePickStage = 2;
    if (m_pView) m_pView->SetFocusTo(IDC_BASE2);
    return;
  }
  if (m_options.bCheckBaseLevel && !AreBaseNodesLevel(m_lastNodes)) {
    AfxMessageBoxKey("IDS_MAIN_TRUSS_ERROR_SAME_HEIGHT", MB_OK);
    // The stage stays at 2, so another second node can be picked at once.
    return;
  }
  m_nBasePickStage = 0;
  if (ITrussPreview* p = Preview()) p->SetInteractionMode(ITrussPreview::MODE_NONE);
  if (!m_pView) return;
  if (m_options.nFocusAfterBasePick)
    m_pView->SetFocusTo(m_options.nFocusAfterBasePick);
  else
    m_pView->FocusNextAfter(IDC_BASE2);
}

// --- insertion points

void CTrussGuide::SetInsertStage(int nStage) {
  // Any nonzero stage keeps view picking attached and 0 releases it.
  m_nInsertPickStage = nStage;
  if (nStage)
    AttachViewPicking();
  else
    DetachViewPicking();
}

void CTrussGuide::AttachViewPicking() {
  // Going from stage 1 to 2 attaches again; without this return the object would save itself as
  // the previous command line and later restore itself.
  if (m_bPicking) return;
  m_pPrevLine = IViewCommandLine::Get();
  m_pPrevTool = CParamTool::GetCurParamTool();
  IViewCommandLine::Set(this);
  CParamTool::SetCurParamTool(&m_pickTool);
  m_bPicking = true;
}

void CTrussGuide::DetachViewPicking() {
  if (!m_bPicking) return;
  // Restores the earlier owner only while this object is still installed, so a command line or
  // tool set in the meantime is not overwritten.
  if (IViewCommandLine::Get() == this) IViewCommandLine::Set(m_pPrevLine);
  if (CParamTool::GetCurParamTool() == &m_pickTool) CParamTool::SetCurParamTool(m_pPrevTool);
  m_pPrevLine = nullptr;
  m_pPrevTool = nullptr;
  m_bPicking = false;
}

void CTrussGuide::OnInsertEditFocus(UINT nID) {
  if (nID == IDC_INSERT1) {
    // Allowed from any stage, so returning to the first edit starts the pair afresh.
    SetInsertStage(1);
    return;
  }
  // The second point only after the first: the focus moves on otherwise.
  if (m_nInsertPickStage == 1 || m_nInsertPickStage == 2)
    SetInsertStage(2);
  else if (m_pView)
    m_pView->FocusNextAfter(IDC_INSERT2);
}

// Posted rather than called, so the current input handler can return before the stage advances and
// a truss is perhaps created.
void CTrussGuide::OnInsertInputFinished() { PostMessage(GetSafeHwnd(), m_nOwnMessage, 0, 0); }

void CTrussGuide::OnOwnMessage() {
  // A finished first point leads to the second, and a finished second point creates the truss at
  // once. At stage 0 a late message does nothing.
  if (m_nInsertPickStage == 1) {
    SetInsertStage(2);
    if (m_pView) m_pView->SetFocusTo(IDC_INSERT2);
  } else if (m_nInsertPickStage == 2) {
    // The progress row stands over the hidden buttons while the truss is made: OK takes the
    // focus once it is back.
    SetInsertStage(0);
    ApplyTruss();
    // Done whatever ApplyTruss returned, since on some successful paths it leaves the progress row
    // showing.
    if (m_pView) {
      m_pView->ShowProgressRow(false);
      m_pView->SetFocusTo(IDC_OK);
    }
  }
}

// A click that found no point still advances the stage. After the second point picking just ends,
// without creating the truss as OnOwnMessage does.
void CTrussGuide::OnView_LButtonDown() {
  if (m_nInsertPickStage == 1) {
    SetInsertStage(2);
    if (m_options.bViewClickMovesFocus && m_pView) m_pView->SetFocusTo(IDC_INSERT2);
  } else if (m_nInsertPickStage == 2) {
    SetInsertStage(0);
    if (m_options.bViewClickMovesFocus && m_pView) m_pView->FocusNextAfter(IDC_INSERT2);
  }
}

void CTrussGuide::OnViewPick(const std::string& /*text*/, const T_POINT3D& global) {
  const DB_CDataBase* pDB = DB();
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  UINT nKey = 0;
  if (pPont) {
    // The story at the picked position is found first, because points are looked up by position
    // within a story. Without a story the key stays 0 and the pick is treated as a plain click.
    const T_PONT_D at = pPont->ConvertGCSToPosOfStory(global.x, global.y, global.z);
    if (at.nStorK) nKey = pPont->GetByPos(global, at.nStorK);
  }
  const T_PONT_D* rec = nKey ? pPont->Find(nKey) : nullptr;
  if (!rec || !m_pView) {
    OnView_LButtonDown();
    return;
  }
  // The edit takes the point's number, not its key, because PointKeyOfEdit later resolves it by
  // number.
  m_pView->SetText(m_nInsertPickStage == 1 ? IDC_INSERT1 : IDC_INSERT2, FormatD(rec->nNo));
  OnInsertInputFinished();
}

// --- creation and buttons

BOOL CTrussGuide::ApplyTruss() {
  CTrussNodeMap nodes;
  CTrussElemMap elems;
  GatherParams(TRUE);
  if (!Generate(nodes, elems)) return FALSE;
  m_lastNodes = nodes;
  if (m_options.bCheckBaseLevel) {
    // Tested before the level check, which would let a missing node pass.
    if (!nodes.PLookup(static_cast<UINT>(m_nBaseNode1)) || !nodes.PLookup(static_cast<UINT>(m_nBaseNode2))) {
      AfxMessageBoxKey("IDS_TRUSS_GUIDE_BASE_NOT_NODE", MB_OK);
      return FALSE;
    }
    if (!AreBaseNodesLevel(nodes)) {
      AfxMessageBoxKey("IDS_MAIN_TRUSS_ERROR_SAME_HEIGHT", MB_OK);
      return FALSE;
    }
  }
  // Shown only after all checks, so the early returns have no row to hide.
  if (m_pView) m_pView->ShowProgressRow(true);
  const int r = CModelerTruss::CreateTruss(
      nodes, elems, m_nMatlKey, m_nSectUpper, m_nSectLower, m_nSectDiagonal, m_dJointWeightRatio,
      static_cast<UINT>(m_nBaseNode1), static_cast<UINT>(m_nBaseNode2), m_nInsertNode1, m_nInsertNode2,
      m_pView ? m_pView->GetProgress() : nullptr);
  // Without bUseModellerResult the modeller's answer is ignored and the call counts as done.
  if (!m_options.bUseModellerResult) {
    if (m_pView) m_pView->ShowProgressRow(false);
    return TRUE;
  }
  if (!r) {
    if (m_pView) m_pView->ShowProgressRow(false);
    return FALSE;
  }
  // The progress row is still showing here: OnApply and OnOwnMessage hide it, and OnOK closes the
  // dialog.
  return TRUE;
}

void CTrussGuide::OnApply() {
  ApplyTruss();
  if (m_pView) m_pView->ShowProgressRow(false);
}

void CTrussGuide::OnOK() {
  const BOOL bDone = ApplyTruss();
  // With bUseModellerResult set, a failure keeps the dialog open for correction; otherwise it
  // closes either way.
  if (bDone || !m_options.bUseModellerResult) OnCancel();
}

void CTrussGuide::OnBack() {
  // The handler runs while this dialog still exists; OnCancel closes it afterwards.
  if (BackHandler()) BackHandler()();
  OnCancel();
}

void CTrussGuide::OnCancel() {
  // Picking is released before the window goes. DestroyDialog comes last, so no member is touched
  // after it.
  SetInsertStage(0);
  m_nBasePickStage = 0;
  if (m_pView) m_pView->DestroyDialog();
}

LRESULT CTrussGuide::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == m_nOwnMessage) {
    OnOwnMessage();
    return 0;
  }
  // Registered messages get their ids at run time, so they are compared one by one instead of in a
  // switch. The same name gives the same id, which lets the preview and this dialog meet by name;
  // wParam carries the node.
  if (message == RegisterWindowMessage("WM_3DGRWND_NODE_SNAPPED")) {
    OnNodeSnapped(static_cast<UINT>(wParam));
    return 0;
  }
  if (message == RegisterWindowMessage("WM_3DGRWND_ONLBUTTONDOWN")) {
    OnPreviewLButtonDown(static_cast<UINT>(wParam));
    return 0;
  }
  return 0;
}

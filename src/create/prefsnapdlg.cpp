// The grid and snap dialog and SS, which opens it.
#include "prefsnapdlg.h"

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/db/initctrl.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/create/sectdlg.h"

namespace {

// Snap modes of the model view.
constexpr UINT kGridSnap = 1403, kNodeFollow = 1405, kNodeSnap = 1407, kMembSnap = 1410;
// The drawing snaps are handled as one group: this mode is read for the group's state, and the
// modes in the list below are the ones toggled.
constexpr UINT kDrawSnapRead = 1419;
constexpr UINT kDrawSnapToggled[] = {1415, 1416, 1417, 1418, 1414};
constexpr UINT kIntersection = 1451, kCentre = 1452, kEnd = 1454, kMiddle = 1455, kPerpendicular = 1456;

// Returns exactly TRUE or FALSE, which the comparisons in this code rely on. Without a view each
// mode reads as off.
BOOL ModeOn(const I_ModelBase* pView, UINT nID) { return pView && pView->IsSnapModeOn(nID) ? TRUE : FALSE; }

// Switches the mode when its state differs from the wanted one.
void ToggleTo(I_ModelBase* pView, UINT nID, BOOL bWanted) {
  // BOOL is an integer, so the wanted value is first reduced to TRUE or FALSE; a 2 would otherwise
  // count as different from TRUE and toggle a mode that is already right.
  if (ModeOn(pView, nID) != (bWanted ? TRUE : FALSE)) pView->ToggleSnapMode(nID);
}

std::string Flag(BOOL b) { return b ? "1" : "0"; }

// A field that is missing or is no number keeps the old state; a number other than 0 means set.
BOOL ReadFlag(const T_DLG_FIELDS& f, const char* key, BOOL bOld) {
  int n = 0;
  return createdlg::ReadInt(f, key, n) ? (n != 0 ? TRUE : FALSE) : bOld;
}

}  // namespace

CPrefSnapDlg::CPrefSnapDlg(void* /*pParent*/) {}

// The spacing comes from the preferences and the snap states from the current view, so without a
// model view the snaps all start as off.
void CPrefSnapDlg::OnInitDialog() {
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  m_bGrid = ModeOn(pView, kGridSnap);
  m_dX = pref.dGridSpacingX;
  m_dY = pref.dGridSpacingY;
  m_bEqual = pref.nEqualSpacing ? TRUE : FALSE;
  m_bDraw = ModeOn(pView, kDrawSnapRead);
  m_bInt = ModeOn(pView, kIntersection);
  m_bEnd = ModeOn(pView, kEnd);
  m_bMid = ModeOn(pView, kMiddle);
  m_bCen = ModeOn(pView, kCentre);
  m_bPer = ModeOn(pView, kPerpendicular);
  m_bMembGroup = m_bMemb = ModeOn(pView, kMembSnap);
  m_bNode = ModeOn(pView, kNodeSnap);
}

// Switching on copies X to Y at once, while switching off leaves Y as it is.
void CPrefSnapDlg::OnEqualSpacing(BOOL bOn) {
  m_bEqual = bOn ? TRUE : FALSE;
  if (m_bEqual) m_dY = m_dX;
}

void CPrefSnapDlg::OnChangeX(double dX) {
  m_dX = dX;
  if (m_bEqual) m_dY = dX;
}

void CPrefSnapDlg::OnFoldGroupStateChanged(int nGroupID, BOOL bChecked) {
  if (nGroupID == IDC_GRID_GROUP) m_bGrid = bChecked;
  if (nGroupID == IDC_DRAW_GROUP) m_bDraw = bChecked;
  if (nGroupID == IDC_MEMB_GROUP) m_bMembGroup = m_bMemb = bChecked;
}

void CPrefSnapDlg::OnOK() {
  T_PREFERENCE pref;
  // The preferences are read afresh and only the three spacing members replaced, so the other
  // settings are written back as they were.
  CInitCtrl::GetPreference(pref);
  // Node snap counts only while the member group is on. With the group off, both node modes are
  // switched off below, though m_bNode keeps its own state.
  const BOOL bNode = m_bMembGroup ? m_bNode : FALSE;
  pref.dGridSpacingX = m_dX;
  pref.dGridSpacingY = m_dY;
  pref.nEqualSpacing = m_bEqual ? 1 : 0;
  CInitCtrl::SetPreference(pref, 1, 1, 1);

  // Every model view of the document, not only the active one.
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc)
    for (CView* pView : pDoc->GetViews())
      if (auto* pModel = dynamic_cast<I_ModelBase*>(pView)) pModel->SetGridSpace(m_dX, m_dY);

  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  // The spacing is already saved and handed to the views here; without a current model view only
  // the snap switches are skipped.
  if (!pView) return;
  ToggleTo(pView, kGridSnap, m_bGrid);
  // Toggling flips a mode rather than setting it, so the list is run only when the state read
  // differs from the wanted one.
  if (ModeOn(pView, kDrawSnapRead) != m_bDraw)
    for (UINT nID : kDrawSnapToggled) pView->ToggleSnapMode(nID);
  ToggleTo(pView, kIntersection, m_bInt);
  ToggleTo(pView, kEnd, m_bEnd);
  ToggleTo(pView, kMiddle, m_bMid);
  ToggleTo(pView, kCentre, m_bCen);
  ToggleTo(pView, kPerpendicular, m_bPer);
  ToggleTo(pView, kMembSnap, m_bMembGroup);
  ToggleTo(pView, kNodeSnap, bNode);
  // Node follow has no check of its own and takes the same wanted state as node snap.
  ToggleTo(pView, kNodeFollow, bNode);
}

int CPrefSnapDlg::DoModal() {
  OnInitDialog();
  T_DLG_FIELDS f{{"grid", Flag(m_bGrid)},     {"x", createdlg::Num(m_dX)}, {"y", createdlg::Num(m_dY)},
                 {"equal", Flag(m_bEqual)},   {"draw", Flag(m_bDraw)},     {"end", Flag(m_bEnd)},
                 {"mid", Flag(m_bMid)},       {"cen", Flag(m_bCen)},       {"per", Flag(m_bPer)},
                 {"int", Flag(m_bInt)},       {"memb", Flag(m_bMembGroup)}, {"node", Flag(m_bNode)}};
  if (createdlg::Run(kClassName, f) != IDOK) return IDCANCEL;
  m_bGrid = ReadFlag(f, "grid", m_bGrid);
  // The order matters: equal spacing first, then Y, then X through OnChangeX, which overwrites Y
  // while equal spacing is set. With x = 500 and y = 300, Y ends as 500 when equal is 1 and stays
  // 300 when it is 0.
  OnEqualSpacing(ReadFlag(f, "equal", m_bEqual));
  createdlg::ReadNum(f, "y", m_dY);
  double dX = m_dX;
  createdlg::ReadNum(f, "x", dX);
  OnChangeX(dX);
  m_bDraw = ReadFlag(f, "draw", m_bDraw);
  m_bEnd = ReadFlag(f, "end", m_bEnd);
  m_bMid = ReadFlag(f, "mid", m_bMid);
  m_bCen = ReadFlag(f, "cen", m_bCen);
  m_bPer = ReadFlag(f, "per", m_bPer);
  m_bInt = ReadFlag(f, "int", m_bInt);
  // Goes through the group handler so that m_bMemb changes together with m_bMembGroup.
  OnFoldGroupStateChanged(IDC_MEMB_GROUP, ReadFlag(f, "memb", m_bMembGroup));
  m_bNode = ReadFlag(f, "node", m_bNode);
  OnOK();
  return IDOK;
}

int CCommandHelper::CmdGridSnapSettings(const std::string* /*text*/) {
  CPrefSnapDlg().DoModal();
  return 1;
}

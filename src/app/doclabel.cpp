/*
 * Switches the label flags of the display settings by command id. AddDocLabelCommandMap enters the
 * rows of kRows in the document's command map; OnLabelCommand finds the row again by its id,
 * applies the row's rule to a local copy of the settings and writes the copy back. The handlers
 * for slab load on and off and for the closed dialog have no row but use the same read and write
 * calls. OnChangeLoadCombResult stands apart: it works on the document's views and leaves the
 * settings alone.
 */
#include "doclabel.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/app/ovradoc.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

using L = GDisplaySettingLabels;
using R = EDocLabelRule;

// Shorthands of the rows.
constexpr T_DOC_LABEL_ROW Flip(UINT n, std::array<LabelFlag, 7> f) { return {n, R::Flip, f}; }
constexpr T_DOC_LABEL_ROW Dlg(UINT n, std::array<LabelFlag, 7> f) { return {n, R::FlipWithDlg, f}; }
constexpr T_DOC_LABEL_ROW AllOn(UINT n, std::array<LabelFlag, 7> f) { return {n, R::AllOnOrFlip, f}; }
// The flags stay empty because this rule works through the reset and the switch. OnLabelCommand
// uses both without a null test, so a row must give both. The switch is a static int shared by the
// program, not a part of the settings copy.
T_DOC_LABEL_ROW Solo(UINT n, LabelGroupReset reset, int* pSwitch) { return {n, R::SoloWithDlg, {}, reset, pSwitch}; }

// Ids must be unique, since the search stops at the first match. The same flag may stand under
// several ids with different rules: with the three general beam flags at 1, 0, 0, id 34056 (AllOn)
// gives 1, 1, 1, while 34580 (Dlg) flips each by itself and gives 0, 1, 1. A row holds at most
// seven flags, and 34594 uses them all.
const T_DOC_LABEL_ROW kRows[] = {
    // The label dialog's own menus: flips while it is open.
    Dlg(34498, {&L::m_nDgnLfeg}),
    Dlg(34499, {&L::m_nDgnLfcw}),
    Dlg(34500, {&L::m_nDgnLfbm}),
    Dlg(34502, {&L::m_nDgnMrft}),
    Dlg(34504, {&L::m_nDgnSueq}),
    Dlg(34505, {&L::m_nDgnKfac}),
    Dlg(34506, {&L::m_nDgnFstf}),
    Dlg(34507, {&L::m_nDgnWstf}),
    Dlg(34513, {&L::m_nAttrOffset}),
    Dlg(34515, {&L::m_nAttrTemp}),
    Dlg(34607, {&L::m_nWallLfww}),
    Dlg(34609, {&L::m_nBeamTrft}),
    Dlg(34671, {&L::m_nUnbracedLength}),
    Dlg(34672, {&L::m_nLimitingRatio}),
    Dlg(34673, {&L::m_nEquivMomFct}),
    Dlg(34709, {&L::m_nUncertLcomFct}),
    // One label alone, while the dialog is open.
    Solo(34501, &L::SetDefaultDgn, &GLabelDesign::m_bDgnLffdForDlg),
    Solo(34503, &L::SetDefaultDgn, &GLabelDesign::m_bDgnTrftForDlg),
    Solo(34511, &L::SetDefaultLd, &GLabelQPWLoad::m_bQPWLdForDlg),
    Solo(34512, &L::SetDefaultBndr, &GLabelQPWBndr::m_bBndrRlsForDlg),
    Solo(34514, &L::SetDefaultLd, &GLabelQPWLoad::m_bSdspForDlg),
    Solo(34516, &L::SetDefaultBndr, &GLabelQPWBndr::m_bBndrSptsForDlg),
    Solo(34517, &L::SetDefaultBndr, &GLabelQPWBndr::m_bBndrElnkForDlg),
    Solo(34518, &L::SetDefaultBndr, &GLabelQPWBndr::m_bBndrSbegForDlg),
    Solo(34519, &L::SetDefaultProp, &GLabelQPWMember::m_bPSHGForDlg),
    Solo(34520, &L::SetDefaultProp, &GLabelQPWMember::m_bIEHGForDlg),
    Solo(34508, &L::SetDefaultObjectForInitialView, &GLabelQPWObject::m_bQPWObjectForDlg),
    // The Label menu: flips, dialog or not.
    Flip(34038, {&L::m_nBeamLoad}),
    Flip(34039, {&L::m_nSlabLoad}),
    Flip(34040, {&L::m_nFrameRelease}),
    Flip(34086, {&L::m_nWallLoad}),
    Flip(34087, {&L::m_nLineLoad}),
    Flip(34088, {&L::m_nColumnLoad}),
    Flip(34089, {&L::m_nPointLoad}),
    Flip(34090, {&L::m_nSpecifiedDisp}),
    Flip(34091, {&L::m_nMembTempLoad}),
    Flip(34092, {&L::m_nSupport}),
    Flip(34093, {&L::m_nMembOffset}),
    Flip(34094, {&L::m_nElasticLink, &L::m_nElasticLinkAttr}),
    Flip(34171, {&L::m_nEarthPressure}),
    Flip(34172, {&L::m_nWaterPressure}),
    Flip(34173, {&L::m_nConvOuterWallLoad}),
    Flip(34174, {&L::m_nNuclOuterWallLoad}),
    Flip(34175, {&L::m_nConvDoorWallLoad}),
    Flip(34176, {&L::m_nConvWindowWallLoad}),
    Flip(34177, {&L::m_nConvRoofSlabLoad}),
    Flip(34178, {&L::m_nNuclRoofSlabLoad}),
    Flip(34179, {&L::m_nNuclBottomSlabLoad}),
    Flip(34613, {&L::m_nNuclDoorWallLoad}),
    Flip(34614, {&L::m_nNuclWindowWallLoad}),
    Flip(34484, {&L::m_nSlabRebarDir}),
    Flip(34693, {&L::m_nSlabEdge}),
    Flip(34703, {&L::m_nStair}),
    Flip(34606, {&L::m_nFrameRelease, &L::m_nBndrRelease}),
    // Ids without a menu text, sent by the model library: flips, dialog or not.
    Flip(34903, {&L::m_nMembAxis}),
    Flip(34051, {&L::m_nColmLowStory}),
    Flip(34052, {&L::m_nColmWidth}),
    Flip(34053, {&L::m_nColmSquare}),
    Flip(34054, {&L::m_nColmVoluntary}),
    Flip(34079, {&L::m_nBeamCantilever}),
    Flip(34057, {&L::m_nBeamUnHeighB}),
    Flip(34059, {&L::m_nBeamTransB}),
    AllOn(34056, {&L::m_nBeamGeneral1, &L::m_nBeamGeneral2, &L::m_nBeamGeneral3}),
    AllOn(34058, {&L::m_nBeamVari1, &L::m_nBeamVari2}),
    Flip(34060, {&L::m_nWallShear}),
    Flip(34061, {&L::m_nWallInforce}),
    Flip(34062, {&L::m_nWallGjrj}),
    Flip(34063, {&L::m_nWallIbmb1}),
    Flip(35079, {&L::m_nWallIbmb2}),
    Flip(34068, {&L::m_nWallIbmb3}),
    Flip(34067, {&L::m_nWallIbmb4}),
    Flip(34069, {&L::m_nWallIbmb5}),
    Flip(34070, {&L::m_nWallIbmb6}),
    Flip(34071, {&L::m_nWallIbmb7}),
    Flip(34072, {&L::m_nSlabUp1}),
    Flip(34073, {&L::m_nSlabUp2}),
    Flip(33619, {&L::m_nLibLabel33619}),
    Flip(33660, {&L::m_nLibLabel33660}),
    Flip(34064, {&L::m_nLibLabel34064}),
    Flip(34065, {&L::m_nLibLabel34065}),
    // The DisplayOption menu: flips while the dialog is open.
    Dlg(34572, {&L::m_nMatlName}),
    Dlg(34573, {&L::m_nSectName}),
    Dlg(34610, {&L::m_nThikName}),
    Dlg(34574, {&L::m_nMembAxis}),
    Dlg(34575, {&L::m_nColmLowStory}),
    Dlg(34576, {&L::m_nColmWidth}),
    Dlg(34577, {&L::m_nColmSquare}),
    Dlg(34578, {&L::m_nColmVoluntary}),
    Dlg(34579, {&L::m_nImbType}),
    Dlg(34580, {&L::m_nBeamGeneral1, &L::m_nBeamGeneral2, &L::m_nBeamGeneral3}),
    Dlg(34581, {&L::m_nBeamCantilever}),
    Dlg(34582, {&L::m_nBeamUnHeighB}),
    Dlg(34583, {&L::m_nBeamVari1, &L::m_nBeamVari2}),
    Dlg(34584, {&L::m_nBeamTransB}),
    Dlg(34585, {&L::m_nColumnLoad}),
    Dlg(34586, {&L::m_nBeamLoad}),
    Dlg(34587, {&L::m_nWallLoad}),
    Dlg(34588, {&L::m_nSlabLoad}),
    Dlg(34589, {&L::m_nLineLoad}),
    Dlg(34590, {&L::m_nSupport}),
    Dlg(34591, {&L::m_nWallShear}),
    Dlg(34592, {&L::m_nWallInforce}),
    Dlg(34593, {&L::m_nWallGjrj}),
    Dlg(34594, {&L::m_nWallIbmb1, &L::m_nWallIbmb2, &L::m_nWallIbmb3, &L::m_nWallIbmb4, &L::m_nWallIbmb5,
                &L::m_nWallIbmb6, &L::m_nWallIbmb7}),
    Dlg(34595, {&L::m_nWallLvl}),
    Dlg(34596, {&L::m_nSlabUp1, &L::m_nSlabUp2}),
};

// This id and ID_WALL_OPENING_LABEL are handed to OnLabelCommand, so both need their row in kRows;
// without it the handlers would do nothing.
constexpr UINT ID_LABEL_SLAB_LOAD = 34039;
// The on and off ids have no row in kRows and get their own entries in AddDocLabelCommandMap.
constexpr UINT ID_SLAB_LOAD_ON = 34911;
constexpr UINT ID_SLAB_LOAD_OFF = 34912;
constexpr UINT ID_LABEL_DLG_CLOSED = 34523;
constexpr UINT ID_WALL_OPENING_LABEL = 34508;
constexpr UINT ID_CHANGE_LOAD_COMB_RESULT = 34129;
constexpr UINT ID_VIEW_INITIAL = 33753;

}  // namespace

// Zero for the SoloWithDlg rows, whose flags are all null.
size_t T_DOC_LABEL_ROW::FlagCount() const {
  return static_cast<size_t>(std::count_if(flags.begin(), flags.end(), [](LabelFlag f) { return f != nullptr; }));
}

std::span<const T_DOC_LABEL_ROW> GetDocLabelRows() { return kRows; }

// The pointer leads into the static table, so it stays valid and the caller must not free it.
const T_DOC_LABEL_ROW* FindDocLabel(UINT nID) {
  auto it = std::find_if(std::begin(kRows), std::end(kRows), [nID](const T_DOC_LABEL_ROW& r) { return r.nID == nID; });
  return it != std::end(kRows) ? &*it : nullptr;
}

// Asks the document in CDBDoc::m_pDBDoc, whichever document's handler is running; with no current
// document the answer is FALSE.
BOOL IsLabelDlgOpen() {
  return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->GetDlgCtrl()->GetDlg(IDD_LABEL_DLG) ? TRUE : FALSE;
}

// Flags at 1, 0, 1 become 1, 1, 1 on the first call and 0, 0, 0 on the next. A single flag always
// equals itself and is therefore simply flipped.
void ApplyAllOnOrFlip(GDisplaySettingLabels& s, std::span<const LabelFlag> flags) {
  std::vector<LabelFlag> used;
  for (LabelFlag f : flags)
    if (f) used.push_back(f);
  // Also keeps used.front() below from being called on an empty vector.
  if (used.empty()) return;
  // Decided once, before any flag changes. Tested again inside the loop, 1, 1 would turn into 0, 1
  // after the first flip, and the second flag would stay on.
  const bool allEqual =
      std::all_of(used.begin(), used.end(), [&](LabelFlag f) { return s.*f == s.*used.front(); });
  for (LabelFlag f : used) {
    if (allEqual)
      s.*f = s.*f ? 0 : 1;
    else if (s.*f == 0)
      s.*f = 1;
  }
}

// ---------------------------------------------------------------------------------------------
// The document's handlers

void COvraDoc::OnLabelCommand(UINT nID) {
  const T_DOC_LABEL_ROW* row = FindDocLabel(nID);
  if (!row) return;
  const bool needsDlg = row->rule == EDocLabelRule::FlipWithDlg || row->rule == EDocLabelRule::SoloWithDlg;
  // Leaves before the settings are read, so a command that needs the dialog has no effect at all
  // without it.
  if (needsDlg && !IsLabelDlgOpen()) return;

  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  switch (row->rule) {
    case EDocLabelRule::Flip:
    case EDocLabelRule::FlipWithDlg:
      // Unused entries are null member pointers and must be skipped. Any non-zero value counts as
      // on and goes to 0.
      for (LabelFlag f : row->flags)
        if (f) s.*f = s.*f ? 0 : 1;
      break;
    case EDocLabelRule::AllOnOrFlip:
      ApplyAllOnOrFlip(s, row->flags);
      break;
    // The group reset changes only the local copy, while the calls and switches after it are
    // static and take effect at once. The label's own switch comes last, after the dialog labels
    // were reset, so that it is the one left on.
    case EDocLabelRule::SoloWithDlg:
      (s.*(row->reset))();
      GDisplaySetting::SetDefaultForDlg();
      GDisplaySetting::m_bMemberAttrLabelMode = 1;
      *row->pSwitch = 1;
      break;
  }
  // Flag changes reach the views' settings only here, for every rule.
  ExportDisplaySetting::SET(s);
}

void COvraDoc::OnLabelSlabLoad() { OnLabelCommand(ID_LABEL_SLAB_LOAD); }

// Its row is a SoloWithDlg one, so this does nothing while the label dialog is closed.
void COvraDoc::OnWallOpeningLabel() { OnLabelCommand(ID_WALL_OPENING_LABEL); }

// Sets the flag outright, so repeating the command changes nothing, unlike OnLabelSlabLoad, which
// flips it.
void COvraDoc::OnSlabLoadOn() {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.m_nSlabLoad = 1;
  ExportDisplaySetting::SET(s);
}

void COvraDoc::OnSlabLoadOff() {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.m_nSlabLoad = 0;
  ExportDisplaySetting::SET(s);
}

// The copy goes back as it was read: SetDefaultForDlg is a static call that resets the shared
// dialog labels, not s. The two I_ModelBase keys are static as well, so zeroing them reaches
// beyond this document.
void COvraDoc::OnLabelDlgClosed() {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  GDisplaySetting::SetDefaultForDlg();
  ExportDisplaySetting::SET(s);
  I_ModelBase::PONTKEY = 0;
  I_ModelBase::MEMBKEY = 0;
}

void COvraDoc::OnChangeLoadCombResult() {
  // The walks go over a copy: a view may leave the document while it is told.
  const std::vector<CView*> views = GetViews();
  for (CView* v : views) {
    if (!v->IsKindOf(RUNTIME_CLASS(CTBPostView)) && !v->IsKindOf(RUNTIME_CLASS(CWQMMultiGraphView))) continue;
    // A view without a window has no frame to close and is passed over.
    CFrameWnd* pFrame = v->GetSafeHwnd() ? v->GetParentFrame() : nullptr;
    // Posted, so that the frames close after the building views were reset.
    if (pFrame && pFrame->IsWindowAlive()) pFrame->PostMessage(WM_CLOSE, 0, 0);
  }
  // Sent, not posted: each view has handled the command before the loop goes on, while the closing
  // messages above still wait in the queue.
  for (CView* v : views)
    if (v->IsKindOf(RUNTIME_CLASS(GKVWView)) && v->GetSafeHwnd()) v->SendMessage(WM_COMMAND, ID_VIEW_INITIAL, 0);
}

void COvraDoc::AddDocLabelCommandMap() {
  std::vector<CommandEntry> entries;
  // A new row in kRows becomes a command without further code here. The actions capture this
  // document, so the map must not outlive it.
  for (const T_DOC_LABEL_ROW& row : kRows) entries.push_back({row.nID, row.nID, [this](UINT n) { OnLabelCommand(n); }});
  entries.push_back({ID_SLAB_LOAD_ON, ID_SLAB_LOAD_ON, [this](UINT) { OnSlabLoadOn(); }});
  entries.push_back({ID_SLAB_LOAD_OFF, ID_SLAB_LOAD_OFF, [this](UINT) { OnSlabLoadOff(); }});
  entries.push_back({ID_LABEL_DLG_CLOSED, ID_LABEL_DLG_CLOSED, [this](UINT) { OnLabelDlgClosed(); }});
  entries.push_back({ID_CHANGE_LOAD_COMB_RESULT, ID_CHANGE_LOAD_COMB_RESULT, [this](UINT) { OnChangeLoadCombResult(); }});
  AddCommandMap(std::move(entries));
}

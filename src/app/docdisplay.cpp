/*
 * Carries out the document's view and display commands, which AddDocDisplayCommandMap binds to
 * their ids. The handlers for temporary 3D views, design pages and the colour bar work through the
 * shared entries of CDocViewTargets, and the two test dialogs through the own-dialog registry.
 * Each of these looks for its target first and writes the not-available line when it is empty. The
 * remaining handlers act directly on the main frame, the dialog font or the display settings.
 */
#include "docdisplay.h"

#include <vector>

#include "platform/base/appbase.h"
#include "platform/base/fontutil.h"
#include "platform/base/updatebus.h"
#include "src/app/doccommandmap.h"
#include "src/app/doctargets.h"
#include "src/app/docupdate.h"
#include "src/app/ovradoc.h"
#include "src/command/commandlineedit.h"
#include "src/frame/mainframe.h"
#include "src/frame/ribbonmodel.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

constexpr UINT ID_BLENDING_PLAN_VIEW = 34878;
constexpr UINT ID_SLAB_BLENDING = 34880;
constexpr UINT ID_DISPLAY_COLOR_BAR = 33661;
constexpr UINT ID_SHOW_RIBBON_BAR = 33664;
constexpr UINT ID_HIDE_RIBBON_BAR = 33665;
constexpr UINT ID_CREATE_OTHER_VIEWS = 32916;
constexpr UINT ID_NEW_TEMP_PLAN_VIEW = 33659;
constexpr UINT ID_NEW_TEMP_STORY_VIEW = 32827;
constexpr UINT ID_SHOW_EXPERT_OFFER = 34224;
constexpr UINT ID_SHOW_OPTIMUM_DESIGN = 34225;
constexpr UINT ID_SHOW_OPTIMUM_SECT = 34260;
constexpr UINT ID_DEBUG_DIALOG = 32821;
constexpr UINT ID_APPLICATION_LOOK_DIALOG = 33122;
constexpr UINT ID_TOGGLE_DIALOG_FONT_SIZE = 32777;

constexpr const char* kDebugDlg = "CTestAutoMembTypeDlg";
constexpr const char* kLookDlg = "CTestSkinDlg";

// Null when there is no application object or it is not a CAppBase, so callers test the result.
CAppBase* App() { return dynamic_cast<CAppBase*>(AfxGetApp()); }

// Searches depth first: an element is compared before its own items, and its items before its next
// sibling. The pointer refers into the model's vectors and is good only as long as these are not
// changed.
const T_RIBBON_ELEMENT* FindIn(const std::vector<T_RIBBON_ELEMENT>& elements, UINT nID) {
  for (const T_RIBBON_ELEMENT& e : elements) {
    if (e.nID == nID) return &e;
    if (const T_RIBBON_ELEMENT* p = FindIn(e.items, nID)) return p;
  }
  return nullptr;
}

// The active view of a temporary 3D view's frame, made or brought forward; null when the render
// library has not registered the view (the command says so) or no frame was made.
CView* OpenTemp3DView(UINT nID) {
  // Tested before a frame is made, so an unregistered view leaves no empty window behind. A caller
  // that gets a view back can therefore use p3DView without testing it again.
  if (!CDocViewTargets::Get().p3DView) {
    WriteDocCommandNotAvailable(nID);
    return nullptr;
  }
  CAppBase* app = App();
  CFrameWnd* pFrame = app ? app->CreateOrActivateFrame(RUNTIME_CLASS(C3DView)) : nullptr;
  return pFrame ? pFrame->GetActiveView() : nullptr;
}

// Shows the one page of a view class. An open page is brought forward and reloaded; otherwise a
// frame is made and no reload is asked for here. The reload target must be registered in both
// cases, even when only a new frame would be needed.
void OpenDesignPage(UINT nID, const CRuntimeClass* pViewClass) {
  CDocViewTargets& t = CDocViewTargets::Get();
  CAppBase* app = App();
  if (!t.reloadDesignPage) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  if (!app) return;
  if (CView* v = app->GetView(pViewClass)) {
    if (CFrameWnd* f = v->GetParentFrame()) f->ActivateFrame(-1);
    t.reloadDesignPage(v);
    return;
  }
  app->CreateOrActivateFrame(pViewClass);
}

// The document's commands on the temporary 3-D view.
class CTemp3DViewOps : public I3DViewOps {
 public:
  void SetStandardView(CView* pView, int nView) override {
    // A view of another class, or null, is ignored.
    if (auto* p = dynamic_cast<C3DView*>(pView)) p->SetStandardView(nView);
  }
  void SetPlanViewMode(CView* pView, int nMode) override {
    if (auto* p = dynamic_cast<C3DView*>(pView)) p->SetPlanViewMode(nMode);
  }
};

}  // namespace

void RegisterTemp3DViewOps() {
  // Static because CDocViewTargets keeps only the bare address and does not own the object. After
  // a Reset, a second call registers the same object again.
  static CTemp3DViewOps ops;
  CDocViewTargets::Get().p3DView = &ops;
}

CDocViewTargets& CDocViewTargets::Get() {
  static CDocViewTargets t;
  return t;
}

// Ribbon panels are searched before the application menu, so an id present in both yields the
// panel's element.
const T_RIBBON_ELEMENT* FindRibbonElement(const T_RIBBON_MODEL& model, UINT nID) {
  for (const T_RIBBON_CATEGORY& c : model.categories)
    for (const T_RIBBON_PANEL& p : c.panels)
      if (const T_RIBBON_ELEMENT* e = FindIn(p.elements, nID)) return e;
  for (const T_RIBBON_MENU_ENTRY& m : model.appMenu)
    if (const T_RIBBON_ELEMENT* e = FindIn(m.items, nID)) return e;
  return nullptr;
}

// Size 9 gives 11 with scale 1.4, and 11 gives 9 with scale 1.0. A size outside the pair, such as
// 12, first goes to 11; from then on the toggle alternates between the two.
int NextDialogFontSize(int nSize, double& dScale) {
  if (nSize == 11) {
    dScale = 1.0;
    return 9;
  }
  dScale = 1.4;
  return 11;
}

// ---------------------------------------------------------------------------------------------
// The document's handlers

void COvraDoc::OnBlendingPlanView() { ExportDisplaySetting::SetUseBlending(0); }

void COvraDoc::OnSlabBlending() { ExportDisplaySetting::SetUseBlending(1); }

void COvraDoc::OnDisplayColorBar() {
  CMainFrame* pFrame = CMainFrame::Get();
  // No colour-bar palette on the ribbon: nothing to read.
  if (!pFrame || !FindRibbonElement(pFrame->GetRibbonBar().GetModel(), ID_DISPLAY_COLOR_BAR)) return;
  CDocViewTargets& t = CDocViewTargets::Get();
  // Both targets are needed: one reads the choice, the other applies it. Neither is called when
  // one of them is empty.
  if (!t.paletteSelection || !t.setDispColorScheme) {
    WriteDocCommandNotAvailable(ID_DISPLAY_COLOR_BAR);
    return;
  }
  const int nItem = t.paletteSelection(ID_DISPLAY_COLOR_BAR);
  // Only the two known schemes are passed on; -1, for no selection, leaves the current scheme as
  // it is.
  if (nItem == 0 || nItem == 1) t.setDispColorScheme(nItem);
}

void COvraDoc::OnShowRibbonBar() {
  // Switches the main frame's status bar; without a main frame the command does nothing.
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->ShowStatusBar(TRUE);
}

void COvraDoc::OnHideRibbonBar() {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->ShowStatusBar(FALSE);
}

void COvraDoc::OnNewTempPlanView() {
  if (CView* v = OpenTemp3DView(ID_NEW_TEMP_PLAN_VIEW)) CDocViewTargets::Get().p3DView->SetStandardView(v, 1);
}

void COvraDoc::OnNewTempStoryView() { OpenTempStoryView(ID_NEW_TEMP_STORY_VIEW); }

void COvraDoc::OnCreateOtherViews() { OpenTempStoryView(ID_CREATE_OTHER_VIEWS); }

// Shared by two commands that differ only in the id named in the not-available line. Unlike the
// plan view command, it also sets the plan view mode, to 0, so a view that was already open leaves
// the plan of a single story before it is turned to the iso view.
void COvraDoc::OpenTempStoryView(UINT nID) {
  CView* v = OpenTemp3DView(nID);
  if (!v) return;
  I3DViewOps* ops = CDocViewTargets::Get().p3DView;
  ops->SetPlanViewMode(v, 0);
  ops->SetStandardView(v, 0);
}

void COvraDoc::OnShowExpertOffer() { OpenDesignPage(ID_SHOW_EXPERT_OFFER, RUNTIME_CLASS(CExpertOfferView)); }

void COvraDoc::OnShowOptimumDesign() { OpenDesignPage(ID_SHOW_OPTIMUM_DESIGN, RUNTIME_CLASS(COptimumDgnView)); }

void COvraDoc::OnShowOptimumSect() { OpenDesignPage(ID_SHOW_OPTIMUM_SECT, RUNTIME_CLASS(COptimumSectView)); }

void COvraDoc::OnDebugDialog() {
  const COwnDialogRegistry::Fn* dlg = CDocTargets::Get().ownDialogs.Find(kDebugDlg);
  if (!dlg) {
    WriteDocCommandNotAvailable(ID_DEBUG_DIALOG);
    return;
  }
  T_OWN_DLG_CALL call;
  call.pDoc = this;
  call.n1 = static_cast<int>(IDD_TEST_AUTO_MEMB_TYPE_DLG);
  // The dialog is modeless and at most one is kept: it is created only when the dialog control
  // does not know it yet. The same call record then serves to activate it, with document and
  // dialog id still set.
  if (!GetDlgCtrl()->GetDlg(IDD_TEST_AUTO_MEMB_TYPE_DLG)) {
    // Made at its initial place on this model; a dialog whose window failed is gone again.
    call.op = EOwnDlgOp::Create;
    if (!(*dlg)(call)) return;
  }
  call.op = EOwnDlgOp::Activate;
  (*dlg)(call);
}

void COvraDoc::OnApplicationLookDialog() {
  const COwnDialogRegistry::Fn* dlg = CDocTargets::Get().ownDialogs.Find(kLookDlg);
  if (!dlg) {
    WriteDocCommandNotAvailable(ID_APPLICATION_LOOK_DIALOG);
    return;
  }
  T_OWN_DLG_CALL call;
  call.op = EOwnDlgOp::DoModal;
  (*dlg)(call);
}

void COvraDoc::OnToggleDialogFontSize() {
  CFontUtil* pFont = CFontUtil::GetInstance();
  double dScale = 1.0;
  // The new size is worked out from the current one, so the font object itself holds the toggle's
  // state.
  const int nSize = NextDialogFontSize(pFont->GetSize_dlg(), dScale);
  pFont->SetSize_dlg(nSize);
  pFont->SetFontScale(dScale);
  pFont->SetMVisualFont();
  SetCommandFontSize(nSize);
  // Sent after size and scale are set, so that views which redraw on this update find the new
  // values. The null sender means that no view is left out.
  UpdateAllViews(nullptr, UPDATE_DISPLAY_OPTIONS);
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->GetRibbonBar().RecalcLayout();
}

void COvraDoc::AddDocDisplayCommandMap() {
  struct Row {
    UINT nID;
    void (COvraDoc::*fn)();
  };
  static const Row kHandlers[] = {
      {ID_BLENDING_PLAN_VIEW, &COvraDoc::OnBlendingPlanView},
      {ID_SLAB_BLENDING, &COvraDoc::OnSlabBlending},
      {ID_DISPLAY_COLOR_BAR, &COvraDoc::OnDisplayColorBar},
      {ID_SHOW_RIBBON_BAR, &COvraDoc::OnShowRibbonBar},
      {ID_HIDE_RIBBON_BAR, &COvraDoc::OnHideRibbonBar},
      {ID_CREATE_OTHER_VIEWS, &COvraDoc::OnCreateOtherViews},
      {ID_NEW_TEMP_PLAN_VIEW, &COvraDoc::OnNewTempPlanView},
      {ID_NEW_TEMP_STORY_VIEW, &COvraDoc::OnNewTempStoryView},
      {ID_SHOW_EXPERT_OFFER, &COvraDoc::OnShowExpertOffer},
      {ID_SHOW_OPTIMUM_DESIGN, &COvraDoc::OnShowOptimumDesign},
      {ID_SHOW_OPTIMUM_SECT, &COvraDoc::OnShowOptimumSect},
      {ID_DEBUG_DIALOG, &COvraDoc::OnDebugDialog},
      {ID_APPLICATION_LOOK_DIALOG, &COvraDoc::OnApplicationLookDialog},
      {ID_TOGGLE_DIALOG_FONT_SIZE, &COvraDoc::OnToggleDialogFontSize},
  };
  // The check marks of the blending commands and of the member axes read the display settings.
  T_DOC_UPDATE_READERS& readers = GetDocUpdateReaders();
  // Each reader is filled only when empty, so one that was set earlier stays and a second document
  // does not replace it. The readers capture nothing and fetch the settings anew at each call, so
  // the check marks follow later changes.
  if (!readers.useEtcBlending) readers.useEtcBlending = [] { return ExportDisplaySetting::GetUseEtcBlending() != FALSE; };
  if (!readers.useSlabBlending)
    readers.useSlabBlending = [] { return ExportDisplaySetting::GetUseSlabBlending() != FALSE; };
  if (!readers.memberAxisShown) {
    readers.memberAxisShown = [] {
      GDisplaySetting s;
      ExportDisplaySetting::GET(s);
      return s.m_nMembAxis != 0;
    };
  }
  std::vector<CommandEntry> entries;
  // The member pointer is copied into the lambda, and the call goes to the document that
  // registered it. The entries must therefore not be used after this document is gone.
  for (const Row& r : kHandlers) entries.push_back({r.nID, r.nID, [this, fn = r.fn](UINT) { (this->*fn)(); }});
  AddCommandMap(std::move(entries));
}

#include "appwindows.h"

#include "platform/ui/childframewnd.h"
#include "platform/ui/undolistpopup.h"
#include "src/app/ovraview.h"
#include "src/app/ui/docformwindows.h"
#include "src/app/ui/gridtablewnd.h"
#include "src/app/ui/docktablewnd.h"
#include "src/app/ui/startpagewnd.h"
#include "src/app/ui/testautomembtypehost.h"
#include "src/attr/ui/membattrpane.h"
#include "src/attr/ui/selectcombownd.h"
#include "src/command/ui/commandpane.h"
#include "src/create/ui/createformdlg.h"
#include "src/create/ui/wallheightwnd.h"
#include "src/dialogs/ui/dialogwindows.h"
#include "src/dialogs/ui/testskinwnd.h"
#include "src/edit/ui/slabdirwnd.h"
#include "src/edit/ui/sprswprswnd.h"
#include "src/edit/ui/wizardwnd.h"
#include "src/edit/ui/trusseditwnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/customizedlg.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/statusbar70wnd.h"
#include "src/frame/ui/statusbarwnd.h"
#include "src/frame/ui/toolbarwnd.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/ui/3dviewwnd.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "src/foundation/ui/zqkexportoptdlgwnd.h"
#include "src/graphic/ui/kvdrawoptdlgwnd.h"
#include "src/graphic/wqmbatchfiguremaker.h"
#include "src/graphic/ui/mainrefmembdlgwnd.h"
#include "src/graphic/ui/mainslabedgeposdlgwnd.h"
#include "src/print/ui/batchprintexport2dwgwnd.h"
#include "src/print/ui/batchprintfiguredlgwnd.h"
#include "src/print/ui/emfprintdlgwnd.h"
#include "src/print/ui/analgraphdlgwnd.h"
#include "src/print/ui/checknotewnd.h"
#include "src/print/ui/printprogresswnd.h"
#include "platform/db/dlgmodelessmgr.h"
#include "src/tools/ui/batchdlgwnd.h"
#include "src/truss/ui/maintrusswizarddlgwnd.h"
#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/app/docdisplay.h"
#include "src/app/doctargets.h"
#include "src/trees/ui/checkerworkswnd.h"
#include "src/app/docdisplay.h"
#include "src/trees/ui/designpagewnd.h"
#include "src/trees/ui/figuretreeswnd.h"
#include "src/trees/ui/groupworkswnd.h"
#include "src/trees/nonlinearworksctrl.h"
#include "src/trees/ui/nonlinearworkswnd.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "src/reports/ui/structreportdlgwnd.h"
#include "src/reports/ui/structcalcreportdlg_modaless.h"
#include "src/graphic/kvwview.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/ui/tavrindlgwindow.h"
#include "src/workflow/ui/tavrinpjtwindow.h"

namespace {

template <class ViewBase>
void RegisterDesignPageView(CDesignPage::EKind eKind) {
  RegisterViewClass(ViewBase::GetThisClass(), [eKind](CChildPage* p) {
    auto* v = new TDesignPageWnd<ViewBase>(p, eKind);
    return std::pair<CView*, wxWindow*>(v, v->GetWnd());
  });
}

// The look dialog's view of the main frame.
class CMainFrameLook : public IAppLookFrame {
 public:
  explicit CMainFrameLook(CMainFrame* pFrame) : m_pFrame(pFrame) {}
  BOOL ReadApplicationLook(int& nLook, int& nCaption) override {
    return m_pFrame ? m_pFrame->ReadApplicationLook(nLook, nCaption) : FALSE;
  }
  void SetApplicationLook(UINT nLook, int nCaption) override {
    if (m_pFrame) m_pFrame->SetApplicationLook(nLook, nCaption);
  }
  void LoadSkinFile() override {
    if (m_pFrame) m_pFrame->LoadSkinFile();
  }
  void* GetWindowHandle() override { return m_pFrame; }

 private:
  CMainFrame* m_pFrame;
};

}  // namespace

void RegisterAppWindowClasses() {
  RegisterFrameClassT<CChildFrame>();
  RegisterFrameClassT<CMViewFrame>();
  RegisterFrameClassT<CGraphFrame>();
  RegisterFrameClassT<CTabGraphFrame>();
  RegisterFrameClassT<CWQMTabFrame>();

  RegisterRenderViewClassT<GKVWView>();
  RegisterViewClassT<COvraView>();
  RegisterViewClassT<CWQMGraphView>();
  RegisterViewClassT<CWQMVdView>();
  RegisterViewClassT<CWQMQvView>();
  // The model-data and property tables are grid windows; the document opens them by name.
  RegisterGridTableWindows();
  RegisterDockTableWindows();
  RegisterViewClassT<CTableRebarView>();
  RegisterViewClassT<CTBPostView>();
  RegisterViewClassT<CGraphView>();
  RegisterViewClassT<CXYGraphView>();
  RegisterViewClassT<CTabedXYGraphView>();
  RegisterViewClassT<CTabedXYGraphFuncView>();
  // The temporary 3-D view, its option dialog and its operations for the document's commands.
  Register3DViewWindow();
  RegisterTemp3DViewOps();
  RegisterViewClassT<CWQMFigureView>();
  // The design result pages: web views, reloaded when their command comes again.
  RegisterDesignPageView<CExpertOfferView>(CDesignPage::EXPERT_OFFER);
  RegisterDesignPageView<COptimumDgnView>(CDesignPage::OPTIMUM_DESIGN);
  RegisterDesignPageView<COptimumSectView>(CDesignPage::OPTIMUM_SECT);
  CDocViewTargets::Get().reloadDesignPage = [](CView* v) {
    if (auto* p = dynamic_cast<TDesignPageWnd<CExpertOfferView>*>(v)) p->Reload();
    if (auto* p = dynamic_cast<TDesignPageWnd<COptimumDgnView>*>(v)) p->Reload();
    if (auto* p = dynamic_cast<TDesignPageWnd<COptimumSectView>*>(v)) p->Reload();
  };
  // The report editor's view hears of its size: the editor library redraws into it.
  RegisterViewClass(CAMRWordView::GetThisClass(), [](CChildPage* p) {
    auto* v = new TWxView<CAMRWordView>(p);
    v->GetWnd()->Bind(wxEVT_SIZE, [v](wxSizeEvent& evt) {
      v->WindowProc(CAMRWordView::WM_SIZE, 0, 0);
      evt.Skip();
    });
    return std::pair<CView*, wxWindow*>(v, v->GetWnd());
  });
  // The start page shows its page in a web view.
  RegisterStartPageWindow();

  // The content of the command pane, made with the pane.
  RegisterCommandPaneContent();
  // The model works tree, made with the works pane.
  RegisterWorksTreePaneContent(ID_VIEW_WORKSPACE);
  // The member-group tree, made with the group pane.
  RegisterGroupTreePaneContent(ID_VIEW_GROUPING);
  // The model-check tree, made with the checker pane, and its HTML dialogs.
  RegisterCheckerTreePaneContent(ID_VIEW_CHECKER);
  // The basic and result figure trees and the design report tree, made with their panes.
  RegisterFigureTreePaneContents(ID_VIEW_FIGURE_BASIC, ID_VIEW_FIGURE, ID_VIEW_DESIGN);
  // The nonlinear tree, made with its pane; its property dialogs are the load library's, called
  // with the record key as their first value.
  RegisterNonlinearTreePaneContent(ID_VIEW_NONLINEAR);
  CNonlinearWorksCtrl::SetLibDialogOpener([](const std::string& strClass, UINT nKey, bool bModeless) -> BOOL {
    const CLibDialogRegistry::Fn* fn = CDocTargets::Get().libDialogs.Find(EDlgLibrary::Load, strClass);
    if (!fn) return FALSE;
    T_LIB_DLG_CALL call;
    call.call = bModeless ? EDlgCall::DoModeless : EDlgCall::DoModal;
    call.p1 = static_cast<int>(nKey);
    (*fn)(call);
    return TRUE;
  });
  // The member attribute panel, made with the attribute pane.
  RegisterMembAttrPaneContent(ID_VIEW_MEMB_ATTR);
  // The ribbon's window, made when the main frame creates its ribbon.
  RegisterRibbonWindow();
  // The toolbars, the toolbox and the status bar, made when the main frame creates them.
  RegisterToolBarWindows();
  RegisterStatusBarWindow();
  RegisterStatusBar70Window();
  // The selection combos that a reset puts on the selection toolbar, and the undo and redo
  // lists that the undo toolbar's buttons drop down.
  for (const T_SELECT_COMBO_BUTTON& b : GetSelectComboButtons())
    RegisterToolBarControlMaker(b.className, &MakeSelectComboControl);
  RegisterUndoListPopup();
  // The wall-height dialog's window, made when a creation command first shows the dialog.
  RegisterWallHeightWindow();
  // The windows of the least section, thickness and crane dialogs.
  RegisterCreateDialogs();
  // The truss set edit dialog's window and the soil and water pressure dialog.
  RegisterTrussEditWindow();
  RegisterSprsWprsWindow();
  // The progress dialog of a print run to the capture printer.
  RegisterPrintProgressWindow();
  // The check-note dialog with its markup view.
  RegisterCheckNoteWindow();
  RegisterBatchPrintExport2DWGWindow();
  // The batch figure print: all kinds from the document's command, one kind from the figure trees.
  CWQMBatchFigureMaker::Install();
  RegisterBatchPrintFigureWindow();
  CDocTargets::Get().ownDialogs.Register(CBatchPrintFigureDlg::kClassName, [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    ModalRequest req{CBatchPrintFigureDlg::kClassName, {}, {}, MB_OK, {}};
    req.params["kind"] = std::to_string(call.n1);
    return RunModal(req).code;
  });
  // The metafile list printer of the render view's command, and the analysis graph window.
  RegisterEMFPrintDlgWindow();
  RegisterAnalGraphWindow();
  // The slab direction dialogs and the snow and wind wizards.
  RegisterSlabDirWindows();
  RegisterWizardWindows();
  RegisterKVDrawOptDlgWindow();
  // The safety and seismic report outputs' options and previews, and the building data dialog.
  RegisterStructReportWindows();
  RegisterStructCalcReportWindows();
  // The options of the foundation file's export.
  RegisterZqkExportOptDlgWindow();
  // The reference pick dialog, and the slab-edge dialog: modal for the service requests, and
  // the one modeless dialog of the document's commands.
  RegisterMainRefMembDlgWindow();
  RegisterMainSlabEdgePosDlgWindow();
  CDocTargets::Get().ownDialogs.Register(CMainSlabEdgePosDlg::kKind, [](const T_OWN_DLG_CALL& call) -> int {
    switch (call.op) {
      case EOwnDlgOp::IsOpen:
        return CMainSlabEdgePosDlg::IsOpen();
      case EOwnDlgOp::Activate:
      case EOwnDlgOp::Create:
        return CMainSlabEdgePosDlgWnd::CreateModeless(calyra::ui::GetDialogParent()) ? 1 : 0;
      case EOwnDlgOp::Close:
        if (CMainSlabEdgePosDlgWnd* w = CMainSlabEdgePosDlgWnd::GetOpen()) w->DestroyDialog();
        return 1;
      case EOwnDlgOp::DoModal:
        return RunModal(ModalRequest{CMainSlabEdgePosDlg::kKind, {}, {}, MB_OK, {}}).code;
      default:
        return 0;
    }
  });
  // The truss wizard: its start dialog, one at a time, which opens the space- and plane-truss
  // dialogs.
  CMainTrussWizardDlgWnd::Install();
  CDocTargets::Get().ownDialogs.Register("CMainTrussWizardDlg", [](const T_OWN_DLG_CALL& call) -> int {
    CDlgModelessMgr* mgr = CMainTrussWizardDlg::GetManager();
    switch (call.op) {
      case EOwnDlgOp::IsOpen:
        return mgr && mgr->GetDlg(CMainTrussWizardDlg::IDD) ? 1 : 0;
      case EOwnDlgOp::Create:
      case EOwnDlgOp::Activate:
        return CMainTrussWizardDlg::Open() ? 1 : 0;
      case EOwnDlgOp::Close:
        if (void* p = mgr ? mgr->GetDlg(CMainTrussWizardDlg::IDD) : nullptr)
          static_cast<CMainTrussWizardDlgWnd*>(p)->DestroyDialog();
        return 1;
      default:
        return 0;
    }
  });
  // "Reference DB", modal; its first tab is the import page unless the caller names another.
  CDocTargets::Get().ownDialogs.Register("CRefDBMainDlg", [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    ModalRequest req{"CRefDBMainDlg", {}, {}, MB_OK, {}};
    req.params["tab"] = std::to_string(call.n1);
    return RunModal(req).code;
  });
  // The batch analysis (the document's commands) and the batch output (the main frame's).
  RegisterBatchDialogWindows();
  CDocTargets::Get().ownDialogs.Register(CBatchAnalDlg::kClassName, [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    return RunModal(ModalRequest{CBatchAnalDlg::kClassName, {}, {}, MB_OK, {}}).code;
  });
  // "Application Look", modal over the main frame.
  CDocTargets::Get().ownDialogs.Register(CTestSkinDlg::kClassName, [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    CMainFrameLook frame(dynamic_cast<CMainFrame*>(AfxGetMainWnd()));
    return RunTestSkinWindow(&frame);
  });
  // The guided workflow: its dialog with the road map, the mini window and the description dialog.
  RegisterTavrinWindows();
  RegisterTavrinModeWindows();
  CDocTargets::Get().ownDialogs.Register("CTavrinDlg", [](const T_OWN_DLG_CALL& call) -> int {
    switch (call.op) {
      case EOwnDlgOp::IsOpen:
        return g_pCurrentTavrinDlg ? 1 : 0;
      case EOwnDlgOp::Create:
        if (!call.text.empty()) SetTavrinModeFolder(GetTavrinMode(), call.text);
        OpenTavrinDlg();
        return g_pCurrentTavrinDlg ? 1 : 0;
      case EOwnDlgOp::Activate:
        ToggleTavrinDlg();
        return 1;
      case EOwnDlgOp::Close:
        CloseTavrinDlg();
        return 1;
      case EOwnDlgOp::NextStep:
        TavrinNextStep();
        return 1;
      default:
        return 0;
    }
  });
  GKVWView::SetTavrinVisibleQuery([] {
    return g_pCurrentTavrinDlg && g_pCurrentTavrinDlg->GetWnd() && g_pCurrentTavrinDlg->GetWnd()->IsWndShown();
  });
  // The developer dialog of the Help menu's Debug command.
  RegisterTestAutoMembTypeWindow();
  // The customisation dialog (modeless, one at a time) and its toolbar name dialog.
  RegisterCustomizeDialogs();
  // The model's input forms: stories and plans, units, load cases and load combinations.
  RegisterDocFormWindows();
  // The shared dialogs: value strips, tracing-line strip, open, export and folder dialogs.
  RegisterDialogWindows();
}

#include "src/app/ui/docformwindows.h"

#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/classloads.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/doctargets.h"
#include "src/command/commandhelper.h"
#include "src/dialogs/lcomdlg.h"
#include "src/dialogs/loadcasedlg.h"
#include "src/dialogs/offsetpage.h"
#include "src/dialogs/planstorydlg.h"
#include "src/dialogs/propmatllistdlg.h"
#include "src/dialogs/selectionpages.h"
#include "src/dialogs/slabloadpage.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/graphic/resultdisplay.h"
#include "src/graphic/resultpage.h"
#include "src/graphic/ui/storygraphwnd.h"
#include "src/frame/mainframe.h"
#include "src/dialogs/ui/modelformwnd.h"
#include "src/dialogs/unitdlg.h"

namespace {

using FormMaker = std::function<std::unique_ptr<CModelForm>(DB_CDataBase*)>;

DB_CDataBase* OpenModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

int RunFormModal(const FormMaker& make) {
  DB_CDataBase* pDB = OpenModelDB();
  if (!pDB) return IDCANCEL;
  CModelFormWnd wnd(calyra::ui::GetDialogParent(), make(pDB));
  wnd.ShowModal();
  return IDOK;
}

// The one modeless window of a form kind: raised when it is open, else made and shown.
int ShowFormModeless(const FormMaker& make, wxWindowID& nOpenId) {
  if (wxWindow* pOpen = nOpenId != wxID_NONE ? wxWindow::FindWindowById(nOpenId) : nullptr) {
    pOpen->Raise();
    return IDOK;
  }
  DB_CDataBase* pDB = OpenModelDB();
  if (!pDB) return IDCANCEL;
  auto* pWnd = new CModelFormWnd(calyra::ui::GetDialogParent(), make(pDB));
  nOpenId = pWnd->GetId();
  pWnd->Show();
  return IDOK;
}

// The panel of the docked dialog bar that holds its page, while the bar has a window.
wxWeakRef<wxPanel>& DlgBarHost() {
  static wxWeakRef<wxPanel> host;
  return host;
}

void CloseDlgBarPage() {
  // A closed result page leaves no picture behind.
  CResultDisplay::Get().Clear();
  if (wxPanel* host = DlgBarHost().get()) {
    host->GetSizer()->Clear(true);
    host->Layout();
  }
  CDockDlgBarImpl::GetInstance().ShowControlBar(false, false, false);
}

// Shows the page in the docked dialog bar (in a window of its own when the bar has none).
int ShowDlgBarPage(const FormMaker& make) {
  DB_CDataBase* pDB = OpenModelDB();
  if (!pDB) return 0;
  wxPanel* host = DlgBarHost().get();
  if (!host) {
    auto* pWnd = new CModelFormWnd(calyra::ui::GetDialogParent(), make(pDB));
    pWnd->Show();
    return 1;
  }
  host->GetSizer()->Clear(true);
  host->GetSizer()->Add(new CModelFormPanel(host, make(pDB)), 1, wxEXPAND);
  host->Layout();
  CDockDlgBarImpl::GetInstance().DockAndShowImpl();
  return 1;
}

// Shows a story graph in the docked dialog bar (in a window of its own when the bar has none).
int ShowStoryGraphPage(int nMode) {
  if (!CDBDoc::m_pDBDoc) return 0;
  const DB_CDataBase* pPost = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost();
  wxPanel* host = DlgBarHost().get();
  if (!host) {
    auto* pWnd = new wxDialog(calyra::ui::GetDialogParent(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(480, 420),
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* pPanel = new CStoryGraphPanel(pWnd, pPost, nMode);
    pWnd->SetTitle(pPanel->GetName());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pPanel, 1, wxEXPAND);
    pWnd->SetSizer(sizer);
    pWnd->Show();
    return 1;
  }
  host->GetSizer()->Clear(true);
  host->GetSizer()->Add(new CStoryGraphPanel(host, pPost, nMode), 1, wxEXPAND);
  host->Layout();
  CDockDlgBarImpl::GetInstance().DockAndShowImpl();
  return 1;
}

template <class FORM>
FormMaker Maker() {
  return [](DB_CDataBase* pDB) { return std::make_unique<FORM>(pDB); };
}

}  // namespace

void RegisterDocFormWindows() {
  // The input pages of the docked dialog bar, on the selection.
  RegisterPaneContentMaker(ID_VIEW_DLGBAR, nullptr, [](MDockingControlBar*, CAuiPaneWindow* pPane) {
    if (pPane) DlgBarHost() = pPane->GetPanel();
  });
  CDlgBarModeRegistry& modes = CDocTargets::Get().dlgBarModes;
  modes.SetCloser(&CloseDlgBarPage);
  auto page = [](FormMaker make) {
    return [make](const T_DLGBAR_PARAM&) { return ShowDlgBarPage(make); };
  };
  auto lineLoads = [](int nKind) {
    return FormMaker([nKind](DB_CDataBase* pDB) { return std::make_unique<CLineLoadPage>(pDB, nKind); });
  };
  modes.Register(CBndrSupportPage::kMode, page(Maker<CBndrSupportPage>()));
  modes.Register(CPointLoadPage::kMode, page(Maker<CPointLoadPage>()));
  modes.Register(1403, page(lineLoads(T_LNLD_D::KIND_BEAM)));
  modes.Register(1416, page(lineLoads(T_LNLD_D::KIND_WALL)));
  modes.Register(1417, page(lineLoads(0)));
  modes.Register(CSelfWeightPage::kMode, page(Maker<CSelfWeightPage>()));
  modes.Register(CEndReleasePage::kMode, page(Maker<CEndReleasePage>()));
  modes.Register(CElasticLinkPage::kMode, page(Maker<CElasticLinkPage>()));
  modes.Register(CSpecifiedDispPage::kMode, page(Maker<CSpecifiedDispPage>()));
  modes.Register(CColumnLoadPage::kMode, page(Maker<CColumnLoadPage>()));
  modes.Register(CMissingTablePage::kSurfaceSupportMode, page(&CMissingTablePage::SurfaceSupports));
  // The member offsets: every kind (1306), then columns, beams, walls and slabs (1307 to 1310).
  for (int nSub = CMembOffsetPage::SUB_ALL; nSub <= CMembOffsetPage::SUB_SLAB; ++nSub)
    modes.Register(nSub == CMembOffsetPage::SUB_ALL ? CMembOffsetPage::kMode : CMembOffsetPage::kFirstKindMode + nSub,
                   page([nSub](DB_CDataBase* pDB) { return std::make_unique<CMembOffsetPage>(pDB, nSub); }));
  modes.Register(CSlabLoadPage::kMode, page(Maker<CSlabLoadPage>()));
  // The result pages draw into the model views; they read the result database.
  for (int nMode : {T_RESULT_VIEW_SETTING::MODE_REACTION, T_RESULT_VIEW_SETTING::MODE_DEFORMED,
                    T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE, T_RESULT_VIEW_SETTING::MODE_WALL_FORCE})
    modes.Register(nMode, page([nMode](DB_CDataBase*) {
      DB_CDataBase* pPost = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
      return std::make_unique<CResultPage>(pPost, nMode);
    }));
  // The story graphs draw in the page itself.
  for (int nMode : {CStoryGraph::MODE_SHEAR_RATIO, CStoryGraph::MODE_DRIFT, CStoryGraph::MODE_DRIFT_ANGLE,
                    CStoryGraph::MODE_SHEAR, CStoryGraph::MODE_OVERTURNING})
    modes.Register(nMode, [nMode](const T_DLGBAR_PARAM&) { return ShowStoryGraphPage(nMode); });
  CResultDisplay::Get().SetChangedHandler([] {
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->UpdateAllViews(nullptr, UPDATE_DISPLAY_OPTIONS, nullptr);
  });
  // The area load page is the area-load command.
  modes.Register(1405, [](const T_DLGBAR_PARAM&) {
    CCommandHelper::GetInstance()->OnCommandLineInput("AL", FALSE);
    return 1;
  });

  CLibDialogRegistry& lib = CDocTargets::Get().libDialogs;
  auto modal = [](FormMaker make) {
    return [make](const T_LIB_DLG_CALL&) { return RunFormModal(make); };
  };
  lib.Register(EDlgLibrary::Cmd, CCmdPlanStoryDlgMain::kClassName, modal(Maker<CCmdPlanStoryDlgMain>()));
  lib.Register(EDlgLibrary::Cmd, "CCmdPlanStoryDlgMain_Story", modal(Maker<CCmdPlanStoryDlgMain>()));
  lib.Register(EDlgLibrary::Cmd, "CCmdPlanStoryDlgMain_Plan", modal(Maker<CCmdChangeCurPlanDlg>()));
  lib.Register(EDlgLibrary::Cmd, CCmdChangeCurPlanDlg::kClassName, modal(Maker<CCmdChangeCurPlanDlg>()));
  lib.Register(EDlgLibrary::DB, CUnitDlg::kClassName, modal(Maker<CUnitDlg>()));
  lib.Register(EDlgLibrary::Load, CLDLcomDlg::kClassName, modal(Maker<CLDLcomDlg>()));
  lib.Register(EDlgLibrary::Cmd, CCmdLoadCaseDlg::kClassName, [](const T_LIB_DLG_CALL&) {
    static wxWindowID nOpenId = wxID_NONE;
    return ShowFormModeless(Maker<CCmdLoadCaseDlg>(), nOpenId);
  });
  // The typed combination command (LC) asks for the combinations by class name.
  RegisterModalDialog(CLDLcomDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    r.code = RunFormModal(Maker<CLDLcomDlg>());
    return r;
  });
  // The material lists of MR (modeless), FR and WR.
  RegisterModalDialog(CModelPropMatlListDlg::kClassName, [](const ModalRequest&) {
    static wxWindowID nOpenId = wxID_NONE;
    ModalResult r;
    r.code = ShowFormModeless(Maker<CModelPropMatlListDlg>(), nOpenId);
    return r;
  });
  for (const char* name : {CCmdFinishMatlListDlg::kFloorClassName, CCmdFinishMatlListDlg::kColumnClassName})
    RegisterModalDialog(name, [](const ModalRequest&) {
      ModalResult r;
      r.code = RunFormModal(Maker<CCmdFinishMatlListDlg>());
      return r;
    });
}

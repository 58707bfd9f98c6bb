/*
 * Puts the wizard's start dialog on screen and supplies the functions through which the wizard
 * logic makes and shows its three windows. A click on a picture button goes to the logic's handler
 * for that kind, while Cancel and the close box both go to OnCancel. The logic closes the window
 * through the callback given to its constructor, which runs DestroyDialog. The window enters
 * itself in the document's modeless-dialog manager once it is built and takes itself out again
 * when it goes.
 */
#include "maintrusswizarddlgwnd.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/wxbridge.h"
#include "src/truss/trussguide.h"
#include "src/truss/trusswizardplate.h"
#include "src/truss/trusswizardtrussdlg.h"
#include "src/truss/ui/trusspicture.h"
#include "src/truss/ui/trusswizardplatewnd.h"
#include "src/truss/ui/trusswizardtrussdlgwnd.h"

namespace {

using W = CMainTrussWizardDlg;

// Null while there is no document, so callers test the result before using it.
CDlgModelessMgr* Manager() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr; }

// The first place of a new dialog of the wizard: near the top left of the main window.
void PlaceNear(wxDialog* dlg) {
  if (wxWindow* parent = calyra::ui::GetDialogParent()) dlg->Move(parent->ClientToScreen(wxPoint(4, 86)));
}

// The buttons with their kinds (type, pattern of the picture) and captions.
struct T_CHOICE {
  UINT nID;
  int nType;
  const char* caption;
  int x, y;
};
const T_CHOICE kChoices[] = {
    {W::IDC_RECT_TRUSS, 1, "사각형 공간 트러스", 15, 42},  {W::IDC_CIRCLE_TRUSS, 2, "원형 공간 트러스", 117, 42},
    {W::IDC_SPHERE_TRUSS, 3, "구면 공간 트러스", 219, 42}, {W::IDC_COLFACE_TRUSS, 4, "주면 공간 트러스", 321, 41},
    {W::IDC_PLANE_TRUSS, 5, "평면 트러스", 423, 41},
};

}  // namespace

// The font is set before Build because ConvertDialogToPixels derives its unit from the window's
// font; set later, it would leave the controls laid out for another size.
CMainTrussWizardDlgWnd::CMainTrussWizardDlgWnd(wxWindow* pParent)
    : MDlgMove(pParent, W::IDD, wxDEFAULT_DIALOG_STYLE), m_pLogic(std::make_unique<W>([this] { DestroyDialog(); })) {
  SetId(static_cast<int>(W::IDD));
  SetFont(calyra::ui::GetProgramFont());
  SetTitle("Truss Wizard");
  Build();
  if (CDlgModelessMgr* mgr = Manager()) mgr->Register(W::IDD, this, [this] { DestroyDialog(); });
}

CMainTrussWizardDlgWnd::~CMainTrussWizardDlgWnd() {
  // DestroyDialog may have removed the entry already, and by now another window may hold the same
  // id, so the entry goes only if it is still this one.
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(W::IDD) == this) mgr->Remove(W::IDD);
}

void CMainTrussWizardDlgWnd::Build() {
  auto rect = [this](int x, int y, int w, int h) {
    return std::make_pair(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
  };
  {
    const auto [p, s] = rect(7, 7, 520, 140);
    new wxStaticBox(this, wxID_ANY, "Select Truss Type", p, s);
  }
  W* logic = m_pLogic.get();
  for (const T_CHOICE& c : kChoices) {
    const auto [lp, ls] = rect(c.x, 21, 96, 14);
    new wxStaticText(this, wxID_ANY, ToWx(c.caption), lp, ls, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    const auto [p, s] = rect(c.x, c.y, 96, 96);
    auto* b = new wxBitmapButton(this, static_cast<int>(c.nID), CTrussPicture::Draw(c.nType, 1, 140, 140), p, s);
    b->SetToolTip(ToWx(c.caption));
    b->SetLabel(ToWx(c.caption));
    const int type = c.nType;
    Bind(
        wxEVT_BUTTON,
        [logic, type](wxCommandEvent&) {
          switch (type) {
            case 1:
              logic->OnRectTruss();
              break;
            case 2:
              logic->OnCircleTruss();
              break;
            case 3:
              logic->OnSphereTruss();
              break;
            case 4:
              logic->OnColFaceTruss();
              break;
            default:
              logic->OnPlaneTruss();
              break;
          }
        },
        static_cast<int>(c.nID));
  }
  {
    const auto [p, s] = rect(477, 153, 50, 14);
    new wxButton(this, static_cast<int>(W::IDC_CANCEL), "Cancel", p, s);
  }
  Bind(
      wxEVT_BUTTON, [logic](wxCommandEvent&) { logic->OnCancel(); }, static_cast<int>(W::IDC_CANCEL));
  // The event is not skipped, so wx's own close handling does not run and the logic decides when
  // the window goes.
  Bind(wxEVT_CLOSE_WINDOW, [logic](wxCloseEvent&) { logic->OnCancel(); });
  SetClientSize(ConvertDialogToPixels(wxSize(534, 174)));
}

// Destroy on a top-level window only queues the deletion. The flag stops a second call in the
// meantime, and the id is freed at once for a new window.
void CMainTrussWizardDlgWnd::DestroyDialog() {
  if (m_bDestroying) return;
  m_bDestroying = true;
  SetCursor(wxNullCursor);
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(W::IDD) == this) mgr->Remove(W::IDD);
  Hide();
  Destroy();
}

void CMainTrussWizardDlgWnd::Install() {
  W::T_WINDOWS w;
  w.makeStart = []() -> void* {
    // Without a manager no window is made and the caller gets null.
    if (!Manager()) return nullptr;
    auto* dlg = new CMainTrussWizardDlgWnd(calyra::ui::GetDialogParent());
    PlaceNear(dlg);
    return dlg;
  };
  w.makeSpace = []() -> void* {
    if (!Manager()) return nullptr;
    auto* dlg = new CTrussWizardTrussDlgWnd(calyra::ui::GetDialogParent());
    PlaceNear(dlg);
    return dlg;
  };
  w.makePlane = []() -> void* {
    if (!Manager()) return nullptr;
    auto* dlg = new CTrussWizardPlateWnd(calyra::ui::GetDialogParent());
    PlaceNear(dlg);
    return dlg;
  };
  // Each void pointer is cast back to the class its maker returned before it becomes a wxDialog
  // pointer; a direct cast to wxDialog would be wrong if that base lay at another address. An
  // unknown id or a null pointer shows nothing.
  w.show = [](UINT nID, void* p) {
    wxDialog* dlg = nullptr;
    if (nID == W::IDD) dlg = static_cast<CMainTrussWizardDlgWnd*>(p);
    if (nID == CTrussWizardTrussDlg::IDD) dlg = static_cast<CTrussWizardTrussDlgWnd*>(p);
    if (nID == CTrussWizardPlate::IDD) dlg = static_cast<CTrussWizardPlateWnd*>(p);
    if (!dlg) return;
    dlg->Show();
    dlg->Raise();
  };
  W::SetWindows(w);
  CTrussGuide::SetBackHandler([] { W::Open(); });
}

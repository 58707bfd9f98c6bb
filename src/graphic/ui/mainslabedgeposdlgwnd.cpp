/*
 * Runs the slab-edge dialog either modally, on the caller's logic object, or as a single modeless
 * window that owns its logic. The window builds the controls, makes itself the logic's host and
 * forwards radio, Enter and preview requests to it; the select button instead sends a command to
 * the main window. Closing differs by mode: a modal dialog ends its loop, while a modeless one
 * tells the logic, hides and is destroyed later.
 */
#include "mainslabedgeposdlgwnd.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/modal.h"
#include "platform/base/wndmsg.h"
#include "platform/ui/wxbridge.h"
#include "src/graphic/ui/3dgraphicwndwnd.h"

namespace {

constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 260;

// The open modeless window, or null; a modal one is not recorded here.
CMainSlabEdgePosDlgWnd* g_pOpenWnd = nullptr;

}  // namespace

// m_pOwned takes the logic only when modeless, while m_pLogic is set in both modes and is the
// pointer to use. Members are destroyed after the destructor body, so an owned logic is still
// alive there.
CMainSlabEdgePosDlgWnd::CMainSlabEdgePosDlgWnd(wxWindow* pParent, CMainSlabEdgePosDlg* pLogic, bool bModeless)
    : MDlgMove(pParent, CMainSlabEdgePosDlg::IDD, wxDEFAULT_DIALOG_STYLE),
      m_pOwned(bModeless ? pLogic : nullptr),
      m_pLogic(pLogic),
      m_bModeless(bModeless) {
  using D = CMainSlabEdgePosDlg;
  SetFont(calyra::ui::GetProgramFont());
  SetTitle(ToWx(D::kTitle));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* slabRow = new wxBoxSizer(wxHORIZONTAL);
  slabRow->Add(new wxStaticText(this, D::IDC_STATIC_SLAB, ToWx(D::GetControlText(D::IDC_STATIC_SLAB))), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
  // Without the process-enter style the edit would not send the Enter event bound below.
  m_pEdit = new wxTextCtrl(this, D::IDC_EDIT_MEMBER, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                           wxTE_PROCESS_ENTER);
  slabRow->Add(m_pEdit, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  slabRow->Add(new wxButton(this, D::IDC_SELECT, ToWx(D::GetControlText(D::IDC_SELECT)), wxDefaultPosition,
                            wxSize(32, -1)),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(slabRow, 0, wxEXPAND);
  auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
  radioRow->Add(new wxStaticText(this, D::IDC_STATIC_OUTLINE, ToWx(D::GetControlText(D::IDC_STATIC_OUTLINE))), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 4);
  // Only the first button starts a group, which makes all of them mutually exclusive.
  bool bFirst = true;
  for (UINT id : D::GetRadioIds()) {
    auto* radio = new wxRadioButton(this, static_cast<int>(id), ToWx(D::GetControlText(id)), wxDefaultPosition,
                                    wxDefaultSize, bFirst ? wxRB_GROUP : 0);
    radioRow->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    bFirst = false;
  }
  top->Add(radioRow, 0, wxEXPAND);
  top->Add(new wxStaticText(this, D::IDC_STATIC_PICK, ToWx(D::GetControlText(D::IDC_STATIC_PICK))), 0, wxALL, 4);
  const wxSize size(kPreviewWidth, kPreviewHeight);
  auto* placeholder = new wxStaticText(this, D::IDC_PREVIEW, wxEmptyString, wxDefaultPosition, size);
  placeholder->SetMinSize(size);
  top->Add(placeholder, 0, wxALL, 4);
  SetSizerAndFit(top);
  // The placeholder must have its place from the sizer before the preview is made over it; the
  // preview then takes over the sizer slot.
  m_pPreview = new C3DGraphicWndWnd(placeholder, &m_pLogic->m_preview);
  m_pPreview->SetMinSize(size);
  top->Replace(placeholder, m_pPreview);
  Layout();

  // The host is set before initialisation, and after the preview exists and is laid out, so a
  // GetPreviewHost call made from OnInitDialog gets a window with its real size.
  m_pLogic->SetHost(this);
  m_pLogic->OnInitDialog();
  // SetValue sends no radio event, so this marks the button without calling OnEdgeConditionRadio.
  if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(static_cast<int>(D::IDC_RADIO_PIN))))
    radio->SetValue(true);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& evt) {
    const std::vector<UINT>& ids = CMainSlabEdgePosDlg::GetRadioIds();
    // The logic receives the button's position in GetRadioIds, not its control id: the third id
    // gives 2.
    for (size_t i = 0; i < ids.size(); ++i)
      if (static_cast<UINT>(evt.GetId()) == ids[i]) m_pLogic->OnEdgeConditionRadio(static_cast<int>(i));
  });
  m_pEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_pLogic->OnRunMemberNumber(FromWx(m_pEdit->GetValue())); });
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, CMainSlabEdgePosDlg::ID_LABEL_SLAB_EDGE, 0);
      },
      static_cast<int>(D::IDC_SELECT));
  Bind(wxEVT_CLOSE_WINDOW, &CMainSlabEdgePosDlgWnd::OnClose, this);
  // Under the top-left corner of the main window's client area (where the works tree docks).
  if (wxWindow* pMain = calyra::ui::GetDialogParent()) {
    const wxPoint at = pMain->ClientToScreen(wxPoint(0, 0));
    if (m_bModeless)
      Move(at);
    else
      SetInitPos(INITPOS_POINT, at.x, at.y);
  }
  // Recorded last, when the window is fully built, and before the logic is told, so GetOpen
  // already finds it during that call.
  if (m_bModeless) {
    g_pOpenWnd = this;
    m_pLogic->OnModelessCreated();
  }
}

CMainSlabEdgePosDlgWnd::~CMainSlabEdgePosDlgWnd() {
  // The test keeps a modal window, or one already closed by DestroyDialog, from clearing the
  // record of another.
  if (g_pOpenWnd == this) g_pOpenWnd = nullptr;
  // For a window closed through DestroyDialog this is the second such call, so the logic has to
  // accept a repeat.
  m_pLogic->OnWindowDestroyed();
  // A modal dialog's logic outlives the window and must not keep a pointer to it.
  m_pLogic->SetHost(nullptr);
}

void CMainSlabEdgePosDlgWnd::OnClose(wxCloseEvent& evt) {
  if (m_bModeless) {
    DestroyDialog();
    return;
  }
  // Leaves a modal dialog to the default close handling of the base class.
  evt.Skip();
}

// Destroy is delayed, so the modeless window exists for a while after this returns. Clearing the
// record at once makes a CreateModeless in that time build a new window instead of raising the
// dying one.
void CMainSlabEdgePosDlgWnd::DestroyDialog() {
  if (!m_bModeless) {
    if (IsModal()) EndModal(wxID_CANCEL);
    return;
  }
  // The window goes once the current event is done; it no longer counts as open.
  if (g_pOpenWnd == this) g_pOpenWnd = nullptr;
  m_pLogic->OnWindowDestroyed();
  Hide();
  Destroy();
}

I3DGraphicWndHost* CMainSlabEdgePosDlgWnd::GetPreviewHost(int& nWidth, int& nHeight) {
  // On null the two sizes are left untouched, so a caller reads them only with a non-null host.
  if (!m_pPreview) return nullptr;
  const wxSize size = m_pPreview->GetClientSize();
  nWidth = size.x;
  nHeight = size.y;
  return m_pPreview;
}

CMainSlabEdgePosDlgWnd* CMainSlabEdgePosDlgWnd::GetOpen() { return g_pOpenWnd; }

CMainSlabEdgePosDlgWnd* CMainSlabEdgePosDlgWnd::CreateModeless(wxWindow* pParent) {
  // pParent is ignored when a window is already open. Otherwise the new logic passed below belongs
  // to the new window.
  if (g_pOpenWnd) {
    g_pOpenWnd->Show();
    g_pOpenWnd->Raise();
    g_pOpenWnd->SetFocus();
    return g_pOpenWnd;
  }
  auto* wnd = new CMainSlabEdgePosDlgWnd(pParent, new CMainSlabEdgePosDlg, true);
  wnd->Show();
  return wnd;
}

void RegisterMainSlabEdgePosDlgWindow() {
  RegisterModalDialog(CMainSlabEdgePosDlg::kKind, [](const ModalRequest&) {
    // Declared before the window so that it is destroyed after it: the window's destructor still
    // calls the logic.
    CMainSlabEdgePosDlg dlg;
    CMainSlabEdgePosDlgWnd wnd(calyra::ui::GetDialogParent(), &dlg, false);
    ModalResult res;
    res.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return res;
  });
}

/*
 * Builds the tool window, passes the user's choices to the logic object and shows the state that
 * the logic holds. Control events go to m_logic, and RefreshControls copies the logic's state back
 * into the widgets, so the widgets hold no state of their own that counts. The constructor creates
 * the widgets first, then links and fills the section and thickness controls, and only then
 * connects the logic. A file-level pointer to the open window keeps the tool to one instance, and
 * closing clears it before the window is really deleted.
 */
#include "testcreatemembdlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/ui/cobxsect.h"
#include "platform/ui/wxbridge.h"

namespace {

using D = CTestCreateMembDlg;

// The open tool window, or null. It does not own the window; the constructor sets it, and OnClose
// or the destructor clears it.
CTestCreateMembDlgWnd* g_pOpen = nullptr;

constexpr int kComboWidth = 110;
// An edit of 36 and its combo of 110 - 36 = 74 together ask for the same width as the kind and
// method combos.
constexpr int kEditWidth = 36;

wxString Text(const char* key) { return ToWx(CMsgDll::pfuncLoadStr(key)); }

}  // namespace

CTestCreateMembDlgWnd::CTestCreateMembDlgWnd(wxWindow* pParent)
    : MDlgMove(pParent, D::IDD, wxDEFAULT_DIALOG_STYLE) {
  SetTitle(ToWx(D::kTitle));
  SetFont(wxFont(D::kFontPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                 ToWx(D::kFontName)));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
  auto row = [&]() {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    frame->Add(s, 0, wxEXPAND | wxBOTTOM, 2);
    return s;
  };
  // The controls are children of the static box, not of the dialog, so the dialog sees their
  // command events only as these travel up from the box.
  wxWindow* box = frame->GetStaticBox();
  box->SetId(static_cast<int>(D::IDC_FRAME));

  auto* kindRow = row();
  m_pType = new wxCheckBox(box, D::IDC_TYPE, ToWx(D::GetControlText(D::IDC_TYPE)));
  kindRow->Add(m_pType, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_pKind = new wxChoice(box, D::IDC_KIND, wxDefaultPosition, wxSize(kComboWidth, -1));
  for (const T_TESTCREATE_KIND& k : D::GetKinds()) m_pKind->Append(Text(k.szTextKey));
  kindRow->Add(m_pKind, 1, wxALIGN_CENTER_VERTICAL);
  kindRow->Add(new wxButton(box, D::IDC_MORE, ToWx(D::GetControlText(D::IDC_MORE)), wxDefaultPosition,
                            wxSize(36, -1)),
               0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);

  // The section and the thickness rows share one line: only one of them is ever shown.
  auto* propRow = row();
  m_pSectLabel = new wxStaticText(box, D::IDC_SECT_LABEL, ToWx(D::GetControlText(D::IDC_SECT_LABEL)));
  m_pSectEdit = new CEditSect(box, D::IDC_SECT_EDIT, wxSize(kEditWidth, -1));
  m_pSectCombo = new CCobxSect(box, D::IDC_SECT_COMBO, wxSize(kComboWidth - kEditWidth, -1));
  m_pThikLabel = new wxStaticText(box, D::IDC_THIK_LABEL, ToWx(D::GetControlText(D::IDC_THIK_LABEL)));
  m_pThikEdit = new CEditThik(box, D::IDC_THIK_EDIT, wxSize(kEditWidth, -1));
  m_pThikCombo = new CCobxThik(box, D::IDC_THIK_COMBO, wxSize(kComboWidth - kEditWidth, -1));
  // Only the combos stretch. A sizer gives hidden windows no space, so whichever of the two groups
  // is shown fills the line by itself.
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_pSectLabel, m_pSectEdit, m_pSectCombo, m_pThikLabel,
                                                     m_pThikEdit, m_pThikCombo})
    propRow->Add(w, w == m_pSectCombo || w == m_pThikCombo ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);

  auto* methodRow = row();
  m_pMethodLabel = new wxStaticText(box, D::IDC_METHOD_LABEL, ToWx(D::GetControlText(D::IDC_METHOD_LABEL)));
  methodRow->Add(m_pMethodLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_pMethod = new wxChoice(box, D::IDC_METHOD, wxDefaultPosition, wxSize(kComboWidth, -1));
  methodRow->Add(m_pMethod, 1, wxALIGN_CENTER_VERTICAL);
  // The dialog ends a little below the method combo.
  top->Add(frame, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
  top->AddSpacer(D::kBottomMargin);
  SetSizer(top);

  // Edit and combo are linked in both directions, since each holds a pointer to its partner; this
  // is done before the combos are filled.
  m_pSectEdit->LinkCombo(m_pSectCombo);
  m_pSectCombo->LinkEdit(m_pSectEdit);
  m_pThikEdit->LinkCombo(m_pThikCombo);
  m_pThikCombo->LinkEdit(m_pThikEdit);
  const DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
  m_pSectCombo->Fill(pDB);
  m_pThikCombo->Fill(pDB);
  m_pSectCombo->SetOnChange([this](UINT nKey) { m_logic.SetSectKey(nKey); });
  m_pThikCombo->SetOnChange([this](UINT nKey) { m_logic.SetThikKey(nKey); });

  // RefreshControls uses the kind, method, section and thickness widgets, so the window becomes
  // the host only once they all exist.
  m_logic.SetHost(this);
  m_logic.InitControls();
  // The first section and thickness are the chosen ones.
  m_pSectCombo->SelectKey(m_logic.GetSectKey());
  m_pThikCombo->SelectKey(m_logic.GetThikKey());

  m_pKind->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_logic.OnKindChanged(m_pKind->GetSelection()); });
  m_pMethod->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_logic.OnMethodChanged(m_pMethod->GetSelection()); });
  m_pType->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_logic.OnTypeCheck(m_pType->GetValue()); });
  // Bound on the dialog and filtered by id, because the button itself is not kept in a member; its
  // event climbs from the static box to here.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnMoreButton(); }, static_cast<int>(D::IDC_MORE));
  Bind(wxEVT_CLOSE_WINDOW, &CTestCreateMembDlgWnd::OnClose, this);
  Fit();
  g_pOpen = this;
}

CTestCreateMembDlgWnd::~CTestCreateMembDlgWnd() {
  if (g_pOpen == this) g_pOpen = nullptr;
  // The host is cleared first, so the logic's final cleanup has no window to call back. m_logic
  // itself is still alive here, as members are destroyed after this body.
  m_logic.SetHost(nullptr);
  m_logic.PostNcDestroy();
}

void CTestCreateMembDlgWnd::RefreshControls() {
  const int nKind = m_logic.GetKind();
  if (m_pKind->GetSelection() != m_logic.GetKindIndex()) m_pKind->SetSelection(m_logic.GetKindIndex());
  // The method list is rebuilt only when the kind differs from the one it was filled for.
  // m_nListKind starts at -1, so a first kind of 0 or more fills it.
  if (nKind != m_nListKind) {
    m_nListKind = nKind;
    m_pMethod->Clear();
    for (const T_TESTCREATE_METHOD& m : m_logic.GetMethodList()) m_pMethod->Append(Text(m.szTextKey));
  }
  // Set on every refresh, because Clear above drops the selection. SetSelection sends no choice
  // event in wxWidgets, so this does not call back into the logic.
  m_pMethod->SetSelection(m_logic.GetMethodIndex());
  m_pKind->Enable(m_logic.IsKindEnabled());
  m_pMethod->Enable(m_logic.IsMethodEnabled());
  m_pMethodLabel->Enable(m_logic.IsMethodEnabled());
  const bool bSect = m_logic.IsSectRowShown() != FALSE, bThik = m_logic.IsThikRowShown() != FALSE;
  m_pSectLabel->Show(bSect);
  m_pSectEdit->Show(bSect);
  m_pSectCombo->Show(bSect);
  m_pThikLabel->Show(bThik);
  m_pThikEdit->Show(bThik);
  m_pThikCombo->Show(bThik);
  // Showing or hiding a row changes what the sizer must place, so the layout is worked out again
  // at the end.
  Layout();
}

void CTestCreateMembDlgWnd::OnClose(wxCloseEvent&) {
  // Destroy on a top-level window is delayed, so the pointer is cleared now; otherwise
  // CreateModeless could return a window about to go. If a new window opens before the old one is
  // deleted, the destructor's comparison leaves the new pointer alone.
  if (g_pOpen == this) g_pOpen = nullptr;
  Hide();
  Destroy();
}

CTestCreateMembDlgWnd* CTestCreateMembDlgWnd::GetOpen() { return g_pOpen; }

CTestCreateMembDlgWnd* CTestCreateMembDlgWnd::CreateModeless(wxWindow* pParent) {
  // A window already open is shown and raised where it stands; pParent is ignored and its position
  // is kept.
  if (g_pOpen) {
    g_pOpen->Show();
    g_pOpen->Raise();
    return g_pOpen;
  }
  auto* wnd = new CTestCreateMembDlgWnd(pParent);
  wnd->Show();
  // On the top-left corner of the main window's client area, where the works tree docks (after
  // showing, where the toolkit would centre a dialog on its parent).
  if (pParent) wnd->Move(pParent->ClientToScreen(wxPoint(0, 0)));
  return wnd;
}

void RegisterTestCreateMembDlgWindow() {
  RegisterModalDialog(D::kKind, [](const ModalRequest&) {
    ModalResult res;
    // The request returns as soon as the window is shown, so IDOK means that the tool is open, not
    // that the user has finished with it.
    res.code = CTestCreateMembDlgWnd::CreateModeless(calyra::ui::GetDialogParent()) ? IDOK : IDCANCEL;
    return res;
  });
}

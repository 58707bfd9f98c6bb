/*
 * Builds an input form's list, fields and buttons from what a CModelForm describes, and moves text
 * between them and that form. Choosing a row sends the form's values for it through SetValue into
 * the controls. A button gathers the controls with GetValues, hands them to the form's Act with
 * the chosen row, then shows the answer and reloads the list. Updates of the model arrive through
 * a listener and end in the same Reload, until the document is detached. Fields and controls are
 * parallel vectors, and list positions serve as the form's row numbers.
 */
#include "src/dialogs/ui/modelformwnd.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <functional>

#include "platform/base/updatebus.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/unitdlg.h"

namespace {

// Turns an update into a plain callback that gets the hint alone; the sender and the hint object
// are dropped.
class CFormPanelListener : public CDBUpdateConnector {
 public:
  explicit CFormPanelListener(std::function<void(long)> fn) : m_fn(std::move(fn)) {}
  void OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) override { m_fn(lHint); }

 private:
  std::function<void(long)> m_fn;
};

// The living panels in the order they were built, not owned. The constructor appends and the
// destructor removes, so the back is the newest one left.
std::vector<CModelFormPanel*>& ShownForms() {
  static std::vector<CModelFormPanel*> shown;
  return shown;
}

}  // namespace

CModelFormPanel* CModelFormPanel::GetShown() { return ShownForms().empty() ? nullptr : ShownForms().back(); }

CModelFormPanel::CModelFormPanel(wxWindow* pParent, std::unique_ptr<CModelForm> pForm)
    : wxPanel(pParent, wxID_ANY), m_pForm(std::move(pForm)), m_fields(m_pForm->GetFields()) {
  ShownForms().push_back(this);
  SetName(ToWx(m_pForm->GetTitle()));
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  // The column captions stand in a row of their own above a list without a header: the toolkit's
  // header drawing keeps native widgets that do not outlive a restart of the toolkit in one
  // process (the UI tests start the program many times).
  constexpr int kColumnWidth = 90;
  auto* pCaptions = new wxBoxSizer(wxHORIZONTAL);
  for (const std::string& c : m_pForm->GetColumns()) {
    auto* pCaption = new wxStaticText(this, wxID_ANY, ToWx(c), wxDefaultPosition, wxSize(kColumnWidth, -1),
                                      wxST_ELLIPSIZE_END);
    pCaption->SetFont(pCaption->GetFont().Bold());
    pCaptions->Add(pCaption, 0);
  }
  pTop->Add(pCaptions, 0, wxLEFT | wxRIGHT | wxTOP, 6);
  m_pList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(480, 200),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  int nCol = 0;
  for (const std::string& c : m_pForm->GetColumns())
    m_pList->InsertColumn(nCol++, ToWx(c), wxLIST_FORMAT_LEFT, kColumnWidth);
  pTop->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

  auto* pGrid = new wxFlexGridSizer(2, 4, 8);
  pGrid->AddGrowableCol(1);
  // Adds exactly one control per field, in field order: GetValues and SetValue rely on
  // m_controls[i] belonging to m_fields[i].
  for (const T_MODEL_FORM_FIELD& f : m_fields) {
    pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx(f.strLabel)), 0, wxALIGN_CENTER_VERTICAL);
    wxWindow* pCtrl = nullptr;
    if (f.choices.empty()) {
      pCtrl = new wxTextCtrl(this, wxID_ANY);
    } else {
      auto* pChoice = new wxChoice(this, wxID_ANY);
      for (const std::string& c : f.choices) pChoice->Append(ToWx(c));
      // Starting on the first entry makes GetValues report "0" for an untouched list instead of
      // "-1".
      pChoice->SetSelection(0);
      pCtrl = pChoice;
    }
    pCtrl->SetName(ToWx(f.strKey));
    pGrid->Add(pCtrl, 1, wxEXPAND);
    m_controls.push_back(pCtrl);
  }
  pTop->Add(pGrid, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* pButtons = new wxWrapSizer(wxHORIZONTAL);
  for (const T_MODEL_FORM_ACTION& a : m_pForm->GetActions()) {
    auto* pButton = new wxButton(this, wxID_ANY, ToWx(a.strLabel));
    pButton->SetName(ToWx(a.strId));
    // The handler outlives the loop, so it captures its own copy of the id.
    const std::string id = a.strId;
    pButton->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunAction(id); });
    pButtons->Add(pButton, 0, wxALL, 3);
  }
  pTop->Add(pButtons, 0, wxEXPAND | wxALL, 3);
  m_pMessage = new wxStaticText(this, wxID_ANY, wxEmptyString);
  m_pMessage->SetForegroundColour(*wxRED);
  pTop->Add(m_pMessage, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  // Rows chosen again by a reload keep what the user typed into the fields.
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
    if (!m_bReloading) OnRowChosen();
  });
  SetSizerAndFit(pTop);
  Reload();
  // The fields start with what the form shows without a row (the unit form's settings).
  for (const auto& [k, v] : m_pForm->GetRowValues(-1)) SetValue(k, v);
  // Created last, because an update may call Reload at once and that needs the list to exist.
  m_pListener = std::make_unique<CFormPanelListener>([this](long lHint) { OnModelUpdate(lHint); });
}

void CModelFormPanel::OnModelUpdate(long lHint) {
  // Detaching is final for the panel: nothing here resets the flag, later updates are ignored and
  // RunAction returns an empty string without calling the form.
  if (lHint == UPDATE_DOCUMENT_DETACHED) {
    m_bDetached = true;
    Disable();
    return;
  }
  if (!m_bDetached && (lHint == UPDATE_RECORDS_COMMITTED || lHint == UPDATE_SELECTION_CHANGED ||
                       lHint == UPDATE_CURRENT_STORY || lHint == UPDATE_DOC_SETTINGS))
    Reload();
}

CModelFormPanel::~CModelFormPanel() {
  // The callback captures this, so the listener goes before the rest of the panel is taken down.
  m_pListener.reset();
  auto& shown = ShownForms();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

// Keeps the selection by position, not by record. With row 2 of four chosen, losing row 1 leaves
// three rows and marks row 2 again, which now shows the former row 3. If the position no longer
// exists, nothing is selected.
void CModelFormPanel::Reload() {
  m_bReloading = true;
  const int nChosen = GetChosenRow();
  m_pList->DeleteAllItems();
  long n = 0;
  for (const std::vector<std::string>& row : m_pForm->GetRows()) {
    // A row without cells still gets an item, so that list positions stay equal to the form's row
    // numbers.
    const long i = m_pList->InsertItem(n++, row.empty() ? wxString() : ToWx(row[0]));
    for (size_t c = 1; c < row.size(); ++c) m_pList->SetItem(i, static_cast<int>(c), ToWx(row[c]));
  }
  if (nChosen >= 0 && nChosen < m_pList->GetItemCount())
    m_pList->SetItemState(nChosen, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_bReloading = false;
}

// Edits give their text; choices give the zero-based position as text, so the third entry is "2"
// and no selection is "-1".
T_FORM_VALUES CModelFormPanel::GetValues() const {
  T_FORM_VALUES values;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (auto* pText = dynamic_cast<wxTextCtrl*>(m_controls[i]))
      values[m_fields[i].strKey] = FromWx(pText->GetValue());
    else if (auto* pChoice = dynamic_cast<wxChoice*>(m_controls[i]))
      values[m_fields[i].strKey] = std::to_string(pChoice->GetSelection());
  }
  return values;
}

void CModelFormPanel::SetValue(const std::string& key, const std::string& value) {
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (m_fields[i].strKey != key) continue;
    if (auto* pText = dynamic_cast<wxTextCtrl*>(m_controls[i])) {
      // ChangeValue, unlike SetValue of the toolkit, sends no text event.
      pText->ChangeValue(ToWx(value));
    } else if (auto* pChoice = dynamic_cast<wxChoice*>(m_controls[i])) {
      double d = -1.0;
      // A choice takes a position, the counterpart of GetValues. With three entries 2 selects the
      // last, while 3, a negative number or unreadable text leaves the selection as it was.
      if (CModelForm::ReadNumber(value, d) && d >= 0 && d < pChoice->GetCount()) pChoice->SetSelection(static_cast<int>(d));
    }
  }
}

void CModelFormPanel::ChooseRow(int nRow) {
  if (nRow < 0 || nRow >= m_pList->GetItemCount()) return;
  m_pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Selecting a row that is already selected raises no event, so the fields are filled explicitly
  // here.
  OnRowChosen();
}

// Gives -1 when no row is selected, the same number that asks the form for its values without a
// row.
int CModelFormPanel::GetChosenRow() const {
  return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CModelFormPanel::OnRowChosen() {
  for (const auto& [k, v] : m_pForm->GetRowValues(GetChosenRow())) SetValue(k, v);
}

std::string CModelFormPanel::RunAction(const std::string& strAction) {
  if (m_bDetached) return {};
  const std::string error = m_pForm->Act(strAction, GetChosenRow(), GetValues());
  m_pMessage->SetLabel(ToWx(error));
  // The list is read again after a refusal too, but the typed fields stay, so the user can correct
  // them.
  Reload();
  if (error.empty() && m_pForm->GetFocusRow() >= 0) {
    // The mark that Reload restored is cleared before the form's own focus row is chosen. A
    // negative focus row keeps the restored one.
    for (long i = 0; i < m_pList->GetItemCount(); ++i) m_pList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    ChooseRow(m_pForm->GetFocusRow());
  }
  Layout();
  return error;
}

std::string CModelFormPanel::GetMessage() const { return FromWx(m_pMessage->GetLabel()); }

// The title is read while pForm still holds the form: the base class is initialised before
// m_pPanel, whose initialiser moves the form away.
CModelFormWnd::CModelFormWnd(wxWindow* pParent, std::unique_ptr<CModelForm> pForm)
    : wxDialog(pParent, wxID_ANY, ToWx(pForm->GetTitle()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pPanel(new CModelFormPanel(this, std::move(pForm))) {
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  pTop->Add(m_pPanel, 1, wxEXPAND);
  auto* pClose = new wxButton(this, wxID_CANCEL, ToWx(CModelForm::Text("IDS_FORM_CLOSE")));
  pTop->Add(pClose, 0, wxALIGN_RIGHT | wxALL, 8);
  SetEscapeId(wxID_CANCEL);
  pClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseForm(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseForm(); });
  SetSizerAndFit(pTop);
}

// EndModal is valid only during a modal run, where the caller still holds the window. A modeless
// window has no such caller and destroys itself; the toolkit delays the deletion, so the running
// event handler can finish.
void CModelFormWnd::CloseForm() {
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Destroy();
}

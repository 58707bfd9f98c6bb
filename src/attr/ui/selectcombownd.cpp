#include "selectcombownd.h"

#include <wx/dcclient.h>

#include "platform/db/dbdoc.h"

namespace {

// Puts the combo's entries into the window's list when they differ from it.
void ShowItems(wxItemContainer& list, const std::vector<T_COMBO_ITEM>& items) {
  bool bSame = list.GetCount() == items.size();
  for (size_t i = 0; bSame && i < items.size(); ++i)
    bSame = list.GetString(static_cast<unsigned>(i)) == wxString::FromUTF8(items[i].text);
  if (bSame) return;
  wxArrayString texts;
  for (const T_COMBO_ITEM& i : items) texts.Add(wxString::FromUTF8(i.text));
  list.Set(texts);
}

void ShowTooltip(wxWindow& wnd, const std::string& tooltip) {
  const wxString tip = wxString::FromUTF8(tooltip);
  if (wnd.GetToolTipText() != tip) wnd.SetToolTip(tip);
}

int TextWidthIn(wxWindow& wnd, const std::string& text) {
  wxClientDC dc(&wnd);
  dc.SetFont(wnd.GetFont());
  return dc.GetTextExtent(wxString::FromUTF8(text)).GetWidth();
}

// The height of the toolbar's native combo boxes, once one is made (0 before). The toolkit's
// owner-drawn combo box takes that height, and learns it by making a native one of its own when
// it is not given: the story box made after a native box is given it.
int& NativeComboHeight() {
  static int s_nHeight = 0;
  return s_nHeight;
}

template <class T>
std::unique_ptr<T> MakeCombo(const T_SELECT_COMBO_BUTTON& button) {
  std::unique_ptr<CSelectComboBase> p = button.pComboClass->pfnCreateButton();
  if (auto* q = dynamic_cast<T*>(p.get())) {
    p.release();
    return std::unique_ptr<T>(q);
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selection kinds

CSelectComboWnd::CSelectComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button)
    : wxComboBox(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(button.nWidth, -1), 0, nullptr,
                 wxTE_PROCESS_ENTER),
      m_pCombo(MakeCombo<CSelectTBarCombo>(button)) {
  m_pCombo->SetWindow(&m_link);
  Bind(wxEVT_TEXT_ENTER, &CSelectComboWnd::OnEnter, this);
  Bind(wxEVT_COMBOBOX, &CSelectComboWnd::OnChoose, this);
  Bind(wxEVT_KILL_FOCUS, &CSelectComboWnd::OnKillFocus, this);
  Bind(wxEVT_SET_FOCUS, &CSelectComboWnd::OnSetFocus, this);
  // A combo made while a model is open takes it up as a new model would be taken.
  if (CDBDoc::m_pDBDoc) m_pCombo->OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  ShowState();
}

CSelectComboWnd::~CSelectComboWnd() { m_pCombo->SetWindow(nullptr); }

int CSelectComboWnd::CWindowLink::GetTextWidth(const std::string& text) const { return TextWidthIn(m_wnd, text); }

std::string CSelectComboWnd::Typed() const { return GetValue().ToStdString(wxConvUTF8); }

void CSelectComboWnd::ShowState() {
  if (m_bShowing) return;
  m_bShowing = true;
  ShowItems(*this, m_pCombo->GetItems());
  const wxString text = wxString::FromUTF8(m_pCombo->GetText());
  if (GetValue() != text) ChangeValue(text);
  ShowTooltip(*this, m_pCombo->GetTooltip());
  m_bShowing = false;
}

void CSelectComboWnd::OnEnter(wxCommandEvent& /*evt*/) { m_pCombo->OnEnter(Typed()); }

void CSelectComboWnd::OnChoose(wxCommandEvent& /*evt*/) {
  if (!m_bShowing) m_pCombo->OnHistoryChosen(GetSelection());
}

void CSelectComboWnd::OnKillFocus(wxFocusEvent& evt) {
  evt.Skip();
  m_pCombo->OnKillFocus(Typed());
}

void CSelectComboWnd::OnSetFocus(wxFocusEvent& evt) {
  evt.Skip();
  // The whole text is selected, so typing replaces it.
  CallAfter([this] { SelectAll(); });
}

// ---------------------------------------------------------------------------------------------
// Story

CSelectStoryComboWnd::CSelectStoryComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button)
    : wxOwnerDrawnComboBox(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           wxSize(button.nWidth, NativeComboHeight() > 0 ? NativeComboHeight() : -1), 0, nullptr,
                           wxCB_READONLY),
      m_pCombo(MakeCombo<CSelectTBarComboStory>(button)) {
  if (button.nDropDownHeight > 0) SetPopupMaxHeight(button.nDropDownHeight);
  m_pCombo->SetWindow(&m_link);
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    if (!m_bShowing) m_pCombo->Choose(GetSelection());
  });
  if (CDBDoc::m_pDBDoc) m_pCombo->OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  ShowState();
}

CSelectStoryComboWnd::~CSelectStoryComboWnd() { m_pCombo->SetWindow(nullptr); }

int CSelectStoryComboWnd::CWindowLink::GetTextWidth(const std::string& text) const {
  return TextWidthIn(m_wnd, text);
}

void CSelectStoryComboWnd::ShowState() {
  if (m_bShowing) return;
  m_bShowing = true;
  ShowItems(*this, m_pCombo->GetItems());
  if (GetSelection() != m_pCombo->GetCurSel()) SetSelection(m_pCombo->GetCurSel());
  SetPopupMinWidth(m_pCombo->GetDroppedWidth());
  ShowTooltip(*this, m_pCombo->GetTooltip());
  m_bShowing = false;
}

wxControl* MakeSelectComboControl(wxWindow* pParent, const std::string& className) {
  const T_SELECT_COMBO_BUTTON* b = FindSelectComboButton(className);
  if (!b) return nullptr;
  if (b->nComboStyle == 3) return new CSelectStoryComboWnd(pParent, *b);
  auto* pCombo = new CSelectComboWnd(pParent, *b);
  NativeComboHeight() = pCombo->GetBestSize().y;
  return pCombo;
}

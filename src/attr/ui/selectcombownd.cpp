#include "selectcombownd.h"

#include <wx/dcclient.h>

#include "platform/db/dbdoc.h"

CSelectComboWnd::CSelectComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button)
    : wxComboBox(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(button.nWidth, -1), 0, nullptr,
                 button.nComboStyle == 3 ? wxCB_READONLY : wxTE_PROCESS_ENTER),
      m_pCombo(button.pComboClass->pfnCreateButton()) {
  m_pSelect = dynamic_cast<CSelectTBarCombo*>(m_pCombo.get());
  m_pStory = dynamic_cast<CSelectTBarComboStory*>(m_pCombo.get());
  m_pCombo->SetWindow(&m_link);
  Bind(wxEVT_TEXT_ENTER, &CSelectComboWnd::OnEnter, this);
  Bind(wxEVT_COMBOBOX, &CSelectComboWnd::OnChoose, this);
  Bind(wxEVT_KILL_FOCUS, &CSelectComboWnd::OnKillFocus, this);
  Bind(wxEVT_SET_FOCUS, &CSelectComboWnd::OnSetFocus, this);
  // A combo made while a model is open takes it up as a new model would be taken.
  if (CDBDoc::m_pDBDoc) {
    if (m_pSelect) m_pSelect->OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
    if (m_pStory) m_pStory->OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  }
  ShowState();
}

CSelectComboWnd::~CSelectComboWnd() { m_pCombo->SetWindow(nullptr); }

int CSelectComboWnd::CWindowLink::GetTextWidth(const std::string& text) const {
  wxClientDC dc(&m_wnd);
  dc.SetFont(m_wnd.GetFont());
  return dc.GetTextExtent(wxString::FromUTF8(text)).GetWidth();
}

std::string CSelectComboWnd::Typed() const { return GetValue().ToStdString(wxConvUTF8); }

void CSelectComboWnd::ShowState() {
  if (m_bShowing) return;
  m_bShowing = true;
  const std::vector<T_COMBO_ITEM>& items = m_pCombo->GetItems();
  bool bSame = static_cast<int>(GetCount()) == static_cast<int>(items.size());
  for (size_t i = 0; bSame && i < items.size(); ++i)
    bSame = GetString(static_cast<unsigned>(i)) == wxString::FromUTF8(items[i].text);
  if (!bSame) {
    wxArrayString texts;
    for (const T_COMBO_ITEM& i : items) texts.Add(wxString::FromUTF8(i.text));
    Set(texts);
  }
  const wxString text = wxString::FromUTF8(m_pCombo->GetText());
  if (m_pStory) {
    if (GetSelection() != m_pCombo->GetCurSel()) SetSelection(m_pCombo->GetCurSel());
  } else if (GetValue() != text) {
    ChangeValue(text);
  }
  const wxString tip = wxString::FromUTF8(m_pCombo->GetTooltip());
  if (GetToolTipText() != tip) SetToolTip(tip);
  m_bShowing = false;
}

void CSelectComboWnd::OnEnter(wxCommandEvent& /*evt*/) {
  if (m_pSelect) m_pSelect->OnEnter(Typed());
}

void CSelectComboWnd::OnChoose(wxCommandEvent& /*evt*/) {
  if (m_bShowing) return;
  const int nIndex = GetSelection();
  if (m_pSelect) {
    m_pSelect->OnHistoryChosen(nIndex);
  } else if (m_pStory) {
    m_pStory->Choose(nIndex);
  }
}

void CSelectComboWnd::OnKillFocus(wxFocusEvent& evt) {
  evt.Skip();
  if (m_pSelect) m_pSelect->OnKillFocus(Typed());
}

void CSelectComboWnd::OnSetFocus(wxFocusEvent& evt) {
  evt.Skip();
  // The whole text is selected, so typing replaces it.
  if (m_pSelect) CallAfter([this] { SelectAll(); });
}

wxControl* MakeSelectComboControl(wxWindow* pParent, const std::string& className) {
  const T_SELECT_COMBO_BUTTON* b = FindSelectComboButton(className);
  return b ? new CSelectComboWnd(pParent, *b) : nullptr;
}

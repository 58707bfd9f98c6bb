/*
 * Keeps a drop-down list and a key edit in step. Load gathers (key, name) pairs, and Fill turns
 * them into rows plus a parallel vector of keys, so a row's position is what ties it to its
 * record. A choice by the user or through SelectKey ends in Changed, which updates the linked edit
 * before calling the callback. The edit's Commit goes the other way, through SelectKey.
 */
#include "cobxsect.h"

#include <cstdlib>

#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/ui/wxbridge.h"

CCobxSect::CCobxSect(wxWindow* pParent, wxWindowID nID, const wxSize& size)
    : wxChoice(pParent, nID, wxDefaultPosition, size) {
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& evt) {
    Changed();
    evt.Skip();
  });
}

void CCobxSect::Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const {
  const CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return;
  for (const auto& [key, rec] : pSect->GetRecords()) items.emplace_back(key, rec.strName);
}

void CCobxSect::Fill(const DB_CDataBase* pDB) {
  // Read before the rows and keys are cleared; afterwards GetKey would answer 0 and the choice
  // would be lost.
  const UINT nChosen = GetKey();
  std::vector<std::pair<UINT, std::string>> items;
  Load(pDB, items);
  Clear();
  m_keys.clear();
  for (const auto& [key, name] : items) {
    Append(ToWx(name.empty() ? std::to_string(key) : name));
    m_keys.push_back(key);
  }
  // A key that is still listed runs Changed again, callback included; a key that is gone only
  // empties the edit.
  if (!SelectKey(nChosen) && m_pEdit) m_pEdit->ShowKey(0);
}

UINT CCobxSect::GetKey() const {
  const int n = GetSelection();
  return n >= 0 && n < static_cast<int>(m_keys.size()) ? m_keys[static_cast<size_t>(n)] : 0;
}

BOOL CCobxSect::SelectKey(UINT nKey) {
  for (size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i] == nKey && nKey) {
      // SetSelection sends no wxEVT_CHOICE, so Changed has to be called here.
      SetSelection(static_cast<int>(i));
      Changed();
      return TRUE;
    }
  return FALSE;
}

void CCobxSect::Changed() {
  const UINT nKey = GetKey();
  if (m_pEdit) m_pEdit->ShowKey(nKey);
  if (m_fnChange) m_fnChange(nKey);
}

void CCobxThik::Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const {
  const CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
  if (!pThik) return;
  for (const auto& [key, rec] : pThik->GetRecords()) items.emplace_back(key, rec.strName);
}

CEditSect::CEditSect(wxWindow* pParent, wxWindowID nID, const wxSize& size)
    : wxTextCtrl(pParent, nID, wxEmptyString, wxDefaultPosition, size, wxTE_PROCESS_ENTER) {
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Commit(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& evt) {
    Commit();
    evt.Skip();
  });
}

UINT CEditSect::GetKey() const {
  const std::string text = FromWx(GetValue());
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str(), &end, 10);
  // The whole text must be digits to the end: "12" gives 12, while "12a" and an empty edit give 0.
  return end && end != text.c_str() && *end == '\0' ? static_cast<UINT>(v) : 0;
}

void CEditSect::ShowKey(UINT nKey) { ChangeValue(nKey ? ToWx(std::to_string(nKey)) : wxString()); }

void CEditSect::Commit() {
  if (!m_pCombo) return;
  // A key the list does not hold is not taken: the edit shows the chosen one again.
  if (!m_pCombo->SelectKey(GetKey())) ShowKey(m_pCombo->GetKey());
}

// The linked section and thickness pairs of the program's dialogs: a drop-down list of the
// model's sections (thicknesses) by name, and an edit showing the key of the chosen one. Choosing
// in the list shows the key in the edit; typing a key in the edit (Enter or leaving it) chooses
// that record in the list, and a key the list does not hold puts the edit back to the chosen one.
#pragma once

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;
class CEditSect;

class CCobxSect : public wxChoice {
 public:
  CCobxSect(wxWindow* pParent, wxWindowID nID, const wxSize& size = wxDefaultSize);

  // The records of the database in key order; the chosen key stays chosen when it is still there.
  void Fill(const DB_CDataBase* pDB);
  // The key of the chosen record; 0 when none is chosen.
  UINT GetKey() const;
  // Chooses the record of the key (and shows it in the linked edit); FALSE when the list has none.
  BOOL SelectKey(UINT nKey);
  void LinkEdit(CEditSect* pEdit) { m_pEdit = pEdit; }
  // Called with the key whenever the choice changes, by the user or through the edit.
  void SetOnChange(std::function<void(UINT)> fn) { m_fnChange = std::move(fn); }

 protected:
  // The (key, name) items of the list.
  virtual void Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const;

 private:
  void Changed();

  std::vector<UINT> m_keys;
  CEditSect* m_pEdit = nullptr;
  std::function<void(UINT)> m_fnChange;
};

class CEditSect : public wxTextCtrl {
 public:
  CEditSect(wxWindow* pParent, wxWindowID nID, const wxSize& size = wxDefaultSize);

  void LinkCombo(CCobxSect* pCombo) { m_pCombo = pCombo; }
  // The key the edit shows; 0 when it shows none.
  UINT GetKey() const;
  void ShowKey(UINT nKey);

 private:
  void Commit();

  CCobxSect* m_pCombo = nullptr;
};

// The same over the thickness table.
class CCobxThik : public CCobxSect {
 public:
  using CCobxSect::CCobxSect;

 protected:
  void Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const override;
};

class CEditThik : public CEditSect {
 public:
  using CEditSect::CEditSect;
};

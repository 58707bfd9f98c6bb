// The edit of a value with a unit and the label of its unit (the unit types of
// CUnitValueText). Enter in the edit sends WM_CEDITUNIT_ON_ENTER_PRESSED (wParam: the edit's
// id) to its parent when the parent takes the program's messages (MDlgMove).
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "platform/base/types.h"

class CEditUnit : public wxTextCtrl {
 public:
  static const UINT WM_CEDITUNIT_ON_ENTER_PRESSED;

  CEditUnit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);

  void SetUnitType(int nUnitType) { m_nUnitType = nUnitType; }
  int GetUnitType() const { return m_nUnitType; }
  // Shows a held value in the unit of the unit type.
  void SetEditUnit(double dValue);
  // The typed value: FALSE when the text is not a number (a whole number for the int form).
  BOOL GetEditValue(double& dValue) const;
  BOOL GetEditValue(int& nValue) const;

 private:
  int m_nUnitType = 0;
};

class CTextUnit : public wxStaticText {
 public:
  CTextUnit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
  // Shows the unit of the unit type.
  void SetUnitType(int nUnitType);
};

// The value strips: caption-less rows laid under the clicked item (a works-tree item) that ask
// one value (CMainGeneralInputDlg) or two (CMainGeneralDoubleInputDlg). Enter accepts, Escape
// cancels; an answer that does not pass keeps the strip open without a word.
//
// A line asks an integer (mode 0: with a spin button, a range and an optional range check), a
// real with a unit (mode 1: unit type m_nUnitType, see CUnitValueText) or a text (mode 2:
// trimmed, optionally not empty). The rules of a line are here, without a toolkit; the window
// (src/dialogs/ui) shows the request that DoModal makes and answers the edits' texts.
//
// Request: "posX", "posY", "lines" (1 or 2) and for each line n (1, 2) "n.mode", "n.label",
// "n.text" (the edit's text), "n.unitType", "n.unit" (the unit's text) and, in integer mode,
// "n.min" and "n.max". Answer: IDOK with "n.text" for every line, or IDCANCEL. A refused answer
// shows the strip again with what was typed.
#pragma once

#include <map>
#include <string>

#include "platform/base/types.h"

class CGeneralInputLine {
 public:
  enum Mode { MODE_INT = 0, MODE_REAL = 1, MODE_TEXT = 2 };

  int m_nInputMode = MODE_INT;
  std::string m_strLabel;  // the text of IDS_MAIN_MAINGENERALINPUT_INPUTVALUE unless set
  int m_nInitInt = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  BOOL m_bCheckRange = TRUE;
  double m_dInitValue = 0.0;
  int m_nUnitType = 0;
  std::string m_strInitText;
  BOOL m_bNotEmpty = FALSE;

  int m_nResultInt = 0;
  double m_dResultValue = 0.0;
  std::string m_strResultText;

  CGeneralInputLine();
  void SetIntValue(int nValue, int nMin, int nMax, BOOL bCheckRange);
  void SetTextValue(const std::string& text, BOOL bNotEmpty);

  // The unit type of the line's edit: m_nUnitType for a real, 0 otherwise.
  int GetUnitType() const;
  BOOL HasSpin() const { return m_nInputMode == MODE_INT ? TRUE : FALSE; }
  // What the edit shows when the strip opens.
  std::string GetInitText() const;
  // Checks a typed text and keeps the result; FALSE (results unchanged) when it does not pass.
  BOOL Accept(const std::string& typed);

  void ToParams(const std::string& prefix, std::map<std::string, std::string>& params) const;
  // A line made from the request's fields (the window asks it whether a text passes).
  static CGeneralInputLine FromParams(const std::string& prefix, const std::map<std::string, std::string>& params);
};

// Where a strip goes: its top-left corner at the caller's point, as wide as its label and edit
// columns and as high as its edit rows.
struct CStripRect {
  int x = 0, y = 0, width = 0, height = 0;
  static CStripRect Place(int nPosX, int nPosY, int nLabelLeft, int nEditRight, int nEditTop, int nEditBottom) {
    return {nPosX, nPosY, nEditRight - nLabelLeft, nEditBottom - nEditTop};
  }
};

class CMainGeneralInputDlg {
  CGeneralInputLine m_line;  // first: the public fields below refer to it

 public:
  static constexpr const char* kClassName = "CMainGeneralInputDlg";
  static constexpr UINT IDD = 280;
  static constexpr int IDC_LABEL = 1054, IDC_EDIT = 1055, IDC_SPIN = 1056;

  explicit CMainGeneralInputDlg(void* pParent = nullptr);
  CMainGeneralInputDlg(const CMainGeneralInputDlg&) = delete;
  CMainGeneralInputDlg& operator=(const CMainGeneralInputDlg&) = delete;

  void SetIntValue(int nValue, int nMin, int nMax, BOOL bCheckRange) {
    m_line.SetIntValue(nValue, nMin, nMax, bCheckRange);
  }
  void SetTextValue(const std::string& text, BOOL bNotEmpty) { m_line.SetTextValue(text, bNotEmpty); }
  BOOL GetIntValue(int& nValue) const {
    nValue = m_line.m_nResultInt;
    return TRUE;
  }
  BOOL GetTextValue(std::string& strValue) const {
    strValue = m_line.m_strResultText;
    return TRUE;
  }

  // IDOK when accepted, IDCANCEL on Escape.
  int DoModal();
  // The answer's texts in line order; TRUE when the line passed (the strip closes).
  BOOL OnOK(const std::string& typed);

  int m_nPosX = 0;
  int m_nPosY = 0;
  std::string& m_strLabel;
  int& m_nInputMode;
  double& m_dInitValue;
  int& m_nUnitType;
  double& m_dResultValue;
};

class CMainGeneralDoubleInputDlg {
  CGeneralInputLine m_first;  // first: the public fields below refer to them
  CGeneralInputLine m_second;

 public:
  static constexpr const char* kClassName = "CMainGeneralDoubleInputDlg";
  static constexpr UINT IDD = 8078;
  static constexpr int IDC_FIRST_LABEL = 1901, IDC_FIRST_EDIT = 1902, IDC_FIRST_SPIN = 1903;
  static constexpr int IDC_SECOND_LABEL = 1898, IDC_SECOND_EDIT = 1899, IDC_SECOND_SPIN = 1900;

  explicit CMainGeneralDoubleInputDlg(void* pParent = nullptr);
  CMainGeneralDoubleInputDlg(const CMainGeneralDoubleInputDlg&) = delete;
  CMainGeneralDoubleInputDlg& operator=(const CMainGeneralDoubleInputDlg&) = delete;

  void SetFirstTextValue(const std::string& text, BOOL bNotEmpty) { m_first.SetTextValue(text, bNotEmpty); }
  void SetSecondIntValue(int nValue, int nMin, int nMax, BOOL bCheckRange) {
    m_second.SetIntValue(nValue, nMin, nMax, bCheckRange);
  }
  BOOL GetFirstTextValue(std::string& strValue) const {
    strValue = m_first.m_strResultText;
    return TRUE;
  }
  BOOL GetSecondIntValue(int& nValue) const {
    nValue = m_second.m_nResultInt;
    return TRUE;
  }

  int DoModal();
  // The first line is checked first; nothing closes until both pass.
  BOOL OnOK(const std::string& first, const std::string& second);

  // The lines' other fields (modes, reals, units) are reached here.
  CGeneralInputLine& First() { return m_first; }
  CGeneralInputLine& Second() { return m_second; }

  int m_nPosX = 0;
  int m_nPosY = 0;
  std::string& m_strFirstLabel;
  std::string& m_strSecondLabel;
};

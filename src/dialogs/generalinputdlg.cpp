/*
 * Runs small input strips of one or two lines, each line holding an integer, a real with a unit,
 * or text. CGeneralInputLine knows its mode, its starting value and how to check what was typed;
 * the dialogs own the lines and decide when the whole strip passes. RunStrip writes the lines into
 * a request under numbered prefixes and repeats it until the dialog's OnOK accepts the answer or
 * the user cancels. ToParams and FromParams must agree on the field names.
 */
#include "generalinputdlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/unitvaluetext.h"

namespace {

std::string LineField(const std::map<std::string, std::string>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? std::string() : it->second;
}

int LineFieldInt(const std::map<std::string, std::string>& m, const std::string& key, int nDefault) {
  // The default covers both a missing field and one that does not read as an integer.
  int n = nDefault;
  return CUnitValueText::ParseInt(LineField(m, key), n) ? n : nDefault;
}

// Shows the strip until its answer passes or it is cancelled.
template <class Fn>
int RunStrip(const char* szClassName, int nPosX, int nPosY, std::initializer_list<const CGeneralInputLine*> lines,
             Fn accept) {
  ModalRequest req;
  req.kind = szClassName;
  req.params["posX"] = std::to_string(nPosX);
  req.params["posY"] = std::to_string(nPosY);
  req.params["lines"] = std::to_string(lines.size());
  int n = 1;
  // Lines are numbered from 1, so the first gives "1.mode", "1.text" and so on. The dialogs'
  // accept functions look up the same "1.text" and "2.text".
  for (const CGeneralInputLine* p : lines) p->ToParams(std::to_string(n++) + ".", req.params);
  for (;;) {
    const ModalResult r = RunModal(req);
    if (r.code != IDOK) return IDCANCEL;
    // The accept function stores the results itself, so nothing is left to do here once it has
    // passed.
    if (accept(r.values)) return IDOK;
    // Shown again as it was typed.
    for (size_t i = 1; i <= lines.size(); ++i) {
      // Only the text changes between attempts; labels, limits and units stay as first written.
      const std::string key = std::to_string(i) + ".text";
      req.params[key] = LineField(r.values, key);
    }
  }
}

}  // namespace

CGeneralInputLine::CGeneralInputLine() : m_strLabel(CMsgDll::pfuncLoadStr("IDS_MAIN_MAINGENERALINPUT_INPUTVALUE")) {}

void CGeneralInputLine::SetIntValue(int nValue, int nMin, int nMax, BOOL bCheckRange) {
  m_nInputMode = MODE_INT;
  m_nInitInt = nValue;
  m_nMin = nMin;
  m_nMax = nMax;
  m_bCheckRange = bCheckRange;
}

void CGeneralInputLine::SetTextValue(const std::string& text, BOOL bNotEmpty) {
  m_nInputMode = MODE_TEXT;
  m_strInitText = text;
  m_bNotEmpty = bNotEmpty;
}

// A unit type has meaning only for reals; the other modes report 0 whatever m_nUnitType holds.
int CGeneralInputLine::GetUnitType() const { return m_nInputMode == MODE_REAL ? m_nUnitType : 0; }

std::string CGeneralInputLine::GetInitText() const {
  switch (m_nInputMode) {
    case MODE_INT:
      return std::to_string(m_nInitInt);
    case MODE_REAL:
      // The starting value is formatted with the same unit type that Accept later parses with.
      return CUnitValueText::Format(GetUnitType(), m_dInitValue);
    default:
      return m_strInitText;
  }
}

BOOL CGeneralInputLine::Accept(const std::string& typed) {
  // In each mode the result is written only after the checks have passed, so a refused entry
  // leaves the previous result in place.
  switch (m_nInputMode) {
    case MODE_INT: {
      int n = 0;
      if (!CUnitValueText::ParseInt(typed, n)) return FALSE;
      // Both limits are allowed: with 1 and 10, the value 10 passes and 11 is refused. The limits
      // are ignored when the range check is off.
      if (m_bCheckRange && (n < m_nMin || n > m_nMax)) return FALSE;
      m_nResultInt = n;
      return TRUE;
    }
    case MODE_REAL: {
      double v = 0.0;
      if (!CUnitValueText::Parse(GetUnitType(), typed, v)) return FALSE;
      m_dResultValue = v;
      return TRUE;
    }
    default: {
      // Trimmed before the test, so a text of blanks counts as empty, and the stored result has no
      // surrounding blanks.
      const std::string text = calyra::Trim(typed);
      if (m_bNotEmpty && text.empty()) return FALSE;
      m_strResultText = text;
      return TRUE;
    }
  }
}

void CGeneralInputLine::ToParams(const std::string& prefix, std::map<std::string, std::string>& params) const {
  params[prefix + "mode"] = std::to_string(m_nInputMode);
  params[prefix + "label"] = m_strLabel;
  params[prefix + "text"] = GetInitText();
  params[prefix + "unitType"] = std::to_string(GetUnitType());
  params[prefix + "unit"] = CUnitValueText::GetUnitText(GetUnitType());
  params[prefix + "notEmpty"] = m_bNotEmpty ? "1" : "0";
  // The limits are sent for integers only; FromParams falls back to its defaults when they are
  // absent.
  if (m_nInputMode == MODE_INT) {
    params[prefix + "min"] = std::to_string(m_nMin);
    params[prefix + "max"] = std::to_string(m_nMax);
    params[prefix + "check"] = m_bCheckRange ? "1" : "0";
  }
}

CGeneralInputLine CGeneralInputLine::FromParams(const std::string& prefix,
                                                const std::map<std::string, std::string>& params) {
  // Rebuilds what is needed to check an entry. The "text" field is not read, so the starting
  // values stay as constructed, and the result fields are not part of the exchange.
  CGeneralInputLine line;
  line.m_nInputMode = LineFieldInt(params, prefix + "mode", MODE_INT);
  line.m_strLabel = LineField(params, prefix + "label");
  line.m_nUnitType = LineFieldInt(params, prefix + "unitType", 0);
  line.m_bNotEmpty = LineField(params, prefix + "notEmpty") == "1" ? TRUE : FALSE;
  line.m_nMin = LineFieldInt(params, prefix + "min", 0);
  line.m_nMax = LineFieldInt(params, prefix + "max", 100);
  // Only an explicit "0" turns the check off; a missing field leaves it on, with limits 0 and 100
  // if those are missing too.
  line.m_bCheckRange = LineField(params, prefix + "check") == "0" ? FALSE : TRUE;
  return line;
}

CMainGeneralInputDlg::CMainGeneralInputDlg(void* /*pParent*/)
    : m_strLabel(m_line.m_strLabel),
      m_nInputMode(m_line.m_nInputMode),
      m_dInitValue(m_line.m_dInitValue),
      m_nUnitType(m_line.m_nUnitType),
      m_dResultValue(m_line.m_dResultValue) {}

BOOL CMainGeneralInputDlg::OnOK(const std::string& typed) { return m_line.Accept(typed); }

int CMainGeneralInputDlg::DoModal() {
  // The line is passed by pointer and must outlive the call, which holds because it is a member
  // and RunStrip returns only when the dialog has ended.
  return RunStrip(kClassName, m_nPosX, m_nPosY, {&m_line},
                  [this](const std::map<std::string, std::string>& v) { return OnOK(LineField(v, "1.text")) != FALSE; });
}

CMainGeneralDoubleInputDlg::CMainGeneralDoubleInputDlg(void* /*pParent*/)
    : m_strFirstLabel(m_first.m_strLabel), m_strSecondLabel(m_second.m_strLabel) {
  // Only the first line is switched to text here; the second keeps the mode it was constructed
  // with until a caller changes it.
  m_first.m_nInputMode = CGeneralInputLine::MODE_TEXT;
}

BOOL CMainGeneralDoubleInputDlg::OnOK(const std::string& first, const std::string& second) {
  // A line's result is kept only when every line passes.
  CGeneralInputLine a = m_first, b = m_second;
  // The checks run on copies: if the first text passes and the second fails, the first member
  // still holds its old result.
  if (!a.Accept(first) || !b.Accept(second)) return FALSE;
  m_first = a;
  m_second = b;
  return TRUE;
}

int CMainGeneralDoubleInputDlg::DoModal() {
  return RunStrip(kClassName, m_nPosX, m_nPosY, {&m_first, &m_second},
                  [this](const std::map<std::string, std::string>& v) {
                    // A field missing from the answer reads as empty text and goes through the
                    // same checks as an entry left blank.
                    return OnOK(LineField(v, "1.text"), LineField(v, "2.text")) != FALSE;
                  });
}

/*
 * Holds the rows of a property grid and the edits made to them, with no drawing of its own. The
 * adding methods append rows and return their index, and a group row takes in the rows added after
 * it. Typing, combo choices and colour choices act on the selected row, so a selection must be set
 * first. A changed value marks its row as modified and calls Notify. Combos also remember the last
 * committed text, which keeps an unchanged choice from being notified again.
 */
#include "proplist2.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

// Gives the row's value as text, the form that EndEditItem compares to detect a change. Numbers
// follow %g with six significant digits, so 1234567 reads 1.23457e+06.
std::string T_PROP2_ITEM::GetValueText() const {
  switch (nKind) {
    case GROUP: return {};
    case INT: return FormatC("%d", nValue);
    case DOUBLE:
    case DOUBLE_BUTTON: return FormatC("%g", dValue);
    case COLOR:
      // In text mode the row shows its text. Out of it, a row without a colour falls back to the
      // reference text kept since it was added.
      if (bTextMode || nColor == kNoColor) return bTextMode ? strText : strRefText;
      // Red is the lowest byte, so 0xFF8040 reads "64, 128, 255". ParseColorText takes the same
      // form back.
      return FormatC("%d, %d, %d", static_cast<int>(nColor & 0xFF), static_cast<int>((nColor >> 8) & 0xFF),
                     static_cast<int>((nColor >> 16) & 0xFF));
    default: return strText;
  }
}

int CPropList2::Add(T_PROP2_ITEM&& item) {
  // A group row belongs to no group itself. Other rows store the index of the latest group row, or
  // -1 if none has been added since RemoveAll.
  item.nGroup = item.nKind == T_PROP2_ITEM::GROUP ? -1 : m_nCurGroup;
  m_items.push_back(std::move(item));
  return GetCount() - 1;
}

namespace {

// A new row of the kind with its name, its caller's data and whether it refuses typing.
T_PROP2_ITEM NewItem(T_PROP2_ITEM::EKind nKind, const std::string& name, UINT nData, bool bReadOnly) {
  T_PROP2_ITEM item;
  item.nKind = nKind;
  item.strName = name;
  item.nData = nData;
  item.bReadOnly = bReadOnly;
  return item;
}

}  // namespace

int CPropList2::AddGroup(const std::string& name, UINT nData) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::GROUP, name, nData, true);
  // Assigned after Add returns, as the index of the new row is known only then.
  m_nCurGroup = Add(std::move(item));
  return m_nCurGroup;
}

int CPropList2::AddTextItem(const std::string& name, const std::string& text, UINT nData, BOOL bReadOnly) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::TEXT, name, nData, bReadOnly != FALSE);
  item.strText = text;
  return Add(std::move(item));
}

int CPropList2::AddIntItem(const std::string& name, int nValue, UINT nData, BOOL bReadOnly) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::INT, name, nData, bReadOnly != FALSE);
  item.nValue = nValue;
  return Add(std::move(item));
}

int CPropList2::AddDoubleItem(const std::string& name, double dValue, UINT nData, BOOL bReadOnly) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::DOUBLE, name, nData, bReadOnly != FALSE);
  item.dValue = dValue;
  return Add(std::move(item));
}

int CPropList2::AddComboItem(const std::string& name, const std::vector<std::string>& options,
                             const std::vector<UINT>* pCodes, int nSel, BOOL bReadOnly) {
  // Codes and options are matched by position, so lists of different length are refused with -1
  // and no row is added.
  if (pCodes && pCodes->size() != options.size()) return -1;
  // With nothing to choose from, the row becomes an empty read-only text row and no longer counts
  // as a combo.
  if (options.empty()) return AddTextItem(name, std::string(), 0, TRUE);
  if (nSel < 0 || nSel >= static_cast<int>(options.size())) nSel = 0;
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::COMBO, name, 0, bReadOnly != FALSE);
  item.options = options;
  if (pCodes) item.codes = *pCodes;
  item.strText = options[static_cast<size_t>(nSel)];
  // The starting option counts as committed, so choosing it again does not notify.
  item.strLastCommitted = item.strText;
  return Add(std::move(item));
}

int CPropList2::AddTextButtonItem(const std::string& name, const std::string& text, const std::vector<UINT>& messages,
                                  UINT nBitmapID, UINT nData, BOOL bReadOnly) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::TEXT_BUTTON, name, nData, bReadOnly != FALSE);
  item.strText = text;
  // One message per button, in order from left to right; ClickButton picks among them by position.
  item.messages = messages;
  item.nBitmapID = nBitmapID;
  return Add(std::move(item));
}

int CPropList2::AddDoubleButtonItem(const std::string& name, double dValue, const std::vector<UINT>& messages,
                                    UINT nBitmapID, UINT nData, BOOL bReadOnly) {
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::DOUBLE_BUTTON, name, nData, bReadOnly != FALSE);
  item.dValue = dValue;
  item.messages = messages;
  item.nBitmapID = nBitmapID;
  return Add(std::move(item));
}

int CPropList2::AddColorItem(const std::string& name, UINT nColor, const std::string& text, const std::string& autoText,
                             UINT nAutoColor, UINT nData) {
  // Typing is off; the colour is typed through the colour edit.
  T_PROP2_ITEM item = NewItem(T_PROP2_ITEM::COLOR, name, nData, true);
  item.nColor = nColor;
  item.strAutoText = autoText;
  item.nAutoColor = nAutoColor;
  // A row given a text starts in text mode and shows that text in place of the colour, until a
  // colour is chosen or typed.
  if (!text.empty()) {
    item.bTextMode = true;
    item.strText = text;
    item.strRefText = text;
  }
  return Add(std::move(item));
}

// Makes row i a child of an earlier row in the same group. Requiring nParent below i means a chain
// of parents always leads upwards and cannot form a loop. Group rows can be neither parent nor
// child.
BOOL CPropList2::SetParentRow(int i, int nParent) {
  if (i < 0 || i >= GetCount() || nParent < 0 || nParent >= i) return FALSE;
  T_PROP2_ITEM& item = m_items[static_cast<size_t>(i)];
  const T_PROP2_ITEM& parent = m_items[static_cast<size_t>(nParent)];
  if (item.nKind == T_PROP2_ITEM::GROUP || parent.nKind == T_PROP2_ITEM::GROUP || parent.nGroup != item.nGroup)
    return FALSE;
  item.nParent = nParent;
  return TRUE;
}

// Clears the selection and the current group along with the rows, because both are row indices and
// would point at rows that no longer exist.
void CPropList2::RemoveAll() {
  m_items.clear();
  m_nCurGroup = -1;
  m_nSel = -1;
  m_bExpanded = false;
}

// Names need not be unique: the first row with the name wins, whatever its group. A group row can
// match too.
int CPropList2::FindItem(const std::string& name) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)].strName == name) return i;
  return -1;
}

std::string CPropList2::GetCurSelName() const { return m_nSel < 0 ? std::string() : GetItem(m_nSel).strName; }

// Reads three numbers from 0 to 255 separated by commas, with spaces or tabs allowed around them.
// nColor is set only after the whole text has passed, so a refused text leaves the caller's value
// alone.
BOOL CPropList2::ParseColorText(const std::string& text, UINT& nColor) {
  int v[3];
  const char* p = text.c_str();
  for (int i = 0; i < 3; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    if (i > 0) {
      if (*p != ',') return FALSE;
      ++p;
      while (*p == ' ' || *p == '\t') ++p;
    }
    // strtol would accept a sign, so the first character must be a digit: "+5" and "-0" are
    // refused.
    if (*p < '0' || *p > '9') return FALSE;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(p, &end, 10);
    if (errno != 0 || n < 0 || n > 255) return FALSE;
    v[i] = static_cast<int>(n);
    p = end;
  }
  while (*p == ' ' || *p == '\t') ++p;
  // Anything left over, such as a fourth number, makes the whole text invalid.
  if (*p) return FALSE;
  nColor = MakeRGB(v[0], v[1], v[2]);
  return TRUE;
}

BOOL CPropList2::EndEditItem(const std::string& text) {
  if (m_nSel < 0) return FALSE;
  T_PROP2_ITEM& item = m_items[static_cast<size_t>(m_nSel)];
  if (item.nKind == T_PROP2_ITEM::GROUP) return FALSE;
  if (item.nKind == T_PROP2_ITEM::COLOR) {
    // Text mode showing the same text: nothing changes.
    if (item.bTextMode && text == item.strText) return TRUE;
    UINT nColor = 0;
    if (!ParseColorText(text, nColor)) return FALSE;  // the previous text stays
    // The same colour still counts as a change in text mode, because the row then switches from
    // its text to the colour.
    if (nColor == item.nColor && !item.bTextMode) return TRUE;
    item.nColor = nColor;
    item.bTextMode = false;
    item.bModified = true;
    Notify();
    return TRUE;
  }
  // This test has to follow the colour branch: colour rows are marked read-only and would
  // otherwise refuse a typed colour.
  if (item.bReadOnly) return FALSE;
  if (item.nKind == T_PROP2_ITEM::COMBO) {
    // A typed value of an editable combo counts as a choice.
    item.strText = text;
    // Compared with the committed text and not the shown one, because SetComboValue can change
    // what is shown without committing it.
    if (text != item.strLastCommitted) {
      item.strLastCommitted = text;
      item.bModified = true;
      Notify();
    }
    return TRUE;
  }
  const std::string before = item.GetValueText();
  if (item.nKind == T_PROP2_ITEM::INT) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing characters such as "12a". The range check is needed where
    // long is wider than int: 2147483648 fits a 64-bit long but is refused here.
    if (text.empty() || *end || errno != 0 || n < -2147483647L - 1 || n > 2147483647L) return FALSE;
    item.nValue = static_cast<int>(n);
  } else if (item.nKind == T_PROP2_ITEM::DOUBLE || item.nKind == T_PROP2_ITEM::DOUBLE_BUTTON) {
    // Typed numbers are read in the C format whatever the locale.
    double d = 0.0;
    const char* first = text.c_str();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus, so one is skipped to let "+2.5" read as 2.5.
    if (!text.empty() && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, d);
    if (text.empty() || ec != std::errc() || ptr != last) return FALSE;
    item.dValue = d;
  } else {
    item.strText = text;
  }
  // The change is judged by the displayed text, so retyping 0.1 as 0.10 does not mark the row.
  if (item.GetValueText() != before) item.bModified = true;
  if (item.bModified) Notify();
  return TRUE;
}

BOOL CPropList2::SelectComboOption(int nIndex) {
  if (m_nSel < 0) return FALSE;
  T_PROP2_ITEM& item = m_items[static_cast<size_t>(m_nSel)];
  if (item.nKind != T_PROP2_ITEM::COMBO || nIndex < 0 || nIndex >= static_cast<int>(item.options.size()))
    return FALSE;
  item.strText = item.options[static_cast<size_t>(nIndex)];
  // The shown text is set before this test. If SetComboValue had put another text there, choosing
  // the committed option restores it but returns FALSE and does not notify.
  if (item.strText == item.strLastCommitted) return FALSE;
  item.strLastCommitted = item.strText;
  item.bModified = true;
  Notify();
  return TRUE;
}

// Takes the shown text as committed without notifying. After SetComboValue, this makes a later
// choice of the same text count as no change.
void CPropList2::SetComboCommitted(int i) {
  if (i < 0 || i >= GetCount()) return;
  T_PROP2_ITEM& item = m_items[static_cast<size_t>(i)];
  item.strLastCommitted = item.strText;
}

// Changes only what the combo shows. The text is not checked against the options, and the
// committed text stays as it was.
void CPropList2::SetComboValue(int i, const std::string& text) {
  if (i < 0 || i >= GetCount() || m_items[static_cast<size_t>(i)].nKind != T_PROP2_ITEM::COMBO) return;
  m_items[static_cast<size_t>(i)].strText = text;
}

BOOL CPropList2::ChooseColor(UINT nColor) {
  if (m_nSel < 0) return FALSE;
  T_PROP2_ITEM& item = m_items[static_cast<size_t>(m_nSel)];
  if (item.nKind != T_PROP2_ITEM::COLOR) return FALSE;
  if (nColor == item.nColor && !item.bTextMode) return FALSE;
  item.nColor = nColor;
  item.bTextMode = false;
  item.bModified = true;
  Notify();
  return TRUE;
}

BOOL CPropList2::ChooseOtherColor() {
  if (m_nSel < 0 || GetItem(m_nSel).nKind != T_PROP2_ITEM::COLOR) return FALSE;
  const T_PROP2_ITEM& item = GetItem(m_nSel);
  ModalRequest req;
  req.kind = kColorDialogKind;
  // The dialog starts from the current colour only when the row really shows one, not a text or no
  // colour.
  if (!item.bTextMode && item.nColor != kNoColor)
    req.params["color"] = item.GetValueText();
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return FALSE;
  auto it = r.values.find("color");
  UINT nColor = 0;
  // The dialog answers with the same "r, g, b" text that a user would type, so one parser serves
  // both. A missing or unreadable answer leaves the row unchanged.
  if (it == r.values.end() || !ParseColorText(it->second, nColor)) return FALSE;
  return ChooseColor(nColor);
}

BOOL CPropList2::ClickButton(int i, int x, int left, int right) {
  if (i < 0 || i >= GetCount()) return FALSE;
  const T_PROP2_ITEM& item = m_items[static_cast<size_t>(i)];
  const int n = static_cast<int>(item.messages.size());
  if (n == 0 || right <= left) return FALSE;
  // The buttons share the width evenly. From 100 to 160 with three messages each is 20 wide, so x
  // = 125 passes the first limit of 120, is below 140 and posts the second message. The division
  // drops the remainder, and pixels right of the last button return FALSE.
  const int w = (right - left) / n;
  for (int k = 1; k <= n; ++k) {
    if (x < left + k * w) {
      if (m_fnPost) m_fnPost(item.messages[static_cast<size_t>(k - 1)]);
      // TRUE means the message was posted, so without a handler the click counts as not taken.
      return m_fnPost ? TRUE : FALSE;
    }
  }
  return FALSE;
}

// Writes the rows as plain text, one per line, with child rows indented deeper than their parents
// and combo options listed in braces.
std::string CPropList2::Dump() const {
  std::string out;
  for (const T_PROP2_ITEM& item : m_items) {
    if (item.nKind == T_PROP2_ITEM::GROUP) {
      out += "[" + item.strName + "]\n";
      continue;
    }
    out += (item.nParent >= 0 ? "    " : "  ") + item.strName + " = " + item.GetValueText();
    if (item.nKind == T_PROP2_ITEM::COMBO) {
      out += " {";
      for (size_t k = 0; k < item.options.size(); ++k) out += (k ? "|" : "") + item.options[k];
      out += "}";
    }
    // Colour rows are all flagged read-only when added, so the mark would say nothing about them
    // and is left off.
    if (item.bReadOnly && item.nKind != T_PROP2_ITEM::COLOR) out += " (ro)";
    out += "\n";
  }
  return out;
}

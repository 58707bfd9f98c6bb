// The attribute grid as a row model: groups and their rows (text, integer, double, combo,
// button and colour rows), the selected row and its modified flag, and the rules by which a
// committed edit is reported to the panel. The wx grid mirrors this model and hands every
// edit, choice and button click back to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

// A colour as red + green * 256 + blue * 65536; all bits set means no colour.
inline constexpr UINT kNoColor = 0xFFFFFFFFu;
inline constexpr UINT MakeRGB(int r, int g, int b) {
  return static_cast<UINT>(r & 0xFF) | (static_cast<UINT>(g & 0xFF) << 8) | (static_cast<UINT>(b & 0xFF) << 16);
}

struct T_PROP2_ITEM {
  enum EKind { GROUP, TEXT, INT, DOUBLE, COMBO, TEXT_BUTTON, DOUBLE_BUTTON, COLOR };
  EKind nKind = TEXT;
  std::string strName;
  UINT nData = 0;
  bool bReadOnly = false;  // the value can be chosen or shown but not typed
  int nGroup = -1;         // index of the group row (-1 for a group)
  int nParent = -1;        // a sub-row: index of the row it stands under (shown with it)
  bool bModified = false;

  // Value (by kind).
  std::string strText;
  int nValue = 0;
  double dValue = 0.0;
  // Combo rows.
  std::vector<std::string> options;
  std::vector<UINT> codes;
  std::string strLastCommitted;
  // Button rows: one message number per button.
  std::vector<UINT> messages;
  UINT nBitmapID = 0;
  // Colour rows.
  UINT nColor = kNoColor;
  bool bTextMode = false;
  std::string strRefText;
  std::string strAutoText;
  UINT nAutoColor = kNoColor;

  // The text the row shows ("%g" for doubles, "%d, %d, %d" for colours out of text mode).
  std::string GetValueText() const;
};

class CPropList2 {
 public:
  // Sends the change notification ("WM_PROPLIST2_CHANGE_VALUE") to the panel.
  using NotifyFn = std::function<void()>;
  // Posts a button's message number to the panel.
  using PostFn = std::function<void(UINT nMessage)>;

  void SetNotifyWindow(NotifyFn fnNotify, PostFn fnPost) {
    m_fnNotify = std::move(fnNotify);
    m_fnPost = std::move(fnPost);
  }

  // Factories: each adds one row under the current group and returns its index (-1: nothing
  // added). AddGroup makes the new group current.
  int AddGroup(const std::string& name, UINT nData);
  int AddTextItem(const std::string& name, const std::string& text, UINT nData, BOOL bReadOnly);
  int AddIntItem(const std::string& name, int nValue, UINT nData, BOOL bReadOnly);
  int AddDoubleItem(const std::string& name, double dValue, UINT nData, BOOL bReadOnly);
  // Option codes, when given, must match the options in count (else nothing is added). The
  // selected index is clamped to the first option; without options the row is an empty
  // read-only text row.
  int AddComboItem(const std::string& name, const std::vector<std::string>& options, const std::vector<UINT>* pCodes,
                   int nSel, BOOL bReadOnly);
  int AddTextButtonItem(const std::string& name, const std::string& text, const std::vector<UINT>& messages,
                        UINT nBitmapID, UINT nData, BOOL bReadOnly);
  int AddDoubleButtonItem(const std::string& name, double dValue, const std::vector<UINT>& messages, UINT nBitmapID,
                          UINT nData, BOOL bReadOnly);
  int AddColorItem(const std::string& name, UINT nColor, const std::string& text, const std::string& autoText,
                   UINT nAutoColor, UINT nData);

  // Puts row i under the row nParent of the same group, added before it (a sub-row of a
  // button row); FALSE otherwise.
  BOOL SetParentRow(int i, int nParent);

  void RemoveAll();
  void ExpandAll(BOOL bExpand) { m_bExpanded = bExpand != FALSE; }
  bool IsExpanded() const { return m_bExpanded; }

  int GetCount() const { return static_cast<int>(m_items.size()); }
  const T_PROP2_ITEM& GetItem(int i) const { return m_items.at(static_cast<size_t>(i)); }
  int FindItem(const std::string& name) const;
  int GetCurSel() const { return m_nSel; }
  void SetCurSel(int i) { m_nSel = i >= 0 && i < GetCount() ? i : -1; }
  // The selected row's name, empty with none.
  std::string GetCurSelName() const;

  // Commits a typed text into the selected row: reported only for a row without options that
  // the text modified. FALSE when no row is selected or the row refuses the text (a read-only
  // row, a number that does not parse, a colour that is not three integers 0-255: the row
  // keeps its previous value).
  BOOL EndEditItem(const std::string& text);
  // Chooses an option of the selected combo row and closes its list: reported when the
  // value text differs from the last committed one.
  BOOL SelectComboOption(int nIndex);
  // Takes the combo's current value text as its last committed text (after the display code
  // replaced the value).
  void SetComboCommitted(int i);
  // Replaces the value text a combo row shows (a value its options need not hold).
  void SetComboValue(int i, const std::string& text);
  // Takes a colour chosen for the selected colour row (its automatic button, or the colour
  // chooser): reported when it differs from the shown colour or the row showed a text.
  BOOL ChooseColor(UINT nColor);
  // "Other...": asks the colour chooser (the modal dialog kColorDialogKind, starting from the
  // shown colour) for a colour for the selected colour row and takes it. FALSE when the
  // chooser is cancelled or nothing changed.
  BOOL ChooseOtherColor();
  static constexpr const char* kColorDialogKind = "CColorDialog";
  static constexpr const char* kOtherColorText = "Other...";

  // A click at x on a button row whose buttons span [left, right): posts the message of the
  // button hit. FALSE when nothing was posted.
  BOOL ClickButton(int i, int x, int left, int right);

  // The rows as text, one a line: groups "[name]", rows "  name = value" with flags, sub-rows
  // indented once more.
  std::string Dump() const;

  // Parses "r, g, b" with three integers 0-255; FALSE otherwise.
  static BOOL ParseColorText(const std::string& text, UINT& nColor);

 private:
  int Add(T_PROP2_ITEM&& item);
  void Notify() {
    if (m_fnNotify) m_fnNotify();
  }

  std::vector<T_PROP2_ITEM> m_items;
  int m_nCurGroup = -1;
  int m_nSel = -1;
  bool m_bExpanded = false;
  NotifyFn m_fnNotify;
  PostFn m_fnPost;
};

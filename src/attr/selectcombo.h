// The selection bars' combo boxes: one each for points, lines, areas and members, showing the
// selection of the model as editable text with a history of typed texts, and one for the
// current story (in modelling mode) or the result database (in result mode).
//
// The combos hold their items, text and current entry here; their windows on the selection
// toolbar draw that state and hand typed text, Enter, focus loss and choices back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/updatebus.h"
#include "platform/db/selectupdator.h"

class CDBDoc;

// One entry of a combo's list.
struct T_COMBO_ITEM {
  std::string text;
  UINT nData = 0;
  bool operator==(const T_COMBO_ITEM&) const = default;
};

// What a combo asks of its window.
class ISelectComboWindow {
 public:
  virtual ~ISelectComboWindow() = default;
  // Draws the combo's items, text, current entry and tooltip again.
  virtual void Refresh() = 0;
  // The width of a text in the window's font, in pixels.
  virtual int GetTextWidth(const std::string& text) const = 0;
  virtual int GetWindowWidth() const = 0;
};

// The state a combo's window shows: the list, the window text, the current entry, the
// drop-down's width and the tooltip.
class CSelectComboBase {
 public:
  virtual ~CSelectComboBase() = default;

  void SetWindow(ISelectComboWindow* pWnd) { m_pWnd = pWnd; }
  ISelectComboWindow* GetWindow() const { return m_pWnd; }

  const std::vector<T_COMBO_ITEM>& GetItems() const { return m_items; }
  const std::string& GetText() const { return m_text; }
  // The current entry, -1 for none.
  int GetCurSel() const { return m_nCurSel; }
  int GetDroppedWidth() const { return m_nDroppedWidth; }
  const std::string& GetTooltip() const { return m_tooltip; }

 protected:
  void ResetContent();
  void Refresh() {
    if (m_pWnd) m_pWnd->Refresh();
  }

  std::vector<T_COMBO_ITEM> m_items;
  std::string m_text;
  int m_nCurSel = -1;
  int m_nDroppedWidth = 0;
  std::string m_tooltip;
  ISelectComboWindow* m_pWnd = nullptr;
};

class CSelectTBarCombo;

// A combo class as the toolbars create it: its creation function.
struct T_SELECT_BUTTON_CLASS {
  std::unique_ptr<CSelectComboBase> (*pfnCreateButton)();
};

// The kind of objects a selection combo shows.
enum class ESelectComboKind { Pont, Line, Area, Memb };

// A selection combo: the selection of its kind as text. Its target follows the document's mode
// (result mode at construction: the result twin), by kind: points 1 and 3, lines 2 and 4, members
// 2 and 6; areas always 5.
class CSelectTBarCombo : public CSelectComboBase, public CSelectUpdator {
 public:
  // The most entries the history keeps.
  static constexpr int kMaxHistory = 20;

  explicit CSelectTBarCombo(ESelectComboKind kind = ESelectComboKind::Memb);

  static std::unique_ptr<CSelectComboBase> CreateButton();
  virtual const T_SELECT_BUTTON_CLASS& GetButtonClass() const;

  ESelectComboKind GetKind() const { return m_kind; }
  static int GetModelTarget(ESelectComboKind kind);
  static int GetPostTarget(ESelectComboKind kind);
  // The index of the target's tooltip: target - 1 for 1 and 2, target - 3 for 3 to 6.
  static int GetTooltipIndexOf(int nTarget);
  // The command of the selection toolbar's button that shows this kind.
  UINT GetButtonCommand() const;

  // The window's text as typed.
  void SetTypedText(const std::string& text) { m_text = text; }
  // Enter: applies the typed text, every time.
  void OnEnter(const std::string& text);
  // The field lost the focus: applies the text only when it differs from the text last
  // applied or shown, so a tab-away or a focus loss after Enter selects nothing again.
  void OnKillFocus(const std::string& text);
  // An entry of the history chosen from the list: applied like typed text.
  void OnHistoryChosen(int nIndex);
  // Puts the window's text at the top of the history (an equal entry, in any case, moves up;
  // else the oldest beyond the 20th goes) and selects what it names; an empty text empties the
  // target's selection.
  void ApplyTypedSelection();

  // What the model changes call: 3 and 6 refresh the text, 7 and 8 (21) switch to the
  // modelling and result targets, 17 binds the document, 18 forgets it and empties the text
  // and the list.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  void RefreshSelectionText();
  void SwitchToModelTarget();
  void SwitchToPostTarget();
  // Binds the database of the target when none is bound (the modelling database for points and
  // members and their result twins, whose picks are kept there; lines and areas stay unbound),
  // then switches to the modelling target.
  void BindDatabase();
  void ClearText();

 private:
  void SwitchTarget(int nTarget);

  ESelectComboKind m_kind;
  // The text last applied or shown.
  std::string m_strShown;
};

class CSelectTBarComboPont : public CSelectTBarCombo {
 public:
  CSelectTBarComboPont() : CSelectTBarCombo(ESelectComboKind::Pont) {}
  static std::unique_ptr<CSelectComboBase> CreateButton();
  const T_SELECT_BUTTON_CLASS& GetButtonClass() const override;
};

class CSelectTBarComboLine : public CSelectTBarCombo {
 public:
  CSelectTBarComboLine() : CSelectTBarCombo(ESelectComboKind::Line) {}
  static std::unique_ptr<CSelectComboBase> CreateButton();
  const T_SELECT_BUTTON_CLASS& GetButtonClass() const override;
};

class CSelectTBarComboArea : public CSelectTBarCombo {
 public:
  CSelectTBarComboArea() : CSelectTBarCombo(ESelectComboKind::Area) {}
  static std::unique_ptr<CSelectComboBase> CreateButton();
  const T_SELECT_BUTTON_CLASS& GetButtonClass() const override;
};

class CSelectTBarComboMemb : public CSelectTBarCombo {
 public:
  CSelectTBarComboMemb() : CSelectTBarCombo(ESelectComboKind::Memb) {}
  static std::unique_ptr<CSelectComboBase> CreateButton();
  const T_SELECT_BUTTON_CLASS& GetButtonClass() const override;
};

// The story combo: the stories top first (modelling mode) or the result databases (result mode);
// choosing one makes it current.
class CSelectTBarComboStory : public CSelectComboBase, public CDBUpdateConnector {
 public:
  // The test switch that offers "by Group" and "by Member" in result mode.
  static constexpr const char* kGroupMemberSwitch = "[Ovra]UseGroupMemberCombo";
  // The id of the result database in the result list.
  static constexpr UINT kPostDBId = 1;
  // The kind of the temporary databases the result list offers after it.
  static constexpr int kSlabDetailDBKind = 7;

  static std::unique_ptr<CSelectComboBase> CreateButton();
  virtual const T_SELECT_BUTTON_CLASS& GetButtonClass() const;

  // The stories of the current database whose module can be read, top first: the base story by
  // its name, the others with the floor postfix; the drop-down as wide as the widest text.
  void FillStoryList();
  // Result mode: the result database and the temporary databases of kind 7 (the kernel keeps
  // none), or with the test switch "by Group" and "by Member".
  void FillResultList();
  void SelectItemByData(UINT nData);
  virtual void SelectIndex(int nIndex);
  void SelectCurrentStory();
  void RefillStories();
  void SelectCurrentResult();
  // The user chose an entry (the current one is set before).
  void OnSelChange();
  // Chooses an entry as the user does.
  void Choose(int nIndex);

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

 private:
  static CDBDoc* Doc();
  static bool IsResultMode();
};

// A button of the selection toolbar: its class, command, combo style (2 editable, 3 a list),
// width, combo class and the height of its drop-down list in pixels (0: as tall as the toolkit
// makes it; the story button holds it to 120).
struct T_SELECT_COMBO_BUTTON {
  const char* className;
  UINT nID;
  int nComboStyle;
  int nWidth;
  const char* comboClassName;
  const T_SELECT_BUTTON_CLASS* pComboClass;
  int nDropDownHeight = 0;
};
const std::vector<T_SELECT_COMBO_BUTTON>& GetSelectComboButtons();
const T_SELECT_COMBO_BUTTON* FindSelectComboButton(const std::string& className);

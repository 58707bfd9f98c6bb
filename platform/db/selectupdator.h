// The selection as text and back, for the selection edits and combos.
//
// The text lists the numbers of the target's selected objects in ascending order, separated
// by blanks, a run of three or more consecutive numbers written "a-b". Typed text may also
// separate numbers with commas; numbers that name nothing are skipped, and the empty text
// empties the target's selection.
//
// Targets: 3 nodes, 4 line members, 5 area members, 6 members; 1 and 2 are the result twins of
// nodes and members (keys of the result selection, shown as they are).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/updatebus.h"

class CDBDoc;
class DB_CDataBase;

class CSelectUpdator : public CDBUpdateConnector {
 public:
  static constexpr int TARGET_RESULT_NODE = 1;
  static constexpr int TARGET_RESULT_MEMB = 2;
  static constexpr int TARGET_NODE = 3;
  static constexpr int TARGET_LINE = 4;
  static constexpr int TARGET_AREA = 5;
  static constexpr int TARGET_MEMB = 6;

  // Slots: the selection text changed (target, text); the tooltip should change (target).
  using TextSlot = std::function<void(int nTarget, const std::string& text)>;
  using TooltipSlot = std::function<void(int nTarget)>;

  explicit CSelectUpdator(int nTarget = TARGET_MEMB);

  // Binds a database (null: none). Code 17 binds the current document's modelling database.
  void SetDatabase(DB_CDataBase* pDB) { m_pDB = pDB; }
  DB_CDataBase* GetDatabase() const { return m_pDB; }
  int GetTarget() const { return m_nTarget; }
  // Changes the target, empties the last text and asks for a new tooltip.
  void SetTarget(int nTarget);
  const std::string& GetLastText() const { return m_strLast; }

  // The text of the target's current selection; empty without a database.
  std::string GetSelectionText() const;
  // Puts the objects the text names in place of the target's selection; the other kinds stay
  // selected. FALSE without a database.
  BOOL SelectByStr(const std::string& text);
  // The tooltip of a tooltip index: 0 points, 1 lines, 2 areas, 3 members; empty otherwise.
  static std::string GetToolTipText(int nIndex);
  // The tooltip index of a target.
  static int GetToolTipIndex(int nTarget);

  // Refreshes the last text and hands it to the text slot.
  void UpdateText(int nTarget, int nReserved = 0);
  void UpdateTooltip(int nTarget, int nReserved = 0);

  void SetTextSlot(TextSlot fn) { m_fnText = std::move(fn); }
  void SetTooltipSlot(TooltipSlot fn) { m_fnTooltip = std::move(fn); }

  // 3 and 6 refresh the text; 7 switches to the modelling target, 8 and 21 to the result twin;
  // 17 binds the current document, 18 forgets it.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // Parses a typed list: numbers separated by blanks or commas, "a-b" runs. Words that are no
  // number or run are skipped.
  static std::vector<UINT> ParseNumbers(const std::string& text);
  // Writes ascending numbers with runs of three or more as "a-b".
  static std::string FormatNumbers(std::vector<UINT> numbers);

 private:
  void GetTargetKeys(std::vector<UINT>& keys) const;
  UINT NumberOfKey(UINT nKey) const;
  UINT KeyOfNumber(UINT nNo) const;
  BOOL IsOfTarget(UINT nKey) const;

  DB_CDataBase* m_pDB = nullptr;
  int m_nTarget;
  std::string m_strLast;
  TextSlot m_fnText;
  TooltipSlot m_fnTooltip;
};

// The option pages of the batch figure print: one page per figure kind and an empty one, shown one
// at a time on the figure options page. A page edits the dialog's option record of its kind: check
// lists of its stories and, for some kinds, its loads, combinations or modes, check boxes for the
// record's switches and a select-all check. Each page has its own Print and Export to DWG, which
// make only its kind.
//
// The page holds what its controls show (the checks of every list row and check box, which
// controls are enabled, the select-all caption); the window copies its controls into the page
// before an operation and shows the page's state after it. The record holds the options between
// commits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/print/batchprintrecords.h"

class CBatchPrintFigureGraphic;
class CBatchPrintFigureDlg;

// The controls of a page, as its window lays them out.
struct T_PAGE_LIST {
  int nID = 0;
  const char* szGroup = "";  // the group box: "층", "하중조건", "하중조합", "모드"
};
struct T_PAGE_CHECK {
  int nID = 0;
  const char* szCaption = "";
};
struct T_PAGE_LAYOUT {
  int nTemplate = 0;
  int nFigureKind = 0;  // 1 to 11; 0 for the empty page
  std::vector<T_PAGE_LIST> lists;
  std::vector<T_PAGE_CHECK> checks;  // in record order
  int nSelectAllID = 0;
  int nPrintID = 0;
  int nExportID = 0;
  int nPreviewID = 0;
  bool bKoreanButtons = false;  // "인쇄" and "DWG로 보내기" in place of "Print" and "Export to DWG"
};

class CBatchPrintCtrlPageFigure {
 public:
  CBatchPrintCtrlPageFigure(CBatchPrintFigureGraphic* pParent, T_PAGE_LAYOUT layout);
  virtual ~CBatchPrintCtrlPageFigure() = default;

  const T_PAGE_LAYOUT& GetLayout() const { return m_layout; }
  int GetFigureKind() const { return m_layout.nFigureKind; }
  void SetParent(CBatchPrintFigureGraphic* pParent) { m_pParent = pParent; }

  // The list rows' names (the display names of the record's list), per list.
  std::vector<std::vector<std::string>> GetRowNames();

  // Fills the lists and loads the controls from the record, captions the select-all check by the
  // record's state and applies the enabling rules. The record itself is not changed: select-all
  // applies only when the user clicks it.
  virtual void OnInitDialog();
  // The controls from the record.
  void LoadOptions();
  // The controls into the record; FALSE for the empty page.
  virtual bool CommitOptions();
  // Sets every item of the page's lists and every switch of the record to the state and captions
  // the select-all check by it.
  virtual void ApplySelectAll(int nState);
  // The select-all check was clicked (its state is in m_nSelectAll).
  void OnSelectAll();
  // A check box or a list row was clicked (the new state is already in the page).
  virtual void OnCheckClicked(int /*nID*/) { ApplyEnabling(); }
  virtual void OnListChanged(int /*nList*/) { ApplyEnabling(); }
  // Print and Export to DWG of this page's kind.
  void OnPrint();
  void OnExportToDWG();

  // What the controls show.
  int GetCheck(int nID) const;
  void SetCheck(int nID, int nState);
  bool IsEnabled(int nID) const;
  std::vector<std::vector<int>> m_listChecks;  // per list, per row
  int m_nSelectAll = 0;
  std::string GetSelectAllCaption() const;
  // The caption a check shows (the reaction page renames one).
  std::string GetCheckCaption(int nID) const;

 protected:
  // The record's lists and switches, in the order of the layout.
  virtual std::vector<CCheckList*> RecordLists() = 0;
  virtual std::vector<int32_t*> RecordSwitches() = 0;
  virtual int32_t* RecordSelectAll() = 0;
  // The enabling rules of the page.
  virtual void ApplyEnabling() {}
  // Whether ApplySelectAll refreshes the check boxes from the record.
  virtual bool RefreshOnSelectAll() const { return false; }
  void Enable(int nID, bool bEnable);
  void EnableList(int nList, bool bEnable) { Enable(m_layout.lists[nList].nID, bEnable); }
  CBatchPrintFigureDlg* Dlg() const;

  CBatchPrintFigureGraphic* m_pParent;
  T_PAGE_LAYOUT m_layout;
  std::vector<int> m_checks;     // parallel to m_layout.checks
  std::vector<int> m_disabled;   // ids of disabled controls
  std::vector<std::pair<int, std::string>> m_captionOverride;
};

class CBatchPrintCtrlPageFigureMember : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureMember(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
};

class CBatchPrintCtrlPageFigureLoad : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureLoad(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
};

class CBatchPrintCtrlPageFigureSteel : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureSteel(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
};

class CBatchPrintCtrlPageFigureRebar : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureRebar(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
};

class CBatchPrintCtrlPageFigureDeform : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureDeform(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
};

class CBatchPrintCtrlPageFigureCrack : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureCrack(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
};

class CBatchPrintCtrlPageFigureAxial : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureAxial(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override { return {}; }
  int32_t* RecordSelectAll() override;
};

class CBatchPrintCtrlPageFigureMembForce : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureMembForce(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
};

class CBatchPrintCtrlPageFigureDsgnForce : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureDsgnForce(CBatchPrintFigureGraphic* pParent);
  void OnInitDialog() override;
  // With the combination switch off only the stories and the three envelopes take the state,
  // and the select-all state is stored as 0.
  void ApplySelectAll(int nState) override;

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
  void ApplyEnabling() override;
  bool RefreshOnSelectAll() const override { return true; }
  bool CombinationsOn() const;
};

class CBatchPrintCtrlPageFigureReaction : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureReaction(CBatchPrintFigureGraphic* pParent);
  void OnInitDialog() override;

 protected:
  std::vector<CCheckList*> RecordLists() override { return {}; }
  std::vector<int32_t*> RecordSwitches() override;
  int32_t* RecordSelectAll() override;
};

class CBatchPrintCtrlPageFigureMode : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureMode(CBatchPrintFigureGraphic* pParent);

 protected:
  std::vector<CCheckList*> RecordLists() override;
  std::vector<int32_t*> RecordSwitches() override { return {}; }
  int32_t* RecordSelectAll() override;
};

// The empty page: "None Selected"; it never commits.
class CBatchPrintCtrlPageFigureDummy : public CBatchPrintCtrlPageFigure {
 public:
  explicit CBatchPrintCtrlPageFigureDummy(CBatchPrintFigureGraphic* pParent);
  void OnInitDialog() override {}
  bool CommitOptions() override { return false; }
  void ApplySelectAll(int) override {}

 protected:
  std::vector<CCheckList*> RecordLists() override { return {}; }
  std::vector<int32_t*> RecordSwitches() override { return {}; }
  int32_t* RecordSelectAll() override { return nullptr; }
};

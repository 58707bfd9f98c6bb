// The nonlinear tree: in result mode, the pushover data (initial load, load cases, increment
// functions, hinge properties and the members that carry a hinge by module and story) and the
// time-history data (initial load, load cases with their ground-motion entries, time forcing
// functions, inelastic hinge properties and their members). Its items open their property
// dialogs, delete their records, select, activate or show the members that carry a hinge, and
// a hinge property dragged out of the tree is assigned to the members selected in the views.
// Each list item keeps the key of its record, so that a tree that is behind the model never
// acts on another record. The tree hides in modelling mode and rebuilds only the branch whose
// tables changed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/worktree/worksctrlbase.h"

class CClassInld;
class CClassPolc;
class CClassPofc;
class CClassPhgt;
class CClassPhge;
class CClassThnl;
class CClassThnf;
class CClassIehp;
class CClassIehe;
class CHingeAssignQueries;
struct T_HINGE_PROP;

// Node-type codes of the nonlinear tree.
namespace NonlinearCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT PO_CATEGORY = 1001, PO_INITIAL_LOAD = 1002, PO_CASES = 1003, PO_CASE = 1004, PO_FUNCS = 1005,
                      PO_FUNC = 1006, PO_HINGES = 1007, PO_HINGE = 1008, PO_ASSIGNS = 1009, PO_MODULE = 1010,
                      PO_STORY = 1011, PO_MEMB = 1012;
inline constexpr UINT TH_CATEGORY = 2001, TH_INITIAL_LOAD = 2002, TH_CASES = 2003, TH_CASE = 2004, TH_GROUND = 2005,
                      TH_FUNCS = 2006, TH_FUNC = 2007, TH_HINGES = 2008, TH_HINGE = 2009, TH_ASSIGNS = 2010,
                      TH_MODULE = 2011, TH_STORY = 2012, TH_MEMB = 2013;
}  // namespace NonlinearCode

// The works utility of the nonlinear tree.
class CNonlinearWorksUtil : public CWorksUtilBase {};

// One entry of a context menu: its command id and text.
struct T_NONLINEAR_MENU_ENTRY {
  UINT nID = 0;
  std::string strText;
  bool operator==(const T_NONLINEAR_MENU_ENTRY&) const = default;
};

class CNonlinearWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector {
 public:
  // Commands of the tree's menus.
  static constexpr UINT ID_ASSIGN = 34244, ID_SELECT = 34245, ID_SELECT_PLUS = 34246, ID_UNSELECT = 34247,
                        ID_UNSELECT_ALL = 34248, ID_ACTIVE = 34249, ID_INACTIVE = 34250, ID_ACTIVE_ALL = 34251,
                        ID_DELETE = 34252, ID_PROPERTIES = 34253, ID_DISPLAY = 34535;
  // The document's initial-load commands.
  static constexpr UINT ID_PUSHOVER_INITIAL_LOAD = 34154, ID_TIME_HISTORY_INITIAL_LOAD = 34152;
  static constexpr UINT kMenuID = 717, kBitmapID = 200, kCursorDrop = 201, kCursorNoDrop = 202;
  static constexpr int kImageWidth = 16, kImageHeight = 17, kImageCount = 20;
  static constexpr DWORD kDefaultTextColor = 0x808080, kDefaultTitleBkColor = 0x808080;
  static constexpr DWORD kDeletedColor = 0x0024FF, kUnassignedColor = 0x8B8B8B;

  // Opens a dialog of the load-dialog library by class name with a record key, modeless or
  // modal; FALSE when the dialog is not there. The application installs it.
  using LibDialogOpener = std::function<BOOL(const std::string& strClass, UINT nKey, bool bModeless)>;
  static void SetLibDialogOpener(LibDialogOpener fn);

  CNonlinearWorksCtrl();
  ~CNonlinearWorksCtrl() override;

  void AttachDocument(int nAttach) override;
  // The model became current after the tree was attached: take it up and show its state.
  void OnDocumentReady() override;
  CNonlinearWorksUtil* GetWorksUtil() const { return m_pUtil.get(); }
  void SetShowBarHandler(std::function<void(BOOL bShow)> fn) { m_fnShowBar = std::move(fn); }

  // Colours and the image list; the first build.
  void InitColorsAndImages();
  void ApplyColors();
  void OnCreate();
  void ShowAndRebuild() override;
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  // Rebuilds the branches whose tables the committed step changed.
  void RefreshChangedBranches(CObject* pHint);

  void BuildTree(BOOL bFirst);
  void BuildPushoverBranch(BOOL bFirst);
  void BuildTimeHistoryBranch(BOOL bFirst);
  // The first child of hParent with the code, or 0.
  HTREEITEM FindChildItem(HTREEITEM hParent, UINT nCode) const;
  // The category of the code emptied, or inserted in code order.
  HTREEITEM FindOrInsertCategory(UINT nCode, int nCount, int nImage);

  // Looks: the text colour of an item (red for a hinge property that no longer exists, grey for
  // one that no member carries) and the background of the first-level rows.
  DWORD GetItemTextColor(HTREEITEM hItem) const;
  DWORD GetTitleBackColor() const { return GetTitleBkColor(kDefaultTitleBkColor); }
  DWORD GetTextColor() const override;
  // Puts the looks of every item into the tree.
  void ApplyItemLooks();

  // The record key of a list item (load case, function, hinge property), 0 for other items.
  UINT GetItemKey(HTREEITEM hItem) const;
  // The assignment and member keys of an assigned-member item; FALSE for other items.
  BOOL GetAssignment(HTREEITEM hItem, UINT& nAssignK, UINT& nMembK) const;
  // The record keys of each list, in the order of the items.
  const std::vector<UINT>& GetPushoverCaseKeys() const { return m_poCaseKeys; }
  const std::vector<UINT>& GetTimeHistoryCaseKeys() const { return m_thCaseKeys; }

  // Events of the window.
  BOOL OnDblclk();
  // TRUE when the key goes on to the tree.
  BOOL OnKeyDown(UINT nKey);
  // The entries of the menu for the selection (empty: no menu).
  std::vector<T_NONLINEAR_MENU_ENTRY> GetContextMenuEntries() const;
  using PopupHandler = std::function<UINT(const std::vector<T_NONLINEAR_MENU_ENTRY>& entries, int nX, int nY)>;
  void SetPopupHandler(PopupHandler fn) { m_fnPopup = std::move(fn); }
  void OnContextMenu(int nX, int nY);
  // Runs a command of the tree; FALSE for an id it does not know.
  BOOL OnCommand(UINT nID);
  void OnProperties();
  void OnDelete();
  void OnSelect();
  void OnSelectPlus();
  void OnUnselect();
  void OnUnselectAll();
  void OnActive(BOOL bActive);
  void OnActiveAll();
  void OnDisplay();
  void OnAssign();
  // Appends the member keys of the selected assigned-member items for 1012 and 2013; TRUE.
  BOOL CollectSelectedMembers(UINT nCode, std::vector<UINT>& keys) const;

  // Dragging a hinge property onto the model views.
  void OnBeginDrag();
  void OnDragMouseMove();
  void OnDragButtonUp();
  void OnCaptureLost();
  bool IsDragging() const { return m_nDragging != 0; }
  bool IsDropAllowed() const { return m_nDropAllowed != 0; }

 private:
  struct T_ASSIGN_ITEM {
    UINT nAssignK = 0;
    UINT nMembK = 0;
  };
  void BuildBranch(bool bPushover, BOOL bFirst);
  int CountBranch(bool bPushover) const;
  void FillPushover(HTREEITEM hCategory);
  void FillTimeHistory(HTREEITEM hCategory);
  void FillAssignments(bool bPushover, HTREEITEM hCategory);
  HTREEITEM Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage);
  // The tables of the attached document's result database (the pointers are a cache).
  void LookupTables() const;
  void ShowBar(BOOL bShow) {
    if (m_fnShowBar) m_fnShowBar(bShow);
  }
  void RebuildKeepingTop();
  // The selected items and the first one's code.
  std::vector<HTREEITEM> Selected() const;
  // The record keys of the selected items of a list code.
  std::vector<UINT> SelectedKeys(UINT nCode) const;
  void OpenDialog(UINT nCode, UINT nKey);
  const CHingeAssignQueries* AssignTable(UINT nHingeCode) const;
  double ZeroTolerance() const;

  std::unique_ptr<CNonlinearWorksUtil> m_pUtil;
  mutable CClassInld* m_pInld = nullptr;
  mutable CClassPolc* m_pPolc = nullptr;
  mutable CClassPofc* m_pPofc = nullptr;
  mutable CClassPhgt* m_pPhgt = nullptr;
  mutable CClassPhge* m_pPhge = nullptr;
  mutable CClassThnl* m_pThnl = nullptr;
  mutable CClassThnf* m_pThnf = nullptr;
  mutable CClassIehp* m_pIehp = nullptr;
  mutable CClassIehe* m_pIehe = nullptr;
  HTREEITEM m_hRoot = 0;
  int m_nDragging = 0;
  int m_nDropAllowed = 0;
  // The keys of the lists in item order: time forcing functions, time-history cases, pushover
  // cases, increment functions, pushover and inelastic hinge properties.
  std::vector<UINT> m_thFuncKeys, m_thCaseKeys, m_poCaseKeys, m_poFuncKeys, m_poHingeKeys, m_thHingeKeys;
  // Assigned-member items of each kind.
  std::map<HTREEITEM, T_ASSIGN_ITEM> m_poAssigns, m_thAssigns;
  // The record key of every list item, by branch (0 pushover, 1 time history).
  std::map<HTREEITEM, UINT> m_itemKeys[2];
  std::function<void(BOOL)> m_fnShowBar;
  PopupHandler m_fnPopup;
};

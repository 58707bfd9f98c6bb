// The member-group tree: the model's member groups and user groups by member kind, with their
// labels, marks and, in result mode, strength-ratio icons; the items that stand for groups and
// the looks of each item (fixed groupings in blue, group-designed groups bold). Groups live in
// the modelling database in both modes.
//
// One class over two files: the control, its lookups, looks and update handling here
// (groupworksctrl.cpp), the branch builders in groupworksbuild.cpp.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/trees/groupbar.h"
#include "src/worktree/worksctrlbase.h"

class CClassMgrp;
class CClassUgrp;
struct T_MGRP_D;

// Node-type codes of the group tree.
namespace GroupCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT PRECISION = 40;
inline constexpr UINT BY_MEMBER = 100;
inline constexpr UINT COLUMNS = 101, BEAMS = 201, SMALL_BEAMS = 301, WALLS = 401, BRACES = 601, SLABS = 701;
inline constexpr UINT STAIRS = 801, STAIR_SET = 803, FOUNDATIONS = 901, NONSTRUCT_WALLS = 1001, TRUSS = 1101;
inline constexpr UINT PURLINS = 1201, GIRTS = 1301, STEEL_STAIRS = 1401;
inline constexpr UINT COLUMN_SPLICES = 1505, BEAM_SPLICES = 1507, SHEAR_CONNECTIONS = 1509;
}  // namespace GroupCode

// The bolted-connection proposal of the model: one possible group per connection key (a
// section key in the low 31 bits) and kind (0 beam splice, 1 column splice, 2 shear connection),
// with the members that share it.
class IBoltConnTable {
 public:
  virtual ~IBoltConnTable() = default;
  virtual void GetPossibleBoltConnectionGroupList(std::map<UINT, int>& kinds,
                                                  std::map<UINT, std::vector<UINT>>& members) const = 0;
  // The connection name of a section key.
  virtual std::string GetBoltConnName(UINT nSectK) const = 0;
  // TRUE when the first name sorts before the second.
  virtual BOOL CompareSectionNames(const std::string& first, const std::string& second) const = 0;
};

// Orders connection keys by the names of their sections (top bit masked off).
struct CompareBoltConnNames {
  const IBoltConnTable* pTable;
  bool operator()(UINT a, UINT b) const {
    return pTable->CompareSectionNames(pTable->GetBoltConnName(a & 0x7FFFFFFF),
                                       pTable->GetBoltConnName(b & 0x7FFFFFFF)) != FALSE;
  }
};

// One entry of a group-tree popup: its command, its text and whether it is greyed.
struct T_GROUP_MENU_ENTRY {
  UINT nID = 0;
  const char* szText = "";
  bool bGrayed = false;
  bool operator==(const T_GROUP_MENU_ENTRY&) const = default;
};

class CGroupWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector, public IGroupBar {
 public:
  // The image list: item icons (7 and 96), the four strength icons, the connection icons (5).
  static constexpr int IMG_STRENGTH_BETWEEN = 103;         // largest ratio from 0.5 to 1.0
  static constexpr int IMG_STRENGTH_ABOVE = 104;           // above 1.0
  static constexpr int IMG_STRENGTH_BELOW = 105;           // below 0.5
  static constexpr int IMG_STRENGTH_NONE = 106;            // no strength result
  static constexpr int IMG_CONNECTION = 107;               // the first connection icon
  static constexpr DWORD kFixedGroupColor = 0xEC7500;      // RGB(0, 117, 236)
  static constexpr DWORD kDefaultTitleBkColor = 14537936;  // RGB(208, 212, 221)

  CGroupWorksCtrl();
  ~CGroupWorksCtrl() override;

  // 1 keeps the current document and its controller; any other value lets both go.
  void AttachDocument(int nAttach) override;
  // Takes the current document (attach runs before a new model is the current one) and rebuilds.
  void OnDocumentReady() override;
  CDBDoc* GetDocument() const { return m_pDoc; }
  // The image strips (the old skin's when it is on) and the colours.
  void InitColorsAndImages();
  // After the window was made: the tree built and expanded, no lines at the root.
  void OnCreate();
  // Rebuilds the whole tree (always left expanded); nothing without a document.
  void BuildGroupTree(int nExpandAll);
  // The owner drawing of every item: its bold state and its colours (from the caches, which
  // every rebuild empties). Pending after a rebuild until it ran.
  void DrawItems();
  bool IsDrawingPending() const { return m_bDrawingPending; }
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The group bar (GR and GRD reach the tree through it).
  void ShowBar(BOOL bShow) override;
  // Opens the branch of the member type (ExpandBranchOfMembType).
  void ExpandMembTypeBranch(int nType) override { ExpandBranchOfMembType(nType); }
  // The branch of a member type under the by-member item, expanded; FALSE when the type has no
  // branch, when its branch shows in result mode only and the model is not, or when the branch
  // is not there. The user-grouped beam types (271, 272) open the branches of their members.
  BOOL ExpandBranchOfMembType(int nMembType);
  // Each expands its branch under the by-member item; FALSE when it is not there.
  BOOL ExpandColumnBranch() { return ExpandBranch(GroupCode::COLUMNS); }
  BOOL ExpandGirderBranch() { return ExpandBranch(GroupCode::BEAMS); }
  BOOL ExpandSmallBeamBranch() { return ExpandBranch(GroupCode::SMALL_BEAMS); }
  BOOL ExpandWallBranch() { return ExpandBranch(GroupCode::WALLS); }
  BOOL ExpandBraceBranch() { return ExpandBranch(GroupCode::BRACES); }
  BOOL ExpandSlabBranch() { return ExpandBranch(GroupCode::SLABS); }
  BOOL ExpandStairBranch() { return ExpandBranch(GroupCode::STAIRS); }
  BOOL ExpandFoundationBranch() { return ExpandBranch(GroupCode::FOUNDATIONS); }
  // What showing the bar and opening or closing the group design panel do; the pane sets them.
  // A request of a command brings the bar forward among its tabs; a mode change only shows a
  // hidden bar.
  void SetShowBarHandler(std::function<void(BOOL bShow, bool bBringForward)> fn) { m_fnShowBar = std::move(fn); }
  void SetDesignPanelHandler(std::function<void(BOOL)> fn) { m_fnDesignPanel = std::move(fn); }
  // The model's bolted-connection proposal; null (the default): no connection branches.
  void SetBoltConnTable(const IBoltConnTable* pTable) { m_pBoltConn = pTable; }

  // The member groups the selection stands for, each once; the count.
  int GetSelectedGroupKeys(std::vector<UINT>& keys) const;
  // Appends the direct children in tree order; the list's size.
  int GetChildItems(HTREEITEM hParent, std::vector<HTREEITEM>& items) const;
  HTREEITEM FindChildItemByCode(HTREEITEM hParent, UINT nCode) const;
  static BOOL IsMembTypeBranchCode(UINT nCode);
  static BOOL IsUserGroupCode(UINT nCode);
  // The user group's name for a group of a user group, else the group's own name; empty when
  // the group or its user group does not exist.
  std::string GetGroupDisplayName(UINT nGroupK) const;
  // "[MF]", "[M]", "[F]" or empty, from the user's design data and the design-fixed value.
  int GetGroupStateMark(int nLockResult, UINT nGroupK, std::string& mark) const;
  // The strength icon by the largest ratio over the groups of the group's user group; -1 in
  // modelling mode and for key 0.
  int GetStrengthIconOfGroup(UINT nGroupK) const;
  // The same over the listed groups (steel-stair landings count their ratio of kind 1 too).
  int GetStrengthIconOfGroups(const std::vector<UINT>& groupKeys) const;
  BOOL IsBasementWallGroup(UINT nGroupK) const;
  // Clears the selection of the views of the data shown; FALSE without a selection.
  BOOL ClearViewSelection();
  // Releases the design results of every member group; a message without groups.
  BOOL ReleaseAllDesignResults();

  // Group commands on the selection (groupworkscmd.cpp). Each change is one step on the
  // modelling database; the tree rebuilds from the update that follows.
  // The member type of the members of a group made under an item of that code; 0 for other
  // codes. The group's own type is that member type's member-group type.
  static int GetCreateMembType(UINT nCode);
  // Asks a name and a count under the first selected item and makes that many groups.
  void CreateGroup();
  // A further group in the first selected item's user group.
  void CreateSubGroup();
  // Asks the new name of the first selected item's group or user group.
  void OnGroupRename();
  // Deletes the selected groups (a basement-wall group with its whole set); a message when
  // nothing is selected.
  void OnGroupDelete();
  // Deletes the groups of the items without a word: user-group items with their member groups.
  void DeleteSelectedGroups(const std::vector<HTREEITEM>& items);
  // The Delete key (46) deletes the selected items.
  void OnKeyDown(UINT nKey);
  // Ends the running typed command and deletes the whole grouping (GRD).
  void OnGroupResetAll();
  // Keeps every group's fixed-grouping flag aside and fixes the grouping of all; FALSE when the
  // step could not be made.
  BOOL FixAllGroups();

  // Dragging groups (groupworksdrag.cpp): a group dropped on a group of its kind gives it its
  // members; one dropped outside the tree takes the members (result mode: the pieces) selected
  // in the current model view. Points are client coordinates of the tree.
  static constexpr UINT IDC_DRAG_DROP = 201;    // the cursor while a drop is allowed
  static constexpr UINT IDC_DRAG_NODROP = 202;  // and while it is not
  // Whether groups of the item of that code may be dragged (bBegin) or go on being dragged.
  BOOL IsDroppableItem(HTREEITEM hItem, bool bBegin) const;
  // The drag starts from the first selected item (none: two or more selected); always 0.
  LRESULT OnBeginDrag();
  // FALSE when the toolkit's own handling must not run (a drag without a selection).
  BOOL OnMouseMove(int nX, int nY);
  void OnLButtonUp(int nX, int nY);
  // The capture went elsewhere (bToNoWindow: to no window at all).
  void OnCaptureChanged(bool bToNoWindow);
  void DropSelection(int nX, int nY);
  // The members (pieces) the group of the item may take are added to it; each refused one is
  // reported on a line of its own.
  void AddMembersToGroup(HTREEITEM hItem, const std::vector<UINT>& membs);
  void AddPiecesToGroup(HTREEITEM hItem, const std::vector<UINT>& pieces);
  // The dragged groups' members go to the target's group; TRUE when the groups were written
  // (or refused by the table), FALSE when the merge was refused before.
  BOOL MergeGroups(const std::vector<HTREEITEM>& items, HTREEITEM hTarget);
  bool IsDragging() const { return m_bDragging; }
  bool IsDropAllowed() const { return m_bDropAllowed; }
  HTREEITEM GetDragItem() const { return m_hDragItem; }
  HTREEITEM GetDropTarget() const { return m_hDropTarget; }

  // Design commands (groupworksdesign.cpp). Redesigning needs analysis results and asks before
  // it releases fixed results; FALSE when it refused, was declined or the design failed. A
  // design that wrote its results tells every listener (44).
  BOOL RedesignSelectedGroups();
  void OnGroupRedesign() { RedesignSelectedGroups(); }
  void OnGroupBasePlateRedesign();
  // Fix (release) the design results of the selected groups, or of every group.
  void OnGroupFixResult();
  void OnGroupReleaseResult();
  BOOL FixAllDesignResults();
  // Deletes the shear-reinforcement design results of the selected mat foundations.
  void OnGroupDeleteShearReinf();
  // Asks a strength-ratio range under the item and selects its group's analysis members whose
  // ratio lies within it.
  void OnGroupSelectByStrength();

  // Popups and the double-click (groupworksmenu.cpp). The popup of an item: popup 0 ("Group")
  // or 1 ("GroupTree2") of menu 953 with the entries the item and the mode leave, in menu order;
  // false when the item gets none.
  static constexpr UINT IDR_GROUP_MENU = 953;
  bool GetContextMenu(HTREEITEM hItem, int& nPopup, std::vector<T_GROUP_MENU_ENTRY>& entries) const;
  bool ShowPreContextMenu(HTREEITEM hItem, UINT nCode, int& nPopup, std::vector<T_GROUP_MENU_ENTRY>& entries) const;
  bool ShowPostContextMenu(HTREEITEM hItem, UINT nCode, int& nPopup, std::vector<T_GROUP_MENU_ENTRY>& entries) const;
  // Result mode only: one of the item's groups may be redesigned (concrete, or a composite
  // beam), or is a wall-beam group.
  BOOL IsRedesignableItem(HTREEITEM hItem) const;
  BOOL IsWallBeamGroupItem(HTREEITEM hItem) const;
  // The right click at a screen point: the popup of the first selected item is shown by the
  // popup handler, and the command chosen (0: none) runs.
  void OnContextMenu(int nX, int nY);
  using PopupHandler = std::function<UINT(int nPopup, const std::vector<T_GROUP_MENU_ENTRY>& entries, int nX, int nY)>;
  void SetPopupHandler(PopupHandler fn) { m_fnPopup = std::move(fn); }
  // Runs a command of the popups (and 34871, delete items); FALSE for another id.
  BOOL OnGroupCommand(UINT nID);
  // A double-click: the precision settings (40), or a group's members selected in the views.
  // FALSE when the toolkit's own handling is to run (items with children).
  BOOL OnDblclk();

  HTREEITEM GetRootItem() const { return m_hRoot; }
  const std::map<HTREEITEM, UINT>& GetGroupMap() const { return m_groupItems; }
  const std::map<HTREEITEM, UINT>& GetUserGroupMap() const { return m_ugrpItems; }
  const std::map<HTREEITEM, UINT>& GetMarkerMap() const { return m_markerItems; }
  const std::map<HTREEITEM, std::vector<UINT>>& GetMemberListMap() const { return m_membListItems; }
  size_t GetCachedItemCount() const { return m_colorCache.size() + m_weightCache.size(); }

 protected:
  // Whether the user edited the group's design data (the model database's answer).
  virtual BOOL IsUserDgnEditData(UINT nGroupK) const;
  // Adds a member group inside the open step (the creation commands add through it).
  virtual BOOL AddGroupRecord(CClassMgrp* pMgrp, UINT nKey, const T_MGRP_D& rec);
  // Whether the column group has a base plate (the model database's answer).
  virtual BOOL ExistBasePlate(UINT nGroupK) const;
  // Whether an analysis member of the result model is a composite beam: composite sections are
  // not modelled here, so never.
  virtual BOOL IsCompositeBeam(UINT /*nPMembK*/) const { return FALSE; }

 private:
  struct T_UGRP_BRANCH;
  // The user groups under the foundations or non-structural walls: a user group of one member
  // group shows that group straight under the branch.
  struct T_SINGLE_BRANCH {
    UINT nBranch;  // 901 or 1001
  };

  bool IsPost() const;
  BOOL ExpandBranch(UINT nBranch);
  CClassMgrp* Mgrp() const;
  CClassUgrp* Ugrp() const;
  void ApplyColors();
  HTREEITEM Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage);
  HTREEITEM InsertGroup(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage, UINT nGroupK);
  std::string Prefix(UINT nGroupK, const T_MGRP_D& rec) const;
  int MemberCount(UINT nGroupK) const;
  int PMemberCount(UINT nGroupK) const;
  // The section (bThik false) or thickness name of the group's first member; false when it
  // cannot be read.
  bool SizeText(UINT nGroupK, bool bThik, std::string& text) const;
  // The result wall record of the group's first analysis member: thickness and second dimension.
  bool ResultWall(UINT nGroupK, double& dThick, double& dDim) const;
  double MaxRatio(const std::vector<UINT>& groupKeys, bool bLandings, bool& bAny) const;

  // Commands (groupworkscmd.cpp).
  HTREEITEM FirstSelectedItem() const;
  // The screen point one pixel below the item's left bottom corner; false when it is not shown.
  bool PointUnderItem(HTREEITEM hItem, int& nX, int& nY) const;
  // Whether either table holds the name on a record other than the excepted ones.
  bool IsNameTaken(const std::string& name, UINT nExceptGroupK, UINT nExceptUgrpK) const;
  // One group (and its own user group when its type uses one) inside the open step.
  bool AddNewGroup(const std::string& name, int nType, UINT nJoinUgrpK);
  // The selected group keys, a basement-wall group widened to its set.
  void WidenBasementWalls(std::vector<UINT>& keys) const;
  // The selected group keys that can be read; a message when none remains.
  bool ReadableSelectedGroups(std::vector<UINT>& keys) const;
  // Analysis results exist; a message when they do not.
  bool CheckResultsForDesign() const;
  // The groups an item stands for in the popups: those of its user group, else its own.
  std::vector<UINT> ItemGroups(HTREEITEM hItem) const;
  // Drops (groupworksdrag.cpp): the name a refused member is reported with; false when none.
  bool RefusalName(const T_MGRP_D& rec, std::string& name) const;
  // After a regrouping: the views' selection cleared and the model saved.
  void AfterRegrouping();

  // Builders (groupworksbuild.cpp).
  HTREEITEM AddUserGroupBranch(HTREEITEM hParent, const T_UGRP_BRANCH& row);
  HTREEITEM AddColumnBranch(HTREEITEM hParent);
  HTREEITEM AddBeamBranch(HTREEITEM hParent);
  HTREEITEM AddSmallBeamBranch(HTREEITEM hParent);
  HTREEITEM AddWallBranch(HTREEITEM hParent);
  HTREEITEM AddSlabBranch(HTREEITEM hParent);
  void AddBeamGroupsResult(HTREEITEM hBranch);
  void AddFlatGroups(HTREEITEM hBranch, UINT nCode, int nType, bool bThik, bool bCountFirst);
  HTREEITEM AddFlatBranch(HTREEITEM hParent, const char* szText, UINT nCode, int nImage, int nType);
  void AddSingleGroupUserGroups(HTREEITEM hBranch, const T_SINGLE_BRANCH& row);
  HTREEITEM AddStairBranch(HTREEITEM hParent);
  HTREEITEM AddSteelStairBranch(HTREEITEM hParent);
  HTREEITEM AddTrussBranch(HTREEITEM hParent);
  void AddTrussGroupItems(HTREEITEM hParent, const std::vector<UINT>& keys);
  HTREEITEM AddSteelConnectionBranch(HTREEITEM hParent, const char* szText, UINT nCode, int nKind,
                                     const std::map<UINT, int>& kinds,
                                     const std::map<UINT, std::vector<UINT>>& members);

  CDBDoc* m_pDoc = nullptr;
  CMDBCtrl* m_pMDB = nullptr;
  const IBoltConnTable* m_pBoltConn = nullptr;
  HTREEITEM m_hRoot = 0;
  bool m_bDrawingPending = false;
  bool m_bDragging = false;
  bool m_bDropAllowed = false;
  HTREEITEM m_hDragItem = 0;
  HTREEITEM m_hDropTarget = 0;
  std::function<void(BOOL, bool)> m_fnShowBar;
  std::function<void(BOOL)> m_fnDesignPanel;
  PopupHandler m_fnPopup;

  std::map<HTREEITEM, UINT> m_markerItems;                 // connection items to their section keys
  std::map<HTREEITEM, UINT> m_groupItems;                  // member groups (and stair sets)
  std::map<HTREEITEM, UINT> m_ugrpItems;                   // user groups
  std::map<HTREEITEM, int> m_colorCache;                   // 0 fixed grouping, 1 normal
  std::map<HTREEITEM, int> m_weightCache;                  // 1 bold, 0 normal
  std::map<HTREEITEM, std::vector<UINT>> m_membListItems;  // connection items to their members
};

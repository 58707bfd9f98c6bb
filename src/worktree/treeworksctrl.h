// The model works tree: the model as a tree of node-type codes (information, tracing drawings,
// stories, plans, structural and finishing materials, members, boundaries, static loads, check
// notes), rebuilt whole on a mode switch and branch by branch after every committed step.
//
// One class over several files: the control, its lookups and its update handling here
// (treeworksctrl.cpp), the branch builders in treeworksctrlitems.cpp, the member categories
// and collections in treeworksctrlmembs.cpp, the boundaries in treeworksctrlbndr.cpp and the
// static loads in treeworksctrlload.cpp and the finishes in treeworksctrlfinish.cpp; what the
// selected items stand for and the items' display states in treeworksctrlsel.cpp, Delete in
// treeworksctrldel.cpp, Assign and drops in treeworksctrlassign.cpp; the context menus and the
// double-click in treeworksctrlmenu.cpp (the menus' table: treeworksmenu.h), the commands of the
// tree's command map in treeworksctrlhandlers.cpp, mouse, drag and keys in treeworksctrlmouse.cpp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classspts.h"
#include "platform/db/results/resultmodel.h"
#include "treeworkscodes.h"
#include "treeworksmenu.h"
#include "worksctrlbase.h"

class CClassMbtp;
class CClassMemb;
class DB_CDataBase;
struct CQueryCondition;
struct T_UPDATE_DBCHANGES;
struct T_FNLD_D;
struct T_MEMB_D;
struct T_STOR_D;

// What the works tree counts of the members of a member type (or of a category's types): the
// members, those of each section or thickness, and those of each sub-type read from the
// attribute flags.
struct T_TREE_MEMB_COUNTS {
  size_t nMembs = 0;
  std::map<UINT, int> used;     // by section or thickness key (types of listed categories)
  std::map<UINT, int> flagged;  // by sub-type code (types of categories with flagged sub-types)
  bool bFlagsRead = true;       // false: a member's attribute record is missing
  void Add(const T_TREE_MEMB_COUNTS& other);
};

// The works utility of the model tree.
class CTreeWorksUtil : public CWorksUtilBase {
 public:
  // The database the tree's selection and lookups work on: null without a document; in
  // modelling mode the modelling database, or the 3-D one while the current model view is in
  // its 3-D mode; the result database in result mode.
  DB_CDataBase* GetShownDB() const;
  // The current plan and story of the modelling database (0 without a document).
  UINT GetCurPlan() const;
  UINT GetCurStor() const;
  // Outside modelling mode 0 and the array untouched; else the stories of the current plan.
  int GetStorKeysOfCurPlan(std::vector<UINT>& keys) const;
};

class CTreeWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector {
 public:
  // The images of the image list: three strips of 64, 64 and 96 pictures.
  static constexpr int kImageCount = 224;

  CTreeWorksCtrl();
  ~CTreeWorksCtrl() override;

  void SetTreeKit(ITreeKit* pTree) override;
  // 1 takes the current document and rebuilds the tree expanded; any other value lets it go
  // and empties the tree.
  void AttachDocument(int nAttach) override;
  void ShowAndRebuild() override;
  // Takes the current document (attach runs before a new model is the current one) and rebuilds.
  void OnDocumentReady() override;
  // Colours from the profile and the three image strips (the old skin's when it is on).
  void InitColorsAndImages();
  // The three image strips, and the strip and cell of every picture the tree's items can take.
  static std::vector<T_TREE_IMAGE_STRIP> GetImageStripsInUse();
  static std::vector<std::pair<UINT, int>> GetCellsInUse();
  // After the window was made: a full rebuild, expanded, then lines at the root.
  void OnCreate();
  // Before the window goes: the image list is emptied.
  void OnDestroy();
  // Empties every lookup of items to records.
  void ClearItemCaches();

  // The works tree made last that still exists: the one the creation commands focus.
  static CTreeWorksCtrl* GetCurrent();
  // Counts the members of a model read ahead by type, as the Members branch of the first tree
  // of the model asks for them, on the read's worker (see CDBDoc::SetReadAheadHook). The tree
  // takes the counts while the model's member and attribute records are those they came from.
  static void CountMembersAhead(const DB_CDataBase& db);

  CTreeWorksUtil* GetWorksUtil() const { return m_pUtil.get(); }
  CDBDoc* GetDocument() const { return m_pDoc; }
  HTREEITEM GetRootItem() const { return m_hRoot; }
  int IsBuilt() const { return m_nBuilt; }

  // Builders (treeworksctrlitems.cpp). Each returns its top-level item, null when not built.
  void SetTreeItemAll(BOOL bExpand);
  HTREEITEM SetTreeItemInfo(BOOL bExpand);
  HTREEITEM SetTreeItemGrid(BOOL bExpand);
  HTREEITEM SetTreeItemStor(BOOL bExpand, int nReserved = 0);
  HTREEITEM SetTreeItemPlan(BOOL bExpand);
  HTREEITEM SetTreeItemStructMatl(BOOL bExpand);
  HTREEITEM SetTreeItemFinishMatl(BOOL bExpand);
  HTREEITEM SetTreeItemMemb(BOOL bExpand, int nValue);
  HTREEITEM SetTreeItemBndr(BOOL bExpand);
  HTREEITEM SetTreeItemBndrPre(HTREEITEM hHeader, BOOL bExpand);
  HTREEITEM SetTreeItemBndrPost(HTREEITEM hHeader);
  HTREEITEM SetTreeItemLoad(BOOL bExpand);
  HTREEITEM SetTreeItemLoadPre(HTREEITEM hHeader, BOOL bExpand);
  HTREEITEM SetTreeItemLoadPost(HTREEITEM hHeader);
  HTREEITEM SetTreeItemChkn(BOOL bExpand);
  // The top-level item of the code ready to be refilled (children deleted), created at its
  // place by code when missing; null when it has nothing to show and does not exist (and for
  // check notes without notes, which lose their header).
  HTREEITEM PrepareTopBranchItem(UINT nCode, int nCount, int nImage);

  // Opens the category of a member type, closed alone among the collapsed members, and
  // selects the item of the section or thickness key in it.
  void SelectSectionItem(UINT nKey, UINT nMembType);
  // The member adjustment records of the category's children, in child order.
  const std::vector<UINT>& GetMadjKeys() const { return m_madjKeys; }
  // The boundary types behind the n-th items of their groups.
  const std::vector<T_SPTS_D>& GetSupportTypes() const { return m_sptsTypes; }
  const std::vector<T_PCONS_D>& GetPostSupportTypes() const { return m_pconsTypes; }
  const std::vector<int>& GetOffsetKinds() const { return m_offsKinds; }
  const std::vector<int>& GetElasticLinkTypes() const { return m_elnkTypes; }
  // The load case a case item of the Static loads branch stands for; 0 for none.
  UINT GetLoadCaseKeyOfItem(HTREEITEM hItem) const { return FindKey(m_loadCaseItems, hItem); }
  // Per load case of the modelling side, the size of the whole table of each kind it holds
  // (beam, wall and line loads share one map: the last kind written wins).
  enum ELoadKindMap { LKM_SELF_WEIGHT, LKM_POINT, LKM_COLUMN, LKM_DISPLACEMENT, LKM_LINE, LKM_COUNT };
  const std::map<UINT, int>& GetLoadKindMap(int nMap) const { return m_loadKindMaps[nMap]; }
  // The check note an item stands for; 0 for none.
  UINT GetChknKeyOfItem(HTREEITEM hItem) const { return FindKey(m_chknItems, hItem); }

  // Member collections (treeworksctrlmembs.cpp). Each empties both arrays first (except the
  // truss sets with a code of another kind) and returns the number of keys of the current mode.
  int GetSubTypeMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys, UINT nCode) const;
  int GetConnectedBeamMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys) const;
  int GetTrussSetMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys, UINT nCode) const;
  // Fills the key texts of a condition whose kind the caller set.
  void FillQueryCondition(CQueryCondition& cond, const std::vector<UINT>& keys) const;
  void FillPlanStoryCondition(CQueryCondition& cond, const std::vector<UINT>& planKeys) const;
  // The text before the last hyphen; the number after it (0 without a hyphen).
  static std::string SplitNameNumber(const std::string& text, int& nNumber);

  // Lookups.
  HTREEITEM FindChildItemByCode(HTREEITEM hParent, UINT nCode) const;
  // The root child with the largest code below nCode; null when none.
  HTREEITEM FindInsertAfterBranch(UINT nCode) const;
  // Empties the array, then appends the children of the code; another code ends the walk from
  // the fourth child on. Their number.
  int CollectChildItemsByCode(std::vector<HTREEITEM>& items, HTREEITEM hParent, UINT nCode) const;
  UINT GetItemCode(HTREEITEM hItem) const;
  // The record an item stands for; 0 (or -1 for a layer) when the item has none.
  UINT GetStoryKeyOfItem(HTREEITEM hItem) const;
  UINT GetPlanKeyOfItem(HTREEITEM hItem) const;
  UINT GetTrlnKeyOfItem(HTREEITEM hItem) const;
  int GetTrlnLayerOfItem(HTREEITEM hItem) const;
  const std::vector<UINT>& GetStructMatlKeys() const { return m_matlKeys; }
  // The finish material of a finishing-material item; 0 for another item.
  UINT GetFinishMatlKeyOfItem(HTREEITEM hItem) const;

  // What the selected items stand for (treeworksctrlsel.cpp). Every collector empties its
  // outputs first and returns the number of keys. The code is the first selected item's: the
  // modelling points and members, the result nodes and members it selects; FALSE for a code
  // that selects nothing and without a document.
  BOOL GetSelectionKeys(UINT nCode, std::vector<UINT>& ponts, std::vector<UINT>& membs, std::vector<UINT>& nodes,
                        std::vector<UINT>& pmembs) const;
  int GetSelectedPlanKeys(std::vector<UINT>& keys) const;
  int GetSelectedStoryKeys(std::vector<UINT>& keys) const;
  int GetSelectedMaterialKeys(std::vector<UINT>& keys) const;
  // Each selected sibling of the first selected item stands for the entry of its position.
  int GetSelectedKeysByPosition(std::vector<UINT>& keys, const std::vector<UINT>& list) const;
  int GetSelectedCheckNoteKeys(std::vector<UINT>& keys) const;
  int GetSelectedTracingKeys(std::vector<UINT>& keys) const;
  int GetSelectedSupportKeys(std::vector<UINT>& keys) const;
  int GetSelectedConstraintKeys(std::vector<UINT>& keys) const;
  int GetSelectedReleaseKeys(std::vector<UINT>& keys) const;
  int GetSelectedResultReleaseKeys(std::vector<UINT>& keys) const;
  int GetSelectedElasticLinkKeys(std::vector<UINT>& keys) const;
  int GetSelectedResultElasticLinkKeys(std::vector<UINT>& keys) const;
  int GetSelectedSectionKeys(std::vector<UINT>& keys, int nMembType) const;
  int GetMemberKeysOfSelectedCategories(std::vector<UINT>& ponts, std::vector<UINT>& membs, std::vector<UINT>& nodes,
                                        std::vector<UINT>& pmembs) const;
  BOOL GetMemberKeysOfCategory(UINT nCode, std::vector<UINT>& ponts, std::vector<UINT>& membs, std::vector<UINT>& nodes,
                               std::vector<UINT>& pmembs) const;
  int GetMemberKeysByTypes(std::vector<UINT>& keys, const std::vector<int>& types) const;
  int GetOffsetMemberKeys(std::vector<UINT>& keys) const;
  int GetResultOffsetMemberKeys(std::vector<UINT>& keys) const;
  // The targets of the selected load items: nodes and members, appended.
  void GetLoadTargetKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs) const;
  void GetResultLoadTargetKeys(std::vector<UINT>& nodes, std::vector<UINT>& pmembs) const;
  // The type of the load case of a case item; empty for another item.
  std::string GetLoadCaseType(HTREEITEM hItem) const;
  // The selection of the current model view; TRUE when it holds a point or a member.
  BOOL GetViewSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs) const;
  int CountExistingSupports(const std::vector<UINT>& keys) const;
  // The member type that a section or thickness item sizes; 0 for another code.
  static int GetMembTypeOfItemCode(UINT nCode);

  // Display states of items: 1 normal, 0 grey (unused, hidden, empty), 2 blue (a material only
  // a story uses), -1 red (the current plan or story, a used material without a record), -2
  // none. Each computed once per item until the next rebuild.
  static constexpr int STATE_NORMAL = 1, STATE_GREY = 0, STATE_BLUE = 2, STATE_RED = -1, STATE_NONE = -2;
  static constexpr DWORD kGreyColor = 0x8B8B8B, kBlueColor = 0xF28B07, kRedColor = 0x0024FF;
  int GetItemState(HTREEITEM hItem) const;
  int GetMaterialUsage(HTREEITEM hItem) const;
  int IsSupportItemUsed(HTREEITEM hItem) const;
  int IsReleaseItemUsed(HTREEITEM hItem) const;
  int IsLoadItemUsed(HTREEITEM hItem) const;
  int IsTracingItemShown(HTREEITEM hItem) const;
  // Gives every shown item the text colour of its state; nothing while detached or before a
  // full rebuild has finished.
  void RefreshItemColors();

  // Delete of the selected items (treeworksctrldel.cpp), in one step; the caret's row is
  // selected again afterwards.
  void DeleteSelection(const std::vector<HTREEITEM>& items);
  int DeleteLoadCaseLoads(const std::vector<HTREEITEM>& items);
  int DeleteLoadCaseLoadKinds(const std::vector<HTREEITEM>& items);

  // The item's property given to points and members (treeworksctrlassign.cpp), and the drop
  // of dragged items at a point of the tree (the item there).
  void AssignToItem(HTREEITEM hTarget, const std::vector<UINT>& ponts, const std::vector<UINT>& membs);
  void DropSelection(HTREEITEM hDropItem);

  // The labels the views draw for boundary, mass and load items (treeworksctrllabel.cpp). Each
  // reads the display settings, changes them and writes them back. nOn 1 shows, 0 hides.
  // Boundary and mass items: their group back to its defaults, then the flags of the code.
  void SetBoundaryLabels(HTREEITEM hItem, int nOn);
  void SetMassLabels(HTREEITEM hItem, int nOn);
  // A load case item (bKindItem FALSE) or a load kind under a case item (TRUE): the load labels
  // back to their defaults, then the case's labels (or the kind's) set.
  void SetLoadLabels(HTREEITEM hItem, int nOn, BOOL bKindItem);
  // Show (1) or hide (0) on every selected item, by the code of its parent.
  void SetSelectedItemLabels(int nOn);
  // Display / Undisplay of one item; nothing without a document.
  void ToggleItemDisplay(HTREEITEM hItem);
  void ToggleLoadLabels(HTREEITEM hItem, BOOL bKindItem);
  // 0 after a reset, 1 while a whole load case is labelled, 2 while single load kinds are.
  int GetLoadLabelMode() const { return m_nLoadLabelMode; }
  // In a plan view: only the keys of the current plan's stories and of the story below the
  // current one stay (removed in place); the number left. Elsewhere the keys stay.
  int FilterMembersToPlanView(std::vector<UINT>& membs) const;
  int FilterPointsToPlanView(std::vector<UINT>& ponts) const;

  // New, Properties and Table on one item (treeworksctrlcmds.cpp); each does nothing without a
  // document and first clears the tree's selection. New returns what the model write returned
  // (0 when nothing was written).
  int NewItem(HTREEITEM hItem);
  void ShowItemProperties(HTREEITEM hItem);
  void ShowItemTable(HTREEITEM hItem);

  // The story and module commands (treeworksctrlstor.cpp) on the selected items. Each writes
  // the modelling database in one table call (one undo entry) and returns its result, 0 when
  // it does nothing; a count dialog that is cancelled returns 1.
  int AddStoryToModule();
  int AddStoryAfterStory();
  int AddStories();
  int AddModules();
  int CopyStories();
  int InsertStoriesAbove();
  int InsertStoriesBelow();
  int RenameStoriesByLevel();
  // The story-order position that inserted copies of the selected stories take: after the
  // highest selected story (bAbove) or at the lowest; 0 without a selected story.
  int GetStoryInsertPosition(BOOL bAbove) const;
  // Names of new records: the next name after strStart (by CAutoIDMaker) that isTaken refuses
  // not; names of copies: "<base>-<n>" for the first n above the name's own that is neither
  // taken nor in given (compared case-sensitively).
  static std::string NextFreeName(const std::string& strStart, const std::function<bool(const std::string&)>& isTaken);
  static std::string NextCopyName(const std::string& strName, const std::function<bool(const std::string&)>& isTaken,
                                  const std::vector<std::string>& given);

  // Updates.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  void RefreshChangedBranches(CObject* pHint);
  int ReselectStoryItem(UINT nCode, const std::vector<UINT>& keys);
  // Deselects everything, then selects and focuses the item; 0 when it has no row.
  int SelectOnlyItem(HTREEITEM hItem);
  // Sends the point-grid toggle (33052) to the main window.
  void ToggleGridDisplay();
  void ShowOnlyPointGrid(UINT nCode, int nKind);
  void ToggleTreeStyle(DWORD dwBit);
  // Marks the items' look stale; marking recomputes the shown items' colours.
  void SetPaintBufferDirty(int nDirty);
  int GetPaintBufferDirty() const { return m_nPaintDirty; }

  // What showing the works bar does; the pane that holds the tree sets it.
  void SetShowBarHandler(std::function<void()> fn) { m_fnShowBar = std::move(fn); }

  // Context menu and double-click (treeworksctrlmenu.cpp). The menu of the first selected item
  // and the mode: the sub-menu of menu 834, -1 (no entries) for none.
  int GetContextMenu(std::vector<T_TREE_MENU_ENTRY>& entries) const;
  // Shows the menu at a screen point; the chosen command runs through the tree's command map.
  void OnContextMenu(int nX, int nY);
  // Shows entries at a screen point and answers the chosen command id, 0 for none.
  using PopupHandler = std::function<UINT(const std::vector<T_TREE_MENU_ENTRY>& entries, int nX, int nY)>;
  void SetPopupHandler(PopupHandler fn) { m_fnPopup = std::move(fn); }
  // The double-click's action on the selection; 0: the tree's own expand or collapse follows.
  LRESULT OnDblClick();
  // Enter on an item does what a double-click does (never runs the item's code as a command).
  LRESULT OnReturn() override;

  // The tree's commands (treeworkshandlers.cpp), one handler per command id of the command map.
  // A command the map has runs and answers TRUE.
  BOOL RunCommand(UINT nID) { return OnCmdMsg(nID, CN_COMMAND, nullptr); }
  void OnSelect();
  void OnSelectPlus();
  void OnUnselect();
  void OnUnselectAll();
  void OnActive();
  void OnInactive();
  void SetSelectionActive(bool bActive);
  void OnActiveAll();
  void OnDelete();
  // 33082 and its twins 33093 and 33105.
  void OnAssign(UINT nID);
  void OnAssignPlanCheck();
  void OnProperties();
  void OnToggleLabelEdit();
  void OnNewSection();
  void OnNewThickness();
  void OnNewMaterial();
  void OnDeleteUnusedMaterials();
  void OnDeleteUnusedSections();
  void OnDeleteUnusedThicknesses();
  void OnDisplayItems();
  void OnUndisplayItems();
  void OnRebuildMembersWithFlag();
  void OnRebuildMembers();
  void OnReferenceDB();
  void OnTracingShowHide();
  void OnTracingShowOnly();
  void OnTracingHideAll();
  void OnTracingMove();
  void OnNewGridLine();
  void OnChangeWorkPlane();
  void OnResetWorkPlane();
  void OnNewPlan();
  void OnMultiPlans();
  void OnCopyPlan();
  void OnStoryListCommand();
  void OnInsertStoryAbove();
  void OnInsertStoryBelow();
  void OnSetCurrentStory();
  void OnShowHideMaterialId();
  void OnShowHideMaterialName();
  void OnTable();
  void OnCreateCommand(UINT nID);
  void OnShowHidePointNumbers();
  void OnShowHideMemberNumbers();
  void OnDisplayUndisplay();
  void OnCreateCheckNote();
  // Plans from the plan items, each in one table call (one undo entry): as many new plans as
  // the count asked under the item, named one after another; a copy of each selected plan under
  // the next free copy name. Their write's result, 0 when nothing is written (a cancelled count
  // answers 1).
  int AddPlans();
  int CopyPlans();
  // The member creation dialog for a member type.
  void OpenCreateMembDlg(int nMembType);

  // Mouse and keys (treeworksctrlmouse.cpp). The cursors of a drag: a drop allowed, refused.
  static constexpr UINT IDC_DRAG_DROP = 201;
  static constexpr UINT IDC_DRAG_NODROP = 202;
  // Keys the tree tells apart.
  static constexpr UINT VK_SPACE = 0x20, VK_ESCAPE = 0x1B, VK_DELETE = 0x2E, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
                        VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD;
  // A drag of exactly one property item in modelling mode may drop; stories and plans are
  // decided while the mouse moves. Always 0.
  LRESULT OnBeginDrag();
  // Points in the tree's client area. TRUE: the tree's own handling follows.
  BOOL OnMouseMove(int nX, int nY);
  // bOverModelView: the point lies over the window of a model view. A dragged property is given
  // to the view's selection only there; stories and plans drop on the item under the point.
  void OnLButtonUp(int nX, int nY, bool bOverModelView);
  // While the command line waits for a section or thickness: the number of the first selected
  // section or thickness, typed.
  void SubmitSectionToCommand();
  void OnCaptureChanged(bool bToNoWindow);
  // TRUE: the tree's own key handling follows; FALSE: the key was used or swallowed.
  BOOL OnKeyDown(UINT nChar);
  // With Ctrl or Shift held, the selection stays among items of one kind.
  int OnSelChanging(HTREEITEM hNewItem, bool bCtrlOrShiftHeld) const;
  bool IsDragging() const { return m_bDragging; }
  bool IsDropAllowed() const { return m_bDropAllowed; }
  // The codes whose single item a drag may drop on the model view.
  static BOOL IsDragAssignCode(UINT nCode);

 protected:
  // One member category under the Members item, built from its row of the category table; the
  // category item, or null when it is not shown or a record could not be read.
  virtual HTREEITEM SetTreeItemMembCategory(UINT nCode, HTREEITEM hMembers, int nValue);

 private:
  // In the open step of a floor-finish assign: the slab made into a finished room.
  BOOL MakeFinishedRoomOfSlab(UINT nSlabK, const T_FNLD_D& finish);
  DB_CDataBase* GetModelDB() const;
  bool IsPre() const;
  bool IsPost() const;
  std::string ModeCaption(UINT nCode) const;
  HTREEITEM SetTreeItemMembPre(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers);
  HTREEITEM SetTreeItemMembPost(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers);
  void SetTreeItemElnkTypes(HTREEITEM hHeader, const std::vector<int>& types);
  HTREEITEM SetTreeItemMadj(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers);
  void ApplyColors();
  void ShowBar();
  void RememberSelection(UINT& nCode, std::vector<UINT>& keys) const;
  UINT FindKey(const std::map<HTREEITEM, UINT>& map, HTREEITEM hItem) const;
  int ComputeItemState(HTREEITEM hItem) const;
  // The selected siblings of the first selected item by position, as the positional collector
  // finds them.
  std::vector<size_t> SelectedPositions() const;
  int PositionOf(HTREEITEM hItem) const;
  UINT LoadCaseOfLoadItem(HTREEITEM hItem) const;
  int DeleteLoadKinds(const std::vector<std::pair<UINT, UINT>>& caseKinds);
  void ReselectCaretRow(int nRow);
  void AddTreeCommandMap();
  // Steps 1 to 3 of the select family: the keys of the first selected data item, FALSE when it
  // selects nothing; bPointsToo keeps the points of property items (bWith501 counts the
  // structural materials among those).
  BOOL GetCommandKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs, std::vector<UINT>& nodes,
                      std::vector<UINT>& pmembs, bool bWith501) const;
  void SelectFamily(UINT nID);
  bool IsDataItem(HTREEITEM hItem) const;
  // Shows a message box by key when more than one item is selected; TRUE then.
  bool RefuseMultiple(const char* szKey) const;
  void NotifyTracingChanged() const;
  // The item's place in the static load cases of the mode (from 1) and its case; 0 when it is
  // no case item.
  UINT CaseOfLabelItem(HTREEITEM hItem, BOOL bKindItem, int& nPos) const;
  // The first selected item's screen point for a strip under it; FALSE when it shows nowhere.
  bool PointUnderFirstSelected(int& nX, int& nY) const;
  // Asks a count with the strip under the first selected item: IDOK with nCount, IDCANCEL, or -1
  // when the item shows nowhere.
  int AskCount(const char* szLabelKey, int nDefault, int nMax, int& nCount) const;
  int AddStoriesToModule(UINT nMdulK, UINT nSrcK, int nCount);
  int InsertStoryCopies(BOOL bAbove);
  int BuildStoryCopies(const std::vector<UINT>& keys, std::vector<T_STOR_D>& copies) const;

  std::unique_ptr<CTreeWorksUtil> m_pUtil;
  CDBDoc* m_pDoc = nullptr;
  CMDBCtrl* m_pMDB = nullptr;
  HTREEITEM m_hRoot = 0;
  int m_nBuilt = 0;
  int m_nPaintDirty = 0;
  int m_nMembFlag = 0;
  std::function<void()> m_fnShowBar;
  PopupHandler m_fnPopup;
  bool m_bDragging = false;
  bool m_bDropAllowed = false;
  HTREEITEM m_hDragItem = 0;

  // Lookups of items to records, one per branch, filled by the builders.
  std::map<HTREEITEM, UINT> m_storItems;   // stories, modelling mode
  std::map<HTREEITEM, UINT> m_pstorItems;  // stories, result mode
  std::map<HTREEITEM, UINT> m_planItems;
  std::map<HTREEITEM, UINT> m_trlnItems;
  std::map<HTREEITEM, UINT> m_trlnLayerItems;  // item to layer index
  std::vector<UINT> m_matlKeys;                // structural materials, modelling mode
  std::vector<UINT> m_pmatlKeys;               // structural materials, result mode
  std::map<HTREEITEM, UINT> m_finishFloorItems;
  std::map<HTREEITEM, UINT> m_finishColumnItems;
  std::map<HTREEITEM, UINT> m_membItems;  // section and thickness items to their keys
  // While the Members branch is filled: what the modelling categories count of the members, by
  // member type, from one walk of the member table, so that no category walks it again.
  struct T_MEMBS_BY_TYPE {
    const CClassMemb* pMemb = nullptr;
    std::map<int, T_TREE_MEMB_COUNTS> byType;
    std::vector<UINT> usedMatls;  // the materials the members use, ascending
    // The counts made ahead of these very records (CountMembersAhead), else Walk.
    void Read(const CClassMemb& memb, const CClassMbtp* pMbtp);
    // One walk of the members (in parts side by side for a large model), their attribute records
    // taken from pMbtp.
    void Walk(const CClassMemb& memb, const CClassMbtp* pMbtp);
    // The counts of the category's types.
    T_TREE_MEMB_COUNTS CountsOf(const T_TREE_MEMB_CATEGORY& cat) const;
  };
  T_MEMBS_BY_TYPE m_membsByType;
  std::vector<UINT> m_madjKeys;           // member adjustments, in child order
  std::map<HTREEITEM, UINT> m_chknItems;  // check notes
  std::map<HTREEITEM, UINT> m_loadCaseItems;      // static load cases, both modes
  std::map<UINT, int> m_loadKindMaps[LKM_COUNT];  // modelling side, by ELoadKindMap
  // Boundary types, one per item of their group (Boundaries branch).
  std::vector<T_SPTS_D> m_sptsTypes;
  std::vector<T_FRLS_D> m_frlsTypes;
  std::vector<T_PCONS_D> m_pconsTypes;
  std::vector<T_PFRLS_D> m_pfrlsTypes;
  std::vector<T_POFFS_D> m_poffsRecs;     // distinct column and beam offset records
  std::vector<int> m_offsKinds;           // 1 columns, 2 beams, 3 walls, 4 slabs
  std::vector<int> m_elnkTypes;           // link type + 1
  std::map<HTREEITEM, UINT> m_mdulItems;  // story modules, when the stories show under them
  int m_nLoadLabelMode = 0;
  mutable std::map<HTREEITEM, int> m_itemStates;  // per-item states of the drawing
};

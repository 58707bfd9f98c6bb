// What every works tree shares: attaching to the model document, hiding all items, showing and
// rebuilding; inserting items that carry a node-type code, collecting the selection, the text
// and background colours, and the tooltips on showing and on a right click. The works utility
// knows the attached document and answers which data the trees show.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cmdtarget.h"
#include "treekit.h"

class CDBDoc;
class CMDBCtrl;
class CViewCtrl;

// The works utility of a tree: the attached document and its database controller.
class CWorksUtilBase {
 public:
  // Mode codes of GetViewMode.
  static constexpr int VIEWMODE_NONE = 0;
  static constexpr int VIEWMODE_PRE = 10;
  static constexpr int VIEWMODE_POST = 20;

  virtual ~CWorksUtilBase() = default;

  // 1 takes the current model document and its controller; any other value clears both.
  void AttachDocument(int nAttach);
  CDBDoc* GetDocument() const { return m_pDoc; }
  CMDBCtrl* GetMDBCtrl() const { return m_pMDB; }

  // The selection of the data shown: null without a document; in modelling mode that of the
  // current database, or of the 3-D database while the current model view is in its 3-D mode;
  // in result mode that of the result database.
  CViewCtrl* GetViewCtrl() const;
  // 0 without a document, 20 in result mode; in modelling mode 10 for variant 0, for variant 1
  // 20 while the current model view is in its 3-D mode (else 10), any other variant itself.
  int GetViewMode(int nVariant) const;
  BOOL IsPreModeView(int nVariant) const { return GetViewMode(nVariant) == VIEWMODE_PRE ? TRUE : FALSE; }
  BOOL IsPostModeView(int nVariant) const { return GetViewMode(nVariant) == VIEWMODE_POST ? TRUE : FALSE; }

 protected:
  static bool IsCurrentView3D();

  CDBDoc* m_pDoc = nullptr;
  CMDBCtrl* m_pMDB = nullptr;
};

// Inserts an item as the last child of hParent with the code as its data; each picture is set
// only when it is not negative. The new item, or 0 when the control refuses.
HTREEITEM InsertTreeItem(ITreeKit* pTree, HTREEITEM hParent, UINT nCode, const std::string& text, int nImage,
                         int nSelImage);
// The same for a top-level item, with data 0.
HTREEITEM InsertTreeRootItem(ITreeKit* pTree, const std::string& text, int nImage, int nSelImage);

// The works-tree colours of the look in force, when that look sets them: the look registers
// itself while it is active; without one the trees read the profile.
class IWorksTreeLooks {
 public:
  enum EColor { COLOR_BACKGROUND, COLOR_TEXT, COLOR_TITLE_BACKGROUND };
  virtual ~IWorksTreeLooks() = default;
  virtual DWORD GetWorksTreeColor(EColor eColor) const = 0;

  static IWorksTreeLooks* Get();
  static void Set(IWorksTreeLooks* pLooks);
};

class CWorksCtrlBase : public CWnd {
 public:
  // The profile value of the background colour when it is empty.
  static constexpr DWORD kDefaultBkColor = 16052719;  // 0xF4F1EF

  // 1 attaches the tree to the current model document; any other value detaches it.
  virtual void AttachDocument(int nAttach) { m_nAttached = nAttach; }
  // TRUE disables and hides every item; FALSE enables and shows them again.
  virtual void HideAllItems(BOOL bHide);
  // Shows the tree's bar, shows all items and rebuilds the tree expanded.
  virtual void ShowAndRebuild() { HideAllItems(FALSE); }
  // The attached document has become the current model (after a new or open succeeded): a tree
  // that shows the model takes it and rebuilds.
  virtual void OnDocumentReady() {}

  int GetAttached() const { return m_nAttached; }
  bool AreItemsHidden() const { return m_bItemsHidden; }

  // The control that holds the items; null while the tree has no window.
  ITreeKit* GetTreeKit() const { return m_pTree; }
  virtual void SetTreeKit(ITreeKit* pTree) { m_pTree = pTree; }

  // Empties the array, then appends the selected items in tree order; their number.
  int GetSelectedTreeItems(std::vector<HTREEITEM>& items) const;
  // The profile's "View\tWorktree Text:Value" of "DispOpt-Color": black when empty, else its
  // leading decimal integer (0 without digits).
  virtual DWORD GetTextColor() const;
  // The profile's "View\tWorktree Background:Value": kDefaultBkColor when empty.
  virtual DWORD GetWorksTreeBkColor() const;

  // The background of the first-level rows of a side tree: the profile's
  // "View\tWorktree BG Title:Value", crDefault when empty.
  DWORD GetTitleBkColor(DWORD crDefault) const;
  // The background of every item (the kit asks it whenever it paints).
  virtual DWORD GetBkColor() const { return GetWorksTreeBkColor(); }

  // Tooltips on when the window is shown and when the right button is released, off while it
  // is held.
  void OnShowWindow(BOOL bShow);
  void OnRButtonDown();
  void OnRButtonUp();
  // Enter: on a selected leaf with a code other than 0, sends the code's low 16 bits to the main
  // window as a command. Always 0.
  virtual LRESULT OnReturn();
  // Multiple selection stays among siblings: with the left Ctrl or Shift key held and something
  // selected, an item under another parent than the first selected one is refused (1); 0 lets
  // the selection change.
  int OnSelChanging(HTREEITEM hNewItem, bool bCtrlOrShiftHeld) const;

 private:
  int m_nAttached = 0;
  bool m_bItemsHidden = false;
  ITreeKit* m_pTree = nullptr;
};

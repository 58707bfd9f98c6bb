// The basic figure tree: the figure generator's basic and piloti figures (the soil force check,
// the load brief diagrams, 2D design and structure plans per story and crane level, the piloti
// figures) under one root. A double click or a key shows the selected figure; the figure items
// offer the title editor; F1 opens the manual page of the figure's kind. The tree follows the
// model's mode through the update broadcast.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/worktree/worksctrlbase.h"

class CDBDoc;
class CWQMFigure;
struct T_FIGURE_ENTRY;

// Node-type codes of the figure trees.
namespace FigureCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT DEFAULT_GROUP = 1010;
inline constexpr UINT DEFAULT_ITEM = 1012;
inline constexpr UINT PILOTI_GROUP = 1020;
inline constexpr UINT PILOTI_ITEM = 1021;
}  // namespace FigureCode

// One entry of a figure-tree popup.
struct T_FIGURE_MENU_ENTRY {
  UINT nID = 0;
  std::string strText;
  bool operator==(const T_FIGURE_MENU_ENTRY&) const = default;
};

class CFigureBasicWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector {
 public:
  static constexpr UINT ID_FIGURE_CHANGE_TITLE = 34536;  // "제목변경"
  static constexpr DWORD kDefaultTitleBkColor = 14537936;
  static constexpr int IMG_ROOT = 0, IMG_GROUP = 2, IMG_FAMILY = 3, IMG_FIRST = 4, IMG_PLAN = 6;
  static constexpr const char* kHelpPages[] = {
      "/C_Common/C05_Result_Guide/C05_T02_Bearing_Check/C05_T02000_DB1.htm",
      "/C_Common/C05_Result_Guide/C05_T04_Result_Simple/C05_T04000_DB1.htm",
      "/C_Common/C05_Result_Guide/C05_T05_Structure_Plan/C05_T05000_DB1.htm",
      "/C_Common/C05_Result_Guide/C05_T03_Load_Simple/C05_T03000_DB1.htm",
  };

  CFigureBasicWorksCtrl();
  ~CFigureBasicWorksCtrl() override;

  // While attached the tree works on the current model document and the live figure generator.
  void AttachDocument(int nAttach) override { CWorksCtrlBase::AttachDocument(nAttach); }
  CDBDoc* GetDocument() const;
  CWQMFigure* GetFigure() const;

  // The bar of the tree shown or hidden (the pane sets what does it).
  void SetShowBarHandler(std::function<void(BOOL bShow)> fn) { m_fnShowBar = std::move(fn); }
  // Shows a popup of those entries at a screen point; the chosen id, 0 for none.
  using PopupHandler = std::function<UINT(const std::vector<T_FIGURE_MENU_ENTRY>& entries, int nX, int nY)>;
  void SetPopupHandler(PopupHandler fn) { m_fnPopup = std::move(fn); }

  // The image strips (the old skin's when it is on) and the colours.
  virtual void InitColorsAndImages();
  void ApplyColors();
  // After the window was made: rebuilt expanded, no lines at the root.
  void OnCreate();
  void ShowAndRebuild() override;
  // Rebuilds the whole tree; bExpand expands everything.
  virtual void Rebuild(bool bExpand);
  // The same keeping the first visible row.
  void RebuildKeepingScroll(bool bExpand);
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The kind a text names (the key texts of the ten kinds); 0 for none.
  static int GetKindOfText(const std::string& text);
  // The usage code of a kind; empty for other kinds.
  static const char* GetUsageCode(int nKind);

  // The descriptions of the maximum-force combinations and the generator's lists made again;
  // FALSE (lists kept) when a description cannot be made or there is no generator.
  BOOL MakeDefaultFigureData();
  // The list index of the selected figure in a mode (1 result, 2 basic, 3 piloti), -1 none; the
  // figure's kind in nKind.
  virtual int GetSelectedFigure(int nMode, int& nKind);
  // Shows the figure of the node code's list (bShow: draws it).
  virtual void ShowFigure(UINT nCode, bool bShow);

  // The double click: TRUE when the notification was handled.
  virtual BOOL OnDblclk();
  // A key: TRUE when it goes on to the tree's normal handling.
  BOOL OnKeyDown(UINT nKey);
  // A right click at a screen point.
  void OnContextMenu(int nX, int nY);
  // Opens the title editor for a selected figure item.
  void OnChangeTitle();
  // F1: the manual page of the selected figure's kind; always handled.
  virtual BOOL OnCommandHelp();
  // The page address F1 opens for a kind.
  static std::string GetHelpAddress(int nKind);

  // The background of an item: the group rows take the title colour.
  DWORD GetItemBkColor(HTREEITEM hItem) const;

 protected:
  // The codes whose first selected leaf is shown.
  virtual bool IsShowableCode(UINT nCode) const {
    return nCode == FigureCode::DEFAULT_ITEM || nCode == FigureCode::PILOTI_ITEM;
  }
  virtual void ShowBar(BOOL bShow) {
    if (m_fnShowBar) m_fnShowBar(bShow);
  }
  virtual void AddFigureData(CWQMFigure* pFig, const std::vector<std::string>& first,
                             const std::vector<std::string>& second);
  HTREEITEM Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage);
  // The children of a list's entries from index nFrom, nCount of them, under the parent; stops
  // at the end of the list.
  void InsertEntries(HTREEITEM hParent, UINT nCode, const std::vector<T_FIGURE_ENTRY>& list, size_t nFrom,
                     size_t nCount);
  // The group item of that code under the root: found and emptied, or inserted.
  HTREEITEM FindOrMakeGroup(UINT nCode, bool bHasEntries);
  // The first selected item and the title and parent of the last selected of its siblings.
  HTREEITEM GetSelectedTitle(std::string& title, HTREEITEM& hParent) const;
  void ShowFirstSelectedLeaf();
  // The group rows (the root's children) take the title background; nothing without a generator.
  void PaintGroupRows();
  // Update codes 3: whether the changed tables are load cases or combinations.
  static bool ChangesCombinations(CObject* pHint);

  HTREEITEM m_hRoot = 0;
  std::vector<std::string> m_lcomDescs[2];
  std::function<void(BOOL)> m_fnShowBar;
  PopupHandler m_fnPopup;
};

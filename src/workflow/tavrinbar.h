// The road-map pane of the guided-workflow dialog, as logic: it fills the step tree from the
// dialog's item list (with each step's image and parent), finds and selects steps, moves to the
// next or previous step in list order, greys the steps whose command cannot run now, and answers
// the pane's commands. Each tree item carries the index of its record in the item list.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/wndmsg.h"
#include "src/workflow/tavrindlgwnd.h"
#include "src/workflow/tavrinitem.h"
#include "src/workflow/tavrinmenutree.h"
#include "src/workflow/treeimageupdator.h"

class CTavrinDlg;

// Step images (picture strip 433).
inline constexpr int TAVRIN_IMAGE_FOLDER = 0;
inline constexpr int TAVRIN_IMAGE_DARK_GREEN = 7;
inline constexpr int TAVRIN_IMAGE_FORM = 8;
inline constexpr int TAVRIN_IMAGE_TABLE = 9;
inline constexpr int TAVRIN_IMAGE_PLATES = 10;
inline constexpr int TAVRIN_IMAGE_GREY_PLATES = 11;
inline constexpr int TAVRIN_IMAGE_SUMMARY = 13;
inline constexpr int TAVRIN_IMAGE_COUNT = 14;

class CTavrinBar : public CWndTarget, public ITavrinStepTree {
 public:
  static constexpr UINT ID_PANE = 34553;
  static constexpr UINT ID_STEP_TREE = 1200;
  static constexpr UINT ID_CUSTOMIZE = 33852;
  static constexpr UINT ID_HELP_FOR_COMMAND = 33854;
  static constexpr UINT ID_MOVE_TO_STEP = 34226;
  static constexpr const char* kCaption = "Tavrin - Road Map";

  explicit CTavrinBar(CTavrinDlg* pDlg) : m_pDlg(pDlg) {}

  void SetTree(ITavrinTreeCtrl* pTree) { m_pTree = pTree; }
  ITavrinTreeCtrl* GetTree() const { return m_pTree; }

  // Rebuilds the tree from the dialog's item list and selects the step shown last, else the
  // first top item.
  void FillStepTree();
  // The image of a step in a mode; the menu tree gives the command kinds.
  static int GetStepImage(const T_TAVRIN_ITEM& item, int nMode, const CTavrinMenuTree& menuTree);
  // The image and the tree item the step goes under (null: the top): its parent when that came
  // earlier in the list.
  TAVRIN_HITEM GetStepImage(const T_TAVRIN_ITEM& item, int* pImage, int nMode) const;
  // The tree item of a step key (the later step of two with one key), null when none.
  TAVRIN_HITEM FindStep(const std::string& key) const;

  void SelectNextStep();
  void SelectPrevStep();
  // Greys the steps whose command cannot run in the model's state; none while no dialog exists.
  void RefreshGrey();
  // Availability of a command (tests set their own).
  void SetAvailability(std::function<BOOL(UINT)> fn) { m_fnAvailable = std::move(fn); }

  // What the tree window tells.
  void OnSelChanged(TAVRIN_HITEM hItem);
  void OnDblClk();

  // The pane's commands.
  void OnHelpForCommand();
  void OnMoveToStep();
  // Customize: closes the dialog, then runs the dialog of the mode noted before.
  static void Customize(CTavrinDlg* pDlg);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The image update's view of the tree.
  void* FindStepItem(const std::string& itemKey) override { return FindStep(itemKey); }
  void SetStepImage(void* pItem, int nImage) override;

  const CTavrinMenuTree& GetMenuTree() const { return m_menuTree; }
  // The record index of the selected step, -1 when none.
  int GetSelectedIndex() const;

 private:
  CTavrinDlg* m_pDlg;
  ITavrinTreeCtrl* m_pTree = nullptr;
  CTavrinMenuTree m_menuTree;
  std::map<std::string, TAVRIN_HITEM> m_stepMap;
  std::vector<std::pair<TAVRIN_HITEM, int>> m_treeItems;  // each item with its record index
  std::function<BOOL(UINT)> m_fnAvailable;
};

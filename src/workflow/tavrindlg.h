// The guided-workflow dialog as logic: its start in the current mode (title, placement by the
// content's page size, the step list), the folding of the road-map pane, the command words of the
// pages and keys, showing, raising and folding into the mini window, the steps' pages and
// commands, and its reaction to model changes. The windows are reached through ITavrinDlgWnd and
// ITavrinMiniWnd; the object lives until its window is destroyed and then deletes itself.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "src/workflow/tavrinbar.h"
#include "src/workflow/tavrindlgmodel.h"
#include "src/workflow/tavrindlgwnd.h"
#include "src/workflow/tavrinmenutree.h"

class CTavrinMiniDlg;

class CTavrinDlg : public CDBUpdateConnector, public CWndTarget {
 public:
  static constexpr UINT IDD = 430;
  static constexpr const char* kTitle = "Tavrin";

  // Records itself as the current dialog.
  CTavrinDlg();
  ~CTavrinDlg() override;

  // The windows the factory made for this object.
  void Attach(ITavrinDlgWnd* pWnd, ITavrinMiniWnd* pMini);
  // Title, placement, pane folding and the step list of the mode.
  void OnInitDialog();
  // Destroys the windows and then the object itself.
  void DestroyWindow();
  // The window went without being asked (its owner went first): the object deletes itself.
  void OnWindowDestroyed();

  void ShowAndActivate();
  // Shows the folded dialog, raises a covered one, or folds it into the mini window.
  void Toggle();
  void ToggleStepTree();
  // The words of pages and keys, compared exactly: "Customize", "Step", "TreeOn", "TreeOff",
  // "Prev", "Next", "Help", "Hide".
  void RunTavrinWord(const std::string& word);

  // The steps (by index into the item list).
  void ShowStepPage(int nItem);
  void RunStep(int nItem);
  void ShowStepHelp(int nItem);
  void GoToStep(int nItem);
  // The key of the record itself (0), the one before (1) or after it (2); empty when none.
  void GetNeighbourItemKey(int nItem, int nWhich, std::string& key) const;
  // Hands a menu command to the main window, as a menu choice would.
  void ExecuteMenuCommand(UINT nID);
  // The command id of a path of the workflow's menu, 0 when it names no command.
  UINT FindMenuIdByPath(const std::string& path) const;
  // The images of the steps with a positive menu id (or of those in pIds) from the model's data.
  void UpdateStepImages(const std::set<UINT>* pIds);

  void LoadProjectItems(const std::string& folder);
  void LoadPracticeItems(const std::string& folder);

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CTavrinBar& GetBar() { return m_bar; }
  const std::vector<T_TAVRIN_ITEM>& GetItems() const { return m_model.m_items; }
  CTavrinDlgModel& GetModel() { return m_model; }
  ITavrinDlgWnd* GetWnd() const { return m_pWnd; }
  CTavrinMiniDlg* GetMiniDlg() const { return m_pMiniDlg.get(); }
  bool IsTreeFolded() const { return m_bTreeFolded; }
  int GetSavedPaneWidth() const { return m_nSavedPaneWidth; }

 private:
  ITavrinDlgWnd* m_pWnd = nullptr;
  std::unique_ptr<CTavrinMiniDlg> m_pMiniDlg;
  CTavrinMenuTree m_menuTree;
  CTavrinDlgModel m_model;
  CTavrinBar m_bar{this};
  bool m_bTreeFolded = false;
  int m_nPageWidth = 0;
  int m_nDlgHeight = 0;
  int m_nSavedPaneWidth = 0;
};

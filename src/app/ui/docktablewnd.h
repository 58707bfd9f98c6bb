// The docked detail tables on screen: inside each table's pane, a list of its tabs above the
// grid window of the chosen tab (gridtablewnd.h), and a line where the tab has no table yet.
#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <vector>

#include "src/app/docktables.h"

class CDockView_PreTable;
class CGridTablePanel;

class CDockTablePanel : public wxPanel, public IDockTableHost {
 public:
  CDockTablePanel(wxWindow* pParent, CDockView_PreTable* pBar, UINT nDockID);
  ~CDockTablePanel() override;

  bool IsShown() const override;
  bool ShowTable() override;
  void HideTable() override;
  void SwitchTab(int nTab) override;
  void Refresh() override;

  int GetTab() const { return m_nTab; }
  wxChoice* GetTabChoice() const { return m_pTabs; }
  CGridTablePanel* GetGridPanel() const { return m_pGrid; }
  const wxStaticText* GetNote() const { return m_pNote; }

 private:
  // The tabs of the document's mode, and the grid of the chosen one.
  void ShowTab();

  CDockView_PreTable* m_pBar;
  UINT m_nDockID;
  std::vector<T_DOCK_TAB> m_tabs;
  int m_nTab = 0;
  wxChoice* m_pTabs;
  wxStaticText* m_pNote;
  CGridTablePanel* m_pGrid;
};

// Gives the three docked tables of the main frame their windows.
void RegisterDockTableWindows();

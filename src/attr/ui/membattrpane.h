// The member attribute panel in its docking pane: mode radios, the ID edit, the member-type and
// story boxes and a wxPropertyGrid that mirrors the panel's row model.
#pragma once

#include <wx/panel.h>

#include "platform/base/types.h"

class CMembAttrDockDlg;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridManager;
class wxPropertyGridEvent;
class wxRadioButton;
class wxTextCtrl;

class CMembAttrPanel : public wxPanel {
 public:
  CMembAttrPanel(wxWindow* pParent, CMembAttrDockDlg* pDlg);
  ~CMembAttrPanel() override;

  CMembAttrDockDlg* GetDlg() const { return m_pDlg; }
  wxPropertyGrid* GetGrid() const { return m_pGrid; }
  // The grid's window with its header ("속성구분", "속성값").
  wxPropertyGridManager* GetGridManager() const { return m_pGridMgr; }
  wxTextCtrl* GetSelectEdit() const { return m_pSelEdit; }
  wxTextCtrl* GetStoryBox() const { return m_pStory; }
  wxTextCtrl* GetMembTypeBox() const { return m_pType; }
  // Fills captions and grid from the row model now.
  void Rebuild();
  // Lays the grid out below the story box.
  void LayoutGrid();
  // Shows the value of the colour row behind p again: its text, and its swatch unless the row
  // shows a text.
  void ShowColorRow(wxPGProperty* p);
  // The same at the next idle pass, for the row of index nRow of the row model.
  void ShowColorRowLater(int nRow);

 private:
  void ScheduleRebuild();
  void OnGridChanged(wxPropertyGridEvent& evt);
  void ApplySelectText();

  CMembAttrDockDlg* m_pDlg;
  wxRadioButton* m_pRadio[2] = {nullptr, nullptr};
  wxTextCtrl* m_pSelEdit = nullptr;
  wxTextCtrl* m_pType = nullptr;
  wxTextCtrl* m_pStory = nullptr;
  wxPropertyGridManager* m_pGridMgr = nullptr;
  wxPropertyGrid* m_pGrid = nullptr;
  bool m_bRebuildPending = false;
};

// Makes the panel in the attribute pane (the pane of nPaneID) when its window is made.
void RegisterMembAttrPaneContent(UINT nPaneID);

// The member attribute panel in its docking pane: mode radios, the ID edit, the member-type and
// story boxes and a wxPropertyGrid that mirrors the panel's row model.
#pragma once

#include <wx/panel.h>

#include "platform/base/types.h"

class CMembAttrDockDlg;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxRadioButton;
class wxTextCtrl;

class CMembAttrPanel : public wxPanel {
 public:
  CMembAttrPanel(wxWindow* pParent, CMembAttrDockDlg* pDlg);
  ~CMembAttrPanel() override;

  CMembAttrDockDlg* GetDlg() const { return m_pDlg; }
  wxPropertyGrid* GetGrid() const { return m_pGrid; }
  wxTextCtrl* GetSelectEdit() const { return m_pSelEdit; }
  wxTextCtrl* GetStoryBox() const { return m_pStory; }
  wxTextCtrl* GetMembTypeBox() const { return m_pType; }
  // Fills captions and grid from the row model now.
  void Rebuild();
  // Lays the grid out below the story box.
  void LayoutGrid();

 private:
  void ScheduleRebuild();
  void OnGridChanged(wxPropertyGridEvent& evt);
  void ApplySelectText();

  CMembAttrDockDlg* m_pDlg;
  wxRadioButton* m_pRadio[2] = {nullptr, nullptr};
  wxTextCtrl* m_pSelEdit = nullptr;
  wxTextCtrl* m_pType = nullptr;
  wxTextCtrl* m_pStory = nullptr;
  wxPropertyGrid* m_pGrid = nullptr;
  bool m_bRebuildPending = false;
};

// Makes the panel in the attribute pane (the pane of nPaneID) when its window is made.
void RegisterMembAttrPaneContent(UINT nPaneID);

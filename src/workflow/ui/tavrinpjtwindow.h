// The window of the workflow's two project dialogs: the building information and the options
// (check boxes of the project information dialog, radio buttons of the task pane) at the left,
// the "Site Map" with its tabs and check pictures at the right, folded away at the start.
#pragma once

#include <map>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "src/workflow/tavrinpjtdlgbase.h"

class CClassTreeWnd;

class CTavrinPjtWindow : public wxDialog, public ITavrinPjtWnd {
 public:
  // The logic is the project information dialog or the task pane; OnInitDialog runs here.
  CTavrinPjtWindow(wxWindow* parent, CTavrinPjtDlgBase* pDlg);
  ~CTavrinPjtWindow() override;

  // ITavrinPjtWnd
  void Refresh() override;
  void FocusCombo(int nCombo) override;
  void EndDialog(int nResult) override;

  CClassTreeWnd* GetTree() const { return m_pTree; }
  wxNotebook* GetTabs() const { return m_pTabs; }
  wxWindow* GetButton(UINT nID) const;
  bool IsSiteMapShown() const;

 private:
  wxSizer* MakeLeftPart(wxWindow* parent);
  void MakeOptions(wxWindow* parent, wxSizer* sizer);
  void RebuildTree();
  void OnTreeLeftDown(wxMouseEvent& event);
  void OnTreeKeyDown(wxTreeEvent& event);
  void OnClose(wxCloseEvent& event);

  CTavrinPjtDlgBase* m_pDlg;
  wxTextCtrl* m_pPath = nullptr;
  wxChoice* m_pCombos[CTavrinBuildingInfo::COMBO_COUNT] = {};
  wxTextCtrl* m_pCounts[3] = {};
  wxNotebook* m_pTabs = nullptr;
  CClassTreeWnd* m_pTree = nullptr;
  wxStaticBoxSizer* m_pSiteMapSizer = nullptr;
  wxBoxSizer* m_pTopSizer = nullptr;
  std::map<UINT, wxWindow*> m_buttons;
  std::map<UINT, wxRadioButton*> m_radios;
  wxRadioButton* m_noRadio[2] = {};
  wxImageList m_images{15, 15, true, 2};
  std::vector<wxTreeItemId> m_nodeItems;
  int m_nDrawnBuild = -1;
  bool m_bRefreshing = false;
};

// A check box picture of the toolkit's look, for the check marks of the workflow's trees.
wxBitmap MakeTavrinCheckPicture(wxWindow* pWin, bool bChecked, int nSize);

// The project dialogs and the review dialog as the program's modal dialogs.
void RegisterTavrinModeWindows();

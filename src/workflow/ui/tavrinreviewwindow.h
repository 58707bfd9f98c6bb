// The window of the review mode's subject dialog: the review file and its building information,
// the twenty section check buttons in three groups, and the "Check List" tree of review items
// with check boxes.
#pragma once

#include <map>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "src/workflow/tavrinreviewsubjectdlg.h"

class CClassTreeWnd;

class CTavrinReviewWindow : public wxDialog, public ITavrinReviewWnd {
 public:
  // OnInitDialog runs here.
  CTavrinReviewWindow(wxWindow* parent, CTavrinReviewSubjectDlg* pDlg);
  ~CTavrinReviewWindow() override;

  // ITavrinReviewWnd
  void Refresh() override;
  void EndDialog(int nResult) override;

  CClassTreeWnd* GetTree() const { return m_pTree; }
  wxWindow* GetButton(UINT nID) const;

 private:
  void RebuildTree();
  void AddNode(const wxTreeItemId& parent, const T_REVIEW_NODE* pNode);
  void OnTreeLeftDown(wxMouseEvent& event);
  void OnClose(wxCloseEvent& event);

  CTavrinReviewSubjectDlg* m_pDlg;
  wxTextCtrl* m_pPath = nullptr;
  wxChoice* m_pCombos[CTavrinBuildingInfo::COMBO_COUNT] = {};
  wxTextCtrl* m_pCounts[3] = {};
  CClassTreeWnd* m_pTree = nullptr;
  std::map<UINT, wxWindow*> m_buttons;
  std::map<const T_REVIEW_NODE*, wxTreeItemId> m_items;
  wxImageList m_images{16, 16, true, 14};
  wxImageList m_states{16, 16, true, 2};
  int m_nDrawnShape = -1;
};

void RegisterTavrinReviewWindow();

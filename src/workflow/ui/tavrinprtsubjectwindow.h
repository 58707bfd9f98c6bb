// The practice dialog's window: the subject tree in "General Info.", the subject's preview page
// in "Preview", OK and "&Close" (and the two arrow buttons it keeps hidden). It turns the tree's
// and the buttons' events into calls of CTavrinPrtSubjectDlg. RegisterTavrinPrtSubjectWindow
// makes the dialog answer its modal requests.
#pragma once

#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

#include "src/workflow/tavrinprtsubjectdlg.h"

class CClassTreeWnd;
class CTavrinHtmlView;
class wxButton;

class CTavrinPrtSubjectWindow : public wxDialog, public ITavrinPrtSubjectWnd {
 public:
  static constexpr int IDC_TREE = 1230;
  static constexpr int IDC_NEXT = 1262;
  static constexpr int IDC_PREV = 1263;

  CTavrinPrtSubjectWindow(wxWindow* parent, CTavrinPrtSubjectDlg* pDlg);
  ~CTavrinPrtSubjectWindow() override;

  CClassTreeWnd* GetTreeWnd() const { return m_pTree; }
  CTavrinHtmlView* GetHtmlView() const { return m_pHtml.get(); }

  // ITavrinPrtSubjectWnd
  void SetCaption(const std::string& caption) override;
  void FillTree(const std::vector<T_TAVRIN_SUBJECT_NODE>& nodes) override;
  void SelectNode(int nNode) override;
  int GetSelectedNode() const override;
  bool HasPageView() const override;
  void ShowPage(const std::string& path) override;
  void HideArrowButtons() override;
  void EndDialog(int nCode) override;

 private:
  void OnSelChanged(wxTreeEvent& event);
  void OnActivated(wxTreeEvent& event);
  void OnButton(wxCommandEvent& event);

  CTavrinPrtSubjectDlg* m_pDlg;
  CClassTreeWnd* m_pTree;
  wxButton* m_pNext;
  wxButton* m_pPrev;
  std::unique_ptr<CTavrinHtmlView> m_pHtml;
  wxImageList m_images;
  std::vector<wxTreeItemId> m_items;  // by row
};

// Answers the modal requests "CTavrinPrtSubjectDlg" (params "option", "group", "subject").
void RegisterTavrinPrtSubjectWindow();

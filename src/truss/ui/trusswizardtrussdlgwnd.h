// The window of the space-truss dialog (760): the left column with the pattern list, the size
// panel of the dialog's kind (the other three are parked below the visible part and hidden),
// the height, material, sections and the joint self-weight; the guide area, the bottom row and
// the progress bar as in the plane-truss dialog. What the controls do is CTrussWizardTrussDlg's.
// The dialog is modeless and known to the document's modeless-dialog manager while it is open.
#pragma once

#include <memory>

#include "platform/ui/dlgmove.h"
#include "src/truss/trussdlgview.h"
#include "src/truss/trusswizardtrussdlg.h"

class CTrussPreviewWnd;
class wxGauge;

class CTrussWizardTrussDlgWnd : public MDlgMove, public ITrussDlgView {
 public:
  // Made with the kind of CTrussWizardTrussDlg::s_nTrussType.
  explicit CTrussWizardTrussDlgWnd(wxWindow* pParent);
  ~CTrussWizardTrussDlgWnd() override;

  CTrussWizardTrussDlg* GetLogic() const { return m_pLogic.get(); }
  CTrussPreviewWnd* GetPreviewWnd() const { return m_pPreview.get(); }

  std::string GetText(UINT nID) const override;
  void SetText(UINT nID, const std::string& text) override;
  bool IsChecked(UINT nID) const override;
  void SetCheck(UINT nID, bool bCheck) override;
  void EnableCtrl(UINT nID, bool bEnable) override;
  void ShowCtrl(UINT nID, bool bShow) override;
  void SetListItems(UINT nID, const std::vector<std::string>& items, int nSel) override;
  int GetListSel(UINT nID) const override;
  void SetListSel(UINT nID, int nSel) override;
  void SetFocusTo(UINT nID) override;
  void FocusNextAfter(UINT nID) override;
  void SetTitle(const std::string& title) override;
  void ShowProgressRow(bool bShow) override;
  CTextProgressCtrl* GetProgress() override;
  ITrussPreview* GetPreview() override;
  void DestroyDialog() override;
  void MoveCtrlsToTopOf(const std::vector<UINT>& ids, UINT nFrom, UINT nTo) override;
  void ShowPatternPicture(int nTrussType, int nPattern) override;

 protected:
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Progress;
  wxWindow* Ctrl(UINT nID) const;
  void Build();
  void BindEvents();

  std::unique_ptr<CTrussWizardTrussDlg> m_pLogic;
  std::unique_ptr<CTrussPreviewWnd> m_pPreview;
  std::unique_ptr<Progress> m_pProgress;
  wxGauge* m_pGauge = nullptr;
  bool m_bDestroying = false;
};

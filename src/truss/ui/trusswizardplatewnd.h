// The window of the plane-truss dialog (7367): the controls laid out as the dialog template
// places them, the pattern list with pictures drawn from the generator, the guide picture and
// the preview. What the controls do is CTrussWizardPlate's. The dialog is modeless and known to
// the document's modeless-dialog manager while it is open.
#pragma once

#include <memory>

#include "platform/ui/dlgmove.h"
#include "src/truss/trussdlgview.h"
#include "src/truss/trusswizardplate.h"

class CTrussPreviewWnd;
class wxBitmap;
class wxGauge;

class CTrussWizardPlateWnd : public MDlgMove, public ITrussDlgView {
 public:
  explicit CTrussWizardPlateWnd(wxWindow* pParent);
  ~CTrussWizardPlateWnd() override;

  // Shows the open plane-truss dialog, or makes one; the dialog.
  static CTrussWizardPlateWnd* Open(wxWindow* pParent);

  // The small picture of a view button of the guide area (both truss dialogs).
  static wxBitmap DrawViewButton(UINT nID, int size);

  CTrussWizardPlate* GetLogic() const { return m_pLogic.get(); }
  CTrussPreviewWnd* GetPreviewWnd() const { return m_pPreview.get(); }

  std::string GetText(UINT nID) const override;
  void SetText(UINT nID, const std::string& text) override;
  bool IsChecked(UINT nID) const override;
  void SetCheck(UINT nID, bool bCheck) override;
  void EnableCtrl(UINT nID, bool bEnable) override;
  void ShowCtrl(UINT nID, bool bShow) override;
  void SetListItems(UINT nID, const std::vector<std::string>& items, int nSel) override;
  int GetListSel(UINT nID) const override;
  void SetFocusTo(UINT nID) override;
  void FocusNextAfter(UINT nID) override;
  void SetTitle(const std::string& title) override;
  void ShowProgressRow(bool bShow) override;
  CTextProgressCtrl* GetProgress() override;
  ITrussPreview* GetPreview() override;
  void DestroyDialog() override;

 protected:
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Progress;
  wxWindow* Ctrl(UINT nID) const;
  void Build();
  void BindEvents();

  std::unique_ptr<CTrussWizardPlate> m_pLogic;
  std::unique_ptr<CTrussPreviewWnd> m_pPreview;
  std::unique_ptr<Progress> m_pProgress;
  wxGauge* m_pGauge = nullptr;
  bool m_bDestroying = false;
};

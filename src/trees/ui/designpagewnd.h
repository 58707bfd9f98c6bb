// The design result pages on screen: a web view in a maximised tab that shows the page file of
// the current model, or a page of our own saying that the file is not there. The views' classes
// come from the frame's view list; the program makes one of these for each of them.
#pragma once

#include <wx/filesys.h>

#include <filesystem>
#include <string>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/types.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/webview.h"
#include "src/trees/designpage.h"

// Loads the page of the kind for the current model into the web view: the page file when it
// exists, our own page naming it when it does not, nothing without a model. The path loaded
// (empty for none or a missing file).
std::string LoadDesignPage(calyra::IWebView* pWeb, CDesignPage::EKind eKind);

template <class ViewBase>
class TDesignPageWnd : public ViewBase {
 public:
  static constexpr UINT kFilePrintId = 57607;

  TDesignPageWnd(wxWindow* pParent, CDesignPage::EKind eKind)
      : m_eKind(eKind), m_pWeb(calyra::MakeWebView(pParent)) {
    m_pWeb->EnableContextMenu(false);
    this->AddCommandMap({{kFilePrintId, kFilePrintId, [this](UINT) { m_pWeb->Print(); }}});
    this->AddUpdateMap({{ID_FILE_SAVE, ID_FILE_SAVE, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }},
                        {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }}});
  }
  wxWindow* GetWnd() const { return m_pWeb->GetWindow(); }
  calyra::IWebView* GetWebView() const { return m_pWeb; }
  const std::string& GetLoadedPath() const { return m_strLoaded; }

  void OnInitialUpdate() override {
    ViewBase::OnInitialUpdate();
    SetPageTitle();
    Reload();
    SetPageTitle();
  }
  // Shows the page again (the command of an open page).
  void Reload() { m_strLoaded = LoadDesignPage(m_pWeb, m_eKind); }

 private:
  void SetPageTitle() {
    const std::string title = CMsgDll::pfuncLoadStr(CDesignPage::GetTitleKey(m_eKind));
    this->SetWindowTitleName(title);
    if (CFrameWnd* pFrame = this->GetParentFrame()) {
      pFrame->ShowWindow(SW_SHOWMAXIMIZED);
      pFrame->SetWindowText(title);
    }
  }

  CDesignPage::EKind m_eKind;
  calyra::IWebView* m_pWeb;
  std::string m_strLoaded;
};

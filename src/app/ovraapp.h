// The application: start-up, the command line, the application commands and shut-down.
#pragma once

#include <memory>
#include <string>

#include "platform/base/appbase.h"
#include "src/common/commandids.h"

class CMainFrame;

class COvraApp : public CAppBase {
 public:
  COvraApp();
  ~COvraApp() override;

  // A plain start shows the start page; when a program ended without a clean exit and left the
  // restore copy of a model without a file, the newest such copy is offered first.
  BOOL InitInstance() override;
  // A clean exit: the restore copy of this program's model without a file goes.
  int ExitInstance() override;
  // F1 asks for help: remember it and post ID_HELP to the main window; the key goes on.
  BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A model file is checked whole (CDBDoc::CheckModelFile) before the open model is closed.
  // Without an open model there is none to keep: the check's read is the open's.
  BOOL CheckDocumentFile(const std::string& path) override;
  void OnCheckedDocumentFileDone() override;

  std::string GetAutoVerifyFile() const override { return m_strAutoVerifyFile; }
  CFrameWnd* GetStartPageFrame();
  static std::string GetFileBrowserName() { return FILE_BROWSER_NAME; }
  void RegisterDocTemplates();

  // Application commands.
  void OnAppAbout();
  void OnShowStartPage();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnHelp();
  void OnAppExit();
  // Asks whether to open the leftover restore copy: yes opens it as a new model (TRUE), no
  // removes it, cancel keeps it for the next start.
  BOOL OfferLeftoverRestoreFile(const std::string& path);

  CDocTemplate* GetStartPageTemplate() const { return m_pStartPageTemplate; }
  bool IsHelpRequested() const { return m_nHelpRequested != 0; }
  bool IsExiting() const override { return m_bExiting != 0; }
  CDynModuleMgr& GetDynModuleMgr() { return m_moduleMgr; }

  // The profile section of the saved window layout.
  static constexpr const char* kWorkspaceSection = "Workspace";

 private:
  CDocTemplate* m_pStartPageTemplate = nullptr;
  std::string m_strAutoVerifyFile;
  CDynModuleMgr m_moduleMgr;
  int m_nHelpRequested = 0;
  int m_bExiting = 0;
  std::unique_ptr<CMainFrame> m_pMainFrame;
};

COvraApp* GetOvraApp();

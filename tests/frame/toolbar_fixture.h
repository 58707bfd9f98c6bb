// A main frame loaded without a display, with the real message catalogue, a profile in a
// temporary folder and a recorder for the modal requests: the toolbars, status bar and looks
// as the frame builds them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/db/dblib.h"
#include "shippedcatalogue.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/mainframe.h"
#include "src/frame/visualmanager.h"

// Builds a CMainFrame inside the test process and takes it down again. SetUp resets the
// process-wide state and installs the modal handler; a test then calls Load to make the frame and,
// where it needs a document, NewModel. TearDown closes the documents while the frame still exists,
// and only afterwards removes the handler and resets the shared state.
class ToolBarFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    CDBLib::ResetUseOldSkin();
    CVisualManagerOvra2014::ResetForTest();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    LoadShippedCatalogue();
    // The handler reads answer at the time of each request, so a test sets it beforehand, and the
    // same answer serves every request until it is changed. It captures this, so TearDown must
    // remove it.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.kind + ":" + r.text);
      requests.push_back(r);
      return answer;
    });
    app.RegisterDocTemplates();
  }
  void TearDown() override {
    app.CloseAllDocuments();
    // Cleared before the frame is destroyed, so the application never points to a dead window.
    app.m_pMainWnd = nullptr;
    frame.reset();
    CDockDlgBarImpl::GetInstance().DestroyPaneWindow();
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CDBLib::ResetUseOldSkin();
    CVisualManagerOvra2014::ResetForTest();
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
  }
  void Load() {
    frame = std::make_unique<CMainFrame>();
    // A failed assertion leaves only Load, not the calling test, and the main window then stays
    // unset.
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr));
    app.m_pMainWnd = frame.get();
    AfxSetMainWndHandle(frame->GetSafeHwnd());
  }
  COvraDoc* NewModel() {
    app.OnFileNew();
    // Gives null when there is no model document or it has another type, so callers assert on the
    // result.
    return dynamic_cast<COvraDoc*>(app.GetModelDocument());
  }
  // The commands posted so far, in order.
  std::vector<UINT> PostedCommands() const {
    std::vector<UINT> ids;
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
      if (m.message == WM_COMMAND) ids.push_back(static_cast<UINT>(m.wParam));
    return ids;
  }

  CTempFolder folder;
  // Declaration order matters: the folder must exist before its path is used here, and the
  // variable must be set before app below is constructed.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  std::vector<std::string> modal;
  std::vector<ModalRequest> requests;
  ModalResult answer{IDOK, {}, {}};
  FakeChildFactory children;
  COvraApp app;
  std::unique_ptr<CMainFrame> frame;
};

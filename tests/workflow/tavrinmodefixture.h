// The workflow's mode dialogs over the program's own documents without windows: a program folder
// of the test's own with the menus and the starter workflow content, the application with its
// main frame, model files saved by the test, and every modal request recorded and answered by
// kind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmctl.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/frame/mainframe.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinmenutree.h"
#include "tests/workflow/contenttree.h"

class TavrinModeTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    config.emplace("XDG_CONFIG_HOME", root.string());
    namespace fs = std::filesystem;
    const fs::path src = CALYRA_SOURCE_DIR;
    fs::create_directories(root / "res");
    fs::copy(src / "res" / "menus", root / "res" / "menus", fs::copy_options::recursive);
    fs::copy(src / "templates" / "Tavrin", root / "Tavrin", fs::copy_options::recursive);
    CProduct::SetProgramPathForTest(root.string() + "/");
    SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      if (r.kind == "MessageBox") messages.push_back(r.text);
      auto it = answers.find(r.kind);
      return it == answers.end() ? ModalResult{IDCANCEL, {}, {}} : it->second;
    });
    CMsgQueue::Clear();
    SetTavrinMode(0);
    SetTavrinCheckedMenuKeys({});
    app.RegisterDocTemplates();
    frame.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr);
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
  }
  void TearDown() override {
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    AfxSetMainWndHandle(0);
    CMsgQueue::Clear();
    SetTavrinMode(0);
    SetTavrinCheckedMenuKeys({});
    config.reset();
    ContentTreeTest::TearDown();
  }

  // Saves a model with a control record (when given) and stories per module.
  std::string SaveModel(const std::string& name, const T_MCTL_D* pMctl, const std::vector<UINT>& storyModules) {
    const std::string path = Path(name);
    COvraDoc doc;
    doc.m_bAutoDelete = false;
    doc.CDBDoc::OnNewDocument();
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    if (pMctl) db->GetTable<CClassMctl>()->TR_Add(1, *pMctl);
    UINT nKey = CClassStor::kFirstStoryKey + 1;
    for (UINT nMdul : storyModules) {
      T_STOR_D s;
      s.dHeight = 3.0;
      s.nMdulK = nMdul;
      db->GetClassStor()->TR_Add(nKey++, s);
    }
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }
  void AnswerFile(const std::string& kind, const std::string& path) { answers[kind] = ModalResult{IDOK, path, {}}; }
  static std::string Text(const std::string& key) { return CMsgDll::pfuncLoadStr(key); }
  // Whether 33831 is waiting in the queue for the main window.
  static bool WorkflowCommandPosted() {
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
      if (m.message == WM_COMMAND && m.wParam == kTavrinCmd) return true;
    return false;
  }
  bool Asked(const std::string& kind) const {
    for (const ModalRequest& r : requests)
      if (r.kind == kind) return true;
    return false;
  }

  std::map<std::string, ModalResult> answers;
  std::vector<ModalRequest> requests;
  std::optional<CScopedEnv> config;
  FakeChildFactory children;
  COvraApp app;
  CMainFrame frame;
};

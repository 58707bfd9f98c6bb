// The interpreter's surroundings without a display: a main frame that records the history
// lines, a model document, a model view that records what the selection keywords do, message
// output and modal requests that are recorded and answered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fakemainframe.h"
#include "recorders.h"
#include "shippedcatalogue.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/testenv.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/truss/trusseditmemb.h"

// The constructor makes this the current view, so the selection keywords reach it without being
// handed a pointer. Cases compare the log, which keeps the order of the calls.
struct RecView : CModelViewState {
  RecView() { SetCurMySelfST(this); }
  bool IsKVWPlaneViewMode() const override { return true; }
  int GetObjSelectMode() const override { return objSelectMode; }
  void SelectUsefulPrevious() override { log.push_back("previous"); }
  void SelectRecently() override { log.push_back("last"); }
  void SelectAll() override { log.push_back("all"); }
  void UnselectModeRect(int n) override { log.push_back("remove " + std::to_string(n)); }
  void SelectModeReset() override { log.push_back("add"); }
  int objSelectMode = 0;
  std::vector<std::string> log;
};

// The interpreter, catalogue, printer, modal handler and switches are process-wide, so they are
// set before each case and put back after it. Otherwise one case would change the result of the
// next.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    // A failed assertion here skips the case's body, but TearDown still runs.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgPrinter::SetPrinter(&printer);
    // A message box is recorded by its text and other requests by their kind. The answer is read
    // at each request, so a case may change modalAnswer between two inputs.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      return ModalResult{modalAnswer, {}, {}};
    });
    // The document is a member of the fixture, so the framework must not delete it.
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
    h = CCommandHelper::GetInstance();
    h->ResetForTest();
    // The cases start without selection keywords (the program starts with them on).
    I_ModelBase::m_bCanSelectMode = false;
  }
  // The modal handler captures this and the printer is a member, so both must be unhooked before
  // the fixture is destroyed; the static holders would otherwise keep dangling pointers.
  void TearDown() override {
    h->ResetForTest();
    I_ModelBase::m_bCanSelectMode = false;
    I_ModelBase::SetMembDirectEditMode(0);
    CTrussEditMemb::GetInstance()->SetEditMode(false);
    CUnitCtrl::SetModelLengthFactor(1.0);
    SetModalHandler(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
  }

  // The pointer is called without a null test, so this works only while a loader is installed.
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
  // Goes straight to the interpreter, past the input line, with the same TRUE the command window
  // passes.
  int Type(const std::string& text) { return h->OnCommandLineInput(text, TRUE); }
  CCommandLineEdit* Line() { return frame.GetCommandBar()->GetCommandWnd()->GetCommandLineEdit(); }
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const PrintedLine& l : frame.printed) out.push_back(l.text);
    return out;
  }
  // The WM_COMMAND ids posted to the main frame so far (low word, then notify code).
  std::vector<std::pair<UINT, UINT>> Posted() const {
    // The queue is read without being pumped, so the messages stay pending and later calls return
    // them again. Messages to other windows are skipped.
    std::vector<std::pair<UINT, UINT>> out;
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
      if (m.hWnd == frame.GetSafeHwnd() && m.message == WM_COMMAND) out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
    return out;
  }
  std::string Echo(const std::string& keyword, const char* nameKey) const {
    return DBFormatMessage(T("IDS_MAIN_CMD_COMMAND_s"), keyword) + " (" + T(nameKey) + ")";
  }

  // Declared before the app, which takes its address, and so also destroyed after it.
  FakeMainFrame frame;
  FrameApp app{&frame};
  CDBDoc doc;
  RecView view;
  RecPrinter printer;
  std::vector<std::string> modal;
  int modalAnswer = IDCANCEL;
  CCommandHelper* h = nullptr;
};

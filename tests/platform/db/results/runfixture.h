// Test helper for runs: a document with one member, a recording frame window, update connector,
// message printer and regression link writing into one event log, and scripted engines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmemb.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelfile.h"
#include "platform/db/unitctrl.h"
#include "support/scriptedengine.h"

namespace runtest {

using Log = std::vector<std::string>;

// The frame: records the commands delivered to it ("cmd 34688").
struct RecFrame : CWndTarget {
  // Being the main window is what brings the run's commands here; the destructor resets the handle
  // so that none is sent to a destroyed frame.
  explicit RecFrame(Log& l) : log(l) { AfxSetMainWndHandle(GetSafeHwnd()); }
  ~RecFrame() override { AfxSetMainWndHandle(0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_COMMAND) log.push_back("cmd " + std::to_string(wParam));
    return 0;
  }
  Log& log;
};

// The codes a run sends ("code 8"; "code 3 post" for a write of the result database).
struct RecConnector : CDBUpdateConnector {
  RecConnector(Log& l, CDBDoc& d) : log(l), doc(d) {}
  void OnUpdate(CView*, long lHint, CObject* pHint) override {
    // Other codes are dropped, so unrelated updates cannot disturb tests that compare the whole
    // log. A code missing here stays invisible to every test.
    static const long kKnown[] = {3, 7, 8, 10, 21, 36, 44};
    if (std::find(std::begin(kKnown), std::end(kKnown), lHint) == std::end(kKnown)) return;
    std::string s = "code " + std::to_string(lHint);
    if (lHint == UPDATE_RECORDS_COMMITTED) {
      auto* h = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint);
      // A hint that is absent or of another type gives a null pointer and is logged as " model".
      s += (h && h->pDB == doc.GetMDBCtrl()->GetDBPost()) ? " post" : " model";
    }
    log.push_back(s);
  }
  Log& log;
  CDBDoc& doc;
};

struct RecPrinter : CMsgPrinter {
  // The former printer is read before this one is installed, and the destructor puts it back, so
  // nested printers must go in reverse order of creation.
  explicit RecPrinter(Log& l) : log(l), prev(CMsgPrinter::GetPrinter()) { CMsgPrinter::SetPrinter(this); }
  ~RecPrinter() override { CMsgPrinter::SetPrinter(prev); }
  void PrintMessage(const std::string& text, int) override { log.push_back("line " + text); }
  Log& log;
  CMsgPrinter* prev;
};

struct RecRegression : IRegressionInterface {
  // No former instance is kept, so only one of these should live at a time; the loops create one
  // in each round.
  explicit RecRegression(Log& l) : log(l) { m_pInstance = this; }
  ~RecRegression() override { m_pInstance = nullptr; }
  void Disconnect() override {}
  int SetRunFinished(int nQuery) override {
    log.push_back("finished " + std::to_string(nQuery));
    return 1;
  }
  Log& log;
};

// Counts whole entries only: "code 3" does not match "code 3 post".
inline size_t Count(const Log& log, const std::string& e) {
  return static_cast<size_t>(std::count(log.begin(), log.end(), e));
}
inline size_t CountPrefix(const Log& log, const std::string& prefix) {
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}
// Gives the first occurrence, or -1, which is less than any real index. A missing left side would
// therefore pass EXPECT_LT, so pair an order check with a Count.
inline ptrdiff_t IndexOf(const Log& log, const std::string& e) {
  auto it = std::find(log.begin(), log.end(), e);
  return it == log.end() ? -1 : it - log.begin();
}

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unit settings and the message queue outlive a single test, so both are reset first.
    CUnitCtrl::ResetDocSettings();
    CMsgQueue::Clear();
    doc.OnNewDocument();
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    {
      CDBCommandGuard step(db, "member");
      T_MEMB_D m;
      m.nMembType = 1;
      m.nSectK = 1;
      db->GetClassMemb()->PrivateAdd(1, m);
    }
    // Drops the step that added the member, so a test's Undo reaches only its own changes.
    db->GetUndoCtrl()->Clear();
    // RunThreadTest replaces this with the threaded executor after calling this SetUp.
    doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());
    analysis = std::make_shared<CScriptedEngine>();
    analysis->SetPackage(CScriptedEngine::MakeStaticPackage({7}, 0.001));
    design = std::make_shared<CScriptedEngine>();
    design->SetPackage(CScriptedEngine::MakeDesignPackage({1}, 0.5));
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    // Created last, so that codes sent during the set-up stay out of the log.
    connector = std::make_unique<RecConnector>(log, doc);
  }
  void TearDown() override {
    // The connector goes first and records nothing of the discard; the queue is emptied last, so
    // that no message reaches the next test.
    connector.reset();
    doc.GetRunCtrl()->CancelAndDiscard();
    CMsgQueue::Clear();
  }
  // The result database as a save writes it.
  std::vector<unsigned char> PostBytes() {
    // An empty model is encoded beside the results, so the bytes do not change with the document's
    // model.
    DB_CDataBase empty(DBKIND_MODEL);
    return CModelFile::Encode(empty, *doc.GetMDBCtrl()->GetDBPost());
  }
  // Changes the member's section in one committed step.
  void ChangeMember(UINT nSectK) {
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    CDBCommandGuard step(db, "change");
    // Edits a copy, and the table changes only through PrivateModify. Member 1 must exist, since
    // the result of Find is dereferenced unchecked.
    T_MEMB_D m = *db->GetClassMemb()->Find(1);
    m.nSectK = nSectK;
    db->GetClassMemb()->PrivateModify(1, m);
  }

  // Members are destroyed in reverse order, so the log must stay first: the recorders and the
  // document's signals may use it until they are gone.
  Log log;
  CDBDoc doc;
  RecFrame frame{log};
  RecPrinter printer{log};
  std::unique_ptr<RecConnector> connector;
  std::shared_ptr<CScriptedEngine> analysis;
  std::shared_ptr<CScriptedEngine> design;
};

}  // namespace runtest

// The group tree on an in-memory tree over a new model, for the tests of its commands: the
// modal requests answered from a queue, the message lines and the main window's commands
// recorded, and helpers that add groups and read the tables back.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/frame/mainframebaseimpl.h"
#include "src/trees/groupworksctrl.h"
#include "tests/recorders.h"
#include "tests/shippedcatalogue.h"

namespace grouptreetest {

// The tree whose group adds can be made to fail from the nth on, and whose column groups have
// base plates where the test says so.
class CmdTree : public CGroupWorksCtrl {
 public:
  int nFailAtAdd = 0;
  int nAdds = 0;
  std::set<UINT> basePlates;

 protected:
  BOOL ExistBasePlate(UINT nGroupK) const override { return basePlates.count(nGroupK) ? TRUE : FALSE; }
  BOOL AddGroupRecord(CClassMgrp* pMgrp, UINT nKey, const T_MGRP_D& rec) override {
    if (++nAdds == nFailAtAdd) return FALSE;
    return CGroupWorksCtrl::AddGroupRecord(pMgrp, nKey, rec);
  }
};

// The frame's command services, recorded.
class RecFrame : public I_MainFrameBaseImpl {
 public:
  std::vector<std::string> calls;
  void EndCommand(int nCancel, int nUnselect) override {
    calls.push_back("end " + std::to_string(nCancel) + "," + std::to_string(nUnselect));
  }
  int RunCommandKeyword(const std::string& line) override {
    calls.push_back(line);
    return 1;
  }
};

class GroupTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    {
      CDBCommandGuard step(db, "fixture");
      T_SECT_D sect;
      sect.strName = "H400";
      db->GetTable<CClassSect>()->PrivateAdd(1, sect);
      for (UINT k = 1; k <= 4; ++k) {
        T_MEMB_D m;
        m.nMembType = 201;
        m.nNo = k;
        m.nSectK = 1;
        db->GetClassMemb()->PrivateAdd(k, m);
      }
    }
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
    tree.BuildGroupTree(1);
    CMsgPrinter::SetPrinter(&printer);
    m_old = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      if (answers.empty()) return ModalResult{IDCANCEL, {}, {}};
      ModalResult r = answers.front();
      answers.pop_front();
      return r;
    });
  }
  void TearDown() override {
    SetModalHandler(m_old);
    CMsgPrinter::SetPrinter(nullptr);
    // The texts go back to their keys for the tests that follow.
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }

  CClassMgrp* Mgrp() { return db->GetTable<CClassMgrp>(); }
  CClassUgrp* Ugrp() { return db->GetTable<CClassUgrp>(); }
  UINT AddUgrp(const std::string& name, int nType) {
    const UINT k = Ugrp()->GetNewKey();
    T_UGRP_D u;
    u.strName = name;
    u.nType = nType;
    Ugrp()->PrivateAdd(k, u);
    return k;
  }
  UINT AddGroup(const std::string& name, int nType, UINT nUgrpK, const std::vector<UINT>& membs = {}, int nFix = 0) {
    const UINT k = Mgrp()->GetNewKey();
    T_MGRP_D r;
    r.strName = name;
    r.nType = nType;
    r.nUgrpK = nUgrpK;
    r.membs = membs;
    r.nFixGroup = nFix;
    Mgrp()->PrivateAdd(k, r);
    return k;
  }
  HTREEITEM Find(const std::string& text) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemText(h) == text) return h;
    return 0;
  }
  HTREEITEM FindCode(UINT nCode) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode) return h;
    return 0;
  }
  // The item of a member group (items change with every rebuild).
  HTREEITEM ItemOf(UINT nGroupK) const {
    for (const auto& [h, k] : tree.GetGroupMap())
      if (k == nGroupK) return h;
    return 0;
  }
  void Select(std::initializer_list<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
  }
  // The answer of an input strip: its lines' texts.
  void AnswerStrip(const std::string& first, const std::string& second = "") {
    ModalResult r{IDOK, {}, {{"1.text", first}}};
    if (!second.empty()) r.values["2.text"] = second;
    answers.push_back(r);
  }
  // "name|type|user group name|fixed" of every group in key order.
  std::vector<std::string> Groups() {
    std::vector<std::string> out;
    for (const auto& [k, r] : Mgrp()->GetRecords()) {
      const T_UGRP_D* u = Ugrp()->Find(r.nUgrpK);
      out.push_back(r.strName + "|" + std::to_string(r.nType) + "|" + (u ? u->strName : "-") + "|" +
                    std::to_string(r.nFixGroup));
    }
    return out;
  }
  std::vector<std::string> UserGroups() {
    std::vector<std::string> out;
    for (const auto& [k, r] : Ugrp()->GetRecords()) out.push_back(r.strName);
    return out;
  }
  int Undos() { return db->GetUndoCtrl()->GetUndoCount(); }

  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CMemTreeKit kit;
  CmdTree tree;
  RecPrinter printer;
  std::vector<ModalRequest> requests;
  std::deque<ModalResult> answers;
  ModalHandler m_old;
};

using Strings = std::vector<std::string>;
using Strings = std::vector<std::string>;

// The main window: the commands it was sent.
class CommandFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  CommandFrame() {
    AddCommandMap({{0, 0xFFFF, [this](UINT nID) { commands.push_back(nID); }}});
  }
};

}  // namespace grouptreetest

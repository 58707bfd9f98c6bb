// The fixture of the model works tree's command tests: a small model of four stories on three
// plans, beams, a column and a wall, load cases and a support, shown in a plan view; a main frame
// that records the commands sent to it and answers the grid display's check mark.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/postresults.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/app/treeworkshostimpl.h"
#include "src/command/commandframe.h"
#include "src/dialogs/generalinputdlg.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/worktree/treeworksctrl.h"


namespace {

// Serves as the string loader while a test runs. A key outside the table comes back followed by
// %s, so a formatted message shows both its key and its argument; the last entry turns
// CCmdInfoStoryDlg into "n/a CCmdInfoStoryDlg".
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"IDS_MAIN_WORKSTREE_50000F", "0F"},
      {"IDS_MAIN_WORKSTREE_M50000", "M0"},
      {"IDS_MAIN_WORKSTREE_P50000", "P0"},
      {"IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s", "n/a %s"},
  };
  auto it = texts.find(key);
  return it == texts.end() ? key + " %s" : it->second;
}

// The main frame: the commands sent to it, the section-list requests and the message lines.
class TreeFrame : public CFrameWnd, public ICommandFrame {
 public:
  struct SectRequest {
    WPARAM key;
    LPARAM membType;
  };
  TreeFrame() {
    // The range takes in every 16-bit command number. A command is recorded before the grid
    // display's switch flips, and the update entry below reports the flipped state as the check
    // mark.
    AddCommandMap({{0, 0xFFFF, [this](UINT nID) {
                     commands.push_back(nID);
                     if (nID == kGridDisplay) bGridOn = !bGridOn;
                   }}});
    AddUpdateMap({{kGridDisplay, kGridDisplay, [this](CCmdUI* pUI) { pUI->SetCheck(bGridOn ? 1 : 0); }}});
    AddMessageMap({{RegisterWindowMessage("WM_PROP_SECT_LIST"), [this](WPARAM w, LPARAM l) -> LRESULT {
                      sectRequests.push_back({w, l});
                      return 0;
                    }}});
  }
  CCommandBar* GetCommandBar() const override { return nullptr; }
  void PrintMessage(int, int, const std::string& text) override { lines.push_back(text); }
  BOOL IsUndoListShown() const override { return FALSE; }
  void SetUndoListShown(BOOL) override {}

  static constexpr UINT kGridDisplay = 33052;
  bool bGridOn = false;
  std::vector<UINT> commands;
  std::vector<SectRequest> sectRequests;
  std::vector<std::string> lines;
};

enum : UINT {
  kBase = 200000,
  k1F = 200001,
  k2F = 200002,
  k3F = 200003,
  k4F = 200004,
  // Beam sections, the third one with a key above 16 bits.
  kB1 = 11,
  kB2 = 12,
  kB3 = 70000,
  kMatl = 5,
};

// Stories 1F (plan 1), 2F and 3F (plan 2), 4F (plan 3), 2F current and shown in a plan view; a
// column on 1F, a beam on 2F and 3F, a brick wall on 4F; a material. Load cases 1 (dead), 2 (wind) and 3
// (live): wall loads of case 1, point loads of cases 1 and 3; a slab load type. A support.
class TreeCmdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    CDBLib::SetIsCalyra(FALSE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    CTreeWorksHostImpl::Install();
    {
      CDBCommandGuard step(db, "fixture");
      db->GetTable<CClassPlan>()->PrivateAdd(2, T_PLAN_D{"P2", 0, 0});
      db->GetTable<CClassPlan>()->PrivateAdd(3, T_PLAN_D{"P3", 0, 0});
      const struct {
        UINT nKey;
        const char* name;
        UINT nPlanK;
      } stories[] = {{k1F, "1F", 1}, {k2F, "2F", 2}, {k3F, "3F", 2}, {k4F, "4F", 3}};
      for (const auto& s : stories) {
        T_STOR_D r;
        r.strName = s.name;
        r.dHeight = 3000;
        r.nPlanK = s.nPlanK;
        r.nTrlnK = 0;
        db->GetClassStor()->PrivateAdd(s.nKey, r);
      }
      for (UINT n = 1; n <= 8; ++n) {
        T_PONT_D p;
        p.x = 1000.0 * n;
        // Integer division puts two points on each story: 1 and 2 on 1F, 3 and 4 on 2F, up to 7
        // and 8 on 4F. The node pairs given to Memb below match this.
        p.nStorK = k1F + (n - 1) / 2;
        db->GetClassPont()->PrivateAdd(n, p);
      }
      auto sect = [&](UINT k, int nID, const char* name, int type) {
        T_SECT_D r;
        r.nID = nID;
        r.strName = name;
        r.nMembType = type;
        db->GetTable<CClassSect>()->PrivateAdd(k, r);
      };
      sect(kB1, 1, "B1", 201);
      sect(kB2, 2, "B2", 201);
      sect(kB3, 3, "B3", 201);
      sect(21, 1, "C1", 101);
      db->GetTable<CClassMatl>()->PrivateAdd(kMatl, T_MATL_D{"C24", "C", 25000, 0.2, 24});
      Memb(1, 101, 21, {1, 2}, k1F);
      Memb(2, 201, kB1, {3, 4}, k2F);
      Memb(3, 201, kB2, {5, 6}, k3F);
      Memb(4, 216, 0, {7, 8}, k4F);
      auto* pStld = db->GetTable<CClassStld>();
      pStld->PrivateAdd(1, T_STLD_D{"DL", "D"});
      pStld->PrivateAdd(2, T_STLD_D{"WX", "W"});
      pStld->PrivateAdd(3, T_STLD_D{"LL", "L"});
      // Case 2 gets no load of either kind, and the wall load below sits on member 2, the beam of
      // 2F.
      db->GetTable<CClassPtld>()->PrivateAdd(1, T_PTLD_D{1, 1, {}});
      db->GetTable<CClassPtld>()->PrivateAdd(2, T_PTLD_D{3, 3, {}});
      T_LNLD_D wall;
      wall.nKind = T_LNLD_D::KIND_WALL;
      wall.nLcK = 1;
      wall.nMembK = 2;
      db->GetTable<CClassLnld>()->PrivateAdd(1, wall);
      // A slab load type, which the branch shows no item for.
      db->GetTable<CClassSltp>()->PrivateAdd(1, T_SLTP_D{});
      T_SPTS_D spts;
      spts.strFix = "111111";
      db->GetTable<CClassSpts>()->PrivateAdd(1, spts);
    }
    // With 2F current, the plan view covers plan 2, which 2F and 3F share, and the story below,
    // 1F. Of members 1 to 4 only the wall on 4F then falls outside it.
    db->GetClassStor()->SetCurStor(k2F);
    // The guard's block has closed by now, so its step goes too; otherwise an Undo in a test could
    // take away the model itself.
    db->GetUndoCtrl()->Clear();
    view.SetDatabase(db);
    I_ModelBase::SetCurMySelfST(&view);
    app.m_pMainWnd = &frame;
    // A request is stored before it is answered. The handler reads answer at call time, so a test
    // may replace it midway; answer can fill r.values and returns the code. The handler captures
    // this fixture, so TearDown has to put the previous one back.
    prevModal = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      ModalResult r;
      r.code = answer(req, r);
      return r;
    });
    // The settings outlive the fixture, so they are saved before the load, boundary and
    // miscellaneous groups go to their defaults. Other settings keep their saved values in the
    // copy.
    ExportDisplaySetting::GET(savedLabels);
    GDisplaySetting clean = savedLabels;
    clean.SetDefaultLd();
    clean.SetDefaultBndr();
    clean.SetDefaultMisc();
    ExportDisplaySetting::SET(clean);
    // Tests look up items directly after SetUp, so the tree is attached last, once the model, the
    // current story and the view are in place.
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  // Undoes the settings that reach beyond the fixture. The labels and the modal handler return to
  // what SetUp saved; the string loader and the Calyra flag go to fixed values.
  void TearDown() override {
    ExportDisplaySetting::SET(savedLabels);
    SetModalHandler(prevModal);
    // The frame is declared after app and so destroyed before it; app must not keep its address.
    app.m_pMainWnd = nullptr;
    I_ModelBase::SetCurMySelfST(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
  }
  // Gives the member a type record of its own under the same key k, with the kind derived from the
  // member type. It writes with PrivateAdd, and SetUp calls it while its command guard is open.
  void Memb(UINT k, int type, UINT nSectK, std::vector<UINT> nodes, UINT nStorK) {
    T_MBTP_D t;
    t.nKind = CClassMbtp::GetKindByMembType(type);
    db->GetTable<CClassMbtp>()->PrivateAdd(k, t);
    T_MEMB_D m;
    m.nMembType = type;
    m.nSectK = nSectK;
    m.nMatlK = 0;
    m.nMbtpK = k;
    m.nStorK = nStorK;
    for (UINT n : nodes) m.nodes.push_back(n);
    db->GetClassMemb()->PrivateAdd(k, m);
  }

  // Returns the first match in tree order, or 0. Several items can share a code, so fits narrows
  // the choice and is asked only about items whose code already matches.
  HTREEITEM Find(UINT nCode, const std::function<bool(HTREEITEM)>& fits = nullptr) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode && (!fits || fits(h))) return h;
    return 0;
  }
  HTREEITEM Story(UINT nKey) const {
    return Find(TreeCode::STORY, [&](HTREEITEM h) { return tree.GetStoryKeyOfItem(h) == nKey; });
  }
  HTREEITEM Case(UINT nKey) const {
    return Find(TreeCode::LOAD_CASE, [&](HTREEITEM h) { return tree.GetLoadCaseKeyOfItem(h) == nKey; });
  }
  // The code alone does not tell which case a kind belongs to, so the case is read from the parent
  // item: 1 with WALL_LOADS finds the wall loads under case 1.
  HTREEITEM KindOfCase(UINT nCase, UINT nCode) const {
    return Find(nCode, [&](HTREEITEM h) { return tree.GetLoadCaseKeyOfItem(kit.GetParentItem(h)) == nCase; });
  }
  // Replaces the selection and makes the first item given the caret item. An empty list only
  // clears the selection and sets no caret.
  void Select(std::vector<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
    if (!items.empty()) kit.SetCaretItem(items.front());
  }
  static GDisplaySetting Labels() {
    GDisplaySetting s;
    ExportDisplaySetting::GET(s);
    return s;
  }
  std::vector<std::string> StoryNames() const {
    std::vector<std::string> names;
    for (const auto& [k, r] : db->GetClassStor()->GetRecords()) names.push_back(r.strName);
    return names;
  }
  int Undos() const { return db->GetUndoCtrl()->GetUndoCount(); }

  CWinApp app;
  TreeFrame frame;
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CModelViewState view{nullptr, CModelViewState::VIEW_PLANE};
  CMemTreeKit kit;
  CTreeWorksCtrl tree;
  ModalHandler prevModal;
  std::vector<ModalRequest> requests;
  // How the dialogs answer: cancelled unless a test says otherwise.
  std::function<int(const ModalRequest&, ModalResult&)> answer = [](const ModalRequest&, ModalResult&) {
    return IDCANCEL;
  };
  GDisplaySetting savedLabels;
};

using V = std::vector<UINT>;
using Names = std::vector<std::string>;

}  // namespace

// The label commands of the model document: the table's rules over the display settings, the
// label dialog's gate (no read without it), the solo labels and the reset of the load
// combination's result views.
#include "src/app/doclabel.h"

#include <set>

#include "app/doccommandfixture.h"
#include "src/app/doctemplates.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

using L = GDisplaySettingLabels;

GDisplaySetting Read() {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  return s;
}

void Write(const GDisplaySetting& s) { ExportDisplaySetting::SET(s); }

size_t CountRule(EDocLabelRule rule) {
  size_t n = 0;
  for (const T_DOC_LABEL_ROW& r : GetDocLabelRows()) n += r.rule == rule ? 1 : 0;
  return n;
}

// Checks the table's form: an id occurs once and is not in the command map too, a solo row has a
// reset and a switch but no flags, and a row of another rule has at least one flag. The totals add
// up as 42 + 11 + 51 + 2 = 106, so a new row needs its counts changed here.
TEST(DocLabelTable, CountsSampleRowsAndNoIdOfTheCommandMap) {
  std::set<UINT> ids;
  for (const T_DOC_LABEL_ROW& r : GetDocLabelRows()) {
    EXPECT_TRUE(ids.insert(r.nID).second) << r.nID;
    EXPECT_EQ(FindDocCommand(r.nID), nullptr) << r.nID << " is routed twice";
    if (r.rule == EDocLabelRule::SoloWithDlg) {
      EXPECT_EQ(r.FlagCount(), 0u) << r.nID;
      EXPECT_TRUE(r.reset && r.pSwitch) << r.nID;
    } else {
      EXPECT_GE(r.FlagCount(), 1u) << r.nID;
    }
  }
  // 16 flips and 26 option flips with the dialog; 10 solo labels and the wall opening; the Label
  // menu's 27 and the 24 single flips of the ids without a menu text; the two all-on rows.
  EXPECT_EQ(GetDocLabelRows().size(), 106u);
  EXPECT_EQ(CountRule(EDocLabelRule::FlipWithDlg), 42u);
  EXPECT_EQ(CountRule(EDocLabelRule::SoloWithDlg), 11u);
  EXPECT_EQ(CountRule(EDocLabelRule::Flip), 51u);
  EXPECT_EQ(CountRule(EDocLabelRule::AllOnOrFlip), 2u);

  EXPECT_EQ(FindDocLabel(34094)->FlagCount(), 2u);
  EXPECT_EQ(FindDocLabel(34594)->FlagCount(), 7u);
  EXPECT_EQ(FindDocLabel(34580)->FlagCount(), 3u);
  EXPECT_EQ(FindDocLabel(34580)->rule, EDocLabelRule::FlipWithDlg);
  // The same flags hang on two ids with different rules: 34580 flips each one and needs the
  // dialog, while 34056 treats them as a group.
  EXPECT_EQ(FindDocLabel(34056)->flags, FindDocLabel(34580)->flags);
  EXPECT_EQ(FindDocLabel(34583)->flags, FindDocLabel(34058)->flags);
  EXPECT_EQ(FindDocLabel(34903)->flags[0], FindDocLabel(34574)->flags[0]);
  EXPECT_EQ(FindDocLabel(34606)->rule, EDocLabelRule::Flip);
  EXPECT_EQ(FindDocLabel(34512)->pSwitch, &GLabelQPWBndr::m_bBndrRlsForDlg);
  EXPECT_EQ(FindDocLabel(34519)->reset, &L::SetDefaultProp);
  EXPECT_EQ(FindDocLabel(34129), nullptr);
}

TEST(DocLabelTable, AllOnOrFlipRule) {
  struct Case {
    std::vector<int> before, after;
  };
  const LabelFlag three[] = {&L::m_nBeamGeneral1, &L::m_nBeamGeneral2, &L::m_nBeamGeneral3};
  // Flags that are all on go off. Otherwise each zero becomes 1 and a nonzero value is kept, so
  // {0, 5, 0} gives {1, 5, 1}. The two-flag rows check that the rule stops at the end of its list.
  for (const Case& c : std::vector<Case>{{{1, 0, 0}, {1, 1, 1}},
                                         {{1, 1, 1}, {0, 0, 0}},
                                         {{0, 0, 0}, {1, 1, 1}},
                                         {{0, 5, 0}, {1, 5, 1}},
                                         {{1, 0}, {1, 1}},
                                         {{0, 0}, {1, 1}}}) {
    L s;
    const size_t n = c.before.size();
    for (size_t i = 0; i < n; ++i) s.*three[i] = c.before[i];
    ApplyAllOnOrFlip(s, std::span<const LabelFlag>(three, n));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(s.*three[i], c.after[i]) << i << " of case " << c.before[0];
    if (n == 2) {
      EXPECT_EQ(s.m_nBeamGeneral3, 0);  // a flag outside the list stays
    }
  }
}

// The display settings, the dialog switches and the picked keys are shared by the whole process.
// The fixture saves the settings, starts every test from a default record and puts everything back
// afterwards.
class DocLabelCommandTest : public doccmd::DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    saved = Read();
    GDisplaySetting clean;
    Write(clean);
    // The dialog's switches are static members and not part of the record just written, so they
    // need a reset of their own.
    GDisplaySetting::SetDefaultForDlg();
  }
  void TearDown() override {
    // The registration holds the address of a member of this fixture, so it is removed before the
    // fixture ends.
    CloseDialog();
    Write(saved);
    GDisplaySetting::SetDefaultForDlg();
    I_ModelBase::PONTKEY = I_ModelBase::MEMBKEY = 0;
    DocCommandTest::TearDown();
  }
  // The commands ask whether something is registered under the dialog's id, so the address of a
  // plain int is enough to count as an open dialog.
  void OpenDialog() { doc->GetDlgCtrl()->Register(IDD_LABEL_DLG, &dialog); }
  void CloseDialog() { doc->GetDlgCtrl()->Remove(IDD_LABEL_DLG); }
  // Collects a row's flag values in table order and passes over the empty places in the row's
  // list.
  static std::vector<int> Flags(const GDisplaySetting& s, const T_DOC_LABEL_ROW& r) {
    std::vector<int> out;
    for (LabelFlag f : r.flags)
      if (f) out.push_back(s.*f);
    return out;
  }

  GDisplaySetting saved;
  int dialog = 0;
};

TEST_F(DocLabelCommandTest, EveryFlipTwiceRestoresItsFlagsAndActsWithoutTheDialog) {
  for (const T_DOC_LABEL_ROW& r : GetDocLabelRows()) {
    if (r.rule != EDocLabelRule::Flip) continue;
    GDisplaySetting start = Read();
    start.*r.flags[0] = 1;  // one flag on, the others off: the flip must not make them equal
    Write(start);
    Command(r.nID);
    const GDisplaySetting once = Read();
    for (LabelFlag f : r.flags) {
      if (f) {
        // Each flag is compared with its own starting value, so a rule that set the whole group
        // alike would fail here for a row with more than one flag.
        EXPECT_EQ(once.*f, start.*f ? 0 : 1) << r.nID;
      }
    }
    Command(r.nID);
    EXPECT_EQ(Read(), start) << r.nID;
  }
}

TEST_F(DocLabelCommandTest, DialogCommandsReadNothingWithoutTheDialog) {
  const GDisplaySetting before = Read();
  // Taken after the test's own Read() and compared before the next one, because Read() goes
  // through the same access that is being counted.
  const unsigned reads = ExportDisplaySetting::GetReadCount();
  for (const T_DOC_LABEL_ROW& r : GetDocLabelRows())
    if (r.rule == EDocLabelRule::FlipWithDlg || r.rule == EDocLabelRule::SoloWithDlg) Command(r.nID);
  EXPECT_EQ(ExportDisplaySetting::GetReadCount(), reads);
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(GDisplaySetting::m_bMemberAttrLabelMode, 0);

  // Attr Bndr Release is the one option that acts without it; with the dialog the others act.
  Command(34606);
  EXPECT_EQ(Read().m_nFrameRelease, 1);
  EXPECT_EQ(Read().m_nBndrRelease, 1);
  OpenDialog();
  for (UINT id : {34498u, 34572u, 34594u, 34709u}) {
    Command(id);
    // These flags are still 0 from the clean start, so a single flip brings each of them to 1.
    for (int v : Flags(Read(), *FindDocLabel(id))) EXPECT_EQ(v, 1) << id;
  }
}

TEST_F(DocLabelCommandTest, BeamGeneralRuleAndItsDialogFlip) {
  const T_DOC_LABEL_ROW& row = *FindDocLabel(34056);
  GDisplaySetting s = Read();
  s.m_nBeamGeneral1 = 1;
  Write(s);
  // Three commands in a row starting from {1, 0, 0}: the mixed state goes all on, all on goes off,
  // and all off goes on again.
  for (const std::vector<int>& expected : std::vector<std::vector<int>>{{1, 1, 1}, {0, 0, 0}, {1, 1, 1}}) {
    Command(34056);
    EXPECT_EQ(Flags(Read(), row), expected);
  }
  // The dialog's Attr Beam General flips each flag on its own.
  s = Read();
  // The loop ended with all three on, so this gives {1, 0, 0} once more. Flipping each flag yields
  // {0, 1, 1}, whereas the group rule would have given {1, 1, 1}.
  s.m_nBeamGeneral2 = s.m_nBeamGeneral3 = 0;
  Write(s);
  OpenDialog();
  Command(34580);
  EXPECT_EQ(Flags(Read(), row), (std::vector<int>{0, 1, 1}));
}

TEST_F(DocLabelCommandTest, SoloLabelTurnsItsGroupOffAndOnlyItsSwitchOn) {
  // Turns on labels from several groups, so the test can tell those the command clears from those
  // it must leave alone.
  GDisplaySetting s = Read();
  s.m_nFrameRelease = s.m_nSupport = s.m_nElasticLink = s.m_nAttrOffset = 1;
  s.m_nDgnLfeg = s.m_nDgnWstf = 1;
  s.m_nBeamLoad = 1;
  s.m_object.m_nWallOpening = 1;
  Write(s);
  GLabelQPWBndr::m_bBndrSptsForDlg = 1;
  GLabelDesign::m_bDgnLffdForDlg = 1;
  OpenDialog();

  Command(34512);
  const GDisplaySetting after = Read();
  // A sum of 0 stands for four cleared flags, each of which was 1 before.
  EXPECT_EQ(after.m_nFrameRelease + after.m_nSupport + after.m_nElasticLink + after.m_nAttrOffset, 0);
  EXPECT_EQ(GLabelQPWBndr::m_bBndrRlsForDlg, 1);
  EXPECT_EQ(GLabelQPWBndr::m_bBndrSptsForDlg, 0);
  // The dialog's switches go off across groups, so this design switch is cleared although the
  // design labels themselves stay on.
  EXPECT_EQ(GLabelDesign::m_bDgnLffdForDlg, 0);
  EXPECT_EQ(GDisplaySetting::m_bMemberAttrLabelMode, 1);
  // Design and load labels are groups of their own.
  EXPECT_EQ(after.m_nDgnLfeg, 1);
  EXPECT_EQ(after.m_nDgnWstf, 1);
  EXPECT_EQ(after.m_nBeamLoad, 1);
  EXPECT_EQ(after.m_object.m_nWallOpening, 1);

  // The wall opening label resets the object labels to a new view's.
  Command(34508);
  EXPECT_EQ(Read().m_object.m_nWallOpening, 0);
  EXPECT_EQ(GLabelQPWObject::m_bQPWObjectForDlg, 1);
  EXPECT_EQ(GLabelQPWBndr::m_bBndrRlsForDlg, 0);
  EXPECT_EQ(Read().m_nBeamLoad, 1);
}

TEST_F(DocLabelCommandTest, SlabLoadOnOffAndDialogClosedActWithoutTheDialog) {
  Command(34911);
  // Sent twice on purpose: a flip would be back at 0, while this command sets the label on.
  Command(34911);
  EXPECT_EQ(Read().m_nSlabLoad, 1);
  Command(34912);
  EXPECT_EQ(Read().m_nSlabLoad, 0);
  doc->OnLabelSlabLoad();
  EXPECT_EQ(Read().m_nSlabLoad, 1);

  GLabelQPWLoad::m_bSdspForDlg = 1;
  GDisplaySetting::m_bMemberAttrLabelMode = 1;
  I_ModelBase::PONTKEY = 12;
  I_ModelBase::MEMBKEY = 34;
  const GDisplaySetting before = Read();
  // Clears the dialog's switches, its label mode and both picked keys but leaves the display
  // settings as they were, and does so with no dialog registered.
  Command(34523);
  EXPECT_EQ(GLabelQPWLoad::m_bSdspForDlg, 0);
  EXPECT_EQ(GDisplaySetting::m_bMemberAttrLabelMode, 0);
  EXPECT_EQ(I_ModelBase::PONTKEY, 0u);
  EXPECT_EQ(I_ModelBase::MEMBKEY, 0u);
  EXPECT_EQ(Read(), before);
  EXPECT_TRUE(log.empty());
}

// A building view that records the commands it is sent.
struct RecKVWView : GKVWView {
  // Reports the command as handled without passing it to the base class, so the view's real
  // reaction does not run and the log shows just what was sent.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (pLog) pLog->push_back("view " + std::to_string(nIndex) + " " + std::to_string(LOWORD(wParam)));
    return TRUE;
  }
  doccmd::Log* pLog = nullptr;
  int nIndex = 0;
};

TEST_F(DocLabelCommandTest, ChangeLoadCombResultResetsBuildingViewsThenClosesResultFrames) {
  int made = 0;
  // The capture copies the earlier factory before the assignment replaces it. Calling
  // children.makeView from inside would instead reach this same function again without end.
  children.makeView = [this, &made, base = children.makeView](const CRuntimeClass* c) -> CView* {
    if (c != RUNTIME_CLASS(GKVWView)) return base(c);
    auto* v = new RecKVWView;
    v->pLog = &log;
    v->nIndex = ++made;
    return v;
  };
  // Walks over a copy of the list, because destroying a frame can remove its view from the
  // document's own list.
  for (CView* v : std::vector<CView*>(doc->GetViews()))
    if (v->IsKindOf(RUNTIME_CLASS(GKVWView)) && v->GetParentFrame()) v->GetParentFrame()->DestroyWindow();
  app.CreateOrActivateFrame(RUNTIME_CLASS(GKVWView), true);
  app.CreateOrActivateFrame(RUNTIME_CLASS(GKVWView), true);
  CMsgQueue::Pump();
  Clear();

  // No result view: the building views are reset and nothing closes.
  const size_t live = children.LiveCount();
  Command(34129);
  EXPECT_EQ(log, (doccmd::Log{"view 1 33753", "view 2 33753"}));
  // Closing goes through the message queue, so the queue is emptied before the count; otherwise a
  // frame wrongly asked to close would still be counted as open.
  CMsgQueue::Pump();
  EXPECT_EQ(children.LiveCount(), live);

  // With result views: their frames close after the second walk.
  CFrameWnd* table = app.CreateOrActivateFrame(RUNTIME_CLASS(CTBPostView), true);
  // The graph library opens its multi-graph views itself.
  auto own = std::make_unique<FakeChild>();
  own->view = std::make_unique<CWQMMultiGraphView>();
  own->LoadFrame(IDR_MODELTYPE, 0, nullptr);
  own->view->SetParentFrame(own.get());
  own->SetActiveView(own->view.get());
  own->pGoLater = &children.goLater;
  doc->AddView(own->view.get());
  // The plain pointer is kept because own is empty after the move below, and the checks still need
  // the frame.
  CFrameWnd* graphs = own.get();
  children.children.push_back(std::move(own));
  ASSERT_TRUE(table && graphs);
  Clear();
  Command(34129);
  EXPECT_EQ(log, (doccmd::Log{"view 1 33753", "view 2 33753"}));
  // Both frames are still alive right after the command and go once the queue has run, so the
  // command asks for the closing and does not destroy them itself.
  EXPECT_TRUE(table->IsWindowAlive());
  EXPECT_TRUE(graphs->IsWindowAlive());
  CMsgQueue::Pump();
  EXPECT_FALSE(table->IsWindowAlive());
  EXPECT_FALSE(graphs->IsWindowAlive());
  // The two result frames are gone and the two building views remain, so the count is back at its
  // earlier value.
  EXPECT_EQ(children.LiveCount(), live);
}

}  // namespace

// The tracing-line strip over a model: what it opens with, what OK writes and how it undoes.
#include "src/dialogs/tracingmovedlg.h"

#include <gtest/gtest.h>

#include "dialogtesthelpers.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/undoctrl.h"
#include "shippedcatalogue.h"

namespace {

class TracingMoveTest : public ::testing::Test {
 protected:
  static constexpr UINT kStory = 200001;
  static constexpr UINT kLine = 7;

  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
    {
      // The story is added within a command step, whose scope closes before the undo history is
      // cleared.
      CDBCommandGuard step(DB(), "fixture");
      T_STOR_D s;
      s.strName = "1F";
      s.dHeight = 3000;
      s.nTrlnK = kLine;
      s.nTracingLvlType = 2;
      s.dTracingOffset = 300;
      DB()->GetClassStor()->PrivateAdd(kStory, s);
    }
    // Starts the history empty, so the tests can compare undo counts with 0 and 1 directly.
    DB()->GetUndoCtrl()->Clear();
  }
  void TearDown() override { CMsgDll::SetLoadStrFunc(nullptr); }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  // Reads a fresh copy on each call, so a check after OK or Undo sees the current record.
  T_STOR_D Story() {
    T_STOR_D s;
    DB()->GetClassStor()->Get(kStory, s);
    return s;
  }

  CDBDoc doc;
};

TEST_F(TracingMoveTest, OpensWithTheStorysTypeAndOffsetAndEnablesTheOffsetOnlyForType2) {
  CMainTracingMoveDlg dlg;
  dlg.SetTracingLine(kLine);
  EXPECT_EQ(dlg.GetStoryKey(), kStory);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetLevelTypes().size(), 3u);
  EXPECT_EQ(dlg.GetCurSel(), 2);
  EXPECT_EQ(dlg.GetOffsetText(), "300");
  EXPECT_TRUE(dlg.IsOffsetEnabled());
  // Moves from type 2 to 0 and then 1, so both types without an offset are checked against an edit
  // that started enabled.
  dlg.OnLevelTypeChanged(0);
  EXPECT_FALSE(dlg.IsOffsetEnabled());
  dlg.OnLevelTypeChanged(1);
  EXPECT_FALSE(dlg.IsOffsetEnabled());
}

TEST_F(TracingMoveTest, OkWritesTypeAndOffsetAsOneNamedUndoStep) {
  CScriptedDialogs dialogs;
  CMainTracingMoveDlg dlg;
  dlg.m_nPosX = 10;
  dlg.m_nPosY = 21;
  dlg.SetTracingLine(kLine);
  // Type 0 takes no offset, whatever the edit still shows.
  dialogs.Answer(CMainTracingMoveDlg::kClassName, IDOK, {{"sel", "0"}, {"offset", "300"}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Story().nTracingLvlType, 0);
  EXPECT_EQ(Story().dTracingOffset, 0.0);

  // These are the values shown before the scripted answer was applied, hence type 2 and offset 300
  // although the story now holds 0 and 0.
  const auto& shown = dialogs.shown[CMainTracingMoveDlg::kClassName].at(0);
  EXPECT_EQ(shown.at("posX"), "10");
  EXPECT_EQ(shown.at("posY"), "21");
  EXPECT_EQ(shown.at("label"), "수직위치");
  EXPECT_EQ(shown.at("sel"), "2");
  EXPECT_EQ(shown.at("offset"), "300");
  EXPECT_EQ(shown.at("offsetEnabled"), "1");
  EXPECT_EQ(shown.at("canWrite"), "1");

  CUndoCtrl* undo = DB()->GetUndoCtrl();
  ASSERT_EQ(undo->GetUndoCount(), 1);
  EXPECT_EQ(undo->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_MAIN_TRACING_MOVE_STEP"));
  // One undo has to restore both fields, which shows that type and offset were written in the same
  // step.
  ASSERT_TRUE(undo->Undo());
  EXPECT_EQ(Story().nTracingLvlType, 2);
  EXPECT_EQ(Story().dTracingOffset, 300.0);
}

// The first answer is refused and the strip opens again with the typed text still in it, so the
// user can correct it. Only the second answer, 450, reaches the story, and the two rounds leave
// one undo entry.
TEST_F(TracingMoveTest, AnOffsetThatIsNoNumberIsAskedAgainAndChangesNothing) {
  CScriptedDialogs dialogs;
  CMainTracingMoveDlg dlg;
  dlg.SetTracingLine(kLine);
  dialogs.Answer(CMainTracingMoveDlg::kClassName, IDOK, {{"sel", "2"}, {"offset", "abc"}});
  dialogs.Answer(CMainTracingMoveDlg::kClassName, IDOK, {{"sel", "2"}, {"offset", "450"}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dialogs.shown[CMainTracingMoveDlg::kClassName].size(), 2u);
  EXPECT_EQ(dialogs.shown[CMainTracingMoveDlg::kClassName][1].at("offset"), "abc");
  EXPECT_EQ(Story().dTracingOffset, 450.0);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
}

TEST_F(TracingMoveTest, ALineNoStoryUsesLeavesOkWithoutEffect) {
  CScriptedDialogs dialogs;
  CMainTracingMoveDlg dlg;
  dlg.SetTracingLine(8);
  EXPECT_EQ(dlg.GetStoryKey(), 0u);
  dialogs.Answer(CMainTracingMoveDlg::kClassName, IDOK, {{"sel", "1"}, {"offset", ""}});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const auto& shown = dialogs.shown[CMainTracingMoveDlg::kClassName].at(0);
  EXPECT_EQ(shown.at("sel"), "-1");
  EXPECT_EQ(shown.at("canWrite"), "0");
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(Story().nTracingLvlType, 2);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 0);
}

}  // namespace

// The interpreter: typed lines in; history lines, prompts, posted ids and model changes out.
#include "command/commandtestfixture.h"
#include "platform/base/scopedenv.h"
#include "platform/db/modeltables.h"
#include "src/app/ovraapp.h"

namespace {

// The id that reaches the message queue when the zoom command Z is answered with A.
constexpr UINT ID_ZOOM_FIT = 32828;

// Undo and redo leave the remembered keyword alone. After SAVE, U and R the empty Enter therefore
// runs SAVE again, which gives four echoes but only two posted ids, both from SAVE; U and R post
// nothing here.
TEST_F(CommandTest, AnEmptyEnterRepeatsTheLastKeywordButNeverUndoOrRedo) {
  Type("save");
  Type("U");
  Type("R");
  Type("");
  EXPECT_EQ(h->GetLastCommand(), "SAVE");
  const std::vector<std::string> expected = {Echo("SAVE", "IDS_MAIN_CMD_FILE_SAVE"), Echo("U", "IDS_MAIN_CMD_UNDO"),
                                             Echo("R", "IDS_MAIN_CMD_REDO"), Echo("SAVE", "IDS_MAIN_CMD_FILE_SAVE")};
  EXPECT_EQ(History(), expected);
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{ID_FILE_SAVE, 0}, {ID_FILE_SAVE, 0}}));
}

// With no keyword to repeat, the empty Enter returns 0 and clears text already in the input line,
// without an echo, a notice or a posted id.
TEST_F(CommandTest, AnEmptyEnterWithNothingRememberedOnlyEmptiesTheInputLine) {
  Line()->SetInputText("left over");
  EXPECT_EQ(Type(""), 0);
  EXPECT_EQ(Line()->GetInputText(), "");
  EXPECT_TRUE(History().empty());
  EXPECT_TRUE(Posted().empty());
}

TEST_F(CommandTest, KeywordsAreMatchedTrimmedAndInUpperCase) {
  for (const char* typed : {"SAVE", "save", "  Save\t", " sAvE "}) {
    SCOPED_TRACE(typed);
    // Queue and history are emptied on each round, so each spelling has to produce its own echo
    // and its own posted id.
    CMsgQueue::Clear();
    frame.printed.clear();
    EXPECT_EQ(Type(typed), 1);
    EXPECT_EQ(History(), std::vector<std::string>{Echo("SAVE", "IDS_MAIN_CMD_FILE_SAVE")});
    EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{ID_FILE_SAVE, 0}}));
  }
}

TEST_F(CommandTest, AnUnknownKeywordWritesTheNotRegisteredLineAndNothingElse) {
  // SAVE goes first so that there is a remembered keyword: an unknown keyword must not replace it,
  // or the next empty Enter would repeat something that cannot run.
  Type("save");
  frame.printed.clear();
  CMsgQueue::Clear();
  const std::string prompt = Line()->GetPrompt();
  // The test rows are absent without their switches.
  for (const char* typed : {"xyz", "F", "debug", "RT", "RTReport", "CheckALL"}) {
    SCOPED_TRACE(typed);
    frame.printed.clear();
    EXPECT_EQ(Type(typed), 0);
    std::string upper = typed;
    // The notice quotes the keyword in upper case, so "RTReport" is expected as "RTREPORT". The
    // cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(History(), std::vector<std::string>{DBFormatMessage(T("IDS_MAIN_COMMAND_NOTREG_COMMAND_FORMAT"), upper)});
  }
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Line()->GetPrompt(), prompt);
  EXPECT_EQ(h->GetLastCommand(), "SAVE");
  EXPECT_EQ(h->GetStep(), 0);
}

// An empty Enter during a step has three outcomes: a pending default is used as the answer, a
// waiting step receives the empty text, and otherwise the command is cancelled.
TEST_F(CommandTest, AnEmptyEnterCancelsARunningStepUnlessItHasADefaultOrWaits) {
  // Z waits at step 2 for A (fit) or W (window); any other answer asks again.
  Type("Z");
  ASSERT_EQ(h->GetStep(), 2);
  // Dropping the echo of Z leaves only what the cancel writes: the prompt that was showing, then
  // the cancelled line.
  frame.printed.clear();
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  // The answered prompt goes to the history as the idle prompt replaces it.
  EXPECT_EQ(History(), (std::vector<std::string>{T("IDS_MAIN_CMD_ZOOM_HELP"), T("IDS_MAIN_Canceled")}));

  // A default answers the next empty Enter, once.
  Type("Z");
  CMsgQueue::Clear();
  // The default stands in for typed text, so this empty Enter acts like typing A: it posts the
  // zoom id and ends the command.
  h->SetEnterDefault("A");
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{ID_ZOOM_FIT, 0}}));
  Type("Z");
  // X is no valid answer, so the step asks again and stays at 2. The default is spent all the
  // same, which is why the next empty Enter finds none and cancels.
  h->SetEnterDefault("X");
  Type("");
  EXPECT_EQ(h->GetStep(), 2) << "the default X asked again";
  EXPECT_FALSE(h->IsDefaultPending());
  Type("");
  EXPECT_EQ(h->GetStep(), 0) << "the default was used once";

  // Waiting: the empty answer goes to the step.
  Type("Z");
  // Waiting is also good for one Enter. The step gets the empty text, does not accept it and stays
  // at 2; without the flag the same Enter would have cancelled the command.
  h->SetWaiting(TRUE);
  frame.printed.clear();
  Type("");
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_FALSE(h->IsWaiting());
  for (const std::string& line : History()) EXPECT_NE(line, T("IDS_MAIN_Canceled"));
}

TEST_F(CommandTest, AnAnswerWithoutAModelViewIsDroppedAndTheCommandGoesOn) {
  Type("Z");
  // With no current view the answer A, otherwise valid, returns 0 and posts nothing. The step
  // stays at 2, so the command can still be answered later.
  I_ModelBase::SetCurMySelfST(nullptr);
  EXPECT_EQ(Type("A"), 0);
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_TRUE(Posted().empty());
  I_ModelBase::SetCurMySelfST(&view);
}

// The second argument of OnCommandLineInput separates the two ways in: FALSE marks a call from
// program code. Typed, these keywords return 0 without even the not-registered notice.
TEST_F(CommandTest, AProgramOnlyKeywordTypedDoesNothingButStartsSilentlyFromProgramCode) {
  for (const char* typed : {"MembDirectEdit", "membdirectedit", "PILELENGTHREDUCE", "SectItem"}) {
    EXPECT_EQ(Type(typed), 0) << typed;
  }
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(h->GetStep(), 0);

  // The mode is switched on first because starting most keywords would switch it off; this one has
  // to find it still at 1 after its start.
  I_ModelBase::SetMembDirectEditMode(1);
  EXPECT_EQ(h->OnCommandLineInput("MembDirectEdit", FALSE), 1);
  EXPECT_TRUE(History().empty()) << "no echo";
  EXPECT_EQ(h->GetCurrentCommandId(), 17u);
  EXPECT_EQ(h->GetStep(), 1);
  EXPECT_EQ(Line()->GetPrompt(), "점 지정 : ");
  EXPECT_EQ(I_ModelBase::GetMembDirectEditMode(), 1) << "direct edit keeps its mode";
  // A silent start is not remembered, so a later empty Enter cannot repeat a keyword the user is
  // not able to type.
  EXPECT_EQ(h->GetLastCommand(), "");
}

TEST_F(CommandTest, AnyOtherKeywordSwitchesMemberDirectEditOff) {
  I_ModelBase::SetMembDirectEditMode(1);
  // Undo is an exception and leaves the mode at 1; SAVE then sets it to 0.
  Type("U");
  EXPECT_EQ(I_ModelBase::GetMembDirectEditMode(), 1);
  Type("SAVE");
  EXPECT_EQ(I_ModelBase::GetMembDirectEditMode(), 0);
}

TEST_F(CommandTest, ASelectionKeywordChangesTheSelectionAndTheNextEnterRunsTheStep) {
  // This flag makes the helper treat the keywords below as selection keywords. When it is off they
  // reach the running step as ordinary answers.
  I_ModelBase::m_bCanSelectMode = true;
  h->OnCommandLineInput("MembDirectEdit", FALSE);  // a step that rejects every non-snap answer
  frame.printed.clear();

  struct Case {
    const char* typed;
    const char* done;
    const char* meaningKey;
  };
  const Case cases[] = {{"p", "previous", "IDS_MAIN_CMD_P___Sel_Previous"},
                        {"LA", "last", "IDS_MAIN_CMD_LA__Sel_Last"},
                        {"al", "all", "IDS_MAIN_CMD_AL__Sel_All"},
                        {"RE", "remove 1", "IDS_MAIN_CMD_RE__Sel_Remove"},
                        {"AD", "add", "IDS_MAIN_CMD_AD__Sel_Mode_Add"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    view.log.clear();
    frame.printed.clear();
    EXPECT_EQ(Type(c.typed), 1);
    EXPECT_EQ(view.log, std::vector<std::string>{c.done});
    std::string upper = c.typed;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The line is the current prompt, a space, the keyword in upper case and its meaning in
    // brackets. The prompt already ends in a space, hence the two spaces before the keyword.
    EXPECT_EQ(History(), std::vector<std::string>{"점 지정 :  " + upper + "(" + T(c.meaningKey) + ")"});
    // The step reports a rejected answer in a message box, so an empty list of boxes shows that it
    // was not called.
    EXPECT_TRUE(modal.empty()) << "the step did not run";
    EXPECT_TRUE(h->IsWaiting());
  }
  // The last selection keyword left the helper waiting, so this Enter is passed on instead of
  // cancelling. The step rejects the empty text and stays at 1.
  Type("");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_COOR")}) << "the empty Enter ran the step";
  EXPECT_EQ(h->GetStep(), 1);
}

TEST_F(CommandTest, InMemberSelectionModeASelectionKeywordWithASelectedMemberRunsTheStepAtOnce) {
  I_ModelBase::m_bCanSelectMode = true;
  view.objSelectMode = 151;
  h->OnCommandLineInput("MembDirectEdit", FALSE);

  Type("AL");  // nothing selected yet: waits
  EXPECT_TRUE(modal.empty());
  EXPECT_TRUE(h->IsWaiting());

  // The member is put into the document's selection directly. The first AL reached the view but
  // left no member selected, so it could only wait.
  doc.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 5);
  Type("AL");
  // Both keywords reach the view, but only the second runs the step, which gives the single
  // message box below.
  EXPECT_EQ(view.log, (std::vector<std::string>{"all", "all"}));
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_COOR")});
  EXPECT_FALSE(h->IsWaiting());
  // The key of the selected member has been handed over to the helper, where the command's steps
  // can read it.
  EXPECT_EQ(h->m_aSelMemb, std::vector<UINT>{5});
}

// Here AL is just another answer: the view is not asked to select anything, and the step rejects
// the text as a coordinate.
TEST_F(CommandTest, WithoutSelectModeSelectionKeywordsGoToTheStep) {
  h->OnCommandLineInput("MembDirectEdit", FALSE);
  Type("AL");
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_COOR")});
}

TEST_F(CommandTest, InTrussEditModeOnlyTrussRowsStartAndRefusedKeywordsAreStillRemembered) {
  CTrussEditMemb::GetInstance()->SetEditMode(true);
  struct Case {
    const char* keyword;
    bool bRefused;
  };
  for (const Case& c : {Case{"SAVE", true}, Case{"Z", true}, Case{"CO", false}, Case{"M", false}}) {
    SCOPED_TRACE(c.keyword);
    frame.printed.clear();
    CMsgQueue::Clear();
    const int result = Type(c.keyword);
    // The keyword is remembered whether or not it is refused, so this check stands before the
    // branch.
    EXPECT_EQ(h->GetLastCommand(), c.keyword);
    const std::vector<std::string> lines = History();
    if (c.bRefused) {
      // A refused keyword is still echoed; the refusal follows as the second line, and nothing is
      // posted or started.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(result, 0);
      EXPECT_EQ(lines[1], kTrussEditRefusal);
      EXPECT_TRUE(Posted().empty());
      EXPECT_EQ(h->GetStep(), 0);
    } else {
      // The command starts and waits for a selection.
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_EQ(h->GetStep(), 2);
      // CO and M are waiting at step 2. Without this call the next keyword would be taken as an
      // answer to that step.
      h->EndCommand(TRUE, TRUE);
    }
  }
}

TEST_F(CommandTest, TrussEditGateRefusesItsSeventyNineMenuIdsOnlyWhileTheModeIsOn) {
  int nCount = 0;
  // Both ends of a range belong to it, hence the + 1: a range from 10 to 12 holds 3 ids. An id in
  // two ranges would be counted twice.
  for (const T_ID_RANGE& r : GetTrussEditRefusedIds()) nCount += static_cast<int>(r.last - r.first + 1);
  EXPECT_EQ(nCount, 79);

  // Neighbouring ids such as 33031 and 33032, or 35080 and 35081, pin down where a refused range
  // stops.
  const std::pair<UINT, bool> cases[] = {{33005, false}, {33027, false}, {33031, false}, {33032, true}, {34397, false},
                                         {34785, true},  {34866, false}, {35080, false}, {35081, true}, {57603, true}};
  for (auto [nID, bAllowed] : cases) {
    CTrussEditMemb::GetInstance()->SetEditMode(true);
    EXPECT_EQ(IsCmdAllowedInTrussEdit(nID), bAllowed ? TRUE : FALSE) << nID;
    // With the mode off the gate lets through the very ids it has just refused.
    CTrussEditMemb::GetInstance()->SetEditMode(false);
    EXPECT_TRUE(IsCmdAllowedInTrussEdit(nID)) << nID;
  }
}

TEST_F(CommandTest, EndCommandWithNothingRunningWritesNothingAndTheIdlePromptNeverGoesToTheHistory) {
  h->EndCommand(TRUE, TRUE);
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_COMMAND_COLON"));

  Type("Z");
  Type("A");
  // The answer A has already ended the command, so neither call adds a line, whatever its
  // arguments. The idle prompt was shown and replaced, yet it is not in the history.
  h->EndCommand(TRUE, TRUE);
  h->EndCommand(FALSE, FALSE);
  EXPECT_EQ(History(), (std::vector<std::string>{Echo("Z", "IDS_MAIN_CMD_ZOOM_IN_OUT"), T("IDS_MAIN_CMD_ZOOM_HELP")}));
}

TEST_F(CommandTest, EndCommandClearsTheRunningCommandTheSelectionAndTheScratchRecords) {
  Type("Z");
  h->SetWaiting(TRUE);
  h->m_clMove.aKeys1 = {1, 2};
  // The two scratch records are treated differently: EndCommand empties the move record but must
  // leave this option at 0.
  h->m_clStoryCopy.bOption[0] = 0;
  doc.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 3);
  h->EndCommand(TRUE, TRUE);
  EXPECT_EQ(h->GetCurrentEntry(), T_COMMAND_HELP_INFO{});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(h->IsWaiting());
  EXPECT_TRUE(h->m_clMove.aKeys1.empty());
  EXPECT_EQ(h->m_clStoryCopy.bOption[0], 0) << "story copy resets itself";
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
  // Ending the command posts one message, which sets the object snap to OSNAP_NONE.
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{ID_CMD_OSNAP, OSNAP_NONE}}));
}

TEST_F(CommandTest, ACommandWhoseStepsComeLaterSaysSoOnceAndEnds) {
  // Every row has its step function now: the notice is asked for directly.
  h->RegisterCommands();
  T_COMMAND_HELP_INFO entry;
  ASSERT_TRUE(h->FindCommand(entry, "WZ"));
  // The notice returns 0 and writes one line with the entry's keyword. It makes nothing current,
  // so no EndCommand is needed after it.
  EXPECT_EQ(h->NotAvailableYet(entry), 0);
  EXPECT_EQ(History(), (std::vector<std::string>{DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "WZ")}));
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_EQ(h->GetCurrentCommandId(), 0u);
}

TEST_F(CommandTest, InitialisingTheAnalysisModelIsOneUndoStep) {
  // Nodes and the analysis control stand in for the analysis tables.
  CCommandHelper::SetAnalysisTableIds({CClassPont::m_nClassID, CClassActl::m_nClassID});
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  // Each of the three additions is an undo step of its own, which gives the count of 3 before the
  // command.
  ASSERT_TRUE(db->GetClassPont()->TR_Add(1, T_PONT_D{}));
  ASSERT_TRUE(db->GetClassPont()->TR_Add(2, T_PONT_D{1, 0, 0}));
  ASSERT_TRUE(db->GetTable<CClassActl>()->TR_Add(1, T_ACTL_D{}));
  CUndoCtrl* undo = db->GetUndoCtrl();
  ASSERT_EQ(undo->GetUndoCount(), 3);

  EXPECT_EQ(Type("RAD"), 1);
  EXPECT_EQ(printer.lines, std::vector<std::string>{"[알림] 해석모델정보를 초기화하였습니다."});
  EXPECT_EQ(db->GetClassPont()->GetCount(), 0u);
  EXPECT_EQ(db->GetTable<CClassActl>()->GetCount(), 0u);
  // Two tables were emptied but the count rises only from 3 to 4, so a single undo must bring back
  // both points and the control record.
  EXPECT_EQ(undo->GetUndoCount(), 4);
  EXPECT_EQ(undo->GetCmdUndo(0), T("IDS_DB_MODELER_Create_Point"));

  Type("U");
  EXPECT_EQ(db->GetClassPont()->GetCount(), 2u);
  EXPECT_EQ(db->GetTable<CClassActl>()->GetCount(), 1u);

  // Nothing to clear: the notice, and no empty entry.
  CCommandHelper::SetAnalysisTableIds({});
  printer.lines.clear();
  // With no table listed the command still prints its notice. The count stays at the 3 left by the
  // undo, so no step without content was recorded.
  Type("RAD");
  EXPECT_EQ(printer.lines, std::vector<std::string>{"[알림] 해석모델정보를 초기화하였습니다."});
  EXPECT_EQ(undo->GetUndoCount(), 3);
}

TEST_F(CommandTest, UndoRightAfterTheUndoListWasShownOnlyClearsTheFlag) {
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  ASSERT_TRUE(db->GetClassPont()->TR_Add(1, T_PONT_D{}));
  // While this flag is set, the first U only clears it and the point stays. The second U removes
  // the point and R brings it back.
  frame.m_bUndoListShown = TRUE;
  Type("U");
  EXPECT_FALSE(frame.m_bUndoListShown);
  EXPECT_EQ(db->GetClassPont()->GetCount(), 1u);
  Type("U");
  EXPECT_EQ(db->GetClassPont()->GetCount(), 0u);
  Type("R");
  EXPECT_EQ(db->GetClassPont()->GetCount(), 1u);
}

TEST_F(CommandTest, ZoomAnswersAreUpperCasedAndAnUnknownAnswerAsksAgain) {
  Type("Z");
  // The answer becomes X, which matches neither A nor W, so the step and its prompt stay. The
  // later "w" becomes W and ends the command.
  Type("x");
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_ZOOM_HELP"));
  Type("w");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{33117, 0}}));
}

TEST_F(CommandTest, WithoutAMainFrameNothingRuns) {
  app.app.m_pMainWnd = nullptr;
  EXPECT_EQ(Type("SAVE"), 0);
  h->EndCommand(TRUE, TRUE);
  EXPECT_TRUE(History().empty());
  EXPECT_TRUE(Posted().empty());
  // Without a main frame the keyword table does not count as complete either.
  EXPECT_FALSE(h->IsTableComplete());
  app.app.m_pMainWnd = &frame;
}

TEST_F(CommandTest, WithoutADocumentInternalCommandsAnswerZero) {
  CDBDoc* saved = CDBDoc::m_pDBDoc;
  CDBDoc::m_pDBDoc = nullptr;
  EXPECT_EQ(Type("Z"), 0);
  EXPECT_EQ(Type("OP"), 0);
  EXPECT_TRUE(modal.empty());
  // The document pointer is static, so the null would outlast this test if it were not put back.
  CDBDoc::m_pDBDoc = saved;
}

TEST_F(CommandTest, ResultCommandsDoNothingOutsideThePostProcessingView) {
  // Their dialogs are there: only the view keeps them from opening.
  const char* const dialogs[] = {"CResultTbParamDlg", "CBuildingGeneralInfoDlg", "CMemberDesignResultOptNewDlg"};
  for (const char* dialog : dialogs) RegisterModalDialog(dialog, [](const ModalRequest&) { return ModalResult{}; });
  for (const char* keyword : {"AP", "BIS", "DRR"}) {
    // The keywords are known and echoed, so they return 1 even though no dialog opens.
    EXPECT_EQ(Type(keyword), 1) << keyword;
  }
  for (const char* dialog : dialogs) RegisterModalDialog(dialog, nullptr);
  EXPECT_TRUE(modal.empty());
  EXPECT_EQ(History(), (std::vector<std::string>{Echo("AP", "IDS_MAIN_RESULT_ANALYSIS_PARAMETER"),
                                                 Echo("BIS", "IDS_MAIN_RESULT_BUILD_INFO_SETTING"),
                                                 Echo("DRR", "IDS_MAIN_RESULT_DESIGN_RESULT_RPT")}));
  // For EP the return value itself tells the modes apart: 1 while modelling, 0 once the document
  // shows results.
  EXPECT_EQ(Type("EP"), 1) << "modelling mode";
  doc.SetMode(CDBDoc::MODE_POST);
  EXPECT_EQ(Type("EP"), 0) << "result mode";
}

TEST_F(CommandTest, RemovingFreeNodesKeepsTheNodesOfMembersInOneStep) {
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  // The three nodes hold identical default records, so only the member's node list can decide
  // which of them stay. The member below uses 1 and 3, which leaves node 2 free.
  for (UINT k : {1u, 2u, 3u}) ASSERT_TRUE(db->GetClassPont()->TR_Add(k, T_PONT_D{}));
  T_MEMB_D beam;
  beam.nMembType = 201;
  beam.nodes = {1, 3};
  ASSERT_TRUE(db->GetClassMemb()->TR_Add(1, beam));
  const int before = db->GetUndoCtrl()->GetUndoCount();
  Type("EP");
  std::vector<UINT> keys;
  db->GetClassPont()->GetKeyList(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{1, 3}));
  // The removal adds exactly one undo step to those made by the setup.
  EXPECT_EQ(db->GetUndoCtrl()->GetUndoCount(), before + 1);
}

TEST_F(CommandTest, DialogCommandsOpenTheirDialogByClassName) {
  const std::pair<const char*, const char*> cases[] = {
      {"BI", "CCmdInfoBuildingDlg"}, {"MR", "CModelPropMatlListDlg"}, {"NS", "CStartNumDlg"}, {"SS", "CPrefSnapDlg"},
      {"LC", "CLDLcomDlg"},          {"OVRA", "CAboutDlg"},
  };
  for (auto [keyword, dialog] : cases) {
    modal.clear();
    Type(keyword);
    EXPECT_EQ(modal, std::vector<std::string>{dialog}) << keyword;
  }
}

TEST_F(CommandTest, StructuralReportAnsweredNoLeavesTheModelAlone) {
  // Answering no still counts as a handled command, so the result is 1, but no undo step is
  // recorded.
  modalAnswer = IDNO;
  EXPECT_EQ(Type("SDR"), 1);
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_MEMB_STRUCT_CALC_REPORT_CONTINUE")});
  EXPECT_EQ(doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount(), 0);
}

TEST_F(CommandTest, DirectorySaysItIsNotAvailableWithoutTheFileBrowserProgram) {
  CTempFolder folder;
  // The program folder now points to the temporary folder, where the file browser is not present
  // yet.
  CProduct::SetProgramPathForTest(folder.Path());
  EXPECT_EQ(Type("DIR"), 0);
  EXPECT_TRUE(modal.empty());
  EXPECT_EQ(History(), (std::vector<std::string>{Echo("DIR", "IDS_MAIN_TOOLS_DIRECTORY"),
                                                 DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "DIR")}));
  // An empty file with the right name is enough: the command looks for the file's presence, not
  // its content.
  folder.Write(COvraApp::GetFileBrowserName(), "");
  EXPECT_EQ(Type("DIR"), 1);
  EXPECT_EQ(modal, std::vector<std::string>{"CvelorFileMgrDlg"});
  CProduct::SetProgramPathForTest({});
}

TEST_F(CommandTest, ObjectSnapKeywordsPostTheirNotifyCodeToTheMainWindow) {
  CCLCreateMembUtil util;
  // All five keywords post the same message id and differ only in the notify code: END posts 34965
  // with 1454, MID posts 34965 with 1455.
  const std::pair<const char*, UINT> cases[] = {
      {"END", 1454}, {"MID", 1455}, {"INT", 1451}, {"CEN", 1452}, {"PER", 1456}};
  for (auto [keyword, code] : cases) {
    CMsgQueue::Clear();
    EXPECT_TRUE(util.RunOsnapKeyword(keyword));
    EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{34965, code}})) << keyword;
  }
  CMsgQueue::Clear();
  // A text that is not in the snap table returns false and posts nothing, so the caller can tell
  // that it was not handled.
  EXPECT_FALSE(util.RunOsnapKeyword("NEA"));
  EXPECT_TRUE(Posted().empty());
}

}  // namespace

// The document's command handlers: the opening step, the general dispatcher, the keyword
// hand-offs, structure detail, member edits and creation, docked tables, the runs of the
// stand-in controller and the import into a new model.
#include "app/doccommandfixture.h"
#include "platform/db/analysis/modelchecker.h"
#include "platform/db/results/postresults.h"

namespace doccmd {
namespace {

constexpr UINT ID_ZOOM = 15;  // the interpreter's zoom command, which waits for an answer

// The tests send command ids through Command and then compare the text records that come back: log
// for target calls, boxes for message boxes, History for the command line and Posted for queued
// ids. The helpers add a zoom halted at a question, which shows whether a handler ended the typed
// command or left it alone.
class DocHandlerTest : public DocCommandTest {
 protected:
  // "Z": a typed command waiting at its step 2.
  void StartWaitingCommand() {
    Type("Z");
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_EQ(h->GetCurrentCommandId(), ID_ZOOM);
    ASSERT_EQ(h->GetStep(), 2);
    // Starting the zoom leaves records of its own; they are dropped so that a test compares only
    // what its command adds.
    Clear();
  }
  bool ZoomStillWaits() const { return h->GetCurrentCommandId() == ID_ZOOM && h->GetStep() == 2; }
  // The history of a cancelled zoom: its prompt, replaced by the idle one, then the cancel line.
  Log CancelledZoom() const { return {T("IDS_MAIN_CMD_ZOOM_HELP"), T("IDS_MAIN_Canceled")}; }
  // The mode and run codes among those the listener heard.
  static std::vector<long> RunCodes(const Listener& l) {
    // Order and repeats are kept, so comparing with an exact vector also proves that a code was
    // sent once and in its place. Other update codes are left out.
    std::vector<long> out;
    for (long c : l.codes)
      if (c == UPDATE_MODELLING_MODE || c == UPDATE_RESULT_MODE || c == UPDATE_RUN_FINISHED) out.push_back(c);
    return out;
  }
};

TEST_F(DocHandlerTest, TheOpeningStepCancelsAWaitingCommandOnlyInTheHandlersThatHaveIt) {
  struct {
    UINT nID;
    bool bCancels;
  } cases[] = {
      {32824, true},   // dispatcher, no action of its own
      {34724, true},   // keyword
      {34750, true},   // section list
      {34814, true},   // member-control table
      {57643, true},   // Undo
      {34924, false},  // "EP" goes to the waiting command as its answer
      {32863, false},  // member edit
      {32854, false},  // member creation
      {32884, false},  // result table
  };
  // The cancel line and the interpreter's state are checked as opposites: either the zoom is gone
  // and the history says so, or it still stands at step 2 without a word. For 34924 the text EP
  // reaches the zoom, and the step does not move.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nID);
    // A case that cancels nothing leaves its zoom waiting, and the next typed "Z" would then be
    // taken as an answer instead of starting a new one.
    h->ResetForTest();
    StartWaitingCommand();
    Command(c.nID);
    EXPECT_EQ(HistoryHas(T("IDS_MAIN_Canceled")), c.bCancels);
    EXPECT_EQ(ZoomStillWaits(), !c.bCancels);
  }
}

TEST_F(DocHandlerTest, DialogBarModesAreShownWithTheirSubKinds) {
  RecordAllTargets();
  // A mode can reach the bar in several shapes. 34158 shows 27132 and then shows it again with
  // sub-kind 2, 34398 sends both in one call, and 34159 sends no sub-kind. Sub-kind 0 of 34202 is
  // still passed on, so zero does not mean absent.
  struct {
    UINT nID;
    Log expected;
  } cases[] = {
      {34158, {"mode 27132", "mode 27132 sub 2"}},
      {34398, {"mode 27132 sub 2"}},
      {34159, {"mode 27132"}},
      {34202, {"mode 1307 sub 0"}},
      {34184, {"mode 1124 change 1"}},
      {34208, {"mode 1124 change 7"}},
  };
  for (const auto& c : cases) {
    Clear();
    Command(c.nID);
    EXPECT_EQ(log, c.expected) << c.nID;
  }
}

TEST_F(DocHandlerTest, AutomaticMemberTypeModesNeedThatModeAndOtherModesDoNot) {
  RecordAllTargets();
  for (BOOL bAuto : {TRUE, FALSE}) {
    // With bAuto off, 34530 stops at the message box and the bar is not touched. 33647 reaches the
    // same mode 27123 either way, so the gate belongs to the command and not to the mode.
    run.bAuto = bAuto;
    Clear();
    Command(34530);
    EXPECT_EQ(log, bAuto ? Log{"mode 27123"} : Log{});
    EXPECT_EQ(boxes, bAuto ? Log{} : Log{T("IDS_MAIN_NEED_TO_MEMBER_TYPE_AUTO_GEN")});
    Clear();
    Command(33647);
    EXPECT_EQ(log, Log{"mode 27123"});
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(DocHandlerTest, RunsPinTheCommandBarFirstButTheModelCheckAndTheModellingOnlyRunInResults) {
  RecordAllTargets();
  // The log is compared in full, so the pin must come before the run and the run must be told of
  // it. An empty row, as for 32882 in result mode, means that neither happened.
  struct {
    UINT nID;
    int nMode;
    Log expected;
  } cases[] = {
      {33652, CDBDoc::MODE_PRE, {"pin", "run Analysis pinned"}},
      {33652, CDBDoc::MODE_POST, {"pin", "run Analysis pinned"}},
      {32895, CDBDoc::MODE_POST, {"pin", "run Analysis pinned"}},
      {32882, CDBDoc::MODE_PRE, {"pin", "run Analysis pinned"}},
      {32882, CDBDoc::MODE_POST, {}},
      {32880, CDBDoc::MODE_PRE, {"run CheckAnalysisModel"}},
      {34824, CDBDoc::MODE_PRE, {"pin", "run AnalysisAndDesign pinned"}},
  };
  for (const auto& c : cases) {
    // The rows mix both modes, so each sets its own before the command is sent.
    doc->SetMode(c.nMode);
    Clear();
    Command(c.nID);
    EXPECT_EQ(log, c.expected) << c.nID << " in mode " << c.nMode;
  }
}

TEST_F(DocHandlerTest, CheckNoteReturnsBeforeItsCommandStarts) {
  Command(34074);
  // The first id does nothing but queue the second; the empty history shows that no keyword was
  // started within the same call.
  EXPECT_EQ(Posted(), std::vector<UINT>{34075});
  EXPECT_TRUE(History().empty());
  // The posted id starts the keyword once the queue is pumped.
  Command(34075);
  EXPECT_TRUE(HistoryHas(Echo("CN")));
}

TEST_F(DocHandlerTest, TheTrussWizardIsMadeOnceAndAfterwardsOnlyShown) {
  RecordAllTargets();
  Command(34475);
  EXPECT_EQ(log, (Log{"own CMainTrussWizardDlg Create", "own CMainTrussWizardDlg Activate"}));
  int wizard = 0;
  // The recorder opens no window, so the test registers a pointer under 759 to make the wizard
  // count as open. The next command then finds it and skips Create.
  CDBDoc::m_pDBDoc->GetDlgCtrl()->Register(759, &wizard);
  Clear();
  Command(34475);
  EXPECT_EQ(log, Log{"own CMainTrussWizardDlg Activate"});
}

TEST_F(DocHandlerTest, ModeSwitchesCloseTheDialogsInOrderAndOnlyResultModeHasTheTrussGate) {
  RecordAllTargets();
  open["CToolsDlg"] = true;
  open["CCreateMembDlg2"] = true;
  int dialog = 0;
  // A mode switch empties the dialog registry, so the entry has to be made again before each
  // switch. Its callback writes to the log, which shows where the destruction falls between the
  // closing calls and the change of mode.
  auto registerModeless = [&] {
    CDBDoc::m_pDBDoc->GetDlgCtrl()->Register(5001, &dialog, [this] { log.push_back("destroy 5001"); });
  };
  registerModeless();
  Command(33004);
  // CCreateMembDlg2 is open here too, yet the switch to modelling mode leaves it alone. The switch
  // to result mode below closes it, ahead of CToolsDlg.
  EXPECT_EQ(log, (Log{"close bar", "own CToolsDlg Close", "destroy 5001", "SetModePre"}));
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetDlgCtrl()->GetCount(), 0u);

  registerModeless();
  Clear();
  Command(33005);
  EXPECT_EQ(log, (Log{"close bar", "own CCreateMembDlg2 Close", "own CToolsDlg Close", "destroy 5001", "SetModePost"}));

  // The gate is asked before anything is closed: the refused switch logs nothing and the
  // registered dialog is still counted. A check placed after the closing would cost the user the
  // dialogs for a switch that never comes.
  CTrussEditMemb::GetInstance()->SetEditMode(true);
  registerModeless();
  Clear();
  Command(33005);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(boxes, Log{kTrussEditRefusal});
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetDlgCtrl()->GetCount(), 1u);
  Clear();
  Command(33004);
  EXPECT_EQ(log.back(), "SetModePre");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DocHandlerTest, TheSectionListPageIsSetBeforeSRIsHandedOver) {
  std::string page;
  // Setting nullptr hands back the handler in use so far. The new one notes the page and then
  // calls it, so modal dialogs are still recorded and answered as before.
  ModalHandler recorder = SetModalHandler(nullptr);
  SetModalHandler([&](const ModalRequest& r) {
    // "none" marks a dialog opened without a page, while a page still empty afterwards means the
    // dialog was never opened.
    if (r.kind == "CModelPropSectListDlg") page = r.params.count("page") ? r.params.at("page") : "none";
    return recorder(r);
  });
  Command(34750);
  EXPECT_TRUE(HistoryHas(Echo("SR")));
  EXPECT_EQ(page, "2") << "SR opens the section list on the preset page";
  // Taking the preset sets it back to -1, so a later SR does not open on a page meant for an
  // earlier command. With 3 set, the first take gives 3 and leaves -1.
  EXPECT_EQ(h->GetSectionPagePreset(), -1) << "taken once";
  h->SetSectionPagePreset(3);
  EXPECT_EQ(h->TakeSectionPagePreset(), 3);
  EXPECT_EQ(h->GetSectionPagePreset(), -1);
}

TEST_F(DocHandlerTest, InTrussEditModeAKeywordIdIsRefusedAfterTheWaitingCommandWasCancelled) {
  StartWaitingCommand();
  CTrussEditMemb::GetInstance()->SetEditMode(true);
  Command(34764);  // "M"
  // The opening step runs before the truss gate, so the refused "M" still costs the user the
  // waiting zoom. No command takes its place: the id and the step are both 0.
  EXPECT_EQ(boxes, Log{kTrussEditRefusal});
  EXPECT_EQ(History(), CancelledZoom());
  EXPECT_EQ(h->GetCurrentCommandId(), 0u);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(DocHandlerTest, KeywordIdsHandTheirKeywordsOrSayTheyAreNotAvailable) {
  Command(34856);
  // "CDB" is handed over like other keywords, but the command table has no such command, so the
  // line comes from the interpreter and not from the handler.
  EXPECT_EQ(History(), Log{DBFormatMessage(T("IDS_MAIN_COMMAND_NOTREG_COMMAND_FORMAT"), "CDB")});

  StartWaitingCommand();
  Command(34722);
  // The cancel lines come first because the opening step runs before the handler finds that it can
  // do nothing.
  Log expected = CancelledZoom();
  expected.push_back(NotAvailable(34722));
  EXPECT_EQ(History(), expected);
  EXPECT_FALSE(ZoomStillWaits());

  Clear();
  Command(34721);
  EXPECT_TRUE(HistoryHas(Echo("CAD")));
  Clear();
  Command(57644);
  EXPECT_TRUE(HistoryHas(Echo("R")));
}

TEST_F(DocHandlerTest, FactorsThatNeedTheDesignModelGenerateItOutsideTheAutomaticMode) {
  RecordAllTargets();
  run.bAuto = FALSE;
  // nGenerated sets the outcome of the generation. With 1 the command goes on to mode 27123; with
  // 0 it stops after the run, so the mode is not shown without a design model.
  for (int nGenerated : {1, 0}) {
    run.nGenerated = nGenerated;
    Clear();
    Command(34809);
    EXPECT_EQ(boxes, Log{T("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL")});
    const Log expected = nGenerated ? Log{"run GenerateDesignModel", "mode 27123"} : Log{"run GenerateDesignModel"};
    EXPECT_EQ(log, expected);
  }
  run.bAuto = TRUE;
  Clear();
  Command(34809);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log, Log{"mode 27123"});
  Clear();
  Command(34076);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log, Log{"run GenerateDesignModel"}) << "even with the design model there";
}

TEST_F(DocHandlerTest, TheSlabEdgeDialogIsFocusedWhenOpenAndMadeOnlyInTheAutomaticMode) {
  RecordAllTargets();
  // An open dialog is activated before the mode is looked at, so it can be reached with bAuto off.
  // When it is closed, 34029 refuses at once, whereas 34783 first tries to generate the design
  // model and then checks the mode again.
  struct {
    UINT nID;
    bool bOpen;
    BOOL bAuto;
    int nGenerated;
    Log expected;
    Log boxes;
  } cases[] = {
      {34029, true, FALSE, 1, {"own CMainSlabEdgePosDlg Activate"}, {}},
      {34029, false, FALSE, 1, {}, {"IDS_MAIN_NEED_TO_MEMBER_TYPE_AUTO_GEN"}},
      {34029, false, TRUE, 1, {"own CMainSlabEdgePosDlg Create"}, {}},
      {34783, true, FALSE, 1, {"own CMainSlabEdgePosDlg Activate"}, {}},
      {34783, false, TRUE, 1, {"own CMainSlabEdgePosDlg Create"}, {}},
      // The generation leaves the mode off: told so, nothing opens.
      {34783,
       false,
       FALSE,
       1,
       {"run GenerateDesignModel"},
       {"IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL", "IDS_MAIN_NEED_TO_MEMBER_TYPE_AUTO_GEN"}},
  };
  for (const auto& c : cases) {
    open["CMainSlabEdgePosDlg"] = c.bOpen;
    run.bAuto = c.bAuto;
    run.nGenerated = c.nGenerated;
    Clear();
    Command(c.nID);
    EXPECT_EQ(log, c.expected) << c.nID;
    Log expectedBoxes;
    // The rows hold catalogue keys, which are turned into the texts the boxes show.
    for (const std::string& key : c.boxes) expectedBoxes.push_back(T(key.c_str()));
    EXPECT_EQ(boxes, expectedBoxes) << c.nID;
  }
}

TEST_F(DocHandlerTest, MemberCreationChangesTheOpenDialogsTypeAndActsOnlyInModellingMode) {
  RecordAllTargets();
  Command(33731);
  // A new dialog must exist before it can take its member type; an open one takes the type first
  // and is then activated. 33175 carries no type and only activates.
  EXPECT_EQ(log, (Log{"own CCreateMembDlg2 Create", "own CCreateMembDlg2 SetMembType 201"}));
  open["CCreateMembDlg2"] = true;
  Clear();
  Command(33731);
  EXPECT_EQ(log, (Log{"own CCreateMembDlg2 SetMembType 201", "own CCreateMembDlg2 Activate"}));
  Clear();
  Command(33175);
  EXPECT_EQ(log, Log{"own CCreateMembDlg2 Activate"});

  doc->SetMode(CDBDoc::MODE_POST);
  // Result mode turns these away in silence, without even the not-available line.
  for (UINT nID : {33731u, 32854u, 32856u}) {
    Clear();
    Command(nID);
    EXPECT_TRUE(log.empty()) << nID;
    EXPECT_TRUE(History().empty()) << nID;
  }
}

TEST_F(DocHandlerTest, AttributeTablesPickTheirTabByMode) {
  RecordAllTargets();
  Command(34459);
  // One command, two tabs: dock 32991 opens at tab 10 in modelling mode and at tab 0 in result
  // mode.
  EXPECT_EQ(log, (Log{"show dock 32991", "dock 32991 tab 10"}));
  Command(34448);
  EXPECT_EQ(log.back(), "dock 32990 tab 1");
  doc->SetMode(CDBDoc::MODE_POST);
  Clear();
  Command(34459);
  EXPECT_EQ(log, (Log{"show dock 32991", "dock 32991 tab 0"}));
  Clear();
  Command(34450);
  EXPECT_TRUE(log.empty()) << "a modelling table";
}

TEST_F(DocHandlerTest, ATargetWithoutAStandInWritesOneLineAndDoesNothingElse) {
  // RecordAllTargets is not called here, so the targets stay empty. The ids are spread over
  // different handlers, and each must answer with the same single line and raise no box.
  for (UINT nID : {32776u, 34202u, 33686u, 34475u, 32836u, 32863u, 33086u, 34459u}) {
    Clear();
    Command(nID);
    EXPECT_EQ(History(), Log{NotAvailable(nID)}) << nID;
    EXPECT_TRUE(boxes.empty()) << nID;
    EXPECT_TRUE(Posted().empty()) << nID;
  }
}

TEST_F(DocHandlerTest, AnImportIntoANewModelRunsOnlyWhenNewMadeOne) {
  RecordAllTargets();
  for (UINT nID : {32831u, 35005u}) {
    COvraDoc* before = dynamic_cast<COvraDoc*>(app.GetModelDocument());
    // A modified model makes New ask about saving. Cancel keeps the old document, and comparing
    // the pointers proves that the import did not go ahead on it.
    before->SetModifiedFlag(true);
    modalAnswer = IDCANCEL;  // the save question of New
    Clear();
    Command(nID);
    EXPECT_TRUE(log.empty()) << nID;
    EXPECT_EQ(app.GetModelDocument(), before) << nID;

    before->SetModifiedFlag(false);
    Clear();
    ASSERT_TRUE(before->OnCmdMsg(nID, CN_COMMAND, nullptr));  // the document goes with New
    // New has replaced the document, so the fixture's pointer is fetched again before it is used;
    // before must not be touched from here on.
    doc = dynamic_cast<COvraDoc*>(app.GetModelDocument());
    EXPECT_EQ(log, Log{"file op " + std::to_string(nID == 32831 ? 2 : 6) + " 0"}) << nID;
  }
}

TEST_F(DocHandlerTest, TheStandInRunControllerFailsRunsAtOnceAndGivesTheCommandBarBack) {
  Listener listener;
  Command(33654);
  CMsgQueue::Pump();  // the run's end arrives through the queue
  EXPECT_EQ(log, Log{"pin"});
  EXPECT_EQ(printer.lines,
            Log{"[오류] " + DBFormatMessage(T("IDS_MAIN_RUN_NO_ENGINE_s"), T("IDS_MAIN_RUN_NAME_DESIGN"))});
  EXPECT_EQ(RunCodes(listener), std::vector<long>{UPDATE_RUN_FINISHED});

  Clear();
  // Clear does not reach the listener, so its codes are emptied separately.
  listener.codes.clear();
  Command(32880);
  ASSERT_FALSE(printer.lines.empty()) << "the model check prints at once";
  EXPECT_EQ(printer.lines.back(), CAnalysisModelChecker::GetSummaryLine(1, 0)) << "an empty model";
  CMsgQueue::Pump();
  EXPECT_TRUE(RunCodes(listener).empty()) << "nothing was pinned";

  // Result mode needs results; modelling mode is always there.
  Command(33005);
  EXPECT_TRUE(doc->IsPreMode());
  EXPECT_TRUE(RunCodes(listener).empty());
  // The same command was refused a moment ago. Once static results are in the result database it
  // switches, and the refused attempt has left no code in the final list.
  ASSERT_TRUE(postresults::GiveStaticResults(doc->GetMDBCtrl()->GetDBPost()));
  Command(33005);
  EXPECT_TRUE(doc->IsPostMode());
  Command(33004);
  EXPECT_TRUE(doc->IsPreMode());
  EXPECT_EQ(RunCodes(listener), (std::vector<long>{UPDATE_RESULT_MODE, UPDATE_MODELLING_MODE}));

  // Without a generator the factor stops after the notice.
  Clear();
  Command(34809);
  EXPECT_EQ(boxes, Log{T("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL")});
  EXPECT_EQ(History(), Log{NotAvailable(34809)});
}

}  // namespace
}  // namespace doccmd

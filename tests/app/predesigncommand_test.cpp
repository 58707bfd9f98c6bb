// The document's preliminary design command opens the preliminary design dialog once the
// program's own dialogs are registered with the document.
#include <algorithm>

#include "app/doccommandfixture.h"
#include "platform/db/classpreg.h"
#include "src/app/viewcmdhost.h"
#include "src/create/predesigndlg.h"

namespace doccmd {

TEST_F(DocCommandTest, PreliminaryDesignCommandRunsItsDialog) {
  CViewCmdHostImpl::Install();
  Command(34919);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), CPreDesignDlg::kClassName), 1);
  EXPECT_FALSE(HistoryHas(NotAvailable(34919)));
}

// The dialog's OK runs the preliminary design; without an engine the run fails at once. Settings
// left as they were leave the model unchanged; changed settings are an edit of the model.
TEST_F(DocCommandTest, ARefusedPreliminaryDesignLeavesAnUnchangedModelUnchanged) {
  CViewCmdHostImpl::Install();
  doc->GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, nullptr);  // the analysis part too
  for (int i = 0; i < 2; ++i) {  // with no settings stored, then with the defaults stored
    SCOPED_TRACE(i);
    const int nUndo = doc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount();
    doc->SetModifiedFlag(false);
    Clear();
    Command(34919);
    ASSERT_EQ(Posted(), std::vector<UINT>{CPreDesignDlg::ID_PRE_ANALYSIS});
    Clear();
    Command(CPreDesignDlg::ID_PRE_ANALYSIS);  // as the frame hands it on
    CMsgQueue::Pump();
    ASSERT_EQ(printer.lines.size(), 1u);
    EXPECT_EQ(printer.lines[0].rfind("[오류]", 0), 0u) << "no engine";
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount(), nUndo);
    if (i == 0) {
      T_PRDG_D defaults;
      ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetTable<CClassPrdg>()->TR_Add(defaults));
    }
  }

  SetModalHandler([](const ModalRequest& r) {
    ModalResult res{IDOK, {}, {}};
    if (r.kind == CPreDesignDlg::kClassName) res.values["p0.level"] = "5";
    return res;
  });
  doc->SetModifiedFlag(false);
  Command(34919);
  EXPECT_TRUE(doc->IsModified()) << "a changed setting is stored";
  T_PRDG_D stored;
  ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetTable<CClassPrdg>()->Get(stored));
  EXPECT_EQ(stored.nBeamLevel, 5);
}

}  // namespace doccmd

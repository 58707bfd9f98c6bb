// The section commands: SECTITEM's loop of dialog and placement on one key, ESC back to the
// dialog, and the quiet end when the dialog is closed without OK.
#include <gtest/gtest.h>

#include "outlinetestfixture.h"
#include "src/command/commandlineedit.h"

namespace {

using SectItemTest = OutlineTest;

const std::map<std::string, std::string> kColumn{{"name", "PC1"}, {"kind", "1"}, {"shape", "SB"},
                                                 {"size1", "600"}, {"size2", "400"}, {"create", "1"}};

TEST_F(SectItemTest, AKeyOfZeroTakesANewKeyThatTheLoopKeeps) {
  const UINT nKey = Sections()->GetNewKey();
  AnswerOK(kColumn);
  h->StartSectItemCommand(0, 101);
  ASSERT_EQ(DialogRequests("CCMSectItemDlg").size(), 1u);
  EXPECT_EQ(DialogRequests("CCMSectItemDlg")[0].params.at("key"), std::to_string(nKey));
  EXPECT_EQ(Sect(nKey).strName, "PC1");
  EXPECT_EQ(Sections()->GetCurSectK(101), nKey);
  EXPECT_EQ(h->GetStep(), 4) << "the placement draws an outline";

  // The placement fills the pending section's outline; the dialog opens again on the key.
  TypeAll({"0,0", "600,0", "600,0", "600,900", "0,900"});
  Type("C");
  const std::vector<ModalRequest> dialogs = DialogRequests("CCMSectItemDlg");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].params.at("key"), std::to_string(nKey));
  EXPECT_EQ(dialogs[1].params.at("shape"), "GEN");
  EXPECT_EQ(dialogs[1].params.at("size1"), "900");
  // Closed without OK: the command ends, not cancelled.
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(h->GetCurrentCommandId(), 0u);
  for (const std::string& line : History()) EXPECT_NE(line, T("IDS_MAIN_Canceled"));
  EXPECT_EQ(Sect(nKey).strShape, "SB") << "the outline is stored only on OK";
}

TEST_F(SectItemTest, EscDuringAPlacementReturnsToTheDialog) {
  AnswerOK(kColumn);
  h->StartSectItemCommand(0, 101);
  Type("0,0");
  AnswerOK(kColumn);
  Line()->GetInputEdit().OnKeyDown(VK_ESCAPE);
  if (DialogRequests("CCMSectItemDlg").size() == 1u) Type("");  // the line submits the empty answer itself
  EXPECT_EQ(DialogRequests("CCMSectItemDlg").size(), 2u);
  EXPECT_EQ(h->GetStep(), 4) << "a new placement from its first point";
  EXPECT_NE(h->GetCurrentCommandId(), 0u);
}

}  // namespace

// The document's preliminary design command opens the preliminary design dialog once the
// program's own dialogs are registered with the document.
#include <algorithm>

#include "app/doccommandfixture.h"
#include "src/app/viewcmdhost.h"
#include "src/create/predesigndlg.h"

namespace doccmd {

TEST_F(DocCommandTest, PreliminaryDesignCommandRunsItsDialog) {
  CViewCmdHostImpl::Install();
  Command(34919);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), CPreDesignDlg::kClassName), 1);
  EXPECT_FALSE(HistoryHas(NotAvailable(34919)));
}

}  // namespace doccmd

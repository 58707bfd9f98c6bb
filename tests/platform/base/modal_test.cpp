// The one modal function: whether a dialog is up while it runs.
#include "platform/base/modal.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Modal, ExistModalDlgHoldsWhileADialogRunsAndAfterItThrows) {
  std::vector<BOOL> seen;
  const ModalHandler old = SetModalHandler([&](const ModalRequest& req) {
    seen.push_back(ExistModalDlg());
    if (req.kind == "Outer") {
      ModalRequest inner;
      inner.kind = "Inner";
      RunModal(inner);
      // Third entry of the list: the inner dialog has ended but the outer one still runs, so the
      // end of a nested call must not clear the state.
      seen.push_back(ExistModalDlg());
    }
    if (req.kind == "Throws") throw std::runtime_error("window failed");
    return ModalResult{};
  });
  EXPECT_FALSE(ExistModalDlg());
  ModalRequest outer;
  outer.kind = "Outer";
  RunModal(outer);
  EXPECT_EQ(seen, (std::vector<BOOL>{TRUE, TRUE, TRUE}));
  EXPECT_FALSE(ExistModalDlg());

  ModalRequest throws;
  throws.kind = "Throws";
  EXPECT_THROW(RunModal(throws), std::runtime_error);
  EXPECT_FALSE(ExistModalDlg());
  // The handler holds a reference to the local list, so it must be replaced before this test
  // returns.
  SetModalHandler(old);
}

}  // namespace

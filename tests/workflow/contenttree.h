// A content tree made in a fresh temporary folder for the workflow's content tests, with the
// modal requests it causes recorded, the interpreter's menu-path tool and a module manager of the
// test's own, all put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/testenv.h"
#include "src/command/commandtool.h"
#include "src/workflow/menupathtool.h"
#include "src/workflow/tavrinmodulemgr.h"

class ContentTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A folder of this run's own: the same test may run at once in another process (the
    // shuffled whole run beside the single entries).
    std::string tmpl = (std::filesystem::path(::testing::TempDir()) / "tavrin-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    base = tmpl;
    root = base / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::create_directories(root);
    IMenuPathTool::SetMaker([] { return std::make_unique<CCommandTool>(); });
    SetTavrinModuleMgr(&mgr);
    CProduct::SetProgramPathForTest(CALYRA_SOURCE_DIR);
    previous = SetModalHandler([this](const ModalRequest& r) {
      messages.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  void TearDown() override {
    SetModalHandler(previous);
    CProduct::SetProgramPathForTest({});
    SetTavrinModuleMgr(nullptr);
    IMenuPathTool::SetMaker(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
  // Writes a file below the root (its folders made), the text as it stands.
  std::string Write(const std::string& rel, const std::string& text) {
    const std::filesystem::path path = root / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& rel) const { return (root / rel).string(); }

  std::filesystem::path base;
  std::filesystem::path root;
  std::vector<std::string> messages;
  CDynModuleMgr mgr;
  ModalHandler previous;
};

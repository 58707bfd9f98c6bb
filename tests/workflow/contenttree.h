// A content tree made in a fresh temporary folder for the workflow's content tests, with the
// modal requests it causes recorded, the interpreter's menu-path tool and a module manager of the
// test's own, all put back at the end.
#pragma once

#include <gtest/gtest.h>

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
    root = std::filesystem::path(::testing::TempDir()) / "tavrin-content" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root);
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
    std::filesystem::remove_all(root);
  }
  // Writes a file below the root (its folders made), the text as it stands.
  std::string Write(const std::string& rel, const std::string& text) {
    const std::filesystem::path path = root / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& rel) const { return (root / rel).string(); }

  std::filesystem::path root;
  std::vector<std::string> messages;
  CDynModuleMgr mgr;
  ModalHandler previous;
};

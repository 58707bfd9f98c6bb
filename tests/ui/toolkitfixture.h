// A test that needs the toolkit started (a display, a wx application) but not the program: the
// toolkit starts before each test and is cleaned up after it.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char arg0[] = "calyra";
    static char* argv[] = {arg0, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv));
  }
  void TearDown() override { wxEntryCleanup(); }
};

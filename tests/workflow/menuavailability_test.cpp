// Which menu commands can run in which state of the model.
#include "src/workflow/menuavailability.h"

#include <gtest/gtest.h>

#include "platform/db/dbdoc.h"

namespace {

// Checks the menu rule in two ways: with a state passed in explicitly, and with the state taken
// from the current document. Modelling() is the default state, and Results() turns on three flags
// together while leaving the concrete, pushover and time-history flags at their defaults. The
// table test varies these two; the other tests swap the global document pointer and put it back
// before they end.
T_MENU_RESULT_STATE Modelling() { return {}; }
T_MENU_RESULT_STATE Results() {
  T_MENU_RESULT_STATE s;
  s.bPostMode = true;
  s.bPostEnable = true;
  s.bDesignCtrl = true;
  return s;
}

TEST(MenuAvailability, FollowsModeAndResults) {
  // Takes the state by value and returns the changed copy, so calls can be nested to change
  // several flags without touching the starting state.
  auto with = [](T_MENU_RESULT_STATE s, bool T_MENU_RESULT_STATE::*flag, bool value = true) {
    s.*flag = value;
    return s;
  };
  // Rows are meant to be read against each other. Command 33802 is refused for Results(), allowed
  // once bConcreteBeam is set, and refused again when bDesignCtrl or bPostMode is cleared, so it
  // needs them all. Command 34290 is allowed with bPushover even in modelling mode, while 34427 is
  // refused with that flag and needs bTimeHistory.
  const struct {
    const char* what;
    T_MENU_RESULT_STATE state;
    UINT id;
    BOOL available;
  } cases[] = {
      {"run design in modelling mode", Modelling(), 33654, FALSE},
      {"a result table in modelling mode", Modelling(), 32884, FALSE},
      {"run analysis in modelling mode", Modelling(), 33652, TRUE},
      {"modelling mode in modelling mode", Modelling(), 33004, TRUE},
      {"a modelling command", Modelling(), 33730, TRUE},
      {"run design in result mode", Results(), 33654, TRUE},
      {"modelling mode in result mode", Results(), 33004, FALSE},
      {"a result table in result mode", Results(), 32884, TRUE},
      {"result mode without results", Modelling(), 33005, FALSE},
      {"result mode with results", with(Modelling(), &T_MENU_RESULT_STATE::bPostEnable), 33005, TRUE},
      {"design table without concrete results", Results(), 33802, FALSE},
      {"design table with beam results", with(Results(), &T_MENU_RESULT_STATE::bConcreteBeam), 33802, TRUE},
      {"design table with column results", with(Results(), &T_MENU_RESULT_STATE::bConcreteColumn), 33818, TRUE},
      {"design table with wall results", with(Results(), &T_MENU_RESULT_STATE::bConcreteWall), 33976, TRUE},
      {"design table without a design controller",
       with(with(Results(), &T_MENU_RESULT_STATE::bConcreteBeam), &T_MENU_RESULT_STATE::bDesignCtrl, false), 33802,
       FALSE},
      {"design table in modelling mode",
       with(with(Results(), &T_MENU_RESULT_STATE::bConcreteBeam), &T_MENU_RESULT_STATE::bPostMode, false), 33802,
       FALSE},
      {"pushover table without pushover results", Results(), 34290, FALSE},
      {"pushover table with pushover results", with(Modelling(), &T_MENU_RESULT_STATE::bPushover), 34290, TRUE},
      {"time-history table with pushover results", with(Results(), &T_MENU_RESULT_STATE::bPushover), 34427, FALSE},
      {"time-history table with its results", with(Modelling(), &T_MENU_RESULT_STATE::bTimeHistory), 34427, TRUE},
      {"id 0", Modelling(), 0, TRUE},
      {"a negative id", Modelling(), static_cast<UINT>(-5), TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(IsMenuCommandAvailable(c.id, &c.state), c.available) << c.what;
}

TEST(MenuAvailability, WithoutADocumentOnlyCommandsNeedingResultsAreRefused) {
  // The pointer is global to the process, so it is saved here; EXPECT failures do not leave the
  // test early, so the restore at the end is still reached.
  CDBDoc* pWas = CDBDoc::m_pDBDoc;
  CDBDoc::m_pDBDoc = nullptr;
  const std::pair<UINT, BOOL> cases[] = {{33654, FALSE}, {32884, FALSE}, {33005, FALSE}, {33802, FALSE}, {34290, FALSE},
                                         {34427, FALSE}, {33652, TRUE},  {33004, TRUE},  {33730, TRUE},  {0, TRUE}};
  for (const auto& [id, available] : cases) EXPECT_EQ(IsMenuCommandAvailable(id), available) << id;
  CDBDoc::m_pDBDoc = pWas;
}

TEST(MenuAvailability, ReadsTheCurrentDocument) {
  CDBDoc doc;
  // The assertion comes before the global pointer is replaced, so a failure here returns without
  // leaving it aimed at a destroyed local document.
  ASSERT_TRUE(doc.OnNewDocument());
  CDBDoc* pWas = CDBDoc::m_pDBDoc;
  CDBDoc::m_pDBDoc = &doc;
  T_MENU_RESULT_STATE state;
  EXPECT_TRUE(ReadMenuResultState(state));
  EXPECT_FALSE(state.bPostMode);
  EXPECT_FALSE(state.bPostEnable);
  EXPECT_FALSE(state.bPushover);
  // With no state argument the answer follows the new document and matches the Modelling() rows:
  // 33004 allowed, 33654 refused.
  EXPECT_TRUE(IsMenuCommandAvailable(33004));
  EXPECT_FALSE(IsMenuCommandAvailable(33654));
  CDBDoc::m_pDBDoc = pWas;
}

}  // namespace

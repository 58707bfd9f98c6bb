// The developer commands that load and save JSON result fixtures.
#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/results/resultfixture.h"
#include "src/app/docexport.h"
#include "src/app/ovradoc.h"
#include "src/common/commandids.h"

namespace {

constexpr const char* kFixtureSwitch = "EnableResultFixture";
constexpr const char* kJsonFilter = "JSON Files(*.json)|*.json|All File(*.*)|*.*||";

// Only the exact text "yes" turns the commands on. The value is asked for at each call, not kept.
bool IsFixtureSwitchOn() { return CProduct::GetTestEnvValue(kFixtureSwitch) == "yes"; }

}  // namespace

void COvraDoc::AddDocResultFixtureMap() {
  AddCommandMap({
      {ID_RESULT_FIXTURE_LOAD, ID_RESULT_FIXTURE_LOAD, [this](UINT) { OnLoadResultFixture(); }},
      {ID_RESULT_FIXTURE_SAVE, ID_RESULT_FIXTURE_SAVE, [this](UINT) { OnSaveResultFixture(); }},
  });
  // One entry spans the ids from load to save, so both are enabled or greyed together.
  AddUpdateMap({
      {ID_RESULT_FIXTURE_LOAD, ID_RESULT_FIXTURE_SAVE,
       [](CCmdUI* pCmdUI) { pCmdUI->Enable(IsFixtureSwitchOn() ? TRUE : FALSE); }},
  });
}

void COvraDoc::OnLoadResultFixture() {
  // Tested here too, because a command can arrive without its menu item having been updated.
  if (!IsFixtureSwitchOn()) return;
  const std::string path = AskFile(true, ".json", {}, kImportOpenFlags, kJsonFilter);
  if (path.empty()) return;
  std::string error;
  // Loads straight into this document's model data; the error text is used only on failure.
  if (!CResultFixture::Load(path, *GetMDBCtrl(), error)) {
    AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_RESULTS_FIXTURE_LOAD_FAILED_s"), error), MB_OK | MB_ICONERROR);
    return;
  }
  // Reached only after a successful load; a cancelled or failed one leaves the modified flag as it
  // was.
  SetModifiedFlag(true);
}

// Writes the results out and leaves the modified flag alone, whether or not saving succeeds.
void COvraDoc::OnSaveResultFixture() {
  if (!IsFixtureSwitchOn()) return;
  const std::string path = AskFile(false, ".json", {}, kExportSaveFlags, kJsonFilter);
  if (path.empty()) return;
  std::string error;
  if (!CResultFixture::Save(path, *GetMDBCtrl(), error))
    AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_RESULTS_FIXTURE_SAVE_FAILED_s"), error), MB_OK | MB_ICONERROR);
}

/*
 * Supplies the developer dialog's combo entries and runs the profiler actions among them. One
 * constant table pairs each text with its action number; GetEntries copies it in order and leaves
 * out the analysis-model entry unless IsDeveloperCodeGiven finds the stored code equal to the test
 * switch. The number chosen from such an entry can then go to RunProfilerAction, which handles it
 * or answers false so that the caller goes on with its own actions.
 */
#include "testautomembtypeactions.h"

#include "platform/base/appprofile.h"
#include "platform/base/profilemgr.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "profileprinters.h"

const char* const CTestAutoMembTypeActions::kSettingsSection = "Developer";
const char* const CTestAutoMembTypeActions::kDeveloperCodeValue = "DebugCode";

namespace {

// The numbers are written out here and must agree with the ACT_ values of the header, because
// GetEntries and RunProfilerAction compare against those.
const CTestAutoMembTypeActions::Entry kEntries[] = {
    {"CKxfShellDlg", 0},
    {"Print UR_CMD_XXX", 1},
    {"Wall Hinge Select", 2},
    {"Check Slab Overlap", 3},
    {"Check Slab Inner Slab", 4},
    {"Performance Test", 5},
    {"Start Profiling", 6},
    {"Stop Profiling", 7},
    {"Print Profiling", 8},
    {"Clear Profile Data", 9},
    {"Select continuous beam from selected memb", 10},
    {"Select continuous column from selected memb", 11},
    {"Show Post Static Load Label", 12},
    {"Generate Simple Model", 13},
    {"Print PWUPS DB Data", 14},
    {"Start Profile", 15},
    {"Stop Profile", 16},
    {"Clear Profile", 17},
    {"Print Profile Result", 18},
    {"Print Database Info.", 19},
    {"Test View State for Black Screen", 20},
    {"View Analysis Model", 21},
    {"디폴트 마감 넣기", 22},
    {"Run Design Only", 23},
    {"Run Analysis Only", 24},
    {"Export Nivrel Data", 25},
    {"Import IFC File", 26},
    {"Story Compare", 27},
    {"Group Compare", 28},
    {"Run Education Export", 29},
};

}  // namespace

bool CTestAutoMembTypeActions::IsDeveloperCodeGiven() {
  const std::string code =
      CRegistry::GetProfileStringW(GetAppProfileKey(kSettingsSection), kDeveloperCodeValue, "");
  // The match is exact, letter case included. With no code stored the test switch is not read at
  // all.
  return !code.empty() && CProduct::GetTestEnvValue("VELOR") == code;
}

std::vector<CTestAutoMembTypeActions::Entry> CTestAutoMembTypeActions::GetEntries() {
  const bool bDeveloper = IsDeveloperCodeGiven();
  std::vector<Entry> entries;
  for (const Entry& e : kEntries) {
    // Leaving out entry 21 moves the later ones up: the entry with action 22 then stands at index
    // 21. Callers must therefore go by nAction and not by the position in the list.
    if (e.nAction == ACT_VIEW_ANALYSIS_MODEL && !bDeveloper) continue;
    entries.push_back(e);
  }
  return entries;
}

// Start, stop and clear each have two numbers with the same effect, for example 6 and 15 for
// start. The two print actions differ in the printer they hand over.
bool CTestAutoMembTypeActions::RunProfilerAction(int nAction) {
  switch (nAction) {
    case ACT_START_PROFILING:
    case ACT_START_PROFILE:
      CProfileMgr::StartProfilingST();
      return true;
    case ACT_STOP_PROFILING:
    case ACT_STOP_PROFILE:
      CProfileMgr::StopProfilingST();
      return true;
    case ACT_CLEAR_PROFILE_DATA:
    case ACT_CLEAR_PROFILE:
      CProfileMgr::ClearProfileDataST();
      return true;
    case ACT_PRINT_PROFILING: {
      CMyProfilePrinter printer;
      CProfileMgr::PrintST(printer);
      return true;
    }
    case ACT_PRINT_PROFILE_RESULT: {
      CProfileMsgOut printer;
      CProfileMgr::PrintST(printer);
      return true;
    }
    default:
      return false;
  }
}

// What the main frame's message handlers share with the code that talks to them: the names of
// the messages other libraries send, the records of the printer-driver and font messages, the
// links to the model checker and the report editor (which come with their own libraries), and the
// help and support addresses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/fontutil.h"
#include "platform/base/printernotify.h"
#include "platform/base/types.h"
#include "src/common/webhelpurl.h"

class CDBDoc;

// Plain window messages of the frame.
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_APPLY_DISP_FONTS = 0x88FE;        // apply the display options' fonts

// Registered messages of the design, grid and view libraries and of the docking panes, by name.
namespace mainframemsg {
inline constexpr const char* kDesignEnd = "WM_DESIGN_END";
inline constexpr const char* kCheckingEnd = "WM_CHECKING_END";
inline constexpr const char* kOptimalDesignEnd = "WM_OPTIMAL_DESIGN_END";
inline constexpr const char* kPreDesignEnd = "WM_PRE_DESIGN_END";
inline constexpr const char* kFndPreDesignEnd = "WM_FND_PRE_DESIGN_END";
inline constexpr const char* kCommandOvraGrid = "WM_COMMAND_OVRAGRID";
inline constexpr const char* kShowRibbonBar = "REG_WM_SHOW_RIBBONBAR";
inline constexpr const char* kHideRibbonBar = "REG_WM_HIDE_RIBBONBAR";
inline constexpr const char* kPressCloseButton = "BCGM_ON_PRESS_CLOSE_BUTTON";
inline constexpr const char* kToolbarMenu = "BCGM_TOOLBARMENU";
inline constexpr const char* kResetToolbar = "BCGM_RESETTOOLBAR";
}  // namespace mainframemsg

// The font message carries the address of a record, so it is a call inside the program and
// nothing else, as the printer's notice is (platform/base/printernotify.h): the frame reads the
// record only while this function sends it. Null fonts: the model document's display options.
LRESULT SendApplyDispFonts(HWND hFrame, T_DISP_FONTS* pFonts);

// What the frame asks of libraries that come later. Unset links answer "no" and do nothing.
struct CMainFrameLinks {
  // The model checker: results to show in the checker pane; results that need further review;
  // writes the check record to a file.
  std::function<bool()> isCheckerResultEnable;
  std::function<bool()> existNoGoodResult;
  std::function<void(const std::string& path)> saveCheckRecord;
  // The report editor: true when it is loaded and the close request came from inside the frame
  // (below its caption), so that a close goes to the editor's view rather than the program.
  std::function<bool()> reportEditorTakesClose;

  static CMainFrameLinks& Get();
};

// The file of a start-up message: only the program's own command line of exactly two
// arguments, the switch and the file, gives one (the file trimmed); false otherwise.
bool GetStartFileArgument(const std::vector<std::string>& args, std::string& file);

// The file of the model check record beside the model: its name with the extension ".bck";
// empty for a model that has no file yet.
std::string GetCheckRecordFile(const CDBDoc& doc);

// The online manual's base address; its pages follow "100". One value with the help-link table's.
inline constexpr const char* kOnlineManualAddress = CWebHelpURL::kDefaultManualAddress;
// The text of the message shown when the model check found items that need further review.
inline constexpr const char* kCheckNeedsReviewText =
    "모델검토에서 추가 검토가 필요한 항목이 발견되었습니다. 국토부 모니터링 대상이 될 수 있습니다.";

// The command table: every keyword of the command line, in the order the "?" listing shows it,
// and the menu commands refused in truss edit mode.
#include <utility>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "src/command/commandhelper.h"
#include "src/truss/trusseditmemb.h"

namespace {

// Holds the callback that decides whether the regression rows exist. SetRegressionTestQuery stores
// it and RowExists reads it; there is one for the whole program, not one for each helper. As a
// function-local static it is constructed on first use, so it can be set even while other static
// objects are still being initialised.
std::function<bool()>& RegressionQuery() {
  static std::function<bool()> fn;
  return fn;
}

// Compares with lower-case yes exactly, so "Yes", "1" or an empty value leaves the feature off.
bool IsTestValueYes(const char* name) { return CProduct::GetTestEnvValue(name) == "yes"; }

// Decides whether a row enters the table at all; a row that fails is neither listed by "?" nor
// known as a keyword. ROW_ALWAYS and ROW_MERGE both reach the default branch: the merge row is
// present in either case, and its condition only picks the id in RegisterCommands. A new condition
// without a case here would let its rows through unconditionally.
bool RowExists(ECommandRowCondition c) {
  switch (c) {
    case ROW_RELEASE_DEBUG:
      return IsTestValueYes("ReleaseDebug");
    case ROW_REGRESSION:
      // The first call returns the stored function and tests that one is set, the second runs it.
      // Without the test an empty std::function would throw std::bad_function_call; with it, no
      // callback means no regression rows.
      return RegressionQuery() && RegressionQuery()();
    case ROW_DGNEDIT_CHECK:
      return IsTestValueYes("DgnEditCheck");
    default:
      return true;
  }
}

// The merge command of the newer model library merges points.
constexpr UINT ID_CMD_MERGE = 9;
// Takes the place of ID_CMD_MERGE when the Ovra210 test value is yes. RunCommand finds a step
// function by id alone, so this number decides which function MG starts.
constexpr UINT ID_CMD_MERGE_POINTS = 18;

}  // namespace

// Columns: keyword, name, kind, id, truss value, whether the name is literal text instead of a
// text key, and condition. Rows with an empty keyword and kind 0 are the headings for the rows
// below them, so a new command belongs under its heading. An id is unique only within its kind: 1
// is CO in kind 4 but "?" in kind 2. Two keywords may share one command, as HELP and H share 1124.
// A new kind 4 id needs a step-function range or a case in RunInlineCommand, otherwise RunCommand
// returns 0; the step-function ranges are searched first and win.
const std::vector<T_COMMAND_TABLE_ROW>& GetCommandTableRows() {
  // clang-format off
  static const std::vector<T_COMMAND_TABLE_ROW> rows = {
    {"", "IDS_MAIN_CMD_FILE", 0, 0, 0, false, ROW_ALWAYS},
    {"NEW", "IDS_MAIN_CMD_FILE_NEW", 1, 57600, 0, false, ROW_ALWAYS},
    {"OPEN", "IDS_MAIN_CMD_FILE_OPEN", 1, 57601, 0, false, ROW_ALWAYS},
    {"CLOSE", "IDS_MAIN_CMD_FILE_CLOSE", 1, 57602, 0, false, ROW_ALWAYS},
    {"SAVE", "IDS_MAIN_CMD_FILE_SAVE", 1, 57603, 0, false, ROW_ALWAYS},
    {"SAVEAS", "IDS_MAIN_CMD_FILE_SAVE_AS", 1, 57604, 0, false, ROW_ALWAYS},
    {"PRINT", "IDS_MAIN_CMD_FILE_PRINT", 1, 57607, 0, false, ROW_ALWAYS},
    {"EXIT", "IDS_MAIN_CMD_FILE_EXIT", 1, 57665, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_IMFOMATION", 0, 0, 0, false, ROW_ALWAYS},
    {"BI", "IDS_MAIN_CMD_IMFOMATION_BUILDING", 4, 1101, 0, false, ROW_ALWAYS},
    {"SI", "IDS_MAIN_CMD_IMFOMATION_STORY", 4, 1102, 0, false, ROW_ALWAYS},
    {"AI", "IDS_MAIN_CMD_IMFOMATION_STRUCTURE", 4, 1103, 0, false, ROW_ALWAYS},
    {"CAD", "IDS_MAIN_INFO_CAD", 4, 1125, 0, false, ROW_ALWAYS},
    {"CADLIST", "IDS_MAIN_INFO_CAD_LIST", 4, 1104, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_MODELLING", 0, 0, 0, false, ROW_ALWAYS},
    {"CC", "IDS_MAIN_CMD_CREATE_COLUMN", 4, 121, 0, false, ROW_ALWAYS},
    {"CW", "IDS_MAIN_CMD_CREATE_WALL", 4, 123, 0, false, ROW_ALWAYS},
    {"CB", "IDS_MAIN_CMD_CREATE_BEAM", 4, 122, 0, false, ROW_ALWAYS},
    {"CSB", "IDS_MAIN_CMD_CREATE_SUBBEAM", 4, 124, 0, false, ROW_ALWAYS},
    {"CS", "IDS_MAIN_CMD_CREATE_SLAB", 4, 128, 0, false, ROW_ALWAYS},
    {"CST", "IDS_MAIN_CMD_CREATE_STAIR", 4, 131, 0, false, ROW_ALWAYS},
    {"STS", "IDS_MAIN_CMD_CREATE_STL_STAIR", 4, 164, 0, false, ROW_ALWAYS},
    {"STB", "IDS_MAIN_CMD_CREATE_STL_BEAM_STAIR", 4, 165, 0, false, ROW_ALWAYS},
    {"CD", "IDS_MAIN_CMD_CREATE_DECK_SLAB", 4, 156, 0, false, ROW_ALWAYS},
    {"FI", "IDS_MAIN_CMD_CREATE_FOUN_COL", 4, 141, 0, false, ROW_ALWAYS},
    {"FM", "IDS_MAIN_CMD_CREATE_FOUN_MAT", 4, 143, 0, false, ROW_ALWAYS},
    {"FL", "IDS_MAIN_CMD_CREATE_FOUN_LINE", 4, 142, 0, false, ROW_ALWAYS},
    {"FP", "IDS_MAIN_CMD_CREATE_FOUN_PILE", 4, 144, 0, false, ROW_ALWAYS},
    {"PD", "IDS_MAIN_CMD_CREATE_PEDESTAL", 4, 140, 0, false, ROW_ALWAYS},
    {"PI", "IDS_MAIN_CMD_CREATE_PILE_ARRANGE", 4, 186, 0, false, ROW_ALWAYS},
    {"CWO", "IDS_MAIN_CMD_CREATE_WALL_OPENING", 4, 129, 0, false, ROW_ALWAYS},
    {"CSO", "IDS_MAIN_CMD_CREATE_SLAB_OPENING", 4, 130, 0, false, ROW_ALWAYS},
    {"CCG", "IDS_MAIN_CMD_CREATE_CRANE_GIRDER", 4, 153, 0, false, ROW_ALWAYS},
    {"CBG", "IDS_MAIN_CMD_CREATE_BACK_GIRDER", 4, 154, 0, false, ROW_ALWAYS},
    {"CBB", "IDS_MAIN_CMD_CREATE_CRANE_BRACE", 4, 155, 0, false, ROW_ALWAYS},
    {"CBR", "IDS_MAIN_CMD_CREATE_BRACE", 4, 125, 0, false, ROW_ALWAYS},
    {"NW", "IDS_MAIN_CMD_CREATE_NONBR", 4, 149, 0, false, ROW_ALWAYS},
    {"MW", "IDS_MAIN_CMD_CREATE_MASON", 4, 147, 0, false, ROW_ALWAYS},
    {"UW", "IDS_MAIN_CMD_CREATE_USERW", 4, 150, 0, false, ROW_ALWAYS},
    {"US", "IDS_MAIN_CMD_CREATE_USER_SLAB", 4, 151, 0, false, ROW_ALWAYS},
    {"CP", "IDS_MAIN_CMD_CREATE_POINT", 4, 120, 0, false, ROW_ALWAYS},
    {"CL", "IDS_MAIN_CMD_CREATE_LINE", 4, 127, 0, false, ROW_ALWAYS},
    {"CCH", "IDS_MAIN_CMD_CREATE_TRUSS_BEAM", 4, 159, 1, false, ROW_ALWAYS},
    {"CDI", "IDS_MAIN_CMD_CREATE_TRUSS_BRTR", 4, 160, 1, false, ROW_ALWAYS},
    {"CPL", "IDS_MAIN_CMD_CREATE_PURLIN", 4, 161, 0, false, ROW_ALWAYS},
    {"CGT", "IDS_MAIN_CMD_CREATE_GIRTH", 4, 162, 0, false, ROW_ALWAYS},
    {"MR", "IDS_MAIN_CMD_PROP_MATL_STRUCT", 4, 1105, 0, false, ROW_ALWAYS},
    {"FR", "IDS_MAIN_CMD_PROP_MATL_FLOOR_CEIL", 4, 1106, 0, false, ROW_ALWAYS},
    {"WR", "IDS_MAIN_CMD_PROP_MATL_WALL_COLUM", 4, 1107, 0, false, ROW_ALWAYS},
    {"SR", "IDS_MAIN_CMD_PROP_MATL_SECTION", 4, 190, 0, false, ROW_ALWAYS},
    {"CRI", "IDS_MAIN_MODELING_CRANE_INFO", 4, 1127, 0, false, ROW_ALWAYS},
    {"CZ", "IDS_MAIN_CMD_CRANE_INFO", 4, 185, 0, false, ROW_ALWAYS},
    {"SECTITEM", "SectItemDlg", 5, 191, 0, true, ROW_ALWAYS},
    {"FA", "IDS_MAIN_CMD_PROP_ASSIGN_FINISH", 4, 177, 0, false, ROW_ALWAYS},
    {"BR", "IDS_MAIN_CMD_PROP_DEF_BASE_MEMB", 4, 175, 0, false, ROW_ALWAYS},
    {"BA", "IDS_MAIN_CMD_PROP_SPRS_WPRS_MEMB", 4, 176, 0, false, ROW_ALWAYS},
    {"CR", "IDS_MAIN_CMD_PROP_CANTILEVER_BEAM", 4, 183, 0, false, ROW_ALWAYS},
    {"RF", "IDS_MAIN_CMD_PROP_ROOF_SLAB", 4, 200, 0, false, ROW_ALWAYS},
    {"TR", "IDS_MAIN_CMD_PROP_TRANSFER_GIRDER", 4, 182, 0, false, ROW_ALWAYS},
    {"TP", "IDS_MAIN_CMD_PROP_TRANSFER_SLAB", 4, 202, 0, false, ROW_ALWAYS},
    {"DR", "IDS_MAIN_CMD_PROP_SLAB_MAT_DIR", 4, 178, 0, false, ROW_ALWAYS},
    {"RR", "IDS_MAIN_CMD_PROP_SLAB_REBAR_TYPE", 4, 201, 0, false, ROW_ALWAYS},
    {"LR", "IDS_MAIN_CMD_PROP_SLAB_LOAD_DIR", 4, 179, 0, false, ROW_ALWAYS},
    {"SE", "IDS_MAIN_CMD_PROP_MEMB_SET", 4, 195, 0, false, ROW_ALWAYS},
    {"HS", "IDS_MAIN_CMD_PROP_HORI_SUPPORT_BEAM", 4, 196, 0, false, ROW_ALWAYS},
    {"DM", "IDS_MAIN_CMD_PROP_DRAW_MEMB", 4, 197, 0, false, ROW_ALWAYS},
    {"CCW", "IDS_MAIN_CMD_PROP_CORE_WALL", 4, 203, 0, false, ROW_ALWAYS},
    {"GR", "IDS_MAIN_CMD_PROP_GROUPING", 4, 170, 0, false, ROW_ALWAYS},
    {"GRL", "IDS_MAIN_MODELING_GROUP_LEVEL", 4, 1126, 0, false, ROW_ALWAYS},
    {"GRD", "IDS_MAIN_MODELING_GROUP_DELETE", 4, 1170, 0, false, ROW_ALWAYS},
    {"MA", "IDS_MAIN_CMD_EDIT_MATCH_MEMB_ATTR", 4, 180, 0, false, ROW_ALWAYS},
    {"M", "IDS_MAIN_CMD_EDIT_MOVE", 4, 2, 1, false, ROW_ALWAYS},
    {"OM", "IDS_MAIN_CMD_EDIT_OFFSET", 4, 4, 0, false, ROW_ALWAYS},
    {"LM", "IDS_MAIN_CMD_EDIT_LEVEL_MOVE", 4, 198, 0, false, ROW_ALWAYS},
    {"TM", "IDS_MAIN_CMD_EDIT_TRACING_MOVE", 4, 199, 0, false, ROW_ALWAYS},
    {"CO", "IDS_MAIN_CMD_EDIT_COPY", 4, 1, 1, false, ROW_ALWAYS},
    {"SCO", "IDS_MAIN_CMD_EDIT_STORY_COPY", 4, 14, 1, false, ROW_ALWAYS},
    {"E", "IDS_MAIN_CMD_EDIT_DELETE", 4, 12, 1, false, ROW_ALWAYS},
    {"RO", "IDS_MAIN_CMD_EDIT_ROTATE", 4, 6, 1, false, ROW_ALWAYS},
    {"MI", "IDS_MAIN_CMD_EDIT_MIRROR", 4, 3, 1, false, ROW_ALWAYS},
    {"EX", "IDS_MAIN_CMD_EDIT_EXTEND", 4, 10, 1, false, ROW_ALWAYS},
    {"PR", "IDS_MAIN_CMD_EDIT_PROJECT", 4, 8, 1, false, ROW_ALWAYS},
    {"MG", "IDS_MAIN_CMD_EDIT_MERGE", 4, 9, 0, false, ROW_MERGE},
    {"DIV", "IDS_MAIN_CMD_EDIT_DIVIDE", 4, 19, 0, false, ROW_ALWAYS},
    {"SC", "IDS_MAIN_CMD_EDIT_ACCUM", 4, 20, 0, false, ROW_ALWAYS},
    {"LK", "IDS_MAIN_CMD_EDIT_LINK", 4, 193, 0, false, ROW_ALWAYS},
    {"UK", "IDS_MAIN_CMD_EDIT_UNLINK", 4, 194, 0, false, ROW_ALWAYS},
    {"NR", "IDS_MAIN_CMD_EDIT_RENUMBER", 4, 1108, 0, false, ROW_ALWAYS},
    {"NS", "IDS_MAIN_CMD_EDIT_START_NUMBER", 4, 1109, 0, false, ROW_ALWAYS},
    {"NA", "IDS_MAIN_CMD_EDIT_ARRANGE_NUMBER", 4, 1110, 0, false, ROW_ALWAYS},
    {"R", "IDS_MAIN_CMD_REDO", 4, 1111, 0, false, ROW_ALWAYS},
    {"U", "IDS_MAIN_CMD_UNDO", 4, 1112, 0, false, ROW_ALWAYS},
    {"EP", "IDS_MAIN_CMD_REMOVE_FREE_NODE", 4, 1113, 0, false, ROW_ALWAYS},
    {"PileLengthReduce", "파일 영역 조정", 5, 16, 0, true, ROW_ALWAYS},
    {"MembDirectEdit  ", "부재형상편집", 5, 17, 0, true, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_ANALYSIS", 0, 0, 0, false, ROW_ALWAYS},
    {"BL", "IDS_MAIN_ANAL_BASE_LOAD_SETTING", 4, 1128, 0, false, ROW_ALWAYS},
    {"AL", "IDS_MAIN_CMD_ASSIGN_AREA_LOAD", 4, 181, 0, false, ROW_ALWAYS},
    {"WZ", "IDS_MAIN_CMD_WIND_LOAD_WIZARD", 4, 184, 0, false, ROW_ALWAYS},
    {"SN", "IDS_MAIN_CMD_SNOW_LOAD_WIZARD", 4, 187, 0, false, ROW_ALWAYS},
    {"AD", "IDS_MAIN_ANAL_ANALYSIS_DESIGN_SETTING", 4, 1129, 0, false, ROW_ALWAYS},
    {"LC", "IDS_MAIN_ANAL_LOAD_COMBINATION", 4, 1130, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_RESULT", 0, 0, 0, false, ROW_ALWAYS},
    {"AP", "IDS_MAIN_RESULT_ANALYSIS_PARAMETER", 4, 1145, 0, false, ROW_ALWAYS},
    {"BIS", "IDS_MAIN_RESULT_BUILD_INFO_SETTING", 4, 1146, 0, false, ROW_ALWAYS},
    {"DRR", "IDS_MAIN_RESULT_DESIGN_RESULT_RPT", 4, 1147, 0, false, ROW_ALWAYS},
    {"SDR", "IDS_MAIN_RESULT_STRUCT_DESIGN_RPT", 4, 1148, 0, false, ROW_ALWAYS},
    {"SSR", "IDS_MAIN_RESULT_STRUCT_SAFETY_RPT", 4, 1149, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_TOOLS", 0, 0, 0, false, ROW_ALWAYS},
    {"MC", "IDS_MAIN_TOOLS_MODEL_CHECK", 4, 1131, 0, false, ROW_ALWAYS},
    {"CN", "IDS_MAIN_TOOLS_CHECK_NOTE", 4, 1150, 0, false, ROW_ALWAYS},
    {"DI", "IDS_MAIN_CMD_DISTANCE_MEASURE", 4, 13, 0, false, ROW_ALWAYS},
    {"DIR", "IDS_MAIN_TOOLS_DIRECTORY", 4, 1132, 0, false, ROW_ALWAYS},
    {"SS", "IDS_MAIN_CMD_SET_GRID_SNAP", 4, 1114, 0, false, ROW_ALWAYS},
    {"OP", "IDS_MAIN_CMD_SET_OPTION", 4, 1115, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_VIEW", 0, 0, 0, false, ROW_ALWAYS},
    {"RE", "IDS_MAIN_CMD_VIEW_REDRAW", 4, 1116, 0, false, ROW_ALWAYS},
    {"VI", "IDS_MAIN_VIEW_INITIALIZE", 4, 1133, 0, false, ROW_ALWAYS},
    {"Z", "IDS_MAIN_CMD_ZOOM_IN_OUT", 4, 15, 0, false, ROW_ALWAYS},
    {"IV", "IDS_MAIN_CMD_ISO_VIEW", 4, 1117, 0, false, ROW_ALWAYS},
    {"TV", "IDS_MAIN_CMD_TOP_VIEW", 4, 1118, 0, false, ROW_ALWAYS},
    {"BV", "IDS_MAIN_CMD_BOTTOM_VIEW", 4, 1119, 0, false, ROW_ALWAYS},
    {"LV", "IDS_MAIN_CMD_LEFT_VIEW", 4, 1120, 0, false, ROW_ALWAYS},
    {"RV", "IDS_MAIN_CMD_RIGHT_VIEW", 4, 1121, 0, false, ROW_ALWAYS},
    {"FV", "IDS_MAIN_CMD_FRONT_VIEW", 4, 1122, 0, false, ROW_ALWAYS},
    {"EV", "IDS_MAIN_CMD_REAR_VIEW", 4, 1123, 0, false, ROW_ALWAYS},
    {"QS", "IDS_MAIN_VIEW_CONDITIONAL_ACTIVE", 4, 1134, 0, false, ROW_ALWAYS},
    {"DP", "IDS_MAIN_VIEW_DISPLAY", 4, 1135, 0, false, ROW_ALWAYS},
    {"DPO", "IDS_MAIN_VIEW_DISPLAY_OPTION", 4, 1136, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_WINDOW", 0, 0, 0, false, ROW_ALWAYS},
    {"CUSTOMIZE", "IDS_MAIN_WINDOW_CUSTOMIZE", 4, 1137, 0, false, ROW_ALWAYS},
    {"", "IDS_MAIN_CMD_HELP", 0, 0, 0, false, ROW_ALWAYS},
    {"HOME", "IDS_MAIN_HELP_HOME", 4, 1139, 0, false, ROW_ALWAYS},
    {"GUIDE", "IDS_MAIN_HELP_GUIDE", 4, 1140, 0, false, ROW_ALWAYS},
    {"DIC", "IDS_MAIN_HELP_DICTIONARY", 4, 1141, 0, false, ROW_ALWAYS},
    {"PRODUCT", "IDS_MAIN_HELP_PRODUCT", 4, 1144, 0, false, ROW_ALWAYS},
    {"EDU", "IDS_MAIN_HELP_EDUCATION", 4, 1142, 0, false, ROW_ALWAYS},
    {"QNA", "IDS_MAIN_HELP_QNA", 4, 1143, 0, false, ROW_ALWAYS},
    {"OVRA", "IDS_MAIN_HELP_OVRA", 4, 1138, 0, false, ROW_ALWAYS},
    {"HELP", "IDS_MAIN_CMD_MANUAL", 4, 1124, 0, false, ROW_ALWAYS},
    {"H", "IDS_MAIN_CMD_MANUAL", 4, 1124, 0, false, ROW_ALWAYS},
    {"?", "IDS_MAIN_CMD_HELP_COMMAND", 2, 1, 0, false, ROW_ALWAYS},
    {"RAD", "IDS_MAIN_CMD_INIT_ANALMODEL", 4, 1160, 0, false, ROW_ALWAYS},
    {"debug", "'Release Mode Debug Tool'", 1, 32821, 0, true, ROW_RELEASE_DEBUG},
    {"RT", "'Figure Regression Test'", 2, 2, 0, true, ROW_REGRESSION},
    {"RTReport", "'DgnEdit Regression Test - Report'", 2, 3, 0, true, ROW_REGRESSION},
    {"CheckGDBP", "'BasePlate DgnEdit Data Check'", 2, 10001, 0, true, ROW_DGNEDIT_CHECK},
    {"CheckGDBW", "'Base-Wall DgnEdit Data Check'", 2, 10002, 0, true, ROW_DGNEDIT_CHECK},
    {"CheckALL", "'All of DgnEdit Data Check'", 2, 10003, 0, true, ROW_DGNEDIT_CHECK},
  };
  // clang-format on
  return rows;
}

// Both ends of a range belong to it, and a single id is written with first equal to last: {33027,
// 33031} refuses 33027 to 33031 but not 33032. These are ids of the main window's menu, a
// different number space from the kind 4 ids of the command table, which all lie far below the
// first entry. The entries are kept in ascending order for the reader; the search goes through
// them one by one and does not depend on it.
const std::vector<T_ID_RANGE>& GetTrussEditRefusedIds() {
  // clang-format off
  static const std::vector<T_ID_RANGE> ids = {
    {33005, 33005},
    {33027, 33031},
    {33034, 33034},
    {33042, 33042},
    {33043, 33043},
    {33718, 33718},
    {33719, 33719},
    {33721, 33723},
    {34397, 34397},
    {34537, 34537},
    {34718, 34723},
    {34746, 34746},
    {34747, 34747},
    {34758, 34760},
    {34764, 34766},
    {34778, 34784},
    {34786, 34788},
    {34794, 34794},
    {34795, 34795},
    {34797, 34797},
    {34801, 34801},
    {34803, 34807},
    {34809, 34812},
    {34814, 34814},
    {34815, 34815},
    {34817, 34817},
    {34818, 34818},
    {34820, 34820},
    {34821, 34821},
    {34824, 34824},
    {34827, 34827},
    {34857, 34857},
    {34866, 34869},
    {34905, 34905},
    {34919, 34919},
    {34927, 34927},
    {34949, 34949},
    {34959, 34959},
    {35004, 35004},
    {35037, 35037},
    {35038, 35038},
    {35056, 35056},
    {35058, 35058},
    {35067, 35067},
    {35068, 35068},
    {35080, 35080}
  };
  // clang-format on
  return ids;
}

// Answers for one menu id by looking it up in the refused ranges. The list names what is
// forbidden, so a newly added menu command is allowed in truss edit mode until its id is entered
// there.
BOOL IsCmdAllowedInTrussEdit(UINT nID) {
  // Outside truss edit mode nothing is refused and the list is not consulted.
  if (!CTrussEditMemb::GetInstance()->IsEditMode()) return TRUE;
  for (const T_ID_RANGE& r : GetTrussEditRefusedIds())
    if (nID >= r.first && nID <= r.last) return FALSE;
  return TRUE;
}

// Has to be called before RegisterCommands, because the callback is asked only while the table is
// being filled. Setting it later changes nothing for a helper whose table is complete. Passing an
// empty function removes the query, which counts as no. The callback runs once for each regression
// row, so it should give the same answer each time.
void CCommandHelper::SetRegressionTestQuery(std::function<bool()> fn) { RegressionQuery() = std::move(fn); }

// Fills this helper's table from the shared rows, in their order, and then prepares the two pile
// tools. Conditions, test values and names are all resolved here, once: a test value changed
// afterwards neither adds nor removes a command, and the names keep the text that was loaded at
// this moment.
void CCommandHelper::RegisterCommands() {
  // Makes repeated calls harmless. Without it every row would go to AddCommand a second time, and
  // the waiting flag and the pile tools would be reset in the middle of a running command.
  if (m_bTableComplete) return;
  for (const T_COMMAND_TABLE_ROW& row : GetCommandTableRows()) {
    // Tested before the name is loaded, so a row left out costs no text lookup and leaves no gap
    // in the listing.
    if (!RowExists(row.condition)) continue;
    // A literal name such as 'Figure Regression Test' carries its quotes in the row and goes
    // through RemoveQuote; any other name is a key, such as IDS_MAIN_CMD_ZOOM_IN_OUT, and is
    // looked up. A key wrongly marked literal would show up as the command's name.
    const std::string name = row.bLiteral ? CMsgDll::RemoveQuote(row.name) : CMsgDll::pfuncLoadStr(row.name);
    // Works on a copy, since the rows are constant and shared by all callers of
    // GetCommandTableRows.
    UINT nID = row.nID;
    // Both outcomes are written here, so the 9 in the MG row is overridden and editing that row
    // alone would not change the command's id.
    if (row.condition == ROW_MERGE) nID = IsTestValueYes("Ovra210") ? ID_CMD_MERGE_POINTS : ID_CMD_MERGE;
    // Headings are added like commands, with their empty keyword; ListCommands needs them in
    // sequence to print the sections.
    AddCommand(row.keyword, name, row.nKind, nID, row.nTruss);
  }
  // Set on the helper itself, so another CCommandHelper still fills its own table.
  m_bTableComplete = TRUE;
  // CmdDesignResultReport raises this flag while the user picks a member; a freshly filled table
  // starts with no command waiting for a pick.
  m_bWaiting = FALSE;
  // Past the guard above, so both tools are initialised together with the table and not again on
  // later calls.
  m_pileArrange.Init();
  m_pileLengthReduce.Init();
}

/*
 * Answers what a tree command starts for an item by looking up its node-type code in one of three
 * constant tables, one each for Properties, Table and Display / Undisplay. Nothing is sent or
 * opened here: the caller gets a row or a command number to act on. A code may appear in one table
 * and be absent from another, and a miss comes back as null or 0. The member-type mapping stands
 * apart and uses no table.
 */
#include "treeworksactions.h"

#include <algorithm>
#include <iterator>

namespace {

using Act = ETreeAction;

constexpr const char* kStoryDlg = "CCmdInfoStoryDlg";
constexpr const char* kThikDlg = "CModelPropThikDlg";

// The action decides which of the last two columns counts: Send, SendMainWindow and DlgBarMode
// rows carry a number, Keyword and the dialog rows a text, and SectionList rows neither. Special
// rows may carry either or, like 1274, nothing. Unused columns hold 0 or null. Keep one row per
// code, because a second one would never be found.
constexpr T_TREE_ACTION_ROW kProperties[] = {
    {61, Act::Send, 32823, nullptr},
    {63, Act::Send, 33178, nullptr},
    {64, Act::Send, 33646, nullptr},
    {71, Act::Keyword, 0, "BI"},
    {72, Act::Keyword, 0, "SI"},
    {73, Act::Keyword, 0, "AI"},
    {74, Act::SendMainWindow, 33178, nullptr},
    {75, Act::Send, 34805, nullptr},
    {102, Act::Special, 0, kStoryDlg},  // only a plan of the plan map
    {103, Act::Special, 0, kStoryDlg},
    {104, Act::Send, 34719, nullptr},
    {105, Act::RecordDialog, 0, kStoryDlg},
    {106, Act::RecordDialog, 0, kStoryDlg},
    {112, Act::Send, 33170, nullptr},
    {113, Act::Special, 0, "CCadGridDlg"},  // the tracing drawing's grid dialog, for its key
    {202, Act::DlgBarMode, 1602, nullptr},
    {501, Act::Special, 0, "CModelPropMatlDlg"},  // the material at the item's place
    {1013, Act::Send, 34748, nullptr},
    {1014, Act::SectionList, 0, nullptr},
    {1017, Act::Send, 34750, nullptr},
    {1018, Act::SectionList, 0, nullptr},
    {1019, Act::Send, 34749, nullptr},
    {1020, Act::ThicknessDialog, 0, kThikDlg},
    {1025, Act::Send, 34751, nullptr},
    {1026, Act::ThicknessDialog, 0, kThikDlg},
    {1027, Act::DlgBarMode, 1107, nullptr},
    {1031, Act::Send, 34750, nullptr},
    {1032, Act::SectionList, 0, nullptr},
    {1033, Act::Send, 34752, nullptr},
    {1034, Act::SectionList, 0, nullptr},
    {1042, Act::Special, 1108, nullptr},  // the member adjustment at the item's place
    {1045, Act::Send, 34751, nullptr},
    {1046, Act::ThicknessDialog, 0, kThikDlg},
    {1048, Act::ThicknessDialog, 0, kThikDlg},
    {1050, Act::SectionDialog, 0, "CCMSectFounDlg"},
    {1052, Act::SectionDialog, 0, "CCMSectFounDlg"},
    {1054, Act::ThicknessDialog, 0, kThikDlg},
    {1056, Act::SectionDialog, 0, "CCMSectFounDlg"},
    {1060, Act::ThicknessDialog, 0, kThikDlg},
    {1062, Act::ThicknessDialog, 0, kThikDlg},
    {1064, Act::ThicknessDialog, 0, kThikDlg},
    {1066, Act::ThicknessDialog, 0, kThikDlg},
    {1068, Act::ThicknessDialog, 0, kThikDlg},
    {1072, Act::ThicknessDialog, 0, kThikDlg},
    {1074, Act::ThicknessDialog, 0, kThikDlg},
    {1075, Act::Send, 34957, nullptr},
    {1076, Act::ThicknessDialog, 0, kThikDlg},
    {1080, Act::SectionList, 0, nullptr},
    {1082, Act::SectionList, 0, nullptr},
    {1092, Act::SectionList, 0, nullptr},
    {1102, Act::SectionList, 0, nullptr},
    {1112, Act::SectionList, 0, nullptr},
    {1122, Act::ThicknessDialog, 0, kThikDlg},
    {1153, Act::DlgBarMode, 1106, nullptr},
    {1268, Act::Special, 1301, nullptr},  // modelling mode: the support type at the item's place
    {1272, Act::Special, 1304, nullptr},  // modelling mode: the release type at the item's place
    {1274, Act::Special, 0, nullptr},     // by the member kind of the offsets
    {1278, Act::Send, 33701, nullptr},
    {1398, Act::Send, 33178, nullptr},
    {1400, Act::Send, 32911, nullptr},
    {1412, Act::Send, 32929, nullptr},
    {1428, Act::DlgBarMode, 1419, nullptr},
    {1433, Act::Send, 32912, nullptr},
    {1438, Act::Send, 32912, nullptr},
    {1439, Act::Send, 32912, nullptr},
    {1440, Act::Send, 32912, nullptr},
    {1442, Act::Send, 34918, nullptr},
    {1488, Act::RecordDialog, 0, "CLDPofcDlg"},
    {1492, Act::Send, 33062, nullptr},
    {1633, Act::DlgBarMode, 3101, nullptr},
    {1635, Act::DlgBarMode, 3102, nullptr},
    {1642, Act::RecordDialog, 0, "CLateralLoadTabDlg_Seismic"},
    {1651, Act::RecordDialog, 0, "CLDInitialLoadDlg"},
    {1653, Act::RecordDialog, 0, "CLDThldItemDlg"},
    {1655, Act::RecordDialog, 0, "CLDThfcDlg"},
    {1813, Act::Send, 33788, nullptr},
    {1903, Act::Send, 33776, nullptr},
    {1905, Act::Send, 32899, nullptr},
    {1908, Act::Send, 34407, nullptr},
    {1909, Act::Send, 34408, nullptr},
    {1910, Act::Send, 34409, nullptr},
    {1911, Act::Send, 33647, nullptr},
    {1912, Act::Send, 33648, nullptr},
    {1914, Act::Send, 33650, nullptr},
    {1916, Act::Send, 33651, nullptr},
    {1917, Act::Send, 34478, nullptr},
    {1920, Act::Send, 34661, nullptr},
    {1922, Act::Send, 34662, nullptr},
    {1924, Act::Send, 34663, nullptr},
    {1925, Act::Send, 34707, nullptr},
    {2002, Act::Special, 0, nullptr},  // the check note of the item
};

// No row may use 0 as its command, since the finders return 0 for a missing code.
struct T_CODE_COMMAND {
  UINT nCode;
  UINT nCommand;
};

// Neighbouring codes often share a command: 1013 and 1014 both give 34542. Each still needs its
// own row, as the search matches exactly and knows no ranges.
constexpr T_CODE_COMMAND kTables[] = {
    {501, 33666},  {1011, 32966}, {1013, 34542}, {1014, 34542}, {1015, 34548}, {1017, 34543}, {1018, 34543},
    {1019, 34545}, {1020, 34545}, {1025, 34546}, {1026, 34546}, {1027, 34549}, {1031, 34544}, {1032, 34544},
    {1033, 34547}, {1034, 34547}, {1042, 32861}, {1045, 32861}, {1047, 32861}, {1059, 34931}, {1060, 34931},
    {1061, 34930}, {1062, 34930}, {1063, 34932}, {1064, 34932}, {1065, 34933}, {1066, 34933}, {1067, 34940},
    {1068, 34940}, {1075, 34546}, {1076, 34546}, {1079, 35040}, {1080, 35040}, {1081, 35041}, {1082, 35041},
    {1091, 35025}, {1092, 35025}, {1101, 35026}, {1102, 35026}, {1111, 35035}, {1112, 35035}, {1121, 35036},
    {1122, 35036}, {1153, 33129}, {1268, 32967}, {1272, 32983}, {1274, 33177}, {1278, 34047}, {1400, 32977},
    {1412, 32992}, {1428, 33687}, {1433, 33756}, {1438, 33064}, {1439, 33843}, {1440, 33842}, {1902, 33767},
    {1903, 33846}, {1905, 32986}, {1908, 33768}, {1909, 33770}, {1910, 33769}, {1911, 33757}, {1912, 33758},
    {1914, 33760}, {1916, 33761}, {1917, 34488}, {1920, 34657}, {1922, 34659}, {1924, 34660}, {1925, 34706},
};

// Separate from kTables because one code starts a different command in each: 1013 gives 34429
// here, 34542 there and 34748 in kProperties. Some codes, such as 1071, occur only here.
constexpr T_CODE_COMMAND kDisplays[] = {
    {1013, 34429}, {1015, 34435}, {1017, 34430}, {1019, 34432}, {1025, 34433}, {1027, 34437}, {1031, 34431},
    {1033, 34434}, {1047, 34947}, {1071, 34948}, {1073, 34946}, {1076, 34433}, {1079, 35017}, {1081, 35018},
    {1152, 34436}, {1267, 33565}, {1271, 33584}, {1273, 33566}, {1277, 34438},
};

// Takes the array by reference so that its length is deduced, and works for any row type with an
// nCode. The scan stops at the first match, so rows need no sorted order.
template <class ROW, size_t N>
const ROW* FindRow(const ROW (&rows)[N], UINT nCode) {
  const auto it = std::find_if(std::begin(rows), std::end(rows), [nCode](const ROW& r) { return r.nCode == nCode; });
  // The pointer goes into a constant table at namespace scope, so it stays valid for the whole
  // run.
  return it == std::end(rows) ? nullptr : &*it;
}

}  // namespace

// Code 1014 yields its SectionList row, while 1015 has none and yields null, so callers must test
// the result before reading it.
const T_TREE_ACTION_ROW* CTreeWorksActions::FindProperties(UINT nCode) { return FindRow(kProperties, nCode); }

UINT CTreeWorksActions::FindTableCommand(UINT nCode) {
  const T_CODE_COMMAND* p = FindRow(kTables, nCode);
  return p ? p->nCommand : 0;
}

// Code 1014 has a Table command but no display row, so it gives 0 here.
UINT CTreeWorksActions::FindDisplayCommand(UINT nCode) {
  const T_CODE_COMMAND* p = FindRow(kDisplays, nCode);
  return p ? p->nCommand : 0;
}

// Folds 209, 210, 221 and 222 into 202 and passes other values through, 202 included, so a second
// call changes nothing. An unknown type is not rejected.
int CTreeWorksActions::ThicknessDialogMembType(int nMembType) {
  switch (nMembType) {
    case 209:
    case 210:
    case 221:
    case 222:
      return 202;
    default:
      return nMembType;
  }
}

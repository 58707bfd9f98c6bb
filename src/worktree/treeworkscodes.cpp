#include "treeworkscodes.h"

#include <algorithm>
#include <cstring>

#include "platform/base/msgdll.h"

namespace {

constexpr T_TREE_CODE kCodes[] = {
    {0, 0, "IDS_TM_WORK_Works", nullptr, 0, 0, TCM_BOTH, TCC_ALWAYS},
    {70, 0, "IDS_MAIN_WORKSTREE_INFORMATION", nullptr, 1, 1, TCM_BOTH, TCC_ALWAYS},
    {71, 70, "IDS_MAIN_WORKSTREE_INFORMATION_PROJECT", nullptr, 1, 1, TCM_BOTH, TCC_NOT_CALYRA},
    {72, 70, "IDS_MAIN_WORKSTREE_INFORMATION_STORY", nullptr, 2, 2, TCM_BOTH, TCC_ALWAYS},
    {73, 70, "IDS_MAIN_WORKSTREE_INFORMATION_STRUCTURE", nullptr, 3, 3, TCM_BOTH, TCC_ALWAYS},
    {74, 70, "IDS_MAIN_WORKSTREE_INFORMATION_LOAD", nullptr, 4, 4, TCM_BOTH, TCC_NOT_CALYRA},
    {75, 70, "IDS_MAIN_WORKSTREE_INFORMATION_ANAL_DESIGN", nullptr, 5, 5, TCM_BOTH, TCC_NOT_CALYRA},
    {101, 0, "IDS_TM_WORK_Plans", nullptr, 67, 67, TCM_BOTH, TCC_PLANS},
    {102, 101, "IDS_TM_WORK_s_Slab_s_Wall_s", nullptr, 67, 67, TCM_BOTH, TCC_PLANS},
    {103, 101, "IDS_TM_WORK_s_Slab_s_Wall_s", nullptr, 67, 67, TCM_BOTH, TCC_PLANS},
    {104, 0, "IDS_TM_WORK_Stories", "IDS_TM_WORK_PStories", 2, 6, TCM_BOTH, TCC_ALWAYS},
    {106, 104, "%s [%s]", "%s %s", 6, 6, TCM_BOTH, TCC_ALWAYS},
    {111, 0, "IDS_TM_WORK_Trlns", nullptr, 7, 7, TCM_BOTH, TCC_ALWAYS},
    {113, 111, "IDS_TM_WORK_s_s", nullptr, 8, 8, TCM_BOTH, TCC_ALWAYS},
    {114, 113, "IDS_TM_WORK_s_s", nullptr, -1, -1, TCM_BOTH, TCC_LAYERED},
    {500, 0, "구조재료", nullptr, 9, 9, TCM_BOTH, TCC_ALWAYS},
    {501, 500, "IDS_TM_WORK_Property_d__s", nullptr, 10, 10, TCM_BOTH, TCC_ALWAYS},
    {600, 0, "마감재료(바닥/천정)", nullptr, 60, 60, TCM_PRE, TCC_NOT_CALYRA},
    {601, 0, "마감재료(기둥/벽/보)", nullptr, 61, 61, TCM_PRE, TCC_NOT_CALYRA},
    {602, 600, "용도하중(%s) : %.2f/%.2f", nullptr, 58, 58, TCM_PRE, TCC_NOT_CALYRA},
    {603, 600, "%s(%d)", nullptr, 58, 58, TCM_PRE, TCC_NOT_CALYRA},
    {604, 601, "%s(%d)", nullptr, 59, 59, TCM_PRE, TCC_NOT_CALYRA},
    {605, 603, "%s :%.2f/%.2f(%d)", nullptr, -1, -1, TCM_PRE, TCC_NOT_CALYRA},
    {606, 604, "%s :%.2f(%d)", nullptr, -1, -1, TCM_PRE, TCC_NOT_CALYRA},
    {1010, 0, "IDS_TM_WORK_Members", nullptr, 11, 11, TCM_BOTH, TCC_ALWAYS},
    {1266, 0, "IDS_TM_WORK_Boundaries", nullptr, 47, 47, TCM_BOTH, TCC_NOT_CALYRA},
    {1398, 0, "IDS_TM_WORK_Static_Loads", nullptr, 51, 51, TCM_BOTH, TCC_NOT_CALYRA},
    {2001, 0, "IDS_TM_WORK_Check_Note", nullptr, 13, 13, TCM_BOTH, TCC_HAS_NOTES},
    {2002, 2001, "%s(%s:%s)", nullptr, 13, 13, TCM_BOTH, TCC_HAS_NOTES},
};

constexpr T_TREE_MEMB_CATEGORY kCategories[] = {
    {1011, "IDS_TWCI_Point_D", "IDS_TWCI_Node_D", 12, 1, 1},
    {1013, "IDS_TWCI_Column_D", nullptr, 18, 2, 2},
    {1017, "IDS_TWCI_Beam_D", nullptr, 15, 3, 3},
    {1019, "IDS_MAIN_WORKSTREE_Format_WallNum", "IDS_TM_WORK_PWall_d", 13, 4, 4},
    {1047, "IDS_TM_WORK_PWALL_BEAM_d", nullptr, 15, 0, 5},
    {1071, "IDS_TM_WORK_PWALL_BEAM_WALL_d", nullptr, 13, 0, 6},
    {1073, "IDS_TM_WORK_PWALL_SHORT_d", nullptr, 18, 0, 7},
    {1025, "IDS_TWCI_SLAB", nullptr, 14, 5, 8},
    {1075, "IDS_TWCI_DECK_SLAB", nullptr, 187, 6, 9},
    {1033, "IDS_TWCI_BRACE_d", "IDS_TM_WORK_BRACE_d", 38, 7, 10},
    {1079, "IDS_TWCI_TRUSS_BEAM", nullptr, 193, 8, 11},
    {1081, "IDS_TWCI_TRUSS_BRTR", nullptr, 194, 9, 12},
    {1063, "IDS_MAIN_NON_STRUCT_CONC_WALL_d", nullptr, 35, 10, 17},
    {1059, "IDS_MAIN_NON_BRICK_WALL_d", nullptr, 27, 11, 0},
    {1061, "IDS_MAIN_NON_BLOCK_WALL_d", nullptr, 28, 12, 0},
    {1065, "IDS_MAIN_NON_USER_DEF_WALL_d", nullptr, 35, 13, 0},
    {1067, "IDS_MAIN_NON_USER_DEF_SLAB_d", nullptr, 37, 14, 0},
    {1091, "IDS_MAIN_MEMB_PURLIN_d", nullptr, 195, 15, 13},
    {1101, "IDS_MAIN_MEMB_GIRTH_d", nullptr, 196, 16, 14},
    {1111, "IDS_MAIN_MEMB_STB_d", nullptr, 207, 17, 15},
    {1121, "IDS_MAIN_MEMB_STS_d", nullptr, 208, 18, 16},
    {1015, "IDS_TWCI_LINE", nullptr, 30, 19, 18},
    {1041, "IDS_MAIN_WORKSTREE_Format_MadjNum", nullptr, -1, 20, 0},
    {1049, "IDS_TWCI_FounColumn_D", nullptr, 19, 21, 19},
    {1055, "IDS_TWCI_FounPile_D", nullptr, 22, 22, 20},
    {1053, "IDS_TWCI_FounMat_D", nullptr, 20, 23, 21},
    {1051, "IDS_TWCI_FounLine_D", nullptr, 21, 24, 22},
    {1077, "IDS_TWCI_FounPileMat_D", nullptr, 22, 25, 23},
};

constexpr UINT kMemberCategoryCodes[] = {105,  1013, 1017, 1019, 1025, 1031, 1033, 1047, 1049,
                                         1051, 1053, 1055, 1059, 1061, 1063, 1065, 1067, 1071,
                                         1073, 1075, 1077, 1079, 1081, 1091, 1101, 1111, 1121};
constexpr UINT kSectionItemCodes[] = {1014, 1018, 1032, 1034, 1050, 1052, 1056, 1080, 1082, 1092, 1102, 1112};
constexpr UINT kThicknessItemCodes[] = {1020, 1026, 1046, 1048, 1054, 1060, 1062,
                                        1064, 1066, 1068, 1072, 1074, 1076, 1122};
constexpr UINT kSubGroupCodes[] = {1161, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1182, 1185,
                                   1186, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198};

template <size_t N>
BOOL Contains(const UINT (&codes)[N], UINT nCode) {
  return std::find(std::begin(codes), std::end(codes), nCode) != std::end(codes) ? TRUE : FALSE;
}

}  // namespace

std::span<const T_TREE_CODE> CTreeWorksCodes::GetAll() { return kCodes; }

const T_TREE_CODE* CTreeWorksCodes::Find(UINT nCode) {
  for (const T_TREE_CODE& row : kCodes)
    if (row.nCode == nCode) return &row;
  return nullptr;
}

std::string CTreeWorksCodes::LoadText(const char* szKeyOrLiteral) {
  if (!szKeyOrLiteral) return {};
  if (std::strncmp(szKeyOrLiteral, "IDS_", 4) == 0) return CMsgDll::pfuncLoadStr(szKeyOrLiteral);
  return szKeyOrLiteral;
}

std::string CTreeWorksCodes::GetCaption(UINT nCode, bool bPost) {
  const T_TREE_CODE* row = Find(nCode);
  if (!row) return {};
  return LoadText(bPost && row->szPostCaption ? row->szPostCaption : row->szCaption);
}

std::span<const T_TREE_MEMB_CATEGORY> CTreeWorksCodes::GetMembCategories() { return kCategories; }

BOOL CTreeWorksCodes::IsMemberCategoryCode(UINT nCode) { return Contains(kMemberCategoryCodes, nCode); }
BOOL CTreeWorksCodes::IsSectionItemCode(UINT nCode) { return Contains(kSectionItemCodes, nCode); }
BOOL CTreeWorksCodes::IsThicknessItemCode(UINT nCode) { return Contains(kThicknessItemCodes, nCode); }
BOOL CTreeWorksCodes::IsSubGroupCode(UINT nCode) { return Contains(kSubGroupCodes, nCode); }

/*
 * Answers questions about the nodes of the model works tree from constant tables: caption,
 * picture, parent, member category and sub-type, each looked up by a numeric code. No state is
 * kept; the one outside call is to CMsgDll, which supplies the text of captions keyed with IDS_. A
 * picture is a single index that runs through the image strips one after the other, and it is
 * split into strip and cell on request. The code classes tested by the Is... functions are lists
 * of their own and are not derived from the rows, so a new code has to be entered in each table
 * that should know it.
 */
#include "treeworkscodes.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/base/msgdll.h"

namespace {

// Parents are given by code, so a path is followed by repeated lookup: 606 leads to 604, then 601,
// then 0. The root row has parent 0 like the top-level branches, so a walk over the children of 0
// has to leave out code 0 itself or it never ends. Captions with %s or %d are formats that the
// caller still has to fill in.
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
    {605, 600, "%s :%.2f/%.2f(%d)", nullptr, -1, -1, TCM_PRE, TCC_NOT_CALYRA},
    {606, 604, "%s :%.2f(%d)", nullptr, -1, -1, TCM_PRE, TCC_NOT_CALYRA},
    {1010, 0, "IDS_TM_WORK_Members", nullptr, 11, 11, TCM_BOTH, TCC_ALWAYS},
    {1266, 0, "IDS_TM_WORK_Boundaries", nullptr, 47, 47, TCM_BOTH, TCC_NOT_CALYRA},
    {1267, 1266, "IDS_WG_TREEMENU_Supports", nullptr, 47, 47, TCM_BOTH, TCC_NOT_CALYRA},
    {1268, 1267, "%s : %d", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1271, 1266, "IDS_WG_TREEMENU_Beam_End_Release", nullptr, 49, 49, TCM_BOTH, TCC_NOT_CALYRA},
    {1272, 1271, "%s : %d", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1273, 1266, "IDS_TREEMENU_Member_Offset", nullptr, 45, 45, TCM_BOTH, TCC_NOT_CALYRA},
    {1274, 1273, "IDS_TM_COLUMN_OFFSET_d", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1277, 1266, "IDS_WG_TREEMENU_Elastic_Link", nullptr, 50, 50, TCM_BOTH, TCC_NOT_CALYRA},
    {1278, 1277, "IDS_TM_ELASTIC_LINK_TYPE_d_s_d", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1398, 0, "IDS_TM_WORK_Static_Loads", nullptr, 51, 51, TCM_BOTH, TCC_NOT_CALYRA},
    {1399, 1398, "%s", nullptr, 88, 88, TCM_BOTH, TCC_NOT_CALYRA},
    {1400, 1399, "IDS_TWCI_Point_Loads_D", nullptr, 89, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1412, 1399, "IDS_TWCI_Specified_Displace_D", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1419, 1399, "IDS_TWCI_SELF_WEGHT", nullptr, -1, -1, TCM_PRE, TCC_NOT_CALYRA},
    {1428, 1399, "IDS_MAIN_WORKSTREE_SLAB_LOADS_d", nullptr, -1, -1, TCM_POST, TCC_NOT_CALYRA},
    {1433, 1399, "IDS_TWCI_Column_Loads_D", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1438, 1399, "IDS_TWCI_Line_Loads_D", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1439, 1399, "IDS_TWCI_Beam_Loads_D", nullptr, 52, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1440, 1399, "IDS_TWCI_Wall_Loads_D", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1443, 1399, "IDS_TWCI_Area_Loads_D", nullptr, -1, -1, TCM_BOTH, TCC_NOT_CALYRA},
    {1642, 1398, "IDS_TM_WORK_RESPONSE_SPECTRUM_RS_d", "IDS_TM_WORK_RESPONSE_SPECTRUM_RS_s", 88, 88, TCM_BOTH,
     TCC_NOT_CALYRA},
    {1813, 1398, "IDS_TM_WORK_ERECTION_SEQUENCE_d", nullptr, 88, 88, TCM_BOTH, TCC_NOT_CALYRA},
    {2001, 0, "IDS_TM_WORK_Check_Note", nullptr, 13, 13, TCM_BOTH, TCC_HAS_NOTES},
    {2002, 2001, "%s(%s:%s)", nullptr, 13, 13, TCM_BOTH, TCC_HAS_NOTES},
};

// The tree's three strips: new skin, old skin, mask, pictures.
constexpr T_TREE_IMAGE_STRIP_ROW kImageStrips[] = {
    {719, 14238, 0xFFFFFF, 64},
    {720, 720, 0xDDD4D0, 64},
    {305, 14215, 0xFFFFFF, 96},
};

// Headers that a partial rebuild creates with another picture than a full one.
struct T_RECREATED_IMAGE {
  // Matched before the code rows in GetRecreatedImage, so an entry here hides the picture of the
  // code's own row for that one case.
  UINT nCode;
  int nImage;
};
// For example 104 has picture 2 in its code row but gets 3 when it is recreated. GetUsedImages
// reads this table too, so a picture named only here still counts as used.
constexpr T_RECREATED_IMAGE kRecreatedImages[] = {{101, 2}, {104, 3}, {600, 5}, {601, 5}};

// Code, captions, image, build steps, child code, source, types (modelling / result), listing and
// listing type (modelling / result), shown with members only (modelling / result), children used
// only (modelling / result), modelling reads the current database, foundation children, sub-types.
// clang-format off
constexpr T_TREE_MEMB_CATEGORY kCategories[] = {
    {1011, "IDS_TWCI_Point_D", "IDS_TWCI_Node_D", 12, 1, 1, 0, TMS_POINTS, {}, {}, TML_NONE, TML_NONE, 0, 0, true, true, false, false, false, false, {}},
    {1013, "IDS_TWCI_Column_D", nullptr, 18, 2, 2, 1014, TMS_MEMBERS, {101}, {101}, TML_SECT, TML_SECT, 101, 101, false, false, false, false, true, false, {1161}},
    {1017, "IDS_TWCI_Beam_D", nullptr, 15, 3, 3, 1018, TMS_MEMBERS, {201, 205}, {201, 205, 204, 240, 241, 242, 243}, TML_SECT, TML_SECT, 201, 201, false, false, false, true, true, false, {1171, 1172, 1173, 1174, 1175, 1176, 1177}},
    {1019, "IDS_MAIN_WORKSTREE_Format_WallNum", "IDS_TM_WORK_PWall_d", 13, 4, 4, 1020, TMS_MEMBERS, {202}, {202, 209, 223}, TML_THIK, TML_ELEMENTS, 202, 0, false, false, false, false, true, false, {1182}},
    {1047, "IDS_TM_WORK_PWALL_BEAM_d", nullptr, 15, 0, 5, 1048, TMS_MEMBERS, {}, {210}, TML_NONE, TML_ELEMENTS, 0, 0, false, false, false, false, false, false, {}},
    {1071, "IDS_TM_WORK_PWALL_BEAM_WALL_d", nullptr, 13, 0, 6, 1072, TMS_MEMBERS, {}, {221}, TML_NONE, TML_ELEMENTS, 0, 0, false, false, false, false, false, false, {}},
    {1073, "IDS_TM_WORK_PWALL_SHORT_d", nullptr, 18, 0, 7, 1074, TMS_MEMBERS, {}, {222}, TML_NONE, TML_ELEMENTS, 0, 0, false, false, false, false, false, false, {}},
    {1025, "IDS_TWCI_SLAB", nullptr, 14, 5, 8, 1026, TMS_MEMBERS, {301}, {301}, TML_THIK, TML_THIK, 301, 301, false, false, false, false, true, false, {1191, 1192, 1193, 1194, 1198}},
    {1075, "IDS_TWCI_DECK_SLAB", nullptr, 187, 6, 9, 1076, TMS_MEMBERS, {315}, {315}, TML_THIK, TML_THIK, 315, 315, false, false, false, false, true, false, {1195}},
    {1033, "IDS_TWCI_BRACE_d", "IDS_TM_WORK_BRACE_d", 38, 7, 10, 1034, TMS_MEMBERS, {206}, {206}, TML_SECT, TML_SECT, 206, 206, false, false, false, false, false, false, {}},
    {1079, "IDS_TWCI_TRUSS_BEAM", nullptr, 193, 8, 11, 1080, TMS_MEMBERS, {251}, {251}, TML_SECT, TML_SECT, 251, 251, false, false, false, false, false, false, {1185}},
    {1081, "IDS_TWCI_TRUSS_BRTR", nullptr, 194, 9, 12, 1082, TMS_MEMBERS, {252}, {252}, TML_SECT, TML_SECT, 252, 252, false, false, false, false, false, false, {1186}},
    {1063, "IDS_MAIN_NON_STRUCT_CONC_WALL_d", nullptr, 35, 10, 17, 1064, TMS_MEMBERS, {218}, {226, 227}, TML_THIK, TML_THIK, 218, 226, true, true, false, true, false, false, {}},
    {1059, "IDS_MAIN_NON_BRICK_WALL_d", nullptr, 27, 11, 0, 1060, TMS_MEMBERS, {216}, {}, TML_THIK, TML_NONE, 216, 0, true, true, false, false, false, false, {}},
    {1061, "IDS_MAIN_NON_BLOCK_WALL_d", nullptr, 28, 12, 0, 1062, TMS_MEMBERS, {217}, {}, TML_THIK, TML_NONE, 217, 0, true, true, false, false, false, false, {}},
    {1065, "IDS_MAIN_NON_USER_DEF_WALL_d", nullptr, 35, 13, 0, 1066, TMS_MEMBERS, {219}, {}, TML_THIK, TML_NONE, 219, 0, true, true, false, false, false, false, {}},
    {1067, "IDS_MAIN_NON_USER_DEF_SLAB_d", nullptr, 37, 14, 0, 1068, TMS_MEMBERS, {314}, {}, TML_THIK, TML_NONE, 314, 0, true, true, true, false, false, false, {1196}},
    {1091, "IDS_MAIN_MEMB_PURLIN_d", nullptr, 195, 15, 13, 1092, TMS_MEMBERS, {261}, {261}, TML_SECT, TML_SECT, 261, 261, false, false, false, false, false, false, {}},
    {1101, "IDS_MAIN_MEMB_GIRTH_d", nullptr, 196, 16, 14, 1102, TMS_MEMBERS, {262}, {262}, TML_SECT, TML_SECT, 262, 262, false, false, false, false, false, false, {}},
    {1111, "IDS_MAIN_MEMB_STB_d", nullptr, 207, 17, 15, 1112, TMS_MEMBERS, {263}, {263}, TML_SECT, TML_SECT, 263, 263, false, false, false, false, false, false, {}},
    {1121, "IDS_MAIN_MEMB_STS_d", nullptr, 208, 18, 16, 1122, TMS_MEMBERS, {316}, {316}, TML_THIK, TML_THIK, 316, 316, false, false, false, true, false, false, {1197}},
    {1015, "IDS_TWCI_LINE", nullptr, 30, 19, 18, 0, TMS_MEMBERS, {200}, {200}, TML_NONE, TML_NONE, 0, 0, false, true, false, false, false, false, {}},
    {1041, "IDS_MAIN_WORKSTREE_Format_MadjNum", nullptr, -1, 20, 0, 1042, TMS_MADJ, {}, {}, TML_NONE, TML_NONE, 0, 0, true, true, false, false, false, false, {}},
    {1049, "IDS_TWCI_FounColumn_D", nullptr, 19, 21, 19, 1050, TMS_MEMBERS, {103}, {103}, TML_SECT, TML_SECT, 103, 103, false, false, false, false, false, true, {}},
    {1055, "IDS_TWCI_FounPile_D", nullptr, 22, 22, 20, 1056, TMS_MEMBERS, {104}, {104}, TML_SECT, TML_SECT, 104, 104, false, false, false, false, false, true, {}},
    {1053, "IDS_TWCI_FounMat_D", nullptr, 20, 23, 21, 1054, TMS_MEMBERS, {310}, {310}, TML_THIK, TML_THIK, 310, 310, false, false, false, false, false, true, {}},
    {1051, "IDS_TWCI_FounLine_D", nullptr, 21, 24, 22, 1052, TMS_MEMBERS, {215}, {215}, TML_SECT, TML_SECT, 215, 215, false, false, false, false, false, true, {}},
    {1077, "IDS_TWCI_FounPileMat_D", nullptr, 22, 25, 23, 1078, TMS_PILE_MAT, {105, 224}, {105, 224}, TML_NONE, TML_NONE, 0, 0, false, false, false, false, false, false, {}},
};
// clang-format on

// Code, caption, attribute kind, flag type, flag, only type, modelling only.
constexpr T_TREE_MEMB_SUBTYPE kSubTypes[] = {
    {1161, "IDS_MAIN_RIBBON_MODELING_PEDESTAL", 1, 101, 5, 0, false},
    {1171, "IDS_MAIN_MEMB_SUBTYPE_BEAM_CANTILEVER", 2, 201, 1, 0, false},
    {1172, "IDS_MAIN_MEMB_SUBTYPE_BEAM_TRANSFER", 2, 201, 3, 0, false},
    {1173, "IDS_MAIN_MEMB_SUBTYPE_BEAM_GROUND", 2, 201, 6, 0, false},
    {1174, "IDS_MAIN_MEMB_SUBTYPE_BEAM_LATERAL", 2, 201, 7, 0, false},
    {1175, "IDS_MAIN_MEMB_SUBTYPE_BEAM_TWOLINE", 2, 201, 4, 0, false},
    {1176, "IDS_MAIN_MEMB_SUBTYPE_BEAM_TAPERED", 2, 201, 8, 0, false},
    {1177, "IDS_MAIN_MEMB_CONNECTED_BEAM", 0, 0, 0, 0, false},
    {1182, "IDS_MAIN_MEMB_SUBTYPE_WALL_CORE", 3, 202, 6, 0, true},
    {1185, "IDS_MAIN_MEMB_TRUSS_SET", 0, 0, 0, 251, false},
    {1186, "IDS_MAIN_MEMB_TRUSS_SET", 0, 0, 0, 252, false},
    {1191, "IDS_MAIN_MEMB_SUBTYPE_SLAB_GROUND", 4, 301, 1, 0, false},
    {1192, "IDS_MAIN_MEMB_SUBTYPE_SLAB_SOG", 4, 301, 2, 0, false},
    {1193, "IDS_MAIN_MEMB_SUBTYPE_SLAB_CANTI", 4, 301, 3, 0, true},
    {1194, "IDS_MAIN_MEMB_SUBTYPE_SLAB_ROOF", 4, 301, 4, 301, false},
    {1195, "IDS_MAIN_MEMB_SUBTYPE_SLAB_ROOF", 4, 315, 4, 315, false},
    {1196, "IDS_MAIN_MEMB_SUBTYPE_SLAB_ROOF", 4, 314, 4, 314, false},
    {1197, "IDS_MAIN_MEMB_SUBTYPE_SLAB_ROOF", 4, 316, 4, 316, false},
    {1198, "IDS_MAIN_MEMB_SUBTYPE_SLAB_TRANSFER", 4, 301, 5, 0, false},
};

// Kept by hand beside kCategories and not equal to it: 105 and 1031 are listed without a category
// row, while the rows 1011, 1015 and 1041 are not listed. A new category row therefore does not
// become a member category for IsMemberCategoryCode until its code is added here.
constexpr UINT kMemberCategoryCodes[] = {105,  1013, 1017, 1019, 1025, 1031, 1033, 1047, 1049,
                                         1051, 1053, 1055, 1059, 1061, 1063, 1065, 1067, 1071,
                                         1073, 1075, 1077, 1079, 1081, 1091, 1101, 1111, 1121};
// Apart from 1032, these are the child codes of the categories listed by TML_SECT, such as 1014
// under 1013. The item under a category carries the child code, not the category's code.
constexpr UINT kSectionItemCodes[] = {1014, 1018, 1032, 1034, 1050, 1052, 1056, 1080, 1082, 1092, 1102, 1112};
// Holds the child codes of categories listed by thickness, including those whose result listing
// goes through elements: 1048, 1072 and 1074 belong to categories built in result mode only. 1046
// is the one code here that is no category's child code.
constexpr UINT kThicknessItemCodes[] = {1020, 1026, 1046, 1048, 1054, 1060, 1062,
                                        1064, 1066, 1068, 1072, 1074, 1076, 1122};
// Has the same codes as the rows of kSubTypes, so a sub-type added there needs its code here as
// well, or IsSubGroupCode answers FALSE for it.
constexpr UINT kSubGroupCodes[] = {1161, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1182, 1185,
                                   1186, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198};

// Takes the array by reference so that its length is deduced; the lists can grow without a count
// to keep in step. The search is linear and does not need sorted codes.
template <size_t N>
BOOL Contains(const UINT (&codes)[N], UINT nCode) {
  return std::find(std::begin(codes), std::end(codes), nCode) != std::end(codes) ? TRUE : FALSE;
}

}  // namespace

// The span points at static constant data, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const T_TREE_CODE> CTreeWorksCodes::GetAll() { return kCodes; }

// Scans from the top and returns the first match, so a code must have one row only; a second one
// would never be found. The pointer leads into the constant table and may be kept.
const T_TREE_CODE* CTreeWorksCodes::Find(UINT nCode) {
  for (const T_TREE_CODE& row : kCodes)
    if (row.nCode == nCode) return &row;
  return nullptr;
}

// Loads the text first and substitutes afterwards, so the placeholders can stand in a different
// order in each language. A null key gives an empty text to substitute into.
std::string CTreeWorksCodes::FormatText(const char* szKey, std::initializer_list<std::string_view> args) {
  return SubstituteMsgArgs(LoadText(szKey), args);
}

std::string CTreeWorksCodes::LoadText(const char* szKeyOrLiteral) {
  // A null caption has to be caught here, since neither strncmp nor the construction of a
  // std::string accepts a null pointer.
  if (!szKeyOrLiteral) return {};
  // The prefix alone decides, and it is case-sensitive: "IDS_TM_WORK_Works" is looked up in the
  // catalogue, while "%s : %d" comes back unchanged with its placeholders. A literal caption must
  // therefore not begin with IDS_.
  if (std::strncmp(szKeyOrLiteral, "IDS_", 4) == 0) return CMsgDll::pfuncLoadStr(szKeyOrLiteral);
  return szKeyOrLiteral;
}

// An unknown code gives an empty string, which a caller cannot tell from an empty catalogue text;
// use Find where the difference matters.
std::string CTreeWorksCodes::GetCaption(UINT nCode, bool bPost) {
  const T_TREE_CODE* row = Find(nCode);
  if (!row) return {};
  // A null result caption means that both modes share one. Code 104 in result mode gives the text
  // of IDS_TM_WORK_PStories, while 111 falls back to IDS_TM_WORK_Trlns.
  return LoadText(bPost && row->szPostCaption ? row->szPostCaption : row->szCaption);
}

std::span<const T_TREE_IMAGE_STRIP_ROW> CTreeWorksCodes::GetImageStrips() { return kImageStrips; }

// Looks in the special table first and then in the code rows: 600 gives 5 from the special table,
// 111 gives 7 from its row. The fallback is the modelling picture, never the result one.
int CTreeWorksCodes::GetRecreatedImage(UINT nCode) {
  for (const T_RECREATED_IMAGE& row : kRecreatedImages)
    if (row.nCode == nCode) return row.nImage;
  const T_TREE_CODE* row = Find(nCode);
  return row ? row->nImage : -1;
}

// Has to visit each table that can name a picture; a new table with pictures must be added here
// too, or its cells are missing from the list.
std::vector<int> CTreeWorksCodes::GetUsedImages() {
  // The set both sorts the indices and drops repeats, such as picture 88, which several load rows
  // share.
  std::set<int> images;
  for (const T_TREE_CODE& row : kCodes) images.insert({row.nImage, row.nPostImage});
  for (const T_TREE_MEMB_CATEGORY& row : kCategories) images.insert(row.nImage);
  for (const T_RECREATED_IMAGE& row : kRecreatedImages) images.insert(row.nImage);
  // The tables use -1 for the control's default picture, which has no cell. The set is ordered, so
  // all negative values lie before lower_bound(0) and go in one step.
  images.erase(images.begin(), images.lower_bound(0));
  return {images.begin(), images.end()};
}

// Takes the length of each strip off the index until it falls inside one. Index 187 becomes 123
// after the first strip and 59 after the second, which gives cell 59 of strip 305. The outputs are
// written only when the result is true.
bool CTreeWorksCodes::GetImageCell(int nImage, UINT& nStrip, int& nCell) {
  // Without this test -1 would count as smaller than the first strip's length and be returned as
  // cell -1.
  if (nImage < 0) return false;
  for (const T_TREE_IMAGE_STRIP_ROW& row : kImageStrips) {
    if (nImage < row.nCount) {
      nStrip = row.nStrip;
      nCell = nImage;
      return true;
    }
    nImage -= row.nCount;
  }
  // Reached when the index is past the last strip: the strips hold 64, 64 and 96 pictures, so 223
  // is the last valid index and 224 fails.
  return false;
}

// Maps an old-skin strip to its new-skin number before building the name, so strip 14215 with cell
// 59 gives "305_59.svg". A strip number that is not in the table is used as it stands, and the
// cell is not checked against the strip's length.
std::string CTreeWorksCodes::GetCellFileName(UINT nStrip, int nCell) {
  for (const T_TREE_IMAGE_STRIP_ROW& row : kImageStrips)
    if (row.nOldSkinStrip == nStrip) nStrip = row.nStrip;
  return std::to_string(nStrip) + "_" + std::to_string(nCell) + ".svg";
}

std::span<const T_TREE_MEMB_CATEGORY> CTreeWorksCodes::GetMembCategories() { return kCategories; }

// Searches category codes only; a child code such as 1014 or a sub-type code such as 1161 gives
// null.
const T_TREE_MEMB_CATEGORY* CTreeWorksCodes::FindMembCategory(UINT nCode) {
  for (const T_TREE_MEMB_CATEGORY& row : kCategories)
    if (row.nCode == nCode) return &row;
  return nullptr;
}

std::span<const T_TREE_MEMB_SUBTYPE> CTreeWorksCodes::GetMembSubTypes() { return kSubTypes; }

// A code without a row gives null, so the result has to be tested before use.
const T_TREE_MEMB_SUBTYPE* CTreeWorksCodes::FindMembSubType(UINT nCode) {
  for (const T_TREE_MEMB_SUBTYPE& row : kSubTypes)
    if (row.nCode == nCode) return &row;
  return nullptr;
}

// Works on the modelling types and listings alone. Type 205 gives 1017, while 210, which only a
// result list names, gives 0.
UINT CTreeWorksCodes::GetSectionCategory(UINT nMembType) {
  // The type arrays are padded with zeros, so type 0 would otherwise match the padding of the
  // first listed category, 1013.
  if (nMembType == 0) return 0;
  for (const T_TREE_MEMB_CATEGORY& row : kCategories) {
    // Categories without a section or thickness listing in modelling are passed over, so type 200
    // gives 0 although category 1015 holds it.
    if (row.nPreList != TML_SECT && row.nPreList != TML_THIK) continue;
    if (std::find(std::begin(row.preTypes), std::end(row.preTypes), static_cast<int>(nMembType)) !=
        std::end(row.preTypes))
      return row.nCode;
  }
  return 0;
}

// These four tests answer by list membership, so a code can be a valid row elsewhere and still get
// FALSE here.
BOOL CTreeWorksCodes::IsMemberCategoryCode(UINT nCode) { return Contains(kMemberCategoryCodes, nCode); }
BOOL CTreeWorksCodes::IsSectionItemCode(UINT nCode) { return Contains(kSectionItemCodes, nCode); }
BOOL CTreeWorksCodes::IsThicknessItemCode(UINT nCode) { return Contains(kThicknessItemCodes, nCode); }
BOOL CTreeWorksCodes::IsSubGroupCode(UINT nCode) { return Contains(kSubGroupCodes, nCode); }

/*
 * Turns the code of a tree item, together with the mode and a load case type, into the entries of
 * its context menu. Choose asks one of two selectors, one for post mode and one for the rest, for
 * a sub-menu index plus a recipe of removals, then copies that sub-menu out of a constant table
 * and trims the copy. The recipe runs positions first and ids second, and its positions fit only
 * the exact row order of the table, so a row added or moved there calls for checking each recipe
 * on that sub-menu. Nothing is kept between calls.
 */
#include "treeworksmenu.h"

#include <algorithm>
#include <initializer_list>

#include "treeworkscodes.h"

namespace {

// A row with id 0 stands for a separator. The tree window reads the texts as UTF-8, so this source
// has to stay in that encoding.
struct T_ROW {
  UINT nID;
  const char* szText;
};
constexpr T_ROW SEP{0, ""};

// The row lists point to arrays that last as long as the table because the table is a
// namespace-scope aggregate. If this type got a constructor taking the list, those arrays could be
// gone before the first menu is loaded.
struct T_SUB_MENU {
  const char* szTitle;
  std::initializer_list<T_ROW> rows;
};

// The select and activate block that opens the menus of results.
#define POST_BLOCK                                                                                              \
  {33074, "선택 (&S)"}, {33075, "추가선택"}, {33076, "선택해제 (&U)"}, {33077, "선택 전체해제"}, SEP, \
      {33078, "활성 (&A)"}, {33079, "비활성 (&I)"}, {33080, "전체활성"}

// Menu 834, sub-menu by sub-menu. The sub-menus of codes that no item of the tree carries list
// their commands only: they are never shown.
const T_SUB_MENU kMenu834[CTreeWorksMenu::kSubMenuCount] = {
    {"Pre",
     {POST_BLOCK, SEP, {34347, "보이기/감추기 (&D)"}, SEP, {33083, "수정 (&M)"}, SEP, {34336, "테이블 (&T)"}, SEP,
      {33081, "삭제 (&D)"}}},
    {"Pre Assign",
     {{33082, "적용 (&G)"}, SEP, POST_BLOCK, SEP, {34347, "보이기/감추기 (&D)"}, SEP, {33083, "수정 (&M)"}, SEP,
      {34336, "테이블 (&M)"}, SEP, {33081, "삭제 (&D)"}}},
    {"Pre PropDel", {{33083, "수정 (&M)"}, SEP, {33081, "삭제 (&D)"}}},
    {"ReferDB", {{34041, "Reference DB (&R) ..."}, {33083, "수정 (&M)"}}},
    {"Plan Field", {{34326, "New Plan (&N)"}, {34327, "Multi-Plans ..."}}},
    {"Plan List",
     {{34326, "New Plan (&N)"}, {34328, "Copy Plan (&C)"}, {34327, "Multi-Plans ..."}, SEP, {33074, "Select (&S)"},
      {33075, "Select Plus"}, {33076, "Unselect (&U)"}, {33077, "Unselect All"}, SEP, {33078, "Active (&A)"},
      {33079, "Inactive (&I)"}, {33080, "Active All"}, SEP, {33083, "Properties (&P) ..."}, SEP,
      {33081, "Delete (&E)"}}},
    {"Story Field", {{33080, "전체활성"}, {33083, "층별정보..."}}},
    {"Story Module Field",
     {{34326, "추가 (&N)"}, {34327, "여러층 추가 ..."}, {33074, "선택 (&S)"}, {33075, "추가선택"},
      {33076, "선택해제 (&U)"}, {33077, "선택 전체해제"}, {33078, "활성 (&A)"}, {33079, "비활성 (&I)"},
      {33080, "전체활성"}, {33083, "수정 (&M)"}, {33081, "삭제 (&D)"}}},
    {"Story Module List",
     {{34326, "추가 (&N)"}, {34327, "여러층 추가 ..."}, SEP, {34332, "현재층으로 설정 (&R)"}, SEP,
      {33074, "선택 (&S)"}, {33075, "추가선택"}, {33076, "선택해제 (&U)"}, {33077, "선택 전체해제"}, SEP,
      {33078, "활성 (&A)"}, {33079, "비활성 (&I)"}, {33080, "전체 활성"}, SEP, {33083, "수정 (&M) ..."}, SEP,
      {33081, "삭제 (&D)"}}},
    {"Grid",
     {{34306, "모두 숨기기 (&H)"}, SEP, {34307, "추가 (&N) ..."}, {34308, "Auto Scaleing Bubble Size (&B)"}, SEP,
      {34309, "작업 평면 Z레벨 설정 (&L) ..."}, {34310, "작업레벨을 층 하단에 맞춤 (&R)"}, SEP,
      {33081, "모두삭제 (&D)"}}},
    {"Trln",
     {{34236, "보이기 / 숨기기 (&S)"}, {34237, "이 CAD도면만 보이기 (&O)"}, {35064, "트레이싱 이동(&T)"}, SEP,
      {33083, "수정 (&M) ..."}, SEP, {33081, "삭제 (&D)"}, SEP, {34240, "Create Wall Center Line (&W) ..."}}},
    {"Named Plane Field", {{34326, "추가 (&N)"}, {33081, "삭제 (&D)"}}},
    {"Properties Field",
     {{34041, "Reference DB (&R) ..."}, {33090, "등록 (&R) ..."}, {33086, "New Section (&N) ..."},
      {33087, "New Thickness (&N) ..."}}},
    {"Properties 2nd Field",
     {{33090, "등록 (&R) ..."}, {33086, "New Section (&N) ..."}, {33087, "New Thickness (&N) ..."}, SEP,
      {34333, "ID 보이기/숨기기 (&I)"}, {34335, "이름 보이기/숨기기 (&N)"}, SEP, {33081, "모두 삭제 (&E)"},
      {33088, "사용하지 않는 구조재료 삭제"}, {33089, "Delete Unused Sections"},
      {33091, "Delete Ununsed Thicknesses"}}},
    {"Member Field", {{34345, "절점번호 보이기/숨기기 (&N)"}, {34346, "부재번호 보이기/숨기기 (&M)"}}},
    {"Opening Field", {{34348, ""}, {34349, ""}}},
    {"Opening Wall Field", {{34041, "Reference DB (&R) ..."}, {34348, ""}, {34347, "보이기/감추기 (&D)"}}},
    {"Opening Slab Field",
     {{34349, ""}, {33074, "선택 (&S)"}, {33075, "추가선택"}, {33076, "선택해제 (&U)"}, {33077, "선택 전체해제"},
      {33078, "활성 (&A)"}, {33079, "비활성 (&I)"}, {33080, "전체활성"}, {34347, "보이기/감추기 (&D)"},
      {33083, "수정 (&M)"}, {34336, "테이블 (&T)"}, {33081, "삭제 (&D)"}}},
    {"Boundary Field",
     {{34350, "지지조건 (&S) ..."}, {34351, "프레임 연결조건 (&R) ..."}, {34353, "탄성연결 (&L) ..."},
      {33081, "모두삭제 (&E)"}, {34347, "보이기/감추기 (&D)"}}},
    {"Load Field", {{33083, "기본하중설정..."}}},
    {"Load Slab Field", {{34354, ""}, {33081, "삭제 (&D)"}, {34347, "보이기/감추기 (&D)"}}},
    {"Load DL Field", {{33081, "모두삭제 (&D)"}, SEP, {34347, "보이기/감추기 (&D)"}}},
    {"Load Temp Field", {{34361, "Create Member Temperature (&T) ..."}, SEP, {34347, "보이기/감추기 (&D)"}}},
    {"Load CB Field", {{34347, "보이기/감추기 (&D)"}}},
    {"Time History", {{34376, ""}, {34377, ""}, {33081, "삭제 (&D)"}}},
    {"Member Ctrl Factor Field",
     {{34378, ""}, {34379, ""}, {34380, ""}, {34381, ""}, {34382, ""}, {34383, ""}, {34384, ""}, {34385, ""},
      {34534, ""}, {34664, ""}, {34665, ""}, {34666, ""}, {34705, ""}}},
    {"Member Ctrl Factor 2nd Field",
     {{34378, ""}, {34381, ""}, {34384, ""}, {34385, ""}, {34664, ""}, {34665, ""}, {34666, ""}, {34705, ""},
      {33081, "삭제 (&D)"}}},
    {"Post", {POST_BLOCK}},
    {"Post Display", {POST_BLOCK, SEP, {34347, "보이기/감추기 (&D)"}}},
    {"Member List Pont",
     {POST_BLOCK, SEP, {34347, "절점번호 보이기/감추기 (&N)"}, SEP, {34336, "테이블 (&T) ..."}, SEP,
      {33081, "삭제 (&D)"}}},
    {"Member List Memb",
     {POST_BLOCK, SEP, {34347, "부재번호 보이기/감추기 (&M)"}, SEP, {34336, "테이블 (&T) ..."}, SEP,
      {33081, "삭제 (&D)"}}},
    {"Check Note Field", {{34656, "추가 (&N) ..."}}},
    {"Post Property",
     {{33074, "선택 (&S)"}, {33075, "추가선택"}, {33076, "선택해제 (&U)"}, {33077, "선택해제"}, SEP,
      {33078, "활성 (&A)"}, {33079, "비활성 (&I)"}, {33080, "전체활성"}, SEP, {33083, "수정 (&M) ..."}}},
    {"Load Area Field", {{34920, ""}, {33081, "삭제 (&D)"}, {34347, "보이기/감추기 (&D)"}}},
};

#undef POST_BLOCK

// Sub-menus by position.
enum : int {
  // Each value is an index into kMenu834, so a sub-menu inserted in the table shifts the values of
  // those behind it. SM_GRID, for example, is 9 because "Grid" is the tenth sub-menu. Sub-menus
  // that neither selector picks have no name here.
  SM_PRE = 0,
  SM_PRE_ASSIGN = 1,
  SM_PRE_PROPDEL = 2,
  SM_PLAN_FIELD = 4,
  SM_PLAN_LIST = 5,
  SM_STORY_FIELD = 6,
  SM_STORY_MODULE_LIST = 8,
  SM_GRID = 9,
  SM_TRLN = 10,
  SM_PROPERTIES_2ND = 13,
  SM_MEMBER_FIELD = 14,
  SM_BOUNDARY = 18,
  SM_LOAD = 19,
  SM_LOAD_DL = 21,
  SM_LOAD_TEMP = 22,
  SM_LOAD_CB = 23,
  SM_POST = 27,
  SM_POST_DISPLAY = 28,
  SM_MEMBER_LIST_PONT = 29,
  SM_MEMBER_LIST_MEMB = 30,
  SM_CHECK_NOTE = 31,
  SM_POST_PROPERTY = 32,
};

// A choice: the sub-menu, then the positions and the ids it goes without, in their order.
struct T_CHOICE {
  // The -1 stays when a selector returns an empty choice, and Choose reads it as "no menu".
  int nSubMenu = -1;
  // Each position counts in the list as already shortened by the ones before it. Listed from high
  // to low, they can be read straight off the table; in rising order each has to be worked out
  // step by step.
  std::vector<int> positions;
  std::vector<UINT> ids;
};

// Compares the text, not the pointers, and needs the whole string to match: "L" does not match
// "LR".
bool IsCaseTypeAmong(const std::string& s, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* p) { return s == p; });
}

// Codes with a fixed value are settled in the switch; the groups that only a predicate can
// recognise are tested after it, so a code listed in the switch keeps its own menu even if it also
// belongs to a group.
T_CHOICE ChoosePre(const T_TREE_MENU_QUERY& q) {
  const UINT c = q.nCode;
  switch (c) {
    case TreeCode::PLANS:
      return {SM_PLAN_FIELD, {}, {}};
    case TreeCode::PLAN:
      return {SM_PLAN_LIST, {}, {}};
    case TreeCode::STORIES:
      return {SM_STORY_FIELD, {}, {}};
    case TreeCode::STORY:
      return {SM_STORY_MODULE_LIST, {}, {}};
    case TreeCode::TRLNS:
      return {SM_GRID, {3}, {34308}};
    case TreeCode::TRLN:
      return {SM_TRLN, {7}, {34240}};
    case TreeCode::TRLN_LAYER:
      // Positions 7, 5 and 3 are the three separators, taken from the back so that none shifts the
      // next. With the four ids gone as well, only 34236 and 34237 are left.
      return {SM_TRLN, {7, 5, 3}, {33083, 33081, 34240, 35064}};
    case TreeCode::STRUCT_MATLS:
      // Takes out the commands for sections and thicknesses, which share this sub-menu with the
      // materials; 33088 stays for unused materials.
      return {SM_PROPERTIES_2ND, {}, {33086, 33087, 33089, 33091}};
    case 1054:
    case 1078:
      // These positions rise, so each one counts after the last removal. 10 takes the separator
      // before 34347, 11 the one that was at 12, and 12 the one that was at 14. Once the two ids
      // are gone, the list ends with 33080, 33083, a separator and 33081.
      return {SM_PRE_ASSIGN, {10, 11, 12}, {34347, 34336}};
    case TreeCode::MEMBERS:
      return {SM_MEMBER_FIELD, {}, {}};
    case 1011:
      return {SM_MEMBER_LIST_PONT, {}, {}};
    case 1053:
      return {SM_MEMBER_LIST_MEMB, {10}, {34336}};
    case TreeCode::BOUNDARIES:
      return {SM_BOUNDARY, {6, 4}, {33081, 34347}};
    case TreeCode::SUPPORTS:
      return {SM_BOUNDARY, {}, {34351, 34352, 34353}};
    case TreeCode::RELEASES:
      return {SM_BOUNDARY, {}, {34350, 34352, 34353}};
    case TreeCode::OFFSETS:
      return {SM_BOUNDARY, {}, {34350, 34351, 34353}};
    case TreeCode::ELASTIC_LINKS:
      return {SM_BOUNDARY, {}, {34350, 34351, 34352}};
    case TreeCode::OFFSET_KIND:
    case TreeCode::ELASTIC_LINK_TYPE:
      // Position 8 is the separator in front of 34347. It goes with the command, or two separators
      // would stand together before 33083.
      return {SM_PRE, {8}, {34347}};
    case TreeCode::STATIC_LOADS:
      return {SM_LOAD, {}, {}};
    case TreeCode::LOAD_CASE: {
      const std::string& t = q.strLoadCase;
      if (IsCaseTypeAmong(t, {"D", "L", "LR"})) return {SM_LOAD_DL, {}, {}};
      if (IsCaseTypeAmong(t, {"W", "BS", "US"})) return {SM_LOAD_DL, {}, {34356, 34357}};
      if (IsCaseTypeAmong(t, {"E", "EVT"})) return {SM_LOAD_DL, {}, {34355, 34356, 34357, 34358}};
      if (IsCaseTypeAmong(t, {"TU", "TD"})) return {SM_LOAD_TEMP, {}, {}};
      if (IsCaseTypeAmong(t, {"WA", "EP", "WP", "EH", "EV", "WH", "WV"})) return {SM_LOAD_CB, {}, {}};
      // A load case of a type in none of the lists above shows no menu.
      return {};
    }
    case TreeCode::POINT_LOADS:
    case TreeCode::SPECIFIED_DISPS:
    case TreeCode::COLUMN_LOADS:
    case TreeCode::LINE_LOADS:
    case TreeCode::WALL_LOADS:
      return {SM_PRE, {}, {}};
    case TreeCode::BEAM_LOADS:
      // Positions 14 and 10 are the separators before 33081 and 33083. After both ids go, the list
      // ends with 34347, a separator and 34336, with no separator left hanging at the end.
      if (IsCaseTypeAmong(q.strLoadCase, {"CLV", "CLR", "CLH"})) return {SM_PRE, {14, 10}, {33083, 33081}};
      return {SM_PRE, {}, {}};
    case TreeCode::AREA_LOADS:
      return {SM_PRE, {12, 10}, {33083, 34336}};
    case TreeCode::SPECTRUM_CASE:
    case TreeCode::ERECTION_SEQUENCE:
      // Without the separator at 1 and the delete command, 33083 is the only entry.
      return {SM_PRE_PROPDEL, {1}, {33081}};
    case TreeCode::CHECK_NOTES:
      return {SM_CHECK_NOTE, {}, {}};
    case TreeCode::CHECK_NOTE:
      return {SM_PRE_PROPDEL, {}, {}};
    default:
      break;
  }
  // Here the separator at 10 leaves with 34347, so one separator remains between 33080 and 33083.
  if (c == TreeCode::STRUCT_MATL || CTreeWorksCodes::IsSectionItemCode(c) || CTreeWorksCodes::IsThicknessItemCode(c) ||
      c == TreeCode::SUPPORT_TYPE || c == TreeCode::RELEASE_TYPE)
    return {SM_PRE_ASSIGN, {10}, {34347}};
  if (CTreeWorksCodes::FindMembCategory(c) || c == 1042) return {SM_MEMBER_LIST_MEMB, {}, {}};
  return {};
}

// Built like ChoosePre, with the switch first and the predicates after it, but its recipes mostly
// keep the select, activate and display commands. A code handled in one selector need not be
// handled in the other, so a new code has to be considered in both.
T_CHOICE ChoosePost(const T_TREE_MENU_QUERY& q) {
  const UINT c = q.nCode;
  switch (c) {
    case TreeCode::STORY:
      return {SM_POST, {}, {}};
    case TreeCode::TRLNS:
      // Removing 7 down to 2 cuts out the middle of the list and leaves 34306, a separator and
      // 33081. The two ids are already gone by then, and removing an absent id does nothing.
      return {SM_GRID, {7, 6, 5, 4, 3, 2}, {34308, 34307}};
    case TreeCode::TRLN:
      return {SM_TRLN, {7, 5, 3}, {33083, 34240, 34237, 34236}};
    case TreeCode::STRUCT_MATLS:
      return {SM_PROPERTIES_2ND, {8, 5, 1}, {34041, 33090, 33086, 33087, 33081, 33088, 33089, 33091}};
    case 1054:
    case 1078:
      // Drops the last command and the separator before it, leaving just the select and activate
      // block.
      return {SM_POST_PROPERTY, {8}, {33083}};
    case TreeCode::SUPPORT_TYPE:
    case TreeCode::RELEASE_TYPE:
    case TreeCode::OFFSET_KIND:
    case TreeCode::ELASTIC_LINK_TYPE:
      return {SM_POST, {}, {}};
    case TreeCode::SLAB_LOADS:
    case 1011:
    case 1053:
    case TreeCode::POINT_LOADS:
    case TreeCode::SPECIFIED_DISPS:
    case TreeCode::COLUMN_LOADS:
    case TreeCode::LINE_LOADS:
    case TreeCode::BEAM_LOADS:
    case TreeCode::WALL_LOADS:
    case TreeCode::AREA_LOADS:
      return {SM_POST_DISPLAY, {}, {}};
    case TreeCode::SUPPORTS:
    case TreeCode::RELEASES:
    case TreeCode::OFFSETS:
    case TreeCode::ELASTIC_LINKS:
      return {SM_BOUNDARY, {6, 4}, {34350, 34351, 34352, 34353, 33081}};
    case TreeCode::LOAD_CASE:
      if (IsCaseTypeAmong(q.strLoadCase, {"WDL", "WWL", "NDL", "NWN"})) return {};
      // Borrows the temperature sub-menu for its display command: without the separator at 1 and
      // 34361, only 34347 is left.
      return {SM_LOAD_TEMP, {1}, {34361}};
    case TreeCode::CHECK_NOTES:
      return {SM_CHECK_NOTE, {}, {}};
    case TreeCode::CHECK_NOTE:
      return {SM_PRE_PROPDEL, {}, {}};
    default:
      break;
  }
  if (c == TreeCode::STRUCT_MATL || CTreeWorksCodes::IsSectionItemCode(c) || CTreeWorksCodes::IsThicknessItemCode(c))
    return {SM_POST_PROPERTY, {}, {}};
  if (CTreeWorksCodes::FindMembCategory(c) || c == 1042) return {SM_POST_DISPLAY, {}, {}};
  return {};
}

}  // namespace

std::string CTreeWorksMenu::GetSubMenuTitle(int nPos) {
  // The bounds test comes before the table is read, so a bad index such as -1 gives an empty
  // string.
  return nPos >= 0 && nPos < kSubMenuCount ? kMenu834[nPos].szTitle : std::string();
}

std::vector<T_TREE_MENU_ENTRY> CTreeWorksMenu::LoadSubMenu(int nPos) {
  std::vector<T_TREE_MENU_ENTRY> entries;
  if (nPos < 0 || nPos >= kSubMenuCount) return entries;
  // The rows are copied, with nothing grayed, so the caller can remove or gray entries without
  // changing the table for the next menu.
  for (const T_ROW& row : kMenu834[nPos].rows) entries.push_back({row.nID, row.szText, false});
  return entries;
}

void CTreeWorksMenu::RemoveAt(std::vector<T_TREE_MENU_ENTRY>& entries, int nPos) {
  // The sign is tested before the cast, since a negative position cast to size_t would become a
  // huge number. A position past the end leaves the list alone.
  if (nPos >= 0 && static_cast<size_t>(nPos) < entries.size()) entries.erase(entries.begin() + nPos);
}

void CTreeWorksMenu::RemoveID(std::vector<T_TREE_MENU_ENTRY>& entries, UINT nID) {
  // Separators share id 0, so without this test a removal of id 0 would strip them all.
  if (nID == 0) return;
  std::erase_if(entries, [nID](const T_TREE_MENU_ENTRY& e) { return e.nID == nID; });
}

int CTreeWorksMenu::Choose(const T_TREE_MENU_QUERY& q, std::vector<T_TREE_MENU_ENTRY>& entries) {
  // Cleared before the choice, so a code without a menu cannot leave the caller with entries from
  // an earlier call.
  entries.clear();
  const T_CHOICE choice = q.bPost ? ChoosePost(q) : ChoosePre(q);
  if (choice.nSubMenu < 0) return -1;
  entries = LoadSubMenu(choice.nSubMenu);
  // Positions have to go before ids, because an id removal shifts the rows behind it. For the beam
  // loads with {14, 10}, taking the ids first would leave nothing at 14, and the menu would end in
  // a separator.
  for (int nPos : choice.positions) RemoveAt(entries, nPos);
  for (UINT nID : choice.ids) RemoveID(entries, nID);
  if (q.nCode == TreeCode::TRLN || q.nCode == TreeCode::TRLN_LAYER) {
    // Showing one drawing alone takes one drawing.
    if (q.nSelected > 1) {
      RemoveAt(entries, 1);
      RemoveID(entries, 34237);
    }
    // The move command stays in the menu but grayed when no story uses the drawing. Only the
    // drawing's own code needs this, as the layer recipe has already removed 35064.
    if (q.nCode == TreeCode::TRLN && !q.bTracingUsed)
      for (T_TREE_MENU_ENTRY& e : entries)
        if (e.nID == 35064) e.bGrayed = true;
  }
  // This is the index of the sub-menu in the table, not a count; the trimmed entries go back
  // through the reference parameter.
  return choice.nSubMenu;
}

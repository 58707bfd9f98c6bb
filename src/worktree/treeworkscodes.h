// The node-type codes of the model works tree: one row per code with its parent, caption (an
// IDS_ key, or a literal shown as it is), picture, mode and the condition under which the
// builders make it, and the code classes the tree's operations test.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

// Modes a code exists in.
enum ETreeCodeMode : int { TCM_BOTH = 0, TCM_PRE = 1, TCM_POST = 2 };
// When the builders make an item of the code.
enum ETreeCodeCond : int {
  TCC_ALWAYS = 0,
  TCC_NOT_CALYRA = 1,  // only while CDBLib::IsCalyra is FALSE
  TCC_PLANS = 2,       // by the plan builder (update code 24)
  TCC_LAYERED = 3,     // under tracing drawings of kind 3
  TCC_HAS_NOTES = 4,   // only while there are check notes
};

struct T_TREE_CODE {
  UINT nCode;
  UINT nParent;
  const char* szCaption;      // IDS_ key or literal; modelling mode
  const char* szPostCaption;  // result mode, null when the same
  int nImage;                 // -1: the control's default
  int nPostImage;             // result mode
  int nMode;                  // ETreeCodeMode
  int nCondition;             // ETreeCodeCond
};

// How a member category finds its members and children.
enum ETreeMembSource : int {
  TMS_MEMBERS = 0,   // members of the row's types
  TMS_POINTS = 1,    // points (modelling) or nodes (result): a count, no children
  TMS_MADJ = 2,      // member adjustment records (modelling only)
  TMS_PILE_MAT = 3,  // members of the row's types, children "PI %d"
};
// Where the children of a category come from.
enum ETreeMembList : int {
  TML_NONE = 0,
  TML_SECT = 1,      // sections of the listing type
  TML_THIK = 2,      // thicknesses of the listing type
  TML_ELEMENTS = 3,  // result walls: thicknesses of the members' elements
};

// A sub-type or group child of a member category, and which members it collects: a sub-type
// counts the members whose attribute flag (T_MBTP_D::GetFlag, read with the member type
// nFlagType) is exactly 1.
struct T_TREE_MEMB_SUBTYPE {
  UINT nCode;
  const char* szCaption;
  int nKind;      // attribute kind the modelling collection asks for (T_MBTP_D::KIND_*)
  int nFlagType;  // the member type whose flag numbers apply
  int nFlag;      // 0: a group child (connected beams, truss sets)
  int nOnlyType;  // when not 0, only members of this type
  bool bPreOnly;  // no child in result mode
};

// A member category of the Members branch: its build step in each mode (0: not built), the
// member types and listing of each mode, when it shows and its sub-type children.
struct T_TREE_MEMB_CATEGORY {
  UINT nCode;
  const char* szCaption;
  const char* szPostCaption;
  int nImage;
  int nPreStep;
  int nPostStep;
  UINT nChildCode;
  int nSource;      // ETreeMembSource
  int preTypes[3];  // 0 ends the list
  int postTypes[8];
  int nPreList, nPostList;  // ETreeMembList
  int nPreListType, nPostListType;
  bool bPreMembersOnly, bPostMembersOnly;  // the category only with members
  bool bPreUsedOnly, bPostUsedOnly;        // children only with members
  bool bPreCurrentDB;                      // modelling: reads the current database
  bool bFoundation;                        // children through the foundation format
  UINT subCodes[8];                        // sub-type and group children in order; 0 ends
};

// A strip of the tree's image list: the bitmap of each skin, its mask colour and its number of
// 16 by 16 pictures. The image indices run through the strips in order.
struct T_TREE_IMAGE_STRIP_ROW {
  UINT nStrip;
  UINT nOldSkinStrip;
  DWORD crMask;
  int nCount;
};

namespace TreeCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT INFO = 70;
inline constexpr UINT INFO_PROJECT = 71;
inline constexpr UINT INFO_STORY = 72;
inline constexpr UINT INFO_STRUCTURE = 73;
inline constexpr UINT INFO_LOAD = 74;
inline constexpr UINT INFO_ANAL_DESIGN = 75;
inline constexpr UINT PLANS = 101;
inline constexpr UINT PLAN_BASE = 102;
inline constexpr UINT PLAN = 103;
inline constexpr UINT STORIES = 104;
inline constexpr UINT MODULE = 105;
inline constexpr UINT STORY = 106;
inline constexpr UINT TRLNS = 111;
inline constexpr UINT POINT_GRID = 112;
inline constexpr UINT TRLN = 113;
inline constexpr UINT TRLN_LAYER = 114;
inline constexpr UINT STRUCT_MATLS = 500;
inline constexpr UINT STRUCT_MATL = 501;
inline constexpr UINT FINISH_FLOOR = 600;
inline constexpr UINT FINISH_COLUMN = 601;
inline constexpr UINT FINISH_USAGE_LOAD = 602;
inline constexpr UINT FINISH_FLOOR_GROUP = 603;
inline constexpr UINT FINISH_COLUMN_GROUP = 604;
inline constexpr UINT FINISH_FLOOR_MATL = 605;
inline constexpr UINT FINISH_COLUMN_MATL = 606;
inline constexpr UINT MEMBERS = 1010;
inline constexpr UINT PILE_MATS = 1077;
inline constexpr UINT BOUNDARIES = 1266;
inline constexpr UINT SUPPORTS = 1267;
inline constexpr UINT SUPPORT_TYPE = 1268;
inline constexpr UINT RELEASES = 1271;
inline constexpr UINT RELEASE_TYPE = 1272;
inline constexpr UINT OFFSETS = 1273;
inline constexpr UINT OFFSET_KIND = 1274;
inline constexpr UINT ELASTIC_LINKS = 1277;
inline constexpr UINT ELASTIC_LINK_TYPE = 1278;
inline constexpr UINT STATIC_LOADS = 1398;
inline constexpr UINT LOAD_CASE = 1399;
inline constexpr UINT POINT_LOADS = 1400;
inline constexpr UINT SPECIFIED_DISPS = 1412;
inline constexpr UINT SELF_WEIGHT = 1419;
inline constexpr UINT SLAB_LOADS = 1428;
inline constexpr UINT COLUMN_LOADS = 1433;
inline constexpr UINT LINE_LOADS = 1438;
inline constexpr UINT BEAM_LOADS = 1439;
inline constexpr UINT WALL_LOADS = 1440;
inline constexpr UINT AREA_LOADS = 1443;
inline constexpr UINT SPECTRUM_CASE = 1642;
inline constexpr UINT ERECTION_SEQUENCE = 1813;
inline constexpr UINT CHECK_NOTES = 2001;
inline constexpr UINT CHECK_NOTE = 2002;
}  // namespace TreeCode

class CTreeWorksCodes {
 public:
  // Every row, branches first.
  static std::span<const T_TREE_CODE> GetAll();
  // The row of a code; null for a code without one.
  static const T_TREE_CODE* Find(UINT nCode);
  // The caption of a code's row in a mode: the text of its key, or its literal.
  static std::string GetCaption(UINT nCode, bool bPost = false);
  // The text of an IDS_ key from the catalogue, a literal as it is.
  static std::string LoadText(const char* szKeyOrLiteral);
  // The text of a key with its %1, %2... replaced by the arguments in order.
  static std::string FormatText(const char* szKey, std::initializer_list<std::string_view> args);

  // The strips of the image list, in index order.
  static std::span<const T_TREE_IMAGE_STRIP_ROW> GetImageStrips();
  // The picture a top-level header gets when a partial rebuild creates it (its row's picture
  // unless the header has one of its own for that case); -1 for a code without a row.
  static int GetRecreatedImage(UINT nCode);
  // Every image index the tables give an item (code rows of both modes, member categories,
  // recreated headers), ascending, each once.
  static std::vector<int> GetUsedImages();
  // The strip (the new skin's) and the cell of an image index; false outside the list.
  static bool GetImageCell(int nImage, UINT& nStrip, int& nCell);
  // The picture file of a strip's cell, "<strip>_<cell>.svg"; an old-skin strip of the tree
  // names the file of its new-skin strip, both skins draw the same pictures.
  static std::string GetCellFileName(UINT nStrip, int nCell);

  // The member categories, in the order of the table (not the build order).
  static std::span<const T_TREE_MEMB_CATEGORY> GetMembCategories();
  static const T_TREE_MEMB_CATEGORY* FindMembCategory(UINT nCode);
  // The sub-type and group children of the categories, one row per code.
  static std::span<const T_TREE_MEMB_SUBTYPE> GetMembSubTypes();
  static const T_TREE_MEMB_SUBTYPE* FindMembSubType(UINT nCode);
  // The category that shows the sections or thicknesses of a member type; 0 for none.
  static UINT GetSectionCategory(UINT nMembType);

  static BOOL IsMemberCategoryCode(UINT nCode);
  static BOOL IsSectionItemCode(UINT nCode);
  static BOOL IsThicknessItemCode(UINT nCode);
  static BOOL IsSubGroupCode(UINT nCode);
};

// The node-type codes of the model works tree: one row per code with its parent, caption (an
// IDS_ key, or a literal shown as it is), picture, mode and the condition under which the
// builders make it, and the code classes the tree's operations test.
#pragma once

#include <span>
#include <string>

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

// A member category of the Members branch: its build step in each mode (0: not built).
struct T_TREE_MEMB_CATEGORY {
  UINT nCode;
  const char* szCaption;
  const char* szPostCaption;
  int nImage;
  int nPreStep;
  int nPostStep;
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
inline constexpr UINT STATIC_LOADS = 1398;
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

  // The member categories, in the order of the table (not the build order).
  static std::span<const T_TREE_MEMB_CATEGORY> GetMembCategories();

  static BOOL IsMemberCategoryCode(UINT nCode);
  static BOOL IsSectionItemCode(UINT nCode);
  static BOOL IsThicknessItemCode(UINT nCode);
  static BOOL IsSubGroupCode(UINT nCode);
};

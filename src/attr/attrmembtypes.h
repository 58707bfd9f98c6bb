// Member-type tests of the attribute rows beyond the model's own predicates (docs/attributes.md).
#pragma once

#include <string>

#include "platform/base/types.h"

class CClassMemb;

namespace attrtypes {

// Filter 51: members with a pile group (105, 224); filter 17: line pile groups (224).
BOOL IsFilteredMemberType(UINT nType, int nFilter);
// Columns, and the line types that take a section (beams, braces, line foundations, piles,
// truss members).
BOOL IsFrameType(UINT nType);
// Every member type but 100, 200, 302, 312 and 313.
BOOL IsNeedMaterial(UINT nType);
BOOL IsCraneGirder(UINT nType);   // 231
BOOL IsStair(UINT nType);         // 306
BOOL IsSteelStair(UINT nType);    // 263
BOOL IsBrickWall(UINT nType);     // 216
BOOL IsBlockWall(UINT nType);     // 217
BOOL IsNonbrWall(UINT nType);     // 218
BOOL IsUserWall(UINT nType);      // 219
BOOL IsTaperedBeam(UINT nType);   // 249, 250: a J-end depth of their own
BOOL IsTwoLineBeam(UINT nType);   // 214, 228: a level difference
// "C" or "S" by the section's kind for section types, else the material's kind; "U" for 219
// and 314; empty for a member that cannot be read.
std::string GetMatlType(const CClassMemb& membs, UINT nMembK);

}  // namespace attrtypes

#include "imageids.h"

namespace {

constexpr std::array<T_IMAGE_ID_ENTRY, kImageIdCount> kTable = {{
    // Ribbon category strips, large and small per category.
    {667, 994},
    {666, 14207},
    {989, 14208},
    {253, 14209},
    {482, 14210},
    {485, 14211},
    {335, 14212},
    {301, 14213},
    {14187, 14214},
    {305, 14215},
    {990, 14216},
    {991, 14217},
    {14186, 14218},
    {321, 14219},
    {671, 14205},
    {670, 14220},
    {1005, 1005},
    {1006, 1006},
    {408, 14206},
    {329, 14221},
    {673, 14245},
    {672, 14222},
    // Toolbars: Active Story, Blending, Undo/Redo, Pre/Post Mode, run drop-down, Run, Analysis and
    // Design, Axis, Select/Unselect, CAD Draw.
    {862, 14201},
    {863, 14202},
    {633, 14203},
    {621, 14204},
    {640, 14223},
    {620, 14224},
    {908, 14225},
    {915, 14226},
    {923, 14227},
    {914, 14228},
    // Member Select, Active, View Point, View Option, Tools, Zoom, Dynamic View toolbars.
    {14192, 14229},
    {14193, 14230},
    {14194, 14231},
    {14195, 14232},
    {14196, 14233},
    {14197, 14234},
    {14198, 14235},
    // Display and Story Label toolbars.
    {14200, 14236},
    {14199, 14237},
    // Pane icons: model check, dialog, basic figure, member group, command, member attributes,
    // works tree.
    {982, 14246},
    {983, 14247},
    {984, 14248},
    {985, 14249},
    {986, 14250},
    {987, 14251},
    {988, 14252},
}};

}  // namespace

const std::array<T_IMAGE_ID_ENTRY, kImageIdCount>& GetImageIdTable() { return kTable; }

std::array<UINT, kImageIdCount> MakeImageIds(bool bOldSkin) {
  std::array<UINT, kImageIdCount> ids{};
  for (size_t i = 0; i < kImageIdCount; ++i) ids[i] = bOldSkin ? kTable[i].nOldSkin : kTable[i].nNewSkin;
  return ids;
}

UINT GetNewSkinImageId(UINT nID) {
  for (const T_IMAGE_ID_ENTRY& e : kTable)
    if (e.nOldSkin == nID) return e.nNewSkin;
  return nID;
}

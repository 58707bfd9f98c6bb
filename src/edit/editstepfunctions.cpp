// The step functions of the editing and property commands by command id. The interpreter's
// dispatcher (src/command/commandrun.cpp) searches this table with the other folders' tables; a
// new editing command is one row here and its keyword row in the command table.
#include "src/command/commandhelper.h"

namespace {

using H = CCommandHelper;

constexpr T_STEP_FUNCTION_ROW kRows[] = {
    // Move, copy, rotate, mirror, project, offset, merge, extend, delete, distance, story copy,
    // divide and scale (src/edit/edit*.cpp).
    {1, 1, &H::CmdEditCopy},
    {2, 2, &H::CmdEditMove},
    {3, 3, &H::CmdEditMirror},
    {4, 4, &H::CmdEditOffset},
    {5, 5, &H::CmdEditRotateCopy},
    {6, 6, &H::CmdEditRotate},
    {7, 7, &H::CmdEditProjectCopy},
    {8, 8, &H::CmdEditProject},
    {9, 9, &H::CmdEditMerge},
    {10, 10, &H::CmdEditExtend},
    {12, 12, &H::CmdEditDelete},
    {13, 13, &H::CmdDistanceMeasure},
    {14, 14, &H::CmdEditStoryCopy},
    {18, 18, &H::CmdEditMergePoints},
    {19, 19, &H::CmdEditDivide},
    {20, 20, &H::CmdEditScalePoint},
    // Link, unlink, drawing members, level move and tracing move.
    {193, 193, &H::CmdEditLink},
    {194, 194, &H::CmdEditUnlink},
    {197, 197, &H::CmdPropDrawMemb},
    {198, 198, &H::CmdEditLevelMove},
    {199, 199, &H::CmdEditTracingMove},
    // Slab directions and rebar types, the wind and snow wizards.
    {178, 178, &H::CmdPropSlabMatDir},
    {179, 179, &H::CmdPropSlabLoadDir},
    {201, 201, &H::CmdPropSlabRebarType},
    {184, 184, &H::CmdWindLoadWizard},
    {187, 187, &H::CmdSnowLoadWizard},
    // Member groups, member-type attributes, soil and water pressures, truss sets and attribute
    // matching.
    {170, 170, &H::CmdGrouping},
    {1170, 1170, &H::CmdGroupDeleteAll},
    {175, 175, &H::CmdPropDefBaseMemb},
    {182, 182, &H::CmdPropTransferGirder},
    {183, 183, &H::CmdPropCantileverBeam},
    {196, 196, &H::CmdPropHoriSupportBeam},
    {200, 200, &H::CmdPropRoofSlab},
    {202, 202, &H::CmdPropTransferSlab},
    {203, 203, &H::CmdPropCoreWall},
    {176, 176, &H::CmdPropSprsWprsMemb},
    {195, 195, &H::CmdPropMembSet},
    {180, 180, &H::CmdEditMatchMembAttr},
};

}  // namespace

std::span<const T_STEP_FUNCTION_ROW> GetEditStepFunctions() { return kRows; }

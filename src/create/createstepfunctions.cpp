// The step functions of the creation commands by command id. The interpreter's dispatcher
// (src/command/commandrun.cpp) searches this table with the other folders' tables; a new creation
// command is one row here and its keyword row in the command table.
#include <algorithm>

#include "src/command/commandhelper.h"

namespace {

using H = CCommandHelper;

constexpr T_STEP_FUNCTION_ROW kRows[] = {
    // Members by picks, lines and outlines; the pedestal (PD) and the mat foundation (FM).
    {120, 125, &H::CmdCreateMemb},
    {127, 131, &H::CmdCreateMemb},
    {136, 139, &H::CmdCreateMemb},
    {140, 140, &H::CmdCreatePedestal},
    {141, 142, &H::CmdCreateMemb},
    {143, 143, &H::CmdCreateFounMat},
    {144, 145, &H::CmdCreateMemb},
    {147, 165, &H::CmdCreateMemb},
    {167, 167, &H::CmdCreateMemb},
    // Sections: SR and SECTITEM.
    {190, 191, &H::CmdPropMatlSection},
    // The pile area, finishes (FA), area loads (AL) and the pile arrangement (PI).
    {16, 16, &H::CmdPileLengthReduce},
    {177, 177, &H::CmdAssignFinish},
    {181, 181, &H::CmdAssignAreaLoad},
    {186, 186, &H::CmdCreatePileArrange},
    // The grid-and-snap (SS) and grouping precision (GRL) dialogs.
    {1114, 1114, &H::CmdGridSnapSettings},
    {1126, 1126, &H::CmdPrecisionGroup},
};

}  // namespace

std::span<const T_STEP_FUNCTION_ROW> GetCreateStepFunctions() { return kRows; }

bool CCommandHelper::IsCreateMembId(UINT nID) {
  return std::any_of(std::begin(kRows), std::end(kRows), [nID](const T_STEP_FUNCTION_ROW& row) {
    return row.fn == &H::CmdCreateMemb && nID >= row.first && nID <= row.last;
  });
}

// Rows of the document's command map (docs/commandmap.md): Member creation and the property, plan and story dialogs.
#include "src/app/docrows.h"

namespace {

using namespace docrows;

// clang-format off
const T_DOC_COMMAND_ROW kRows[] = {
    // ---- Member creation (modelling mode only) ---------------------------------------------
    {32854, F::CreateMember, CreateDlg(0)},
    {32856, F::CreateMember, Mode(1103)},
    {32859, F::CreateMember, Mode(1106)},
    {33688, F::CreateMember, Mode(1107)},
    {33735, F::CreateMember, Mode(1107)},
    {33730, F::CreateMember, CreateDlg(101)},
    {33731, F::CreateMember, CreateDlg(201)},
    {33732, F::CreateMember, CreateDlg(202)},
    {33733, F::CreateMember, CreateDlg(301)},
    {33734, F::CreateMember, CreateDlg(205)},
    {33737, F::CreateMember, CreateDlg(100)},
    {33738, F::CreateMember, CreateDlg(200)},
    {33739, F::CreateMember, CreateDlg(206)},
    {34713, F::CreateMember, CreateDlg(306)},
    {33736, F::CreateMember, Act(A::None)},
    {33175, F::CreateMemberDialog, CreateDlg(0)},

    // ---- Property, plan and story dialogs --------------------------------------------------
    {32800, F::PropertyDialog, Lib(L::Cmd, C::DoModeless, "CModelDefProperty", 0, 0)},
    {32808, F::PropertyDialog, Lib(L::Cmd, C::DoModeless, "CModelDefProperty", 0, 1)},
    {32803, F::PropertyDialog, Lib(L::Cmd, C::DoModeless, "CModelDefProperty", 0, 2)},
    {33090, F::PropertyDialog, Lib(L::Cmd, C::DoModal, "CModelPropMatlDlg")},
    {33086, F::PropertyDialog, Lib(L::Cmd, C::DoModal3, "CCMSectItemDlg")},
    {33087, F::PropertyDialog, Lib(L::Cmd, C::DoModal3, "CModelPropThikDlg")},
    {33931, F::PlanStoryDialog, Lib(L::Cmd, C::DoModal, "CCmdPlanStoryDlgMain_Plan")},
    {33932, F::PlanStoryDialog, Lib(L::Cmd, C::DoModal, "CCmdPlanStoryDlgMain_Story")},
};
// clang-format on

}  // namespace

// The span views this file's constant array without copying it; the array lives as long as the
// program, so the span does too, and its length follows the initializer when a row is added. The
// unnamed namespace keeps this kRows apart from the kRows of the sibling row files. An id's family
// matters as much as its action: 32854 and 33175 both carry CreateDlg(0) but under different
// families, and two ids may share a whole action, as 33688 and 33735 do with Mode(1107). The three
// CModelDefProperty rows differ only in their last number, 0, 1 or 2.
std::span<const T_DOC_COMMAND_ROW> GetCreateDocRows() { return kRows; }

// Rows of the document's command map (docs/commandmap.md): Structure detail and member edits.
#include "src/app/docrows.h"

namespace {

using namespace docrows;

// clang-format off
const T_DOC_COMMAND_ROW kRows[] = {
    // ---- Structure detail ------------------------------------------------------------------
    {34781, F::StructureDetail, Mode(1301)},
    {34782, F::StructureDetail, Mode(1304)},
    {34783, F::StructureDetail, SlabEdgeWithDesignModel()},
    {34784, F::StructureDetail, Mode(1305)},
    {34786, F::StructureDetail, TableOf(32967)},
    {34787, F::StructureDetail, TableOf(32983)},
    {34788, F::StructureDetail, TableOf(34047)},
    {34789, F::StructureDetail, Key("BL")},
    {34790, F::StructureDetail, Mode(1406)},
    {34791, F::StructureDetail, Lib(L::Cmd, C::DoModal, "CCmdBeamLoadTypeDlg")},
    {34792, F::StructureDetail, Mode(1416)},
    {34793, F::StructureDetail, Mode(1402)},
    {34794, F::StructureDetail, Mode(1417)},
    {34795, F::StructureDetail, Mode(1401)},
    {34796, F::StructureDetail, Mode(1414)},
    {34797, F::StructureDetail, Mode(1410)},
    {34801, F::StructureDetail, TableOf(33064)},
    {34803, F::StructureDetail, TableOf(32977)},
    {34804, F::StructureDetail, TableOf(32992)},
    {34798, F::StructureDetail, Act(A::None)},
    {34799, F::StructureDetail, Act(A::None)},
    {34800, F::StructureDetail, Act(A::None)},
    {34802, F::StructureDetail, Act(A::None)},
    {34828, F::StructureDetail, Lib(L::Cmd, C::DoModeless, "CCmdLoadCaseDlg")},
    {34805, F::StructureDetail, Key("AD")},
    {34827, F::StructureDetail, Key("LC")},
    {34936, F::StructureDetail, Lib(L::Dgn, C::DoModal, "CAnalDgnCtrlDataDlg", 2)},
    {34806, F::StructureDetail, Mode(27101)},
    {34807, F::StructureDetail, Mode(27105)},
    {35037, F::StructureDetail, Mode(27106)},
    {34808, F::StructureDetail, Mode(27107)},
    {34809, F::StructureDetail, DesignModelMode(27123)},
    {34810, F::StructureDetail, DesignModelMode(27131)},
    {34811, F::StructureDetail, DesignModelMode(27133)},
    {34812, F::StructureDetail, DesignModelMode(27134)},
    {34813, F::StructureDetail, Mode(27135)},
    {35058, F::StructureDetail, DesignModelMode(27137)},
    {35068, F::StructureDetail, DesignModelMode(27138)},
    {34824, F::StructureDetail, Run(R::AnalysisAndDesign)},
    {34826, F::StructureDetail, Run(R::AnalysisAndPreDesign)},
    {34825, F::StructureDetail, Own("CBatchAnalDlg")},
    {34919, F::StructureDetail, Own("CPreDesignDlg")},

    // ---- Member edits ----------------------------------------------------------------------
    {32862, F::MemberEdit, Mode(1108)},
    {32863, F::MemberEdit, Mode(1109)},
    {32864, F::MemberEdit, Mode(1110)},
    {32865, F::MemberEdit, Mode(1111)},
    {32867, F::MemberEdit, Mode(1112)},
    {32866, F::MemberEdit, Mode(1113)},
    {32868, F::MemberEdit, Mode(1114)},
    {32869, F::MemberEdit, Mode(1115)},
    {32872, F::MemberEdit, Mode(1118)},
    {32873, F::MemberEdit, Mode(1119)},
    {32874, F::MemberEdit, Lib(L::DB, C::DoModal, "CStartNumDlg")},
    {32871, F::MemberEdit, Act(A::None)},
    {32913, F::MemberEdit, Mode(1121)},
    {32876, F::MemberEdit, Mode(1122)},
    {32980, F::MemberEdit, Mode(1123)},
    {34257, F::MemberEdit, Mode(1125)},
    {34183, F::MemberEdit, Change(0)},
    {34184, F::MemberEdit, Change(1)},
    {34185, F::MemberEdit, Change(2)},
    {33692, F::MemberEdit, Change(3)},
    {34186, F::MemberEdit, Change(4)},
    {34187, F::MemberEdit, Change(5)},
    {34207, F::MemberEdit, Change(6)},
    {34208, F::MemberEdit, Change(7)},
    {33775, F::MemberEdit, Mode(27111)},
    {34479, F::MemberEdit, Mode(27112)},
    {34480, F::MemberEdit, Mode(27113)},
    {34701, F::MemberEdit, Mode(27114)},
    {34076, F::MemberEdit, Act(A::DesignModel)},
};
// clang-format on

}  // namespace

// The rows stand in groups, not in ascending id order (34804 is followed by 34798), so code that
// walks this span must not binary-search it by id. Nor can an action's number be computed from its
// id: 32867 has mode 1112 while 32866 has 1113, and Change(3) belongs to 33692, between 34185 with
// Change(2) and 34186 with Change(4). The Change numbers run from 0 to 7, the range
// T_CHANGE_MEMB_PARAM describes. Dialog names are looked up by exact text, library dialogs
// together with their library, so renaming a dialog here needs the same change where it is
// registered.
std::span<const T_DOC_COMMAND_ROW> GetEditDocRows() { return kRows; }

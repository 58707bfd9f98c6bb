/*
 * Keeps the render view's commands as one constant array sorted by id, and finds a row in it by
 * binary search. Small constexpr builders make nearly all the rows: each sets the action kind and
 * fills the fields that action uses, leaving the other pointers null. Nothing here runs a command.
 * The command router takes a row from FindViewCmdRow, and the row's action, rule and check query
 * say what to do with it. The lookup holds only while the array stays in ascending id order.
 */
#include "viewcmdtable.h"

#include <algorithm>

namespace {

using R = IRenderViewOps;
using L = GLabelView;
using A = EViewCmdAction;
using U = EViewCmdRule;

// The values go in by position, in the order T_VIEW_CMD_ROW declares its fields: id, action, op,
// text, label, rule, check, truss flag. A change to that order must be carried into every builder
// here and into the hand-written row 34722. The op is a pointer to a virtual member of the
// interface, so one row serves any implementation of IRenderViewOps.
constexpr T_VIEW_CMD_ROW Op(UINT n, ViewCmdOp op, U rule = U::None, ViewCmdCheck check = nullptr) {
  return {n, A::Op, op, nullptr, nullptr, rule, check, false};
}
// An operation that truss edit mode refuses.
constexpr T_VIEW_CMD_ROW OpT(UINT n, ViewCmdOp op, U rule, ViewCmdCheck check = nullptr) {
  // Unlike Op, the rule has no default here, so each call must name one. Only the last value
  // differs from an Op row. Row 34722 needs the same flag with rule None and is spelled out in the
  // table.
  return {n, A::Op, op, nullptr, nullptr, rule, check, true};
}
// The row keeps the bare pointer, so the keyword must outlive the table; string literals do. With
// the defaults, as in 35043 "IV", the row has no update rule and is not refused in truss edit
// mode.
constexpr T_VIEW_CMD_ROW Kw(UINT n, const char* kw, U rule = U::None, bool bTruss = false) {
  return {n, A::Keyword, nullptr, kw, nullptr, rule, nullptr, bTruss};
}
// Differs from Kw in the action alone, which is what makes the running command end first. Two ids
// may share a keyword: 32804 and 33061 both run "DPO".
constexpr T_VIEW_CMD_ROW CancelKw(UINT n, const char* kw, U rule) {
  return {n, A::CancelKeyword, nullptr, kw, nullptr, rule, nullptr, false};
}
// Stores which int member of GLabelView to flip, not its value, so a single piece of code can
// serve all label rows. With rule None these rows carry no check mark of their own.
constexpr T_VIEW_CMD_ROW Lb(UINT n, ViewLabelFlag f) { return {n, A::Label, nullptr, nullptr, f, U::None, nullptr, false}; }
// The row matters although it does nothing: the lookup finds it, so the id counts as handled.
// Without it OnCommand would answer FALSE for the id.
constexpr T_VIEW_CMD_ROW Nop(UINT n, U rule = U::None) {
  return {n, A::Nothing, nullptr, nullptr, nullptr, rule, nullptr, false};
}
// The text field holds a dialog class name here and a keyword in Kw and CancelKw rows, so code
// must look at the action before it reads the text.
constexpr T_VIEW_CMD_ROW Dlg(UINT n, const char* cls, U rule, bool bTruss = false) {
  return {n, A::Modeless, nullptr, cls, nullptr, rule, nullptr, bTruss};
}
// Carries no operation, keyword or flag, so the id itself must select the behaviour in the router;
// a new row of this kind needs its own case there. The check stays null where one fixed query is
// not enough, as for 33147, whose snap depends on the view mode.
constexpr T_VIEW_CMD_ROW Sp(UINT n, U rule = U::None, ViewCmdCheck check = nullptr) {
  return {n, A::Special, nullptr, nullptr, nullptr, rule, check, false};
}

// Insert a new row at its numeric place: 33032, for instance, belongs between 33031 and 33034. A
// misplaced row still compiles, but the binary search may then miss it or its neighbours. Gaps
// between ids are harmless.
const T_VIEW_CMD_ROW kRows[] = {
    Op(32778, &R::OnZoomIn),
    Op(32779, &R::OnZoomOut),
    Op(32780, &R::PanLeft),
    Op(32781, &R::PanRight),
    Op(32782, &R::PanUp),
    Op(32783, &R::PanDown),
    Op(32784, &R::SetViewPointRotLeft),
    Op(32785, &R::SetViewPointRotRight),
    Op(32786, &R::SetViewPointRotUp),
    Op(32787, &R::SetViewPointRotDown),
    Op(32788, &R::SetViewPointISO),
    Op(32789, &R::SetViewPointMz),
    Op(32790, &R::SetViewPointPz),
    Op(32792, &R::SetViewPointMx),
    Op(32794, &R::SetViewPointPx),
    Op(32795, &R::SetViewPointMy),
    Op(32796, &R::SetViewPointPy),
    CancelKw(32804, "DPO", U::V),
    Op(32828, &R::ZoomAll),
    Nop(32829),
    Op(32840, &R::ExportGraphic),
    Sp(32841),  // the metafile print dialog
    Sp(32846),  // ShowUcsDlg with 0
    Op(33020, &R::ViewPrevious, U::V),
    Op(33022, &R::ToggleShrink, U::V, &R::IsShrinkMode),
    Sp(33023, U::V, &R::IsPerspectiveMode),
    Op(33024, &R::ToggleHidden, U::V),  // checked while hidden mode is off
    Sp(33025, U::V, &R::IsModeWalkthrough),
    Nop(33026),
    Dlg(33027, "CCMSelectIdentityDlg", U::S, true),
    OpT(33028, &R::SelectModeSingle, U::S, &R::SelectModeIsSingle),
    OpT(33029, &R::SelectModeRect, U::S, &R::SelectModeIsRect),
    OpT(33030, &R::SelectModePolygon, U::S, &R::SelectModeIsPolygon),
    OpT(33031, &R::SelectModePolyLine, U::S, &R::SelectModeIsPolyLine),
    OpT(33034, &R::SelectAll, U::S),
    Dlg(33035, "CCMUnselectIdentityDlg", U::U),
    Sp(33036, U::U, &R::UnselectModeIsRect),  // UnselectModeRect with 0
    Op(33037, &R::UnselectModePolygon, U::U, &R::UnselectModeIsPolygon),
    Op(33038, &R::UnselectModePolyLine, U::U, &R::UnselectModeIsPolyLine),
    Op(33041, &R::UnSelectAll, U::U),
    OpT(33042, &R::SelectPrevious, U::S),
    OpT(33043, &R::SelectRecently, U::S),
    Op(33044, &R::SetCurTempToActiveLayer, U::A),
    Op(33045, &R::SetCurTempToDeActiveLayer, U::A),
    Op(33046, &R::InverseCurActive, U::A),
    Op(33047, &R::ActiveAll, U::A),
    Dlg(33048, "CMActiveIdentityDlg", U::None),
    Op(33049, &R::ActivePrevious, U::A),
    Nop(33050, U::V),
    Nop(33051, U::V),
    Sp(33052, U::V),  // point grid; checked when IsShowGrid is 1
    Sp(33053, U::V),  // line grid; checked when IsShowLineGrid is 1
    Op(33054, &R::TogglePointGridSnap, U::V, &R::IsPointGridSnap),
    Op(33055, &R::ToggleLineGridSnap, U::V, &R::IsLineGridSnap),
    Op(33056, &R::SnapAll, U::V, &R::IsSnapAll),
    Op(33057, &R::SnapFree, U::V, &R::IsSnapFree),
    CancelKw(33060, "DP", U::None),
    CancelKw(33061, "DPO", U::V),
    Op(33114, &R::ToggleDynamicZoomMode, U::V, &R::IsDynamicZoomMode),
    Op(33115, &R::ToggleDynamicPanMode, U::V, &R::IsDynamicPanMode),
    Op(33116, &R::ToggleDynamicViewMode, U::V, &R::IsDynamicViewMode),
    Sp(33117, U::V, &R::IsZoomingMode),  // SetZoomWindowMode with the negation of IsZoomingMode
    Op(33118, &R::ToggleAutoFit, U::V, &R::IsAutoFitMode),
    Sp(33146, U::V, &R::IsMemberSnap),  // member, node and point snaps together
    Sp(33147, U::V),                    // node or point snap by the view mode
    Op(33170, &R::DefineGridEqual),
    Nop(33171, U::Off),  // the tracing-line grid drawing dialog: not there yet
    Op(33554, &R::ToggleTraceLineSnapOther, U::V, &R::IsTraceLineSnapOther),
    Lb(33555, &L::m_nPointNum),
    Lb(33556, &L::m_nMemberNum),
    Lb(33557, &L::m_nPoint),
    Lb(33558, &L::m_nMember),
    Lb(33559, &L::m_nPointName),
    Lb(33560, &L::m_nColumnName),
    Lb(33561, &L::m_nLineName),
    Lb(33562, &L::m_nBeamName),
    Lb(33563, &L::m_nWallName),
    Lb(33564, &L::m_nSlabName),
    Lb(33565, &L::m_nBndrSprt),
    Lb(33566, &L::m_nBndrOffs),
    Lb(33568, &L::m_nBndrRigd),
    Lb(33570, &L::m_nBndrSspt),
    Lb(33571, &L::m_nBndrSrls),
    Lb(33572, &L::m_nBndrCglp),
    Lb(33573, &L::m_nBndrDrls),
    Lb(33574, &L::m_nBndrSkew),
    Lb(33577, &L::m_nLoadPtld),
    Lb(33578, &L::m_nLoadLnld),
    Lb(33579, &L::m_nLoadArld),
    Lb(33582, &L::m_nLoadPmas),
    Lb(33583, &L::m_nLoadSdsp),
    Lb(33584, &L::m_nBndrFrlsSymb),
    Lb(33585, &L::m_nBndrFrlsDigi),
    Lb(33586, &L::m_nBndrNlnkNumb),
    Lb(33587, &L::m_nBndrNlnkType),
    Lb(33588, &L::m_nBndrNlnkAxis),
    Lb(33589, &L::m_nBndrNlnk),
    Lb(33590, &L::m_nPropMatlName),
    Lb(33591, &L::m_nPropMatlNumb),
    Lb(33592, &L::m_nPropSectName),
    Lb(33593, &L::m_nPropSectNumb),
    Lb(33594, &L::m_nPropSectSize),
    Lb(33595, &L::m_nPropSectShap),
    Lb(33596, &L::m_nPropThikName),
    Lb(33597, &L::m_nPropThikNumb),
    Lb(33598, &L::m_nPropThikSize),
    Nop(33674),
    Nop(33675),
    Nop(33676),
    Nop(33677),
    Nop(33678),
    OpT(33718, &R::SelectModeColumn, U::S, &R::SelectModeIsColumn),
    OpT(33719, &R::SelectModeBeam, U::S, &R::SelectModeIsBeam),
    OpT(33721, &R::SelectModeWall, U::S, &R::SelectModeIsWall),
    OpT(33722, &R::SelectModeBrace, U::S, &R::SelectModeIsBrace),
    OpT(33723, &R::SelectModeSlab, U::S, &R::SelectModeIsSlab),
    Lb(33729, &L::m_nStoryName),
    Sp(33751, U::V),  // DoRedraw
    Sp(33753, U::V),  // the initial view, then update code 35
    Op(33785, &R::ToggleTraceLineCenterSnap, U::V, &R::IsTraceLineCenterSnap),
    Op(33786, &R::ToggleTraceLineWallSnap, U::V, &R::IsTraceLineWallSnap),
    Op(33787, &R::ToggleTraceLineColumnSnap, U::V, &R::IsTraceLineColumnSnap),
    Sp(33821),            // save image
    Nop(34180, U::Off),   // the curved grid drawing dialog: not there yet
    Op(34182, &R::DefineGridTrln),
    Op(34236, &R::ToggleTraceLineBubbleSnap, U::V, &R::IsTraceLineBubbleSnap),
    OpT(34397, &R::SelectModeReset, U::S),
    Lb(34429, &L::m_nMemberColumnNum),
    Lb(34430, &L::m_nMemberBeamNum),
    Lb(34431, &L::m_nMemberSBeamNum),
    Lb(34432, &L::m_nMemberWallNum),
    Lb(34433, &L::m_nMemberSlabNum),
    Lb(34434, &L::m_nMemberBraceNum),
    Lb(34435, &L::m_nMemberLineNum),
    Lb(34436, &L::m_nOpeningWall),
    Lb(34437, &L::m_nOpeningSlab),
    Lb(34438, &L::m_nBndrElnk),
    Op(34444, &R::ToggleOrthoMode, U::V, &R::IsOrthoMode),
    Nop(34532, U::Off),  // the drawing dialog of kind 0: not there yet
    Sp(34533),           // "CToolsDlg" with mode 3
    OpT(34537, &R::SelectModeSBeam, U::S, &R::SelectModeIsSBeam),
    CancelKw(34538, "QS", U::V),
    Kw(34721, "CAD", U::None, true),
    {34722, A::Op, &R::DefineGridEqual, nullptr, nullptr, U::None, nullptr, true},
    Kw(34723, "CADLIST", U::None, true),
    Op(34833, &R::Toggle3DSnap, U::V),  // checked by Is3DSnap, left alone in the post-processing view
    OpT(34866, &R::SelectModeFoundation, U::S, &R::SelectModeIsFoundation),
    OpT(34867, &R::SelectModeMasonry, U::S, &R::SelectModeIsMasonry),
    OpT(34868, &R::SelectModePoint, U::S, &R::SelectModeIsPoint),
    OpT(34869, &R::SelectModeLine, U::S, &R::SelectModeIsLine),
    Sp(34870, U::A),  // story activation
    Op(34873, &R::ToggleTraceLineAllSnap, U::V, &R::IsTraceLineAllSnap),
    Sp(34875, U::A),
    Sp(34876, U::A),
    Sp(34877, U::A),
    OpT(34905, &R::SelectModeFinish, U::S, &R::SelectModeIsFinish),
    OpT(34927, &R::SelectModeSlope, U::S, &R::SelectModeIsSlope),
    Lb(34946, &L::m_nMemberWallShortNum),
    Lb(34947, &L::m_nMemberWBeamNum),
    Lb(34948, &L::m_nMemberWBeamWallNum),
    Sp(34965, U::V),  // SetTraceLineSnap_Temp with the high word of wParam
    Sp(35002, U::U),  // UnselectModeRect with 1
    OpT(35004, &R::SelectUsefulPrevious, U::S),
    Lb(35017, &L::m_nMemberTrussBeamNum),
    Lb(35018, &L::m_nMemberTrussBraceNum),
    Kw(35043, "IV"),
    Kw(35044, "TV"),
    Kw(35045, "BV"),
    Kw(35046, "LV"),
    Kw(35047, "RV"),
    Kw(35048, "FV"),
    Kw(35049, "EV"),
    Kw(35050, "RE", U::V),
    Kw(35051, "VI", U::V),
};

}  // namespace

// Hands out a view of the static array without copying it, so it stays valid as long as the
// program runs.
std::span<const T_VIEW_CMD_ROW> GetViewCmdRows() { return kRows; }

// Finds the first row whose id is not below nID, then accepts it only on an exact match. For 33021
// the search stops at 33022 and the answer is null. The returned pointer leads into the static
// table, so the caller must not free it.
const T_VIEW_CMD_ROW* FindViewCmdRow(UINT nID) {
  auto it = std::lower_bound(std::begin(kRows), std::end(kRows), nID,
                             [](const T_VIEW_CMD_ROW& r, UINT n) { return r.nID < n; });
  // The end test has to come first: for an id above the last row, such as 35052, there is no row
  // to read.
  return it != std::end(kRows) && it->nID == nID ? &*it : nullptr;
}

#include "doccommandmap.h"

#include <unordered_map>

#include "platform/base/msgdll.h"
#include "src/frame/ribbontables.h"

namespace {

using F = EDocFamily;
using A = EDocAction;
using L = EDlgLibrary;
using C = EDlgCall;
using R = ERunKind;

constexpr T_DOC_ACTION Act(A kind) {
  T_DOC_ACTION a;
  a.kind = kind;
  return a;
}
constexpr T_DOC_ACTION Lib(L lib, C call, const char* key, int p1 = 0, int p2 = 0, int p3 = 0) {
  T_DOC_ACTION a = Act(A::LibDialog);
  a.lib = lib;
  a.call = call;
  a.key = key;
  a.p1 = p1;
  a.p2 = p2;
  a.p3 = p3;
  return a;
}
constexpr T_DOC_ACTION Mode(int nMode, int nSubKind = -1) {
  T_DOC_ACTION a = Act(A::DlgBarMode);
  a.nMode = nMode;
  a.nSubKind = nSubKind;
  return a;
}
constexpr T_DOC_ACTION ModeAuto(int nMode) {
  T_DOC_ACTION a = Mode(nMode);
  a.bAuto = true;
  return a;
}
constexpr T_DOC_ACTION ModeTwice(int nMode, int nSubKind) {
  T_DOC_ACTION a = Mode(nMode, nSubKind);
  a.bTwice = true;
  return a;
}
constexpr T_DOC_ACTION DesignModelMode(int nMode) {
  T_DOC_ACTION a = Mode(nMode);
  a.bDesignModel = true;
  return a;
}
constexpr T_DOC_ACTION SlabEdgeWithDesignModel() {
  T_DOC_ACTION a = Act(A::SlabEdgeDialog);
  a.bDesignModel = true;
  return a;
}
constexpr T_DOC_ACTION Change(int nKind) {
  T_DOC_ACTION a = Act(A::ChangeMemb);
  a.nMode = 1124;
  a.nValue = nKind;
  return a;
}
constexpr T_DOC_ACTION Run(R run, bool bPin = true, bool bPreOnly = false) {
  T_DOC_ACTION a = Act(A::Run);
  a.run = run;
  a.bPin = bPin;
  a.bPreOnly = bPreOnly;
  return a;
}
constexpr T_DOC_ACTION Key(const char* keyword, int nPage = -1) {
  T_DOC_ACTION a = Act(A::Keyword);
  a.key = keyword;
  a.nPage = nPage;
  return a;
}
constexpr T_DOC_ACTION NoKey() { return Key(nullptr); }
constexpr T_DOC_ACTION KeyWithoutEnd(const char* keyword) {
  T_DOC_ACTION a = Key(keyword);
  a.bEndRunning = false;
  return a;
}
constexpr T_DOC_ACTION Post(UINT nID) {
  T_DOC_ACTION a = Act(A::PostCommand);
  a.nTarget = nID;
  return a;
}
constexpr T_DOC_ACTION Own(const char* name, int n1 = 0, int n2 = 0, bool bCheck = false) {
  T_DOC_ACTION a = Act(A::OwnDialog);
  a.key = name;
  a.p1 = n1;
  a.p2 = n2;
  a.bCheck = bCheck;
  return a;
}
constexpr T_DOC_ACTION FileOp(int nOp, int nArg, bool bNewFirst) {
  T_DOC_ACTION a = Act(A::FileOperation);
  a.nFileOp = nOp;
  a.nValue = nArg;
  a.bNewFirst = bNewFirst;
  return a;
}
constexpr T_DOC_ACTION PreTable(int nKind, int nKindPost = -1) {
  T_DOC_ACTION a = Act(A::ModelTable);
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  return a;
}
constexpr T_DOC_ACTION TableOf(UINT nID) {
  T_DOC_ACTION a = Act(A::ModelTable);
  a.nTarget = nID;
  return a;
}
constexpr T_DOC_ACTION PostTable(int nKind, const char* sheet, int nArg = -1) {
  T_DOC_ACTION a = Act(A::ResultTable);
  a.nKind = nKind;
  a.key = sheet;
  a.nValue = nArg;
  return a;
}
constexpr T_DOC_ACTION Kind(int nKind, int nKindPost = -1) {
  T_DOC_ACTION a = Act(A::TableKind);
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  return a;
}
constexpr T_DOC_ACTION CreateDlg(int nMembType) {
  T_DOC_ACTION a = Act(A::CreateMembDialog);
  a.nValue = nMembType;
  return a;
}
constexpr T_DOC_ACTION Dock(UINT nDockID) {
  T_DOC_ACTION a = Act(A::DockToggle);
  a.nTarget = nDockID;
  return a;
}
// A docked table on a tab: kinds in the modelling and the result mode (-1: not in the result
// mode) and what each mode takes off its kind.
constexpr T_DOC_ACTION DockTab(UINT nDockID, int nKind, int nKindPost, int nBase, int nBasePost) {
  T_DOC_ACTION a = Act(A::DockTab);
  a.nTarget = nDockID;
  a.nKind = nKind;
  a.nKindPost = nKindPost;
  a.nTabBase = nBase;
  a.nTabBasePost = nBasePost;
  return a;
}

// clang-format off
const T_DOC_COMMAND_ROW kRows[] = {
    // ---- The general dispatcher ------------------------------------------------------------
    // A. Library dialogs by key.
    {32776, F::General, Lib(L::Cmd, C::DoModal, "CCmdPlanStoryDlgMain")},
    {34190, F::General, Lib(L::Cmd, C::DoModal, "CCmdPlanStoryDlgMain", 2)},
    {32798, F::General, Lib(L::Cmd, C::DoModal, "CCmdChangeCurPlanDlg")},
    {32823, F::General, Lib(L::Cmd, C::DoModal, "CModelCtrlDlg")},
    {33673, F::General, Lib(L::Cmd, C::DoModal, "CModelCtrlDlg", 1)},
    {32878, F::General, Lib(L::Cmd, C::DoModal, "CMembLoadAssignDlg")},
    {32896, F::General, Lib(L::Cmd, C::DoModal, "CCMSectScaleFactorDlg")},
    {32908, F::General, Lib(L::Cmd, C::DoModal, "CCmdBeamLoadTypeDlg")},
    {32909, F::General, Lib(L::Cmd, C::DoModal, "CCmdNamedSlabLoadDlg")},
    {32918, F::General, Lib(L::Cmd, C::DoModal, "CEtcPzefDlg")},
    {32830, F::General, Lib(L::Cmd, C::DoModal2, "CCMEtcPrjConf")},
    {33159, F::General, Lib(L::Cmd, C::DoModal2, "CCmdAnalEigvDlg")},
    {33169, F::General, Lib(L::Cmd, C::DoModal2, "CCMEtcPjst")},
    {33788, F::General, Lib(L::Cmd, C::DoModal2, "CAutoErectSeqDlg")},
    {34042, F::General, Lib(L::Cmd, C::DoModal2, "CCCmdAnalPDeltaDlg")},
    {34077, F::General, Lib(L::Cmd, C::DoModal2, "CCmdDetailSlabDlg")},
    {32922, F::General, Lib(L::Cmd, C::DoModal3, "CCMFiberMatPropListDlg")},
    {32923, F::General, Lib(L::Cmd, C::DoModal3, "CNLLinkPrtListDlg")},
    {32806, F::General, Lib(L::Cmd, C::DoModeless, "CCMLayoutModuleDlg")},
    {32881, F::General, Lib(L::Cmd, C::DoModeless, "CCmdAnalCtrlDlg")},
    {33658, F::General, Lib(L::Cmd, C::DoModeless, "CDefMemberName")},
    {33727, F::General, Lib(L::Cmd, C::DoModeless, "CWindRigionDefineDlg")},
    {34223, F::General, Lib(L::Cmd, C::DoModeless, "CCmdDetailSlabDirDlg")},
    {34710, F::General, Lib(L::Cmd, C::DoModeless, "COutLineDefineDlg")},
    {32883, F::General, Lib(L::Load, C::DoModal, "CLDLcomDlg")},
    {32903, F::General, Lib(L::Load, C::DoModal, "CLDPofcDlg")},
    {34155, F::General, Lib(L::Load, C::DoModal, "CLDPofcDlg")},
    {32928, F::General, Lib(L::Load, C::DoModal, "CLDThfcDlg")},
    {33158, F::General, Lib(L::Load, C::DoModal, "CLDThldListDlg")},
    {33178, F::General, Lib(L::Load, C::DoModal, "CLateralLoadTabDlg")},
    {34561, F::General, Lib(L::Load, C::DoModal, "CLateralLoadTabDlg", 1)},
    {34560, F::General, Lib(L::Load, C::DoModal, "CLateralLoadTabDlg", 2)},
    {34150, F::General, Lib(L::Load, C::DoModal, "CLDThnlListDlg")},
    {34151, F::General, Lib(L::Load, C::DoModal, "CLDThnfDlg")},
    {34152, F::General, Lib(L::Load, C::DoModal, "CLDInitialLoadDlg", 1)},
    {34154, F::General, Lib(L::Load, C::DoModal, "CLDInitialLoadDlg", 2)},
    {34228, F::General, Lib(L::Load, C::DoModal, "CLDPhgtListDlg")},
    {34230, F::General, Lib(L::Load, C::DoModal, "CLDIehpListDlg")},
    {34311, F::General, Lib(L::Load, C::DoModal, "CLDPopfTabDlg")},
    {34313, F::General, Lib(L::Load, C::DoModal, "CLDThpfTabDlg")},
    {34153, F::General, Lib(L::Load, C::DoModeless, "CLDPolcListDlg")},
    {34410, F::General, Lib(L::Load, C::DoModeless, "CLDPovAutoDlg")},
    {34416, F::General, Lib(L::Load, C::DoModeless, "CLDThnAutoDlg")},
    {34414, F::General, Lib(L::Load, C::DoModeless, "CLDNonlCheckDlg", 1, 1)},
    {34415, F::General, Lib(L::Load, C::DoModeless, "CLDNonlCheckDlg", 1, 2)},
    {34420, F::General, Lib(L::Load, C::DoModeless, "CLDNonlCheckDlg", 2, 1)},
    {34421, F::General, Lib(L::Load, C::DoModeless, "CLDNonlCheckDlg", 2, 2)},
    {33646, F::General, Lib(L::Dgn, C::DoModal, "CDgnControlDataDlg")},
    {34597, F::General, Lib(L::Dgn, C::DoModal, "CDgnControlDataDlg", 1)},
    {34598, F::General, Lib(L::Dgn, C::DoModal, "CDgnControlDataDlg", 2)},
    {34599, F::General, Lib(L::Dgn, C::DoModal, "CDgnControlDataDlg", 3)},
    {34874, F::General, Lib(L::Dgn, C::DoModal, "CMembDgnEditTabDlg")},
    {34910, F::General, Lib(L::Dgn, C::DoModal, "CBeamTopRebarEditDlg")},
    {35084, F::General, Lib(L::Dgn, C::DoModal, "CWOXENDataImportDlg")},
    {34289, F::General, Lib(L::Wqm, C::DoModal, "CPushOverCurveDlg")},
    {34658, F::General, Lib(L::Wqm, C::DoModal, "CEarthquakeCheckTHDlg")},
    {32999, F::General, Lib(L::DB, C::DoModal, "CUnitDlg")},
    {34926, F::General, Lib(L::Chk, C::DoModal, "CChkLoadRangeFloorLoadDlg")},
    {34945, F::General, Lib(L::Chk, C::DoModal, "CChkCheckerMainDlg", 5)},
    // B. Modes of the docked dialog bar.
    {32825, F::General, Mode(1301)},
    {32981, F::General, Mode(1303)},
    {32978, F::General, Mode(1304)},
    {33701, F::General, Mode(1305)},
    {33113, F::General, Mode(1306)},
    {34202, F::General, Mode(1307, 0)},
    {34203, F::General, Mode(1308, 1)},
    {34204, F::General, Mode(1309, 2)},
    {34205, F::General, Mode(1310, 3)},
    {32925, F::General, Mode(1311)},
    {32927, F::General, Mode(1312)},
    {32914, F::General, Mode(1313)},
    {32915, F::General, Mode(1314)},
    {32917, F::General, Mode(1316)},
    {32911, F::General, Mode(1401)},
    {33693, F::General, Mode(1402)},
    {33850, F::General, Mode(1403)},
    {33695, F::General, Mode(1404)},
    {32906, F::General, Mode(1405)},
    {33672, F::General, Mode(1406)},
    {32877, F::General, Mode(1407)},
    {32907, F::General, Mode(1408)},
    {33019, F::General, Mode(1409)},
    {32929, F::General, Mode(1410)},
    {32879, F::General, Mode(1411)},
    {32987, F::General, Mode(1412)},
    {32988, F::General, Mode(1413)},
    {32989, F::General, Mode(1414)},
    {32919, F::General, Mode(1415)},
    {33851, F::General, Mode(1416)},
    {32912, F::General, Mode(1417)},
    {32842, F::General, Mode(1601)},
    {32847, F::General, Mode(1602)},
    {34679, F::General, Mode(1603)},
    {32920, F::General, Mode(3101)},
    {32921, F::General, Mode(3102)},
    {32974, F::General, Mode(4102)},
    {32975, F::General, Mode(4103)},
    {33764, F::General, Mode(6101)},
    {33765, F::General, Mode(6102)},
    {33766, F::General, Mode(6103)},
    {32930, F::General, Mode(7101)},
    {32932, F::General, Mode(7102)},
    {32943, F::General, Mode(7103)},
    {35077, F::General, Mode(7106)},
    {32946, F::General, Mode(7201)},
    {32934, F::General, Mode(7303)},
    {33134, F::General, Mode(7304)},
    {34083, F::General, Mode(7305)},
    {34130, F::General, Mode(7307)},
    {34386, F::General, Mode(7401)},
    {34387, F::General, Mode(7402)},
    {34388, F::General, Mode(7403)},
    {34389, F::General, Mode(7404)},
    {34192, F::General, Mode(8101)},
    {34196, F::General, Mode(8102)},
    {34193, F::General, Mode(8103)},
    {34263, F::General, Mode(8203)},
    {34262, F::General, Mode(8204)},
    {34216, F::General, Mode(10101)},
    {34217, F::General, Mode(10201)},
    {34292, F::General, Mode(11101)},
    {34293, F::General, Mode(11201)},
    {34274, F::General, Mode(13101)},
    {34275, F::General, Mode(13102)},
    {34273, F::General, Mode(13201)},
    {34272, F::General, Mode(13202)},
    {34393, F::General, Mode(13301)},
    {34394, F::General, Mode(13302)},
    {34264, F::General, Mode(14101)},
    {34265, F::General, Mode(14102)},
    {34270, F::General, Mode(14103)},
    {34267, F::General, Mode(14201)},
    {34268, F::General, Mode(14202)},
    {34395, F::General, Mode(14301)},
    {34396, F::General, Mode(14302)},
    {34288, F::General, Mode(15101)},
    {34287, F::General, Mode(15203)},
    {34161, F::General, Mode(12102)},
    {34162, F::General, Mode(12103)},
    {34163, F::General, Mode(12104)},
    {34711, F::General, Mode(12105)},
    {34439, F::General, Mode(12201)},
    {34440, F::General, Mode(12202)},
    {34441, F::General, Mode(12203)},
    {33776, F::General, Mode(27101)},
    {33777, F::General, Mode(27103)},
    {33778, F::General, Mode(27104)},
    {32899, F::General, Mode(27105)},
    {33762, F::General, Mode(27107)},
    {34407, F::General, ModeAuto(27108)},
    {34408, F::General, ModeAuto(27109)},
    {34409, F::General, ModeAuto(27110)},
    {34211, F::General, Mode(27115)},
    {34405, F::General, ModeAuto(27116)},
    {34406, F::General, ModeAuto(27117)},
    {34213, F::General, Mode(27118)},
    {34214, F::General, Mode(27119)},
    {34481, F::General, Mode(27120)},
    {34482, F::General, Mode(27121)},
    {34483, F::General, Mode(27122)},
    {33647, F::General, Mode(27123)},
    {34530, F::General, ModeAuto(27123)},
    {33648, F::General, ModeAuto(27125)},
    {33649, F::General, Mode(27126)},
    {33650, F::General, ModeAuto(27127)},
    {33651, F::General, ModeAuto(27128)},
    {32979, F::General, Mode(27129)},
    {34478, F::General, ModeAuto(27130)},
    {34567, F::General, ModeAuto(27131)},
    {34674, F::General, ModeAuto(27131)},
    {34159, F::General, Mode(27132)},
    {34160, F::General, Mode(27132, 1)},
    {34398, F::General, Mode(27132, 2)},
    {34399, F::General, Mode(27132, 3)},
    {34400, F::General, Mode(27132, 4)},
    {34401, F::General, Mode(27132, 5)},
    {34402, F::General, Mode(27132, 6)},
    {34403, F::General, Mode(27132, 7)},
    {34404, F::General, Mode(27132, 8)},
    {34611, F::General, Mode(27132, 9)},
    {34612, F::General, Mode(27132, 10)},
    {34158, F::General, ModeTwice(27132, 2)},
    {34661, F::General, ModeAuto(27133)},
    {34675, F::General, ModeAuto(27133)},
    {34662, F::General, ModeAuto(27134)},
    {34676, F::General, ModeAuto(27134)},
    {34663, F::General, ModeAuto(27135)},
    {34677, F::General, ModeAuto(27135)},
    {34707, F::General, ModeAuto(27136)},
    {34708, F::General, ModeAuto(27136)},
    {33792, F::General, Mode(28100)},
    {34229, F::General, Mode(35101)},
    {34231, F::General, Mode(35102)},
    {34524, F::General, Mode(35103)},
    {34525, F::General, Mode(35104)},
    {34526, F::General, Mode(35105)},
    {34527, F::General, Mode(35106)},
    {34528, F::General, Mode(35107)},
    {34529, F::General, Mode(35108)},
    // C. Runs.
    {32882, F::General, Run(R::Analysis, true, true)},
    {32895, F::General, Run(R::Analysis)},
    {33652, F::General, Run(R::Analysis)},
    {33653, F::General, Run(R::AnalysisAndDesign)},
    {33654, F::General, Run(R::Design)},
    {34909, F::General, Run(R::PreDesign)},
    {34156, F::General, Run(R::Pushover)},
    {34157, F::General, Run(R::NLTMHist)},
    {34078, F::General, Run(R::SlabDetail)},
    {34486, F::General, Run(R::SlabDetailLdsp)},
    {34961, F::General, Run(R::FoundationPile)},
    {32880, F::General, Run(R::CheckAnalysisModel, false)},
    // D. Keyword hand-offs.
    {33000, F::General, Key("OP")},
    {34075, F::General, Key("CN")},
    {34563, F::General, Key("MC")},
    {34829, F::General, Key("AP")},
    {34837, F::General, Key("SDR")},
    {34838, F::General, Key("SSR")},
    {34908, F::General, Key("SS")},
    {35006, F::General, Key("BIS")},
    {35042, F::General, Key("DRR")},
    {34074, F::General, Post(34075)},
    // E. The program's own dialogs and services.
    {33686, F::General, Own("CBatchPrintFigureDlg")},
    {33796, F::General, Own("CRefDBMainDlg", 0)},
    {34222, F::General, Own("CBatchAnalDlg")},
    {34839, F::General, Own("CStructSeisReportInfoDlg", 0, 0, true)},
    {34565, F::General, Own("CFigureLayerOptDlg", 1, 1)},
    {34029, F::General, Act(A::SlabEdgeDialog)},
    {34475, F::General, Act(A::TrussWizard)},
    {33831, F::General, Act(A::GuidedWorkflow)},
    {34531, F::General, Act(A::WorkflowNextStep)},
    {35053, F::General, Act(A::DrawingProgram)},
    {35085, F::General, Act(A::DrawingProgram)},
    // G. Model-file operations.
    {32831, F::General, FileOp(2, 0, true)},
    {35005, F::General, FileOp(6, 0, true)},
    {32836, F::General, FileOp(4, 0, false)},
    {32837, F::General, FileOp(7, 0, false)},
    {35083, F::General, FileOp(2, 0, false)},
    // H. Mode switches.
    {33004, F::General, Act(A::ModePre)},
    {33005, F::General, Act(A::ModePost)},
    // I. Nothing of their own.
    {32824, F::General, Act(A::None)},
    {32848, F::General, Act(A::None)},
    {32947, F::General, Act(A::None)},
    {32948, F::General, Act(A::None)},
    {32949, F::General, Act(A::None)},
    {32950, F::General, Act(A::None)},
    {32951, F::General, Act(A::None)},
    {32952, F::General, Act(A::None)},
    {32953, F::General, Act(A::None)},
    {32954, F::General, Act(A::None)},
    {32955, F::General, Act(A::None)},
    {33001, F::General, Act(A::None)},
    {33744, F::General, Act(A::None)},
    {33746, F::General, Act(A::None)},
    {33747, F::General, Act(A::None)},
    {34485, F::General, Act(A::None)},
    {34487, F::General, Act(A::None)},
    {34605, F::General, Act(A::None)},
    {34836, F::General, Act(A::None)},
    {35062, F::General, Act(A::None)},

    // ---- Keyword hand-offs -----------------------------------------------------------------
    // Members.
    {34724, F::Keyword, Key("CC")},
    {34725, F::Keyword, Key("CW")},
    {34726, F::Keyword, Key("CB")},
    {34727, F::Keyword, Key("CSB")},
    {34728, F::Keyword, Key("CS")},
    {34952, F::Keyword, Key("CD")},
    {34742, F::Keyword, Key("CST")},
    {34743, F::Keyword, Key("CBR")},
    {34744, F::Keyword, Key("CP")},
    {34745, F::Keyword, Key("CL")},
    {34916, F::Keyword, Key("NW")},
    {34917, F::Keyword, Key("MW")},
    {34915, F::Keyword, Key("UW")},
    {34939, F::Keyword, Key("US")},
    {35013, F::Keyword, Key("CCH")},
    {35014, F::Keyword, Key("CDI")},
    {35021, F::Keyword, Key("CPL")},
    {35022, F::Keyword, Key("CGT")},
    {35033, F::Keyword, Key("STB")},
    {35034, F::Keyword, Key("STS")},
    // Crane, foundations, openings.
    {34954, F::Keyword, Key("CCG")},
    {34955, F::Keyword, Key("CBG")},
    {34956, F::Keyword, Key("CBB")},
    {34949, F::Keyword, Key("CRI")},
    {34730, F::Keyword, Key("FI")},
    {34731, F::Keyword, Key("FM")},
    {34732, F::Keyword, Key("FL")},
    {34733, F::Keyword, Key("FP")},
    {34832, F::Keyword, Key("PD")},
    {34951, F::Keyword, Key("PI")},
    {34734, F::Keyword, Key("CWO")},
    {34735, F::Keyword, Key("CSO")},
    // Materials and member attributes.
    {34746, F::Keyword, Key("MR")},
    {34747, F::Keyword, Key("FR")},
    {34857, F::Keyword, Key("WR")},
    {34872, F::Keyword, Key("FA")},
    {34850, F::Keyword, Key("BR")},
    {34851, F::Keyword, Key("BA")},
    {34852, F::Keyword, Key("CR")},
    {34853, F::Keyword, Key("RF")},
    {34854, F::Keyword, Key("TR")},
    {34823, F::Keyword, Key("DR")},
    {34863, F::Keyword, Key("LR")},
    {35072, F::Keyword, Key("RR")},
    {35019, F::Keyword, Key("SE")},
    {35027, F::Keyword, Key("HS")},
    {35028, F::Keyword, Key("DM")},
    {35078, F::Keyword, Key("CCW")},
    {34860, F::Keyword, Key("GR")},
    // Editing.
    {34762, F::Keyword, Key("MA")},
    {34763, F::Keyword, Key("OM")},
    {34764, F::Keyword, Key("M")},
    {34765, F::Keyword, Key("CO")},
    {34766, F::Keyword, Key("SCO")},
    {34767, F::Keyword, Key("E")},
    {34769, F::Keyword, Key("RO")},
    {34773, F::Keyword, Key("MI")},
    {34774, F::Keyword, Key("EX")},
    {34775, F::Keyword, Key("PR")},
    {34776, F::Keyword, Key("DIV")},
    {34777, F::Keyword, Key("MG")},
    {35065, F::Keyword, Key("SC")},
    {35007, F::Keyword, Key("LM")},
    {35063, F::Keyword, Key("TM")},
    {35008, F::Keyword, Key("LK")},
    {35015, F::Keyword, Key("UK")},
    {34778, F::Keyword, Key("NR")},
    {34779, F::Keyword, Key("NS")},
    {34780, F::Keyword, Key("NA")},
    {34566, F::Keyword, Key("DI")},
    // Loads.
    {34918, F::Keyword, Key("AL")},
    {34941, F::Keyword, Key("WZ")},
    {34953, F::Keyword, Key("SN")},
    // Keywords without a command of the command table.
    {34856, F::Keyword, Key("CDB")},
    {34958, F::Keyword, Key("PL")},
    // No keyword.
    {34755, F::Keyword, NoKey()},
    {34761, F::Keyword, NoKey()},
    {34770, F::Keyword, NoKey()},
    {34841, F::Keyword, NoKey()},
    {34921, F::Keyword, NoKey()},
    {34922, F::Keyword, NoKey()},
    {34923, F::Keyword, NoKey()},
    {35009, F::Keyword, NoKey()},
    {35010, F::Keyword, NoKey()},
    // The section list on a page.
    {34748, F::Keyword, Key("SR", 0)},
    {34749, F::Keyword, Key("SR", 1)},
    {34750, F::Keyword, Key("SR", 2)},
    {34751, F::Keyword, Key("SR", 3)},
    {34957, F::Keyword, Key("SR", 4)},
    {34752, F::Keyword, Key("SR", 5)},
    {34849, F::Keyword, Key("SR", 5)},
    {34753, F::Keyword, Key("SR", 6)},
    {34754, F::Keyword, Key("SR", 7)},
    {34756, F::Keyword, Key("SR", 8)},
    {35023, F::Keyword, Key("SR", 9)},
    {35024, F::Keyword, Key("SR", 10)},
    {35032, F::Keyword, Key("SR", 11)},
    {35031, F::Keyword, Key("SR", 12)},
    // Information. The grid's CAD drawing and CAD list start their commands.
    {34718, F::Info, Key("BI")},
    {34719, F::Info, Key("SI")},
    {34720, F::Info, Key("AI")},
    {34721, F::Info, Key("CAD")},
    {34722, F::Info, NoKey()},
    {34723, F::Info, Key("CADLIST")},
    // Single ids.
    {34959, F::SingleKeyword, Key("GRL")},
    {35080, F::SingleKeyword, Key("GRD")},
    {34924, F::SingleKeyword, KeyWithoutEnd("EP")},

    // ---- Result tables: kind and the sheet of a new window ---------------------------------
    {243, F::ResultTable, PostTable(27, "AddStorDrftAngTHView")},
    {244, F::ResultTable, PostTable(30, "AddStorSharTHView")},
    {32884, F::ResultTable, PostTable(3, "AddReacView")},
    {32885, F::ResultTable, PostTable(2, "AddDispView")},
    {33007, F::ResultTable, PostTable(25, "AddStorDrftView")},
    {33008, F::ResultTable, PostTable(15, "AddStorDispView")},
    {33009, F::ResultTable, PostTable(29, "AddStorSharView")},
    {33010, F::ResultTable, PostTable(33, "AddStorModeView")},
    {33011, F::ResultTable, PostTable(16, "AddStorEcctView")},
    {33012, F::ResultTable, PostTable(13, "AddStorSsrtView")},
    {33013, F::ResultTable, PostTable(19, "AddStorVFSView")},
    {33014, F::ResultTable, PostTable(18, "AddStorOTMView")},
    {33015, F::ResultTable, PostTable(21, "AddStorTICView")},
    {33016, F::ResultTable, PostTable(22, "AddStorSICView")},
    {33017, F::ResultTable, PostTable(23, "AddStorWICView")},
    {33018, F::ResultTable, PostTable(24, "AddStorCICView")},
    {34608, F::ResultTable, PostTable(38, "AddStorSIBView")},
    {33112, F::ResultTable, PostTable(10, "AddVibrModeView")},
    {33150, F::ResultTable, PostTable(45, "AddStorWegtView")},
    {33151, F::ResultTable, PostTable(46, "AddStorLoadView")},
    {33152, F::ResultTable, PostTable(44, "AddStorMassView")},
    {33153, F::ResultTable, PostTable(26, "AddStorDrftFctView")},
    {33154, F::ResultTable, PostTable(14, "AddStorDrftAngView")},
    {33725, F::ResultTable, PostTable(43, "AddStorQueryView")},
    {34925, F::ResultTable, PostTable(43, "AddStorQueryView")},
    {33826, F::ResultTable, PostTable(35, "AddStorStabChkView")},
    {33828, F::ResultTable, PostTable(36, "AddStorYieldStrenFctChkView")},
    {34128, F::ResultTable, PostTable(34, "AddStorS02qView")},
    {34830, F::ResultTable, PostTable(17, "AddStorTAFView")},
    {34831, F::ResultTable, PostTable(20, "AddStorSTCView")},
    {33696, F::ResultTable, PostTable(8, "AddSlabView")},
    {33773, F::ResultTable, PostTable(54, "AddMembForceWallView")},
    {33789, F::ResultTable, PostTable(48, "AddMembForceView")},
    {33790, F::ResultTable, PostTable(48, "AddMembForceView")},
    {34215, F::ResultTable, PostTable(9, "AddElnkView")},
    {33802, F::ResultTable, PostTable(33802, nullptr)},
    {33818, F::ResultTable, PostTable(49, "AddDgnMaxFctView", 49)},
    {34601, F::ResultTable, PostTable(49, "AddDgnMaxFctView", 50)},
    {34602, F::ResultTable, PostTable(49, "AddDgnMaxFctView", 51)},
    {34603, F::ResultTable, PostTable(49, "AddDgnMaxFctView", 52)},
    {34604, F::ResultTable, PostTable(49, "AddDgnMaxFctView", 53)},
    {33976, F::ResultTable, PostTable(95, "AddDgnBeamDeflection")},
    {34081, F::ResultTable, PostTable(31, "AddStorSharTHView2")},
    {34095, F::ResultTable, PostTable(55, "AddMembTHForceView")},
    {34096, F::ResultTable, PostTable(56, "AddMembTHForceWallView")},
    {34198, F::ResultTable, PostTable(57, "AddElnkTHView")},
    {34195, F::ResultTable, PostTable(62, "AddReacTHView")},
    {34197, F::ResultTable, PostTable(61, "AddDispTHView")},
    {34299, F::ResultTable, PostTable(58, "AddMembTHNLForceView")},
    {34300, F::ResultTable, PostTable(59, "AddMembTHNLForceWallView")},
    {34301, F::ResultTable, PostTable(60, "AddElnkTHNLView")},
    {34302, F::ResultTable, PostTable(28, "AddStorDrftAngTHNLView")},
    {34303, F::ResultTable, PostTable(32, "AddStorSharTHNLView")},
    {34427, F::ResultTable, PostTable(64, "AddReacNLTHView")},
    {34428, F::ResultTable, PostTable(63, "AddDispNLTHView")},
    {34364, F::ResultTable, PostTable(82, "AddNLTHEventStepView")},
    {34365, F::ResultTable, PostTable(83, "AddNLTHBeamSummaryView")},
    {34366, F::ResultTable, PostTable(84, "AddNLTHColumnSummaryView")},
    {34367, F::ResultTable, PostTable(85, "AddNLTHBraceSummaryView")},
    {34368, F::ResultTable, PostTable(86, "AddNLTHForceView")},
    {34369, F::ResultTable, PostTable(87, "AddNLTHDeformView")},
    {34370, F::ResultTable, PostTable(88, "AddNLTHPlasticDeformView")},
    {34371, F::ResultTable, PostTable(89, "AddNLTHDuct1View")},
    {34372, F::ResultTable, PostTable(90, "AddNLTHDuct2View")},
    {34315, F::ResultTable, PostTable(72, "AddPsovHgstView")},
    {34316, F::ResultTable, PostTable(73, "AddPsovEventStepView")},
    {34317, F::ResultTable, PostTable(74, "AddPsovBeamSummaryView")},
    {34318, F::ResultTable, PostTable(75, "AddPsovColumnSummaryView")},
    {34319, F::ResultTable, PostTable(76, "AddPsovBraceSummaryView")},
    {34321, F::ResultTable, PostTable(77, "AddPsovForceView")},
    {34322, F::ResultTable, PostTable(78, "AddPsovDeformView")},
    {34323, F::ResultTable, PostTable(79, "AddPsovPlasticDeformView")},
    {34324, F::ResultTable, PostTable(80, "AddPsovDuct1View")},
    {34325, F::ResultTable, PostTable(81, "AddPsovDuct2View")},
    {34422, F::ResultTable, PostTable(68, "AddReacPSOVView")},
    {34423, F::ResultTable, PostTable(67, "AddDeformPSOVView")},
    {34424, F::ResultTable, PostTable(65, "AddMembPSOVForceView")},
    {34425, F::ResultTable, PostTable(66, "AddMembPSOVForceWallView")},
    {34426, F::ResultTable, PostTable(69, "AddElnkPSOVView")},
    {34509, F::ResultTable, PostTable(70, "AddPSOVStorDrftAngView")},
    {34510, F::ResultTable, PostTable(71, "AddPSOVStorShearView")},
    {34290, F::ResultTable, PostTable(70, nullptr)},

    // ---- Model-data tables: kind, or the kinds of the modelling and the result mode --------
    {32966, F::ModelTable, PreTable(1)},
    {32967, F::ModelTable, PreTable(3)},
    {32976, F::ModelTable, PreTable(4)},
    {32968, F::ModelTable, PreTable(5)},
    {32977, F::ModelTable, PreTable(6)},
    {34047, F::ModelTable, PreTable(7)},
    {32969, F::ModelTable, PreTable(8)},
    {32970, F::ModelTable, PreTable(9)},
    {32971, F::ModelTable, PreTable(10)},
    {32983, F::ModelTable, PreTable(11)},
    {32984, F::ModelTable, PreTable(12)},
    {32985, F::ModelTable, PreTable(13)},
    {32986, F::ModelTable, PreTable(14)},
    {33846, F::ModelTable, PreTable(16)},
    {32992, F::ModelTable, PreTable(17)},
    {32993, F::ModelTable, PreTable(18)},
    {32994, F::ModelTable, PreTable(19)},
    {32995, F::ModelTable, PreTable(20)},
    {32996, F::ModelTable, PreTable(21)},
    {33066, F::ModelTable, PreTable(22)},
    {33065, F::ModelTable, PreTable(23)},
    {33064, F::ModelTable, PreTable(25)},
    {33756, F::ModelTable, PreTable(26)},
    {33842, F::ModelTable, PreTable(27)},
    {33843, F::ModelTable, PreTable(28)},
    {33062, F::ModelTable, PreTable(29)},
    {33129, F::ModelTable, PreTable(30)},
    {33177, F::ModelTable, PreTable(31)},
    {33176, F::ModelTable, PreTable(32)},
    {33687, F::ModelTable, PreTable(34)},
    {33755, F::ModelTable, PreTable(35)},
    {34140, F::ModelTable, PreTable(36)},
    {34141, F::ModelTable, PreTable(37)},
    {34142, F::ModelTable, PreTable(38)},
    {34143, F::ModelTable, PreTable(39)},
    {34144, F::ModelTable, PreTable(40)},
    {34145, F::ModelTable, PreTable(41)},
    {34146, F::ModelTable, PreTable(42)},
    {34147, F::ModelTable, PreTable(43)},
    {34148, F::ModelTable, PreTable(44)},
    {34615, F::ModelTable, PreTable(45)},
    {34616, F::ModelTable, PreTable(46)},
    {34149, F::ModelTable, PreTable(47)},
    {33757, F::ModelTable, PreTable(48, 53)},
    {33758, F::ModelTable, PreTable(49, 54)},
    {33760, F::ModelTable, PreTable(50, 55)},
    {33761, F::ModelTable, PreTable(51, 56)},
    {33767, F::ModelTable, PreTable(58, 59)},
    {34488, F::ModelTable, PreTable(60, 61)},
    {33768, F::ModelTable, PreTable(62, 66)},
    {33770, F::ModelTable, PreTable(63)},
    {33769, F::ModelTable, PreTable(64, 68)},
    {33779, F::ModelTable, PreTable(70)},
    {33780, F::ModelTable, PreTable(71)},
    {33781, F::ModelTable, PreTable(72)},
    {34657, F::ModelTable, PreTable(73)},
    {34659, F::ModelTable, PreTable(74)},
    {34660, F::ModelTable, PreTable(75)},
    {34706, F::ModelTable, PreTable(76)},
    {33836, F::ModelTable, PreTable(79)},
    {33832, F::ModelTable, PreTable(80)},
    {33833, F::ModelTable, PreTable(81)},
    {33834, F::ModelTable, PreTable(82)},
    {33835, F::ModelTable, PreTable(83)},
    {34312, F::ModelTable, PreTable(121)},
    {34417, F::ModelTable, PreTable(127)},
    {34476, F::ModelTable, PreTable(130)},
    {34521, F::ModelTable, PreTable(131)},
    {34477, F::ModelTable, PreTable(132)},
    {34522, F::ModelTable, PreTable(136)},
    {34542, F::ModelTable, PreTable(140)},
    {34543, F::ModelTable, PreTable(141)},
    {34544, F::ModelTable, PreTable(142)},
    {34545, F::ModelTable, PreTable(143)},
    {34546, F::ModelTable, PreTable(144)},
    {34714, F::ModelTable, PreTable(145)},
    {34547, F::ModelTable, PreTable(146)},
    {34548, F::ModelTable, PreTable(147)},
    {34549, F::ModelTable, PreTable(148)},
    {34930, F::ModelTable, PreTable(149)},
    {34931, F::ModelTable, PreTable(150)},
    {34932, F::ModelTable, PreTable(151)},
    {34933, F::ModelTable, PreTable(152)},
    {34940, F::ModelTable, PreTable(153)},
    {35040, F::ModelTable, PreTable(154)},
    {35041, F::ModelTable, PreTable(155)},
    {35025, F::ModelTable, PreTable(156)},
    {35026, F::ModelTable, PreTable(157)},
    {35035, F::ModelTable, PreTable(158)},
    {35036, F::ModelTable, PreTable(159)},
    {32861, F::ModelTable, PreTable(160)},
    // Member-control tables.
    {34814, F::MemberControlTable, Kind(16)},
    {34815, F::MemberControlTable, Kind(14)},
    {34816, F::MemberControlTable, Kind(62, 66)},
    {34817, F::MemberControlTable, Kind(48)},
    {34818, F::MemberControlTable, Kind(51, 56)},
    {34819, F::MemberControlTable, Kind(60, 61)},
    {34820, F::MemberControlTable, Kind(73)},
    {34821, F::MemberControlTable, Kind(74)},
    {34822, F::MemberControlTable, Kind(75)},
    {35038, F::MemberControlTable, Kind(15)},
    {35056, F::MemberControlTable, Kind(77)},
    {35067, F::MemberControlTable, Kind(78)},
    // Material-member tables.
    {34758, F::MaterialMemberTable, Kind(33)},
    {34759, F::MaterialMemberTable, Kind(1)},
    {34760, F::MaterialMemberTable, Kind(160)},
    // The rebar table.
    {35086, F::RebarTable, Kind(7)},
    // Property tables.
    {33666, F::PropertyTable, Kind(1)},
    {33667, F::PropertyTable, Kind(2)},
    {32997, F::PropertyTable, Kind(3)},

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

    // ---- Docked tables ---------------------------------------------------------------------
    {32990, F::DockTable, Dock(32990)},
    {32991, F::DockTable, Dock(32991)},
    {34551, F::DockTable, Act(A::CheckerList)},
    {34448, F::DockTable, DockTab(32990, 88, 88, 87, 87)},
    {34449, F::DockTable, DockTab(32990, 89, 89, 87, 87)},
    {34446, F::DockTable, DockTab(32990, 90, 90, 87, 87)},
    {34447, F::DockTable, DockTab(32990, 91, 91, 87, 87)},
    {34450, F::DockTable, DockTab(32991, 93, -1, 92, 0)},
    {34451, F::DockTable, DockTab(32991, 94, -1, 92, 0)},
    {34452, F::DockTable, DockTab(32991, 95, -1, 92, 0)},
    {34453, F::DockTable, DockTab(32991, 96, -1, 92, 0)},
    {34454, F::DockTable, DockTab(32991, 97, -1, 92, 0)},
    {34455, F::DockTable, DockTab(32991, 98, -1, 92, 0)},
    {34456, F::DockTable, DockTab(32991, 99, -1, 92, 0)},
    {34457, F::DockTable, DockTab(32991, 100, -1, 92, 0)},
    {34458, F::DockTable, DockTab(32991, 101, -1, 92, 0)},
    {34460, F::DockTable, DockTab(32991, 103, -1, 92, 0)},
    {34461, F::DockTable, DockTab(32991, 104, -1, 92, 0)},
    {34459, F::DockTable, DockTab(32991, 102, 113, 92, 113)},
    {34462, F::DockTable, DockTab(32991, 106, 114, 92, 113)},
    {34463, F::DockTable, DockTab(32991, 107, 115, 92, 113)},
    {34464, F::DockTable, DockTab(32991, 108, 116, 92, 113)},
    {34465, F::DockTable, DockTab(32991, 109, 117, 92, 113)},
    {34466, F::DockTable, DockTab(32991, 110, 118, 92, 113)},
    {34467, F::DockTable, DockTab(32991, 111, 119, 92, 113)},
    {34468, F::DockTable, DockTab(32991, 112, 120, 92, 113)},

    // ---- Undo and Redo ---------------------------------------------------------------------
    {57643, F::UndoRedo, Key("U")},
    {57644, F::UndoRedo, Key("R")},

    // ---- Handlers that do nothing, and the column mounds -----------------------------------
    {32832, F::Empty, Act(A::None)},
    {32834, F::Empty, Act(A::None)},
    {8001, F::Empty, Act(A::None)},
    {8002, F::Empty, Act(A::None)},
    {32891, F::Empty, Act(A::None)},
    {32892, F::Empty, Act(A::None)},
    {32893, F::Empty, Act(A::None)},
    {33111, F::Empty, Act(A::None)},
    {33670, F::Empty, Act(A::None)},
    {33671, F::Empty, Act(A::None)},
    {34862, F::ColumnMound, Run(R::ColumnMound, false)},
};
// clang-format on

}  // namespace

std::span<const T_DOC_COMMAND_ROW> GetDocCommandRows() { return kRows; }

const T_DOC_COMMAND_ROW* FindDocCommand(UINT nID) {
  static const std::unordered_map<UINT, const T_DOC_COMMAND_ROW*> index = [] {
    std::unordered_map<UINT, const T_DOC_COMMAND_ROW*> m;
    for (const T_DOC_COMMAND_ROW& row : kRows) m.emplace(row.nID, &row);
    return m;
  }();
  auto it = index.find(nID);
  return it == index.end() ? nullptr : it->second;
}

char GetDispatcherClass(const T_DOC_COMMAND_ROW& row) {
  if (row.family != F::General) return 0;
  switch (row.action.kind) {
    case A::LibDialog:
      return 'A';
    case A::DlgBarMode:
      return 'B';
    case A::Run:
      return 'C';
    case A::Keyword:
    case A::PostCommand:
      return 'D';
    case A::OwnDialog:
    case A::SlabEdgeDialog:
    case A::TrussWizard:
    case A::GuidedWorkflow:
    case A::WorkflowNextStep:
    case A::DrawingProgram:
      return 'E';
    case A::FileOperation:
      return 'G';
    case A::ModePre:
    case A::ModePost:
      return 'H';
    case A::None:
      return 'I';
    default:
      return 0;
  }
}

BOOL GetModelTableGroup(int nKind, int& nGroupKind, int& nFirstKind) {
  struct T_GROUP {
    int first, last, group;
  };
  static constexpr T_GROUP kGroups[] = {{25, 28, 24}, {36, 46, 47}, {48, 50, 52},    {53, 55, 57},   {62, 64, 65},
                                        {66, 68, 69}, {80, 83, 79}, {140, 144, 160}, {146, 148, 160}};
  for (const T_GROUP& g : kGroups)
    if (nKind >= g.first && nKind <= g.last) {
      nGroupKind = g.group;
      // The member table's group counts its tabs from 140 across the gap at 145.
      nFirstKind = g.group == 160 ? 140 : g.first;
      return TRUE;
    }
  return FALSE;
}

std::string GetDocCommandName(UINT nID) {
  auto caption = [](const char* text, bool bLiteral) -> std::string {
    if (!text) return {};
    return bLiteral ? std::string(text) : CMsgDll::pfuncLoadStr(text);
  };
  for (const T_RIBBON_CATEGORY_ROW& cat : GetRibbonCategoryRows())
    for (const T_RIBBON_ROW& row : GetRibbonRows(cat.category))
      if (row.nID == nID && row.kind != ERibbonRowKind::Panel) {
        std::string text = caption(row.text, row.bLiteral);
        if (!text.empty()) return text;
      }
  for (const T_APP_MENU_ROW& row : GetAppMenuRows())
    if (row.nID == nID) {
      std::string text = caption(row.textKey, false);
      if (!text.empty()) return text;
    }
  return std::to_string(nID);
}

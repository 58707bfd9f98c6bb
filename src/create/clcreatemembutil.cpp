// The operations of the creation utilities that read the creation state, the current sections
// and the wall-height dialog: the member parameter record, the current-settings notice, the
// current section or crane by ID and the wall-height dialog itself. The class is declared with
// the command line (src/command/clcreatemembutil.h), whose interpreter holds one.
#include "src/command/clcreatemembutil.h"

#include <algorithm>
#include <charconv>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/classclwz.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/mainwallheightdlg.h"
#include "src/worktree/treeworksctrl.h"

namespace {

constexpr const char* kNoSectionLine = "Section이 존재하지 않습니다.";
constexpr const char* kCubeSign = "³";

// Types that take the current section of their section type.
constexpr UINT kSectionKeyTypes[] = {101, 201, 205, 206, 231, 232, 233, 251, 252, 261, 262, 263};

// Gives null while no document is open, so callers test the result before they ask for a table.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The whole trimmed text must be one integer: " 12 " gives 12, while "12a", "+5", an empty text
// and a number beyond the int range give false.
bool ReadInt(const std::string& text, int& value) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && ptr == t.data() + t.size();
}

// Lengths of the creation settings go to the geometry service in the current unit.
double FromUnit(int nLengthUnit, double v) {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, nLengthUnit, CUnitCtrl::KIND_LENGTH, v);
}
double UnitWeight(double v) { return CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 2, CUnitCtrl::KIND_UNIT_WEIGHT, v); }

}  // namespace

// Works on a copy of the creation state and never writes it back. FALSE means that the member must
// not be created: its section is missing, or the wall-height dialog gave no top height. Without a
// current view or database it returns TRUE early and leaves param as the caller passed it.
BOOL CCLCreateMembUtil::FillMembParam(UINT nCmdID, T_MODELER2_PARAM_MEMB& param) {
  T_CLCREATE_STATE state;
  CCLCreateMembManager::GetInstance()->GetState(state);
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = ModelDB();
  if (!pView || !pDB) return TRUE;
  CClassSect* pSect = pDB->GetTable<CClassSect>();
  CClassThik* pThik = pDB->GetTable<CClassThik>();
  CClassMatl* pMatl = pDB->GetTable<CClassMatl>();

  param.nViewKind = pView->IsKVWStoryViewMode() ? 2 : 1;
  param.nStorK = pDB->GetClassStor()->GetCurStor();
  const UINT nType = GetMembTypeOfCommand(nCmdID);
  param.nMembType = static_cast<int>(nType);

  // nSectType is the type whose current section or thickness is used, while nType stays the type
  // being created. For 214 the section comes from 201, yet param.nMembType remains 214. Later
  // tests must pick the right one of the two.
  UINT nSectType = nType;
  switch (nType) {
    case 306:
      nSectType = 301;
      // The stair dimensions are fixed numbers in length unit 0, converted because param carries
      // lengths in the current unit. Type 316 has its own pair below.
      param.dStairDim1 = FromUnit(0, 270);
      param.dStairDim2 = FromUnit(0, 150);
      break;
    case 316: {
      param.dStairDim1 = FromUnit(0, 250);
      param.dStairDim2 = FromUnit(0, 80);
      std::vector<UINT> steel;
      if (pMatl) pMatl->GetKeyListByType("S", steel);
      // The first material of type "S" in the key list is taken; with none in the database nMatlK
      // keeps its value.
      if (!steel.empty()) param.nMatlK = steel.front();
      break;
    }
    case 214:
    case 228:
      nSectType = nType == 214 ? 201 : 205;
      // The state holds this length in unit 2 whatever the current unit is, so it is converted at
      // each use. The J-end height below follows the same rule.
      param.dLevelDiff = FromUnit(2, state.dLevelDiff);
      break;
    case 250:
    case 249:
      nSectType = nType == 250 ? 201 : 205;
      param.dJEndHeight = FromUnit(2, state.dJEndHeight);
      break;
    case 315:
      param.nDeckZero = 0;
      param.dRibAngle = state.dRibAngle;
      param.bSupport = state.bSupport;
      break;
    default:
      break;
  }

  if (CClassMemb::IsWall(nSectType) || CClassMemb::IsSlab(nSectType)) {
    // Type 316 is tested before the non-structural types because it needs both a thickness key and
    // a unit weight, whatever IsNonStructural says of it.
    if (nSectType == 316) {
      if (pThik) param.nSectK = pThik->GetCurThikK(316);
      param.dUnitWeight = UnitWeight(state.dSteelUnitWeight);
    } else if (CClassMemb::IsNonStructural(nSectType)) {
      // Non-structural walls and slabs carry the typed thickness itself instead of a key into the
      // thickness table; only 219 and 314 add a typed unit weight.
      param.dThickness = FromUnit(0, state.dThickness);
      if (nSectType == 219 || nSectType == 314) param.dUnitWeight = UnitWeight(state.dUnitWeight);
    } else if (pThik) {
      param.nSectK = pThik->GetCurThikK(static_cast<int>(nSectType));
    }
  } else if (std::find(std::begin(kSectionKeyTypes), std::end(kSectionKeyTypes), nSectType) != std::end(kSectionKeyTypes)) {
    // The list is searched with nSectType, so 214 and 250 get here as 201, and 228 and 249 as 205,
    // although none of the four is in the list.
    if (pSect) param.nSectK = pSect->GetCurSectK(static_cast<int>(nSectType));
  }

  // A beam, column, purlin, girth or truss member without its current section is not created.
  const bool bBeamColumn = CClassMemb::IsBeam(nSectType, 0) || CClassMemb::IsColumn(nSectType, 0);
  const bool bPurlinTruss = CClassMemb::IsPurlinGirth(nSectType) || CClassMemb::IsTruss(nSectType);
  if (bBeamColumn || bPurlinTruss) {
    T_SECT_D sect;
    if (!pSect || !pSect->Get(pSect->GetCurSectK(static_cast<int>(nSectType)), sect)) {
      PrintLine(kNoSectionLine);
      return FALSE;
    }
    // The section's shape chooses the material: SB and SR for beams and columns, CC for purlins,
    // girths and trusses. For other shapes nMatlK stays as it was.
    if (pMatl && bBeamColumn) {
      if (sect.strShape == "SB") param.nMatlK = pMatl->GetBSectMatlK();
      if (sect.strShape == "SR") param.nMatlK = pMatl->GetPSectMatlK();
    }
    if (pMatl && bPurlinTruss && sect.strShape == "CC") param.nMatlK = pMatl->GetLCSectMatlK();
  }

  if (nType == 206) param.bWallDivide = 0;
  // Non-structural walls are always marked for division; for other walls the session's
  // bDivideAtCross decides.
  if (CClassMemb::IsWall(nType)) param.bWallDivide = CClassMemb::IsNonStructural(nType) ? 1 : state.bDivideAtCross;

  if (CClassMemb::IsWall(nType) || nType == 101 || nType == 252) {
    // The height is only asked for when the dialog exists; otherwise dTopHeight1 keeps its value.
    // A dialog that cannot give a height stops the creation.
    if (CMainWallHeightDlg* pDlg = CMainWallHeightDlg::Find()) {
      double dHeight = param.dTopHeight1;
      if (!pDlg->GetTopHeight(dHeight)) return FALSE;
      param.dTopHeight1 = dHeight;
    }
  }

  // This must come before the test for 262, whose -90 has to win if both conditions hold.
  if (CClassMemb::IsColumn(nType, 0)) param.dAngle = 90.0;
  if (nType == 262) {
    param.dAngle = -90.0;
  } else if (nType == 205 || nType == 231 || nType == 232) {
    T_SECT_D sect;
    if (pSect && pSect->Get(pSect->GetCurSectK(static_cast<int>(nType)), sect) && sect.nKind == T_SECT_D::KIND_STEEL)
      param.nCode = 4;
  }
  param.bSlabOnGrade = state.bSlabOnGrade;
  return TRUE;
}

// The return value tells whether the type is filtered from the notice, not whether a section was
// found. Filtered types and 302 leave before anything is printed or selected. bFocusOnly
// suppresses the printed lines, but the works tree is still moved to the current section.
int CCLCreateMembUtil::ShowCurrentSettings(UINT nCmdID, int bFocusOnly) {
  const UINT nType = GetMembTypeOfCommand(nCmdID);
  const BOOL bFiltered = CMembTypeTable::IsInFilter(CMembTypeTable::FILTER_NO_SECTION_NOTICE, nType);
  if (bFiltered || nType == 302) return bFiltered;
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return bFiltered;
  CClassSect* pSect = pDB->GetTable<CClassSect>();
  CClassThik* pThik = pDB->GetTable<CClassThik>();
  CClassClwz* pClwz = pDB->GetTable<CClassClwz>();

  UINT nSectType = nType;
  // Types without a notice of their own are shown with the section or thickness of a related type,
  // so 306 reports that of 301. The works tree gets the mapped type too.
  switch (nType) {
    case 306:
      nSectType = 301;
      break;
    case 214:
    case 231:
    case 232:
    case 250:
      nSectType = 201;
      break;
    case 228:
    case 249:
      nSectType = 205;
      break;
    case 233:
      nSectType = 206;
      break;
    default:
      break;
  }

  std::string notice;
  bool bMissing = false;
  // nKey is filled along the way by whichever branch looks up a section or thickness, and selects
  // the tree item at the end. It stays 0 for non-structural types with a typed thickness.
  UINT nKey = 0;
  std::string craneLine;
  const std::string sectionFormat = Text("IDS_MAIN_CMD_NOTIFY_CUR_SECTION_d_s");
  if (CClassMemb::IsSectionType(nSectType)) {
    T_SECT_D sect;
    nKey = pSect ? pSect->GetCurSectK(static_cast<int>(nSectType)) : 0;
    if (pSect && pSect->Get(nKey, sect))
      notice = FormatMsg(sectionFormat, {std::to_string(sect.nID), sect.strName});
    else
      bMissing = true;
    if (nType == 231) {
      T_CLWZ_D crane;
      const UINT nCrane = pClwz ? pClwz->GetCurClwzK() : 0;
      // The crane's key itself is shown as its number, which is also what SetCurrentCraneById
      // expects to be typed.
      craneLine = pClwz && pClwz->Get(nCrane, crane)
                      ? FormatMsg(Text("IDS_MAIN_CMD_NOTIFY_CUR_CRANE_d_s"), {std::to_string(nCrane), crane.strName})
                      : std::string("크레인이 지정이 되어 있지 않습니다.");
    }
  } else if (CClassMemb::IsThicknessType(nSectType)) {
    T_CLCREATE_STATE state;
    CCLCreateMembManager::GetInstance()->GetState(state);
    // Besides returning the notice text, this sets nKey for the tree and, when the thickness
    // cannot be read, bMissing; the text is then empty.
    auto currentThickness = [&](int nThikType) {
      T_THIK_D thik;
      nKey = pThik ? pThik->GetCurThikK(nThikType) : 0;
      if (pThik && pThik->Get(nKey, thik)) return FormatMsg(sectionFormat, {std::to_string(thik.nID), thik.strName});
      bMissing = true;
      return std::string();
    };
    if (nSectType == 316) {
      notice = currentThickness(316);
    } else if (CClassMemb::IsNonStructural(nSectType)) {
      // The state keeps the thickness in length unit 0; the user sees it in the model's length
      // unit.
      const double dShown = CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(0, 0, CUnitCtrl::KIND_LENGTH, state.dThickness);
      notice = FormatC("현재 설정 두께 : %g", dShown);
      if (nSectType == 219 || nSectType == 314)
        notice += ", " + FormatC("현재 설정 단위중량(kg/m%s) : %g", kCubeSign, state.dUnitWeight);
      // For 216 and 217 this replaces the text built above with the type name and thickness
      // instead of adding to it.
      if (nSectType == 216 || nSectType == 217)
        notice = FormatC("현재 설정 : %s T%g", CClassMemb::GetMembTypeName(nSectType).c_str(), dShown);
    } else {
      notice = currentThickness(static_cast<int>(nSectType));
      if (nSectType == 301 && state.bSlabOnGrade) notice += ", " + Text("IDS_MAIN_MEMB_SUBTYPE_SLAB_SOG");
      if (nSectType == 315) {
        const std::string support = FormatC("시공시 서포트 : %s", state.bSupport ? "있음" : "없음");
        const std::string rib = FormatC("골방향 각도 : %g", state.dRibAngle);
        // Support and rib angle are shown even when there is no current thickness; the empty
        // notice is tested so that the line does not begin with a comma.
        notice = notice.empty() ? support + ", " + rib : notice + ", " + support + ", " + rib;
      }
      if (nSectType == 202) {
        const std::string divide =
            std::string("교차시 분할 방법 : ") + (state.bDivideAtCross ? "분할함" : "분할하지 않음");
        notice = notice.empty() ? divide : notice + ", " + divide;
      }
    }
  }

  if (!bFocusOnly) {
    // Both lines can appear: a deck slab (315) without a current thickness prints the missing line
    // first, then its support and rib settings.
    if (notice.empty() || bMissing) PrintLine("단면이 지정이 되어 있지 않습니다.");
    if (!notice.empty()) PrintLine(notice);
    if (nType == 231) PrintLine(craneLine);
  }
  // The works tree opens the category of the member type at its current section.
  if (CTreeWorksCtrl* pTree = CTreeWorksCtrl::GetCurrent()) pTree->SelectSectionItem(nKey, nSectType);
  return bFiltered;
}

// Non-structural types other than purlins, girths and 316 have no section to choose, so they
// return TRUE without reading the text. For the rest, a text that is no number or an unknown ID
// shows a message, returns FALSE and leaves the current section unchanged.
BOOL CCLCreateMembUtil::SetCurrentSectionById(UINT nCmdID, const std::string& text) {
  const UINT nType = GetMembTypeOfCommand(nCmdID);
  if (CClassMemb::IsNonStructural(nType) && !CClassMemb::IsPurlinGirth(nType) && nType != 316) return TRUE;
  int nID = 0;
  if (!ReadInt(text, nID)) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_SECT");
    return FALSE;
  }
  DB_CDataBase* pDB = ModelDB();
  if (CClassMemb::IsWall(nType) || CClassMemb::IsSlab(nType) || CClassMemb::IsMat(nType)) {
    // Type 306 shares the thicknesses of 301, as in FillMembParam.
    const int nThikType = nType == 306 ? 301 : static_cast<int>(nType);
    CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
    const UINT nKey = pThik ? pThik->GetThikKeyByID(nID, nThikType) : 0;
    // A missing table also gives key 0, so the first test keeps the null pointer from being used.
    if (nKey != 0 && pThik->Exist(nKey)) {
      pThik->SetCurThikK(nKey, nThikType);
      return TRUE;
    }
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_THIK");
    return FALSE;
  }
  int nSectType = static_cast<int>(nType);
  // The same mapping as in FillMembParam, so the section set here is the one the next member of
  // that type takes.
  if (nType == 214 || nType == 250) nSectType = 201;
  if (nType == 228 || nType == 249) nSectType = 205;
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  const UINT nKey = pSect ? pSect->GetSectKeyByID(nID, nSectType) : 0;
  if (nKey != 0 && pSect->Exist(nKey)) {
    pSect->SetCurSectK(nKey, nSectType);
    return TRUE;
  }
  AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_SECT");
  return FALSE;
}

BOOL CCLCreateMembUtil::SetCurrentCraneById(UINT /*nCmdID*/, const std::string& text) {
  int nID = 0;
  if (!ReadInt(text, nID)) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_SECT");
    return FALSE;
  }
  DB_CDataBase* pDB = ModelDB();
  CClassClwz* pClwz = pDB ? pDB->GetTable<CClassClwz>() : nullptr;
  // The typed number is used directly as the key. It must be positive before the cast, since a
  // negative number would turn into a large unsigned key.
  if (nID > 0 && pClwz && pClwz->Exist(static_cast<UINT>(nID))) {
    pClwz->SetCurClwzK(static_cast<UINT>(nID));
    return TRUE;
  }
  AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_CRANE");
  return FALSE;
}

// The dialog is created at the first show and reused afterwards; hiding never creates one.
void CCLCreateMembUtil::ShowWallHeightDlg(BOOL bShow) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  CMainWallHeightDlg* pDlg = CMainWallHeightDlg::Find();
  if (bShow) {
    if (!pDlg) pDlg = CMainWallHeightDlg::CreateModeless(pDoc);
    if (pDlg) pDlg->ShowDlg(TRUE);
  } else if (pDlg) {
    pDlg->ShowDlg(FALSE);
  }
}

#include "doctargets.h"

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbutil.h"

const CLibDialogRegistry::Fn* CLibDialogRegistry::Find(EDlgLibrary lib, const std::string& key) const {
  auto it = m_map.find({lib, key});
  return it == m_map.end() ? nullptr : &it->second;
}

const CDlgBarModeRegistry::Fn* CDlgBarModeRegistry::Find(int nMode) const {
  auto it = m_map.find(nMode);
  return it == m_map.end() ? nullptr : &it->second;
}

const COwnDialogRegistry::Fn* COwnDialogRegistry::Find(const std::string& name) const {
  auto it = m_map.find(name);
  return it == m_map.end() ? nullptr : &it->second;
}

CFileOpRegistry::Fn CFileOpRegistry::Find(int nOp) const {
  if (auto it = m_map.find(nOp); it != m_map.end()) return it->second;
  constexpr int OP_IMPORT_WYK = 2;
  if (nOp == OP_IMPORT_WYK && IDBUtil::Instance())
    return [](int) { return IDBUtil::Instance() ? IDBUtil::Instance()->ImportWYKFileWithDialog() : FALSE; };
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The stand-in run controller

const char* CDocRunStandIn::GetRunNameKey(ERunKind kind) {
  switch (kind) {
    case ERunKind::Analysis:
      return "IDS_MAIN_RUN_NAME_ANALYSIS";
    case ERunKind::AnalysisAndDesign:
      return "IDS_MAIN_RUN_NAME_ANALYSIS_DESIGN";
    case ERunKind::Design:
      return "IDS_MAIN_RUN_NAME_DESIGN";
    case ERunKind::PreDesign:
      return "IDS_MAIN_RUN_NAME_PRE_DESIGN";
    case ERunKind::AnalysisAndPreDesign:
      return "IDS_MAIN_RUN_NAME_ANALYSIS_PRE_DESIGN";
    case ERunKind::Pushover:
      return "IDS_MAIN_RUN_NAME_PUSHOVER";
    case ERunKind::NLTMHist:
      return "IDS_MAIN_RUN_NAME_NL_TIME_HISTORY";
    case ERunKind::SlabDetail:
      return "IDS_MAIN_RUN_NAME_SLAB_DETAIL";
    case ERunKind::SlabDetailLdsp:
      return "IDS_MAIN_RUN_NAME_SLAB_DETAIL_LDSP";
    case ERunKind::FoundationPile:
      return "IDS_MAIN_RUN_NAME_FOUNDATION_PILE";
    case ERunKind::CheckAnalysisModel:
      return "IDS_MAIN_RUN_NAME_CHECK_ANALYSIS_MODEL";
    case ERunKind::GenerateDesignModel:
      return "IDS_MAIN_RUN_NAME_DESIGN_MODEL";
    case ERunKind::ColumnMound:
      return "IDS_MAIN_RUN_NAME_COLUMN_MOUND";
    case ERunKind::StructureStiffness:
      return "IDS_MAIN_RUN_NAME_STRUCTURE_STIFFNESS";
  }
  return "";
}

BOOL CDocRunStandIn::HasOperation(ERunKind kind) {
  return (kind == ERunKind::GenerateDesignModel || kind == ERunKind::ColumnMound) ? FALSE : TRUE;
}

int CDocRunStandIn::Run(CDBDoc* pDoc, ERunKind kind, BOOL bPinned) {
  if (!HasOperation(kind)) return 0;
  GMsgOutError(
      DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_RUN_NO_ENGINE_s"), CMsgDll::pfuncLoadStr(GetRunNameKey(kind))));
  // The run is over: the command bar pinned for it comes back.
  if (bPinned && pDoc) pDoc->UpdateAllViews(nullptr, UPDATE_RUN_FINISHED);
  return 0;
}

BOOL CDocRunStandIn::IsAutoMembTypeMode(CDBDoc* /*pDoc*/) { return FALSE; }

BOOL CDocRunStandIn::SetModePre(CDBDoc* pDoc) {
  if (!pDoc) return FALSE;
  pDoc->SetMode(CDBDoc::MODE_PRE);
  pDoc->SetPost3DMode(FALSE);
  pDoc->SetPostSlabDetailMode(FALSE);
  pDoc->UpdateAllViews(nullptr, UPDATE_MODELLING_MODE);
  return TRUE;
}

BOOL CDocRunStandIn::SetModePost(CDBDoc* pDoc) {
  if (!pDoc || !pDoc->GetPostCtrl()->IsPostEnable()) return FALSE;
  pDoc->SetMode(CDBDoc::MODE_POST);
  pDoc->SetPost3DMode(TRUE);
  pDoc->UpdateAllViews(nullptr, UPDATE_RESULT_MODE);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------

CDocTargets& CDocTargets::Get() {
  static CDocTargets targets;
  return targets;
}

void CDocTargets::Reset() {
  libDialogs.Clear();
  dlgBarModes.Clear();
  ownDialogs.Clear();
  fileOps.Clear();
  pTables = nullptr;
  m_pRun = nullptr;
}

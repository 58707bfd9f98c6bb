/*
 * Finds what a document command should call and starts runs when no other run controller is set.
 * The subsystems first register callables for dialogs, dialog-bar modes and file operations; a
 * command then asks the matching registry and must handle an empty answer, since a missing target
 * is a normal case. Runs go through the controller that CDocTargets hands out, by default the
 * CDocRunStandIn it owns, which forwards them to the document or the design-model generator. All
 * of this state sits in one object per process, so a registration made anywhere is seen by every
 * command until Reset.
 */
#include "doctargets.h"

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbutil.h"

// The key is the pair of library and name, so one class name registered under Cmd and under Dgn
// makes two separate entries. The answer points into the map: adding other entries leaves it
// valid, registering the same key again replaces the function behind it, and Clear ends its life.
const CLibDialogRegistry::Fn* CLibDialogRegistry::Find(EDlgLibrary lib, const std::string& key) const {
  auto it = m_map.find({lib, key});
  return it == m_map.end() ? nullptr : &it->second;
}

// Uses find rather than operator[], which would insert an empty function for an unknown mode and
// could not be called on a const registry. Null therefore means that the mode has no registered
// page.
const CDlgBarModeRegistry::Fn* CDlgBarModeRegistry::Find(int nMode) const {
  auto it = m_map.find(nMode);
  return it == m_map.end() ? nullptr : &it->second;
}

// The name must match the registered text exactly, including case. The returned pointer belongs to
// the registry, so callers use it and do not delete it.
const COwnDialogRegistry::Fn* COwnDialogRegistry::Find(const std::string& name) const {
  auto it = m_map.find(name);
  return it == m_map.end() ? nullptr : &it->second;
}

// Answers by value, unlike the other registries, because the import fallback is built here and has
// no map element to point to. The copy stays usable after Clear. An operation that is not found
// comes back as an empty function, which must be tested before the call: calling it throws
// std::bad_function_call.
CFileOpRegistry::Fn CFileOpRegistry::Find(int nOp) const {
  if (auto it = m_map.find(nOp); it != m_map.end()) return it->second;
  constexpr int OP_IMPORT_WYK = 2;
  // Reached only when nothing is registered under the number, so a registered operation 2 takes
  // precedence over the library's importer. The fallback is offered only if the utility instance
  // exists now, and it asks for the instance again when called, because the two moments can lie
  // apart; without one it answers FALSE. It ignores its argument.
  if (nOp == OP_IMPORT_WYK && IDBUtil::Instance())
    return [](int) { return IDBUtil::Instance() ? IDBUtil::Instance()->ImportWYKFileWithDialog() : FALSE; };
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The stand-in run controller

const char* CDocRunStandIn::GetRunNameKey(ERunKind kind) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out a new
  // run kind that has no key. A value outside the enumeration gets the empty string after the
  // switch, never null.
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

// ColumnMound is the one kind refused here. Run asks this first, so that kind answers 0 without
// touching the document.
BOOL CDocRunStandIn::HasOperation(ERunKind kind) { return kind == ERunKind::ColumnMound ? FALSE : TRUE; }

// For the kinds that start a run, 0 is returned whatever happens, so it must not be read as
// failure; their end comes later through the message queue. Only CheckAnalysisModel and
// GenerateDesignModel pass back a result of their own. The pinned flag has no effect in this
// controller.
int CDocRunStandIn::Run(CDBDoc* pDoc, ERunKind kind, BOOL /*bPinned*/) {
  // The null test must come before the switch, whose document runs dereference the pointer.
  if (!HasOperation(kind) || !pDoc) return 0;
  // The document's run controller starts the run; its end arrives through the message queue
  // (code 10 for every run the frame pins, whatever the outcome).
  switch (kind) {
    case ERunKind::Analysis:
      pDoc->RunAnalysis();
      break;
    case ERunKind::AnalysisAndDesign:
      pDoc->RunAnalysisAndDesign();
      break;
    case ERunKind::Design:
      pDoc->RunDesign();
      break;
    case ERunKind::PreDesign:
      pDoc->RunPreDesign();
      break;
    case ERunKind::AnalysisAndPreDesign:
      pDoc->RunAnalysisAndPreDesign();
      break;
    case ERunKind::Pushover:
      pDoc->RunPushoverAnalysis();
      break;
    case ERunKind::NLTMHist:
      pDoc->RunNLTMHistAnalysis();
      break;
    case ERunKind::SlabDetail:
      pDoc->RunSlabDetailAnalysis();
      break;
    case ERunKind::SlabDetailLdsp:
      pDoc->RunSlabDetailLdspAnalysis();
      break;
    case ERunKind::FoundationPile:
      pDoc->RunFoundationPileAnalysis();
      break;
    case ERunKind::CheckAnalysisModel:
      // Returned directly instead of breaking out, because the check's answer is the result and
      // the common return at the end would turn it into 0.
      return pDoc->CheckAnalysisModel();
    case ERunKind::StructureStiffness:
      pDoc->RunStructureStiffnessAnalysis();
      break;
    case ERunKind::GenerateDesignModel:
      return C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(pDoc, 0, 1);
    case ERunKind::ColumnMound:
      return 0;
  }
  return 0;
}

BOOL CDocRunStandIn::IsAutoMembTypeMode(CDBDoc* pDoc) { return C3DModelGenerator::IsAutoMembTypeMode(pDoc); }

// Without a document this answers FALSE and changes no mode; otherwise the document's own answer
// is passed on. SetModePost works the same way.
BOOL CDocRunStandIn::SetModePre(CDBDoc* pDoc) { return pDoc ? pDoc->SetModePre() : FALSE; }

BOOL CDocRunStandIn::SetModePost(CDBDoc* pDoc) { return pDoc ? pDoc->SetModePost() : FALSE; }

// ---------------------------------------------------------------------------------------------

CDocTargets& CDocTargets::Get() {
  // Built on the first call, so code that registers during start-up does not depend on the
  // initialization order of globals in other source files. Since C++11 the language guarantees a
  // single construction even if first calls coincide.
  static CDocTargets targets;
  return targets;
}

// Clearing destroys the stored functions, so pointers obtained earlier from the dialog and mode
// registries must not be used afterwards. The dialog bar's closer is dropped without being called,
// so an open bar is not closed by this. The table library and the run controller are only
// forgotten, not deleted, as their owners keep them alive; with m_pRun null, GetRunController
// answers m_standIn again.
void CDocTargets::Reset() {
  libDialogs.Clear();
  dlgBarModes.Clear();
  ownDialogs.Clear();
  fileOps.Clear();
  pTables = nullptr;
  m_pRun = nullptr;
}

/*
 * Decides how the document's commands look in menus, ribbon and toolbars: enabled, checked and
 * with which text. An update arrives at the document with a command id, the id is looked up in an
 * index built from the row table, and the rule found is applied to the item through
 * IDocUpdateState. CDocUpdateState answers those questions from the live document, its database
 * and the registered readers. Undo and Redo have their own path, shared by the table rule and the
 * document's direct entries. AddDocUpdateMap connects the rows to the document and has to run
 * before updates can reach them.
 */
#include "src/app/docupdate.h"

#include <unordered_map>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classsprs.h"
#include "src/app/doctargets.h"
#include "src/app/ovradoc.h"

namespace {

// Spreads the id ranges into one entry per id, so a lookup is a single hash access. Both ends
// count: the row 32863 to 32869 gives seven entries. It is built once, on first use. If an id
// appeared in two rows, emplace would keep the rule of the earlier one.
const std::unordered_map<UINT, EDocUpdateRule>& RuleIndex() {
  static const std::unordered_map<UINT, EDocUpdateRule> index = [] {
    std::unordered_map<UINT, EDocUpdateRule> m;
    for (const T_DOC_UPDATE_ROW& row : GetDocUpdateRows())
      for (UINT n = row.first; n <= row.last; ++n) m.emplace(n, row.rule);
    return m;
  }();
  return index;
}

}  // namespace

// When the id has no row, the caller's rule is left as it was, so it may be read only after a true
// result.
bool FindDocUpdateRule(UINT nID, EDocUpdateRule& rule) {
  const auto& index = RuleIndex();
  auto it = index.find(nID);
  if (it == index.end()) return false;
  rule = it->second;
  return true;
}

// Each rule sets just the properties it is about. Where a case does not call Enable, the enabled
// state is left to the framework's default, so adding or dropping such a call changes behaviour
// even if the value looks the same.
void UpdateDocCommand(IDocUpdateState& s, UINT nID, CCmdUI* p) {
  EDocUpdateRule rule;
  if (!p || !FindDocUpdateRule(nID, rule)) return;
  const auto enable = [p](bool b) { p->Enable(b ? TRUE : FALSE); };
  using R = EDocUpdateRule;
  using D = IDocUpdateState;
  switch (rule) {
    case R::PreMode:
      enable(s.IsPreMode());
      return;
    case R::Post3DMode:
      enable(s.IsPost3DMode());
      return;
    case R::PostMode:
      enable(s.IsPostMode());
      return;
    case R::NotSlabDetailMode:
      enable(!s.IsPostSlabDetailMode());
      return;
    case R::SlabDetailMode:
      enable(s.IsPostSlabDetailMode());
      return;
    case R::NotPostMode:
      enable(!s.IsPostMode());
      return;
    case R::NotPost3DMode:
      enable(!s.IsPost3DMode());
      return;
    case R::AutoMembTypeMode:
      enable(s.IsAutoMembTypeMode());
      return;
    case R::AutoMembTypeNotSlabDetail:
      enable(s.IsAutoMembTypeMode() && !s.IsPostSlabDetailMode());
      return;
    case R::EarthPressureLoadCase:
      enable(s.HasEarthPressureLoadCase());
      return;
    case R::PreModeGroundLoad:
      enable(s.IsPreMode() && s.IsGroundLoadOptionSet());
      return;
    case R::Post3DEigen:
      enable(s.IsPost3DMode() && s.IsPostEnableEigen());
      return;
    // Asks only whether results exist, not which mode is active, so these items can be enabled in
    // modelling mode too. The next rule works the same way.
    case R::PushoverResults:
      enable(s.HasPushoverResults());
      return;
    case R::InelasticTimeHistoryResults:
      enable(s.HasInelasticTimeHistoryResults());
      return;
    case R::TimeHistoryShown:
      enable(s.IsPost3DTimeHistoryMode());
      return;
    case R::TimeHistoryShownEarthquakeData:
      enable(s.IsPost3DTimeHistoryMode() && s.HasEarthquakeData());
      return;
    case R::PostConcreteDesign:
      enable(s.IsPostMode() && s.HasDesignResults(D::DESIGN_CONCRETE));
      return;
    case R::Post3DAnyDesign:
      enable(s.IsPost3DMode() && (s.HasDesignResults(D::DESIGN_CONCRETE) || s.HasDesignResults(D::DESIGN_STEEL) ||
                                  s.HasDesignResults(D::DESIGN_SRC)));
      return;
    case R::Post3DConcreteOrSteelDesign:
      enable(s.IsPost3DMode() && (s.HasDesignResults(D::DESIGN_CONCRETE) || s.HasDesignResults(D::DESIGN_STEEL)));
      return;
    case R::DocPreMode:
      enable(s.HasCurrentDocument() && s.IsPreMode());
      return;
    case R::DocNotSlabDetailMode:
      enable(s.HasCurrentDocument() && !s.IsPostSlabDetailMode());
      return;
    case R::DocPost3DMode:
      enable(s.HasCurrentDocument() && s.IsPost3DMode());
      return;
    // Kinds 2, 3 and 4 enable the item; 1 and 5 do not.
    case R::DesignStandardExposure: {
      const int nKind = s.GetDesignStandardKind();
      enable(nKind >= 2 && nKind <= 4);
      return;
    }
    case R::Always:
      enable(true);
      return;
    case R::DeveloperExportKxf:
      enable(s.IsTestEnvYes("EnableExportKxf"));
      return;
    // The check mark follows the docked table even while the item is disabled outside modelling
    // mode.
    case R::PointDetailDock:
      enable(s.IsPreMode());
      p->SetCheck(s.IsDockViewShown(ID_DOCK_POINT_DETAIL) ? 1 : 0);
      return;
    case R::MemberDetailDock:
      enable(true);
      p->SetCheck(s.IsDockViewShown(ID_DOCK_MEMBER_DETAIL) ? 1 : 0);
      return;
    // Checked whenever the result mode is off; together with PostModeCheck exactly one of the two
    // items is checked.
    case R::PreModeCheck:
      p->SetCheck(s.IsPostMode() ? 0 : 1);
      return;
    case R::PostModeCheck:
      enable(s.IsPostEnable());
      p->SetCheck(s.IsPostMode() ? 1 : 0);
      return;
    case R::QueryPointText:
      p->SetText(CMsgDll::pfuncLoadStr(s.IsPostMode() ? "IDS_MAIN_RIBBON_TOOLS_Nodes" : "IDS_MAIN_RIBBON_TOOLS_Point"));
      return;
    case R::PlanBlendingCheck:
      p->SetCheck(s.GetUseEtcBlending() ? 1 : 0);
      return;
    case R::SlabBlendingCheck:
      p->SetCheck(s.GetUseSlabBlending() ? 1 : 0);
      return;
    case R::MemberAxisCheck:
      p->SetCheck(s.IsMemberAxisShown() ? 1 : 0);
      return;
    // Any id other than ID_EDIT_REDO is treated as Undo, so only these two ids may carry this
    // rule.
    case R::UndoRedo:
      UpdateUndoRedo(s, nID == ID_EDIT_REDO, p);
      return;
    case R::None:
      return;
  }
}

// A step counts only when there is an undo control and its count is above zero. With base text
// "Undo" and step name "Move", a menu item reads "Undo - Move". Toolbar and ribbon items keep
// their text and change only their enabled state.
void UpdateUndoRedo(IDocUpdateState& s, bool bRedo, CCmdUI* p) {
  if (!p) return;
  const std::string base = s.GetUndoRedoBaseText(bRedo);
  if (s.HasUndoCtrl() && s.GetUndoCount(bRedo) > 0) {
    if (p->m_bMenuItem) p->SetText(base + " - " + s.GetUndoStepName(bRedo));
    // Otherwise the framework's default: the Undo and Redo handlers exist, so it is enabled.
    if (s.IsExcuted()) p->Enable(FALSE);
    return;
  }
  if (p->m_bMenuItem) p->SetText(base);
  p->Enable(FALSE);
}

// Counts character starts and cuts just before the start of character nMax + 1. For "aéb" (4
// bytes) and nMax 2, the starts are at bytes 0, 1 and 3; at byte 3 two characters are already
// counted, so the first 3 bytes, "aé", are returned. With nMax 0 the first start yields an empty
// string, and a text that is short enough comes back whole.
std::string CutToChars(const std::string& text, size_t nMax) {
  size_t nChars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (nChars == nMax) return text.substr(0, i);
      ++nChars;
    }
  }
  return text;
}

// On a false result, text is not touched.
bool GetUndoRedoToolTip(const IDocUpdateState& s, UINT nID, std::string& text) {
  if ((nID != ID_EDIT_UNDO && nID != ID_EDIT_REDO) || !s.HasUndoCtrl()) return false;
  const bool bRedo = nID == ID_EDIT_REDO;
  if (s.GetUndoCount(bRedo) == 0) return false;
  const std::string prefix =
      CMsgDll::pfuncLoadStr(bRedo ? "IDS_MAIN_BUILDINGDOC_REDO_Colon" : "IDS_MAIN_BUILDINGDOC_UNDO_Colon");
  // The limit applies to the joined text, so a longer translated prefix leaves less room for the
  // step name.
  text = CutToChars(prefix + s.GetUndoStepName(bRedo), kUndoToolTipMaxChars);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The document's answers

T_DOC_UPDATE_READERS& GetDocUpdateReaders() {
  // One mutable instance for the whole process; subsystems assign their functions through the
  // returned reference, and the answers below look at them on each call, so late registration
  // takes effect at once.
  static T_DOC_UPDATE_READERS readers;
  return readers;
}

namespace {

// Gives null when the document or its database is missing, which lets callers fall back to false
// or a default.
template <class TABLE>
const TABLE* ModelTable(COvraDoc* pDoc) {
  const DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  return pDB ? pDB->GetTable<TABLE>() : nullptr;
}

// Uses GetCurrentDB, not GetDB as ModelTable does, so undo follows the current database while
// settings are read from the model's.
const CUndoCtrl* CurrentUndoCtrl(COvraDoc* pDoc) {
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetCurrentDB() : nullptr;
  return pDB ? pDB->GetUndoCtrl() : nullptr;
}

}  // namespace

bool CDocUpdateState::HasCurrentDocument() const { return CDBDoc::m_pDBDoc != nullptr; }
// This and the other answers that go straight through m_pDoc need a non-null document.
bool CDocUpdateState::IsPreMode() const { return m_pDoc->IsPreMode() != FALSE; }
bool CDocUpdateState::IsPostMode() const { return m_pDoc->IsPostMode() != FALSE; }
bool CDocUpdateState::IsPost3DMode() const { return m_pDoc->IsPost3DMode() != FALSE; }
bool CDocUpdateState::IsPostSlabDetailMode() const { return m_pDoc->IsPostSlabDetailMode() != FALSE; }
bool CDocUpdateState::IsAutoMembTypeMode() const {
  return CDocTargets::Get().GetRunController()->IsAutoMembTypeMode(m_pDoc) != FALSE;
}
bool CDocUpdateState::IsPostEnable() const { return m_pDoc->GetPostCtrl()->IsPostEnable() != FALSE; }
bool CDocUpdateState::IsPostEnableEigen() const { return m_pDoc->GetPostCtrl()->IsPostEnableEigen() != FALSE; }
// Reads the current document, not m_pDoc, and answers false when there is none.
bool CDocUpdateState::HasPushoverResults() const {
  return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->GetPostCtrl()->IsPostEnablePushover();
}
bool CDocUpdateState::HasInelasticTimeHistoryResults() const {
  return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->GetPostCtrl()->IsPostEnableInelasticTMHS();
}
bool CDocUpdateState::HasDesignResults(EDesignKind kind) const {
  if (!CDBDoc::m_pDBDoc) return false;
  // Any kind other than concrete or steel falls through to the SRC flag, so a new kind needs its
  // own branch.
  const EPostFlag flag = kind == DESIGN_CONCRETE ? POST_FLAG_RC_DESIGN
                         : kind == DESIGN_STEEL  ? POST_FLAG_STEEL_DESIGN
                                                 : POST_FLAG_SRC_DESIGN;
  return CDBDoc::m_pDBDoc->GetPostCtrl()->IsFlag(flag) != FALSE;
}
bool CDocUpdateState::IsPost3DTimeHistoryMode() const { return m_pDoc->IsPost3DTimeHistoryMode() != FALSE; }
// The name comes from the string resources, so the match depends on the loaded language. A
// registered reader's answer is final, even when false; the table is searched only without one.
bool CDocUpdateState::HasEarthPressureLoadCase() const {
  const std::string name = CMsgDll::pfuncLoadStr("IDS_DB_Earth_Pressure");
  const auto& fn = GetDocUpdateReaders().staticLoadCaseExists;
  if (fn) return fn(m_pDoc, name);
  const CClassStld* pTable = ModelTable<CClassStld>(m_pDoc);
  if (!pTable) return false;
  for (const auto& [key, rec] : pTable->GetRecords())
    if (rec.strName == name) return true;
  return false;
}
bool CDocUpdateState::IsGroundLoadOptionSet() const {
  const CClassLcug* pTable = ModelTable<CClassLcug>(m_pDoc);
  // The settings record is looked up under key 1; without it the option counts as not set.
  const T_LCUG_D* pRec = pTable ? pTable->Find(1) : nullptr;
  return pRec && pRec->IsGroundLoadSet();
}
bool CDocUpdateState::HasEarthquakeData() const {
  const CClassLdct* pTable = ModelTable<CClassLdct>(m_pDoc);
  const T_LDCT_D* pRec = pTable ? pTable->Find(1) : nullptr;
  return pRec && pRec->HasEarthquakeData();
}
int CDocUpdateState::GetDesignStandardKind() const {
  const CClassStnd* pTable = ModelTable<CClassStnd>(m_pDoc);
  // Without a table, the kind is that of a default-constructed record.
  T_STND_D rec;
  if (pTable) rec = pTable->GetOrInitial();
  return rec.nStandardKind;
}
bool CDocUpdateState::IsDockViewShown(UINT nDockID) const {
  ITableViews* pTables = CDocTargets::Get().pTables;
  return pTables && pTables->IsDockViewVisible(nDockID);
}
// An unregistered reader is an empty function; testing it first avoids the exception that calling
// it would throw. The next two answers do the same.
bool CDocUpdateState::GetUseEtcBlending() const {
  const auto& fn = GetDocUpdateReaders().useEtcBlending;
  return fn && fn();
}
bool CDocUpdateState::GetUseSlabBlending() const {
  const auto& fn = GetDocUpdateReaders().useSlabBlending;
  return fn && fn();
}
bool CDocUpdateState::IsMemberAxisShown() const {
  const auto& fn = GetDocUpdateReaders().memberAxisShown;
  return fn && fn();
}
// The comparison is exact, so "YES" or an empty value counts as off.
bool CDocUpdateState::IsTestEnvYes(const std::string& name) const { return CProduct::GetTestEnvValue(name) == "yes"; }
bool CDocUpdateState::HasUndoCtrl() const { return CurrentUndoCtrl(m_pDoc) != nullptr; }
int CDocUpdateState::GetUndoCount(bool bRedo) const {
  const CUndoCtrl* pUndo = CurrentUndoCtrl(m_pDoc);
  if (!pUndo) return 0;
  return bRedo ? pUndo->GetRedoCount() : pUndo->GetUndoCount();
}
std::string CDocUpdateState::GetUndoStepName(bool bRedo) const {
  const CUndoCtrl* pUndo = CurrentUndoCtrl(m_pDoc);
  if (!pUndo) return {};
  return bRedo ? pUndo->GetCmdRedo() : pUndo->GetCmdUndo();
}
bool CDocUpdateState::IsExcuted() const { return m_pDoc->IsExcuted() != FALSE; }
std::string CDocUpdateState::GetUndoRedoBaseText(bool bRedo) {
  // The Undo text alone decides whether the menu texts are read, for the Redo item as well. While
  // it stays empty, each call reads again.
  if (m_pDoc->GetUndoBase().empty()) m_pDoc->ReadUndoRedoMenuTexts();
  return bRedo ? m_pDoc->GetRedoBase() : m_pDoc->GetUndoBase();
}

// ---------------------------------------------------------------------------------------------
// The document's update entries

void COvraDoc::OnUpdateCommand(CCmdUI* pCmdUI, UINT nID) {
  // The state object holds only the document pointer, so building one per update is cheap and
  // modes are read afresh.
  CDocUpdateState state(this);
  UpdateDocCommand(state, nID, pCmdUI);
}

// Served apart from the table: its id has no row there, so UpdateDocCommand would leave the item
// alone.
void COvraDoc::OnUpdateErectionSequence(CCmdUI* pCmdUI) { pCmdUI->Enable(IsPreMode()); }

// Goes directly to UpdateUndoRedo without a table lookup, with the same outcome as the UndoRedo
// rule.
void COvraDoc::OnUpdateUndo(CCmdUI* pCmdUI) {
  CDocUpdateState state(this);
  UpdateUndoRedo(state, false, pCmdUI);
}

void COvraDoc::OnUpdateRedo(CCmdUI* pCmdUI) {
  CDocUpdateState state(this);
  UpdateUndoRedo(state, true, pCmdUI);
}

BOOL COvraDoc::OnToolTipText(UINT nID, std::string& text) {
  CDocUpdateState state(this);
  return GetUndoRedoToolTip(state, nID, text) ? TRUE : FALSE;
}

// Adds one entry per row, not per id, so the handler takes the actual id from the item's m_nID.
// The entries capture this and must not be called after the document is gone.
void COvraDoc::AddDocUpdateMap() {
  std::vector<UpdateEntry> entries;
  for (const T_DOC_UPDATE_ROW& row : GetDocUpdateRows())
    entries.push_back({row.first, row.last, [this](CCmdUI* p) { OnUpdateCommand(p, p->m_nID); }});
  entries.push_back({ID_SHOW_ERECTION_SEQUENCE, ID_SHOW_ERECTION_SEQUENCE, [this](CCmdUI* p) { OnUpdateErectionSequence(p); }});
  AddUpdateMap(std::move(entries));
}

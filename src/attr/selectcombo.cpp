/*
 * Keeps the selection toolbar's combo boxes and the model in step in both directions. From the
 * model, OnUpdate receives a hint, the combo rebuilds its list or text, and Refresh asks the
 * window to redraw. From the user, typed text runs through ApplyTypedSelection into SelectByStr,
 * while a story or result entry runs through Choose and OnSelChange. Both kinds of combo read the
 * mode from the shared CDBDoc::m_pDBDoc, which may be null. A selection combo binds its database
 * on the document-attached hint and drops it on the detached one. The table at the end ties
 * toolbar buttons to creation functions.
 */
#include "selectcombo.h"

#include <algorithm>
#include <cctype>

#include "platform/base/mainframeservice.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classstor.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dgneditmode.h"
#include "platform/db/paramtool.h"
#include "platform/db/tempdblist.h"

namespace {

// The size test must come first: std::equal reads as many characters from b as a holds. The casts
// keep negative char values out of std::tolower, where they are undefined.
bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Without a document this is false, so combos built before one is opened start on their modelling
// target.
bool IsDocInResultMode() { return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->IsPostMode(); }

bool IsGroupMemberSwitchOn() { return CProduct::GetTestEnvValue(CSelectTBarComboStory::kGroupMemberSwitch) == "yes"; }

// A change of the story or plan table.
bool IsStoryOrPlanCode(int nCode) {
  // The last decimal digit of a change code is dropped to get the table's class number: codes 120
  // to 129 all belong to class 12.
  const int nClass = nCode / 10;
  return nClass == static_cast<int>(CClassStor::m_nClassID) || nClass == static_cast<int>(CClassPlan::m_nClassID);
}

// The class record of a combo class: its creation function.
template <class T>
const T_SELECT_BUTTON_CLASS& ClassOf() {
  // One record exists per combo class, so GetButtonClass and the button table hand out the same
  // address. Being local to the function, it is ready whenever the table is first built.
  static const T_SELECT_BUTTON_CLASS c{&T::CreateButton};
  return c;
}

}  // namespace

// Leaves m_text, the drop-down width and the tooltip alone; a caller that wants an empty field
// must clear the text itself.
void CSelectComboBase::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
}

// ---------------------------------------------------------------------------------------------
// Selection combos

CSelectTBarCombo::CSelectTBarCombo(ESelectComboKind kind)
    : CSelectUpdator(IsDocInResultMode() ? GetPostTarget(kind) : GetModelTarget(kind)), m_kind(kind) {}

int CSelectTBarCombo::GetModelTarget(ESelectComboKind kind) {
  switch (kind) {
    case ESelectComboKind::Pont:
      return TARGET_NODE;
    case ESelectComboKind::Line:
      return TARGET_LINE;
    case ESelectComboKind::Area:
      return TARGET_AREA;
    case ESelectComboKind::Memb:
      break;
  }
  return TARGET_MEMB;
}

// Lines and members share one result target, whereas their modelling targets differ.
int CSelectTBarCombo::GetPostTarget(ESelectComboKind kind) {
  switch (kind) {
    case ESelectComboKind::Pont:
      return TARGET_RESULT_NODE;
    case ESelectComboKind::Area:
      return TARGET_AREA;
    case ESelectComboKind::Line:
    case ESelectComboKind::Memb:
      break;
  }
  return TARGET_RESULT_MEMB;
}

int CSelectTBarCombo::GetTooltipIndexOf(int nTarget) {
  return nTarget <= TARGET_RESULT_MEMB ? nTarget - 1 : nTarget - 3;
}

// The numbers must agree with the commands in GetSelectComboButtons; lines and members share a
// command there too.
UINT CSelectTBarCombo::GetButtonCommand() const {
  switch (m_kind) {
    case ESelectComboKind::Pont:
      return 32891;
    case ESelectComboKind::Area:
      return 32893;
    case ESelectComboKind::Line:
    case ESelectComboKind::Memb:
      break;
  }
  return 32892;
}

void CSelectTBarCombo::OnEnter(const std::string& text) {
  m_text = text;
  ApplyTypedSelection();
}

void CSelectTBarCombo::OnKillFocus(const std::string& text) {
  if (text == m_strShown) return;
  m_text = text;
  ApplyTypedSelection();
}

void CSelectTBarCombo::OnHistoryChosen(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return;
  m_text = m_items[static_cast<size_t>(nIndex)].text;
  ApplyTypedSelection();
}

void CSelectTBarCombo::ApplyTypedSelection() {
  // Works on a copy, because RefreshSelectionText overwrites m_text if a selection update arrives
  // while SelectByStr runs.
  const std::string text = m_text;
  // An empty text stays out of the history but still goes on to SelectByStr, which is how the user
  // clears a selection.
  if (!text.empty()) {
    auto it =
        std::find_if(m_items.begin(), m_items.end(), [&](const T_COMBO_ITEM& i) { return EqualNoCase(i.text, text); });
    // Either branch makes room for the insertion, so the list never exceeds kMaxHistory. With 20
    // entries, a match at index 7 is erased and put back in front; a new text pushes out the last
    // entry instead.
    if (it != m_items.end())
      m_items.erase(it);
    else if (static_cast<int>(m_items.size()) >= kMaxHistory)
      m_items.pop_back();
    m_items.insert(m_items.begin(), {text, 0});
    m_nCurSel = 0;
  }
  // Set before SelectByStr, so that a selection update during that call can still replace it with
  // the model's own text.
  m_strShown = text;
  Refresh();
  SelectByStr(text);
}

void CSelectTBarCombo::RefreshSelectionText() {
  m_text = GetSelectionText();
  // Text and last shown text are set together; otherwise tabbing through the field after a model
  // change would apply the text as if typed.
  m_strShown = m_text;
  m_tooltip = CSelectUpdator::GetToolTipText(GetTooltipIndexOf(GetTarget()));
  Refresh();
}

void CSelectTBarCombo::SwitchTarget(int nTarget) {
  // Empties the last text and asks for the target's tooltip.
  SetTarget(nTarget);
  // Must follow SetTarget, since both the tooltip and the selection text are looked up for the
  // current target.
  RefreshSelectionText();
}

void CSelectTBarCombo::SwitchToModelTarget() { SwitchTarget(GetModelTarget(m_kind)); }

void CSelectTBarCombo::SwitchToPostTarget() { SwitchTarget(GetPostTarget(m_kind)); }

void CSelectTBarCombo::BindDatabase() {
  if (!GetDatabase() && CDBDoc::m_pDBDoc) {
    CMDBCtrl* pMDB = CDBDoc::m_pDBDoc->GetMDBCtrl();
    // Uses the target held on entry, so this has to run before the switch to the modelling target
    // below. A combo still on a result target takes GetDB, one on a modelling target GetCurrentDB.
    switch (GetTarget()) {
      case TARGET_RESULT_NODE:
      case TARGET_RESULT_MEMB:
        SetDatabase(pMDB->GetDB());
        break;
      case TARGET_NODE:
      case TARGET_MEMB:
        SetDatabase(pMDB->GetCurrentDB());
        break;
      default:
        break;
    }
  }
  SwitchToModelTarget();
}

void CSelectTBarCombo::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  switch (lHint) {
    case UPDATE_RECORDS_COMMITTED:
    case UPDATE_SELECTION_CHANGED:
      RefreshSelectionText();
      break;
    case UPDATE_MODELLING_MODE:
      SwitchToModelTarget();
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
      SwitchToPostTarget();
      break;
    case UPDATE_DOCUMENT_ATTACHED:
      BindDatabase();
      break;
    // The database is released because BindDatabase binds only when none is set; a kept pointer
    // would block binding to the next document.
    case UPDATE_DOCUMENT_DETACHED:
      // The button's list goes with the model.
      SetDatabase(nullptr);
      ResetContent();
      ClearText();
      break;
    default:
      break;
  }
}

// Clears the last shown text as well, so leaving the blank field does not count as an edit.
void CSelectTBarCombo::ClearText() {
  m_text.clear();
  m_strShown.clear();
  Refresh();
}

std::unique_ptr<CSelectComboBase> CSelectTBarCombo::CreateButton() { return std::make_unique<CSelectTBarCombo>(); }
const T_SELECT_BUTTON_CLASS& CSelectTBarCombo::GetButtonClass() const { return ClassOf<CSelectTBarCombo>(); }

std::unique_ptr<CSelectComboBase> CSelectTBarComboPont::CreateButton() {
  return std::make_unique<CSelectTBarComboPont>();
}
const T_SELECT_BUTTON_CLASS& CSelectTBarComboPont::GetButtonClass() const { return ClassOf<CSelectTBarComboPont>(); }

std::unique_ptr<CSelectComboBase> CSelectTBarComboLine::CreateButton() {
  return std::make_unique<CSelectTBarComboLine>();
}
const T_SELECT_BUTTON_CLASS& CSelectTBarComboLine::GetButtonClass() const { return ClassOf<CSelectTBarComboLine>(); }

std::unique_ptr<CSelectComboBase> CSelectTBarComboArea::CreateButton() {
  return std::make_unique<CSelectTBarComboArea>();
}
const T_SELECT_BUTTON_CLASS& CSelectTBarComboArea::GetButtonClass() const { return ClassOf<CSelectTBarComboArea>(); }

std::unique_ptr<CSelectComboBase> CSelectTBarComboMemb::CreateButton() {
  return std::make_unique<CSelectTBarComboMemb>();
}
const T_SELECT_BUTTON_CLASS& CSelectTBarComboMemb::GetButtonClass() const { return ClassOf<CSelectTBarComboMemb>(); }

// ---------------------------------------------------------------------------------------------
// Story combo

std::unique_ptr<CSelectComboBase> CSelectTBarComboStory::CreateButton() {
  return std::make_unique<CSelectTBarComboStory>();
}
const T_SELECT_BUTTON_CLASS& CSelectTBarComboStory::GetButtonClass() const { return ClassOf<CSelectTBarComboStory>(); }

CDBDoc* CSelectTBarComboStory::Doc() { return CDBDoc::m_pDBDoc; }

bool CSelectTBarComboStory::IsResultMode() { return IsDocInResultMode(); }

void CSelectTBarComboStory::FillStoryList() {
  ResetContent();
  CDBDoc* pDoc = Doc();
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetCurrentDB() : nullptr;
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  CClassMdul* pMdul = pDB ? pDB->GetTable<CClassMdul>() : nullptr;
  if (!pStor || !pMdul) {
    Refresh();
    return;
  }
  std::vector<UINT> keys;
  pStor->GetKeyListReverse(keys);
  const std::string postfix = CMsgDll::pfuncLoadStr("IDS_DB_STOR_FL_POSTFIX");
  size_t nLongest = 0;
  std::string longest;
  for (UINT k : keys) {
    T_STOR_D s;
    T_MDUL_D m;
    // A story whose own record or module cannot be read is skipped, and the rest are still listed.
    if (!pStor->Get(k, s) || !pMdul->Get(s.nMdulK, m)) continue;
    std::string text = pStor->IsBaseStor(k) ? s.strName : s.strName + " " + postfix;
    if (text.size() > nLongest) {
      nLongest = text.size();
      longest = text;
    }
    // The key travels as nData, which SelectItemByData and SetCurStor rely on. The text is moved
    // away here, so it must be measured before this line.
    m_items.push_back({std::move(text), k});
  }
  // The list is never narrower than the window: a window of 90 and a text of 130 give 130. With no
  // window attached the width is 0.
  m_nDroppedWidth = m_pWnd ? std::max(m_pWnd->GetWindowWidth(), m_pWnd->GetTextWidth(longest)) : 0;
  Refresh();
}

void CSelectTBarComboStory::FillResultList() {
  ResetContent();
  if (IsGroupMemberSwitchOn()) {
    // The order matters: OnSelChange goes by position, SelectCurrentResult by nData, and both take
    // 0 as "by Group".
    m_items = {{"by Group", 0}, {"by Member", 1}};
  } else if (CDBDoc* pDoc = Doc()) {
    // The result database under its name, then the slab details' temporary databases.
    m_items.push_back({CMsgDll::pfuncLoadStr("IDS_DB_POST_DB_NAME"), kPostDBId});
    const std::string detail = CMsgDll::pfuncLoadStr("IDS_DB_SLAB_DETAIL");
    for (const T_TEMP_DB_INFO& t : GetTempDBList(*pDoc->GetMDBCtrl(), kSlabDetailDBKind))
      m_items.push_back({t.strName + detail, t.nID});
  }
  Refresh();
}

void CSelectTBarComboStory::SelectItemByData(UINT nData) {
  // The first match wins. Without a match the current entry and text stay as they were and nothing
  // is redrawn.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].nData == nData) {
      SelectIndex(static_cast<int>(i));
      return;
    }
}

void CSelectTBarComboStory::SelectIndex(int nIndex) {
  // An index out of range clears entry and text. OnSelChange is not called, so following the model
  // does not write back to it.
  m_nCurSel = nIndex >= 0 && nIndex < static_cast<int>(m_items.size()) ? nIndex : -1;
  m_text = m_nCurSel >= 0 ? m_items[static_cast<size_t>(m_nCurSel)].text : std::string();
  Refresh();
}

void CSelectTBarComboStory::SelectCurrentStory() {
  CDBDoc* pDoc = Doc();
  // In result mode the list holds database ids, not story keys; a story with key 1 would otherwise
  // match kPostDBId.
  if (!pDoc || IsResultMode()) return;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetCurrentDB();
  if (pDB && pDB->GetClassStor()) SelectItemByData(pDB->GetClassStor()->GetCurStor());
}

void CSelectTBarComboStory::RefillStories() {
  FillStoryList();
  SelectCurrentStory();
}

void CSelectTBarComboStory::SelectCurrentResult() {
  if (!IsResultMode()) return;
  FillResultList();
  if (IsGroupMemberSwitchOn()) {
    // Sets the edit mode that belongs to "by Group" directly, because selecting the entry below
    // does not run OnSelChange.
    CDgnEditMode::Set(1);
    SelectItemByData(0);
  } else {
    SelectItemByData(kPostDBId);
  }
}

void CSelectTBarComboStory::Choose(int nIndex) {
  // Unlike SelectIndex, a bad index is ignored and the current entry kept.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return;
  m_nCurSel = nIndex;
  m_text = m_items[static_cast<size_t>(nIndex)].text;
  OnSelChange();
  Refresh();
}

void CSelectTBarComboStory::OnSelChange() {
  CDBDoc* pDoc = Doc();
  if (!pDoc || m_nCurSel < 0 || m_nCurSel >= static_cast<int>(m_items.size())) return;
  const UINT nData = m_items[static_cast<size_t>(m_nCurSel)].nData;
  if (!IsResultMode()) {
    DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetCurrentDB();
    CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
    // Choosing the current story again, or one that SetCurStor refuses, ends here, so the running
    // command and parameter tool are left undisturbed.
    if (!pStor || nData == pStor->GetCurStor() || !pStor->SetCurStor(nData)) return;
    CParamTool::ResetCurParamTool();
    if (I_MainFrameBase* pFrame = I_MainFrameBase::GetMySelf()) pFrame->CancelCommand();
    return;
  }
  if (IsGroupMemberSwitchOn()) {
    CDgnEditMode::Set(m_nCurSel == 0 ? 1 : 0);
    return;
  }
  // The result database is the only one: choosing it again changes nothing.
}

void CSelectTBarComboStory::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
    case UPDATE_DOCUMENT_ATTACHED:
      FillStoryList();
      SelectCurrentStory();
      break;
    case UPDATE_RECORDS_COMMITTED: {
      CDBDoc* pDoc = Doc();
      const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint);
      // A hint of another type, or none, leaves pChanges null and is ignored, as are commits to a
      // database other than the current one.
      if (!pDoc || IsResultMode() || !pChanges || pChanges->pDB != pDoc->GetMDBCtrl()->GetCurrentDB()) break;
      if (std::any_of(pChanges->codes.begin(), pChanges->codes.end(), IsStoryOrPlanCode)) RefillStories();
      break;
    }
    case UPDATE_MODELLING_MODE:
      RefillStories();
      break;
    case UPDATE_RESULT_MODE:
      FillResultList();
      SelectCurrentResult();
      break;
    case UPDATE_DOCUMENT_DETACHED:
      ResetContent();
      m_text.clear();
      Refresh();
      break;
    case UPDATE_POST_SLAB_DETAIL:
      SelectCurrentResult();
      break;
    case UPDATE_RESULT_MODE_2:
      // This hint does not tell which mode holds, so the document is asked and the matching list
      // built.
      if (!Doc()) break;
      if (IsResultMode()) {
        FillResultList();
        SelectCurrentResult();
      } else {
        RefillStories();
      }
      break;
    case UPDATE_CURRENT_STORY:
      SelectCurrentStory();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Buttons of the selection toolbar

const std::vector<T_SELECT_COMBO_BUTTON>& GetSelectComboButtons() {
  // Built on the first call and kept for the whole run, so references and row pointers handed out
  // stay valid.
  static const std::vector<T_SELECT_COMBO_BUTTON> rows = {
      {"CSelectPontComboBox", 32891, 2, 80, "CSelectTBarComboPontWrap", &ClassOf<CSelectTBarComboPont>()},
      {"CSelectLineComboBox", 32892, 2, 80, "CSelectTBarComboLineWrap", &ClassOf<CSelectTBarComboLine>()},
      {"CSelectAreaComboBox", 32893, 2, 80, "CSelectTBarComboAreaWrap", &ClassOf<CSelectTBarComboArea>()},
      {"CSelectMembComboBox", 32892, 2, 80, "CSelectTBarComboMembWrap", &ClassOf<CSelectTBarComboMemb>()},
      {"CSelectStoryComboBox", 33111, 3, 90, "CSelectTBarComboStoryWrap", &ClassOf<CSelectTBarComboStory>(), 120},
  };
  return rows;
}

// Looks up by class name, case-sensitively, since the command number is shared by two rows. An
// unknown name gives null.
const T_SELECT_COMBO_BUTTON* FindSelectComboButton(const std::string& className) {
  for (const T_SELECT_COMBO_BUTTON& b : GetSelectComboButtons())
    if (className == b.className) return &b;
  return nullptr;
}

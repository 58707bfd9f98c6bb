/*
 * Runs two forms on the story and plan tables: one adds, deletes and edits stories, the other does
 * so for plans. In both, GetRowKeys fixes the row order, and the other methods turn a row number
 * into a key through it, so rows and keys must come from the same state of the table. Act finds
 * the key, checks the values and makes its table changes inside RunStep, returning an empty text
 * or a message. The current story is set outside such a step, and the plan form makes a plan
 * current by way of a story that uses it.
 */
#include "src/dialogs/planstorydlg.h"

#include <algorithm>

#include "platform/base/autoidmaker.h"
#include "platform/base/modal.h"
#include "platform/base/updatebus.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/modelercore.h"
#include "platform/db/modelerdelete.h"

namespace {

// The current story, told to the views, the trees and the story combo.
void SetCurrentStoryOfForm(CClassStor* p, UINT nKey) {
  // Views are told only when the current story really changes: choosing the one already current,
  // or a refused change, sends nothing.
  if (p->GetCurStor() != nKey && p->SetCurStor(nKey)) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
}

}  // namespace

CCmdPlanStoryDlgMain::CCmdPlanStoryDlgMain(DB_CDataBase* pDB) : CModelForm(pDB) {}

// Null without a model. Act tests this once, so the helpers it calls use the table without asking
// again.
CClassStor* CCmdPlanStoryDlgMain::Stor() const { return m_pDB ? m_pDB->GetClassStor() : nullptr; }

std::string CCmdPlanStoryDlgMain::GetTitle() const { return Text("IDS_FORM_STORY_TITLE"); }

std::vector<std::string> CCmdPlanStoryDlgMain::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_STORY_COL_LEVEL"), Text("IDS_FORM_STORY_COL_HEIGHT"),
          Text("IDS_FORM_STORY_COL_TOP"), Text("IDS_FORM_STORY_COL_CURRENT")};
}

// Rows run against the order of GetKeyList. Code that wants the last story of the list, such as
// NextStoryName, must take that list and not the rows.
std::vector<UINT> CCmdPlanStoryDlgMain::GetRowKeys() const {
  std::vector<UINT> keys;
  if (const CClassStor* p = Stor()) p->GetKeyListReverse(keys);
  return keys;
}

// Gives -1 for a key that has no row, the same value that Act uses for no focus.
int CCmdPlanStoryDlgMain::RowOfKey(UINT nKey) const {
  const std::vector<UINT> keys = GetRowKeys();
  auto it = std::find(keys.begin(), keys.end(), nKey);
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

// Both levels are asked from the table for each story, while the height comes from the record
// itself. The star marks the one current story.
std::vector<std::vector<std::string>> CCmdPlanStoryDlgMain::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassStor* p = Stor();
  if (!p) return rows;
  const UINT nCur = p->GetCurStor();
  for (UINT k : GetRowKeys()) {
    const T_STOR_D* r = p->Find(k);
    rows.push_back({r->strName, Num(LengthShown(p->GetStorStartLevel(k))), Num(LengthShown(r->dHeight)),
                    Num(LengthShown(p->GetStorTopLevel(k))), k == nCur ? "*" : ""});
  }
  return rows;
}

// Key 0 comes first and stands for no material. The position in this list is the choice number of
// the form: with materials 3 and 7 the choices 0, 1 and 2 mean the keys 0, 3 and 7. GetFields,
// GetRowValues and Act depend on this same order.
std::vector<UINT> CCmdPlanStoryDlgMain::GetMaterialKeys() const {
  std::vector<UINT> keys{0};
  if (const CClassMatl* p = m_pDB ? m_pDB->GetTable<CClassMatl>() : nullptr)
    for (const auto& [k, r] : p->GetRecords()) keys.push_back(k);
  return keys;
}

std::vector<T_MODEL_FORM_FIELD> CCmdPlanStoryDlgMain::GetFields() const {
  T_MODEL_FORM_FIELD matl{"matl", Text("IDS_FORM_STORY_MATERIAL"), {}};
  // Without a material table the list holds key 0 alone, so the lookup of a name is not reached.
  for (UINT k : GetMaterialKeys())
    matl.choices.push_back(k == 0 ? Text("IDS_FORM_STORY_NO_MATERIAL") : m_pDB->GetTable<CClassMatl>()->Find(k)->strName);
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}}, {"height", Text("IDS_FORM_STORY_COL_HEIGHT"), {}}, matl};
}

// The flag is true for the actions that Act refuses without a chosen row. Adding above works
// without one.
std::vector<T_MODEL_FORM_ACTION> CCmdPlanStoryDlgMain::GetActions() const {
  return {{"addAbove", Text("IDS_FORM_STORY_ADD_ABOVE"), false},
          {"insertBelow", Text("IDS_FORM_STORY_INSERT_BELOW"), true},
          {"delete", Text("IDS_FORM_DELETE"), true},
          {"rename", Text("IDS_FORM_RENAME"), true},
          {"height", Text("IDS_FORM_STORY_SET_HEIGHT"), true},
          {"material", Text("IDS_FORM_STORY_SET_MATERIAL"), true},
          {"current", Text("IDS_FORM_SET_CURRENT"), true}};
}

T_FORM_VALUES CCmdPlanStoryDlgMain::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  const CClassStor* p = Stor();
  if (!p || nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  const T_STOR_D* r = p->Find(keys[static_cast<size_t>(nRow)]);
  const std::vector<UINT> matls = GetMaterialKeys();
  // A material key that is no longer in the table shows as choice 0, no material.
  const auto it = std::find(matls.begin(), matls.end(), r->nMatlK);
  return {{"name", r->strName},
          {"height", Num(LengthShown(r->dHeight))},
          {"matl", std::to_string(it == matls.end() ? 0 : it - matls.begin())}};
}

// Counts on from the last story's name once there are at least two stories; with one or none it
// starts from the fixed text. Names already in use are stepped over, so the result passes
// CheckName.
std::string CCmdPlanStoryDlgMain::NextStoryName() const {
  const CClassStor* p = Stor();
  if (!p) return {};
  std::vector<UINT> keys;
  p->GetKeyList(keys);
  std::string start = Text("IDS_FORM_STORY_NAME_START");
  if (keys.size() > 1) start = p->Find(keys.back())->strName;
  std::string name = CAutoIDMaker::GetNextName(start, 1);
  while (p->GetKey(name) != 0) name = CAutoIDMaker::GetNextName(name, 1);
  return name;
}

// A rename passes the story's own key as the exception, so keeping its name is not a clash. An
// added story passes 0, and then any story with that name is one.
std::string CCmdPlanStoryDlgMain::CheckName(const std::string& name, UINT nExceptK) const {
  if (name.empty()) return Text("IDS_FORM_NAME_EMPTY");
  const UINT nSame = Stor()->GetKey(name);
  if (nSame != 0 && nSame != nExceptK) return Text("IDS_FORM_NAME_TAKEN_s", {name});
  return {};
}

// Key 0 as the reference means that no row is chosen: the story then goes to the end of the order.
// Values are checked before the step starts, and an empty name is replaced by the next free one,
// while an empty name in a rename is an error.
std::string CCmdPlanStoryDlgMain::AddStory(UINT nRefK, bool bBelow, const T_FORM_VALUES& values) {
  CClassStor* p = Stor();
  double dHeight = 0.0;
  std::string error = ReadField(values, "height", Text("IDS_FORM_STORY_COL_HEIGHT"), dHeight, false, true);
  if (!error.empty()) return error;
  std::string name = Get(values, "name");
  if (name.empty()) name = NextStoryName();
  if (!(error = CheckName(name, 0)).empty()) return error;
  // Nothing may go below the base story, which would otherwise no longer be the lowest.
  if (bBelow && p->IsBaseStor(nRefK)) return Text("IDS_FORM_STORY_BELOW_BASE");

  T_STOR_D rec;
  // The new story takes its module, plan and material keys from the chosen story or, without one,
  // from the last in the list. With no story at all the lookup finds nothing and the record keeps
  // its defaults.
  const UINT nTemplateK = nRefK != 0 ? nRefK : [&] {
    std::vector<UINT> keys;
    p->GetKeyList(keys);
    return keys.empty() ? 0u : keys.back();
  }();
  if (const T_STOR_D* t = p->Find(nTemplateK)) {
    rec.nMdulK = t->nMdulK;
    rec.nPlanK = t->nPlanK;
    rec.nMatlK = t->nMatlK;
  }
  rec.strName = name;
  rec.dHeight = LengthStored(dHeight);
  // The place in the story order: above the chosen story, or at its place when below it.
  const int nSeq = nRefK != 0 ? p->GetSeq(nRefK) : static_cast<int>(p->GetCount());
  // For a chosen story at place 2, above gives 3 and below gives 2, which moves the chosen story
  // up by one. Without a choice the count stands in for the place: 5 stories give 6.
  const int nPos = bBelow ? nSeq : nSeq + 1;
  return RunStep(Text("IDS_FORM_STORY_STEP_ADD_s", {name}), [&]() -> std::string {
    if (!p->TR_Insert({rec}, nPos)) return Text("IDS_FORM_STEP_REFUSED");
    // The row can be looked up only after the insertion, and by name, since the insertion gives no
    // key back here.
    m_nFocusRow = RowOfKey(p->GetKey(name));
    return {};
  });
}

// Refuses the base story, and asks before deleting one that holds anything. A no returns a message
// and changes nothing. The nodes and members of the story go first, then the story itself, in one
// step.
std::string CCmdPlanStoryDlgMain::DeleteStory(UINT nKey) {
  CClassStor* p = Stor();
  if (p->IsBaseStor(nKey)) return Text("IDS_FORM_STORY_DELETE_BASE");
  const std::string name = p->Find(nKey)->strName;
  std::vector<UINT> ponts, membs;
  if (!p->IsEmptyStory(nKey)) {
    if (AfxMessageBox(Text("IDS_FORM_STORY_DELETE_WITH_MEMBERS_s", {name}), MB_YESNO) != IDYES)
      return Text("IDS_FORM_STORY_HOLDS_MEMBERS_s", {name});
    // Keys are gathered before any deletion, because deleting while walking the same records could
    // upset the loop.
    for (const auto& [k, r] : m_pDB->GetClassPont()->GetRecords())
      if (r.nStorK == nKey) ponts.push_back(k);
    for (const auto& [k, r] : m_pDB->GetClassMemb()->GetRecords())
      if (r.nStorK == nKey) membs.push_back(k);
  }
  // Read before the step, since afterwards the deleted story can no longer be relied on to be the
  // current one.
  const UINT nCur = p->GetCurStor();
  std::string error = RunStep(Text("IDS_FORM_STORY_STEP_DELETE_s", {name}), [&]() -> std::string {
    if (!ponts.empty() || !membs.empty()) {
      CModelerCore core(m_pDB);
      CModelerDelete(core).Delete(ponts, membs);
      // Members of other stories standing on the nodes went with them; what still names the
      // story (nodes no member used) goes as well.
      std::vector<UINT> left;
      for (const auto& [k, r] : m_pDB->GetClassPont()->GetRecords())
        if (r.nStorK == nKey) left.push_back(k);
      if (!left.empty()) CModelerDelete(core).Delete(left, {});
    }
    // Tested again after the deletions: if something still belongs to the story, the step is
    // refused rather than leaving nodes or members that name a missing story.
    if (!p->IsEmptyStory(nKey) || !p->TR_Del(nKey)) return Text("IDS_FORM_STEP_REFUSED");
    return {};
  });
  // Only a successful deletion of the current story moves the current one, to the base story,
  // which cannot be deleted here.
  if (error.empty() && nCur == nKey) SetCurrentStoryOfForm(p, p->GetBaseStor());
  return error;
}

// Changes the record first and the members after it, both in one step, because the members' new
// coordinates depend on the levels that the new height gives.
std::string CCmdPlanStoryDlgMain::SetHeight(UINT nKey, const T_FORM_VALUES& values) {
  CClassStor* p = Stor();
  double dHeight = 0.0;
  std::string error = ReadField(values, "height", Text("IDS_FORM_STORY_COL_HEIGHT"), dHeight, false, true);
  if (!error.empty()) return error;
  T_STOR_D rec = *p->Find(nKey);
  rec.dHeight = LengthStored(dHeight);
  return RunStep(Text("IDS_FORM_STORY_STEP_HEIGHT_s", {rec.strName}), [&]() -> std::string {
    if (!p->TR_Modify(nKey, rec)) return Text("IDS_FORM_STEP_REFUSED");
    // Nodes keep their offsets from their stories; the positions the members keep of their
    // nodes follow the moved levels.
    CClassMemb* pMemb = m_pDB->GetClassMemb();
    std::vector<UINT> keys;
    std::vector<T_MEMB_D> recs;
    for (const auto& [k, r] : pMemb->GetRecords()) {
      // Works on a copy and compares it with the stored record, so only members that really moved
      // are written. They are written after the loop, which keeps the records unchanged while they
      // are walked.
      T_MEMB_D m = r;
      pMemb->UpdateCoords(m);
      if (!(m.coords == r.coords)) {
        keys.push_back(k);
        recs.push_back(std::move(m));
      }
    }
    if (!keys.empty() && !pMemb->TR_Modify(keys, recs)) return Text("IDS_FORM_STEP_REFUSED");
    return {};
  });
}

// A row out of range becomes key 0. Only adding above accepts that, so it is handled before the
// test that asks for a row; an unknown action without a row gets the message about the row.
std::string CCmdPlanStoryDlgMain::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassStor* p = Stor();
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  const UINT nKey = nRow >= 0 && static_cast<size_t>(nRow) < keys.size() ? keys[static_cast<size_t>(nRow)] : 0;
  m_nFocusRow = -1;
  if (strAction == "addAbove") return AddStory(nKey, false, values);
  if (nKey == 0) return Text("IDS_FORM_CHOOSE_ROW");
  if (strAction == "insertBelow") return AddStory(nKey, true, values);
  if (strAction == "delete") return DeleteStory(nKey);
  if (strAction == "rename") {
    T_STOR_D rec = *p->Find(nKey);
    const std::string name = Get(values, "name");
    std::string error = CheckName(name, nKey);
    if (!error.empty()) return error;
    // An unchanged name ends here with success and without a step.
    if (name == rec.strName) return {};
    rec.strName = name;
    return RunStep(Text("IDS_FORM_STORY_STEP_RENAME_s", {name}), [&]() -> std::string {
      return p->TR_Modify(nKey, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
  }
  if (strAction == "height") return SetHeight(nKey, values);
  if (strAction == "material") {
    const std::vector<UINT> matls = GetMaterialKeys();
    double d = -1.0;
    // With 3 choices the values 0, 1 and 2 pass, while 3 and 1.5 are refused. The range is tested
    // first, so the casts below and the index into the list stay within bounds.
    if (!ReadNumber(Get(values, "matl"), d) || d < 0 || d >= static_cast<double>(matls.size()) ||
        d != static_cast<int>(d))
      return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_STORY_MATERIAL")});
    T_STOR_D rec = *p->Find(nKey);
    rec.nMatlK = matls[static_cast<size_t>(d)];
    // Choosing the material the story already has makes no step.
    if (rec == *p->Find(nKey)) return {};
    m_nFocusRow = nRow;
    return RunStep(Text("IDS_FORM_STORY_STEP_MATERIAL_s", {rec.strName}), [&]() -> std::string {
      return p->TR_Modify(nKey, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
  }
  if (strAction == "current") {
    SetCurrentStoryOfForm(p, nKey);
    return {};
  }
  return Text("IDS_FORM_UNKNOWN_ACTION");
}

// ---------------------------------------------------------------------------------------------

std::string CCmdChangeCurPlanDlg::GetTitle() const { return Text("IDS_FORM_PLAN_TITLE"); }

std::vector<std::string> CCmdChangeCurPlanDlg::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_PLAN_COL_STORIES"), Text("IDS_FORM_STORY_COL_CURRENT")};
}

// In the table's own order, not reversed as for the stories. Empty without a model, which makes
// each row number out of range for GetRowValues.
std::vector<UINT> CCmdChangeCurPlanDlg::GetRowKeys() const {
  std::vector<UINT> keys;
  if (const CClassPlan* p = m_pDB ? m_pDB->GetTable<CClassPlan>() : nullptr) p->GetKeyList(keys);
  return keys;
}

std::vector<std::vector<std::string>> CCmdChangeCurPlanDlg::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassPlan* pPlan = m_pDB ? m_pDB->GetTable<CClassPlan>() : nullptr;
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pPlan || !pStor) return rows;
  const UINT nCur = pPlan->GetCurPlan();
  for (UINT k : GetRowKeys()) {
    std::vector<UINT> stories;
    // A plan can serve several stories. Their names are joined with commas, and the cell stays
    // empty for a plan that none uses.
    pStor->GetKeyListByPlanK(k, stories);
    std::string names;
    for (UINT s : stories) names += (names.empty() ? "" : ", ") + pStor->Find(s)->strName;
    rows.push_back({pPlan->Find(k)->strName, names, k == nCur ? "*" : ""});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CCmdChangeCurPlanDlg::GetFields() const {
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CCmdChangeCurPlanDlg::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"delete", Text("IDS_FORM_DELETE"), true},
          {"rename", Text("IDS_FORM_RENAME"), true},
          {"current", Text("IDS_FORM_SET_CURRENT"), true}};
}

// Starts from the fixed text each time and takes the first free name, so the name of a deleted
// plan can come back. Story names count on from the last story instead.
std::string CCmdChangeCurPlanDlg::NextPlanName() const {
  const CClassPlan* p = m_pDB ? m_pDB->GetTable<CClassPlan>() : nullptr;
  if (!p) return {};
  std::string name = CAutoIDMaker::GetNextName(Text("IDS_FORM_PLAN_NAME_START"), 1);
  while (p->GetKey(name) != 0) name = CAutoIDMaker::GetNextName(name, 1);
  return name;
}

T_FORM_VALUES CCmdChangeCurPlanDlg::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  return {{"name", m_pDB->GetTable<CClassPlan>()->Find(keys[static_cast<size_t>(nRow)])->strName}};
}

// Adding comes before the row test because it needs no row. The other actions keep the focus on
// the chosen row, also when they are refused, except for a deletion that goes ahead.
std::string CCmdChangeCurPlanDlg::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassPlan* pPlan = m_pDB ? m_pDB->GetTable<CClassPlan>() : nullptr;
  CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pPlan || !pStor) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  if (strAction == "add") {
    T_PLAN_D rec;
    rec.strName = Get(values, "name");
    if (rec.strName.empty()) rec.strName = NextPlanName();
    if (pPlan->GetKey(rec.strName) != 0) return Text("IDS_FORM_NAME_TAKEN_s", {rec.strName});
    // The key is fetched before the step so that the new row can be found by it afterwards.
    const UINT nNew = pPlan->GetNewKey();
    std::string error = RunStep(Text("IDS_FORM_PLAN_STEP_ADD_s", {rec.strName}), [&]() -> std::string {
      return pPlan->TR_Add(nNew, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
    if (error.empty()) {
      const std::vector<UINT> now = GetRowKeys();
      m_nFocusRow = static_cast<int>(std::find(now.begin(), now.end(), nNew) - now.begin());
    }
    return error;
  }
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return Text("IDS_FORM_CHOOSE_ROW");
  const UINT nKey = keys[static_cast<size_t>(nRow)];
  m_nFocusRow = nRow;
  if (strAction == "delete") {
    // A story keeps its plan: a plan that a story uses stays.
    const std::string name = pPlan->Find(nKey)->strName;
    std::vector<UINT> stories;
    pStor->GetKeyListByPlanK(nKey, stories);
    if (!stories.empty()) return Text("IDS_FORM_PLAN_IN_USE_ss", {name, pStor->Find(stories.front())->strName});
    // The row is about to go, so the focus is dropped only once the plan is known to be unused.
    m_nFocusRow = -1;
    return RunStep(Text("IDS_FORM_PLAN_STEP_DELETE_s", {name}), [&]() -> std::string {
      return pPlan->TR_Del(nKey) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
  }
  if (strAction == "rename") {
    const std::string name = Get(values, "name");
    if (name.empty()) return Text("IDS_FORM_NAME_EMPTY");
    const UINT nSame = pPlan->GetKey(name);
    // The plan's own key is let through, so its present name is not reported as taken.
    if (nSame != 0 && nSame != nKey) return Text("IDS_FORM_NAME_TAKEN_s", {name});
    T_PLAN_D rec = *pPlan->Find(nKey);
    rec.strName = name;
    return RunStep(Text("IDS_FORM_PLAN_STEP_RENAME_s", {name}), [&]() -> std::string {
      return pPlan->TR_Modify(nKey, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
  }
  if (strAction == "current") {
    std::vector<UINT> stories;
    pStor->GetKeyListByPlanK(nKey, stories);
    // A plan becomes current through the first story that uses it, so one without a story cannot
    // be chosen.
    if (stories.empty()) return Text("IDS_FORM_PLAN_NO_STORY_s", {pPlan->Find(nKey)->strName});
    SetCurrentStoryOfForm(pStor, stories.front());
    return {};
  }
  return Text("IDS_FORM_UNKNOWN_ACTION");
}

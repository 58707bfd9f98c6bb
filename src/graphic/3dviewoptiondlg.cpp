/*
 * Holds the option dialog's state and moves it between the view, the controls' data and the model.
 * OnInitDialog needs the view set beforehand and must run before anything is collected:
 * CollectOptions reads the list that FillOptionList built and takes a switch missing from it as
 * off. Option edits travel from the list to the copy, then into the view or views, followed by a
 * repaint. A story choice bypasses the copy and changes the model directly, then notifies the
 * document's views.
 */
#include "3dviewoptiondlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "src/graphic/3dview.h"
#include "src/graphic/viewtext.h"

namespace {

// Set only while DoModal runs. DoModal saves the previous value and puts it back, so a dialog
// opened inside another hands the pointer back to the outer one.
C3DViewOptionDlg* g_pRunningOptionDlg = nullptr;

// The result database's id in the database combo.
constexpr UINT kResultDBId = DBKIND_POST;

// Gives null for a null view and also when the view's document is not a CDBDoc, so callers need a
// single test.
CDBDoc* DocOf(const C3DView* pView) { return pView ? dynamic_cast<CDBDoc*>(pView->GetDocument()) : nullptr; }

}  // namespace

const std::vector<C3DViewOptionDlg::T_OPTION_ITEM>& C3DViewOptionDlg::GetOptionItems() {
  using O = T_3DVIEW_DISP_OPTION;
  // The number in each row links a list line to its switch in IsItemChecked, which stops at the
  // first match, so the numbers must stay unique. Row 4, for instance, both shows and writes
  // bMember. Row order is the order of the list.
  static const std::vector<T_OPTION_ITEM> items = {
      {"IDS_MAIN_3DDLG_Grid", 0, &O::bPointGrid},
      {"IDS_MAIN_3DDLG_Point", 1, &O::bPoint},
      {"IDS_MAIN_3DDLG_Member", 4, &O::bMember},
      {"IDS_MAIN_3DDLG_Point_No", 5, &O::bPointNo},
      {"IDS_MAIN_3DDLG_Member_No", 6, &O::bMembLabel1},
      {"IDS_MAIN_3DDLG_Point_Key", 7, &O::bPointKey},
      {"IDS_MAIN_3DDLG_Member_Key", 10, &O::bMembLabel2},
      {"IDS_MAIN_3DDLG_Tracing_Center", 11, &O::bDmlnCenter},
      {"IDS_MAIN_3DDLG_Tracing_Other", 12, &O::bDmlnWall},
      {"IDS_MAIN_3DDLG_Supports", 20, &O::bSupport},
      {"IDS_MAIN_3DDLG_Wall_Opening", 21, &O::bWallOpening},
      {"IDS_MAIN_3DDLG_Area_Load", 40, &O::bAreaLoad},
      {"IDS_MAIN_3DDLG_Perspective", 100, &O::bPerspective},
      {"IDS_MAIN_3DDLG_Shrink", 101, &O::bShrink},
      {"IDS_MAIN_3DDLG_Hidden", 102, &O::bHideLine},
      {"IDS_MAIN_3DDLG_Hidden_Thickness", 103, &O::bShapeOption},
  };
  return items;
}

BOOL C3DViewOptionDlg::OnInitDialog() {
  if (!m_pView) return FALSE;
  // Taken afresh at each opening, so edits left over from a run that was not applied are dropped.
  m_copy = m_pView->GetDispOption();
  CDBDoc* pDoc = DocOf(m_pView);
  const DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  m_dmlnSets.clear();
  // The name is the text and the table key the item data; a combo's selection is an index into
  // this vector, not a key.
  if (const CClassTrln* pTrln = pDB ? pDB->GetTable<CClassTrln>() : nullptr)
    for (const auto& [key, rec] : pTrln->GetRecords()) m_dmlnSets.emplace_back(rec.strName, key);
  m_stories.clear();
  if (const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr)
    for (const auto& [key, rec] : pStor->GetRecords()) m_stories.emplace_back(rec.strName, key);
  // The two combos exclude each other: the story can be changed outside result mode only, the
  // database inside it only.
  const bool bPost = pDoc && pDoc->IsPostMode();
  m_bStoryEnabled = !bPost;
  m_bDBEnabled = bPost;
  m_dbs.clear();
  if (bPost) m_dbs.emplace_back(CMsgDll::pfuncLoadStr("IDS_MAIN_3DDLG_Result_DB"), kResultDBId);
  FillOptionList();
  m_bApplyAll = true;
  return TRUE;
}

void C3DViewOptionDlg::FillOptionList() {
  m_list.clear();
  for (const T_OPTION_ITEM& item : GetOptionItems())
    m_list.push_back({CMsgDll::pfuncLoadStr(item.key), item.nData, m_copy.*item.field != 0});
  // The first set is the fallback when the copy names no set or one that is gone. With sets keyed
  // 3 and 8, a stored 8 selects index 1, while a stored 5 stays at index 0.
  m_nDmlnSel = m_dmlnSets.empty() ? -1 : 0;
  if (m_copy.nDmlnSet != 0)
    for (size_t i = 0; i < m_dmlnSets.size(); ++i)
      if (m_dmlnSets[i].second == m_copy.nDmlnSet) m_nDmlnSel = static_cast<int>(i);
  m_nStorySel = -1;
  const UINT nStory = m_pView ? m_pView->GetStory() : 0;
  for (size_t i = 0; i < m_stories.size(); ++i)
    if (m_stories[i].second == nStory) m_nStorySel = static_cast<int>(i);
  m_nDBSel = m_dbs.empty() ? -1 : 0;
}

BOOL C3DViewOptionDlg::IsItemChecked(int nData) const {
  for (const T_LIST_ITEM& item : m_list)
    if (item.nData == nData) return item.bChecked ? TRUE : FALSE;
  return FALSE;
}

void C3DViewOptionDlg::CollectOptions() {
  for (const T_OPTION_ITEM& item : GetOptionItems()) m_copy.*item.field = IsItemChecked(item.nData);
  // An index outside the combo, such as -1 when there are no sets, is stored as set 0.
  m_copy.nDmlnSet = m_nDmlnSel >= 0 && m_nDmlnSel < static_cast<int>(m_dmlnSets.size()) ? m_dmlnSets[m_nDmlnSel].second : 0;
  if (m_pView) m_pView->GetDispOption() = m_copy;
}

void C3DViewOptionDlg::OnApply() {
  CollectOptions();
  if (!m_pView) return;
  if (!m_bApplyAll) {
    m_pView->Repaint();
    return;
  }
  CDocument* pDoc = m_pView->GetDocument();
  if (!pDoc) {
    m_pView->Repaint();
    return;
  }
  // The loop runs over its own copy of the view list, and the cast passes over views of other
  // kinds.
  const std::vector<CView*> views = pDoc->GetViews();
  for (CView* v : views)
    if (auto* p3D = dynamic_cast<C3DView*>(v)) {
      p3D->GetDispOption() = m_copy;
      p3D->Repaint();
    }
}

void C3DViewOptionDlg::OnOK() {
  // Without the apply-to-all switch the options are stored in this view but no repaint is
  // requested here.
  if (m_bApplyAll)
    OnApply();
  else
    CollectOptions();
}

void C3DViewOptionDlg::OnStoryChanged() {
  if (!m_bStoryEnabled || m_nStorySel < 0 || m_nStorySel >= static_cast<int>(m_stories.size())) return;
  const UINT nStory = m_stories[m_nStorySel].second;
  CDBDoc* pDoc = DocOf(m_pView);
  if (!nStory || !pDoc) return;
  CClassStor* pStor = pDoc->GetMDBCtrl()->GetDB()->GetClassStor();
  // Choosing the story that is already current, or one the table does not accept, ends here, so
  // views are notified only after a real change.
  if (pStor->GetCurStor() == nStory || !pStor->SetCurStor(nStory)) return;
  pDoc->UpdateAllViews(nullptr, UPDATE_CURRENT_STORY, nullptr);
}

void C3DViewOptionDlg::OnDBChanged() {
  CDBDoc* pDoc = DocOf(m_pView);
  if (!pDoc || !pDoc->IsPostMode() || m_nDBSel < 0 || m_nDBSel >= static_cast<int>(m_dbs.size())) return;
  // The controller holds one result database: choosing it leaves it the result database.
}

void C3DViewOptionDlg::PrintCommandList() {
  CDBDoc* pDoc = DocOf(m_pView);
  if (!pDoc) return;
  const std::string format = CMsgDll::pfuncLoadStr("IDS_MAIN_3DDLG_No_3D_S");
  for (const CClassBase* pTable : pDoc->GetMDBCtrl()->GetDB()->GetClassList())
    GMsgOutNF(FormatTextArgs(format, {std::to_string(pTable->GetUndoCode(DBOP_CMD)), pTable->GetDataName()}));
}

int C3DViewOptionDlg::DoModal() {
  C3DViewOptionDlg* pPrev = g_pRunningOptionDlg;
  g_pRunningOptionDlg = this;
  OnInitDialog();
  ModalRequest req;
  req.kind = "C3DViewOptionDlg";
  const int nCode = RunModal(req).code;
  g_pRunningOptionDlg = pPrev;
  return nCode;
}

C3DViewOptionDlg* C3DViewOptionDlg::GetRunning() { return g_pRunningOptionDlg; }

// SE: truss sets of truss members, option R deletes the sets of the selected members, option
// ED edits one set in truss edit mode through the modeless dialog 8075.
#include "src/edit/edittrussset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/truss/trusseditmemb.h"

namespace {

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The factory set by SetWindowMaker. While it is empty, Create builds the dialog without a window
// and Show does nothing.
CMainTrussEditDlg::WndMaker& Maker() {
  static CMainTrussEditDlg::WndMaker maker;
  return maker;
}

// The truss sets of the members, without zeros and repeats, in the members' order.
std::vector<UINT> TrussSetsOf(const CClassMemg& memg, const std::vector<UINT>& membs) {
  // For a member the first truss set that holds it counts. Members in sets 5, 3, 5 and none give
  // 5, 3. The order matters, as SE edits the front one.
  std::vector<UINT> sets;
  for (UINT m : membs) {
    UINT nSet = 0;
    for (const auto& [k, r] : memg.GetRecords())
      if (r.nKind == T_MEMG_D::KIND_TRUSS_SET && std::find(r.membs.begin(), r.membs.end(), m) != r.membs.end()) {
        nSet = k;
        break;
      }
    if (nSet != 0 && std::find(sets.begin(), sets.end(), nSet) == sets.end()) sets.push_back(nSet);
  }
  return sets;
}

}  // namespace

void CMainTrussEditDlg::SetWindowMaker(WndMaker maker) { Maker() = std::move(maker); }

CMainTrussEditDlg* CMainTrussEditDlg::Find() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  return pDoc ? static_cast<CMainTrussEditDlg*>(pDoc->GetDlgCtrl()->GetDlg(IDD)) : nullptr;
}

// The object owns itself: it is made here and deleted by PostNcDestroy. When its window cannot be
// made, it is deleted before it is registered or switches truss edit mode on, so nothing else has
// to be undone.
CMainTrussEditDlg* CMainTrussEditDlg::Create(CDBDoc* pDoc) {
  if (!pDoc) return nullptr;
  auto* pDlg = new CMainTrussEditDlg(pDoc);
  if (Maker()) {
    pDlg->m_pWnd = Maker()(pDlg);
    if (!pDlg->m_pWnd) {
      delete pDlg;
      return nullptr;
    }
  }
  pDoc->GetDlgCtrl()->Register(IDD, pDlg, [pDlg] { pDlg->Close(); });
  pDlg->OnInitDialog();
  return pDlg;
}

void CMainTrussEditDlg::OnInitDialog() { CTrussEditMemb::GetInstance()->SetTrussEditMode(1); }

void CMainTrussEditDlg::Show() {
  if (!m_pWnd) return;
  m_pWnd->ShowWnd(true);
  m_pWnd->MoveToViewCorner();
}

void CMainTrussEditDlg::OnAddTrussMemb() { CTrussEditMemb::GetInstance()->AddTrussMemb(); }
void CMainTrussEditDlg::OnSubtractTrussMemb() { CTrussEditMemb::GetInstance()->SubtractTrussMemb(); }

void CMainTrussEditDlg::OnCancelAllEdit() {
  if (AfxMessageBox("전체 편집을 취소합니다.\n 변경사항을 취소하려면 [예]를 클릭하십시오. \n 명령을 취소하려면 "
                    "[아니오]를 클릭하십시오",
                    MB_YESNO) != IDYES)
    return;
  CTrussEditMemb::GetInstance()->CancelTrussEditData();
  Close();
}

// Both answers close the dialog: Yes writes the edits, another answer drops them.
void CMainTrussEditDlg::OnSaveAllEdit() {
  if (AfxMessageBox("전체 편집을 저장합니다.\n 변경사항을 저장하려면 [예]를 클릭하십시오. \n 명령을 취소하려면 "
                    "[아니오]를 클릭하십시오",
                    MB_YESNO) == IDYES)
    CTrussEditMemb::GetInstance()->AddToDB();
  else
    CTrussEditMemb::GetInstance()->CancelTrussEditData();
  Close();
}

// The window pointer is cleared before DetachLogic, so the object no longer refers to a window
// that is being detached. PostNcDestroy deletes the object, so nothing may touch it after this
// call.
void CMainTrussEditDlg::Close() {
  if (m_pWnd) {
    ITrussEditWnd* pWnd = m_pWnd;
    m_pWnd = nullptr;
    pWnd->DetachLogic();
  }
  PostNcDestroy();
}

void CMainTrussEditDlg::PostNcDestroy() {
  CTrussEditMemb::GetInstance()->SetTrussEditMode(0);
  // The entry is removed when it still points to this object, so another dialog registered under
  // the same id is not taken out.
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(IDD) == this) m_pDoc->GetDlgCtrl()->Remove(IDD);
  m_pDoc = nullptr;
  delete this;
}

// ---------------------------------------------------------------------------------------------
// SE

int CCommandHelper::CmdPropMembSet(const std::string* text) {
  // Step 1 reads the selection and step 2 makes a set or takes an option. R leads to step 3, ED
  // through step 4 to step 5, where the edit dialog opens.
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  CClassMemg* pMemg = pDB ? pDB->GetTable<CClassMemg>() : nullptr;
  if (!pMemg) return 0;
  std::vector<UINT>& keys = m_aSelMemb;
  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    if (!I_ModelBase::GetCurMySelfST()) return 0;
    GetSelectedMembers(keys);
    m_nStep = 2;
    if (keys.empty()) {
      SetPrompt(Text("IDS_MAIN_CMD_PROP_MEMB_SET_CMD"));
      m_bWaiting = TRUE;
      return 1;
    }
    // The text that came with step 1 is dropped, so it cannot be taken for R or ED, and the
    // selection goes straight on to making a set.
    text = nullptr;
  }
  const std::string answer = text ? *text : std::string();
  if (m_nStep == 2 && answer == "R") {
    SetPrompt(Text("IDS_MAIN_SELECT_MEMBER"));
    m_nStep = 3;
    m_bWaiting = TRUE;
    return 1;
  }
  // This does not return: step 4 below runs in the same call and asks for the set.
  if (m_nStep == 2 && answer == "ED") {
    SetPrompt(Text("IDS_MAIN_SELECT_MEMBER"));
    m_nStep = 4;
  }
  if (m_nStep == 4) {
    SetPrompt(Text("IDS_MAIN_ENTER_TRUSS_SET_CMD"));
    m_nStep = 5;
    m_bWaiting = TRUE;
    return 1;
  }
  if (m_nStep == 5) {
    if (!I_ModelBase::GetCurMySelfST()) return 0;
    GetSelectedMembers(keys);
    if (keys.empty()) {
      EndCommand(TRUE, TRUE);
      return 1;
    }
    m_bWaiting = FALSE;
    const std::vector<UINT> sets = TrussSetsOf(*pMemg, keys);
    if (sets.empty()) {
      AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_TRUSS_SET");
      // Wait for a new selection instead of testing this one again at every Enter.
      ClearSelection();
      SetPrompt(Text("IDS_MAIN_ENTER_TRUSS_SET_CMD"));
      m_bWaiting = TRUE;
      return 1;
    }
    CTrussEditMemb* pTruss = CTrussEditMemb::GetInstance();
    // One set is edited at a time, that of the first selected member that belongs to one.
    pTruss->SetTrussSetKey(sets.front());
    CMainTrussEditDlg* pDlg = CMainTrussEditDlg::Find();
    if (pDlg)
      pTruss->CancelTrussEditData();  // the open dialog now edits this set
    else if (!(pDlg = CMainTrussEditDlg::Create(pDoc)))
      return 0;
    pDlg->Show();
    // The command is over at this point, while the modeless dialog stays open and carries the
    // editing on.
    m_nStep = 0;
    ResetPrompt();
    return 1;
  }
  // Step 2 (make a set) or step 3 (delete the sets of the members).
  if (keys.size() < 2) GetSelectedMembers(keys);
  m_bWaiting = FALSE;
  ResetViewSelectMode();
  // The minimum of two is tested after this filter, so one truss member picked together with a
  // member of another type ends the command.
  pDB->GetClassMemb()->FilterByMembType(std::vector<int>{251, 252}, keys);
  if (keys.size() < 2) {
    SetPrompt(std::string("2개 이상의 트러스 멤버를 선택하셔야 합니다."));
    EndCommand(TRUE, TRUE);
    return 1;
  }
  BOOL bOk = FALSE;
  if (m_nStep == 2) {
    // The new key serves as record key, set key and name suffix: 7 gives "Truss_7".
    const UINT nKey = pMemg->GetNewKey();
    T_MEMG_D rec;
    rec.nKind = T_MEMG_D::KIND_TRUSS_SET;
    rec.strName = "Truss_" + std::to_string(nKey);
    rec.membs = keys;
    rec.nSetK = nKey;
    bOk = pMemg->TR_Add(nKey, rec);
  } else {
    // Two members of the same set would name it twice, so repeats are left out, as are the zeros
    // of members without a set.
    std::vector<UINT> sets;
    for (UINT m : keys)
      if (const UINT s = pMemg->GetKeyByMembK(m); s != 0 && std::find(sets.begin(), sets.end(), s) == sets.end())
        sets.push_back(s);
    bOk = pMemg->TR_Del(sets);
  }
  // A failed write keeps the selection, but the step is reset either way.
  if (bOk) pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  m_nStep = 0;
  ResetPrompt();
  return 1;
}

// Slab commands: the load direction of slabs (LR), the main rebar direction of slabs and mat
// foundations (DR) and the rebar type of slabs (RR). LR and DR select the slabs, hand them to
// their dialog (slabdirdlg.h), which writes the data, and reopen it after a member selection or
// with the angle of two picked points.
#include <algorithm>

#include "platform/base/modal.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "platform/db/database.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/edit/editselect.h"
#include "src/edit/slabdirdlg.h"

namespace {

constexpr int kSlab = 301;
constexpr int kMat = 310;
constexpr int kDeckSlab = 315;

// A slab on grade: its member-type record says so.
bool IsSlabOnGrade(const DB_CDataBase* pDB, UINT nKey) {
  const T_MEMB_D* pMemb = pDB->GetClassMemb()->Find(nKey);
  const CClassMbtp* pMbtp = pDB->GetTable<CClassMbtp>();
  if (!pMemb || !pMbtp || pMemb->nMbtpK == 0) return false;
  const T_MBTP_D* pType = pMbtp->Find(pMemb->nMbtpK);
  return pType && pType->nSlabOnGround != 0;
}

// The selected members of the current model view whose type is one of the types.
bool SelectedOfTypes(const std::vector<int>& types, CUIntArray& keys) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = edit::ModelDB();
  if (!pView || !pDB) return false;
  pView->GetSelectedMembers(keys, 1);
  pDB->GetClassMemb()->FilterByMembType(types, keys);
  return true;
}

// The input line emptied before a dialog opens.
void EmptyInputLine(CCommandHelper& h) {
  if (CCommandLineEdit* pLine = h.GetCommandLineEdit()) pLine->SetInputText("");
}

// The design model DR and RR need: the user is told, then it is generated.
bool MakeDesignModel() {
  AfxMessageBoxKey("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL");
  return C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(0, 1) != FALSE;
}

// The angle of the direction from the first point to the second, degrees from the X axis.
double AngleOfPoints(const T_POINT3D& p1, const T_POINT3D& p2) {
  T_POINT3D dir{p2.x - p1.x, p2.y - p1.y, 0.0};
  CMathFunc::mathNormalize(dir);
  return CMathFunc::mathCrossAngle2D(dir, T_POINT3D{1.0, 0.0, 0.0});
}

}  // namespace

// Steps 3 and 4 of LR and DR: the first and the second point of the direction. Answers 1 with
// the angle in dAngle once the second point was read, else the step's result.
static int ReadDirectionPoint(CCommandHelper& h, const std::string* text, T_POINT3D& first, double& dAngle,
                              bool& bDone) {
  bDone = false;
  std::vector<double> values;
  const int nPoint = edit::ReadPointAnswer(h, text ? *text : std::string(), values);
  if (nPoint != edit::POINT_OK) return 1;
  if (h.GetStep() == 3) {
    first = h.m_ptCurrent;
    edit::ShowPromptKey(h, "IDS_MAIN_CMD_SECOND_PT");
    h.SetStep(4);
    edit::SetPointInput(26, 3);
    edit::SetRelativeBase(first);
    return 1;
  }
  edit::SetPointInput(0, 0);
  dAngle = AngleOfPoints(first, h.m_ptCurrent);
  bDone = true;
  return 1;
}

int CCommandHelper::CmdPropSlabLoadDir(const std::string* text) {
  T_SLAB_LOADING_TYPE_DLG_D& rec = m_slabLoading;
  if (m_nStep == 0) {
    m_nStep = 1;
    rec.nLoadType = rec.nDirMode = rec.bSelectMemb = rec.bPickPoints = 0;
    rec.dAngle = 0.0;
  }
  if (m_nStep == 3 || m_nStep == 4) {
    bool bDone = false;
    const int nResult = ReadDirectionPoint(*this, text, m_slabDirFirstPt, rec.dAngle, bDone);
    if (!bDone) return nResult;
  } else {
    DB_CDataBase* pDB = edit::ModelDB();
    if (!pDB || !SelectedOfTypes({kSlab}, rec.aMembKeys)) return 0;
    bool bRemoved = false;
    for (size_t i = rec.aMembKeys.size(); i-- > 0;) {
      if (!IsSlabOnGrade(pDB, rec.aMembKeys[i])) continue;
      rec.aMembKeys.erase(rec.aMembKeys.begin() + static_cast<std::ptrdiff_t>(i));
      bRemoved = true;
    }
    if (bRemoved) AfxMessageBoxKey("IDS_NOTICE_SOG_SLAB_EXCLUDE_SELECT");
    CUIntArray deck;
    if (SelectedOfTypes({kDeckSlab}, deck) && !deck.empty()) AfxMessageBoxKey("IDS_NOTICE_DECK_SLAB_EXCLUDE_SELECT");
  }

  CMainSlabLoadingTypeDlg dlg;
  dlg.m_data = rec;
  edit::ShowPromptKey(*this, "IDS_MAIN_DIALOG_INPUT");
  EmptyInputLine(*this);
  if (dlg.DoModal() == IDOK) {
    EndCommand(FALSE, TRUE);
    return 1;
  }
  ClearSelection();
  rec = dlg.m_data;
  if (rec.bSelectMemb) {
    SetWaiting(TRUE);
    edit::ShowPromptKey(*this, "IDS_MAIN_SELECT_MEMBER");
    m_nStep = 2;
  } else if (rec.bPickPoints && rec.nLoadType == 0 && rec.nDirMode == 1) {
    edit::SetPointInput(2, 3);
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_FIRST_PT");
    m_nStep = 3;
  } else {
    EndCommand(FALSE, TRUE);
  }
  return 1;
}

int CCommandHelper::CmdPropSlabMatDir(const std::string* text) {
  T_SLAB_DIR_DEF_DLG_D& rec = m_slabDir;
  if (m_nStep == 0) {
    if (!MakeDesignModel()) return 0;
    m_nStep = 1;
    rec.nDirMode = rec.bSelectMemb = rec.bPickPoints = 0;
    rec.dAngle = 0.0;
    m_aSlabDirKeys.clear();
  }
  if (m_nStep == 3 || m_nStep == 4) {
    bool bDone = false;
    const int nResult = ReadDirectionPoint(*this, text, m_slabDirFirstPt, rec.dAngle, bDone);
    if (!bDone) return nResult;
  } else {
    if (!SelectedOfTypes({kSlab, kMat}, rec.aMembKeys)) return 0;
    CUIntArray deck;
    if (SelectedOfTypes({kDeckSlab}, deck) && !deck.empty()) AfxMessageBoxKey("IDS_NOTICE_DECK_SLAB_EXCLUDE_SELECT");
    // The slabs of this selection only: a reselection replaces the earlier ones.
    m_aSlabDirKeys = rec.aMembKeys;
  }

  CMainSlabDirDefDlg dlg;
  dlg.m_data = rec;
  dlg.SetMembKeys(m_aSlabDirKeys);
  edit::ShowPromptKey(*this, "IDS_MAIN_DIALOG_INPUT");
  EmptyInputLine(*this);
  if (dlg.DoModal() == IDOK) {
    EndCommand(FALSE, TRUE);
    return 1;
  }
  UnselectAll(1);
  rec = dlg.m_data;
  if (rec.bSelectMemb) {
    SetWaiting(TRUE);
    edit::ShowPromptKey(*this, "IDS_MAIN_SELECT_MEMBER");
    m_nStep = 2;
  } else if (rec.bPickPoints && rec.nDirMode == 2) {
    edit::SetPointInput(2, 3);
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_FIRST_PT");
    m_nStep = 3;
  } else {
    EndCommand(FALSE, TRUE);
  }
  return 1;
}

int CCommandHelper::CmdPropSlabRebarType(const std::string* text) {
  if (m_nStep == 0) {
    if (!MakeDesignModel()) return 0;
    m_nStep = 1;
    m_aSelMemb.clear();
  }
  if (m_nStep == 1) {
    if (!SelectedOfTypes({kSlab}, m_aSelMemb)) return 0;
    m_nStep = 2;
    if (m_aSelMemb.empty()) {
      edit::ShowPromptKey(*this, "IDS_MAIN_CMD_SLAB_SELECT");
      SetWaiting(TRUE);
      return 1;
    }
  }
  if (m_nStep == 2) {
    if (m_aSelMemb.empty()) SelectedOfTypes({kSlab}, m_aSelMemb);
    if (m_aSelMemb.empty()) {
      EndCommand(TRUE, TRUE);
      return 1;
    }
    SetWaiting(FALSE);
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_SLAB_REBAR_TYPE_SELECT");
    m_nStep = 3;
    ResetViewSelectMode();
    return 1;
  }

  // Step 3: the type.
  const std::string answer = text ? *text : std::string();
  int nType = -1;
  if (answer == "A") nType = 0;
  if (answer == "B") nType = 1;
  if (answer == "C") nType = 2;
  if (nType < 0) {
    AfxMessageBox("슬래브 타입이 올바르지 않습니다.");
    return 1;
  }
  if (m_aSelMemb.empty()) {
    EndCommand(TRUE, TRUE);
    return 1;
  }
  DB_CDataBase* pDB = edit::ModelDB();
  CClassSrtp* pSrtp = pDB ? pDB->GetTable<CClassSrtp>() : nullptr;
  T_SRTP_D rec;
  rec.nType = nType;
  if (!pSrtp || !pSrtp->TR_Replace(m_aSelMemb, std::vector<T_SRTP_D>(m_aSelMemb.size(), rec), 0)) return 0;
  UnselectAll(1);
  m_aSelMemb.clear();
  edit::EndEdit(*this, false);
  return 1;
}

// The step function of the section commands SR (190) and SECTITEM (191), a member of the
// interpreter that lives with member creation: a section dialog, then a placement with the
// section it returned (a column outline drawn as a polyline), then the dialog again, until
// the dialog is closed without OK. ESC during a placement returns to the dialog.
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/modeler2.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/sectdlg.h"

int CCommandHelper::CmdPropMatlSection(const std::string* pText) {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  if (pEdit) pEdit->SetEscapeEndsInput(TRUE);
  if (m_nStep == 0 && !m_sectItem.nCreateMembs && !m_sectItem.bSingleSect) {
    m_pendingSect.Initialize();
    m_sectItem.Reset();
  }
  const std::string text = pText ? *pText : std::string();

  if (pEdit && pEdit->IsEscapePressed()) {
    // The placement is abandoned; the next one starts from its first point.
    m_util.ResetPolyParamTool();
    CCLCreateMembManager::GetInstance()->ResetState();
    m_nStep = 0;
  } else if (m_sectItem.nCreateMembs) {
    m_bWaiting = TRUE;
    ContinueCreateWithSection(text);
    if (!m_sectItem.bPlaced) return 1;
    m_util.ResetPolyParamTool();
  }

  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  int nCode = IDCANCEL;
  SetPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_DIALOG_INPUT"));
  ClearInputLine();
  if (m_sectItem.bSingleSect) {
    CCMSectItemDlg dlg(m_sectItem.nItemKind);
    T_SECT_D existing;
    if (m_sectItem.bPlaced) {
      dlg.SetModifyData(static_cast<UINT>(m_sectItem.nSectKey), m_pendingSect);
    } else if (pSect && m_sectItem.nSectKey != 0 && pSect->Get(static_cast<UINT>(m_sectItem.nSectKey), existing)) {
      dlg.SetModifyData(static_cast<UINT>(m_sectItem.nSectKey), existing);
    } else {
      if (m_sectItem.nSectKey == 0 && pSect) m_sectItem.nSectKey = static_cast<int>(pSect->GetNewKey());
      dlg.SetSectID(static_cast<UINT>(m_sectItem.nSectKey));
    }
    nCode = dlg.DoModal();
    if (nCode == IDOK) {
      dlg.GetModifyData(m_pendingSect, m_sectItem);
      m_sectItem.bSingleSect = 1;
    }
  } else {
    CModelPropSectListDlg dlg;
    m_sectItem.nListPage = TakeSectionPagePreset();
    dlg.SetTempSect(m_pendingSect, m_sectItem);
    nCode = dlg.DoModal();
    if (nCode == IDOK) dlg.GetTempSect(m_pendingSect, m_sectItem);
  }

  if (nCode == IDOK) {
    // A new placement with the section the dialog gave.
    m_sectItem.bPlaced = 0;
    ContinueCreateWithSection(pText ? text : std::string("PL"));
    return 1;
  }
  m_pendingSect.Initialize();
  m_sectItem.Reset();
  if (pEdit) pEdit->SetEscapeEndsInput(FALSE);
  EndCommand(FALSE, TRUE);
  return 1;
}

int CCommandHelper::ContinueCreateWithSection(const std::string& answer) {
  if (m_util.EchoOsnapKeyword(answer)) return 1;
  CCLCreateMembManager* pManager = CCLCreateMembManager::GetInstance();
  std::string text = answer;
  const int nUndo = m_util.RunUndoKeyword(&text, m_nCurCmdId);
  if (nUndo == 1) {
    pManager->UndoLastPoint();
    text.clear();
    m_util.ShowPrompt(pManager->MakePrompt(m_nCurCmdId, text, m_nStep));
    return 1;
  }
  if (nUndo >= 2 && nUndo <= 4) return 1;

  UINT nCmdID = m_nCurCmdId;
  int nMode = m_nStep;
  CCLCreateMembBase* pCreator = pManager->ProcessInput(nCmdID, text, nMode);
  m_nStep = nMode;
  m_util.ShowPrompt(pManager->MakePrompt(m_nCurCmdId, text, m_nStep));
  SetCreatePromptDefault();
  if (pCreator) {
    if (!pCreator->Execute(m_nCurCmdId, text, &m_pendingSect)) pCreator->Reset();
    m_nStep = pCreator->GetInputMode();
    if (m_nStep == 0) {
      m_bWaiting = TRUE;
      m_sectItem.bPlaced = 1;
      ResetCurParamTool();
    }
  }
  m_util.ResetViewSelectMode();
  return 1;
}

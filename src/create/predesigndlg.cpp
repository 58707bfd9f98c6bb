/*
 * Edits one preliminary-design record through a beam page and a column page, which both point at
 * the dialog's own m_rec. Load copies the record into a page and Store copies it back, converting
 * lengths on the way. DoModal sends both pages to the window, stores both from the answer and lets
 * OnOK write the record to the model and post the analysis command. Because the pages hold the
 * address of m_rec, the pages of a copied dialog would still edit the first dialog's record.
 */
#include "predesigndlg.h"

#include <algorithm>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "src/create/sectdlg.h"

namespace {

// Null without an open document; the constructor then falls back to the defaults and OnOK refuses
// to close.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// Builds the field name of a page, so Key(1, "step") gives "p1.step".
std::string Key(int nPage, const char* name) { return "p" + std::to_string(nPage) + "." + name; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page

void CPreDesignCtrlPage::OnInitDialog() {
  m_nLimit = 0;
  Load();
}

std::string CPreDesignCtrlPage::GetThirdRadioText() const {
  return m_nKind == KIND_BEAM ? "높이 / 폭 비율 고정 : " : "높이와 폭 동일";
}

// Keeps the choice within the three options 0 to 2; option 2 is the one that enables the ratio on
// the beam page.
void CPreDesignCtrlPage::OnLimit(int nLimit) { m_nLimit = std::clamp(nLimit, 0, 2); }

void CPreDesignCtrlPage::Load() {
  // One converted unit serves as the factor for all three lengths. Store takes the opposite
  // conversion, so a length that is loaded and stored unchanged returns to its record unit.
  const double f = CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, 1.0);
  const bool bBeam = m_nKind == KIND_BEAM;
  m_nLevel = bBeam ? m_pRec->nBeamLevel : m_pRec->nColumnLevel;
  m_dHeight = (bBeam ? m_pRec->dBeamMaxHeight : m_pRec->dColumnMaxHeight) * f;
  m_dWidth = (bBeam ? m_pRec->dBeamMaxWidth : m_pRec->dColumnMaxWidth) * f;
  m_dStep = (bBeam ? m_pRec->dBeamHeightStep : m_pRec->dColumnHeightStep) * f;
  m_nLimit = bBeam ? m_pRec->nBeamLimit : m_pRec->nColumnLimit;
  // The ratio is a quotient of two lengths, so it takes no unit factor. The column page leaves its
  // own m_dRatio alone.
  if (bBeam) m_dRatio = m_pRec->dBeamRatio;
}

void CPreDesignCtrlPage::Store() {
  const double f = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 0, 1, 1.0);
  // The limit applies to the stored value only: a page level of 9 is stored as 5, and the page
  // itself shows 5 after the next Load.
  const int nLevel = std::clamp(m_nLevel, 1, 5);
  if (m_nKind == KIND_BEAM) {
    m_pRec->nBeamLevel = nLevel;
    m_pRec->dBeamMaxHeight = m_dHeight * f;
    m_pRec->dBeamMaxWidth = m_dWidth * f;
    m_pRec->dBeamHeightStep = m_dStep * f;
    m_pRec->nBeamLimit = m_nLimit;
    // A ratio entered while another option is chosen stays out of the record, so by itself it does
    // not make the record differ from the stored one.
    if (m_nLimit == 2) m_pRec->dBeamRatio = m_dRatio;
  } else {
    m_pRec->nColumnLevel = nLevel;
    m_pRec->dColumnMaxHeight = m_dHeight * f;
    m_pRec->dColumnMaxWidth = m_dWidth * f;
    m_pRec->dColumnHeightStep = m_dStep * f;
    m_pRec->nColumnLimit = m_nLimit;
  }
}

// ---------------------------------------------------------------------------------------------
// Dialog

CPreDesignDlg::CPreDesignDlg(void* /*pParent*/)
    : m_pages{CPreDesignCtrlPage(CPreDesignCtrlPage::KIND_BEAM, &m_rec),
              CPreDesignCtrlPage(CPreDesignCtrlPage::KIND_COLUMN, &m_rec)} {
  // The pages have only taken the address of m_rec so far. It is filled here, before OnInitDialog
  // makes them load from it.
  const DB_CDataBase* pDB = ModelDB();
  const CClassPrdg* pPrdg = pDB ? pDB->GetTable<CClassPrdg>() : nullptr;
  if (!pPrdg || !pPrdg->Get(m_rec)) m_rec.Initialize();
}

void CPreDesignDlg::OnInitDialog() {
  m_nTab = 0;
  for (CPreDesignCtrlPage& page : m_pages) page.OnInitDialog();
}

// Has to run while m_nTab still names the page being left, since it stores that page.
BOOL CPreDesignDlg::OnTabChanging() {
  if (m_nTab < 0 || m_nTab > 1) return FALSE;
  m_pages[static_cast<size_t>(m_nTab)].Store();
  return TRUE;
}

void CPreDesignDlg::OnTabChange(int nTab) {
  m_nTab = std::clamp(nTab, 0, 1);
  m_pages[static_cast<size_t>(m_nTab)].Load();
}

BOOL CPreDesignDlg::OnOK() {
  // Stores the shown page only; the other page must have been stored when its tab was left, or by
  // DoModal.
  OnTabChanging();
  DB_CDataBase* pDB = ModelDB();
  CClassPrdg* pPrdg = pDB ? pDB->GetTable<CClassPrdg>() : nullptr;
  if (!pPrdg) return FALSE;
  // The settings as they were (none stored reads as the defaults) change nothing in the model.
  T_PRDG_D stored;
  if (!pPrdg->Get(stored)) stored.Initialize();
  // An equal record skips TR_Add and still goes on to the analysis. Only a write that was needed
  // and failed keeps the dialog open.
  if (!(stored == m_rec) && !pPrdg->TR_Add(m_rec)) return FALSE;
  // The message is queued, not handled within this call, so the dialog can return first. Without a
  // main window nothing is posted and the dialog still closes.
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_COMMAND, ID_PRE_ANALYSIS, 0);
  return TRUE;
}

int CPreDesignDlg::DoModal() {
  OnInitDialog();
  for (;;) {
    T_DLG_FIELDS f{{"tab", std::to_string(m_nTab)}};
    for (int p = 0; p < 2; ++p) {
      const CPreDesignCtrlPage& page = m_pages[static_cast<size_t>(p)];
      f[Key(p, "level")] = std::to_string(page.m_nLevel);
      f[Key(p, "height")] = createdlg::Num(page.m_dHeight);
      f[Key(p, "width")] = createdlg::Num(page.m_dWidth);
      f[Key(p, "step")] = createdlg::Num(page.m_dStep);
      f[Key(p, "limit")] = std::to_string(page.m_nLimit);
    }
    f[Key(0, "ratio")] = createdlg::Num(m_pages[0].m_dRatio);
    if (createdlg::Run(kClassName, f) != IDOK) return IDCANCEL;
    // Both pages hold what the window showed; each goes into the record.
    for (int p = 0; p < 2; ++p) {
      CPreDesignCtrlPage& page = m_pages[static_cast<size_t>(p)];
      createdlg::ReadInt(f, Key(p, "level").c_str(), page.m_nLevel);
      createdlg::ReadNum(f, Key(p, "height").c_str(), page.m_dHeight);
      createdlg::ReadNum(f, Key(p, "width").c_str(), page.m_dWidth);
      createdlg::ReadNum(f, Key(p, "step").c_str(), page.m_dStep);
      // Starts from the present choice and goes through OnLimit, so an answer outside 0 to 2 is
      // limited before Store copies it.
      int n = page.m_nLimit;
      if (createdlg::ReadInt(f, Key(p, "limit").c_str(), n)) page.OnLimit(p == 0 ? n : std::min(n, 2));
      if (p == 0) createdlg::ReadNum(f, Key(0, "ratio").c_str(), page.m_dRatio);
      page.Store();
    }
    int nTab = m_nTab;
    // Both pages were stored above, so the tab can change without storing or loading a page. OnOK
    // stores the page named here once more.
    if (createdlg::ReadInt(f, "tab", nTab)) m_nTab = std::clamp(nTab, 0, 1);
    if (OnOK()) return IDOK;
  }
}

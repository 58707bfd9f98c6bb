// The grouping precision dialog and GRL, which opens it.
#include "precisiondlg.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/usagecounter.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "src/command/commandhelper.h"
#include "src/create/sectdlg.h"

namespace {

// Gives null when no document is open. OnInitDialog and OnOK carry that null on to the table
// pointer, so their single table test covers a missing document as well.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// Limits a level to the range 1 to 5, so 0 becomes 1 and 9 becomes 5.
int ClampLevel(int n) { return std::clamp(n, 1, 5); }

}  // namespace

CPrecisionGroupDlg::CPrecisionGroupDlg(void* /*pParent*/) {}

const std::array<const char*, T_PREG_D::KIND_COUNT>& CPrecisionGroupDlg::TabNames() {
  static const std::array<const char*, T_PREG_D::KIND_COUNT> names{"기둥", "보", "벽체", "슬래브", "가새", "기초"};
  return names;
}

std::string CPrecisionGroupDlg::LevelText(int nLevel) { return FormatC("%d 단계", nLevel); }

// Without a database or a stored record the levels and checks keep the values the object already
// has, which for a new dialog are 3 on each tab and both checks clear.
void CPrecisionGroupDlg::OnInitDialog() {
  m_nTab = 0;
  T_PREG_D rec;
  rec.Initialize();
  const DB_CDataBase* pDB = ModelDB();
  const CClassPreg* pPreg = pDB ? pDB->GetTable<CClassPreg>() : nullptr;
  if (pPreg && pPreg->Get(rec)) {
    for (size_t i = 0; i < m_levels.size(); ++i) m_levels[i] = ClampLevel(rec.nLevel[i]);
    m_nCheckSlab = rec.bBearingWallSlabGroup ? 1 : 0;
    m_nCheckWall = rec.bWallUnderOpeningGroup ? 1 : 0;
  }
  // Taken after the record is read, since the slider and its label must show the level just loaded
  // for tab 0.
  m_nSlider = m_levels[0];
}

// Writes through to the current tab's level at once, so the slider and that level stay equal.
void CPrecisionGroupDlg::OnSliderMoved(int nPos) {
  m_nSlider = ClampLevel(nPos);
  m_levels[static_cast<size_t>(m_nTab)] = m_nSlider;
}

void CPrecisionGroupDlg::OnTabChanging() { m_levels[static_cast<size_t>(m_nTab)] = m_nSlider; }

// Does not save the tab being left; OnTabChanging does that and has to run before m_nTab changes.
// An index out of range goes to the nearest tab, so 7 opens tab 5.
void CPrecisionGroupDlg::OnTabChange(int nTab) {
  m_nTab = std::clamp(nTab, 0, static_cast<int>(T_PREG_D::KIND_COUNT) - 1);
  m_nSlider = m_levels[static_cast<size_t>(m_nTab)];
}

void CPrecisionGroupDlg::SetLevel(int nTab, int nLevel) {
  if (nTab < 0 || nTab >= T_PREG_D::KIND_COUNT) return;
  m_levels[static_cast<size_t>(nTab)] = ClampLevel(nLevel);
  // The slider must follow, because OnOK starts by copying the slider into the current tab's level
  // and would otherwise overwrite the new level with the old position.
  if (nTab == m_nTab) m_nSlider = m_levels[static_cast<size_t>(nTab)];
}

// A model without a stored record gets an initialised one with the dialog's levels and flags.
BOOL CPrecisionGroupDlg::OnOK() {
  DB_CDataBase* pDB = ModelDB();
  CClassPreg* pPreg = pDB ? pDB->GetTable<CClassPreg>() : nullptr;
  if (!pPreg) return FALSE;
  OnTabChanging();
  T_PREG_D rec;
  // Starting from the stored record keeps whatever the dialog does not set.
  if (!pPreg->Get(rec)) rec.Initialize();
  for (size_t i = 0; i < m_levels.size(); ++i) rec.nLevel[i] = m_levels[i];
  // State 2 is indeterminate and leaves the flag as the record has it.
  if (m_nCheckSlab != 2) rec.bBearingWallSlabGroup = m_nCheckSlab;
  if (m_nCheckWall != 2) rec.bWallUnderOpeningGroup = m_nCheckWall;
  if (!pPreg->TR_Add(rec)) return FALSE;
  IUsageCounter::Use("GRUPPREG", 1);
  return TRUE;
}

int CPrecisionGroupDlg::DoModal() {
  OnInitDialog();
  for (;;) {
    T_DLG_FIELDS f{{"tab", std::to_string(m_nTab)},
                   {"label", GetLevelLabel()},
                   {"check1589", std::to_string(m_nCheckSlab)},
                   {"check1590", std::to_string(m_nCheckWall)}};
    for (size_t i = 0; i < m_levels.size(); ++i) f["level" + std::to_string(i)] = std::to_string(m_levels[i]);
    if (createdlg::Run(kClassName, f) != IDOK) return IDCANCEL;
    int n = 0;
    // Example: the dialog was on tab 0 and the answer has level2 = 4 and tab = 2. SetLevel(2, 4)
    // leaves the slider alone, OnTabChange(2) then sets it to 4, and OnOK writes the same 4 back.
    for (int i = 0; i < T_PREG_D::KIND_COUNT; ++i)
      if (createdlg::ReadInt(f, ("level" + std::to_string(i)).c_str(), n)) SetLevel(i, n);
    if (createdlg::ReadInt(f, "tab", n)) OnTabChange(n);
    if (createdlg::ReadInt(f, "check1589", n)) m_nCheckSlab = std::clamp(n, 0, 2);
    if (createdlg::ReadInt(f, "check1590", n)) m_nCheckWall = std::clamp(n, 0, 2);
    // A stored record closes the dialog (as its close does).
    if (OnOK()) return IDCANCEL;
  }
}

int CCommandHelper::CmdPrecisionGroup(const std::string* /*text*/) {
  CPrecisionGroupDlg().DoModal();
  return 1;
}

/*
 * Keeps the building data as combo indices and count texts. ReadFromFile takes the control and
 * story records of a model file, works out the story count and sends the combo values through
 * SetComboSel, which turns an index outside the combo's entries into -1. FindComboWithoutSelection
 * then finds a combo left that way. StoreInModel goes the other way and puts two of the selected
 * indices into the open model's control record.
 */
#include "tavrinbuildinginfo.h"

#include <cstdio>
#include <map>

#include "platform/base/modal.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/refdbfile.h"

namespace {

constexpr UINT kMctlKey = 1;

// The buffer is large enough for the ten digits of the largest 32-bit int plus the terminator.
std::string CountText(int n) {
  if (n <= 0) return "0";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", n);
  return buf;
}

}  // namespace

// The position of a key in its list is the index SetComboSel accepts and, for structure and
// material, the number StoreInModel writes. Reordering entries therefore changes the meaning of
// numbers already stored in models. The lists are static, so the returned reference stays valid;
// an unknown combo gets an empty list.
const std::vector<std::string>& CTavrinBuildingInfo::GetComboKeys(int nCombo) {
  static const std::vector<std::string> kKeys[COMBO_COUNT] = {
      {"IDS_CMD_MC_Struct_Frame", "IDS_CMD_MC_Struct_Frame_All_Section", "IDS_CMD_MC_Struct_Frame_Tube",
       "IDS_CMD_MC_Struct_Tube", "IDS_CMD_MC_Struct_All_Section", "IDS_CMD_MC_Struct_Simply_All_Section",
       "IDS_CMD_MC_Struct_Mixed_Upper_Floors", "IDS_CMD_MC_Struct_conversion",
       "IDS_CMD_MC_Struct_Plate_Pillar_All_Section", "IDS_CMD_MC_Struct_Diff_Pillar_Frame",
       "IDS_CMD_MC_Struct_Diff_Pillar_Frame_All_Section"},
      {"IDS_CMD_MC_Struct_ferroconcrete", "IDS_CMD_MC_Struct_steel_construction",
       "IDS_CMD_MC_Struct_patienceWall_Strong", "IDS_CMD_MC_Struct_None_patienceWall_Strong"},
      {"IDS_CMD_MC_Use_Office", "IDS_CMD_MC_Use_Store", "IDS_CMD_MC_Use_House", "IDS_CMD_MC_Use_Hospital",
       "IDS_CMD_MC_Use_School", "IDS_CMD_MC_Use_Library"},
      {"IDS_CMD_MC_Location_PK", "IDS_CMD_MC_Location_SH", "IDS_CMD_MC_Location_KJ", "IDS_CMD_MC_Location_SC",
       "IDS_CMD_MC_Location_SY", "IDS_CMD_MC_Location_SD"},
  };
  static const std::vector<std::string> kNone;
  return nCombo >= 0 && nCombo < COMBO_COUNT ? kKeys[nCombo] : kNone;
}

CTavrinBuildingInfo::CTavrinBuildingInfo() {
  // The control record needs its defaults here, because ReadFromFile selects from it even when the
  // file holds no control record.
  m_mctl.Initialize();
  Reset();
}

void CTavrinBuildingInfo::Reset() {
  for (int& n : m_nSel) n = 0;
  for (std::string& s : m_strCount) s.assign(1, '0');
}

void CTavrinBuildingInfo::SetComboSel(int nCombo, int nSel) {
  if (nCombo < 0 || nCombo >= COMBO_COUNT) return;
  const int nCount = static_cast<int>(GetComboKeys(nCombo).size());
  // The structure combo has 11 entries, so 10 is kept while 11 or -3 becomes -1.
  m_nSel[nCombo] = nSel >= 0 && nSel < nCount ? nSel : -1;
}

int CTavrinBuildingInfo::FindComboWithoutSelection() const {
  for (int i = 0; i < COMBO_COUNT; ++i)
    if (m_nSel[i] < 0) return i;
  return -1;
}

// Keys 1, 2, 3, 4 with modules 1, 1, 1, 2 give base 1, then two stories for module 1 and one for
// module 2, so the result is 2. In the search for the base, 0 stands for "no key yet". Empty lists
// give 0.
int CTavrinBuildingInfo::CalcMaxStoryCount(const std::vector<UINT>& keys, const std::vector<T_STOR_D>& recs) {
  UINT nBase = 0;
  for (UINT k : keys)
    if (nBase == 0 || k < nBase) nBase = k;
  std::map<UINT, int> perModule;
  for (size_t i = 0; i < keys.size() && i < recs.size(); ++i)
    if (keys[i] != nBase) ++perModule[recs[i].nMdulK];
  int nMax = 0;
  for (const auto& [mdul, n] : perModule) nMax = std::max(nMax, n);
  return nMax;
}

void CTavrinBuildingInfo::ReadFromFile(const std::string& path) {
  std::vector<UINT> keys;
  std::vector<T_MCTL_D> mctls;
  CRefDBFile::GetListFromFile<CClassMctl>(path, keys, mctls);
  if (!mctls.empty()) {
    m_mctl.nStructSystem = mctls.front().nStructSystem;
    m_mctl.nMaterialCode = mctls.front().nMaterialCode;
  }
  std::vector<T_STOR_D> stors;
  CRefDBFile::GetListFromFile<CClassStor>(path, keys, stors);
  m_nAbove = CalcMaxStoryCount(keys, stors);
  m_nBelow = 0;
  m_nModules = 1;
  m_nUse = 0;
  m_nLocation = 0;

  SetComboSel(COMBO_STRUCT, m_mctl.nStructSystem);
  SetComboSel(COMBO_MATERIAL, m_mctl.nMaterialCode);
  if (m_nUse >= 0) SetComboSel(COMBO_USE, m_nUse);
  if (m_nLocation >= 0) SetComboSel(COMBO_LOCATION, m_nLocation);
  const int counts[3] = {m_nAbove, m_nBelow, m_nModules};
  for (int i = 0; i < 3; ++i)
    if (counts[i] > 0) m_strCount[i] = CountText(counts[i]);
}

BOOL CTavrinBuildingInfo::StoreInModel() const {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  CClassMctl* pMctl = pDB ? pDB->GetTable<CClassMctl>() : nullptr;
  if (!pMctl) {
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_MCTL_WRITE_FAILED");
    return FALSE;
  }
  T_MCTL_D rec;
  // The existing record is read first so that its other fields survive the replacement.
  if (!pMctl->Get(kMctlKey, rec)) rec.Initialize();
  rec.nStructSystem = m_nSel[COMBO_STRUCT];
  rec.nMaterialCode = m_nSel[COMBO_MATERIAL];

  CDBCommand cmd(pDB);
  cmd.SetCmd(kStoreStepName, 1, 0, 1, pMctl->GetUndoCode(DBOP_MFD));
  // The replacement runs only after Begin succeeded. If Begin itself failed there may be no open
  // step, hence the IsOpen test before Cancel.
  if (!cmd.Begin() || !pMctl->TR_Replace(kMctlKey, rec)) {
    if (cmd.IsOpen()) cmd.Cancel();
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_MCTL_WRITE_FAILED");
    return FALSE;
  }
  if (!cmd.Commit()) {
    if (cmd.IsOpen()) cmd.Cancel();
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_MCTL_WRITE_FAILED");
    return FALSE;
  }
  return TRUE;
}

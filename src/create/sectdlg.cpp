/*
 * Reads and writes dialog fields as text, runs the section dialogs on top of that, and opens
 * property dialogs by class name. The dialog classes prepare m_sect and m_nKey, and
 * CSectFormDlg::DoModal does the rest: it sends the fields, checks the answer, calculates the
 * section data and stores it in one database command. A key of 0 means that the target is still
 * open and TargetKey must find it from the section's number and member type. The dialog's key
 * changes only after the commit.
 */
#include "sectdlg.h"

#include <map>

#include <charconv>
#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "src/create/cranegirderdlg.h"
#include "src/create/propmatldlg.h"
#include "src/create/propthikdlg.h"

namespace createdlg {

// Six significant digits without trailing zeros: 0.30 gives 0.3 and 1234567 gives 1.23457e+06, a
// form that ReadNum accepts too.
std::string Num(double v) { return FormatC("%g", v); }

// A missing key and a blank value both give an empty string, so callers need only one test.
std::string Get(const T_DLG_FIELDS& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? std::string() : calyra::Trim(it->second);
}

BOOL ReadNum(const T_DLG_FIELDS& f, const char* key, double& v) {
  const std::string t = Get(f, key);
  if (t.empty()) return FALSE;
  // std::from_chars takes no leading plus sign, so one is skipped here.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), v);
  // The number must use up the whole text: "12mm" stops at the m and gives FALSE. The finite test
  // is needed because std::from_chars also reads "inf" and "nan".
  return (ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(v)) ? TRUE : FALSE;
}

// Whole numbers only: "3.0" stops at the point and gives FALSE. The return value, not v, tells
// whether the field was good.
BOOL ReadInt(const T_DLG_FIELDS& f, const char* key, int& v) {
  const std::string t = Get(f, key);
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return (!t.empty() && ec == std::errc() && ptr == t.data() + t.size()) ? TRUE : FALSE;
}

// A result other than IDOK counts as cancel and leaves the fields untouched. On OK the answer is
// laid over the fields that were sent, so a field the answer omits keeps its sent value.
int Run(const char* szClassName, T_DLG_FIELDS& fields) {
  ModalRequest req;
  req.kind = szClassName;
  req.params = fields;
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return IDCANCEL;
  for (const auto& [k, v] : r.values) fields[k] = v;
  return IDOK;
}

}  // namespace createdlg

using namespace createdlg;

namespace {

DB_CDataBase* ModelDB() { return CModeler2::Instance().GetDataBase(); }

// Accepts "GEN" as well, which GetShapeList does not offer: a general section can be edited but
// not picked as a shape.
bool IsKnownShape(const std::string& s) { return s == "SB" || s == "SR" || s == "H" || s == "CC" || s == "GEN"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sections

T_DLG_FIELDS CSectFormDlg::ToFields(UINT nKey, const T_SECT_D& sect, int bCreate) {
  T_DLG_FIELDS f;
  f["key"] = std::to_string(nKey);
  f["id"] = std::to_string(sect.nID);
  f["name"] = sect.strName;
  f["kind"] = std::to_string(sect.nKind);
  f["shape"] = sect.strShape;
  for (int i = 0; i < 4; ++i) f["size" + std::to_string(i + 1)] = Num(sect.dSize[static_cast<size_t>(i)]);
  f["membType"] = std::to_string(sect.nMembType);
  f["create"] = bCreate ? "1" : "0";
  return f;
}

// Stops at the first bad number, when sect may already be partly filled. Validate therefore reads
// into a throwaway section, and DoModal reads into its copy only after Validate has passed.
// Members without a field are left alone.
BOOL CSectFormDlg::FromFields(const T_DLG_FIELDS& f, UINT& nKey, T_SECT_D& sect, int& bCreate) {
  int nKeyIn = 0;
  if (!ReadInt(f, "key", nKeyIn) || nKeyIn < 0 || !ReadInt(f, "id", sect.nID) || !ReadInt(f, "kind", sect.nKind) ||
      !ReadInt(f, "membType", sect.nMembType))
    return FALSE;
  nKey = static_cast<UINT>(nKeyIn);
  sect.strName = Get(f, "name");
  sect.strShape = Get(f, "shape");
  for (int i = 0; i < 4; ++i) {
    const std::string key = "size" + std::to_string(i + 1);
    if (!ReadNum(f, key.c_str(), sect.dSize[static_cast<size_t>(i)])) return FALSE;
  }
  bCreate = Get(f, "create") == "1" ? 1 : 0;
  return TRUE;
}

std::string CSectFormDlg::Validate(const T_DLG_FIELDS& f) {
  UINT nKey = 0;
  T_SECT_D sect;
  int bCreate = 0;
  // The numbers must be readable before the rules below can judge them.
  if (!FromFields(f, nKey, sect, bCreate)) return "[오류] 숫자를 확인하십시오.";
  if (sect.strName.empty()) return "[오류] 단면 이름을 입력하십시오.";
  if (sect.nID <= 0) return "[오류] 단면 번호는 1 이상이어야 합니다.";
  if (sect.nKind != T_SECT_D::KIND_CONCRETE && sect.nKind != T_SECT_D::KIND_STEEL) return "[오류] 재질 종류를 확인하십시오.";
  if (!IsKnownShape(sect.strShape)) return "[오류] 단면 형상을 확인하십시오.";
  // A general section's outline comes with its record, not with the fields.
  if (sect.strShape != "GEN" && !CSectUtil::CalcSectData(sect)) return "[오류] 단면 크기를 확인하십시오.";
  return {};
}

const std::vector<std::string>& CSectFormDlg::GetShapeList() {
  static const std::vector<std::string> shapes = {"SB", "SR", "H", "CC"};
  return shapes;
}

// Gives four labels whatever the shape, matching size1 to size4. A null entry takes the "unused"
// text, so "SR" has one real label and "H" has four, and an unknown shape gets four unused ones.
std::vector<std::string> CSectFormDlg::GetSizeLabels(const std::string& strShape) {
  static const std::map<std::string, std::vector<const char*>> keys = {
      {"SB", {"IDS_SECT_SIZE_DEPTH", "IDS_SECT_SIZE_WIDTH", nullptr, nullptr}},
      {"SR", {"IDS_SECT_SIZE_DIAMETER", nullptr, nullptr, nullptr}},
      {"H", {"IDS_SECT_SIZE_DEPTH", "IDS_SECT_SIZE_WIDTH", "IDS_SECT_SIZE_WEB", "IDS_SECT_SIZE_FLANGE"}},
      {"CC", {"IDS_SECT_SIZE_DEPTH", "IDS_SECT_SIZE_WIDTH", "IDS_SECT_SIZE_LIP", "IDS_SECT_SIZE_THICKNESS"}},
  };
  std::vector<std::string> labels;
  auto it = keys.find(strShape);
  for (int i = 0; i < 4; ++i) {
    const char* key = it == keys.end() ? nullptr : it->second[static_cast<size_t>(i)];
    labels.push_back(CMsgDll::pfuncLoadStr(key ? key : "IDS_SECT_SIZE_UNUSED"));
  }
  return labels;
}

// A key that is already set wins. Otherwise the section with the same number and member type is
// the target, so OK changes it: if number 3 is stored under key 12, the result is 12. Failing that
// a new key is taken, and 0 is returned when there is no section table.
UINT CSectFormDlg::TargetKey() const {
  if (m_nKey != 0) return m_nKey;
  const CClassSect* pSect = ModelDB() ? ModelDB()->GetTable<CClassSect>() : nullptr;
  if (!pSect) return 0;
  const UINT nByID = pSect->GetSectKeyByID(m_sect.nID, m_sect.nMembType);
  return nByID != 0 ? nByID : pSect->GetNewKey();
}

int CSectFormDlg::DoModal() {
  T_DLG_FIELDS fields = ToFields(m_nKey, m_sect, m_bCreate);
  AddFields(fields);
  if (Run(m_szClassName, fields) != IDOK) return IDCANCEL;
  const std::string error = Validate(fields);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  // The key in the answer goes into this local only; where the section is stored is decided by
  // m_nKey through TargetKey.
  UINT nKey = m_nKey;
  T_SECT_D sect = m_sect;
  FromFields(fields, nKey, sect, m_bCreate);
  // Needed again because Validate calculated on its own section and passed over "GEN". This copy
  // came from m_sect, so it still has what the fields do not carry.
  if (!CSectUtil::CalcSectData(sect)) {
    AfxMessageBox("[오류] 단면 크기를 확인하십시오.");
    return IDCANCEL;
  }
  DB_CDataBase* pDB = ModelDB();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return IDCANCEL;
  // Must come before TargetKey, which looks up the number and member type in m_sect.
  m_sect = sect;
  const UINT nTarget = TargetKey();
  // Tested on the table rather than on m_nKey, since SetSectID can set a key that is not stored
  // yet; such a section is added under that key.
  const bool bExists = pSect->Exist(nTarget) != FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr(bExists ? "IDS_DB_MODIFY" : "IDS_DB_ADD") + pSect->GetDataName(), 2, 0, 1,
             CClassSect::UR_SECT_CMD);
  if (!pDB->BeginCommand(&cmd)) return IDCANCEL;
  const BOOL bStored = bExists ? pSect->TR_Modify(nTarget, sect) : pSect->TR_Add(nTarget, sect);
  if (!bStored || !pDB->CommitCommand(&cmd)) {
    // Only a failed write is cancelled here; after a failed commit the function just returns.
    if (!bStored) pDB->CancelCommand(&cmd);
    return IDCANCEL;
  }
  m_nKey = nTarget;
  pSect->SetCurSectK(nTarget, sect.nMembType);
  return IDOK;
}

CCMSectItemDlg::CCMSectItemDlg(int nItemKind, void* /*pParent*/) : CSectFormDlg(kClassName), m_nItemKind(nItemKind) {
  // A kind that is no section type falls back to a column, while m_nItemKind keeps the kind as
  // given.
  m_sect.nMembType = CClassMemb::IsSectionType(static_cast<UINT>(nItemKind)) ? nItemKind : CClassMemb::MEMB_COLUMN;
}

void CCMSectItemDlg::SetModifyData(UINT nKey, const T_SECT_D& sect) {
  m_nKey = nKey;
  m_sect = sect;
}

// Initialize clears the member type too, so it is carried across. The key also serves as the
// section number until the caller sets another one.
void CCMSectItemDlg::SetSectID(UINT nKey) {
  const int nMembType = m_sect.nMembType;
  m_sect.Initialize();
  m_sect.nMembType = nMembType;
  m_sect.nID = static_cast<int>(nKey);
  m_sect.strShape = "SB";
  m_nKey = nKey;
}

void CCMSectItemDlg::GetModifyData(T_SECT_D& sect, T_SECT_ITEM_DLG_D& rec) const {
  sect = m_sect;
  rec.nCreateMembs = m_bCreate;
  rec.nSectKey = static_cast<int>(m_nKey);
}

// Fills in what an empty section lacks: column as the type, "SB" as the shape and a number from
// the table.
void CModelPropSectListDlg::SetTempSect(const T_SECT_D& sect, const T_SECT_ITEM_DLG_D& rec) {
  m_sect = sect;
  if (m_sect.nMembType == 0) m_sect.nMembType = CClassMemb::MEMB_COLUMN;
  if (m_sect.strShape.empty()) m_sect.strShape = "SB";
  // Comes after the member type is settled, because the new number is asked for that type.
  if (m_sect.nID == 0 && ModelDB())
    if (const CClassSect* pSect = ModelDB()->GetTable<CClassSect>()) m_sect.nID = pSect->GetNewID(m_sect.nMembType, 1);
  // Clears the key so that TargetKey decides by number whether OK changes a stored section or adds
  // one.
  m_nKey = 0;
  m_bCreate = rec.nCreateMembs;
  m_nPage = rec.nListPage;
}

void CModelPropSectListDlg::GetTempSect(T_SECT_D& sect, T_SECT_ITEM_DLG_D& rec) const {
  sect = m_sect;
  rec.nCreateMembs = m_bCreate;
  rec.nSectKey = static_cast<int>(m_nKey);
}

CCMSectFounDlg::CCMSectFounDlg(int nMembType) : CSectFormDlg(kClassName) {
  m_sect.nMembType = nMembType;
  m_sect.strShape = "SB";
  if (ModelDB())
    if (const CClassSect* pSect = ModelDB()->GetTable<CClassSect>()) m_sect.nID = pSect->GetNewID(nMembType, 1);
}

// An unknown key leaves the new section from the constructor, with its proposed number, in place.
void CCMSectFounDlg::SetModifyData(UINT nKey) {
  const CClassSect* pSect = ModelDB() ? ModelDB()->GetTable<CClassSect>() : nullptr;
  T_SECT_D sect;
  if (!pSect || !pSect->Get(nKey, sect)) return;
  m_nKey = nKey;
  m_sect = sect;
}

// Opens the dialog for a stored item. A key without a record is no error: SetModifyData then
// changes nothing and the dialog starts as for a new item. A class name not handled here gives
// IDCANCEL, the same result as a cancelled dialog.
int RunModelPropDialogForKey(const std::string& strClassName, UINT nKey, int nMembType) {
  if (strClassName == CCMSectFounDlg::kClassName) {
    CCMSectFounDlg dlg(nMembType);
    dlg.SetModifyData(nKey);
    return dlg.DoModal();
  }
  if (strClassName == CModelPropThikDlg::kClassName) {
    CModelPropThikDlg dlg(nMembType);
    dlg.SetModifyData(nKey);
    return dlg.DoModal();
  }
  if (strClassName == CModelPropMatlDlg::kClassName) {
    CModelPropMatlDlg dlg(nMembType);
    dlg.SetModifyData(nKey);
    return dlg.DoModal();
  }
  return IDCANCEL;
}

int RunModelPropDialog(const std::string& strClassName, int nMembType) {
  if (strClassName == CCMSectItemDlg::kClassName) {
    CCMSectItemDlg dlg(nMembType);
    const CClassSect* pSect = ModelDB() ? ModelDB()->GetTable<CClassSect>() : nullptr;
    if (!pSect) return IDCANCEL;
    const UINT nKey = pSect->GetNewKey();
    // SetSectID enters the key as the number too, so the number is replaced below by one for the
    // member type. With the key fixed, TargetKey skips the lookup by number, and DoModal adds the
    // section as long as that key is not stored.
    dlg.SetSectID(nKey);
    T_SECT_D sect = dlg.GetSect();
    sect.nID = pSect->GetNewID(sect.nMembType, 1);
    dlg.SetModifyData(nKey, sect);
    return dlg.DoModal();
  }
  if (strClassName == CCMSectFounDlg::kClassName) return CCMSectFounDlg(nMembType).DoModal();
  if (strClassName == CModelPropThikDlg::kClassName) return CModelPropThikDlg(nMembType).DoModal();
  if (strClassName == CCraneGirderDlg::kClassName) return CCraneGirderDlg().DoModal();
  return IDCANCEL;
}

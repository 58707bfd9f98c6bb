/*
 * Implements the input tables of the two nonlinear analyses, most of it the hinge assignments. The
 * pushover and inelastic kinds have separate record and table classes but the same logic, so the
 * work sits in templates in the unnamed namespace and the class methods only forward to them. An
 * assignment record links a member key to a property key; the queries scan those records, and a
 * property's name is looked up in the matching property table of the same database. Replacing
 * assignments is the one operation here that changes data, and it runs inside a single command.
 */
#include "resultnonlinear.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/resultmodel.h"

const CFieldTable<T_INLD_D>& T_INLD_D::Fields() {
  static const CFieldTable<T_INLD_D> t{{"dead_factor", &T_INLD_D::dDeadFactor},
                                       {"live_factor", &T_INLD_D::dLiveFactor}};
  return t;
}

const CFieldTable<T_POFC_D>& T_POFC_D::Fields() {
  static const CFieldTable<T_POFC_D> t{{"name", &T_POFC_D::strName}};
  return t;
}

namespace {

// One field list serves both hinge property types, so a change here affects the records of both.
// The members belong to the common base, and T makes the table match the derived record.
template <class T>
CFieldTable<T> HingePropFields() {
  return CFieldTable<T>{{"name", &T::strName},          {"member_kind", &T::nMembKind},
                        {"material", &T::nMaterial},    {"definition_mode", &T::nDefMode},
                        {"interaction", &T::nInteraction}, {"switches", &T::switches},
                        {"positions", &T::positions},   {"counts", &T::counts}};
}

template <class T>
CFieldTable<T> HingeAssignFields() {
  return CFieldTable<T>{{"member", &T::nMembK}, {"property", &T::nPropK}, {"member_kind", &T::nMembKind}};
}

// Turns the table round, from assignment key to member key. Should two records name the same
// member, the one visited last is kept.
template <class TAssign>
void AssignKeyList(const TAssign& table, std::map<UINT, UINT>& membToAssign) {
  membToAssign.clear();
  for (const auto& [k, rec] : table.GetRecords()) membToAssign[rec.nMembK] = k;
}

// Follows assignment key to property key to name. A missing assignment, database, property table
// or property ends in FALSE with name left untouched.
template <class TProp, class TAssign>
BOOL AssignPropertyName(const TAssign& table, UINT nAssignK, std::string& name) {
  const auto* pAssign = table.Find(nAssignK);
  const TProp* pProps = table.GetDB() ? table.GetDB()->template GetTable<TProp>() : nullptr;
  const auto* pProp = pAssign && pProps ? pProps->Find(pAssign->nPropK) : nullptr;
  if (!pProp) return FALSE;
  name = pProp->strName;
  return TRUE;
}

template <class TAssign>
void AssignedMembers(const TAssign& table, UINT nPropK, std::vector<UINT>& membs) {
  membs.clear();
  for (const auto& [k, rec] : table.GetRecords())
    if (rec.nPropK == nPropK) membs.push_back(rec.nMembK);
  // The records are not visited by member key, so the result has to be sorted.
  std::sort(membs.begin(), membs.end());
}

// Every check that can refuse the request comes before the command begins. For example, if member
// 5 already has assignment 1, member 9 has none and 12 does not exist, the list {5, 5, 9, 12}
// gives targets 5 and 9: record 1 is overwritten and one record is added for 9.
template <class TAssign>
BOOL AssignReplace(TAssign& table, int nMembKind, UINT nPropK, const std::vector<UINT>& membs) {
  DB_CDataBase* pDB = table.GetDB();
  const CClassPMemb* pMemb = pDB ? pDB->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb || nPropK == 0) return FALSE;
  std::vector<UINT> targets;
  // Repeats must be dropped because current is not updated in the loop below: a member without an
  // assignment, listed twice, would otherwise get two records.
  for (UINT k : membs)
    if (pMemb->Exist(k) && std::find(targets.begin(), targets.end(), k) == targets.end()) targets.push_back(k);
  if (targets.empty()) return FALSE;
  std::map<UINT, UINT> current;
  AssignKeyList(table, current);
  CDBCommand cmd(pDB);
  cmd.SetCmd("힌지 할당 : " + table.GetDataName(), 0, 0, static_cast<int>(targets.size()),
             TAssign::m_nClassID * 10 + DBOP_CMD);
  if (!cmd.Begin()) return FALSE;
  // The new key is asked for once and counted up by hand; it advances only when a record is added,
  // not when one is modified.
  UINT nNewK = table.GetNewKey();
  for (UINT k : targets) {
    typename TAssign::Record rec;
    rec.nMembK = k;
    rec.nPropK = nPropK;
    rec.nMembKind = nMembKind;
    auto it = current.find(k);
    const BOOL bOk = it != current.end() ? table.PrivateModify(it->second, rec) : table.PrivateAdd(nNewK++, rec);
    if (!bOk) {
      // One failed write cancels the whole command, including the members already handled.
      cmd.Cancel();
      return FALSE;
    }
  }
  return cmd.Commit();
}

}  // namespace

const CFieldTable<T_PHGT_D>& T_PHGT_D::Fields() {
  // The helper returns its table by value; the static keeps one copy alive so that a reference can
  // be returned.
  static const CFieldTable<T_PHGT_D> t = HingePropFields<T_PHGT_D>();
  return t;
}

const CFieldTable<T_IEHP_D>& T_IEHP_D::Fields() {
  static const CFieldTable<T_IEHP_D> t = HingePropFields<T_IEHP_D>();
  return t;
}

const CFieldTable<T_PHGE_D>& T_PHGE_D::Fields() {
  static const CFieldTable<T_PHGE_D> t = HingeAssignFields<T_PHGE_D>();
  return t;
}

const CFieldTable<T_IEHE_D>& T_IEHE_D::Fields() {
  static const CFieldTable<T_IEHE_D> t = HingeAssignFields<T_IEHE_D>();
  return t;
}

const CFieldTable<T_THNF_D>& T_THNF_D::Fields() {
  static const CFieldTable<T_THNF_D> t{
      {"name", &T_THNF_D::strName}, {"tg", &T_THNF_D::dTg}, {"epa", &T_THNF_D::dEpa}};
  return t;
}

void CClassPhge::GetKeyList(std::map<UINT, UINT>& membToAssign) const { AssignKeyList(*this, membToAssign); }
BOOL CClassPhge::GetPropertyName(UINT nAssignK, std::string& name) const {
  // The property table type must be named explicitly, as it cannot be deduced from the arguments.
  // It is what ties this assignment table to its own kind of property.
  return AssignPropertyName<CClassPhgt>(*this, nAssignK, name);
}
BOOL CClassPhge::IsAssigned(UINT nPropK) const {
  // The scan stops at the first record that carries the property.
  return std::any_of(GetRecords().begin(), GetRecords().end(),
                     [nPropK](const auto& kv) { return kv.second.nPropK == nPropK; });
}
void CClassPhge::GetAssignedMembList(UINT nPropK, std::vector<UINT>& membs) const {
  AssignedMembers(*this, nPropK, membs);
}
BOOL CClassPhge::TR_Add_Replace(int nMembKind, UINT nPropK, const std::vector<UINT>& membs) {
  return AssignReplace(*this, nMembKind, nPropK, membs);
}

void CClassIehe::GetKeyList(std::map<UINT, UINT>& membToAssign) const { AssignKeyList(*this, membToAssign); }
BOOL CClassIehe::GetPropertyName(UINT nAssignK, std::string& name) const {
  return AssignPropertyName<CClassIehp>(*this, nAssignK, name);
}
BOOL CClassIehe::IsAssigned(UINT nPropK) const {
  return std::any_of(GetRecords().begin(), GetRecords().end(),
                     [nPropK](const auto& kv) { return kv.second.nPropK == nPropK; });
}
void CClassIehe::GetAssignedMembList(UINT nPropK, std::vector<UINT>& membs) const {
  AssignedMembers(*this, nPropK, membs);
}
BOOL CClassIehe::TR_Add_Replace(int nMembKind, UINT nPropK, const std::vector<UINT>& membs) {
  return AssignReplace(*this, nMembKind, nPropK, membs);
}

// Compares the story key of every member, so the order of keys is the order in which the table
// holds its records. An unknown story leaves the list empty.
void GetKeyListInStory(const CClassPMemb& membs, UINT nStorK, std::vector<UINT>& keys) {
  keys.clear();
  for (const auto& [k, rec] : membs.GetRecords())
    if (rec.nStorK == nStorK) keys.push_back(k);
}

DB_DEFINE_TABLE(CClassInld)
DB_DEFINE_TABLE(CClassPofc)
DB_DEFINE_TABLE(CClassPhgt)
DB_DEFINE_TABLE(CClassIehp)
DB_DEFINE_TABLE(CClassPhge)
DB_DEFINE_TABLE(CClassIehe)
DB_DEFINE_TABLE(CClassThnf)

void T_INLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
// These records declare only version 1, so the field table runs without the version test used in
// resultmodes.cpp.
void T_POFC_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PHGT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_IEHP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PHGE_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_IEHE_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_THNF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }

/*
 * Shows and writes the offset records of the selected members, one row to a member. Targets
 * filters the view's selection through KindOf and Takes, and the rows, the row values and Act all
 * work on that list, so a row number holds only while the selection stands. Act goes in fixed
 * stages: check the selection, read and check the form values, build the changed records in
 * memory, then put and delete them inside one RunStep call. A message returned before that call
 * leaves the records as they were; an empty text means success, also when there was nothing to
 * change.
 */
#include "src/dialogs/offsetpage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/flagctrl.h"
#include "platform/db/initctrl.h"
#include "platform/db/viewctrl.h"

namespace {

// Looks at the two type fields and not at the distances. A column given eccentricities of 0 by
// value therefore keeps a record, while a slab given a level of 0 can lose its own.
bool IsEmptyOffset(const T_OFFS_D& r) {
  return r.nOffsType == T_OFFS_D::OFFS_NONE && r.nLevelType == T_OFFS_D::LEVEL_NONE;
}

// Leaves the level fields alone, so a record that also holds a level shift outlives a delete of
// its eccentricities.
void ClearEccentricities(T_OFFS_D& r) {
  r.nOffsType = T_OFFS_D::OFFS_NONE;
  r.nBaseMemb1 = r.nBaseMemb2 = 0;
  r.nDir = 0;
  r.dEcc1 = r.dEcc2 = r.dEccJ = 0.0;
  r.nEndsDiffer = 0;
}

// A vertical level shift of a slab; none for 0.
void SetSlabLevel(T_OFFS_D& r, double d) {
  // Type and distance must agree: LEVEL_NONE goes with a distance of 0 and nothing else, which is
  // how IsEmptyOffset later finds that the slab has no shift.
  r.nLevelType = d == 0.0 ? T_OFFS_D::LEVEL_NONE : T_OFFS_D::LEVEL_SLAB;
  r.nLevelMode = 0;
  r.dLevelDist = d;
  r.nLinkSlabK = 0;
  r.dLevelVecX = r.dLevelVecY = 0.0;
  r.dLevelVecZ = d;
}

// Kinds that take ecc1 and ecc2 and have no J end. The other kinds besides slabs take ecc1 and
// eccJ.
bool IsColumnLike(CMembOffsetPage::EKind k) {
  return k == CMembOffsetPage::KIND_COLUMN || k == CMembOffsetPage::KIND_FOOTING;
}

}  // namespace

// Types that pass either truss test are turned away first, so they get no kind even if a later
// test would accept them. A type that no test accepts gives KIND_NONE too, which Takes refuses for
// each sub-kind.
CMembOffsetPage::EKind CMembOffsetPage::KindOf(int nMembType) {
  const UINT t = static_cast<UINT>(nMembType);
  if (CClassMemb::IsTrussBeam(t) || CClassMemb::IsTrussBrtr(t)) return KIND_NONE;
  if (CClassMemb::IsColumn(t, 0)) return KIND_COLUMN;
  if (CClassMemb::IsBeam(t, 0)) return KIND_BEAM;
  if (CClassMemb::IsWall(t)) return KIND_WALL;
  if (CClassMemb::IsBrace(t)) return KIND_BRACE;
  if (nMembType == CClassMemb::MEMB_FOOTING || nMembType == CClassMemb::MEMB_PILECAP) return KIND_FOOTING;
  if (CClassMemb::IsSlab(t)) return KIND_SLAB;
  return KIND_NONE;
}

// The default branch serves the page of all kinds. Braces and footings have no page of their own,
// so they are accepted there alone.
bool CMembOffsetPage::Takes(EKind kind) const {
  switch (m_nSubKind) {
    case SUB_COLUMN:
      return kind == KIND_COLUMN;
    case SUB_BEAM:
      return kind == KIND_BEAM;
    case SUB_WALL:
      return kind == KIND_WALL;
    case SUB_SLAB:
      return kind == KIND_SLAB;
    default:
      return kind != KIND_NONE;
  }
}

// Without a model the list stays empty and the lambda, which dereferences m_pDB, never runs. Keys
// without a member record are dropped here, which is why callers use the result of Find on these
// keys without testing it.
std::vector<UINT> CMembOffsetPage::Targets() const {
  std::vector<UINT> keys;
  if (m_pDB) m_pDB->GetViewCtrl()->GetAllSelectedMemb(keys);
  std::erase_if(keys, [this](UINT k) {
    const T_MEMB_D* m = m_pDB->GetClassMemb()->Find(k);
    return !m || !Takes(KindOf(m->nMembType));
  });
  return keys;
}

std::string CMembOffsetPage::GetTitle() const {
  switch (m_nSubKind) {
    case SUB_COLUMN:
      return Text("IDS_FORM_OFFS_COLUMN_TITLE");
    case SUB_BEAM:
      return Text("IDS_FORM_OFFS_BEAM_TITLE");
    case SUB_WALL:
      return Text("IDS_FORM_OFFS_WALL_TITLE");
    case SUB_SLAB:
      return Text("IDS_FORM_OFFS_SLAB_TITLE");
    default:
      return Text("IDS_FORM_OFFS_TITLE");
  }
}

// The sub-kind decides which fields exist. The column page has ecc1 and ecc2, the beam and wall
// pages ecc1 and eccJ, the page of all kinds has the three of them and the level, and the slab
// page has the level alone.
std::vector<T_MODEL_FORM_FIELD> CMembOffsetPage::GetFields() const {
  std::vector<T_MODEL_FORM_FIELD> fields;
  if (HasEccentricities()) {
    const bool bColumns = m_nSubKind == SUB_COLUMN;
    const bool bLines = m_nSubKind == SUB_BEAM || m_nSubKind == SUB_WALL;
    fields.push_back(
        {"type", Text("IDS_FORM_OFFS_KIND"), {Text("IDS_FORM_OFFS_BY_VALUE"), Text("IDS_FORM_OFFS_BY_BASE")}});
    fields.push_back({"ecc1",
                      Text(bColumns ? "IDS_FORM_OFFS_ECC_Y"
                           : bLines ? "IDS_FORM_OFFS_ECC_I"
                                    : "IDS_FORM_OFFS_ECC_1"),
                      {}});
    if (!bColumns) fields.push_back({"eccJ", Text("IDS_FORM_OFFS_ECC_J"), {}});
    if (!bLines) fields.push_back({"ecc2", Text(bColumns ? "IDS_FORM_OFFS_ECC_Z" : "IDS_FORM_OFFS_ECC_2"), {}});
    fields.push_back({"base", Text("IDS_FORM_OFFS_BASE"), {}});
    fields.push_back({"dir", Text("IDS_FORM_OFFS_DIR"), {Text("IDS_FORM_OFFS_LEFT"), Text("IDS_FORM_OFFS_RIGHT")}});
  }
  if (HasLevel()) fields.push_back({"level", Text("IDS_FORM_OFFS_LEVEL"), {}});
  return fields;
}

// Taken from GetFields so that headings and cells stay in step: column 0 is the member, column i +
// 1 is field i, the order in which RowOf fills a row.
std::vector<std::string> CMembOffsetPage::GetColumns() const {
  std::vector<std::string> cols{Text("IDS_FORM_PAGE_MEMBER")};
  for (const T_MODEL_FORM_FIELD& f : GetFields()) cols.push_back(f.strLabel);
  return cols;
}

// Expects the caller to have checked the model and the offset table, as GetRows does. A member
// without a record is shown from an initialised one.
std::vector<std::string> CMembOffsetPage::RowOf(UINT nMembK) const {
  T_OFFS_D r;
  if (!m_pDB->GetTable<CClassOffs>()->Get(nMembK, r)) r.Initialize();
  const bool bBase = r.nOffsType == T_OFFS_D::OFFS_BY_BASE_MEMB;
  std::string base;
  for (UINT k : {r.nBaseMemb1, r.nBaseMemb2})
    if (k) base += (base.empty() ? "" : ",") + MembNo(k);
  std::vector<std::string> row{MembNo(nMembK)};
  // Each key that GetFields can return needs an entry here, because at() throws on a missing one.
  // Entries for fields the page leaves out are just not picked.
  const T_FORM_VALUES shown{{"type", Text(r.nOffsType == T_OFFS_D::OFFS_NONE ? "IDS_FORM_OFFS_NONE"
                                          : bBase                            ? "IDS_FORM_OFFS_BY_BASE"
                                                                             : "IDS_FORM_OFFS_BY_VALUE")},
                            {"ecc1", r.nOffsType == T_OFFS_D::OFFS_NONE ? "" : Num(LengthShown(r.dEcc1))},
                            {"eccJ", r.nEndsDiffer ? Num(LengthShown(r.dEccJ)) : ""},
                            {"ecc2", r.nOffsType == T_OFFS_D::OFFS_NONE ? "" : Num(LengthShown(r.dEcc2))},
                            {"base", base},
                            {"dir", bBase ? Text(r.nDir == 1 ? "IDS_FORM_OFFS_RIGHT" : "IDS_FORM_OFFS_LEFT") : ""},
                            {"level", r.nLevelType == T_OFFS_D::LEVEL_NONE ? "" : Num(LengthShown(r.dLevelDist))}};
  for (const T_MODEL_FORM_FIELD& f : GetFields()) row.push_back(shown.at(f.strKey));
  return row;
}

std::vector<std::vector<std::string>> CMembOffsetPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  if (!m_pDB || !m_pDB->GetTable<CClassOffs>()) return rows;
  for (UINT k : Targets()) rows.push_back(RowOf(k));
  return rows;
}

std::vector<T_MODEL_FORM_ACTION> CMembOffsetPage::GetActions() const {
  return {{"apply", Text("IDS_FORM_APPLY"), false}, {"delete", Text("IDS_FORM_DELETE"), false}};
}

// A row out of range gives the first choice of both lists. An empty eccJ stands for equal ends, so
// applying the values as they are keeps the ends equal.
T_FORM_VALUES CMembOffsetPage::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = Targets();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {{"type", "0"}, {"dir", "0"}};
  T_OFFS_D r;
  if (!m_pDB->GetTable<CClassOffs>()->Get(keys[static_cast<size_t>(nRow)], r)) r.Initialize();
  T_FORM_VALUES v{{"type", r.nOffsType == T_OFFS_D::OFFS_BY_BASE_MEMB ? "1" : "0"},
                  {"dir", r.nDir == 1 ? "1" : "0"},
                  {"ecc1", Num(LengthShown(r.dEcc1))},
                  {"eccJ", r.nEndsDiffer ? Num(LengthShown(r.dEccJ)) : ""},
                  {"ecc2", Num(LengthShown(r.dEcc2))},
                  {"level", r.nLevelType == T_OFFS_D::LEVEL_NONE ? "0" : Num(LengthShown(r.dLevelDist))}};
  std::string base;
  for (UINT k : {r.nBaseMemb1, r.nBaseMemb2})
    if (k) base += (base.empty() ? "" : ",") + MembNo(k);
  v["base"] = base;
  return v;
}

// Two columns and a brace give 2 against 3 targets and are refused as mixed. A column and a beam
// give 2 against 2, pass that test and fail the next one. Braces, footings and slabs among
// themselves count 0 and pass.
std::string CMembOffsetPage::CheckSelection(const std::vector<UINT>& targets) const {
  // The offset command's rules: columns alone, or beams and walls alone, when any is chosen.
  size_t nColumns = 0, nLines = 0;
  for (UINT k : targets) {
    const EKind kind = KindOf(m_pDB->GetClassMemb()->Find(k)->nMembType);
    nColumns += kind == KIND_COLUMN;
    nLines += kind == KIND_BEAM || kind == KIND_WALL;
  }
  if (nColumns + nLines > 0 && nColumns + nLines != targets.size()) return Text("IDS_FORM_OFFS_MIXED");
  if (nColumns > 0 && nLines > 0) return Text("IDS_FORM_OFFS_COLUMNS_WITH_BEAMS");
  return {};
}

// Splits the text at commas and blanks, so "12,14" and "12 14" read the same, and turns each
// member number into a key. The keys may be partly filled when a message comes back, so use them
// only after an empty result.
std::string CMembOffsetPage::ReadBase(const T_FORM_VALUES& values, bool bColumns, std::vector<UINT>& keys) const {
  const std::string label = Text("IDS_FORM_OFFS_BASE");
  std::string text = Get(values, "base");
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream in(text);
  std::string word;
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  keys.clear();
  while (in >> word) {
    double d = 0.0;
    // The range is tested before the cast, so the number fits a UINT. Text such as "3.5" fails the
    // whole-number test, and a failed test ends at key 0 just as an unknown member number does.
    const UINT nKey = ReadNumber(word, d) && d >= 1 && d < 1e9 && d == std::floor(d)
                          ? pMemb->GetMembKeyByNo(static_cast<UINT>(d))
                          : 0;
    if (nKey == 0) return Text("IDS_FORM_OFFS_BAD_BASE_s", {label, word});
    keys.push_back(nKey);
  }
  if (bColumns) {
    if (keys.empty() || keys.size() > 2) return Text("IDS_FORM_OFFS_BASE_COUNT_COLUMN");
    for (UINT k : keys) {
      const UINT t = static_cast<UINT>(pMemb->Find(k)->nMembType);
      if (!CClassMemb::IsBeam(t, 0) && !CClassMemb::IsWall(t)) return Text("IDS_FORM_OFFS_BASE_BEAM_OR_WALL");
    }
    if (keys.size() == 2 && pMemb->Find(keys[0])->nMembType != pMemb->Find(keys[1])->nMembType)
      return Text("IDS_FORM_OFFS_BASE_SAME_TYPE");
  } else if (keys.size() != 1) {
    return Text("IDS_FORM_OFFS_BASE_COUNT_LINE");
  }
  return {};
}

// The row is ignored: both actions work on the whole list of targets, not on a chosen member.
std::string CMembOffsetPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassOffs* p = m_pDB ? m_pDB->GetTable<CClassOffs>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  if (strAction != "apply" && strAction != "delete") return Text("IDS_FORM_UNKNOWN_ACTION");
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  const std::vector<UINT> targets = Targets();
  // Tells an empty selection from one that holds no member of the page's kind; for the latter the
  // message names the first selected member.
  if (targets.empty()) {
    std::vector<UINT> any;
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(any);
    if (!any.empty()) return Text("IDS_FORM_OFFS_WRONG_MEMBER_s", {MembNo(any.front())});
    return Text("IDS_FORM_OFFS_SELECT");
  }
  std::string error = CheckSelection(targets);
  if (!error.empty()) return error;
  auto kindOf = [pMemb](UINT k) { return KindOf(pMemb->Find(k)->nMembType); };

  // What apply writes, read and checked whole before anything is written.
  int nType = 0, nDir = 0;
  double dEcc1 = 0.0, dEcc2 = 0.0, dEccJ = 0.0, dLevel = 0.0;
  bool bOwnJ = false;
  std::vector<UINT> base;
  if (strAction == "apply") {
    // Both can be true on the page of all kinds, for a brace and a slab say, and then both halves
    // of the form are read and checked.
    const bool bAnySlab = std::any_of(targets.begin(), targets.end(), [&](UINT k) { return kindOf(k) == KIND_SLAB; });
    const bool bAnyOther = std::any_of(targets.begin(), targets.end(), [&](UINT k) { return kindOf(k) != KIND_SLAB; });
    if (bAnyOther) {
      const std::string type = Get(values, "type"), dir = Get(values, "dir");
      if (type != "0" && type != "1") return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_OFFS_KIND")});
      nType = type[0] - '0';
      if (nType == 0) {
        const std::vector<T_MODEL_FORM_FIELD> fields = GetFields();
        // Falls back to the key when the page does not show the field, as for ecc2 on the beam
        // page.
        auto label = [&](const char* key) {
          for (const auto& f : fields)
            if (f.strKey == key) return f.strLabel;
          return std::string(key);
        };
        for (auto [key, pValue] : {std::pair{"ecc1", &dEcc1}, std::pair{"ecc2", &dEcc2}, std::pair{"eccJ", &dEccJ}}) {
          if (Get(values, key).empty()) continue;
          if (!(error = ReadField(values, key, label(key), *pValue)).empty()) return error;
          *pValue = LengthStored(*pValue);
        }
        // Remembers that a J value was typed, since a typed 0 and an empty field both leave dEccJ
        // at 0 but mean different things below.
        bOwnJ = !Get(values, "eccJ").empty();
      } else {
        if (dir != "0" && dir != "1") return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_OFFS_DIR")});
        nDir = dir[0] - '0';
        bool bColumns = false;
        for (UINT k : targets) {
          const EKind kind = kindOf(k);
          if (kind != KIND_COLUMN && kind != KIND_BEAM && kind != KIND_WALL)
            return Text("IDS_FORM_OFFS_NO_BASE_FORM_s", {MembNo(k)});
          // The last target speaks for all of them, because CheckSelection has already refused
          // columns together with beams or walls.
          bColumns = kind == KIND_COLUMN;
        }
        if (!(error = ReadBase(values, bColumns, base)).empty()) return error;
      }
    }
    if (bAnySlab) {
      // An empty level skips the reading and stays 0, which removes the shift.
      if (!Get(values, "level").empty() &&
          !(error = ReadField(values, "level", Text("IDS_FORM_OFFS_LEVEL"), dLevel)).empty())
        return error;
      dLevel = LengthStored(dLevel);
      T_PREFERENCE pref;
      CInitCtrl::GetPreference(pref);
      // The limit holds for both directions, with a small margin so that a level typed right at
      // the limit is not refused through rounding.
      if (std::fabs(dLevel) > pref.dLevelMoveLimit + 1e-8) {
        const std::string shown = Num(LengthShown(pref.dLevelMoveLimit));
        return Text("IDS_FORM_OFFS_LEVEL_RANGE_ss", {shown, shown});
      }
    }
  }

  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  std::vector<UINT> putKeys, delKeys;
  std::vector<T_OFFS_D> putRecs;
  for (UINT k : targets) {
    const bool bHad = p->Exist(k) != FALSE;
    if (strAction == "delete" && !bHad) continue;
    T_OFFS_D r;
    // Starts from the stored record, so whatever the branches below do not set is kept.
    if (!p->Get(k, r)) r.Initialize();
    const EKind kind = kindOf(k);
    if (kind == KIND_SLAB) {
      SetSlabLevel(r, strAction == "delete" ? 0.0 : dLevel);
    } else if (strAction == "delete") {
      ClearEccentricities(r);
    } else if (nType == 1) {
      r.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
      r.nBaseMemb1 = base[0];
      r.nBaseMemb2 = base.size() > 1 ? base[1] : 0;
      r.nDir = nDir;
    } else {
      r.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
      r.nBaseMemb1 = r.nBaseMemb2 = 0;
      r.nDir = 0;
      r.dEcc1 = dEcc1;
      if (IsColumnLike(kind)) {
        r.dEcc2 = dEcc2;
        r.nEndsDiffer = 0;
        r.dEccJ = 0.0;
      } else {
        const double j = bOwnJ ? dEccJ : dEcc1;
        r.nEndsDiffer = std::fabs(j - dEcc1) >= tol ? 1 : 0;
        r.dEccJ = r.nEndsDiffer ? j : 0.0;
      }
    }
    if (IsEmptyOffset(r)) {
      // A record that has become empty is deleted; a member that had none and needs none is left
      // out of both lists.
      if (bHad) delKeys.push_back(k);
    } else {
      putKeys.push_back(k);
      putRecs.push_back(r);
    }
  }
  // No step is run for nothing, for example when deleting from members without records.
  if (putKeys.empty() && delKeys.empty()) return {};
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  return RunStep(Text(strAction == "delete" ? "IDS_FORM_OFFS_STEP_DELETE" : "IDS_FORM_OFFS_STEP"),
                 [&]() -> std::string {
                   if (!putKeys.empty() && !p->TR_Add(putKeys, putRecs, 1)) return refused;
                   if (!delKeys.empty() && !p->TR_Del(delKeys)) return refused;
                   return {};
                 });
}

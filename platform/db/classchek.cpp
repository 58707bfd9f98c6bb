/*
 * Maps numeric check codes to the switch members of the settings record and stores that record.
 * One constant table pairs each code with a member pointer; the code list is derived from it at
 * compile time, and reading, writing and testing a switch all search it. A second table pairs the
 * members with text names and drives serialization, so a new switch has to be entered in both.
 */
#include "classchek.h"

#include <algorithm>
#include <array>

namespace {

struct T_CHEK_SWITCH {
  UINT nCode;
  int T_CHEK_D::*pSwitch;
};

// The size has to match the number of rows: too many rows do not compile, while too few would
// leave trailing entries with code 0 and a null member pointer. The rows stand in ascending code
// order, which the published code list promises.
constexpr std::array<T_CHEK_SWITCH, 34> kSwitches{{
    {28, &T_CHEK_D::nCheck28}, {29, &T_CHEK_D::nCheck29}, {30, &T_CHEK_D::nCheck30}, {31, &T_CHEK_D::nCheck31},
    {32, &T_CHEK_D::nCheck32}, {33, &T_CHEK_D::nCheck33}, {34, &T_CHEK_D::nCheck34}, {35, &T_CHEK_D::nCheck35},
    {39, &T_CHEK_D::nCheck39}, {40, &T_CHEK_D::nCheck40}, {41, &T_CHEK_D::nCheck41}, {42, &T_CHEK_D::nCheck42},
    {43, &T_CHEK_D::nCheck43}, {44, &T_CHEK_D::nCheck44}, {45, &T_CHEK_D::nCheck45}, {47, &T_CHEK_D::nCheck47},
    {48, &T_CHEK_D::nCheck48}, {49, &T_CHEK_D::nCheck49}, {50, &T_CHEK_D::nCheck50}, {51, &T_CHEK_D::nCheck51},
    {52, &T_CHEK_D::nCheck52}, {54, &T_CHEK_D::nCheck54}, {71, &T_CHEK_D::nCheck71}, {72, &T_CHEK_D::nCheck72},
    {73, &T_CHEK_D::nCheck73}, {74, &T_CHEK_D::nCheck74}, {75, &T_CHEK_D::nCheck75}, {76, &T_CHEK_D::nCheck76},
    {77, &T_CHEK_D::nCheck77}, {78, &T_CHEK_D::nCheck78}, {80, &T_CHEK_D::nCheck80}, {81, &T_CHEK_D::nCheck81},
    {82, &T_CHEK_D::nCheck82}, {84, &T_CHEK_D::nCheck84},
}};

// Copies the codes out of the switch table, so the two lists cannot drift apart.
constexpr std::array<UINT, kSwitches.size()> MakeCodes() {
  std::array<UINT, kSwitches.size()> codes{};
  for (size_t i = 0; i < kSwitches.size(); ++i) codes[i] = kSwitches[i].nCode;
  return codes;
}
constexpr std::array<UINT, kSwitches.size()> kCodes = MakeCodes();

const T_CHEK_SWITCH* FindSwitch(UINT nCode) {
  auto it = std::find_if(kSwitches.begin(), kSwitches.end(), [nCode](const T_CHEK_SWITCH& s) { return s.nCode == nCode; });
  return it == kSwitches.end() ? nullptr : &*it;
}

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const UINT> T_CHEK_D::GetSwitchedCodes() { return kCodes; }

bool T_CHEK_D::HasSwitch(UINT nCode) { return FindSwitch(nCode) != nullptr; }

int T_CHEK_D::GetSwitch(UINT nCode) const {
  const T_CHEK_SWITCH* p = FindSwitch(nCode);
  // The member pointer is applied to this record. A result of 0 can mean a switch that is off or a
  // code without one; HasSwitch tells them apart.
  return p ? this->*(p->pSwitch) : 0;
}

BOOL T_CHEK_D::SetSwitch(UINT nCode, int nValue) {
  const T_CHEK_SWITCH* p = FindSwitch(nCode);
  if (!p) return FALSE;
  this->*(p->pSwitch) = nValue;
  return TRUE;
}

const CFieldTable<T_CHEK_D>& T_CHEK_D::Fields() {
  // Built once, on first use. A member left out here would still work through GetSwitch and
  // SetSwitch but would not be saved.
  static const CFieldTable<T_CHEK_D> t{
      {"check28", &T_CHEK_D::nCheck28},
      {"check29", &T_CHEK_D::nCheck29},
      {"check30", &T_CHEK_D::nCheck30},
      {"check31", &T_CHEK_D::nCheck31},
      {"check32", &T_CHEK_D::nCheck32},
      {"check33", &T_CHEK_D::nCheck33},
      {"check34", &T_CHEK_D::nCheck34},
      {"check35", &T_CHEK_D::nCheck35},
      {"check39", &T_CHEK_D::nCheck39},
      {"check40", &T_CHEK_D::nCheck40},
      {"check41", &T_CHEK_D::nCheck41},
      {"check42", &T_CHEK_D::nCheck42},
      {"check43", &T_CHEK_D::nCheck43},
      {"check44", &T_CHEK_D::nCheck44},
      {"check45", &T_CHEK_D::nCheck45},
      {"check47", &T_CHEK_D::nCheck47},
      {"check48", &T_CHEK_D::nCheck48},
      {"check49", &T_CHEK_D::nCheck49},
      {"check50", &T_CHEK_D::nCheck50},
      {"check51", &T_CHEK_D::nCheck51},
      {"check52", &T_CHEK_D::nCheck52},
      {"check54", &T_CHEK_D::nCheck54},
      {"check71", &T_CHEK_D::nCheck71},
      {"check72", &T_CHEK_D::nCheck72},
      {"check73", &T_CHEK_D::nCheck73},
      {"check74", &T_CHEK_D::nCheck74},
      {"check75", &T_CHEK_D::nCheck75},
      {"check76", &T_CHEK_D::nCheck76},
      {"check77", &T_CHEK_D::nCheck77},
      {"check78", &T_CHEK_D::nCheck78},
      {"check80", &T_CHEK_D::nCheck80},
      {"check81", &T_CHEK_D::nCheck81},
      {"check82", &T_CHEK_D::nCheck82},
      {"check84", &T_CHEK_D::nCheck84},
  };
  return t;
}

BOOL CClassChek::GetSettings(T_CHEK_D& rec) const {
  const auto& records = GetRecords();
  if (records.empty()) {
    rec.Initialize();
    return FALSE;
  }
  // Takes the first record whatever its key is, without looking up kRecordKey.
  rec = records.begin()->second;
  return TRUE;
}

DB_DEFINE_TABLE(CClassChek)

void T_CHEK_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }

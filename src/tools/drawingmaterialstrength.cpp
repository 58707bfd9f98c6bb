/*
 * Collects material names from both databases and formats them as the strength section. Write
 * checks the tables before the first character goes out, then writes the story lines, the bar
 * grades, the steel names and the piles in that fixed order. A story's materials are found along a
 * chain: its members of one kind, their elements, the elements' material keys in the analysis
 * model, and the names under those keys in the model. The helpers use their tables unchecked and
 * rely on the check in Write.
 */
#include "drawingmaterialstrength.h"

#include <algorithm>
#include <set>

#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/database.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/storynodes.h"

namespace {

// One quoted text as a field: the quotes of the file's grammar around the cleaned text.
std::string QuoteMatStr(const std::string& text) { return "\"" + CDrawingDataText::Clean(text) + "\""; }

constexpr int kMatStrPileTypes[] = {104, 105, 224};

}  // namespace

CDrawingMaterialStrength::EKind CDrawingMaterialStrength::KindOfType(int t) {
  // The first test that accepts the type decides. KIND_COUNT lies outside the loop in Write, so
  // members of no kind reach no column.
  if (CStoryNodes::IsSlabType(t)) return KIND_SLAB;
  if (CStoryNodes::IsBeamType(t)) return KIND_BEAM;
  if (CStoryNodes::IsColumnType(t)) return KIND_COLUMN;
  if (CStoryNodes::IsWallType(t)) return KIND_WALL;
  if (CStoryNodes::IsBraceType(t)) return KIND_BRACE;
  return KIND_COUNT;
}

std::vector<UINT> CDrawingMaterialStrength::GetSortedMatlKeys(UINT nStorK, EKind kind) const {
  std::set<UINT> matls;
  const CClassPMemb* pMemb = m_pPost->GetTable<CClassPMemb>();
  const CClassPElem* pElem = m_pPost->GetTable<CClassPElem>();
  std::vector<UINT> keys;
  pMemb->GetKeyList(keys);
  for (UINT k : keys) {
    T_PMEMB_D m;
    if (!pMemb->Get(k, m) || m.nStorK != nStorK || KindOfType(m.nMembType) != kind) continue;
    for (UINT e : m.elems) {
      T_PELEM_D el;
      // Key 0 counts as no material; the set drops repeats and sorts the rest.
      if (pElem->Get(e, el) && el.nMatlK) matls.insert(el.nMatlK);
    }
  }
  return {matls.begin(), matls.end()};
}

std::string CDrawingMaterialStrength::CombineNames(const std::vector<UINT>& matls) const {
  const CClassMatl* pMatl = m_pModel->GetTable<CClassMatl>();
  std::string text;
  for (UINT k : matls) {
    T_MATL_D r;
    // A key without a record is skipped before the separator is added, so it leaves no stray
    // comma.
    if (!pMatl->Get(k, r)) continue;
    if (!text.empty()) text += ", ";
    text += r.strName;
  }
  return text;
}

std::vector<std::string> CDrawingMaterialStrength::GetSteelNames() const {
  const CClassMatl* pMatl = m_pModel->GetTable<CClassMatl>();
  std::vector<UINT> keys;
  pMatl->GetKeyList(keys);
  std::vector<std::string> names;
  for (UINT k : keys) {
    T_MATL_D r;
    if (pMatl->Get(k, r) && r.strKind == "S") names.push_back(r.strName);
  }
  return names;
}

int CDrawingMaterialStrength::CountFoundationKinds() const {
  const CClassPMemb* pMemb = m_pPost->GetTable<CClassPMemb>();
  std::vector<UINT> keys;
  pMemb->GetKeyList(keys);
  // Counts types, not members: two members of type 104 and one of 105 give 2.
  std::set<int> kinds;
  for (UINT k : keys) {
    T_PMEMB_D m;
    if (pMemb->Get(k, m) && std::find(std::begin(kMatStrPileTypes), std::end(kMatStrPileTypes), m.nMembType) != std::end(kMatStrPileTypes))
      kinds.insert(m.nMembType);
  }
  return static_cast<int>(kinds.size());
}

int CDrawingMaterialStrength::Write(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost) return 0;
  const CClassPStor* pStor = m_pPost->GetTable<CClassPStor>();
  const CClassCtrd* pCtrd = m_pModel->GetTable<CClassCtrd>();
  if (!pStor || !pCtrd || !m_pPost->GetTable<CClassPMemb>() || !m_pPost->GetTable<CClassPElem>() ||
      !m_pModel->GetTable<CClassMatl>())
    return 0;

  // The stories without the base, the lowest one.
  std::vector<UINT> stories;
  pStor->GetKeyList(stories);
  // Relies on the key list starting with the base story; the loop below then runs from the last
  // key down.
  if (!stories.empty()) stories.erase(stories.begin());

  out.Keyword("*MATERIAL-STRENTH");
  out.Raw(("  " + std::to_string(stories.size()) + "\n").c_str());
  for (auto it = stories.rbegin(); it != stories.rend(); ++it) {
    T_PSTOR_D s;
    if (!pStor->Get(*it, s)) continue;  // stays counted
    std::string line = " " + std::to_string(*it) + ", " + QuoteMatStr(s.strName);
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
      line += kind == KIND_BRACE ? ",  " : ", ";
      line += QuoteMatStr(CombineNames(GetSortedMatlKeys(*it, static_cast<EKind>(kind))));
    }
    line += "\n";
    out.Raw(line.c_str());
  }

  T_CTRD_D c;
  // The story lines are already in the output here, so a return of 0 does not mean that nothing
  // was written.
  if (!pCtrd->Get(CClassCtrd::kKey, c)) return 0;
  out.Raw((" " + QuoteMatStr(c.strSplitBarName + " 이상 : " + c.strUpperGrade) + ", " +
           QuoteMatStr(c.strLowerBarName + " 이하 : " + c.strLowerGrade) + "\n")
              .c_str());

  const std::vector<std::string> steels = GetSteelNames();
  out.Raw(("  " + std::to_string(steels.size()) + "\n").c_str());
  for (const std::string& name : steels) out.Raw((" " + QuoteMatStr("보, 기둥 : " + name) + "\n").c_str());
  // The count line above says 0, yet one placeholder line follows it.
  if (steels.empty()) out.Raw((" " + QuoteMatStr("  없음") + "\n").c_str());

  if (CountFoundationKinds() > 0) {
    // The factor applies to the diameter alone: 0.4 with a factor of 1000 prints as 400. The
    // capacity is printed as stored.
    out.Raw((" " + QuoteMatStr("파일직경 : ø" + CDrawingDataText::FormatReal(c.dPileDiameter * m_dToMm)) + ", " +
             QuoteMatStr("파일내력 : " + CDrawingDataText::FormatReal(c.dPileCapacity) + "kN/ea") + "\n")
                .c_str());
  } else {
    out.Raw((" " + QuoteMatStr("  없음") + "\n").c_str());
  }
  out.EmptyLine();
  return 1;
}

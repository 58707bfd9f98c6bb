// The member categories of the model works tree and the member collections behind them (the
// third file of CTreeWorksCtrl). Every category is a row of CTreeWorksCodes' category table;
// one builder per mode reads the row.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "platform/base/msgdll.h"
#include "platform/base/sidebyside.h"
#include "platform/db/classmadj.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbdoc.h"
#include "platform/db/querycondition.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "treeworksctrl.h"

namespace {

// The category whose result sections of kind 5 get no item and whose result counts add the
// tapered users (all users of a section, by their first element).
constexpr UINT kBeamCategory = 1017;
// The result wall category that counts a wall under its thinnest element.
constexpr UINT kWallCategory = 1019;
constexpr int kSkippedPostSectKind = 5;

std::string Count(const char* szKey, size_t n) {
  return SubstituteMsgArgs(CTreeWorksCodes::LoadText(szKey), {std::to_string(n)});
}

// The type arrays of a category have a fixed length and are filled up with zeros. Dropping the
// zeros keeps a member of type 0 from matching an unused place.
template <size_t N>
std::vector<int> TypesOf(const int (&types)[N]) {
  std::vector<int> list;
  for (int t : types)
    if (t != 0) list.push_back(t);
  return list;
}

// The sub-type flags of an analysis member as its attribute record holds them.
T_MBTP_D FlagsOf(const T_PMEMB_D& p) {
  T_MBTP_D t;
  // A pedestal reads as value 1 whatever its own nValue says. The other fields are carried over
  // unchanged, so that IsFlagged can test model and result members in the same way.
  t.nValue = p.bPedestal ? 1 : p.nValue;
  t.nBasement = p.nBasement;
  t.nCantilever = p.nCantilever;
  t.nRoof = p.nRoof;
  t.nTransfer = p.nTransfer;
  t.nBasementSupportBeam = p.nBasementSupportBeam;
  t.nBasementAxialBeam = p.nBasementAxialBeam;
  t.nHoriSupportBeam = p.nHoriSupportBeam;
  t.nCoreWall = p.nCoreWall;
  t.nBasementDir = p.nBasementDir;
  t.nTwoLine = p.nTwoLine;
  t.nGroundBeam = p.nGroundBeam;
  t.nSlabOnGround = p.nSlabOnGround;
  t.nTapered = p.nTapered;
  t.nStepped = p.nStepped;
  return t;
}

// nFlagType picks the field and nFlag the value looked for; only an answer of exactly 1 counts as
// a match.
bool IsFlagged(const T_TREE_MEMB_SUBTYPE& sub, const T_MBTP_D& t) { return t.GetFlag(sub.nFlagType, sub.nFlag) == 1; }

// Whether an analysis member of the type belongs to the family of the sub-type's kind.
bool IsOfPostFamily(int nKind, int nMembType) {
  const UINT t = static_cast<UINT>(nMembType);
  // Result members are sorted into families by their type number. Beams are the three numbers
  // listed here, the other families ask CClassMemb, and a kind without a case matches no member.
  switch (nKind) {
    case T_MBTP_D::KIND_COLUMN:
      return CClassMemb::IsColumn(t, 0) != FALSE;
    case T_MBTP_D::KIND_BEAM:
      return t == 201 || t == 204 || t == 205;
    case T_MBTP_D::KIND_WALL:
      return CClassMemb::IsWall(t) != FALSE;
    case T_MBTP_D::KIND_SLAB:
      return CClassMemb::IsSlab(t) != FALSE;
    default:
      return false;
  }
}

// Sorting comes first because std::unique removes only neighbouring repeats. The keys therefore
// come out in ascending order, not in the order they were collected.
void RemoveDup(std::vector<UINT>& keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// The members of every model group of a kind, each once; false (and nothing) when a group of the
// key list cannot be read.
bool GetGroupKindMembers(const CClassMemg& memg, int nKind, std::vector<UINT>& membKeys) {
  std::vector<UINT> groups;
  memg.GetKeyListByType(nKind, groups);
  for (UINT g : groups) {
    T_MEMG_D rec;
    // One unreadable group empties the whole list, so the caller never works with a part of the
    // members.
    if (!memg.Get(g, rec)) {
      membKeys.clear();
      return false;
    }
    // Keys are appended to what the list already holds, so callers pass it in empty. Groups {3, 7}
    // and {7, 9} give 3, 7, 7, 9 here and 3, 7, 9 after RemoveDup.
    membKeys.insert(membKeys.end(), rec.membs.begin(), rec.membs.end());
  }
  RemoveDup(membKeys);
  return true;
}

// A section or thickness child: number, name and count.
std::string SizeText(const T_TREE_MEMB_CATEGORY& cat, int nID, const std::string& name, int nCount) {
  // Foundation captions come from a text resource, and number 0 shows the automatic text in place
  // of the name. The other categories use a fixed pattern: number 3, name C1 and 5 members read "3
  // : C1 (5)".
  if (cat.bFoundation)
    return SubstituteMsgArgs(CTreeWorksCodes::LoadText("IDS_TWCI_Found_Sub_D"),
                             {std::to_string(nID), nID == 0 ? CTreeWorksCodes::LoadText("IDS_TWCI_Found_Auto") : name,
                              std::to_string(nCount)});
  return FormatC("%d : %s (%d)", nID, name.c_str(), nCount);
}

// The sub-types of the category read from the members' attribute flags.
std::vector<const T_TREE_MEMB_SUBTYPE*> FlaggedSubTypes(const T_TREE_MEMB_CATEGORY& cat) {
  // Zero codes are unused places in the category row. Sub-types whose nFlag is 0 are left out as
  // well, since they are counted from member groups and not from attributes.
  std::vector<const T_TREE_MEMB_SUBTYPE*> subs;
  for (UINT nSub : cat.subCodes)
    if (const T_TREE_MEMB_SUBTYPE* sub = nSub ? CTreeWorksCodes::FindMembSubType(nSub) : nullptr; sub && sub->nFlag != 0)
      subs.push_back(sub);
  return subs;
}

// One sub-type or group child to insert, with its count.
struct T_SUB_COUNT {
  const T_TREE_MEMB_SUBTYPE* pSub;
  int nCount;
};

// What the walk counts of the members of a type: sections when a category of the type lists
// them, the flags of the sub-types of the categories of the type.
struct T_TYPE_RULE {
  bool bSections = false;
  std::vector<const T_TREE_MEMB_SUBTYPE*> flags;
};

// Turns the category table round, from category to types into type to what must be counted. This
// lets a single walk over the members serve every category, with categories that share a type
// merged into one rule.
std::map<int, T_TYPE_RULE> TypeRules() {
  std::map<int, T_TYPE_RULE> rules;
  for (const T_TREE_MEMB_CATEGORY& cat : CTreeWorksCodes::GetMembCategories()) {
    // Categories with another source get no rule. CountPart still counts the members of their
    // types, since nMembs is kept for each type it meets.
    if (cat.nSource != TMS_MEMBERS) continue;
    const std::vector<const T_TREE_MEMB_SUBTYPE*> subs = FlaggedSubTypes(cat);
    for (int t : cat.preTypes) {
      if (t == 0) continue;
      T_TYPE_RULE& rule = rules[t];
      rule.bSections = rule.bSections || cat.nPreList != TML_NONE;
      // Two categories of one type may name the same sub-type. It goes into the list once, because
      // CountPart adds one per entry and a repeat would count a member twice.
      for (const T_TREE_MEMB_SUBTYPE* sub : subs)
        if (std::find(rule.flags.begin(), rule.flags.end(), sub) == rule.flags.end()) rule.flags.push_back(sub);
    }
  }
  return rules;
}

// One part of the walk of the members: its counts by type and the materials its members use.
struct T_TYPE_PART {
  std::map<int, T_TREE_MEMB_COUNTS> byType;
  std::vector<UINT> matls;
};

// Counts the half-open range from..to. Several of these run at the same time, so the members,
// attribute records and rules are only read, and the results go into a part of their own.
template <class It>
T_TYPE_PART CountPart(It from, It to, const CClassMbtp* pMbtp, const std::map<int, T_TYPE_RULE>& rules) {
  T_TYPE_PART part;
  static const T_TYPE_RULE kNone;
  // Members of one type, of one section and of one material mostly come together: the counts of
  // the last type and section are kept at hand, and a material is noted when it differs from the
  // last member's. The attribute records mostly come in the members' order: each is looked for
  // next to the one before first.
  T_TREE_MEMB_COUNTS* pType = nullptr;
  const T_TYPE_RULE* pRule = &kNone;
  int nLastType = 0;
  int* pSect = nullptr;
  UINT nLastSect = 0;
  UINT nLastMatl = 0;
  const auto* pTypes = pMbtp ? &pMbtp->GetRecords() : nullptr;
  // Without an attribute table this is an empty iterator that is never compared, because the test
  // of pTypes in the loop comes first.
  auto at = pTypes ? pTypes->end() : decltype(pTypes->end()){};
  for (auto it = from; it != to; ++it) {
    const T_MEMB_D& rec = it->second;
    // Inserting into a std::map does not move its other elements, so pType and pSect stay valid
    // while new types and sections are added. pSect must be dropped on a change of type, as it
    // points into the old type's map.
    if (!pType || rec.nMembType != nLastType) {
      nLastType = rec.nMembType;
      pType = &part.byType[nLastType];
      const auto r = rules.find(nLastType);
      pRule = r != rules.end() ? &r->second : &kNone;
      pSect = nullptr;
    }
    ++pType->nMembs;
    // Only a change from the last noted material is recorded: 2, 2, 5, 2 gives 2, 5, 2. Walk
    // removes the remaining repeats after joining the parts. Material 0 is not recorded.
    if (rec.nMatlK != 0 && rec.nMatlK != nLastMatl) part.matls.push_back(nLastMatl = rec.nMatlK);
    if (pRule->bSections) {
      if (!pSect || rec.nSectK != nLastSect) pSect = &pType->used[nLastSect = rec.nSectK];
      ++*pSect;
    }
    // Once an attribute record of a type was not found, its flags are no longer counted in this
    // part. The member and section counts above go on regardless.
    if (pRule->flags.empty() || !pTypes || !pType->bFlagsRead) continue;
    const UINT nKey = rec.nMbtpK;
    // The next record is tried first and the search by key is the fallback. Members with attribute
    // keys 10, 11, 12 need one search and two steps; a second member with key 10 steps to 11, does
    // not match and searches again.
    if (at == pTypes->end() || ++at == pTypes->end() || at->first != nKey) at = pTypes->find(nKey);
    if (at == pTypes->end()) {
      pType->bFlagsRead = false;
      continue;
    }
    for (const T_TREE_MEMB_SUBTYPE* sub : pRule->flags)
      if (IsFlagged(*sub, at->second)) ++pType->flagged[sub->nCode];
  }
  return part;
}

}  // namespace

// Joins two sets of counts, either parts of one type or types of one category. A single side with
// unread flags marks the sum as unread, so its flag counts are not to be used.
void T_TREE_MEMB_COUNTS::Add(const T_TREE_MEMB_COUNTS& other) {
  nMembs += other.nMembs;
  for (const auto& [k, n] : other.used) used[k] += n;
  for (const auto& [k, n] : other.flagged) flagged[k] += n;
  bFlagsRead = bFlagsRead && other.bFlagsRead;
}

namespace {

// The counts of the members of the last model read ahead, with the stamps of the member and
// attribute records they came from; made on the read's worker, taken on the main thread.
struct T_COUNTED_AHEAD {
  // Guards all the fields below, which are written by one thread and read by another.
  std::mutex lock;
  bool bMade = false;
  uint64_t nMembStamp = 0;
  uint64_t nMbtpStamp = 0;
  std::map<int, T_TREE_MEMB_COUNTS> byType;
  std::vector<UINT> usedMatls;
};

// The one instance is made on first use; C++ guarantees that this happens once even when two
// threads arrive together.
T_COUNTED_AHEAD& CountedAhead() {
  static T_COUNTED_AHEAD counted;
  return counted;
}

}  // namespace

// Walks the members of a database and leaves the counts for a later T_MEMBS_BY_TYPE::Read. Each
// call replaces what the one before it left.
void CTreeWorksCtrl::CountMembersAhead(const DB_CDataBase& db) {
  const CClassMemb* pMemb = db.GetClassMemb();
  if (!pMemb) return;
  const CClassMbtp* pMbtp = db.GetTable<CClassMbtp>();
  T_MEMBS_BY_TYPE counted;
  // The walk fills a local object before the lock is taken, so a reader waits only while the
  // results are moved in.
  counted.Walk(*pMemb, pMbtp);
  T_COUNTED_AHEAD& ahead = CountedAhead();
  std::lock_guard<std::mutex> hold(ahead.lock);
  ahead.bMade = true;
  ahead.nMembStamp = pMemb->GetContentStamp();
  // A missing attribute table is stamped 0, and Read uses the same 0 when it compares.
  ahead.nMbtpStamp = pMbtp ? pMbtp->GetContentStamp() : 0;
  ahead.byType = std::move(counted.byType);
  ahead.usedMatls = std::move(counted.usedMatls);
}

// Takes the counts made ahead when both stamps still match the tables, and otherwise walks the
// members itself. The block ends the lock before that walk begins.
void CTreeWorksCtrl::T_MEMBS_BY_TYPE::Read(const CClassMemb& memb, const CClassMbtp* pMbtp) {
  {
    T_COUNTED_AHEAD& ahead = CountedAhead();
    std::lock_guard<std::mutex> hold(ahead.lock);
    if (ahead.bMade && ahead.nMembStamp == memb.GetContentStamp() &&
        ahead.nMbtpStamp == (pMbtp ? pMbtp->GetContentStamp() : 0)) {
      pMemb = &memb;
      // The maps are copied and not moved out, so the counts made ahead remain for the next Read
      // of the same records.
      byType = ahead.byType;
      usedMatls = ahead.usedMatls;
      return;
    }
  }
  Walk(memb, pMbtp);
}

// Splits the member table into key ranges, counts each with CountPart and adds the parts together.
// The result does not depend on the number of parts, because counts are summed and materials are
// sorted afterwards.
void CTreeWorksCtrl::T_MEMBS_BY_TYPE::Walk(const CClassMemb& memb, const CClassMbtp* pMbtp) {
  pMemb = &memb;
  byType.clear();
  usedMatls.clear();
  const auto& records = memb.GetRecords();
  // An empty model leaves pMemb set with empty counts, so the object still tells which table it
  // stands for.
  if (records.empty()) return;
  const std::map<int, T_TYPE_RULE> rules = TypeRules();
  // A large model is walked in key ranges side by side.
  const unsigned nParts = calyra::WalkPartsFor(records.size());
  // Neighbouring parts share a bound: part i runs from bounds[i] up to, but not including,
  // bounds[i + 1], so no member is counted twice.
  const auto bounds = calyra::KeyRangeBounds(records, nParts);
  const std::vector<T_TYPE_PART> parts =
      calyra::RunSideBySide(nParts, [&](unsigned i) { return CountPart(bounds[i], bounds[i + 1], pMbtp, rules); });
  for (const T_TYPE_PART& part : parts) {
    for (const auto& [nType, counts] : part.byType) byType[nType].Add(counts);
    usedMatls.insert(usedMatls.end(), part.matls.begin(), part.matls.end());
  }
  // Parts may have met the same material, and one part may list it several times; sorting brings
  // the repeats together for removal.
  std::sort(usedMatls.begin(), usedMatls.end());
  usedMatls.erase(std::unique(usedMatls.begin(), usedMatls.end()), usedMatls.end());
}

T_TREE_MEMB_COUNTS CTreeWorksCtrl::T_MEMBS_BY_TYPE::CountsOf(const T_TREE_MEMB_CATEGORY& cat) const {
  T_TREE_MEMB_COUNTS counts;
  // Going through a set adds a type once even if the category row lists it twice. Type 0 marks an
  // unused place, and a type without members has no entry to add.
  for (int t : std::set<int>(std::begin(cat.preTypes), std::end(cat.preTypes)))
    if (auto it = byType.find(t); t != 0 && it != byType.end()) counts.Add(it->second);
  return counts;
}

// Picks the builder for a category code. It returns 0 for an unknown code or a missing parent, and
// the TMS_MADJ source has items only outside post mode.
HTREEITEM CTreeWorksCtrl::SetTreeItemMembCategory(UINT nCode, HTREEITEM hMembers, int /*nValue*/) {
  const T_TREE_MEMB_CATEGORY* cat = CTreeWorksCodes::FindMembCategory(nCode);
  if (!cat || !GetTreeKit() || !m_pDoc || !m_pMDB || !hMembers) return 0;
  if (cat->nSource == TMS_MADJ) return IsPost() ? 0 : SetTreeItemMadj(*cat, hMembers);
  return IsPost() ? SetTreeItemMembPost(*cat, hMembers) : SetTreeItemMembPre(*cat, hMembers);
}

HTREEITEM CTreeWorksCtrl::SetTreeItemMadj(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers) {
  ITreeKit* pTree = GetTreeKit();
  const auto* pMadj = GetModelDB() ? GetModelDB()->GetTable<CClassMadj>() : nullptr;
  if (!pMadj || pMadj->GetCount() == 0) return 0;
  std::vector<UINT> keys;
  pMadj->GetKeyList(keys);
  HTREEITEM hCat = InsertTreeItem(pTree, hMembers, cat.nCode, Count(cat.szCaption, keys.size()), -1, -1);
  if (!hCat) return 0;
  for (UINT nKey : keys) {
    T_MADJ_D rec;
    if (!pMadj->Get(nKey, rec)) continue;
    const std::string text = SubstituteMsgArgs(CTreeWorksCodes::LoadText("IDS_MAIN_WORKSTREE_Format_Madj"),
                                               {std::to_string(rec.nKind), std::to_string(rec.nValue)});
    // A key is stored only when its item was made, so the stored keys follow the order of the
    // inserted items.
    if (InsertTreeItem(pTree, hCat, cat.nChildCode, text, -1, -1)) m_madjKeys.push_back(nKey);
  }
  return hCat;
}

HTREEITEM CTreeWorksCtrl::SetTreeItemMembPre(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers) {
  ITreeKit* pTree = GetTreeKit();
  // A category may ask for the current database; without one, the model database is used.
  DB_CDataBase* pDB = cat.bPreCurrentDB && m_pMDB->GetCurrentDB() ? m_pMDB->GetCurrentDB() : GetModelDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return 0;

  // The points category is a bare count without children, and it disappears when there are no
  // points.
  if (cat.nSource == TMS_POINTS) {
    const UINT n = pDB->GetClassPont() ? pDB->GetClassPont()->GetCount() : 0;
    if (n == 0) return 0;
    return InsertTreeItem(pTree, hMembers, cat.nCode, Count(cat.szCaption, n), cat.nImage, cat.nImage);
  }

  // The category's counts, from the walk of the model's members when this is its member table.
  const auto* pMbtp = pDB->GetTable<CClassMbtp>();
  T_TREE_MEMB_COUNTS counted;
  // The shared counts belong to one member table, recognised by its address. A category that reads
  // another database makes its own counts instead of showing those of the wrong one.
  if (m_membsByType.pMemb == pMemb) {
    counted = m_membsByType.CountsOf(cat);
  } else {
    T_MEMBS_BY_TYPE own;
    own.Read(*pMemb, pMbtp);
    counted = own.CountsOf(cat);
  }
  const size_t nMembs = counted.nMembs;
  // Some categories vanish without members, while the others stay visible with a count of zero.
  if (cat.bPreMembersOnly && nMembs == 0) return 0;
  HTREEITEM hCat = InsertTreeItem(pTree, hMembers, cat.nCode, Count(cat.szCaption, nMembs), cat.nImage, cat.nImage);
  if (!hCat) return 0;

  if (cat.nSource == TMS_PILE_MAT) {
    // The mats are numbered 1 to nMembs in the order of the items. The numbers are not member
    // keys, so nothing goes into m_membItems.
    for (size_t i = 1; i <= nMembs; ++i) InsertTreeItem(pTree, hCat, cat.nChildCode, FormatC("PI %zu", i), -1, -1);
    return hCat;
  }

  // How many of the category's members use each section or thickness.
  const std::map<UINT, int>& used = counted.used;
  // The lookup goes by record key while the caption shows the record's own number. A size without
  // members is dropped if the category lists only used ones, and otherwise appears with a count of
  // 0.
  auto addChild = [&](UINT nKey, int nID, const std::string& name) {
    const auto at = used.find(nKey);
    const int nCount = at != used.end() ? at->second : 0;
    if (cat.bPreUsedOnly && nCount == 0) return;
    if (HTREEITEM h = InsertTreeItem(pTree, hCat, cat.nChildCode, SizeText(cat, nID, name, nCount), -1, -1))
      m_membItems[h] = nKey;
  };
  if (cat.nPreList == TML_SECT) {
    if (const auto* pSect = pDB->GetTable<CClassSect>()) {
      std::vector<UINT> keys;
      std::vector<T_SECT_D> recs;
      pSect->GetListByMembType(keys, recs, cat.nPreListType, 1, 0);
      // The two lists run in parallel, one record per key; the loop stops at the shorter one.
      for (size_t i = 0; i < keys.size() && i < recs.size(); ++i) addChild(keys[i], recs[i].nID, recs[i].strName);
    }
  } else if (cat.nPreList == TML_THIK) {
    if (const auto* pThik = pDB->GetTable<CClassThik>()) {
      std::vector<UINT> keys;
      std::vector<T_THIK_D> recs;
      pThik->GetListByMembType(keys, recs, cat.nPreListType, 1);
      for (size_t i = 0; i < keys.size() && i < recs.size(); ++i) addChild(keys[i], recs[i].nID, recs[i].strName);
    }
  }

  // Sub-types by the members' attribute flags, groups by the member groups; counted first, so
  // that a record that cannot be read leaves none of them.
  std::vector<T_SUB_COUNT> counts;
  const auto* pMemg = pDB->GetTable<CClassMemg>();
  for (UINT nSub : cat.subCodes) {
    const T_TREE_MEMB_SUBTYPE* sub = nSub ? CTreeWorksCodes::FindMembSubType(nSub) : nullptr;
    // Flag sub-types are left out early when there are no attribute records or no members. Group
    // sub-types stay, as their counts come from the member groups.
    if (!sub || (sub->nFlag != 0 && (!pMbtp || nMembs == 0))) continue;
    counts.push_back({sub, 0});
  }
  if (!counted.bFlagsRead && std::any_of(counts.begin(), counts.end(), [](const T_SUB_COUNT& c) { return c.pSub->nFlag != 0; }))
    return 0;
  for (T_SUB_COUNT& c : counts) {
    if (c.pSub->nFlag != 0) {
      const auto at = counted.flagged.find(c.pSub->nCode);
      c.nCount = at != counted.flagged.end() ? at->second : 0;
      continue;
    }
    if (!pMemg) continue;
    std::vector<UINT> groups;
    // A group sub-type without a member type stands for the connected beams, and each group counts
    // as one.
    if (c.pSub->nOnlyType == 0) {
      pMemg->GetKeyListByType(T_MEMG_D::KIND_CONNECTED_BEAM, groups);
      c.nCount = static_cast<int>(groups.size());
      continue;
    }
    // The rest count truss sets, not groups: several groups can carry the same nSetK, and a set
    // counts if any of its groups has a member of the wanted type. Matching groups with set keys
    // 4, 4 and 6 give 2.
    pMemg->GetKeyListByType(T_MEMG_D::KIND_TRUSS_SET, groups);
    std::set<UINT> sets;
    for (UINT g : groups) {
      T_MEMG_D rec;
      if (!pMemg->Get(g, rec)) continue;
      if (std::any_of(rec.membs.begin(), rec.membs.end(),
                      [&](UINT m) { return pMemb->GetMembType(m) == c.pSub->nOnlyType; }))
        sets.insert(rec.nSetK);
    }
    c.nCount = static_cast<int>(sets.size());
  }
  for (const T_SUB_COUNT& c : counts)
    if (c.nCount > 0)
      InsertTreeItem(pTree, hCat, c.pSub->nCode,
                     FormatC("%s (%d)", CTreeWorksCodes::LoadText(c.pSub->szCaption).c_str(), c.nCount), -1, -1);
  return hCat;
}

// Builds a category from the result tables. The members are picked by type here on each call,
// without the shared counts of the model side, and sizes are taken from the members' elements.
HTREEITEM CTreeWorksCtrl::SetTreeItemMembPost(const T_TREE_MEMB_CATEGORY& cat, HTREEITEM hMembers) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = m_pMDB->GetDBPost();
  const auto* pPMemb = pDB ? pDB->GetTable<CClassPMemb>() : nullptr;
  if (!pPMemb) return 0;
  const char* szCaption = cat.szPostCaption ? cat.szPostCaption : cat.szCaption;

  if (cat.nSource == TMS_POINTS) {
    const auto* pNode = pDB->GetTable<CClassPNode>();
    const UINT n = pNode ? pNode->GetCount() : 0;
    if (n == 0) return 0;
    return InsertTreeItem(pTree, hMembers, cat.nCode, Count(szCaption, n), cat.nImage, cat.nImage);
  }

  const std::vector<int> types = TypesOf(cat.postTypes);
  std::vector<UINT> membs;
  for (const auto& [k, rec] : pPMemb->GetRecords())
    if (std::find(types.begin(), types.end(), rec.nMembType) != types.end()) membs.push_back(k);
  if (cat.bPostMembersOnly && membs.empty()) return 0;
  HTREEITEM hCat = InsertTreeItem(pTree, hMembers, cat.nCode, Count(szCaption, membs.size()), cat.nImage, cat.nImage);
  if (!hCat) return 0;

  // As in the model branch, the mats are only numbered and no sub-types follow.
  if (cat.nSource == TMS_PILE_MAT) {
    for (size_t i = 1; i <= membs.size(); ++i)
      InsertTreeItem(pTree, hCat, cat.nChildCode, FormatC("PI %zu", i), -1, -1);
    return hCat;
  }

  const auto* pPSect = pDB->GetTable<CClassPSect>();
  const auto* pPThik = pDB->GetTable<CClassPThik>();
  const auto* pPElem = pDB->GetTable<CClassPElem>();
  auto addChild = [&](UINT nKey, int nID, const std::string& name, int nCount) {
    if (cat.bPostUsedOnly && nCount == 0) return;
    if (HTREEITEM h = InsertTreeItem(pTree, hCat, cat.nChildCode, SizeText(cat, nID, name, nCount), -1, -1))
      m_membItems[h] = nKey;
  };

  if (cat.nPostList == TML_SECT || cat.nPostList == TML_THIK) {
    // Users by the section or thickness of their first element.
    std::map<UINT, int> used;
    for (UINT k : membs) {
      UINT nMatlK = 0, nSectK = 0, nThikK = 0;
      // A member whose section or thickness cannot be found still counts in the category's caption
      // but under none of the children.
      if (pPMemb->GetMatlSectThik(k, nMatlK, nSectK, nThikK)) ++used[cat.nPostList == TML_SECT ? nSectK : nThikK];
    }
    // The key is tested before the index is used, because operator[] would add an entry for each
    // unused size.
    auto countOf = [&](UINT nKey) { return used.count(nKey) ? used[nKey] : 0; };
    // The records of the listing type, by number, then key.
    std::vector<std::pair<int, UINT>> order;
    if (cat.nPostList == TML_SECT && pPSect) {
      for (const auto& [k, rec] : pPSect->GetRecords())
        if (rec.nMembType == cat.nPostListType) order.emplace_back(rec.nID, k);
    } else if (cat.nPostList == TML_THIK && pPThik) {
      for (const auto& [k, rec] : pPThik->GetRecords())
        if (rec.nMembType == cat.nPostListType) order.emplace_back(rec.nID, k);
    }
    // Pairs sort by number first and by key within a number: (2, 40), (1, 77), (2, 15) becomes (1,
    // 77), (2, 15), (2, 40).
    std::sort(order.begin(), order.end());
    for (const auto& [nID, k] : order) {
      if (cat.nPostList == TML_SECT) {
        // The key was taken from the records of this same table just above, so Find is expected to
        // return its record.
        const T_PSECT_D* s = pPSect->Find(k);
        if (cat.nCode == kBeamCategory && s->nKind == kSkippedPostSectKind) continue;
        addChild(k, nID, s->strName, countOf(k));
      } else {
        addChild(k, nID, pPThik->Find(k)->strName, countOf(k));
      }
    }
  } else if (cat.nPostList == TML_ELEMENTS) {
    if (!pPElem || !pPThik) return 0;
    // Members per thickness key: the first element's, or for walls the thinnest element's.
    std::map<UINT, int> perKey;
    for (UINT k : membs) {
      const T_PMEMB_D* m = pPMemb->Find(k);
      if (!m) return 0;
      // Members without elements have no thickness to be counted under and are passed over.
      if (m->elems.empty()) continue;
      const T_PELEM_D* e = pPElem->Find(m->elems.front());
      if (!e) return 0;
      // For these categories the element's nSectK is a key into the thickness table, as the
      // lookups below show.
      UINT nCur = e->nSectK;
      if (cat.nCode == kWallCategory) {
        for (size_t i = 1; i < m->elems.size(); ++i) {
          const T_PELEM_D* next = pPElem->Find(m->elems[i]);
          if (!next) return 0;
          if (next->nSectK == nCur) continue;
          const T_PTHIK_D* a = pPThik->Find(nCur);
          const T_PTHIK_D* b = pPThik->Find(next->nSectK);
          // Only a strictly thinner element takes over, so with equal thicknesses the earlier key
          // stays. For elements of 200, 150 and 150 under three keys, the wall is counted under
          // the second. A key without a thickness record changes nothing.
          if (a && b && b->dThickness < a->dThickness) nCur = next->nSectK;
        }
      }
      ++perKey[nCur];
    }
    // By thickness number, ascending; keys that share a number add their members under it.
    struct T_BY_NUMBER {
      UINT nKey = 0;
      std::string strName;
      int nCount = 0;
    };
    std::map<UINT, T_BY_NUMBER> byNumber;
    for (const auto& [nKey, nCount] : perKey) {
      const T_PTHIK_D* t = pPThik->Find(nKey);
      if (!t) return 0;
      // Keys arrive in ascending order, so the row keeps the key and name of the highest one. If
      // keys 5 and 9 both have number 2, with 3 and 4 members, one item shows 7 members and stands
      // for key 9.
      T_BY_NUMBER& row = byNumber[static_cast<UINT>(t->nID)];
      row.nKey = nKey;
      row.strName = t->strName;
      row.nCount += nCount;
    }
    for (const auto& [nNumber, row] : byNumber) addChild(row.nKey, static_cast<int>(nNumber), row.strName, row.nCount);
  }

  std::vector<T_SUB_COUNT> counts;
  const auto* pPMemg = pDB->GetTable<CClassPMemg>();
  for (UINT nSub : cat.subCodes) {
    const T_TREE_MEMB_SUBTYPE* sub = nSub ? CTreeWorksCodes::FindMembSubType(nSub) : nullptr;
    // Sub-types marked for the model only are left out, and flag sub-types need at least one
    // member.
    if (!sub || sub->bPreOnly || (sub->nFlag != 0 && membs.empty())) continue;
    counts.push_back({sub, 0});
  }
  for (UINT k : membs) {
    const T_PMEMB_D* m = pPMemb->Find(k);
    if (!m) return 0;
    // The flags are converted once per member and then tested against every sub-type, so a member
    // can count under several of them.
    const T_MBTP_D t = FlagsOf(*m);
    for (T_SUB_COUNT& c : counts)
      if (c.pSub->nFlag != 0 && IsFlagged(*c.pSub, t)) ++c.nCount;
  }
  for (T_SUB_COUNT& c : counts) {
    if (c.pSub->nFlag != 0 || !pPMemg) continue;
    std::vector<UINT> groups;
    if (c.pSub->nOnlyType == 0) {
      pPMemg->GetKeyListByType(T_PMEMG_D::KIND_CONNECTED_BEAM, groups);
      c.nCount = static_cast<int>(groups.size());
      continue;
    }
    pPMemg->GetKeyListByType(T_PMEMG_D::KIND_TRUSS_SET, groups);
    std::set<UINT> sets;
    std::vector<UINT> of;
    // A group adds its set only if it holds a member of the wanted type; the std::set makes groups
    // of the same truss set count once.
    for (UINT g : groups)
      if (pPMemg->GetPMembKeyListByMembType(g, c.pSub->nOnlyType, of) > 0) sets.insert(pPMemg->Find(g)->nSetK);
    c.nCount = static_cast<int>(sets.size());
  }
  // The children follow the order of subCodes in the category row, and those with a count of zero
  // get no item.
  for (const T_SUB_COUNT& c : counts)
    if (c.nCount > 0)
      InsertTreeItem(pTree, hCat, c.pSub->nCode,
                     FormatC("%s (%d)", CTreeWorksCodes::LoadText(c.pSub->szCaption).c_str(), c.nCount), -1, -1);
  return hCat;
}

// Folds the members branch and then opens the category that lists the given section or thickness
// type, selecting the item of the key if there is one.
void CTreeWorksCtrl::SelectSectionItem(UINT nKey, UINT nMembType) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot) return;
  const HTREEITEM hMembers = FindChildItemByCode(m_hRoot, TreeCode::MEMBERS);
  if (!hMembers) return;
  // Visits the branch from its own item up to its next sibling. If it is the last one, hEnd is 0
  // and the loop runs to the end of the tree.
  for (HTREEITEM h = hMembers, hEnd = pTree->GetNextSiblingItem(hMembers); h && h != hEnd;
       h = pTree->GetNextItemInOrder(h))
    pTree->Expand(h, TVE_COLLAPSE);
  // The test stands after the folding on purpose of effect: any other member type just leaves the
  // branch closed.
  if (!CClassMemb::IsSectionType(nMembType) && !CClassMemb::IsThicknessType(nMembType)) return;
  const HTREEITEM hCat = FindChildItemByCode(hMembers, CTreeWorksCodes::GetSectionCategory(nMembType));
  if (!hCat) return;
  // The category is shown open; its section item is the one that stands for the key (sections
  // without members may have no item, so positions do not tell).
  pTree->Expand(hMembers, TVE_EXPAND);
  pTree->Expand(hCat, TVE_EXPAND);
  const UINT nChildCode = CTreeWorksCodes::FindMembCategory(pTree->GetItemData(hCat))->nChildCode;
  // Sub-type items hang under the same parent, so the child code is compared before the key. With
  // key 0 the category is opened and no item is selected.
  for (HTREEITEM h = pTree->GetChildItem(hCat); h && nKey != 0; h = pTree->GetNextSiblingItem(h)) {
    if (pTree->GetItemData(h) != nChildCode || FindKey(m_membItems, h) != nKey) continue;
    SelectOnlyItem(h);
    break;
  }
  SetPaintBufferDirty(1);
}

// ---------------------------------------------------------------------------------------------
// Member collections.

int CTreeWorksCtrl::GetSubTypeMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys, UINT nCode) const {
  membKeys.clear();
  pmembKeys.clear();
  const T_TREE_MEMB_SUBTYPE* sub = CTreeWorksCodes::FindMembSubType(nCode);
  // Sub-types with nFlag 0 are made of groups and have no flag to test; GetConnectedBeamMembers
  // and GetTrussSetMembers collect those.
  if (!m_pDoc || !m_pMDB || !sub || sub->nFlag == 0) return 0;
  // Only one of the two lists is filled, model members before the analysis and result members
  // after it; the other comes back empty.
  if (IsPre()) {
    const CClassMemb* pMemb = GetModelDB()->GetClassMemb();
    const auto* pMbtp = GetModelDB()->GetTable<CClassMbtp>();
    if (!pMemb || !pMbtp) return 0;
    for (const auto& [k, rec] : pMemb->GetRecords()) {
      T_MBTP_D t;
      // A single member without an attribute record empties the list, so the result is complete or
      // nothing.
      if (!pMbtp->Get(pMemb->GetSubMembTypeKey(k), t)) {
        membKeys.clear();
        return 0;
      }
      if (t.nKind == sub->nKind && (sub->nOnlyType == 0 || rec.nMembType == sub->nOnlyType) && IsFlagged(*sub, t))
        membKeys.push_back(k);
    }
    return static_cast<int>(membKeys.size());
  }
  const auto* pPMemb = m_pMDB->GetDBPost()->GetTable<CClassPMemb>();
  if (!pPMemb) return 0;
  // The family is worked out from the member type here, while the model side reads nKind from the
  // attribute record.
  for (const auto& [k, rec] : pPMemb->GetRecords())
    if (IsOfPostFamily(sub->nKind, rec.nMembType) && (sub->nOnlyType == 0 || rec.nMembType == sub->nOnlyType) &&
        IsFlagged(*sub, FlagsOf(rec)))
      pmembKeys.push_back(k);
  return static_cast<int>(pmembKeys.size());
}

int CTreeWorksCtrl::GetConnectedBeamMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys) const {
  membKeys.clear();
  pmembKeys.clear();
  if (!m_pDoc || !m_pMDB) return 0;
  if (IsPre()) {
    const auto* pMemg = GetModelDB()->GetTable<CClassMemg>();
    // GetGroupKindMembers appends, so it relies on membKeys having been cleared above.
    if (!pMemg || !GetGroupKindMembers(*pMemg, T_MEMG_D::KIND_CONNECTED_BEAM, membKeys)) return 0;
    return static_cast<int>(membKeys.size());
  }
  const auto* pPMemg = m_pMDB->GetDBPost()->GetTable<CClassPMemg>();
  if (!pPMemg) return 0;
  std::vector<UINT> groups;
  pPMemg->GetKeyListByType(T_PMEMG_D::KIND_CONNECTED_BEAM, groups);
  // A group that is not found is passed over here and the others still count, whereas on the model
  // side one unreadable group empties the result.
  for (UINT g : groups)
    if (const T_PMEMG_D* rec = pPMemg->Find(g))
      pmembKeys.insert(pmembKeys.end(), rec->pmembs.begin(), rec->pmembs.end());
  RemoveDup(pmembKeys);
  return static_cast<int>(pmembKeys.size());
}

int CTreeWorksCtrl::GetTrussSetMembers(std::vector<UINT>& membKeys, std::vector<UINT>& pmembKeys, UINT nCode) const {
  const T_TREE_MEMB_SUBTYPE* sub = CTreeWorksCodes::FindMembSubType(nCode);
  // Accepts only group sub-types tied to a member type. For any other code the lists are returned
  // as they came in, since they are cleared after this test.
  if (!sub || sub->nFlag != 0 || sub->nOnlyType == 0) return 0;
  membKeys.clear();
  pmembKeys.clear();
  if (!m_pDoc || !m_pMDB) return 0;
  if (IsPre()) {
    const auto* pMemg = GetModelDB()->GetTable<CClassMemg>();
    const CClassMemb* pMemb = GetModelDB()->GetClassMemb();
    if (!pMemg || !pMemb || !GetGroupKindMembers(*pMemg, T_MEMG_D::KIND_TRUSS_SET, membKeys)) return 0;
    // A truss group can hold members of several types; the filter cuts the list down to the one
    // the sub-type asks for.
    pMemb->FilterByMembType(sub->nOnlyType, membKeys);
    return static_cast<int>(membKeys.size());
  }
  const auto* pPMemg = m_pMDB->GetDBPost()->GetTable<CClassPMemg>();
  if (!pPMemg) return 0;
  std::vector<UINT> groups, of;
  pPMemg->GetKeyListByType(T_PMEMG_D::KIND_TRUSS_SET, groups);
  // The query returns just the members of the wanted type, so no filter is needed afterwards as it
  // is on the model side.
  for (UINT g : groups)
    if (pPMemg->GetPMembKeyListByMembType(g, sub->nOnlyType, of) > 0)
      pmembKeys.insert(pmembKeys.end(), of.begin(), of.end());
  RemoveDup(pmembKeys);
  return static_cast<int>(pmembKeys.size());
}

void CTreeWorksCtrl::FillQueryCondition(CQueryCondition& cond, const std::vector<UINT>& keys) const {
  cond.nFlag1 = 1;
  // Kind 22 is passed on because its keys may have to be exchanged for story keys; the other kinds
  // list their keys as decimal text.
  if (cond.nKind == 22) {
    FillPlanStoryCondition(cond, keys);
  } else {
    for (UINT k : keys) cond.keys.push_back(FormatC("%ld", static_cast<long>(k)));
  }
  // This test must come after the call above: in post mode FillPlanStoryCondition turns kind 22
  // into 21, and such a condition needs nFlag2 as well.
  if (cond.nKind == 21) cond.nFlag2 = 1;
}

void CTreeWorksCtrl::FillPlanStoryCondition(CQueryCondition& cond, const std::vector<UINT>& planKeys) const {
  if (!m_pDoc || !m_pMDB) return;
  // In pre mode the plan keys themselves are the condition and the kind stays as it was.
  if (m_pDoc->IsPreMode()) {
    for (UINT k : planKeys) cond.keys.push_back(FormatC("%ld", static_cast<long>(k)));
    return;
  }
  if (!m_pDoc->IsPostMode()) return;
  // The kind changes before the stories are looked up, so it is 21 even when no story matches and
  // the key list stays empty.
  cond.nKind = 21;
  const CClassStor* pStor = GetModelDB()->GetClassStor();
  if (!pStor) return;
  std::vector<UINT> stories;
  pStor->GetKeyList(stories);
  // Keys are grouped by plan in the order given. A plan used by stories 3 and 4 adds "3" and "4";
  // one without a story adds nothing.
  for (UINT nPlan : planKeys)
    for (UINT s : stories) {
      T_STOR_D rec;
      if (pStor->Get(s, rec) && rec.nPlanK == nPlan) cond.keys.push_back(FormatC("%ld", static_cast<long>(s)));
    }
}

std::string CTreeWorksCtrl::SplitNameNumber(const std::string& text, int& nNumber) {
  // The last hyphen separates name and number, so "A-B-12" gives "A-B" and 12. Text without a
  // hyphen comes back whole with number 0, and "W-" gives "W" and 0.
  const size_t nPos = text.rfind('-');
  if (nPos == std::string::npos) {
    nNumber = 0;
    return text;
  }
  // Leading blanks and a sign are read, the digits up to the first other character; a number
  // beyond the range of int reads as its nearest end.
  const long long v = std::strtoll(text.c_str() + nPos + 1, nullptr, 10);
  nNumber = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  return text.substr(0, nPos);
}

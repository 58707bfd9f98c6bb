/*
 * Turns the selection of one target into a text of numbers, and a typed text back into a
 * selection. Outwards, the selected keys are filtered for the target, mapped to numbers and joined
 * into runs; inwards, the words are parsed, mapped to keys and put in place of the old selection.
 * Both ways share m_nTarget and the bound m_pDB, which may be null and is tested before the key
 * and number helpers use it. OnUpdate drives the object from outside: it rebinds the database,
 * switches the target and refreshes the text.
 */
#include "selectupdator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "classmemb.h"
#include "classpont.h"
#include "database.h"
#include "dbdoc.h"

CSelectUpdator::CSelectUpdator(int nTarget) : m_nTarget(nTarget) {}

// Only the tooltip slot is called here; the text slot hears of the new target when UpdateText
// follows, as it does in OnUpdate.
void CSelectUpdator::SetTarget(int nTarget) {
  m_nTarget = nTarget;
  m_strLast.clear();
  UpdateTooltip(nTarget, 0);
}

namespace {

// Line, area and member targets share one selection kind, so IsOfTarget has to tell lines from
// areas afterwards.
int KindOfTarget(int nTarget) {
  switch (nTarget) {
    case CSelectUpdator::TARGET_NODE: return CViewCtrl::SEL_PONT;
    case CSelectUpdator::TARGET_RESULT_NODE: return CViewCtrl::SEL_RESULT_NODE;
    case CSelectUpdator::TARGET_RESULT_MEMB: return CViewCtrl::SEL_RESULT_MEMB;
    default: return CViewCtrl::SEL_MEMB;
  }
}

bool ParseUInt(const std::string& s, UINT& n) {
  // With at most ten digits strtoull cannot overflow, and the 32-bit test below does the rest:
  // 4294967295 passes, 4294967296 does not.
  if (s.empty() || s.size() > 10 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
  if (v > 0xFFFFFFFFull) return false;
  n = static_cast<UINT>(v);
  return true;
}

}  // namespace

std::vector<UINT> CSelectUpdator::ParseNumbers(const std::string& text) {
  std::vector<UINT> out;
  std::string word;
  auto flush = [&]() {
    if (word.empty()) return;
    // The first dash splits the word, so "1-2-3" leaves "2-3" as its end, which is no number, and
    // the word is skipped; "-5" and "5-3" are skipped too.
    const size_t dash = word.find('-');
    UINT a = 0, b = 0;
    if (dash == std::string::npos) {
      if (ParseUInt(word, a)) out.push_back(a);
    } else if (ParseUInt(word.substr(0, dash), a) && ParseUInt(word.substr(dash + 1), b) && a <= b &&
               b - a < 1000000u) {
      // Leaving at n == b before the increment ends the loop even for b = 4294967295, where a test
      // n <= b would hold for ever.
      for (UINT n = a;; ++n) {
        out.push_back(n);
        if (n == b) break;
      }
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r')
      flush();
    else
      word += c;
  }
  flush();
  return out;
}

std::string CSelectUpdator::FormatNumbers(std::vector<UINT> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string text;
  // For 1 2 3 5 6 the first pass finds j - i = 2 and writes "1-3"; 5 and 6 give j - i = 1 and are
  // written singly: "1-3 5 6".
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    char buf[32];
    if (j - i >= 2) {
      std::snprintf(buf, sizeof buf, "%u-%u", numbers[i], numbers[j]);
      i = j + 1;
    } else {
      std::snprintf(buf, sizeof buf, "%u", numbers[i]);
      ++i;
    }
    if (!text.empty()) text += ' ';
    text += buf;
  }
  return text;
}

// Needs a bound database for the line and area targets; the other targets take whatever key their
// selection kind holds.
BOOL CSelectUpdator::IsOfTarget(UINT nKey) const {
  if (m_nTarget != TARGET_LINE && m_nTarget != TARGET_AREA) return TRUE;
  const int nType = m_pDB->GetClassMemb()->GetMembType(nKey);
  return m_nTarget == TARGET_LINE ? CClassMemb::IsGeometryLine(nType) : CClassMemb::IsGeometryArea(nType);
}

void CSelectUpdator::GetTargetKeys(std::vector<UINT>& keys) const {
  keys.clear();
  if (!m_pDB) return;
  std::vector<UINT> all;
  m_pDB->GetViewCtrl()->GetSelected(KindOfTarget(m_nTarget), all);
  for (UINT k : all)
    if (IsOfTarget(k)) keys.push_back(k);
}

// 0 stands for no number, and GetSelectionText leaves such keys out.
UINT CSelectUpdator::NumberOfKey(UINT nKey) const {
  if (m_nTarget == TARGET_NODE) {
    T_PONT_D p;
    return m_pDB->GetClassPont()->Get(nKey, p) ? p.nNo : 0;
  }
  if (m_nTarget == TARGET_RESULT_NODE || m_nTarget == TARGET_RESULT_MEMB) return nKey;
  return m_pDB->GetClassMemb()->GetMembNoByKey(nKey);
}

// The reverse of NumberOfKey, with 0 for no match. Nodes are searched one by one; a result number
// is returned as its own key without a check that it exists.
UINT CSelectUpdator::KeyOfNumber(UINT nNo) const {
  if (m_nTarget == TARGET_NODE) {
    std::vector<UINT> keys;
    m_pDB->GetClassPont()->GetKeyList(keys);
    for (UINT k : keys) {
      T_PONT_D p;
      if (m_pDB->GetClassPont()->Get(k, p) && p.nNo == nNo) return k;
    }
    return 0;
  }
  if (m_nTarget == TARGET_RESULT_NODE || m_nTarget == TARGET_RESULT_MEMB) return nNo;
  const UINT k = m_pDB->GetClassMemb()->GetMembKeyByNo(nNo);
  return k && IsOfTarget(k) ? k : 0;
}

std::string CSelectUpdator::GetSelectionText() const {
  if (!m_pDB) return {};
  std::vector<UINT> keys, numbers;
  GetTargetKeys(keys);
  for (UINT k : keys)
    if (UINT n = NumberOfKey(k)) numbers.push_back(n);
  return FormatNumbers(std::move(numbers));
}

BOOL CSelectUpdator::SelectByStr(const std::string& text) {
  if (!m_pDB) return FALSE;
  std::vector<UINT> keys;
  for (UINT n : ParseNumbers(text))
    if (UINT k = KeyOfNumber(n); k && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  // The old keys come through the same filter, so with the line target the selected areas stay
  // selected.
  std::vector<UINT> old;
  GetTargetKeys(old);
  CViewCtrl* pView = m_pDB->GetViewCtrl();
  const int nKind = KindOfTarget(m_nTarget);
  // Indexed by selection kind: only the target's entry is set, and the null ones stand for the
  // kinds left alone. The calls below pass entry 1 before entry 0.
  std::vector<const std::vector<UINT>*> lists(CViewCtrl::SEL_KIND_COUNT, nullptr);
  lists[nKind] = &old;
  if (!old.empty()) pView->Unselect(nullptr, lists[1], lists[0], lists[2], lists[3]);
  lists[nKind] = &keys;
  if (!keys.empty()) pView->Select(nullptr, lists[1], lists[0], lists[2], lists[3]);
  return TRUE;
}

std::string CSelectUpdator::GetToolTipText(int nIndex) {
  switch (nIndex) {
    case 0: return "절점 번호";
    case 1: return "선부재 번호";
    case 2: return "면부재 번호";
    case 3: return "부재 번호";
    default: return {};
  }
}

int CSelectUpdator::GetToolTipIndex(int nTarget) {
  switch (nTarget) {
    case TARGET_NODE:
    case TARGET_RESULT_NODE: return 0;
    case TARGET_LINE: return 1;
    case TARGET_AREA: return 2;
    default: return 3;
  }
}

// nTarget is only passed on to the slot; the text itself is made for m_nTarget.
void CSelectUpdator::UpdateText(int nTarget, int /*nReserved*/) {
  m_strLast = GetSelectionText();
  if (m_fnText) m_fnText(nTarget, m_strLast);
}

void CSelectUpdator::UpdateTooltip(int nTarget, int /*nReserved*/) {
  if (m_fnTooltip) m_fnTooltip(nTarget);
}

void CSelectUpdator::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  switch (lHint) {
    case UPDATE_RECORDS_COMMITTED:
    case UPDATE_SELECTION_CHANGED: UpdateText(m_nTarget, 0); break;
    case UPDATE_MODELLING_MODE:
      // Line and area targets have no result twin and keep their target in both modes.
      if (m_nTarget == TARGET_RESULT_NODE) SetTarget(TARGET_NODE);
      if (m_nTarget == TARGET_RESULT_MEMB) SetTarget(TARGET_MEMB);
      UpdateText(m_nTarget, 0);
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
      if (m_nTarget == TARGET_NODE) SetTarget(TARGET_RESULT_NODE);
      if (m_nTarget == TARGET_MEMB) SetTarget(TARGET_RESULT_MEMB);
      UpdateText(m_nTarget, 0);
      break;
    case UPDATE_DOCUMENT_ATTACHED:
      m_pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
      UpdateText(m_nTarget, 0);
      break;
    case UPDATE_DOCUMENT_DETACHED:
      // Dropping the pointer first makes the refreshed text empty.
      m_pDB = nullptr;
      UpdateText(m_nTarget, 0);
      break;
    default: break;
  }
}

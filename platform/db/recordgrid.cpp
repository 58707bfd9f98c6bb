/*
 * Converts cell values to text and back, and builds sorting, block copy and CSV export on the
 * GetCell and GetColumns that a derived grid supplies. Sorting rearranges only the row keys in
 * m_keys, so later reads and edits by row number follow the new order until Reload fetches the
 * keys again. Typed text goes through the strict readers here, which leave the target untouched
 * when they refuse.
 */
#include "platform/db/recordgrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"

namespace recordgridtext {

// With no precision given, to_chars needs at most 24 characters for a double, so the buffer cannot
// overflow and the error code is not checked.
std::string Real(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Int(long long v) { return std::to_string(v); }

// The whole trimmed text must be a number: "2.5" reads, "2.5 m" does not. from_chars takes no
// leading plus, so that is skipped first; it does accept "inf" and "nan", hence the finite check.
bool ReadReal(const std::string& text, double& v) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  double d = 0.0;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), d);
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(d)) return false;
  v = d;
  return true;
}

// Both bounds are inclusive. "12.0" is refused because parsing stops at the point, and a number
// too large for long long fails through ec.
bool ReadInt(const std::string& text, long long& v, long long lo, long long hi) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  long long n = 0;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), n);
  if (ec != std::errc() || ptr != t.data() + t.size() || n < lo || n > hi) return false;
  v = n;
  return true;
}

}  // namespace recordgridtext

std::string RecordGridReadOnlyMessage() { return CMsgDll::pfuncLoadStr("IDS_RECORDGRID_READ_ONLY"); }

std::string RecordGridBadValueMessage(const std::string& strTitleKey, const std::string& text) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_RECORDGRID_BAD_VALUE_ss"),
                           {CMsgDll::pfuncLoadStr(strTitleKey), text});
}

void IRecordGrid::SortBy(size_t nCol, bool bAscending) {
  const size_t n = m_keys.size();
  std::vector<std::string> texts(n);
  std::vector<double> nums(n);
  std::vector<char> isNum(n);
  // Each text is fetched and parsed once here, so the comparisons below make no further GetCell
  // calls.
  for (size_t i = 0; i < n; ++i) {
    texts[i] = GetCell(i, nCol);
    isNum[i] = recordgridtext::ReadReal(texts[i], nums[i]);
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Ascending, "10", "abc", "9" becomes "9", "10", "abc"; descending gives "abc", "10", "9".
  // ReadReal lets no NaN through, which keeps this a valid ordering for the sort.
  auto less = [&](size_t a, size_t b) {
    if (isNum[a] && isNum[b]) return nums[a] < nums[b];
    if (isNum[a] != isNum[b]) return isNum[a] > isNum[b];  // numbers first
    return texts[a] < texts[b];
  };
  // Descending swaps the arguments instead of reversing the result, so equal rows keep their order
  // both ways.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bAscending ? less(a, b) : less(b, a); });
  std::vector<UINT> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = m_keys[order[i]];
  m_keys = std::move(keys);
}

std::string IRecordGrid::CopyBlock(size_t nRow1, size_t nCol1, size_t nRow2, size_t nCol2) const {
  std::string out;
  // Ends beyond the grid are cut to its last row and column; a first row beyond it gives an empty
  // text.
  for (size_t r = nRow1; r <= nRow2 && r < GetRowCount(); ++r) {
    for (size_t c = nCol1; c <= nCol2 && c < GetColumns().size(); ++c) {
      if (c > nCol1) out += '\t';
      out += GetCell(r, c);
    }
    out += '\n';
  }
  return out;
}

namespace {

// Inner quotes are doubled: a"b is written as "a""b".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

}  // namespace

std::string IRecordGrid::ToCsv() const {
  std::string out;
  const std::vector<T_GRID_COLUMN>& cols = GetColumns();
  for (size_t c = 0; c < cols.size(); ++c) out += (c ? "," : "") + CsvField(CMsgDll::pfuncLoadStr(cols[c].strTitleKey));
  out += "\r\n";
  for (size_t r = 0; r < GetRowCount(); ++r) {
    for (size_t c = 0; c < cols.size(); ++c) out += (c ? "," : "") + CsvField(GetCell(r, c));
    out += "\r\n";
  }
  return out;
}

/*
 * Breaks the text of a model file into sections and records of trimmed fields, turns fields into
 * numbers and back, and moves numbers between a file's unit and the current one. Split walks the
 * text once and hangs each record on the section opened last. CTextUnitScale builds on the number
 * readers: its constructor measures the scale once against the current units, and Read and Write
 * rely on it, so an object has to be made after those units are set.
 */
#include "textmodellexer.h"

#include <charconv>
#include <cmath>

#include "platform/base/msgdll.h"
#include "unitctrl.h"

namespace {

std::string TrimTextField(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// One trailing comma is forgiven, no more: "a,," splits into three pieces, the last is dropped,
// and "a" and one empty field remain.
std::vector<std::string> SplitTextFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    fields.push_back(TrimTextField(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A trailing comma leaves one empty field behind: it closes the record and says nothing.
  if (fields.size() > 1 && fields.back().empty() && TrimTextField(line).back() == ',') fields.pop_back();
  return fields;
}

}  // namespace

// On failure sections is empty, since a record is refused only while no section has been opened.
// An empty text succeeds with no sections, and nBadLine stays 0.
bool CTextModelLexer::Split(const std::string& text, std::vector<T_TEXT_SECTION>& sections, int& nBadLine) {
  sections.clear();
  nBadLine = 0;
  size_t pos = 0;
  int nLine = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ++nLine;
    pos = end + 1;
    // A byte-order mark before the first line is no part of it.
    if (nLine == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    const std::string line = TrimTextField(raw);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (line[0] == '*') {
      T_TEXT_SECTION sec;
      std::string head = line.substr(1);
      // Only a section line loses what follows a semicolon; in a record it stays part of the
      // field. "*node ; list" gives the name "NODE".
      const size_t semi = head.find(';');
      if (semi != std::string::npos) head = head.substr(0, semi);
      head = TrimTextField(head);
      for (char& c : head)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      sec.strName = head;
      sec.nLine = nLine;
      sections.push_back(std::move(sec));
    } else {
      if (sections.empty()) {
        nBadLine = nLine;
        return false;
      }
      T_TEXT_RECORD rec;
      rec.nLine = nLine;
      rec.fields = SplitTextFields(line);
      rec.strRaw = raw;
      sections.back().records.push_back(std::move(rec));
    }
    if (end == text.size()) break;
  }
  return true;
}

// Split refuses a record before the first section, so success with at least one section means the
// first non-blank line opened it. Blank text gives false.
bool CTextModelLexer::StartsWithSection(const std::string& text) {
  std::vector<T_TEXT_SECTION> sections;
  int nBad = 0;
  if (!Split(text, sections, nBad)) return false;
  return !sections.empty();
}

// from_chars takes no leading plus, so it is stepped over first. The end check refuses trailing
// text such as "12mm", but v may already be overwritten then, so use it only on true.
bool CTextModelLexer::ParseDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

bool CTextModelLexer::ParseInt(const std::string& s, long long& v) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// %g drops trailing zeros, so starting at 6 digits still gives "0.5" for 0.5, while one third
// needs 16. Negative zero comes out as "0".
std::string CTextModelLexer::FormatDouble(double v) {
  if (v == 0.0) return "0";
  for (int prec = 6; prec <= 17; ++prec) {
    std::string s = FormatC("%.*g", prec, v);
    double back = 0.0;
    if (ParseDouble(s, back) && back == v) return s;
  }
  return FormatC("%.17g", v);
}

// ---------------------------------------------------------------------------------------------

CTextUnitScale::CTextUnitScale(int nFileForceUnit, int nFileLengthUnit, int nKind)
    : m_nForce(nFileForceUnit), m_nLength(nFileLengthUnit), m_nKind(nKind) {
  // Converting 1.0 yields the scale itself. A file in m against current mm gives 1000, so the
  // shift is 3; kgf against kN gives 0.00980665, no power of ten, and m_bDecimal stays false.
  const double f = CUnitCtrl::ConvValueTgtUnit2CurUnit(m_nForce, m_nLength, m_nKind, 1.0);
  for (int n = -12; n <= 12; ++n) {
    if (std::fabs(f - std::pow(10.0, n)) <= 1e-9 * std::pow(10.0, n)) {
      m_nShift = n;
      m_bDecimal = true;
      break;
    }
  }
}

bool CTextUnitScale::Read(const std::string& s, double& v) const {
  double plain = 0.0;
  if (!CTextModelLexer::ParseDouble(s, plain)) return false;
  if (!m_bDecimal) {
    v = CUnitCtrl::ConvValueTgtUnit2CurUnit(m_nForce, m_nLength, m_nKind, plain);
    return true;
  }
  // The same digits with the exponent moved: read once, rounded once.
  std::string mant = s;
  long long exp = 0;
  const size_t e = s.find_first_of("eE");
  if (e != std::string::npos) {
    mant = s.substr(0, e);
    if (!CTextModelLexer::ParseInt(s.substr(e + 1), exp)) return false;
  }
  // With a shift of 3, "2.5E-1" becomes "2.5e2", that is 250. A value that the shift pushes out of
  // the range of a double fails here.
  return CTextModelLexer::ParseDouble(mant + "e" + std::to_string(exp + m_nShift), v);
}

std::string CTextUnitScale::Write(double v) const {
  if (!m_bDecimal) return CTextModelLexer::FormatDouble(CUnitCtrl::ConvValueCurUnit2TgtUnit(m_nForce, m_nLength, m_nKind, v));
  // The shortest digits of the current value, with the decimal point moved.
  std::string s = CTextModelLexer::FormatDouble(v);
  if (m_nShift == 0 || s == "0") return s;
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  long long exp = 0;
  const size_t e = s.find_first_of("eE");
  if (e != std::string::npos) {
    CTextModelLexer::ParseInt(s.substr(e + 1), exp);
    s = s.substr(0, e);
  }
  const size_t dot = s.find('.');
  std::string digits = dot == std::string::npos ? s : s.substr(0, dot) + s.substr(dot + 1);
  // Number of digits before the decimal point in the file unit. With a shift of 3, 1500 gives 4 -
  // 3 = 1 and so "1.5"; 0.25 gives digits "025" and -2, then "25" and -3 without the zero, and so
  // "0.00025".
  long long point = static_cast<long long>(dot == std::string::npos ? s.size() : dot) + exp - m_nShift;
  // Leading zeros of the digits move the point with them.
  while (digits.size() > 1 && digits[0] == '0') {
    digits.erase(0, 1);
    --point;
  }
  if (point <= 0) {
    // More than twenty zeros after the decimal point would make a long text, so the plain
    // conversion takes over. v still carries its sign here, so sign is not added.
    if (point < -20) return CTextModelLexer::FormatDouble(CUnitCtrl::ConvValueCurUnit2TgtUnit(m_nForce, m_nLength, m_nKind, v));
    digits = std::string(static_cast<size_t>(-point), '0') + digits;
    point = 0;
  }
  while (static_cast<long long>(digits.size()) < point) digits += '0';
  std::string intPart = digits.substr(0, static_cast<size_t>(point));
  std::string frac = digits.substr(static_cast<size_t>(point));
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (intPart.empty()) intPart = "0";
  return sign + (frac.empty() ? intPart : intPart + "." + frac);
}

/*
 * Checks result files against reference files line by line, with a relative tolerance for numbers,
 * and writes the outcome to a text file beside the report that names them. Run parses the report
 * and its tolerance, derives both paths for each target and collects one entry per target in
 * m_lines. That list is written in one go at the end, on the error ways too, and the exit code
 * tells same, different and unreadable apart.
 */
#include "xrvcompare.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string XcTrim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Drops a carriage return at the end of a line, so files with either kind of line ending compare
// alike. A line break at the very end adds no empty line.
bool XcReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lines.clear();
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return true;
}

// bNumber decides which field counts: value for a number, ch for a character.
struct T_XRV_TOKEN {
  bool bNumber = false;
  double value = 0;
  char ch = 0;
};

// Numbers (read in the C locale's form) and single other characters; blanks are dropped.
std::vector<T_XRV_TOKEN> XcTokens(const std::string& line) {
  std::vector<T_XRV_TOKEN> tokens;
  const char* p = line.c_str();
  while (*p) {
    if (*p == ' ' || *p == '\t') {
      ++p;
      continue;
    }
    // A sign or point starts a number just when digits follow: "-5", ".5" and "-.5" do, the dash
    // in "A-B" stays a character.
    const bool bStart = std::isdigit(static_cast<unsigned char>(*p)) ||
                        ((*p == '-' || *p == '+' || *p == '.') &&
                         (std::isdigit(static_cast<unsigned char>(p[1])) ||
                          (p[1] == '.' && std::isdigit(static_cast<unsigned char>(p[2])))));
    if (bStart) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      // The test above also lets "..5" through, where strtod reads nothing; its first point is
      // then taken as a character, which keeps the loop moving.
      if (end && end > p) {
        tokens.push_back({true, v, 0});
        p = end;
        continue;
      }
    }
    tokens.push_back({false, 0, *p});
    ++p;
  }
  return tokens;
}

bool XcIsDateRemark(const std::string& line) {
  return line.rfind(";", 0) == 0 && XcTrim(line.substr(1)).rfind("Date :", 0) == 0;
}

// Puts the text in place of the first "%s" without any printf formatting, so a percent sign in a
// path does no harm.
std::string XcFmt(const char* fmt, const std::string& a) {
  std::string s(fmt);
  const size_t at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, a);
  return s;
}

}  // namespace

CXrvCompare::T_REPORT CXrvCompare::ParseReport(const std::string& text) {
  T_REPORT r;
  std::istringstream in(text);
  bool bInList = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Inside the target list the keywords are not looked at; lines count as targets until the end
    // mark.
    if (bInList) {
      if (line.rfind("*End Target Files", 0) == 0) {
        bInList = false;
        continue;
      }
      // Cut at the first colon, so "1:/t/a.tvlq" gives "/t/a.tvlq" and later colons stay in the
      // path.
      const size_t colon = line.find(':');
      if (colon != std::string::npos) r.targets.push_back(line.substr(colon + 1));
      continue;
    }
    if (line.rfind("SRC=", 0) == 0) r.strSrc = XcTrim(line.substr(4));
    else if (line.rfind("TGT=", 0) == 0) r.strTgt = XcTrim(line.substr(4));
    else if (line.rfind("COMP=", 0) == 0) r.strComp = XcTrim(line.substr(5));
    else if (line.rfind("OPT=", 0) == 0) r.words.push_back(XcTrim(line.substr(4)));
    else if (line.rfind("*Version : ", 0) == 0) r.nVersion = std::atoi(line.c_str() + 11);
    else if (line.rfind("*Target Files : ", 0) == 0) {
      r.bHasTargets = true;
      bInList = true;
    }
  }
  return r;
}

// "RELTOL=0.01,X" gives 0.01. Without a RELTOL word the tolerance is 0, so numbers must be equal;
// with several the last one counts.
bool CXrvCompare::ParseTolerance(const std::string& comp, double& tol) {
  tol = 0;
  std::string words = comp;
  for (char& c : words)
    if (c == ',' || c == ';') c = ' ';
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    if (w.rfind("RELTOL=", 0) != 0) continue;
    const std::string v = w.substr(7);
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(v.c_str(), &end);
    // Written as !(d >= 0) so that NaN is refused along with negative values. Trailing characters,
    // overflow and an empty value are refused as well.
    if (v.empty() || !end || *end != '\0' || errno != 0 || !(d >= 0) || !std::isfinite(d)) return false;
    tol = d;
  }
  return true;
}

bool CXrvCompare::LinesAgree(const std::string& a, const std::string& b, double tol) {
  const std::vector<T_XRV_TOKEN> ta = XcTokens(a), tb = XcTokens(b);
  if (ta.size() != tb.size()) return false;
  for (size_t i = 0; i < ta.size(); ++i) {
    if (ta[i].bNumber != tb[i].bNumber) return false;
    if (!ta[i].bNumber) {
      if (ta[i].ch != tb[i].ch) return false;
      continue;
    }
    const double x = ta[i].value, y = tb[i].value;
    // Equal values pass before the tolerance is computed; two numbers that both overflow to
    // infinity would otherwise give NaN as their difference and fail.
    if (x == y) continue;
    // The larger magnitude sets the scale. With a tolerance of 0.01, 100 and 100.5 agree (0.5
    // against 1.005), 100 and 102 do not (2 against 1.02). Zero agrees with another value just
    // from a tolerance of 1 upwards.
    if (!(std::fabs(x - y) <= tol * std::max(std::fabs(x), std::fabs(y)))) return false;
  }
  return true;
}

// An empty result means the files agree. Otherwise it is the text for a missing file or for the
// first difference, after which the comparison stops.
std::string CXrvCompare::CompareFiles(const std::string& ref, const std::string& out, double tol) {
  std::vector<std::string> a, b;
  if (!XcReadLines(ref, a)) return XcFmt("Missing reference file(%s)", ref);
  if (!XcReadLines(out, b)) return XcFmt("Missing result file(%s)", out);
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string* la = i < a.size() ? &a[i] : nullptr;
    const std::string* lb = i < b.size() ? &b[i] : nullptr;
    // Two date remarks pass whatever their dates, as these change from run to run. A line with no
    // partner in the shorter file counts as a difference.
    if (la && lb && (LinesAgree(*la, *lb, tol) || (XcIsDateRemark(*la) && XcIsDateRemark(*lb)))) continue;
    std::string what = "Different at line " + std::to_string(i + 1);
    what += "\n      reference: " + (la ? *la : std::string("(end of file)"));
    what += "\n      result   : " + (lb ? *lb : std::string("(end of file)"));
    return what;
  }
  return std::string();
}

int CXrvCompare::Run(const std::string& reportPath) {
  m_lines.clear();
  std::ifstream in(reportPath, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  const T_REPORT r = ParseReport(text.str());
  const fs::path out = fs::path(reportPath).parent_path() / kReportName;
  auto write = [&out, this](int nExit) {
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    for (const std::string& l : m_lines) f << l << '\n';
    // A stream that has failed by now overrides the outcome, so a caller does not get a verdict
    // whose report could not be written.
    return f ? nExit : EXIT_UNREADABLE;
  };
  m_lines.push_back("Compare: " + reportPath);
  if (!in || r.strSrc.empty() || r.strTgt.empty() || !r.bHasTargets) {
    m_lines.push_back("** Error : The report has no source folder, target folder or target list.");
    return write(EXIT_UNREADABLE);
  }
  double tol = 0;
  m_lines.push_back("SRC=" + r.strSrc);
  m_lines.push_back("TGT=" + r.strTgt);
  m_lines.push_back("COMP=" + r.strComp);
  for (const std::string& w : r.words) m_lines.push_back("OPT=" + w);
  if (!ParseTolerance(r.strComp, tol)) {
    m_lines.push_back("** Error : The tolerance of COMP= is not a number.");
    return write(EXIT_UNREADABLE);
  }
  int nDifferent = 0;
  int nNumber = 0;
  for (const std::string& target : r.targets) {
    // "<model without extension><version>.xrv", and the same relative path below SRC.
    const fs::path model(target);
    // Target "/t/sub/m.tvlq" with version 12 gives "/t/sub/m12.xrv"; with TGT "/t" the relative
    // path is "sub/m12.xrv", which is then looked up below SRC.
    const fs::path result = model.parent_path() / (model.stem().string() + std::to_string(r.nVersion) + ".xrv");
    const fs::path rel = result.lexically_relative(fs::path(r.strTgt));
    std::string what;
    // The relative path is worked out from the text alone, without touching the disk. It is empty
    // when no relation exists, and starts with ".." when the file lies outside TGT.
    if (rel.empty() || *rel.begin() == "..")
      what = XcFmt("Not in the target folder(%s)", result.string());
    else
      what = CompareFiles((fs::path(r.strSrc) / rel).string(), result.string(), tol);
    // Missing files and targets outside the folder count as different, so they too lead to
    // EXIT_DIFFERENT.
    if (!what.empty()) ++nDifferent;
    m_lines.push_back("  " + std::to_string(++nNumber) + ":" + rel.string() + " : " + (what.empty() ? "Same" : what));
  }
  m_lines.push_back("*Files : " + std::to_string(r.targets.size()) + ", Different : " + std::to_string(nDifferent));
  m_lines.push_back(nDifferent == 0 ? "*Result : All files agree." : "*Result : " + std::to_string(nDifferent) + " files differ.");
  return write(nDifferent == 0 ? EXIT_SAME : EXIT_DIFFERENT);
}

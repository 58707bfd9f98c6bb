/*
 * Reads typed numbers by cutting the text into words and requiring std::from_chars to use up each
 * number to its last character, so trailing text makes the call fail. Results are collected in
 * locals and handed over only on success, which leaves the caller's values untouched after a
 * failure.
 */
#include "strparser.h"

#include <charconv>
#include <cmath>

namespace {

// Runs of separators count as one, so "1,,2" gives two words and blank text gives none.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

bool CStrParser::GetFloatNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts no leading plus sign.
  if (*first == '+') ++first;
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars also reads "inf" and "nan", which the finite check turns away.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool CStrParser::GetINumber(const std::string& text, int& value) {
  const std::vector<std::string> words = Words(text);
  if (words.size() != 1) return false;
  const char* first = words[0].data();
  const char* last = first + words[0].size();
  if (*first == '+') ++first;
  int v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return false;
  value = v;
  return true;
}

bool CStrParser::Get2FloatNumber(const std::string& text, double& a, double& b) {
  const std::vector<std::string> words = Words(text);
  double x = 0.0, y = 0.0;
  if (words.size() != 2 || !GetFloatNumber(words[0], x) || !GetFloatNumber(words[1], y)) return false;
  a = x;
  b = y;
  return true;
}

bool CStrParser::GetUEDistance(const std::string& text, std::vector<double>& values) {
  std::vector<double> out;
  for (const std::string& w : Words(text)) {
    const size_t at = w.find('@');
    double d = 0.0;
    if (at == std::string::npos) {
      if (!GetFloatNumber(w, d)) return false;
      out.push_back(d);
      continue;
    }
    unsigned n = 0;
    const char* first = w.data();
    const auto [ptr, ec] = std::from_chars(first, first + at, n);
    if (ec != std::errc() || ptr != first + at || n < 1 || n > 10000 || !GetFloatNumber(w.substr(at + 1), d))
      return false;
    out.insert(out.end(), n, d);
  }
  if (out.empty()) return false;
  values = std::move(out);
  return true;
}

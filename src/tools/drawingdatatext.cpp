/*
 * Builds the text of the drawing-data file in one string that only grows. Begin raises the
 * first-field flag, each field writer calls Separator before its own text, and End closes the
 * line, so an integer 1 and a real 2.5 become "  1, 2.5".
 */
#include "drawingdatatext.h"

#include "platform/base/msgdll.h"

void CDrawingDataText::Keyword(const char* keyword) {
  m_text += keyword;
  m_text += '\n';
}

void CDrawingDataText::Separator() {
  if (!m_bFirst) m_text += ", ";
  m_bFirst = false;
}

void CDrawingDataText::Int(long long n) {
  Separator();
  m_text += FormatC("%lld", n);
}

void CDrawingDataText::Real(double d) {
  Separator();
  m_text += FormatReal(d);
}

void CDrawingDataText::Quoted(const std::string& text) {
  Separator();
  m_text += '"';
  m_text += Clean(text);
  m_text += '"';
}

void CDrawingDataText::Bare(const std::string& text) {
  Separator();
  m_text += Clean(text);
}

std::string CDrawingDataText::FormatReal(double d) {
  // Six significant digits survive: 12.3456789 prints as 12.3457 and 1234567 as 1.23457e+06.
  return FormatC("%g", d);
}

std::string CDrawingDataText::Clean(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Each replacement is one character for one, so the length stays the same.
    if (c == '"') c = '\'';
    else if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

void CDrawingDataText::IntList(const std::vector<long long>& items) {
  if (items.empty()) return;
  Begin();
  for (long long n : items) Int(n);
  End();
}

void CDrawingDataText::PairList(const std::vector<std::pair<double, double>>& items) {
  if (items.empty()) return;
  Begin();
  for (const auto& [a, b] : items) {
    Real(a);
    Real(b);
  }
  End();
}

void CDrawingDataText::TripleList(const std::vector<T_POINT3D>& items) {
  if (items.empty()) return;
  Begin();
  for (const T_POINT3D& p : items) {
    Real(p.x);
    Real(p.y);
    Real(p.z);
  }
  End();
}

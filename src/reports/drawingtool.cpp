/*
 * Draws text and lines of report forms on a canvas by measuring first and placing afterwards. A
 * text is split at line breaks and wrapped to the rectangle, and the stack of lines is then
 * centred in its height. Value cells also pass through a small markup parser that cuts a line into
 * runs, each measured and drawn in its own font. Measuring uses the font currently set on the
 * canvas, so a font has to be set before a width is asked for. The drawing methods leave their
 * font and pen set on the canvas.
 */
#include "src/reports/drawingtool.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/cairocanvas.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace drawing_tool_local {
namespace {

// Bytes of the UTF-8 character that starts with the byte.
size_t CharLength(unsigned char lead) {
  // The lead byte tells the length: 0xEA, which starts many Korean syllables, has the high half
  // 0xE and gives 3. A stray continuation byte gives 1, so loops that step by this length still
  // move on.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Empty pieces are kept: "a\n" gives "a" and "", and an empty text gives one empty line, so blank
// lines keep their height.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find('\n', start);
    lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return lines;
}

double Width(ICanvas& dc, const std::string& text) {
  double w = 0.0, h = 0.0;
  dc.GetTextExtent(text, w, h);
  return w;
}

// The sample is measured in the font already set on the canvas; the font argument serves just as a
// lower bound for the height.
double LineHeight(ICanvas& dc, const CCanvasFont& font) {
  double w = 0.0, h = 0.0;
  dc.GetTextExtent("가", w, h);
  return std::max(h, font.height);
}

// The line wrapped at blanks to the width in the canvas's current font; a word wider than the
// width is broken between characters.
std::vector<std::string> WrapLine(ICanvas& dc, const std::string& line, double width) {
  if (line.empty() || Width(dc, line) <= width) return {line};
  // Words with the blanks that follow them.
  std::vector<std::string> words;
  // Each word keeps its trailing blanks, so joining words restores the original spacing. Blanks at
  // the start of the line form a word of their own.
  for (size_t i = 0; i < line.size();) {
    size_t j = i;
    while (j < line.size() && line[j] != ' ') j += CharLength(static_cast<unsigned char>(line[j]));
    while (j < line.size() && line[j] == ' ') ++j;
    words.push_back(line.substr(i, j - i));
    i = j;
  }
  std::vector<std::string> out;
  std::string cur;
  // Trailing blanks are cut when a line is closed, and a line of nothing but blanks is dropped.
  auto flush = [&] {
    const size_t end = cur.find_last_not_of(' ');
    if (end != std::string::npos) out.push_back(cur.substr(0, end + 1));
    cur.clear();
  };
  for (const std::string& word : words) {
    if (!cur.empty() && Width(dc, cur + word) > width) flush();
    // Tested after the flush above, so a long word starts on a fresh line. It is cut at whole
    // UTF-8 characters, and its last piece stays in cur for the next words to join.
    if (cur.empty() && Width(dc, word) > width) {
      for (size_t i = 0; i < word.size();) {
        const size_t n = CharLength(static_cast<unsigned char>(word[i]));
        if (!cur.empty() && Width(dc, cur + word.substr(i, n)) > width) flush();
        cur += word.substr(i, n);
        i += n;
      }
      continue;
    }
    cur += word;
  }
  if (!cur.empty()) flush();
  // A line of blanks wider than the width flushes to nothing; it is returned whole so that it
  // still takes up a line.
  if (out.empty()) out.push_back(line);
  return out;
}

// One run of a value cell's line: a piece of text, whether it is an index and which marked
// option it belongs to (-1 none).
struct Run {
  std::string text;
  bool bSub = false;
  int nMark = -1;
  double w = 0.0;
  double x = 0.0;
};

// Walks the bytes with two states, index and marked option, and starts a new run when either
// changes. "A, [B], C_s$" gives "A, ", "B" with mark 0, ", C" and the index "s". The markers are
// ASCII, so they cannot match a byte inside a longer UTF-8 character.
std::vector<Run> ParseMarkup(const std::string& line) {
  std::vector<Run> runs;
  bool bSub = false;
  int nMark = -1, nMarks = 0;
  auto put = [&](char c) {
    if (runs.empty() || runs.back().bSub != bSub || runs.back().nMark != nMark) runs.push_back(Run{"", bSub, nMark});
    runs.back().text += c;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '_' && !bSub && line.find('$', i + 1) != std::string::npos) {
      bSub = true;
    } else if (c == '$' && bSub) {
      bSub = false;
    } else if (c == '[' && nMark < 0 && line.find(']', i + 1) != std::string::npos) {
      // Each option takes a new number, so "[A][B]" gives two runs and later two ellipses instead
      // of one.
      nMark = nMarks++;
    } else if (c == ']' && nMark >= 0) {
      nMark = -1;
    } else {
      put(c);
    }
  }
  return runs;
}

// The text comparison catches markers that leave no run behind: "_$a" parses to the single plain
// run "a", which differs from the line. An empty line has no runs and counts as markup, which does
// no harm because it needs no wrapping.
bool HasMarkup(const std::string& line) {
  const std::vector<Run> runs = ParseMarkup(line);
  return runs.size() != 1 || runs[0].bSub || runs[0].nMark >= 0 || runs[0].text != line;
}

}  // namespace
}  // namespace drawing_tool_local

using namespace drawing_tool_local;

std::unique_ptr<CCanvasFont> CDrawingTool::CreateFont(const std::string& face, double size, bool bBold) {
  // The negated comparison also turns away a NaN size. A face that resolves to another name counts
  // as not installed.
  if (face.empty() || !(size > 0.0) || CCairoCanvas::ResolveFace(face) != face) return nullptr;
  auto font = std::make_unique<CCanvasFont>();
  font->faceName = face;
  font->height = size;
  font->weight = bBold ? 700 : 400;
  return font;
}

std::unique_ptr<CCanvasFont> CDrawingTool::CreateFontOrDefault(const std::string& face, double size, bool bBold) {
  std::unique_ptr<CCanvasFont> font = CreateFont(face, size, bBold);
  if (!font) {
    font = std::make_unique<CCanvasFont>();
    font->faceName = kDefaultFace;
    // A size that is not positive makes CreateFont fail as well, so it is replaced by 1 here to
    // keep the height above zero.
    font->height = size > 0.0 ? size : 1.0;
    font->weight = bBold ? 700 : 400;
  }
  return font;
}

CCanvasColor CDrawingTool::ToCanvasColor(uint32_t argb) {
  return CCanvasColor{static_cast<unsigned char>((argb >> 16) & 0xFF), static_cast<unsigned char>((argb >> 8) & 0xFF),
                      static_cast<unsigned char>(argb & 0xFF), static_cast<unsigned char>((argb >> 24) & 0xFF)};
}

BOOL CDrawingTool::DrawTextW(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, int nAlign,
                             uint32_t colour, const T_REPORT_RECTF& rect) const {
  if (!pFont) return FALSE;
  if (text.empty()) return TRUE;
  // Has to come before the wrapping below, which measures in the canvas's current font.
  dc.SetFont(*pFont);
  CCanvasPen pen;
  pen.color = ToCanvasColor(colour);
  dc.SetPen(pen);
  std::vector<std::string> lines;
  for (const std::string& para : SplitLines(text))
    for (std::string& line : WrapLine(dc, para, rect.w)) lines.push_back(std::move(line));
  const double lineH = LineHeight(dc, *pFont);
  const double total = lineH * static_cast<double>(lines.size());
  // Two lines of 20 in a height of 100 start 30 down. A taller stack is held at the top and runs
  // past the bottom.
  double y = rect.y + std::max(0.0, (rect.h - total) / 2.0);
  for (const std::string& line : lines) {
    if (!line.empty()) dc.DrawTextInRect(rect.x, y, rect.w, lineH, line, nAlign);
    y += lineH;
  }
  return TRUE;
}

// With the markers "<" and ">", "a<b>c" gives the entries {a, b} and {c, empty}. A text that ends
// with a closing marker gets no empty entry after it, because the loop stops at the end of the
// text.
int CDrawingTool::GetSafetyWord(const std::string& text, std::vector<T_WORD_SUB_D>& entries, const std::string& open,
                                const std::string& close) {
  entries.clear();
  if (open.empty() || text.find(open) == std::string::npos) return 1;
  size_t at = 0;
  while (at < text.size()) {
    T_WORD_SUB_D entry;
    const size_t o = text.find(open, at);
    if (o == std::string::npos) {
      entry.strNormal = text.substr(at);
      entries.push_back(entry);
      break;
    }
    entry.strNormal = text.substr(at, o - at);
    // An empty closing marker would match at once, so it is treated as absent and the rest of the
    // text becomes emphasised.
    const size_t c = close.empty() ? std::string::npos : text.find(close, o + open.size());
    if (c == std::string::npos) {
      entry.strSafety = text.substr(o + open.size());
      entries.push_back(entry);
      break;
    }
    entry.strSafety = text.substr(o + open.size(), c - o - open.size());
    entries.push_back(entry);
    at = c + close.size();
  }
  return 0;
}

T_REPORT_RECTF CDrawingTool::GetStringBound(ICanvas& dc, const CCanvasFont* pFont, const std::string& text) const {
  if (!pFont) return {};
  dc.SetFont(*pFont);
  double w = 0.0, h = 0.0;
  dc.GetTextExtent(text, w, h);
  return T_REPORT_RECTF{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
}

BOOL CDrawingTool::DrawSafetyText(ICanvas& dc, const std::string& text, const CCanvasFont* pFont, int nAlign,
                                  uint32_t colour, const T_REPORT_RECTF& rect, double& dAdvance, double& dHeight,
                                  int /*nReserved*/) const {
  // Cleared before the font test, so a caller adding up advances gets 0 when the answer is FALSE.
  dAdvance = dHeight = 0.0;
  if (!pFont) return FALSE;
  dc.SetFont(*pFont);
  CCanvasPen pen;
  pen.color = ToCanvasColor(colour);
  dc.SetPen(pen);
  dc.GetTextExtent(text, dAdvance, dHeight);
  const double lineH = std::max(dHeight, pFont->height);
  const double y = rect.y + std::max(0.0, (rect.h - lineH) / 2.0);
  if (!text.empty()) dc.DrawTextInRect(rect.x, y, rect.w, lineH, text, nAlign);
  return TRUE;
}

void CDrawingTool::DrawLine(ICanvas& dc, double x1, double y1, double x2, double y2) const {
  CCanvasPen pen;
  pen.color = ToCanvasColor(m_colour);
  pen.width = kLineWidth;
  dc.SetPen(pen);
  dc.DrawLine(x1, y1, x2, y2);
}

BOOL CDrawingTool::Draw_SafetyContent(ICanvas& dc, const std::string& text, const CCanvasFont* pFont,
                                      const T_REPORT_RECTF& rect, int /*nReserved*/) const {
  return DrawMarkedContent(dc, text, pFont, rect, CANVAS_ALIGN_LEFT, pFont ? pFont->height / 3.0 : 0.0);
}

BOOL CDrawingTool::Draw_SafetyContent2(ICanvas& dc, const std::string& text, const CCanvasFont* pFont,
                                       const T_REPORT_RECTF& rect, int /*nReserved*/) const {
  return DrawMarkedContent(dc, text, pFont, rect, CANVAS_ALIGN_CENTER, pFont ? pFont->height / 6.0 : 0.0);
}

// Draws each line in two passes: the first measures the runs, since the aligned start needs the
// width of the whole line, and the second places them from left to right. Ellipses follow once the
// ends of the marked options are known.
BOOL CDrawingTool::DrawMarkedContent(ICanvas& dc, const std::string& text, const CCanvasFont* pFont,
                                     const T_REPORT_RECTF& rect, int nAlign, double dInset) const {
  if (!pFont) return FALSE;
  if (text.empty()) return TRUE;
  const CCanvasFont& base = *pFont;
  CCanvasFont sub = base;
  sub.height = base.height * 0.7;
  auto fontOf = [&](const Run& r) {
    CCanvasFont f = r.bSub ? sub : base;
    if (r.nMark >= 0) f.weight = 700;
    return f;
  };
  CCanvasPen pen;
  pen.color = ToCanvasColor(m_colour);
  dc.SetPen(pen);
  dc.SetFont(base);
  const double innerX = rect.x + dInset, innerW = std::max(0.0, rect.w - 2.0 * dInset);
  std::vector<std::string> lines;
  for (const std::string& para : SplitLines(text)) {
    // A line with markup is kept whole, since a wrap could part a marker from its partner and both
    // would then print as ordinary characters. It may therefore be wider than the cell.
    if (HasMarkup(para)) {
      lines.push_back(para);
      continue;
    }
    for (std::string& line : WrapLine(dc, para, innerW)) lines.push_back(std::move(line));
  }
  const double lineH = LineHeight(dc, base);
  const double total = lineH * static_cast<double>(lines.size());
  double y = rect.y + std::max(0.0, (rect.h - total) / 2.0);
  for (const std::string& line : lines) {
    std::vector<Run> runs = ParseMarkup(line);
    double lineW = 0.0;
    for (Run& r : runs) {
      dc.SetFont(fontOf(r));
      r.w = Width(dc, r.text);
      lineW += r.w;
    }
    double x = CanvasAlignedX(innerX, innerW, lineW, nAlign);
    std::map<int, std::pair<double, double>> marks;  // option: left and right end
    for (Run& r : runs) {
      r.x = x;
      const CCanvasFont f = fontOf(r);
      // Set again for each run, because the measuring pass left the font of the last run on the
      // canvas.
      dc.SetFont(f);
      dc.SetPen(pen);
      // With a base height of 200 an index is 140 high and starts 90 lower, so it ends at 230, a
      // little below the base text.
      const double runY = r.bSub ? y + base.height * 0.45 : y;
      dc.DrawTextInRect(x, runY, r.w, f.height, r.text, CANVAS_ALIGN_LEFT);
      if (r.nMark >= 0) {
        // An option such as "[C_s$]" has several runs with one mark: the first fixes both ends and
        // later ones move the right end, so one ellipse encloses them.
        auto [it, bNew] = marks.try_emplace(r.nMark, x, x + r.w);
        if (!bNew) it->second.second = x + r.w;
      }
      x += r.w;
    }
    if (!marks.empty()) {
      CCanvasPen thin = pen;
      thin.width = m_fCellPenWidth;
      dc.SetPen(thin);
      // The text is already drawn, so the ellipse must not be filled or it would cover it.
      dc.SetBrush(CCanvasBrush::None());
      const double padX = base.height * 0.25, padY = base.height * 0.1;
      for (const auto& [id, ends] : marks)
        dc.DrawEllipse(ends.first - padX, y - padY, ends.second - ends.first + 2.0 * padX, lineH + 2.0 * padY);
      dc.SetPen(pen);
    }
    y += lineH;
  }
  return TRUE;
}

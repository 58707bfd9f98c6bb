/*
 * Lays out the prompt and the typed text of the command window as one flow: the input begins where
 * the prompt ends, so a new prompt, width or font moves it. Lay places words and separators line
 * by line; for the typed text it leaves marks, from which LayoutFromStart and UpdateInputLayout go
 * on instead of starting over. Hit tests, caret, selection and option rectangles are read off
 * these runs, so they agree with each other. The mouse handlers turn points into caret positions
 * or a clicked option into an answer, and answers reach the parent through SendToParent. After a
 * font change the cached widths must go before anything is measured, and the prompt must be
 * measured before the height.
 */
#include "commandlineedit.h"

#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "src/common/regmsgs.h"

void GetCommandFontSetting(std::string& face, int& nTenths) {
  // The display options of the model carry no font of the command window yet: the profile's
  // setting applies.
  const std::string key = GetAppProfileSection("DispOpt-Font");
  // SetCommandFontSize builds its value name from the same resource string, so a size it writes is
  // the one read here.
  const std::string name = CMsgDll::pfuncLoadStr("IDS_DB_DispOptColorMgr_Message_Bar");
  face = CRegistry::GetProfileStringW(key, FormatC("%s%s", name.c_str(), ":Name"), "");
  if (face.empty()) face = "Courier New";
  const std::string size = CRegistry::GetProfileStringW(key, FormatC("%s%s", name.c_str(), ":Size"), "");
  // The size is stored in whole points and handed on in tenths: a stored "12" gives 120, and
  // without a value 80 stands for 8 points.
  nTenths = size.empty() ? 80 : std::atoi(size.c_str()) * 10;
}

// Stores the size and does no more: a line shows it once its ApplyDisplayFont has run.
void SetCommandFontSize(int nPoints) {
  const std::string key = GetAppProfileSection("DispOpt-Font");
  const std::string name = CMsgDll::pfuncLoadStr("IDS_DB_DispOptColorMgr_Message_Bar");
  CRegistry::WriteProfileStringW(key, FormatC("%s%s", name.c_str(), ":Size"), FormatC("%d", nPoints));
}

CCommandLineEdit::CCommandLineEdit() { m_edit.SetOwnerLine(this); }

// ---------------------------------------------------------------------------------------------
// Prompt and input

void CCommandLineEdit::SetPrompt(const std::string& prompt) {
  m_strPrompt = prompt;
  // The layout and the option parser work on this form, in which an index is a character; Relayout
  // must follow, since options, input origin and height all derive from it.
  m_prompt = ToCmdText(prompt);
  Relayout();
}

void CCommandLineEdit::SetInputText(const std::string& text) {
  m_edit.SetText(text);
  const int n = m_edit.GetLength();
  // SetText leaves the caret where it was, so it is moved behind the new text here.
  m_edit.SetSel(n, n);
  Invalidate();
  AutoHeight();
}

// The text has to be in the edit before the message goes, because the message itself carries none.
void CCommandLineEdit::SubmitText(const std::string& text) {
  m_edit.SetText(text);
  SendToParent(WM_COMMANDINPUT_END_INPUT, 0, 0);
}

void CCommandLineEdit::CancelInput(BOOL bCancel) {
  m_edit.CancelInput(bCancel);
  m_bSectionName = FALSE;
}

LRESULT CCommandLineEdit::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pParent) return 0;
  // Cleared before the message goes, so that a value set while the parent handles it is kept.
  // Without a parent the flag stays as it is.
  m_bSectionName = FALSE;
  return m_pParent->SendMessage(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Layout

void CCommandLineEdit::Relayout() {
  // The order matters: the options are read from the new prompt, MeasurePrompt then finds where
  // the input starts, AutoHeight measures from there, and the hover test needs both the options
  // and the layout.
  ParseOptions();
  MeasurePrompt();
  AutoHeight();
  UpdateHoverOption();
  Invalidate();
}

void CCommandLineEdit::ParseOptions() {
  m_options = ParseCommandOptions(m_prompt);
  // A hover index beyond the new list is dropped here, before it can be used on m_options.
  if (m_nHover >= static_cast<int>(m_options.size())) m_nHover = -1;
}

void CCommandLineEdit::MeasurePrompt() {
  // The end point of the prompt is written straight into m_ptInput, the origin of the typed text.
  MeasureText(m_ptPrompt, m_prompt, static_cast<int>(m_prompt.size()), m_ptInput);
}

void CCommandLineEdit::OnSize(int cx, int cy) {
  m_rcClient = CRect{0, 0, cx, cy};
  // A new width can wrap the prompt differently and so move the start of the input. AutoHeight is
  // not run here, so a resize made by the layout owner does not call the owner again from this
  // method.
  MeasurePrompt();
}

int CCommandLineEdit::GetTextHeight() const { return m_pMeasurer ? m_pMeasurer->GetTextHeight() : 0; }

int CCommandLineEdit::GetLineHeight() const { return static_cast<int>(kLineSpacing * GetTextHeight()); }

int CCommandLineEdit::Width(const CmdText& text, size_t pos, size_t count) const {
  return m_pMeasurer ? m_pMeasurer->GetTextWidth(text, pos, count) : 0;
}

int CCommandLineEdit::CharWidth(char32_t c) const {
  // Widths are kept by character until OnFontChanged empties the map; without that, a new font
  // would be laid out with the widths of the old one.
  auto it = m_charWidths.find(c);
  if (it != m_charWidths.end()) return it->second;
  const CmdText one(1, c);
  const int w = Width(one, 0, 1);
  m_charWidths.emplace(c, w);
  return w;
}

// Tells whether count characters fit into avail, and sets width only if they do. With characters
// 10 wide, avail 100 and 500 characters, the sum passes 100 at the 11th, so 12 are measured; at
// 120 wide the answer is no, and the other 488 are never measured.
bool CCommandLineEdit::FitsInWidth(const CmdText& text, int pos, int count, int avail, int& width) const {
  // Widths grow with the text: once a prefix is too wide, the whole is. The first prefix is a
  // little longer than what the characters' own widths let fit.
  int k = 0;
  for (int sum = 0; k < count && sum <= avail; ++k) sum += CharWidth(text[static_cast<size_t>(pos + k)]);
  k = std::min(count, k + 1);
  for (;;) {
    const int w = Width(text, static_cast<size_t>(pos), static_cast<size_t>(k));
    if (w > avail) return false;
    if (k == count) {
      width = w;
      return true;
    }
    // The prefix fitted although the single widths said otherwise, as text measured together can
    // be narrower than its characters apart. Doubling reaches the whole in few measurements.
    k = std::min(count, 2 * k);
  }
}

BOOL CCommandLineEdit::AutoHeight() {
  if (!m_pMeasurer) return FALSE;
  CPoint end;
  MeasureText(m_ptInput, m_edit.GetCmdText(), m_edit.GetLength(), end);
  // The end point is the top of the last line, so one line height is added to reach its bottom.
  const int needed = end.y + GetLineHeight();
  if (needed == m_nHeight) return FALSE;
  // Stored before the owner is called: a layout that comes back here with the same text and width
  // finds the height equal and stops.
  m_nHeight = needed;
  if (m_fnLayoutOwner) m_fnLayoutOwner();
  return TRUE;
}

BOOL CCommandLineEdit::MeasureText(CPoint origin, const CmdText& text, int nCount, CPoint& endPoint,
                                   CRect bounds) const {
  std::vector<CTextRect> runs;
  const BOOL bEmpty = LayoutText(origin, text, 0, nCount, runs, bounds);
  // The layout holds at least one run even for an empty text, so back() is valid; its right edge
  // is where the next character would go.
  endPoint = CPoint{runs.back().rect.right, runs.back().rect.top};
  return bEmpty;
}

BOOL CCommandLineEdit::LayoutText(CPoint origin, const CmdText& text, int nStart, int nCount,
                                  std::vector<CTextRect>& runs, CRect bounds) const {
  const int size = static_cast<int>(text.size());
  nStart = std::clamp(nStart, 0, size);
  // A negative count is taken as zero, and the range is cut at the end of the text.
  const int limit = std::clamp(nStart + std::max(nCount, 0), nStart, size);
  if (nStart == 0) return LayoutFromStart(origin, text, limit, runs, bounds);
  // A range is cut out of the layout of everything before its end, so that it sits exactly
  // where the whole text shows it (a word that moved down moves with all of its parts).
  std::vector<CTextRect> all;
  const BOOL bLineEmpty = LayoutFromStart(origin, text, limit, all, bounds);
  runs.clear();
  for (const CTextRect& r : all) {
    const int b = std::max(r.nStart, nStart);
    const int e = std::min(r.nStart + r.nLength, limit);
    if (e <= b) continue;
    // A run that starts before the range is entered by the width of the characters left out; a run
    // taken whole keeps its right edge without being measured again.
    const int left = r.rect.left + Width(text, static_cast<size_t>(r.nStart), static_cast<size_t>(b - r.nStart));
    const int right = (e == r.nStart + r.nLength && b == r.nStart)
                          ? r.rect.right
                          : left + Width(text, static_cast<size_t>(b), static_cast<size_t>(e - b));
    runs.push_back({b, e - b, CRect{left, r.rect.top, right, r.rect.bottom}});
  }
  // An empty range, or one that holds nothing but a break character, still gets a run of no width
  // at the end position, so callers can use back() on the result.
  if (runs.empty()) {
    const CTextRect& last = all.back();
    runs.push_back({limit, 0, CRect{last.rect.right, last.rect.top, last.rect.right, last.rect.bottom}});
  }
  return bLineEmpty;
}

// The kept layout serves the edit's own text object at the input's origin, hence the comparison of
// addresses: an equal copy does not count. Top and bottom of the bounds are ignored because Lay
// reads only their left and right.
bool CCommandLineEdit::IsInputLayout(CPoint origin, const CmdText& text, const CRect& bounds) const {
  return m_pMeasurer && &text == &m_edit.GetCmdText() && origin == m_ptInput && bounds.left == m_rcClient.left &&
         bounds.right == m_rcClient.right;
}

BOOL CCommandLineEdit::LayoutFromStart(CPoint origin, const CmdText& text, int limit, std::vector<CTextRect>& runs,
                                       CRect bounds) const {
  // Empty bounds stand for the client area.
  if (bounds.IsRectEmpty()) bounds = m_rcClient;
  if (!IsInputLayout(origin, text, bounds)) {
    runs.clear();
    T_LAYOUT_STATE s;
    s.pen = origin;
    s.runLeft = origin.x;
    s.lineTop = origin.y;
    return Lay(text, limit, bounds, s, nullptr, runs, nullptr);
  }
  UpdateInputLayout(bounds);
  if (limit == static_cast<int>(text.size())) {
    runs = m_input.runs;
    return m_input.bLineEmpty;
  }
  // A part of the typed text (up to the caret, a selection): laid out from the last mark before
  // its end, on the runs of the whole.
  size_t nStart = 0;
  T_LAYOUT_JUMP jump;
  FindResumeMarks(m_input.marks, limit, nStart, jump);
  // The mark's state counts the runs finished before it, so those must be present for Lay to
  // continue behind them. No marks are passed on, which leaves the kept layout unchanged.
  runs = m_input.runs;
  return Lay(text, limit, bounds, m_input.marks[nStart].s, &jump, runs, nullptr);
}

// Finds where a layout can go on when the first p characters are unchanged. If a word at 0 was
// broken at 20 and 40 and p is 45, nStart is the mark at 0, the jump goes to 40 and before holds
// the mark at 20.
void CCommandLineEdit::FindResumeMarks(const std::vector<T_LAYOUT_MARK>& marks, int p, size_t& nStart,
                                       T_LAYOUT_JUMP& jump) const {
  // The first mark is the start of the text.
  nStart = 0;
  // Strictly before p: a mark at p itself would be too late, since a character typed there can
  // lengthen the word that ended at p. Going from "ab cd" to "abx cd", p is 2 and the layout
  // restarts at 0, so that "abx" is measured as one word.
  for (size_t k = 0; k < marks.size(); ++k)
    if (marks[k].nWordStart < 0 && marks[k].s.i < p) nStart = k;
  const int word = marks[nStart].s.i;
  jump.pMark = nullptr;
  jump.before.clear();
  for (size_t k = nStart + 1; k < marks.size() && marks[k].nWordStart >= 0; ++k) {
    if (marks[k].nWordStart != word || marks[k].s.i > p) break;
    if (jump.pMark) jump.before.push_back(*jump.pMark);
    jump.pMark = &marks[k];
  }
}

// Brings the kept layout up to date and returns the top of the first line that may look different,
// or INT_MAX when nothing changed.
int CCommandLineEdit::UpdateInputLayout(const CRect& bounds) const {
  const CmdText& text = m_edit.GetCmdText();
  const int L = GetLineHeight();
  T_INPUT_LAYOUT& c = m_input;
  const bool bSameFrame = c.bValid && c.origin == m_ptInput && c.left == bounds.left && c.right == bounds.right &&
                          c.lineHeight == L && c.fontGen == m_nFontGen;
  if (bSameFrame && c.text == text) return INT_MAX;
  // Counts the leading characters the old and new text share: from "10,20" to "10,25" it becomes
  // 4. It stays 0 when origin, sides, line height or font changed, as old positions mean nothing
  // then.
  int p = 0;
  if (bSameFrame) {
    const size_t n = std::min(c.text.size(), text.size());
    while (static_cast<size_t>(p) < n && c.text[static_cast<size_t>(p)] == text[static_cast<size_t>(p)]) ++p;
  } else {
    c = T_INPUT_LAYOUT{};
    c.origin = m_ptInput;
    c.left = bounds.left;
    c.right = bounds.right;
    c.lineHeight = L;
    c.fontGen = m_nFontGen;
    T_LAYOUT_MARK first;
    first.s.pen = m_ptInput;
    first.s.runLeft = m_ptInput.x;
    first.s.lineTop = m_ptInput.y;
    c.marks.push_back(first);
  }
  size_t nStart = 0;
  T_LAYOUT_JUMP jump;
  FindResumeMarks(c.marks, p, nStart, jump);
  // The marks up to the one gone on from stay; those after it are made again, but for those a
  // jump passes.
  std::vector<T_LAYOUT_MARK> marks(c.marks.begin(), c.marks.begin() + static_cast<std::ptrdiff_t>(nStart) + 1);
  T_LAYOUT_JUMP kept;
  // A copy, because the pointer found above leads into c.marks, which is replaced below, while the
  // line top of this mark is still needed after that.
  T_LAYOUT_MARK jumpMark;
  if (jump.pMark) {
    jumpMark = *jump.pMark;
    kept.pMark = &jumpMark;
    kept.before = std::move(jump.before);
  }
  const T_LAYOUT_STATE from = c.marks[nStart].s;
  c.text = text;
  c.bLineEmpty = Lay(text, static_cast<int>(text.size()), bounds, from, &kept, c.runs, &marks);
  c.marks = std::move(marks);
  c.bValid = true;
  // In a new frame everything from the top changes. After a jump it is the line of the jump mark,
  // since the character that wrapped there may now fit; otherwise it is the line where the layout
  // went on.
  const int top = !bSameFrame ? std::min(0, m_ptInput.y) : kept.bJumped ? jumpMark.s.lineTop : from.lineTop;
  // The smallest top is collected until OnInputChanged uses it, because a measurement in between
  // may already have updated the layout.
  m_nChangedTop = std::min(m_nChangedTop, top);
  return top;
}

// Lays out text up to limit, going on from state s, whose first nRuns entries in runs must already
// be right. Words and separators alternate through bWord. A word that does not fit moves down
// whole; if the line has no fitted word yet it is broken between characters, as separators are
// too.
BOOL CCommandLineEdit::Lay(const CmdText& text, int limit, const CRect& bounds, T_LAYOUT_STATE s, T_LAYOUT_JUMP* pJump,
                           std::vector<CTextRect>& runs, std::vector<T_LAYOUT_MARK>* pMarks) const {
  const int size = static_cast<int>(text.size());
  const int L = GetLineHeight();
  auto closeRun = [&] {
    const CTextRect r{s.runStart, s.i - s.runStart, CRect{s.runLeft, s.lineTop, s.pen.x, s.lineTop + L}};
    // Entries left from an earlier layout are overwritten in place; finish cuts off those that
    // remain.
    if (runs.size() > s.nRuns)
      runs[s.nRuns] = r;
    else
      runs.push_back(r);
    ++s.nRuns;
  };
  // Raising the empty flag lets a word that is too long for a whole line be broken on it. A broken
  // row of separators keeps the flag as it was.
  auto newLine = [&](bool bKeepEmptyFlag) {
    s.pen = CPoint{bounds.left, s.lineTop + L};
    s.lineTop = s.pen.y;
    s.runStart = s.i;
    s.runLeft = bounds.left;
    if (!bKeepEmptyFlag) s.bLineEmpty = TRUE;
  };
  auto finish = [&] {
    closeRun();
    runs.resize(s.nRuns);
    return s.bLineEmpty;
  };

  if (!m_pMeasurer) {  // without a window nothing has a size: one run of the whole range
    s.i = limit;
    return finish();
  }

  // The mark the layout goes on from is kept already.
  int nMarked = pMarks && !pMarks->empty() && pMarks->back().nWordStart < 0 ? pMarks->back().s.i : -1;
  while (s.i < limit) {
    if (pMarks && s.i != nMarked) {
      // The mark is taken before the word is placed, so a layout that goes on from it decides anew
      // whether the word moves down.
      T_LAYOUT_MARK m;
      m.s = s;
      pMarks->push_back(m);
      nMarked = s.i;
    }
    const int i = s.i;
    int j = i;
    if (s.bWord)
      while (j < size && !IsCmdSeparator(text[static_cast<size_t>(j)]) && text[static_cast<size_t>(j)] != kCmdBreakChar)
        ++j;
    else
      while (j < size && IsCmdSeparator(text[static_cast<size_t>(j)])) ++j;
    bool bBreak = j < size && text[static_cast<size_t>(j)] == kCmdBreakChar;
    const int n = j - i;
    if (n > 0) {
      int placed = n;
      if (i + n > limit) {
        // The range ends inside this word: only the part before limit is placed, and a break
        // behind the word lies outside the range.
        placed = limit - i;
        bBreak = false;
      }
      int w = 0;
      if (FitsInWidth(text, i, n, bounds.right - s.pen.x, w)) {
        s.pen.x += (placed == n) ? w : Width(text, static_cast<size_t>(i), static_cast<size_t>(placed));
        if (s.bWord) s.bLineEmpty = FALSE;
        s.i += placed;
      } else if (s.bWord && !s.bLineEmpty) {
        closeRun();
        // The line now counts as empty, so on the next pass the word either fits or is broken; it
        // cannot be moved down a second time.
        newLine(false);
        continue;  // the same word again, from the start of the new line
      } else {
        // Character by character; a word laid out as before goes on from its last kept mark.
        const CPoint entryPen = s.pen;
        const size_t entryRuns = s.nRuns;
        const int end = i + placed;
        if (pJump && pJump->pMark && pJump->pMark->nWordStart == i && pJump->pMark->entryPen == entryPen &&
            pJump->pMark->entryRuns == entryRuns && pJump->pMark->s.i <= end) {
          // The marks skipped by the jump are put back for the next update. The jump mark is not
          // among them: the loop below makes it again if the character there still wraps.
          if (pMarks) pMarks->insert(pMarks->end(), pJump->before.begin(), pJump->before.end());
          s = pJump->pMark->s;
          pJump->bJumped = true;
        }
        while (s.i < end) {
          const int cw = CharWidth(text[static_cast<size_t>(s.i)]);
          // A character wider than the whole line is placed at the left edge all the same; without
          // the second test an empty line would come before it.
          if (s.pen.x + cw > bounds.right && s.pen.x > bounds.left) {
            // The state is kept before the line is closed, so a jump to it can test a changed
            // character against the same line again.
            if (pMarks) pMarks->push_back(T_LAYOUT_MARK{s, i, entryPen, entryRuns});
            closeRun();
            newLine(!s.bWord);
          }
          s.pen.x += cw;
          ++s.i;
        }
      }
    }
    // A break character counts only when it lies before limit, so a position just in front of it
    // stays at the end of its line.
    if (bBreak && j < limit && s.i == j) {
      closeRun();
      newLine(false);
      ++s.i;  // the break character belongs to no run
      s.runStart = s.i;
    } else {
      s.bWord = !s.bWord;
    }
  }
  return finish();
}

int CCommandLineEdit::HitTestInput(CPoint pt, CPoint* pOffset) const {
  if (pOffset) *pOffset = CPoint{0, 0};
  const CmdText& text = m_edit.GetCmdText();
  std::vector<CTextRect> runs;
  LayoutText(m_ptInput, text, 0, static_cast<int>(text.size()), runs);
  const CTextRect& first = runs.front();
  const CTextRect& last = runs.back();
  // Without a measurer the line height is 0, and it is a divisor below.
  const int L = std::max(GetLineHeight(), 1);
  if (pt.y < first.rect.top || (pt.x < first.rect.left && pt.y >= first.rect.top && pt.y < first.rect.bottom))
    return -1;
  if (pt.y >= last.rect.bottom || (pt.x >= last.rect.right && pt.y >= last.rect.top)) {
    const int line = (last.rect.top - first.rect.top) / L;
    return (line << 16) | (static_cast<int>(text.size()) & 0xFFFF);
  }
  int line = 0;
  for (size_t k = 0; k < runs.size(); ++k) {
    const CTextRect& run = runs[k];
    if (k > 0 && run.rect.top != runs[k - 1].rect.top) {
      ++line;
      // Runs go from top to bottom, so a point that is above this line, or left of it, and was not
      // met before belongs to the end of the line above.
      if (pt.y < run.rect.top || (pt.x < run.rect.left && pt.y < run.rect.bottom)) {
        const CTextRect& prev = runs[k - 1];
        if (pOffset) *pOffset = CPoint{pt.x - prev.rect.right, pt.y - prev.rect.top};
        return ((line - 1) << 16) | (prev.nStart + prev.nLength);
      }
    }
    if (run.rect.PtInRect(pt)) {
      int x = run.rect.left;
      for (int c = run.nStart; c < run.nStart + run.nLength; ++c) {
        const int right = x + CharWidth(text[static_cast<size_t>(c)]);
        if (right > pt.x) {
          if (pOffset) *pOffset = CPoint{pt.x - x, pt.y - run.rect.top};
          return (line << 16) | c;
        }
        x = right;
      }
    }
  }
  return -1;
}

int CCommandLineEdit::HitTestCaret(CPoint pt) const {
  CPoint offset;
  const int hit = HitTestInput(pt, &offset);
  // A point above or left of the input puts the caret at the start.
  if (hit < 0) return 0;
  const int c = hit & 0xFFFF;
  const CmdText& text = m_edit.GetCmdText();
  if (c >= static_cast<int>(text.size())) return static_cast<int>(text.size());
  const int w = CharWidth(text[static_cast<size_t>(c)]);
  // The caret goes to the nearer side of the character: with a width of 9, an offset of 4 stays
  // before it and 5 goes behind it.
  return offset.x * 2 >= w && offset.x >= 0 ? c + 1 : c;
}

// ---------------------------------------------------------------------------------------------
// Options

std::vector<CRect> CCommandLineEdit::GetOptionRects(const CCommandOption& option) const {
  std::vector<CTextRect> runs;
  LayoutText(m_ptPrompt, m_prompt, option.nOptionStart, option.nOptionLength, runs);
  const int h = GetTextHeight();
  // The spacing around the text is taken off above and below, so the gaps between lines do not
  // react to the mouse. An option wrapped over two lines gives two rectangles.
  const int shrink = (GetLineHeight() - h) / 2;
  std::vector<CRect> rects;
  for (const CTextRect& r : runs) {
    if (r.nLength == 0) continue;
    rects.push_back(CRect{r.rect.left, r.rect.top + shrink, r.rect.right, r.rect.bottom - shrink});
  }
  return rects;
}

void CCommandLineEdit::UpdateHoverOption() {
  int found = -1;
  for (size_t k = 0; k < m_options.size() && found < 0; ++k)
    for (const CRect& rc : GetOptionRects(m_options[k]))
      if (rc.PtInRect(m_ptMouse)) {
        found = static_cast<int>(k);
        break;
      }
  if (found == m_nHover) return;
  m_nHover = found;
  // A press belongs to the option it was made on: once the hover changes, a release no longer
  // answers the prompt.
  m_bOptionPressed = FALSE;
  Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CCommandLineEdit::OnLButtonDown(CPoint pt) {
  // The click goes to the input edit first: the caret moves to the character under it.
  if (m_nHover < 0) {
    const int caret = HitTestCaret(pt);
    m_edit.SetSel(caret, caret);
    StartCaretBlink();
  }
  if (m_pView) m_pView->SetMouseCapture(true);
  // The fixed end of a selection drawn by dragging; OnMouseMove moves the other end while the
  // mouse is captured.
  m_nAnchor = HitTestCaret(pt);
  // Set for a press anywhere; OnLButtonUp also asks for a hovered option before it answers.
  m_bOptionPressed = TRUE;
  SetFocus();
}

void CCommandLineEdit::OnLButtonDblClk(CPoint pt) {
  if (m_nHover >= 0) return;
  // A double click selects the word under it.
  const CmdText& text = m_edit.GetCmdText();
  const int hit = HitTestInput(pt);
  if (hit < 0) return;
  int b = std::min(hit & 0xFFFF, static_cast<int>(text.size()));
  int e = b;
  while (b > 0 && !IsCmdSeparator(text[static_cast<size_t>(b - 1)])) --b;
  while (e < static_cast<int>(text.size()) && !IsCmdSeparator(text[static_cast<size_t>(e)])) ++e;
  m_edit.SetSel(b, e);
  StartCaretBlink();
}

void CCommandLineEdit::OnMouseMove(CPoint pt) {
  if (pt == m_ptMouse) return;
  m_ptMouse = pt;
  if (!m_bTracking) {
    m_bTracking = TRUE;
    Invalidate();
  }
  if (m_pView && m_pView->HasMouseCapture()) {
    // A drag selects; the hovered option stays as it was.
    m_edit.SetSel(std::max(m_nAnchor, 0), HitTestCaret(pt));
    Invalidate();
  } else {
    UpdateHoverOption();
  }
}

void CCommandLineEdit::OnLButtonUp(CPoint /*pt*/) {
  if (m_pView && m_pView->HasMouseCapture()) {
    m_pView->SetMouseCapture(false);
    m_nAnchor = -1;
  }
  if (!m_bOptionPressed) return;
  m_bOptionPressed = FALSE;
  if (m_nHover < 0 || m_nHover >= static_cast<int>(m_options.size())) return;
  // A click on an option answers the prompt with its keyword.
  const std::string keyword = m_options[static_cast<size_t>(m_nHover)].strKeyword;
  m_edit.SetText(keyword);
  m_edit.SetSel(m_edit.GetLength(), m_edit.GetLength());
  Invalidate();
  AutoHeight();
  AutoHeight();
  // The parent is told last, when text, caret and height are settled.
  SendToParent(WM_COMMANDINPUT_END_INPUT, 0, 0);
}

void CCommandLineEdit::OnMouseLeave() {
  // With no real position kept, a return to the same point is not dropped by OnMouseMove as a
  // repeat.
  m_ptMouse = CPoint{-1, -1};
  m_bTracking = FALSE;
  Invalidate();
  if (m_nHover >= 0) {
    m_nHover = -1;
    m_bOptionPressed = FALSE;
    Invalidate();
  }
}

// ---------------------------------------------------------------------------------------------
// Caret, selection, focus

void CCommandLineEdit::StartCaretBlink() {
  // Shown at once, so that the caret is visible right after it moved instead of waiting for the
  // next tick.
  m_bCaretShown = TRUE;
  InvalidateCaret();
  // The caret blinks only while the input has the focus: an idle line wakes no timer.
  if (m_pView && m_bInputFocus) m_pView->StartBlinkTimer();
}

void CCommandLineEdit::StopCaretBlink() {
  m_bCaretShown = FALSE;
  InvalidateCaret();
  if (m_pView) m_pView->StopBlinkTimer();
}

void CCommandLineEdit::OnBlinkTimer() {
  // A tick that arrives after the focus has gone hides the caret and stops the timer.
  if (!m_bInputFocus) {
    StopCaretBlink();
    return;
  }
  m_bCaretShown = !m_bCaretShown;
  InvalidateCaret();
}

void CCommandLineEdit::InvalidateCaret() {
  if (!m_pView || !m_pMeasurer) return;
  CPoint pos;
  MeasureText(m_ptInput, m_edit.GetCmdText(), std::max(m_edit.GetCaret(), 0), pos);
  // One pixel wider than the drawn caret on either side.
  m_pView->InvalidateRect(CRect{pos.x - 1, pos.y, pos.x + 2, pos.y + GetLineHeight()});
}

CRect CCommandLineEdit::InputLinesBox(int a, int b) const {
  const int n = m_edit.GetLength();
  CPoint pa, pb;
  MeasureText(m_ptInput, m_edit.GetCmdText(), std::clamp(std::min(a, b), 0, n), pa);
  MeasureText(m_ptInput, m_edit.GetCmdText(), std::clamp(std::max(a, b), 0, n), pb);
  // A position at the end of a line may be drawn at the start of the next one.
  return CRect{m_rcClient.left, pa.y, std::max(m_rcClient.right, pb.x + 2), pb.y + 2 * GetLineHeight()};
}

bool CCommandLineEdit::GetCaretRect(CRect& rc) const {
  if (!m_bInputFocus || !m_bCaretShown || !m_pMeasurer) return false;
  CPoint pos;
  MeasureText(m_ptInput, m_edit.GetCmdText(), std::max(m_edit.GetCaret(), 0), pos);
  const int h = GetTextHeight();
  // The caret has the height of the text and stands in the middle of the line: text 16 high in a
  // line of 24 puts it 4 below the line's top.
  const int top = pos.y + (GetLineHeight() - h) / 2;
  rc = CRect{pos.x, top, pos.x + 1, top + h};
  return true;
}

std::vector<CTextRect> CCommandLineEdit::GetSelectionRuns() const {
  int s = 0, e = 0;
  m_edit.GetSel(s, e);
  std::vector<CTextRect> runs;
  if (s == e) return runs;
  // The two ends are put in order here, so a selection made backwards gives the same runs.
  LayoutText(m_ptInput, m_edit.GetCmdText(), std::min(s, e), std::abs(e - s), runs);
  return runs;
}

void CCommandLineEdit::OnInputChanged() {
  if (!m_pMeasurer) {
    AutoHeight();
    Invalidate();
    return;
  }
  // Drawn again: the lines from the first changed character on, and those of the caret and the
  // selection before and after.
  const int bottomBefore = m_input.bValid ? m_input.runs.back().rect.bottom : m_rcClient.bottom;
  UpdateInputLayout(m_rcClient);
  CRect dirty;
  if (m_nChangedTop != INT_MAX) {
    dirty = CRect{m_rcClient.left, m_nChangedTop, m_rcClient.right,
                  std::max(bottomBefore, m_input.runs.back().rect.bottom)};
    m_nChangedTop = INT_MAX;
  }
  int s = 0, e = 0;
  m_edit.GetSel(s, e);
  const int caret = m_edit.GetCaret();
  if (caret != m_nDrawnCaret || s != m_nDrawnSelStart || e != m_nDrawnSelEnd) {
    // The old positions are included so that the former caret and selection are wiped, not just
    // the new ones drawn.
    const CRect rc = InputLinesBox(std::min({caret, s, m_nDrawnCaret, m_nDrawnSelStart}),
                                   std::max({caret, e, m_nDrawnCaret, m_nDrawnSelEnd}));
    if (dirty.IsRectEmpty())
      dirty = rc;
    else
      dirty = CRect{std::min(dirty.left, rc.left), std::min(dirty.top, rc.top), std::max(dirty.right, rc.right),
                    std::max(dirty.bottom, rc.bottom)};
    m_nDrawnCaret = caret;
    m_nDrawnSelStart = s;
    m_nDrawnSelEnd = e;
  }
  if (AutoHeight()) {
    Invalidate();  // the line got another height: all of it is drawn again
    return;
  }
  if (!dirty.IsRectEmpty() && m_pView) m_pView->InvalidateRect(dirty);
}

void CCommandLineEdit::OnInputFocus(bool bFocus) {
  m_bInputFocus = bFocus ? TRUE : FALSE;
  if (bFocus)
    StartCaretBlink();
  else
    StopCaretBlink();
}

void CCommandLineEdit::OnFontChanged() {
  // A new number makes UpdateInputLayout drop the kept layout, even if the text and its place are
  // the same.
  ++m_nFontGen;
  m_charWidths.clear();
}

void CCommandLineEdit::SetFocus() {
  if (m_pView) m_pView->SetInputFocus();
}

void CCommandLineEdit::ApplyDisplayFont() {
  std::string face;
  int tenths = 0;
  GetCommandFontSetting(face, tenths);
  if (m_pView) m_pView->SetDisplayFont(face, tenths);
  // The view takes the font first; then the old widths are dropped, and only after that are the
  // prompt and the height measured.
  OnFontChanged();
  MeasurePrompt();
  AutoHeight();
}

/*
 * Keeps print flags, numbers and page ranges of the report contents consistent while the user
 * edits them. SetPrint spreads a flag down and up the hierarchy and then has RenumberAll rebuild
 * every number from the flags. ChangeFirstPage instead shifts page ranges from one entry onward
 * and leaves chapter numbers alone. Both walk the entries in document order and use
 * GiveLastToParents to extend the headings, so parents have to stand before their children.
 */
#include "src/reports/reportoptdata.h"

#include <algorithm>

#include "platform/base/msgdll.h"

CReportOptData::CReportOptData(std::vector<T_CONTENT_D> contents) : m_contents(std::move(contents)) {}

// The hierarchy comes from order and level, not from nParent. A chapter of kind 1, then a kind 3
// heading, then a kind 4 entry of level 4 at indices 1 to 3 give the rows -2, -1, 1, 2. An entry
// with no suitable row before it keeps -2.
std::vector<int> CReportOptData::PrepareTree() {
  const int n = static_cast<int>(m_contents.size());
  std::vector<int> rows(n, -2);
  int chapterRow = -1, sectionRow = -1;
  for (int i = 1; i < n; ++i) {
    T_CONTENT_D& e = m_contents[i];
    if (e.nKind == 2) e.nLastPage = e.nFirstPage;
    const bool cover = e.nKind == 2;
    if (e.nKind == 1 || (cover && e.nLevel == 2)) {
      rows[i] = -1;
      chapterRow = i;
      // A new chapter forgets the section, so that a level 4 entry cannot hang under the previous
      // chapter.
      sectionRow = -1;
    } else if ((cover || e.nKind == 4) && e.nLevel == 3) {
      if (chapterRow < 0) continue;
      rows[i] = chapterRow;
      sectionRow = i;
    } else if ((cover || e.nKind == 4) && e.nLevel == 4) {
      if (sectionRow < 0) continue;
      rows[i] = sectionRow;
    } else if (e.nKind == 3 || e.nKind == 5) {
      if (chapterRow < 0) continue;
      rows[i] = chapterRow;
      sectionRow = i;
    }
  }
  return rows;
}

std::string CReportOptData::NumberText(int nIndex) const {
  if (!Valid(nIndex) || m_contents[nIndex].nKind == 2) return {};
  const T_CONTENT_D& e = m_contents[nIndex];
  return ReportNumberLabel(e.nChapter, e.nSection, e.nSubsection);
}

std::string CReportOptData::FirstPageText(int nIndex) const {
  // RenumberAll sets the first page of an unprinted entry to 0, which shows as an empty cell.
  if (!Valid(nIndex) || m_contents[nIndex].nFirstPage == 0) return {};
  return FormatC("%d", m_contents[nIndex].nFirstPage);
}

void CReportOptData::SetPrint(int nIndex, int bState) {
  if (nIndex <= 0 || !Valid(nIndex)) return;
  const int n = static_cast<int>(m_contents.size());
  const int level = m_contents[nIndex].nLevel;
  m_contents[nIndex].bPrint = bState;
  // Descendants are the deeper entries that follow directly. With levels 2, 3, 4, 4, 3 at indices
  // 1 to 5, a change at 2 also reaches 3 and 4 and stops at 5.
  for (int j = nIndex + 1; j < n && m_contents[j].nLevel > level; ++j) m_contents[j].bPrint = bState;
  SpreadUp(nIndex, bState);
  RenumberAll();
}

void CReportOptData::SpreadUp(int nIndex, int bState) {
  int cur = nIndex;
  // Each step moves to a parent, so the walk ends within the depth of the contents.
  for (int guard = 0; guard < 8 && cur > 0 && Valid(cur); ++guard) {
    const T_CONTENT_D& e = m_contents[cur];
    if (e.nKind == 1 || (e.nKind == 2 && e.nLevel == 2)) return;
    if (e.nKind == 5) {
      // The whole ring of entries sharing the pages follows.
      int k = e.nSibling;
      // The step limit ends the walk even if the sibling links never lead back to cur.
      for (int steps = 0; Valid(k) && k != cur && steps < static_cast<int>(m_contents.size()); ++steps) {
        m_contents[k].bPrint = bState;
        k = m_contents[k].nSibling;
      }
    }
    const int parent = e.nParent;
    if (parent <= 0 || !Valid(parent)) return;
    // Switching on always switches the parent on, but switching off reaches it only when no other
    // child of the same level is still printed. The ring was changed first, so its members no
    // longer hold the parent.
    if (!bState) {
      const int n = static_cast<int>(m_contents.size());
      for (int j = 0; j < n; ++j) {
        if (j != cur && m_contents[j].nParent == parent && m_contents[j].nLevel == e.nLevel && m_contents[j].bPrint)
          return;
      }
    }
    m_contents[parent].bPrint = bState;
    cur = parent;
  }
}

bool CReportOptData::EndsRun(int i) const {
  return !Valid(i + 1) || m_contents[i + 1].nKind != 5;
}

// Later children overwrite earlier ones, so a heading ends up with the last page of its last
// printed child. Index 0, the report itself, is never updated.
void CReportOptData::GiveLastToParents(std::vector<T_CONTENT_D>& c, int i) {
  const int n = static_cast<int>(c.size());
  const int p = c[i].nParent;
  if (p <= 0 || p >= n) return;
  c[p].nLastPage = c[i].nLastPage;
  c[p].nSpan = c[p].nLastPage - c[p].nFirstPage;
  if (c[p].nKind != 3) return;
  const int g = c[p].nParent;
  if (g <= 0 || g >= n) return;
  c[g].nLastPage = c[i].nLastPage;
  c[g].nSpan = c[g].nLastPage - c[g].nFirstPage;
}

// Example: a cover with span 0 takes page 1, and the chapter after it starts at 2. Its first
// section with span 2 covers pages 2 to 4, the chapter receives last page 4 and span 2, and the
// next entry starts at 5.
void CReportOptData::RenumberAll() {
  const int n = static_cast<int>(m_contents.size());
  int page = 1, chapter = 0, section = 0, subsection = 0;
  for (int i = 1; i < n; ++i) {
    T_CONTENT_D& e = m_contents[i];
    if (!e.bPrint) {
      e.nChapter = e.nSection = e.nSubsection = 0;
      e.nFirstPage = e.nLastPage = 0;
      continue;
    }
    if (e.nLevel == 2) {
      if (e.nKind == 1) e.nChapter = ++chapter;
      section = subsection = 0;
    } else if (e.nLevel == 3) {
      // A cover at section level takes pages but uses up no section number.
      if (e.nKind != 2) {
        e.nChapter = chapter;
        e.nSection = ++section;
      }
      subsection = 0;
    } else if (e.nLevel == 4) {
      e.nChapter = chapter;
      e.nSection = section;
      e.nSubsection = ++subsection;
    }
    e.nFirstPage = page;
    e.nLastPage = e.nFirstPage + e.nSpan;
    // Headings take no page of their own: page stays put, and their range is cleared until a child
    // fills it in.
    if (e.nKind == 1 || e.nKind == 3) {
      e.nSpan = 0;
      e.nLastPage = 0;
    } else if (e.nKind == 2 || e.nKind == 4 || (e.nKind == 5 && EndsRun(i))) {
      page = e.nLastPage + 1;
      GiveLastToParents(m_contents, i);
    }
  }
}

CReportOptData::EPageResult CReportOptData::ChangeFirstPage(int nIndex, int nFirst) {
  if (nFirst <= 0 || nIndex <= 1 || !Valid(nIndex)) return PAGE_NONE;
  int a = nIndex;
  if (m_contents[a].nKind == 5) {
    while (a > 1 && m_contents[a - 1].nKind == 5) --a;
    if (a <= 1) return PAGE_NONE;
  }
  for (int p = a - 1; p >= 1; --p) {
    if (!m_contents[p].bPrint) continue;
    // The new page must lie strictly after the nearest printed entry: if that ends on 7, then 7 is
    // refused and 8 accepted.
    if (m_contents[p].nLastPage >= nFirst) return PAGE_OVERLAP;
    break;
  }
  // The shift is tried on a copy, so a refusal for too large a number leaves the contents
  // untouched.
  std::vector<T_CONTENT_D> work = m_contents;
  const int n = static_cast<int>(work.size());
  int page = nFirst, highest = nFirst;
  for (int i = a; i < n; ++i) {
    T_CONTENT_D& e = work[i];
    if (!e.bPrint) continue;
    e.nFirstPage = page;
    e.nLastPage = e.nFirstPage + e.nSpan;
    if (e.nKind == 1 || e.nKind == 3) {
      // One less than the first page makes an empty range until a printed child extends it.
      e.nLastPage = e.nFirstPage - 1;
    } else if (e.nKind == 2 || e.nKind == 4 || (e.nKind == 5 && EndsRun(i))) {
      page = e.nLastPage + 1;
      highest = std::max(highest, e.nLastPage);
      GiveLastToParents(work, i);
    }
  }
  if (highest > kMaxPageNumber) return PAGE_TOO_LARGE;
  const int kind = m_contents[a].nKind;
  // The parents stand before a, out of reach of the copy loop below, so their new end is taken
  // over here.
  if (kind == 2 || kind == 4) {
    const int p = m_contents[a].nParent;
    if (p > 0 && p < n) {
      m_contents[p].nLastPage = work[p].nLastPage;
      m_contents[p].nSpan = work[p].nSpan;
      const int g = m_contents[p].nParent;
      if (m_contents[p].nKind == 3 && g > 0 && g < n) {
        m_contents[g].nLastPage = work[g].nLastPage;
        m_contents[g].nSpan = work[g].nSpan;
      }
    }
  }
  for (int i = a; i < n; ++i) {
    if (!m_contents[i].bPrint) continue;
    m_contents[i].nFirstPage = work[i].nFirstPage;
    m_contents[i].nLastPage = work[i].nLastPage;
    m_contents[i].nSpan = work[i].nSpan;
  }
  return PAGE_CHANGED;
}

const char* CReportOptData::MessageKey(EPageResult result) {
  switch (result) {
    case PAGE_OVERLAP: return "IDS_RPTOPT_PAGE_OVERLAP";
    case PAGE_TOO_LARGE: return "IDS_RPTOPT_PAGE_TOO_LARGE";
    default: return "";
  }
}

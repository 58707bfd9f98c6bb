// The report options' working copy of the contents: which entries are printed, how a change of
// one check box spreads to its descendants, siblings and ancestors, the chapter and page numbers
// recomputed after every change, and a new first page given to one entry. The options dialog
// shows it; the builder takes the contents back only when the dialog is confirmed.
#pragma once

#include <string>
#include <vector>

#include "src/reports/reportpage.h"

class CReportOptData {
 public:
  enum EPageResult {
    PAGE_NONE,      // nothing to do (no number, or nothing before the entry)
    PAGE_CHANGED,   // the entry and the ones after it were renumbered
    PAGE_OVERLAP,   // the new first page is not after the previous printed entry
    PAGE_TOO_LARGE  // the renumbering would pass the last allowed page number
  };
  static constexpr int kMaxPageNumber = 9999;

  explicit CReportOptData(std::vector<T_CONTENT_D> contents);

  const std::vector<T_CONTENT_D>& Contents() const { return m_contents; }
  std::vector<T_CONTENT_D> TakeContents() { return std::move(m_contents); }

  // The tree row each entry hangs under: -1 a top row, -2 not shown, else the parent entry's
  // index. Index 0 (the report) is never shown. Also gives every cover its last page equal to
  // its first, as the tree shows them.
  std::vector<int> PrepareTree();
  // Column "번호": the entry's numbers; covers show none.
  std::string NumberText(int nIndex) const;
  // Column "시작번호": the first page, empty when 0.
  std::string FirstPageText(int nIndex) const;

  // The check box of an entry was set to bState: spreads it and recomputes all numbers.
  void SetPrint(int nIndex, int bState);
  // Chapter, section and subsection numbers and page ranges of every entry from its print flags.
  void RenumberAll();
  // Gives the entry (the first of its run for shared pages) the first page nFirst and moves the
  // printed entries after it along. Refused without a change on overlap or past the last number.
  EPageResult ChangeFirstPage(int nIndex, int nFirst);
  // The message key of a refusal, empty for the others.
  static const char* MessageKey(EPageResult result);

 private:
  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(m_contents.size()); }
  void SpreadUp(int nIndex, int bState);
  // Hands a finished entry's last page to its parent, and through a heading to the grandparent.
  static void GiveLastToParents(std::vector<T_CONTENT_D>& c, int i);
  bool EndsRun(int i) const;

  std::vector<T_CONTENT_D> m_contents;
};

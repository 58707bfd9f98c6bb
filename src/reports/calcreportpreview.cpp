/*
 * Drives the builder through its contents and turns the same list into tree items. The two paths
 * are independent: BuildPages changes the builder, while TreeItems only reads the entries. The
 * tree is a flat list in which a parent comes before its children.
 */
#include "src/reports/calcreportpreview.h"

#include "platform/base/msgdll.h"
#include "src/reports/reportbuildsteps.h"
#include "src/reports/reportprogress.h"
#include "src/reports/structcalcreporter2.h"

void CCalcReportPreview::BuildPages(CStructCalcReporter2& builder, IReportBuildSteps* pSteps) {
  const std::vector<ReportStep> steps = CReportProgress::StepsOf(
      builder.GetContents(), [&builder](int id) { return builder.GetChapterEntryCount(id); });
  const int n = static_cast<int>(builder.GetContents().size());
  // Entry 0 gets no pages, so the step of entry i is at i - 1. The bounds test keeps an entry
  // without a matching step from reading past the list, and its pages are still built.
  for (int i = 1; i < n; ++i) {
    if (pSteps && builder.GetContents()[i].nID != 0 && i - 1 < static_cast<int>(steps.size()))
      pSteps->StepIt(steps[i - 1]);
    builder.BuildContentPages(i);
  }
  // Both calls come after the loop, when every entry has its pages.
  builder.FinishPageRanges();
  builder.RenamePages();
}

std::string CCalcReportPreview::TreeLabel(const T_CONTENT_D& e) {
  std::string prefix;
  // Numbers are used up to the first one that is not positive: 2, 1, 3 gives "2.1.3 ", and 2, 0, 3
  // gives "2 ".
  if (e.nChapter > 0 && e.nSection > 0 && e.nSubsection > 0)
    prefix = FormatC("%d.%d.%d ", e.nChapter, e.nSection, e.nSubsection);
  else if (e.nChapter > 0 && e.nSection > 0)
    prefix = FormatC("%d.%d ", e.nChapter, e.nSection);
  else if (e.nChapter > 0)
    prefix = FormatC("%d ", e.nChapter);
  return prefix + e.strTitle;
}

std::vector<CCalcReportPreview::CTreeItem> CCalcReportPreview::TreeItems(const std::vector<T_CONTENT_D>& contents) {
  std::vector<CTreeItem> items;
  int root = -1, chapter = -1, section = -1;
  for (const T_CONTENT_D& e : contents) {
    // -2 means no place in the tree, which keeps it apart from -1, the root's own parent value.
    int parent = -2;
    // Level 1 is tested before bPrint, so the root appears even when it is not marked for
    // printing.
    if (e.nLevel == 1) {
      parent = -1;
    } else if (!e.bPrint) {
      continue;
    } else if (e.nLevel == 2) {
      parent = root;
    } else if (e.nLevel == 3) {
      parent = chapter;
    } else if (e.nLevel == 4) {
      parent = section;
    }
    // Drops unknown levels and entries whose parent level has not appeared yet. A root, a chapter
    // and a section in turn get indexes 0, 1, 2 and parents -1, 0, 1.
    if (parent == -2 || (e.nLevel > 1 && parent < 0)) continue;
    items.push_back(CTreeItem{TreeLabel(e), parent, e.nID});
    const int index = static_cast<int>(items.size()) - 1;
    if (e.nLevel == 1) root = index;
    if (e.nLevel == 2) chapter = index;
    if (e.nLevel == 3) section = index;
  }
  return items;
}

bool CCalcReportPreview::IsPrevEnabled(const CStructCalcReporter2& b) { return b.m_nCurPageNum > 1; }

bool CCalcReportPreview::IsNextEnabled(const CStructCalcReporter2& b) { return b.m_nCurPageNum < b.m_nLastPageNum; }

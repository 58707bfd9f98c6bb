// What the calculation report's preview does without its window: building every entry's pages
// while it reports each step, the items of its contents tree, and the page buttons.
#pragma once

#include <string>
#include <vector>

#include "src/reports/reportpage.h"

class CStructCalcReporter2;
class IReportBuildSteps;

class CCalcReportPreview {
 public:
  // One item of the contents tree: its label, the item it hangs under (an index into the list,
  // -1 for the root) and the entry id it carries.
  struct CTreeItem {
    std::string label;
    int parent = -1;
    int id = 0;
  };

  // The pages of every entry from index 1, a step reported before each entry with an id, then
  // the page ranges and the page names.
  static void BuildPages(CStructCalcReporter2& builder, IReportBuildSteps* pSteps);
  // The report as the root, the printed chapters under it, their printed sections and
  // subsections below; each label is the entry's numbers and its title.
  static std::vector<CTreeItem> TreeItems(const std::vector<T_CONTENT_D>& contents);
  static std::string TreeLabel(const T_CONTENT_D& entry);

  static bool IsPrevEnabled(const CStructCalcReporter2& builder);
  static bool IsNextEnabled(const CStructCalcReporter2& builder);
};

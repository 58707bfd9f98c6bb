/*
 * Joins the command rows of several groups into one table and answers lookups in it by command id.
 * Table and index are built on first use and not changed afterwards, so the row pointers handed
 * out stay valid while the program runs. The other functions sort a general row into a class by
 * its action, map a table kind to its tabbed window, and look up a command's caption in the ribbon
 * and menu tables.
 */
#include "doccommandmap.h"

#include <unordered_map>
#include <vector>

#include "platform/base/msgdll.h"
#include "src/app/docrows.h"
#include "src/frame/ribbontables.h"

namespace {

using F = EDocFamily;
using A = EDocAction;

// The groups of rows, the general dispatcher's first.
constexpr std::span<const T_DOC_COMMAND_ROW> (*const kRowGroups[])() = {
    &GetGeneralDocRows, &GetKeywordDocRows, &GetTableDocRows, &GetEditDocRows, &GetCreateDocRows,
};

}  // namespace

std::span<const T_DOC_COMMAND_ROW> GetDocCommandRows() {
  static const std::vector<T_DOC_COMMAND_ROW> rows = [] {
    std::vector<T_DOC_COMMAND_ROW> all;
    for (auto group : kRowGroups) all.insert(all.end(), group().begin(), group().end());
    return all;
  }();
  return rows;
}

const T_DOC_COMMAND_ROW* FindDocCommand(UINT nID) {
  // Points into the static table instead of copying rows. emplace keeps the first row of a
  // repeated id, so the earlier group would win.
  static const std::unordered_map<UINT, const T_DOC_COMMAND_ROW*> index = [] {
    std::unordered_map<UINT, const T_DOC_COMMAND_ROW*> m;
    for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) m.emplace(row.nID, &row);
    return m;
  }();
  auto it = index.find(nID);
  return it == index.end() ? nullptr : it->second;
}

char GetDispatcherClass(const T_DOC_COMMAND_ROW& row) {
  if (row.family != F::General) return 0;
  switch (row.action.kind) {
    case A::LibDialog:
      return 'A';
    case A::DlgBarMode:
      return 'B';
    case A::Run:
      return 'C';
    case A::Keyword:
    case A::PostCommand:
      return 'D';
    case A::OwnDialog:
    case A::SlabEdgeDialog:
    case A::TrussWizard:
    case A::GuidedWorkflow:
    case A::WorkflowNextStep:
    case A::DrawingProgram:
      return 'E';
    case A::FileOperation:
      return 'G';
    case A::ModePre:
    case A::ModePost:
      return 'H';
    case A::None:
      return 'I';
    // A general row whose action has no class gets 0 as well, like a row of another family.
    default:
      return 0;
  }
}

BOOL GetModelTableGroup(int nKind, int& nGroupKind, int& nFirstKind) {
  struct T_GROUP {
    int first, last, group;
  };
  static constexpr T_GROUP kGroups[] = {{25, 28, 24}, {36, 46, 47}, {48, 50, 52},    {53, 55, 57},   {62, 64, 65},
                                        {66, 68, 69}, {80, 83, 79}, {140, 144, 160}, {146, 148, 160}};
  // Kind 37 lies in 36 to 46, which gives group 47 and first kind 36, so tab 1. Kind 147 gives
  // first kind 140, so tab 7. On FALSE both outputs keep their old values.
  for (const T_GROUP& g : kGroups)
    if (nKind >= g.first && nKind <= g.last) {
      nGroupKind = g.group;
      // The member table's group counts its tabs from 140 across the gap at 145.
      nFirstKind = g.group == 160 ? 140 : g.first;
      return TRUE;
    }
  return FALSE;
}

std::string GetDocCommandName(UINT nID) {
  auto caption = [](const char* text, bool bLiteral) -> std::string {
    if (!text) return {};
    return bLiteral ? std::string(text) : CMsgDll::pfuncLoadStr(text);
  };
  // The ribbon is searched before the application menu. A matching row with an empty caption does
  // not end the search, so a later row can still supply the name.
  for (const T_RIBBON_CATEGORY_ROW& cat : GetRibbonCategoryRows())
    for (const T_RIBBON_ROW& row : GetRibbonRows(cat.category))
      if (row.nID == nID && row.kind != ERibbonRowKind::Panel) {
        std::string text = caption(row.text, row.bLiteral);
        if (!text.empty()) return text;
      }
  for (const T_APP_MENU_ROW& row : GetAppMenuRows())
    if (row.nID == nID) {
      std::string text = caption(row.textKey, false);
      if (!text.empty()) return text;
    }
  return std::to_string(nID);
}

// The main frame's ribbon: the application button and its menu, the quick-access commands, the
// categories built from the ribbon's tables, the tooltip settings, the skin's bitmap ids and the
// ribbon status bar.
#include "mainframe.h"
#include "platform/base/registry.h"
#include "platform/db/dblib.h"
#include "src/command/commandinputedit.h"
#include "src/frame/imageids.h"
#include "src/frame/ribbonbuilder.h"
#include "src/frame/ribbontables.h"

namespace {

// Builds one category from its rows: panels, buttons, drop-downs and their items, each key
// loaded right before the element that shows it.
void BuildCategory(COvraRibbonBar& bar, const std::array<UINT, 48>& imageIds, ERibbonCategory which) {
  // The row holds positions in imageIds rather than bitmap ids, so both strip entries must stay
  // below 48.
  const T_RIBBON_CATEGORY_ROW& row = GetRibbonCategoryRow(which);
  T_RIBBON_CATEGORY* pCategory =
      bar.AddCategory(LoadRibbonText(row.nameKey), imageIds[row.nSmallStripEntry], imageIds[row.nLargeStripEntry]);
  T_RIBBON_PANEL* pPanel = nullptr;
  T_RIBBON_ELEMENT* pDropDown = nullptr;
  for (const T_RIBBON_ROW& r : GetRibbonRows(which)) {
    // The condition drops this one row only. When a panel row is dropped, pPanel stays on the
    // panel before it, so the rows under it need the same condition or they land in that earlier
    // panel.
    if (!IsRibbonConditionMet(r.condition)) continue;
    if (r.kind == ERibbonRowKind::Panel) {
      pPanel = AddRibbonPanel(pCategory, LoadRibbonText(r.text), row.bDefaultPanelClass);
      // A new panel ends the open drop-down, so item rows need a drop-down row ahead of them in
      // the same panel.
      pDropDown = nullptr;
      continue;
    }
    const std::string text = r.bLiteral ? std::string(r.text) : LoadRibbonText(r.text);
    const std::string title = LoadRibbonText(r.titleKey);
    const std::string description = LoadRibbonText(r.descriptionKey);
    switch (r.kind) {
      case ERibbonRowKind::Button:
        AddRibbonButton(pPanel, r.nID, text, r.nSmallImage, r.nLargeImage, title, description,
                        LoadRibbonText(r.helpKey));
        // A plain button ends the drop-down as well: in the order DropDown, Item, Button, Item,
        // the last item would be added with a null pDropDown.
        pDropDown = nullptr;
        break;
      case ERibbonRowKind::DropDown:
        pDropDown = AddRibbonMenuButton(pPanel, r.nID, text, r.nSmallImage, r.nLargeImage, title, description);
        break;
      case ERibbonRowKind::Item:
        AddRibbonSubItem(pDropDown, r.nID, text, r.nSmallImage, r.nLargeImage, title, description,
                         LoadRibbonText(r.helpKey));
        break;
      // Panel rows have already continued above; the case only completes the switch over the row
      // kinds.
      case ERibbonRowKind::Panel:
        break;
    }
  }
}

}  // namespace

// InitImageIds has to run first, because the application button and the categories take their
// strip ids from m_ImageIds. Returns -1 when the bar window cannot be created, 1 otherwise.
int CMainFrame::CreateRibbonBar() {
  if (!m_wndRibbonBar.Create(this, COvraRibbonBar::kWindowID)) return -1;
  InitMainButton();
  AddRibbonCategories();

  T_RIBBON_MODEL& model = m_wndRibbonBar.GetModel();
  const auto quick = GetQuickAccessCommands();
  model.quickAccess.assign(quick.begin(), quick.end());

  // Tooltips only when both view settings allow them; descriptions always with them.
  const std::string section = GetAppProfileSection("ENV_VIEW");
  // Both settings default to 1, so tooltips are on until one is stored as 0: Tooltip 1 with
  // Tooltip_menu 0 turns them off.
  const int nTooltip = CRegistry::GetProfileInt(section, "Tooltip", 1);
  const int nTooltipMenu = CRegistry::GetProfileInt(section, "Tooltip_menu", 1);
  model.bTooltips = nTooltip != 0 && nTooltipMenu != 0;

  // Kept last, so that the menu, categories, quick-access commands and tooltip setting are in
  // place when the bar is realized.
  m_wndRibbonBar.Realize();
  return 1;
}

void CMainFrame::InitMainButton() {
  T_RIBBON_MODEL& model = m_wndRibbonBar.GetModel();
  model.mainButtonTooltip = LoadRibbonText(kMainButtonTooltipKey);
  model.mainButtonDescription = LoadRibbonText(kMainButtonDescriptionKey);
  model.mainCategoryName = LoadRibbonText(kMainCategoryKey);
  model.nMainSmallStrip = m_ImageIds[imageentry::kAppMenuSmall];
  model.nMainLargeStrip = m_ImageIds[imageentry::kAppMenuLarge];

  // The menu is rebuilt from nothing, so a second call does not double its entries.
  model.appMenu.clear();
  for (const T_APP_MENU_ROW& r : GetAppMenuRows()) {
    if (!IsRibbonConditionMet(r.condition)) continue;
    // An item joins the entry appended last, and is skipped if that is no drop-down: in DropDown,
    // Item, Separator, Item the second item is lost. Items of a drop-down whose condition fails
    // need that condition too, or they join an earlier drop-down that happens to be last.
    if (r.kind == EAppMenuRowKind::Item) {
      // An item of the drop-down above it.
      if (model.appMenu.empty() || model.appMenu.back().kind != ERibbonMenuEntryKind::DropDown) continue;
      T_RIBBON_ELEMENT item;
      item.kind = ERibbonElementKind::Item;
      item.nID = r.nID;
      item.caption = LoadRibbonText(r.textKey);
      item.nSmallImage = r.nSmallImage;
      item.nLargeImage = r.nLargeImage;
      item.bAlwaysShowDescription = r.bAlwaysShowDescription;
      model.appMenu.back().items.push_back(std::move(item));
      continue;
    }
    // The reference holds only until the next emplace_back, which may move the entries, so it is
    // not kept beyond this row.
    T_RIBBON_MENU_ENTRY& e = model.appMenu.emplace_back();
    e.nID = r.nID;
    e.caption = LoadRibbonText(r.textKey);
    e.nSmallImage = r.nSmallImage;
    e.nLargeImage = r.nLargeImage;
    switch (r.kind) {
      case EAppMenuRowKind::Button:
        e.kind = ERibbonMenuEntryKind::Button;
        break;
      case EAppMenuRowKind::DropDown:
        e.kind = ERibbonMenuEntryKind::DropDown;
        break;
      case EAppMenuRowKind::Separator:
        e.kind = ERibbonMenuEntryKind::Separator;
        break;
      case EAppMenuRowKind::RecentFiles:
        e.kind = ERibbonMenuEntryKind::RecentFiles;
        e.nWidth = kRecentFilesWidth;
        e.bPins = false;
        break;
      case EAppMenuRowKind::Exit:
        e.kind = ERibbonMenuEntryKind::Exit;
        break;
      case EAppMenuRowKind::Item:
        break;
    }
  }
}

// BuildCategory adds one category per call, so the order of these calls is the order in which the
// bar receives them.
void CMainFrame::AddRibbonCategories() {
  AddInformationCategory();
  AddModelingCategory();
  AddStructureCategory();
  AddResultCategory();
  AddToolsCategory();
  AddViewCategory();
  AddWindowCategory();
  AddHelpCategory();
  // The extra results category last, its panel of the kit's default panel class.
  BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::ExtraResults);
}

void CMainFrame::AddInformationCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Information); }
void CMainFrame::AddModelingCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Modeling); }
void CMainFrame::AddStructureCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Structure); }
void CMainFrame::AddResultCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Result); }
void CMainFrame::AddToolsCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Tools); }
void CMainFrame::AddViewCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::View); }
void CMainFrame::AddWindowCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Window); }
void CMainFrame::AddHelpCategory() { BuildCategory(m_wndRibbonBar, m_ImageIds, ERibbonCategory::Help); }

// The skin setting is read at this moment only; a later change of skin needs another call before
// the ids follow it.
void CMainFrame::InitImageIds() { m_ImageIds = MakeImageIds(CDBLib::UseOldSkin() != FALSE); }

void CMainFrame::ShowStatusBar(BOOL bShow) {
  // Hiding the status bar hides the toolbars with it, but showing it does not bring them back. The
  // layout is recalculated last, once both have changed.
  if (!bShow) HideToolBars();
  ShowStatusBarWindow(bShow);
  RecalcLayout(TRUE);
}

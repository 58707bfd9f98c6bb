/*
 * Appends panels, buttons, drop-downs and items to a ribbon model from texts and image cells the
 * caller passes in. AddRibbonPanel and AddRibbonMenuButton return the container that the next
 * calls fill, so a caller works from category to panel to element to item. Each add function
 * accepts a null parent and does nothing with it, so a null result can be passed down the chain
 * unchecked. Buttons and items also go to the shared tooltip helper under their command id.
 */
#include "ribbonbuilder.h"

#include <strings.h>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "src/frame/tooltiphelper.h"

namespace {

// Where the developers' switches of the profile live.
constexpr const char* kTestProfileKey = "HKEY_CURRENT_USER\\Software\\VELOR\\TEST";

T_RIBBON_ELEMENT MakeElement(ERibbonElementKind kind, UINT nID, int nSmallImage, int nLargeImage) {
  T_RIBBON_ELEMENT e;
  e.kind = kind;
  e.nID = nID;
  e.nSmallImage = nSmallImage;
  e.nLargeImage = nLargeImage;
  return e;
}

void RegisterTooltip(UINT nID, const std::string& title, const std::string& description, const std::string& page) {
  CToolTipHelper& helper = CToolTipHelper::Instance();
  helper.SetTitle(nID, title);
  helper.SetDescription(nID, description);
  helper.SetHelpPage(nID, page);
}

}  // namespace

// The null test comes first, so the key is read only when there is one.
std::string LoadRibbonText(const char* key) { return key && *key ? CMsgDll::pfuncLoadStr(key) : std::string(); }

bool IsRibbonConditionMet(ERibbonCondition condition) {
  switch (condition) {
    case ERibbonCondition::Always:
      return true;
    case ERibbonCondition::UseBatchOutput:
      return CProduct::GetTestEnvValue("UseBatchOutput") == "yes";
    case ERibbonCondition::EnableExportKxf:
      return CProduct::GetTestEnvValue("EnableExportKxf") == "yes";
    case ERibbonCondition::EnableImportKxf:
      return CProduct::GetTestEnvValue("EnableImportKxf") == "yes";
    case ERibbonCondition::EnableResultFixture:
      return CProduct::GetTestEnvValue("EnableResultFixture") == "yes";
    case ERibbonCondition::Ovra2DDetail:
      return strcasecmp(CRegistry::GetProfileStringW(kTestProfileKey, "Ovra2DDetail", "").c_str(), "YES") == 0;
  }
  // Reached only by a value outside the enumeration, for which the row is left out; the cases
  // above cover every enumerator.
  return false;
}

T_RIBBON_PANEL* AddRibbonPanel(T_RIBBON_CATEGORY* pCategory, const std::string& name, bool bDefaultPanelClass) {
  if (!pCategory) return nullptr;
  T_RIBBON_PANEL& panel = pCategory->panels.emplace_back();
  panel.name = name;
  panel.bDefaultPanelClass = bDefaultPanelClass;
  return &panel;
}

void AddRibbonButton(T_RIBBON_PANEL* pPanel, UINT nID, const std::string& text, int nSmallImage, int nLargeImage,
                     const std::string& title, const std::string& description, const std::string& helpPage) {
  if (!pPanel) return;
  T_RIBBON_ELEMENT e = MakeElement(ERibbonElementKind::Button, nID, nSmallImage, nLargeImage);
  e.caption = text;
  e.tooltipTitle = title;
  e.tooltipDescription = description;
  // The element is moved into the panel, so the tooltip registration below takes its texts from
  // the parameters and not from e.
  pPanel->elements.push_back(std::move(e));
  RegisterTooltip(nID, title, description, helpPage);
}

T_RIBBON_ELEMENT* AddRibbonMenuButton(T_RIBBON_PANEL* pPanel, UINT nID, const std::string& /*text*/, int nSmallImage,
                                      int nLargeImage, const std::string& title, const std::string& description) {
  if (!pPanel) return nullptr;
  T_RIBBON_ELEMENT e = MakeElement(ERibbonElementKind::DropDown, nID, nSmallImage, nLargeImage);
  // The title replaces the caption the drop-down was made with.
  e.caption = title;
  e.tooltipTitle = title;
  e.tooltipDescription = description;
  pPanel->elements.push_back(std::move(e));
  // Taken after the push, because the caller adds items to the stored element and not to the local
  // one, which has been moved from.
  return &pPanel->elements.back();
}

void AddRibbonSubItem(T_RIBBON_ELEMENT* pParent, UINT nID, const std::string& text, int nSmallImage, int nLargeImage,
                      const std::string& title, const std::string& description, const std::string& helpPage) {
  if (!pParent) return;
  T_RIBBON_ELEMENT e = MakeElement(ERibbonElementKind::Item, nID, nSmallImage, nLargeImage);
  // An item's tooltip title is its own caption; its title text goes only to the tooltip helper.
  e.caption = text;
  e.tooltipTitle = text;
  e.tooltipDescription = description;
  pParent->items.push_back(std::move(e));
  // With text "Save" and title "Save model", the item's own tooltip is titled "Save" while the
  // helper is given "Save model" for the id.
  RegisterTooltip(nID, title, description, helpPage);
}

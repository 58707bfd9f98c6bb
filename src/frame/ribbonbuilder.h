// The helpers that put the ribbon's panels, buttons, drop-downs and items into the ribbon model,
// with the text rules of each kind, and register every button and item with the tooltip helper.
// Every text is already loaded; an empty text stands for a missing key.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "src/frame/ribbonmodel.h"
#include "src/frame/ribbontables.h"

// The text of a key, loaded now; empty for no key (null) and for an empty text ("").
std::string LoadRibbonText(const char* key);
// Whether a row with the condition is there (the test switches and the TEST profile key, read
// now).
bool IsRibbonConditionMet(ERibbonCondition condition);

// Appends a panel; the pointer holds until the next panel of the category is added.
T_RIBBON_PANEL* AddRibbonPanel(T_RIBBON_CATEGORY* pCategory, const std::string& name, bool bDefaultPanelClass = false);

// A button: captioned with its text, the title and description as tooltip; registers the
// three texts for its id. Nothing without a panel.
void AddRibbonButton(T_RIBBON_PANEL* pPanel, UINT nID, const std::string& text, int nSmallImage, int nLargeImage,
                     const std::string& title, const std::string& description, const std::string& helpPage);
// A drop-down: captioned with its title (not its text), the title and description as tooltip;
// registers nothing. Null without a panel; the pointer holds until the panel's next element.
T_RIBBON_ELEMENT* AddRibbonMenuButton(T_RIBBON_PANEL* pPanel, UINT nID, const std::string& text, int nSmallImage,
                                      int nLargeImage, const std::string& title, const std::string& description);
// An item of a drop-down's list: captioned with its text, which is also its tooltip title; the
// description as tooltip; registers the title, description and page for its id. Nothing without
// a parent.
void AddRibbonSubItem(T_RIBBON_ELEMENT* pParent, UINT nID, const std::string& text, int nSmallImage, int nLargeImage,
                      const std::string& title, const std::string& description, const std::string& helpPage);

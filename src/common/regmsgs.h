// The program's registered window messages. Each variable holds the id of its name; files
// that use the same name hold their own copy, and all copies are equal.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

extern UINT WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW;
extern UINT WM_START_WITH_WYK_FILE;
extern UINT WM_START_WITH_BATCH_REGRESS;
extern UINT WM_START_WITH_OVRA_REGRESSION;
extern UINT WM_UPDATE_VIEW_MODE;
extern UINT DMSG_DESIGNCOMMAND_SET;
extern UINT DMSG_DESIGNCOMMAND_REGRESSION;
extern UINT WM_GRIDBUTTON_CLICK2;
extern UINT UM_HTML_BEFORE_NAVAIAGE2;
extern UINT UM_ADD_RECENT_FILES;
extern UINT UM_RESET_RECENT_FILES;
extern UINT WM_3DGRWND_ONLBUTTONDOWN;
extern UINT WM_3DGRWND_NODE_SNAPPED;
extern UINT UM_3DVIEW_char;
extern UINT WM_PROP_SECT_LIST;
extern UINT WM_COMMANDINPUT_END_INPUT;
extern UINT WM_COMMANDINPUT_RESET_COMMAND;
extern UINT RWM_ON_AFTER_EXECMENU;
extern UINT WM_MD_REGRESS_NEXT_FILE;
extern UINT WM_MD_REGRESS_SAVE_FILES;
extern UINT ID_ATTR_ITEM_DEL;
extern UINT ID_ATTR_LINK_DEL;
extern UINT ID_ATTR_PILE_REDUCE;
extern UINT WM_PROPLIST2_CHANGE_VALUE;
extern UINT WM_MEMB_CLICKED2;
extern UINT WM_MEMB_CLICKED;

// The second copies, held by the regression link, the workflow pane and the start page.
extern UINT DMSG_DESIGNCOMMAND_REGRESSION_LINK;
extern UINT UM_HTML_BEFORE_NAVAIAGE2_START;
extern UINT UM_HTML_BEFORE_NAVAIAGE2_WORKFLOW;

// The page-command prefix of the start page.
extern const char* const VELORPATHLISTPRE;

// Every name the program registers, in the order the program registers them.
const std::vector<std::string>& GetProgramMessageNames();

// Registers every name again (same ids) and sets the variables; the static initialisation does
// this once before start-up, tests may call it.
void RegisterProgramMessages();

/*
 * Gives the program's named window messages their numbers and builds its start-up objects before
 * main runs. The constructor of g_initStatics drives it all: it calls RegisterProgramMessages,
 * which walks the table kRegs and stores each number in the global that the entry points at.
 * GetProgramMessageNames reads the same table but registers nothing, so a new message needs its
 * global and its table entry and then appears in both.
 */
#include "regmsgs.h"

#include "platform/base/appbase.h"
#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/wndmsg.h"
#include "src/app/dockdlgbarimpl.h"
#include "src/app/graphviewimpl.h"
#include "src/app/imagefileinfo.h"
#include "src/app/modaldlghotkeyimpl.h"
#include "src/app/productinfoimpl.h"
#include "src/app/serviceagencymain.h"

// These globals are 0 until RegisterProgramMessages has run. A static initialiser in another
// source file may run earlier and would still read 0.
UINT WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW;
UINT WM_START_WITH_WYK_FILE;
UINT WM_START_WITH_BATCH_REGRESS;
UINT WM_START_WITH_OVRA_REGRESSION;
UINT WM_UPDATE_VIEW_MODE;
UINT DMSG_DESIGNCOMMAND_SET;
UINT DMSG_DESIGNCOMMAND_REGRESSION;
UINT WM_GRIDBUTTON_CLICK2;
UINT UM_HTML_BEFORE_NAVAIAGE2;
UINT UM_ADD_RECENT_FILES;
UINT UM_RESET_RECENT_FILES;
UINT WM_3DGRWND_ONLBUTTONDOWN;
UINT WM_3DGRWND_NODE_SNAPPED;
UINT UM_3DVIEW_char;
UINT WM_PROP_SECT_LIST;
UINT WM_COMMANDINPUT_END_INPUT;
UINT WM_COMMANDINPUT_RESET_COMMAND;
UINT RWM_ON_AFTER_EXECMENU;
UINT WM_MD_REGRESS_NEXT_FILE;
UINT WM_MD_REGRESS_SAVE_FILES;
// The ID_ATTR_ numbers also come from RegisterWindowMessage, so they are known only at run time
// and cannot serve as case labels.
UINT ID_ATTR_ITEM_DEL;
UINT ID_ATTR_LINK_DEL;
UINT ID_ATTR_PILE_REDUCE;
UINT WM_PROPLIST2_CHANGE_VALUE;
UINT WM_MEMB_CLICKED2;
UINT WM_MEMB_CLICKED;
// Registered under the text "DMSG_DESIGNCOMMAND_REGRESSION", so it holds the same number as the
// variable of that name.
UINT DMSG_DESIGNCOMMAND_REGRESSION_LINK;
// This variable, the _WORKFLOW one and UM_HTML_BEFORE_NAVAIAGE2 share one text and therefore one
// number; a handler cannot tell them apart by message.
UINT UM_HTML_BEFORE_NAVAIAGE2_START;
UINT UM_HTML_BEFORE_NAVAIAGE2_WORKFLOW;

const char* const VELORPATHLISTPRE = "VELORPATHLISTPRE:";

namespace {
// Ties a global to the text it is registered under. RegisterProgramMessages writes through var
// without a check, so an entry needs a real address.
struct Reg {
  UINT* var;
  const char* name;
};

// In the order of the program's static initialisation; entries without a variable are the
// objects made between the registrations (see InitStatics).
const Reg kRegs[] = {
    {&DMSG_DESIGNCOMMAND_SET, "DMSG_DESIGNCOMMAND_SET"},
    {&WM_START_WITH_WYK_FILE, "WM_START_WITH_WYK_FILE"},
    {&WM_START_WITH_BATCH_REGRESS, "WM_START_WITH_BATCH_REGRESS"},
    {&WM_START_WITH_OVRA_REGRESSION, "WM_START_WITH_OVRA_REGRESSION"},
    {&WM_UPDATE_VIEW_MODE, "WM_UPDATE_VIEW_MODE"},
    {&WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW, "WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW"},
    {&DMSG_DESIGNCOMMAND_REGRESSION, "DMSG_DESIGNCOMMAND_REGRESSION"},
    {&WM_GRIDBUTTON_CLICK2, "WM_GRIDBUTTON_CLICK2"},
    {&UM_HTML_BEFORE_NAVAIAGE2_START, "UM_HTML_BEFORE_NAVAIAGE2"},
    {&UM_ADD_RECENT_FILES, "UM_ADD_RECENT_FILES"},
    {&UM_RESET_RECENT_FILES, "UM_RESET_RECENT_FILES"},
    {&UM_HTML_BEFORE_NAVAIAGE2, "UM_HTML_BEFORE_NAVAIAGE2"},
    {&DMSG_DESIGNCOMMAND_REGRESSION_LINK, "DMSG_DESIGNCOMMAND_REGRESSION"},
    {&WM_3DGRWND_ONLBUTTONDOWN, "WM_3DGRWND_ONLBUTTONDOWN"},
    {&WM_3DGRWND_NODE_SNAPPED, "WM_3DGRWND_NODE_SNAPPED"},
    {&UM_3DVIEW_char, "UM_3DVIEW_char"},
    {&WM_PROP_SECT_LIST, "WM_PROP_SECT_LIST"},
    {&WM_COMMANDINPUT_END_INPUT, "WM_COMMANDINPUT_END_INPUT"},
    {&WM_COMMANDINPUT_RESET_COMMAND, "WM_COMMANDINPUT_RESET_COMMAND"},
    {&RWM_ON_AFTER_EXECMENU, "RWM_ON_AFTER_EXECMENU"},
    {&UM_HTML_BEFORE_NAVAIAGE2_WORKFLOW, "UM_HTML_BEFORE_NAVAIAGE2"},
    {&WM_MD_REGRESS_NEXT_FILE, "WM_MD_REGRESS_NEXT_FILE"},
    {&WM_MD_REGRESS_SAVE_FILES, "WM_MD_REGRESS_SAVE_FILES"},
    {&ID_ATTR_ITEM_DEL, "ID_ATTR_ITEM_DEL"},
    {&ID_ATTR_LINK_DEL, "ID_ATTR_LINK_DEL"},
    {&ID_ATTR_PILE_REDUCE, "ID_ATTR_PILE_REDUCE"},
    {&WM_PROPLIST2_CHANGE_VALUE, "WM_PROPLIST2_CHANGE_VALUE"},
    {&WM_MEMB_CLICKED2, "WM_MEMB_CLICKED2"},
    {&WM_MEMB_CLICKED, "WM_MEMB_CLICKED"},
};
}  // namespace

// Built once, on the first call: WM_AFTER_OPEN_DOCUMENT first, then the names in table order.
// Texts shared by several variables are repeated, so the list is not a set of distinct names.
const std::vector<std::string>& GetProgramMessageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v{"WM_AFTER_OPEN_DOCUMENT"};
    for (const Reg& r : kRegs) v.push_back(r.name);
    return v;
  }();
  return names;
}

// A repeated call does no harm, because the system returns the same number for the same text
// throughout a session.
void RegisterProgramMessages() {
  // This number belongs to CDocBase and is filled apart from the table.
  CDocBase::WM_AFTER_OPEN_DOCUMENT = RegisterWindowMessage("WM_AFTER_OPEN_DOCUMENT");
  for (const Reg& r : kRegs) *r.var = RegisterWindowMessage(r.name);
}

namespace {
// The static start of the program, before the application's start-up runs: the splash status,
// the messages, the dialog docking bar and the graph-view callback, the hot keys of modal
// dialogs and the product information, the text loader, then the service agency and the model
// file's preview picture.
struct InitStatics {
  // The steps run in the order written.
  InitStatics() {
    // A static local outlives this constructor and stays until the program ends; the same holds
    // for graphView below.
    static CLoadingStatus loadingStatus("Calyra.exe");
    // Comes ahead of the objects below, so the message numbers are already set while those are
    // being made.
    RegisterProgramMessages();
    CDockDlgBarImpl::GetInstance();
    static CGraphViewImpl graphView;
    CModalDlgHotKeyImpl::MakeInstance();
    CProductInfoImpl::MakeInstance();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CServiceAgencyMain::Register();
    CImageFileInfo::InstallModelFileHooks();
  }
} g_initStatics;
}  // namespace

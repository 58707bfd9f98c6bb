/*
 * Keeps the frame's toolbars as models in m_bars and passes their changes on to optional drawn
 * windows. Static tables give the rows and the orders; Create turns them into toolbars, which
 * SetNames, DockBars and ReloadImages then look up by number. The IToolBarSet methods find a
 * toolbar by its id instead, change its model and call Refresh, which does nothing without a
 * window. The window maker, depth provider, customise hook and button classes are shared by all
 * instances. The maker and the depth provider must be set before Create, and button classes
 * registered later show only after a reset.
 */
#include "toolbars.h"

#include <algorithm>

#include "platform/base/skinctl.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"

namespace {

// The function-local static is built at first use, so a maker can be set during static
// initialisation in whatever order the source files start.
ToolBarWindowMaker& Maker() {
  static ToolBarWindowMaker m;
  return m;
}

std::function<int()>& DepthProvider() {
  static std::function<int()> f;
  return f;
}

std::function<void(bool)>& CustomizeHook() {
  static std::function<void(bool)> f;
  return f;
}

struct T_BUTTON_CLASS {
  EToolBarButtonKind kind;
  std::string className;
};

std::map<UINT, T_BUTTON_CLASS>& ButtonClasses() {
  static std::map<UINT, T_BUTTON_CLASS> m;
  return m;
}

// Replaces the button of a command by a button of a registered class, when one is registered.
void ReplaceByRegistered(std::vector<T_TOOLBAR_BUTTON>& buttons, UINT nID, const std::string& text) {
  const auto it = ButtonClasses().find(nID);
  if (it == ButtonClasses().end()) return;
  // Only plain buttons are replaced. A second reset therefore changes nothing, and a button that
  // already has a class keeps it until its list is loaded again.
  for (T_TOOLBAR_BUTTON& b : buttons)
    if (b.nID == nID && b.kind == EToolBarButtonKind::Plain) {
      b.kind = it->second.kind;
      b.className = it->second.className;
      b.text = text;
    }
}

constexpr UINT kSelectResource = 112;
constexpr UINT kUndoRedoResource = 275;
constexpr UINT kRunResource = 514;
constexpr UINT kRunCommand = 34046;
constexpr UINT ID_UNDO = 57643;
constexpr UINT ID_REDO = 57644;
constexpr UINT kDeletedMenuItems[] = {34859, 34968};
// The first id a user toolbar gets.
constexpr int kFirstUserToolBarID = static_cast<int>(ID_USER_TOOLBAR_FIRST_CMD);

}  // namespace

// The table is built once and not changed afterwards, so the row pointers handed out by the two
// finders stay valid. A new toolbar needs a row here and its number in the creation, docking and
// reload orders.
const std::vector<T_TOOLBAR_ROW>& GetToolBarRows() {
  static const std::vector<T_TOOLBAR_ROW> rows = {
      {1, "IDS_MAIN_TOOLBAR_NAME_Active", 59464, 739, {33044, 33045, 33046, 33047, 33049}, true, 33},
      {2, "IDS_MAIN_TOOLBAR_NAME_AnalysisAndDesign", 59474, 906, {34824, 33652, 33654, 34919}, false, 28},
      {3, "IDS_MAIN_TOOLBAR_NAME_Axis", 59475, 909, {34903}, false, 29},
      {4, "IDS_MAIN_TOOLBAR_NAME_Blending", 59477, 889, {34878, 34880}, true, 23},
      {5, "IDS_MAIN_TOOLBAR_NAME_Display", 59470, 745, {33060, 33061}, false, 39},
      {6, "IDS_MAIN_TOOLBAR_NAME_ViewOption", 59466, 741, {33024, 33022, 33023, 33025}, true, 35},
      {7, "IDS_MAIN_TOOLBAR_NAME_DynamicView", 59469, 744, {33116, 33114, 33115}, false, 38},
      {8, "IDS_MAIN_TOOLBAR_NAME_MemberSelect", 59463, 735,
       {33718, 33719, 34537, 33721, 33723, 34927, 34866, 33722, 34867, 34868, 34869, 34905}, true, 32},
      {9, "IDS_MAIN_TOOLBAR_NAME_StorLabel", 59471, 897, {33555, 33556, 33729}, true, 40},
      {10, "IDS_MAIN_TOOLBAR_NAME_PrePostMode", 59440, 518, {33004, 33005}, false, 25},
      {11, "IDS_MAIN_TOOLBAR_NAME_Select", 59406, 112, {32891, 32892, 33111}, true, -1},
      {12, "IDS_MAIN_TOOLBAR_NAME_SelectUnselect", 59478, 920, {33029, 33030, 33031, 33042, 33034, 33036, 33041}, false,
       30},
      {13, "IDS_MAIN_TOOLBAR_NAME_ActiveStory", 59472, 885, {34877, 34875}, true, 22},
      {14, "IDS_MAIN_TOOLBAR_NAME_CadDraw", 59476, 911, {34721}, true, 31},
      {15, "IDS_MAIN_TOOLBAR_NAME_UndoRedo", 59405, 275, {57643, 57644}, true, 24},
      {16, "IDS_MAIN_TOOLBAR_NAME_ViewPoint", 59465, 740, {32788, 32789, 32790, 32792, 32794, 32795, 32796}, false,
       34},
      {17, "IDS_MAIN_TOOLBAR_NAME_Zoom", 59468, 747, {32828, 33117, 33020, 32778, 32779}, false, 37},
      {18, "IDS_MAIN_RIBBON_TOOLS_Tools_8", 59467, 742, {33751, 33753}, false, 36},
      {19, "IDS_MAIN_MAINFRM_Run", 59439, 514, {34046}, true, 27},
      {0, nullptr, 59422, 637, {33653, 33652, 33654}, false, 26},
  };
  return rows;
}

// Null for an unknown number. Create and ReloadImages use the result unchecked, so a number in
// their orders must have a row here.
const T_TOOLBAR_ROW* FindToolBarRow(int nNumber) {
  for (const T_TOOLBAR_ROW& r : GetToolBarRows())
    if (r.nNumber == nNumber) return &r;
  return nullptr;
}

const T_TOOLBAR_ROW* FindToolBarRowByResource(UINT nResource) {
  for (const T_TOOLBAR_ROW& r : GetToolBarRows())
    if (r.nResource == nResource) return &r;
  return nullptr;
}

bool IsRunToolBarOn() { return CTestEnvMgr::IsTestEnvST("RunToolBar", "yes"); }

// This is also the order of m_bars, and so the order of the toolbar list in the context menu.
const std::vector<int>& GetToolBarCreationOrder() {
  static const std::vector<int> order = {15, 11, 0, 19, 10, 8, 1, 16, 6, 18, 17, 7, 5, 9, 13, 4, 2, 3, 14, 12};
  return order;
}

const std::vector<int>& GetToolBarEnableDockingOrder() {
  static const std::vector<int> order = {15, 11, 8, 1, 16, 6, 18, 17, 7, 5, 9, 10, 13, 4, 2, 3, 14, 12, 0, 19};
  return order;
}

// The run drop-down, number 0, is in neither row, so DockBars leaves it alone.
const std::array<std::vector<int>, 2>& GetToolBarDockRows() {
  // Toolbar 5 first, each next one to the left of the one before; 19 left of 15. Then 3 on the
  // top dock bar and the second group to its left.
  static const std::array<std::vector<int>, 2> rows = {{
      {19, 15, 11, 14, 8, 1, 4, 13, 6, 9, 2, 10, 5},
      {12, 18, 17, 7, 16, 3},
  }};
  return rows;
}

const std::vector<int>& GetToolBarReloadOrder() {
  static const std::vector<int> order = {8, 1, 16, 6, 18, 17, 7, 5, 9, 10, 13, 4, 2, 3, 14, 12, 15, 19, 0};
  return order;
}

UINT GetToolBarHotImage(const T_TOOLBAR_ROW& row, const std::array<UINT, 48>& imageIds, int nBitsPerPixel) {
  // This test must come first: -1 cast to size_t would index far outside the array. Entries must
  // stay below 48. Toolbar 1, for example, gives imageIds[33] at 32 bits and its resource 739 at 8
  // bits.
  if (row.nHotImageEntry < 0) return 0;
  if (nBitsPerPixel <= 8) return row.nResource;
  return imageIds[static_cast<size_t>(row.nHotImageEntry)];
}

void RegisterToolBarButtonClass(UINT nID, EToolBarButtonKind kind, const std::string& className) {
  // A second registration for the same command takes the place of the first. Toolbars already
  // loaded are not touched.
  ButtonClasses()[nID] = {kind, className};
}

void UnregisterToolBarButtonClass(UINT nID) { ButtonClasses().erase(nID); }

void ResetToolBarButtons(UINT nResource, std::vector<T_TOOLBAR_BUTTON>& buttons) {
  switch (nResource) {
    case kSelectResource:
      ReplaceByRegistered(buttons, 32891, {});
      ReplaceByRegistered(buttons, 32892, {});
      ReplaceByRegistered(buttons, 33111, {});
      break;
    case kUndoRedoResource:
      ReplaceByRegistered(buttons, ID_UNDO, "&Undo");
      ReplaceByRegistered(buttons, ID_REDO, "&Redo");
      break;
    case kRunResource:
      // The switch is read at each reset. While it is off the command stays a plain button; while
      // it is on the whole button is overwritten, whatever its kind, so repeating the reset gives
      // the same button.
      if (!IsRunToolBarOn()) break;
      for (T_TOOLBAR_BUTTON& b : buttons)
        if (b.nID == kRunCommand)
          b = {kRunCommand, EToolBarButtonKind::DropDown, "CDropDownToolbarButton", "Run etc. ",
               kRunDropDownResource};
      break;
    default:
      break;
  }
}

std::vector<T_TOOLBAR_BUTTON> LoadToolBarButtons(UINT nResource) {
  std::vector<T_TOOLBAR_BUTTON> buttons;
  // A resource without a row gives an empty list. The buttons start out plain, which the reset
  // needs in order to replace them.
  if (const T_TOOLBAR_ROW* row = FindToolBarRowByResource(nResource))
    for (UINT id : row->buttons) buttons.push_back({id});
  ResetToolBarButtons(nResource, buttons);
  return buttons;
}

std::string GetKitToolTip(UINT nID) {
  const std::string key = FormatC("IDS_TOOLBARS_TIP_%u", nID);
  std::string text = CMsgDll::pfuncLoadStr(key);
  // A text equal to its key counts as no text, so "IDS_TOOLBARS_TIP_33751" itself is not shown as
  // a tooltip.
  return text == key ? std::string() : text;
}

namespace {

// Searches depth first, an element before its own items, and returns the first match. The pointer
// leads into the caller's model and is valid only while that model is unchanged.
const T_RIBBON_ELEMENT* FindElement(const std::vector<T_RIBBON_ELEMENT>& elements, UINT nID) {
  for (const T_RIBBON_ELEMENT& e : elements) {
    if (e.nID == nID) return &e;
    if (const T_RIBBON_ELEMENT* p = FindElement(e.items, nID)) return p;
  }
  return nullptr;
}

}  // namespace

bool GetToolBarButtonToolTip(const T_RIBBON_MODEL& ribbon, UINT nID, std::string& text) {
  if (nID != 0)
    for (const T_RIBBON_CATEGORY& c : ribbon.categories)
      for (const T_RIBBON_PANEL& p : c.panels)
        if (const T_RIBBON_ELEMENT* e = FindElement(p.elements, nID)) {
          // The first match decides, even when its description is empty: the text is then empty
          // and the kit's tooltip is not tried. Id 0 skips the ribbon and goes straight to the
          // kit.
          text = e->tooltipDescription;
          return true;
        }
  text = GetKitToolTip(nID);
  return false;
}

bool FindToolBarButtonLook(const T_RIBBON_MODEL& ribbon, UINT nID, T_TOOLBAR_BUTTON_LOOK& look) {
  if (nID == 0) return false;
  for (const T_RIBBON_CATEGORY& c : ribbon.categories)
    for (const T_RIBBON_PANEL& p : c.panels)
      if (const T_RIBBON_ELEMENT* e = FindElement(p.elements, nID)) {
        look.caption = e->caption;
        // The strip belongs to the category and the image index to the element, so both are taken
        // from the same match. When nothing matches, look keeps what the caller put in it.
        look.nSmallStrip = c.nSmallStrip;
        look.nSmallImage = e->nSmallImage;
        return true;
      }
  return false;
}

const std::vector<UINT>& GetToolBoxButtons() {
  static const std::vector<UINT> buttons = {34824, 33652, 33654, 33004, 33005, 33060, 33061,
                                            33034, 33042, 33030, 33036, 33037, 33157};
  return buttons;
}

std::string MakeSkinName(const std::string& path) {
  const size_t file = path.find_last_of("\\/");
  if (file == std::string::npos) return path;
  // With "skins/Blue/a.uis" the last separator is at 10 and the one before at 5, so the result is
  // "Blue\a.uis". A separator at 0 has nothing before it, and file - 1 would wrap around; "/a.uis"
  // gives "\a.uis". A path without a separator was returned unchanged above.
  const size_t folder = file == 0 ? std::string::npos : path.find_last_of("\\/", file - 1);
  const std::string folderName = path.substr(folder == std::string::npos ? 0 : folder + 1,
                                             file - (folder == std::string::npos ? 0 : folder + 1));
  return folderName + "\\" + path.substr(file + 1);
}

const std::vector<T_FRAME_MENU_ITEM>& GetToolBarMenuResource() {
  static const std::vector<T_FRAME_MENU_ITEM> items = {
      {32814, "정보트리", true}, {32815, "메시지창", true}, {34859, "기본도형", true}, {34968, "도구상자", true},
      {34858, "속성", true},     {0, "", false},            {33825, "사용자지정 툴바...", false},
  };
  return items;
}

// ---------------------------------------------------------------------------------------------
// The frame's toolbars

void CFrameToolBars::SetWindowMaker(ToolBarWindowMaker fn) { Maker() = std::move(fn); }
void CFrameToolBars::SetScreenDepthProvider(std::function<int()> fn) { DepthProvider() = std::move(fn); }
// Without a provider the depth counts as 32 bits, which selects the image-table entries rather
// than the toolbars' own resources.
int CFrameToolBars::GetScreenDepth() { return DepthProvider() ? DepthProvider()() : 32; }
void CFrameToolBars::SetCustomizeModeHook(std::function<void(bool)> fn) { CustomizeHook() = std::move(fn); }

bool CFrameToolBars::MakeWindow(COvraToolBar& bar) {
  // No maker is a success: the toolbar lives as a model without a window. A maker that returns
  // null is a failure, and the callers then take the toolbar out again.
  if (!Maker()) return true;
  bar.m_pWindow = Maker()(m_pFrame, bar);
  // Toolbars keep the look's own drawing: out of the window skin, when there is one.
  if (bar.m_pWindow) ExcludeToolBarFromSkin(bar.m_pWindow.get());
  return bar.m_pWindow != nullptr;
}

BOOL CFrameToolBars::Create(CMainFrameBase* pFrame, const std::array<UINT, 48>& imageIds) {
  m_pFrame = pFrame;
  // A repeated call destroys all earlier toolbars, including the toolbox and the user toolbars, so
  // AddToolBox has to follow again.
  m_bars.clear();
  const int nBits = GetScreenDepth();
  const bool bRun = IsRunToolBarOn();
  for (int n : GetToolBarCreationOrder()) {
    // The Run toolbar and its drop-down are created together or not at all.
    if ((n == kRunToolBar || n == kRunDropDownToolBar) && !bRun) continue;
    const T_TOOLBAR_ROW* row = FindToolBarRow(n);
    auto bar = std::make_unique<COvraToolBar>();
    bar->m_nNumber = n;
    bar->m_nID = static_cast<int>(row->nResource);
    bar->m_nWindowID = row->nWindowID;
    bar->m_nResource = row->nResource;
    bar->m_bVisible = row->bVisible;
    bar->m_bDropDown = n == kRunDropDownToolBar;
    bar->m_nHotImage = GetToolBarHotImage(*row, imageIds, nBits);
    bar->m_buttons = LoadToolBarButtons(row->nResource);
    // The window is drawn once, with the name the frame gives it next (SetNames).
    if (row->nameKey) bar->m_title = CMsgDll::pfuncLoadStr(row->nameKey);
    // The list owns the toolbar through a pointer, so this reference stays valid after the move
    // and when the vector grows. The model is complete and in the list before the maker sees it.
    COvraToolBar& ref = *bar;
    m_bars.push_back(std::move(bar));
    if (!MakeWindow(ref)) {
      // Only the failed toolbar is removed; those created before it stay in the list.
      m_bars.pop_back();
      return FALSE;
    }
    ref.Refresh();
  }
  return TRUE;
}

// MakeWindow is not called, so refreshing or docking this entry has no effect on a window. Its
// number stays -1, and its buttons stay plain because they do not pass through a reset.
void CFrameToolBars::AddToolBox() {
  auto bar = std::make_unique<COvraToolBar>();
  bar->m_nID = static_cast<int>(kToolBoxID);
  bar->m_nWindowID = kToolBoxID;
  bar->m_bToolBox = true;
  bar->m_bVisible = true;
  bar->m_title = kToolBoxCaption;
  for (UINT id : GetToolBoxButtons()) bar->m_buttons.push_back({id});
  m_bars.push_back(std::move(bar));
}

void CFrameToolBars::SetNames() {
  for (const auto& bar : m_bars) {
    // User toolbars and the toolbox have no row to take a name from. For the others, a title given
    // through SetTitle is replaced by the text of the name key.
    if (bar->m_bUser || bar->m_bToolBox) continue;
    const T_TOOLBAR_ROW* row = FindToolBarRow(bar->m_nNumber);
    if (!row || !row->nameKey) continue;
    std::string title = CMsgDll::pfuncLoadStr(row->nameKey);
    if (title == bar->m_title) continue;  // a window drawn with its name already
    bar->m_title = std::move(title);
    bar->Refresh();
  }
}

void CFrameToolBars::DockBars() {
  const auto& rows = GetToolBarDockRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    int nPos = 0;
    for (int n : rows[r])
      if (COvraToolBar* bar = FindByNumber(n))
        if (IToolBarWindow* w = bar->GetWindow()) w->DockAt(static_cast<int>(r), nPos++);
  }
}

void CFrameToolBars::ReloadImages(const std::array<UINT, 48>& imageIds) {
  m_reloadLog.clear();
  const int nBits = GetScreenDepth();
  for (int n : GetToolBarReloadOrder()) {
    COvraToolBar* bar = FindByNumber(n);
    if (!bar) continue;
    // The depth and the table may have changed since Create, so the image is chosen anew. Toolbar
    // 11 is not in the order and is not refreshed here.
    bar->m_nHotImage = GetToolBarHotImage(*FindToolBarRow(n), imageIds, nBits);
    m_reloadLog.push_back(n);
    bar->Refresh();
  }
  // The Run toolbar once more, its images locked.
  if (COvraToolBar* run = FindByNumber(kRunToolBar)) {
    // Nothing here clears the lock again, so it lasts until Create builds a new toolbar. With the
    // Run toolbar on, the log ends 15, 19, 0, 19.
    run->m_bLockedImages = true;
    m_reloadLog.push_back(kRunToolBar);
    run->Refresh();
  }
}

// The earlier shown states are not kept, so a caller that wants them back must save them first.
// The toolbox keeps its state.
void CFrameToolBars::HideAll() {
  for (const auto& bar : m_bars) {
    if (bar->m_bToolBox) continue;
    bar->m_bVisible = false;
    bar->Refresh();
  }
}

LRESULT CFrameToolBars::OnResetToolBar(UINT nResource) {
  for (const auto& bar : m_bars)
    if (!bar->m_bUser && !bar->m_bToolBox && bar->m_nResource == nResource) {
      // Works on the present buttons without reloading them, unlike RestoreOriginalState, so it
      // only puts in classes where plain buttons remain.
      ResetToolBarButtons(nResource, bar->m_buttons);
      bar->Refresh();
    }
  return 0;
}

// Ids are resource numbers for built-in toolbars, kToolBoxID for the toolbox and values from the
// user range for user toolbars. They must not overlap, since the first match is returned.
COvraToolBar* CFrameToolBars::Find(int nID) const {
  for (const auto& bar : m_bars)
    if (bar->m_nID == nID) return bar.get();
  return nullptr;
}

COvraToolBar* CFrameToolBars::FindByNumber(int nNumber) const {
  // User toolbars and the toolbox are passed over; their number stays at the default -1.
  for (const auto& bar : m_bars)
    if (!bar->m_bUser && !bar->m_bToolBox && bar->m_nNumber == nNumber) return bar.get();
  return nullptr;
}

// The menu and the command lookup share this list, so a command finds its toolbar exactly when the
// menu would show it. A toolbar with an empty title drops out of both.
std::vector<COvraToolBar*> CFrameToolBars::ListedToolBars() const {
  std::vector<COvraToolBar*> list;
  for (const auto& bar : m_bars)
    if (!bar->m_bDropDown && !bar->m_bToolBox && !bar->m_title.empty()) list.push_back(bar.get());
  return list;
}

std::vector<T_FRAME_MENU_ITEM> CFrameToolBars::BuildContextMenu() const {
  std::vector<T_FRAME_MENU_ITEM> menu;
  // Five of the seven resource items remain; 34859 and 34968 are left out. The toolbars follow
  // them.
  for (const T_FRAME_MENU_ITEM& item : GetToolBarMenuResource())
    if (std::find(std::begin(kDeletedMenuItems), std::end(kDeletedMenuItems), item.nID) == std::end(kDeletedMenuItems))
      menu.push_back(item);
  for (COvraToolBar* bar : ListedToolBars()) menu.push_back({bar->GetListCommand(), bar->m_title, true});
  return menu;
}

COvraToolBar* CFrameToolBars::FromListCommand(UINT nCmd) const {
  for (COvraToolBar* bar : ListedToolBars())
    if (bar->GetListCommand() == nCmd) return bar;
  return nullptr;
}

void CFrameToolBars::OnListCommand(UINT nCmd) {
  // The command is a window id for a built-in toolbar, while ShowToolBar wants the set's id: 59464
  // finds toolbar 1 and is passed on as 739.
  if (COvraToolBar* bar = FromListCommand(nCmd)) ShowToolBar(bar->m_nID, !bar->m_bVisible);
}

// IToolBarSet

std::vector<int> CFrameToolBars::GetToolBarIds() const {
  std::vector<int> ids;
  for (const auto& bar : m_bars) ids.push_back(bar->m_nID);
  return ids;
}

std::string CFrameToolBars::GetTitle(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar ? bar->m_title : std::string();
}

void CFrameToolBars::SetTitle(int nID, const std::string& strTitle) {
  if (COvraToolBar* bar = Find(nID)) {
    bar->m_title = strTitle;
    bar->Refresh();
  }
}

bool CFrameToolBars::IsDropDown(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && bar->m_bDropDown;
}

bool CFrameToolBars::IsVisible(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && bar->m_bVisible;
}

void CFrameToolBars::ShowToolBar(int nID, bool bShow) {
  if (COvraToolBar* bar = Find(nID)) {
    bar->m_bVisible = bShow;
    bar->Refresh();
    // The window is refreshed first, so the frame lays itself out with the new shown state. The
    // frame is null until Create has run.
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
  }
}

bool CFrameToolBars::IsUserDefined(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && bar->m_bUser;
}

bool CFrameToolBars::CanBeClosed(int nID) const { return Find(nID) != nullptr; }

bool CFrameToolBars::CanBeRestored(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && !bar->m_bUser && !bar->m_bToolBox;
}

void CFrameToolBars::RestoreOriginalState(int nID) {
  COvraToolBar* bar = Find(nID);
  if (!bar || !CanBeRestored(nID)) return;
  // Loading starts from plain buttons, so the classes registered now are applied. The title, shown
  // state and text labels are left as they are.
  bar->m_buttons = LoadToolBarButtons(bar->m_nResource);
  bar->Refresh();
}

bool CFrameToolBars::AllowsTextLabels(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && !bar->m_bDropDown && !bar->m_bToolBox;
}

bool CFrameToolBars::ShowsTextLabels(int nID) const {
  const COvraToolBar* bar = Find(nID);
  return bar && bar->m_bTextLabels;
}

void CFrameToolBars::EnableTextLabels(int nID, bool bOn) {
  // An unknown id is refused here too, which is why the pointer below needs no test.
  if (!AllowsTextLabels(nID)) return;
  COvraToolBar* bar = Find(nID);
  bar->m_bTextLabels = bOn;
  bar->Refresh();
}

int CFrameToolBars::CreateUserToolBar(const std::string& strTitle) {
  // The lowest free id is taken, so the id of a deleted toolbar is used again. The range 32797 to
  // 32813 has room for 17 user toolbars; when it is full, or the window cannot be made, the result
  // is 0.
  int nID = kFirstUserToolBarID;
  while (Find(nID)) ++nID;
  if (nID > static_cast<int>(ID_USER_TOOLBAR_LAST_CMD)) return 0;
  auto bar = std::make_unique<COvraToolBar>();
  bar->m_nID = nID;
  bar->m_nWindowID = static_cast<UINT>(nID);
  bar->m_bUser = true;
  bar->m_bVisible = true;
  bar->m_title = strTitle;
  COvraToolBar& ref = *bar;
  m_bars.push_back(std::move(bar));
  if (!MakeWindow(ref)) {
    m_bars.pop_back();
    return 0;
  }
  // SetCustomizeMode reaches only the windows that exist when it is called, so a toolbar made
  // while the mode is on must be told separately.
  if (m_bCustomize && ref.m_pWindow) ref.m_pWindow->SetCustomizeMode(true);
  ref.Refresh();
  if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
  return nID;
}

bool CFrameToolBars::DeleteUserToolBar(int nID) {
  const auto it = std::find_if(m_bars.begin(), m_bars.end(),
                               [nID](const auto& bar) { return bar->m_nID == nID && bar->m_bUser; });
  if (it == m_bars.end()) return false;
  // Destroys the toolbar together with its window; pointers obtained from Find or the list are
  // invalid from here on. The frame is laid out afterwards, without it.
  m_bars.erase(it);
  if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
  return true;
}

// Command images are never assigned by the user here (buttons cannot be edited), so there is
// nothing to forget.
void CFrameToolBars::ClearAllCmdImages() {}

void CFrameToolBars::SetCustomizeMode(bool bOn) {
  // The flag is stored first, for toolbars created later. The toolbar windows are switched before
  // the hook runs, so they already have the new mode when the frame's own reaction starts.
  m_bCustomize = bOn;
  for (const auto& bar : m_bars)
    if (bar->m_pWindow) bar->m_pWindow->SetCustomizeMode(bOn);
  if (CustomizeHook()) CustomizeHook()(bOn);
}

// The main frame's classic toolbars: their table (name, window id, resource, buttons, hot
// image), the orders in which the frame creates, docks and re-images them, the reset of a
// toolbar from its resource, the toolbar context menu, the buttons' tooltips and the toolbox.
// The drawn toolbars are the UI layer's; without a window maker the toolbars live as models only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mainframebase.h"
#include "platform/base/types.h"
#include "src/frame/ribbonmodel.h"
#include "src/frame/toolbarset.h"

// One row of the toolbar table. nNumber is the toolbar's place in the frame's member order
// (1 to 19); the run drop-down toolbar has number 0.
struct T_TOOLBAR_ROW {
  int nNumber;
  const char* nameKey;  // null: no name (the run drop-down)
  UINT nWindowID;
  UINT nResource;
  std::vector<UINT> buttons;  // the commands of the resource, in order
  bool bVisible;              // created visible
  int nHotImageEntry;         // entry of CMainFrame::m_ImageIds, -1 for none
};

inline constexpr int kRunDropDownToolBar = 0;
inline constexpr int kRunToolBar = 19;
inline constexpr UINT kRunDropDownResource = 637;
inline constexpr UINT kToolBoxID = 34259;
// The commands of the toolbar list in the context menu and of the user toolbars.
inline constexpr UINT ID_USER_TOOLBAR_FIRST_CMD = 32797;
inline constexpr UINT ID_USER_TOOLBAR_LAST_CMD = 32813;

// The 19 toolbars in member order, then the run drop-down.
const std::vector<T_TOOLBAR_ROW>& GetToolBarRows();
const T_TOOLBAR_ROW* FindToolBarRow(int nNumber);
const T_TOOLBAR_ROW* FindToolBarRowByResource(UINT nResource);
// True while the test-environment switch "RunToolBar" equals "yes" (toolbar 19 and the run
// drop-down exist only then).
bool IsRunToolBarOn();

// The orders, as toolbar numbers (0: the run drop-down).
const std::vector<int>& GetToolBarCreationOrder();
const std::vector<int>& GetToolBarEnableDockingOrder();
// The two docking rows from the left.
const std::array<std::vector<int>, 2>& GetToolBarDockRows();
// The toolbars re-imaged after a look change, in order (toolbar 11 keeps its images).
const std::vector<int>& GetToolBarReloadOrder();

// The hot image of a toolbar: its own resource at 8 bits per pixel or fewer, else its entry of
// the image-id table; 0 when it has none (the Select toolbar).
UINT GetToolBarHotImage(const T_TOOLBAR_ROW& row, const std::array<UINT, 48>& imageIds, int nBitsPerPixel);

// A button of a toolbar: a plain tool, or one of the frame's own button classes put in by a
// reset.
enum class EToolBarButtonKind { Plain, ComboBox, UndoButton, DropDown };

struct T_TOOLBAR_BUTTON {
  T_TOOLBAR_BUTTON() = default;
  T_TOOLBAR_BUTTON(UINT id, EToolBarButtonKind k = EToolBarButtonKind::Plain, std::string cls = {},
                   std::string label = {}, UINT nDropDown = 0)
      : nID(id), kind(k), className(std::move(cls)), text(std::move(label)), nDropDownResource(nDropDown) {}

  UINT nID = 0;
  EToolBarButtonKind kind = EToolBarButtonKind::Plain;
  std::string className;        // the class of a replaced button
  std::string text;             // "&Undo", "Run etc. ", empty for plain tools
  UINT nDropDownResource = 0;   // DropDown: the toolbar it drops down

  bool operator==(const T_TOOLBAR_BUTTON&) const = default;
};

// The button classes that later subsystems register by command id (the selection combos and
// the undo and redo buttons): until a class is registered for an id, its button stays a plain
// tool at a reset.
void RegisterToolBarButtonClass(UINT nID, EToolBarButtonKind kind, const std::string& className);
void UnregisterToolBarButtonClass(UINT nID);

// The reset of a toolbar from its resource: replaces the buttons the frame puts its own classes
// in for (112 the selection combos, 275 the undo and redo buttons, 514 the "Run etc. " drop-down
// while "RunToolBar" is on). Other resources are left alone.
void ResetToolBarButtons(UINT nResource, std::vector<T_TOOLBAR_BUTTON>& buttons);
// A toolbar's buttons as loaded from its resource and reset.
std::vector<T_TOOLBAR_BUTTON> LoadToolBarButtons(UINT nResource);

// The kit's own tooltip of a toolbar command (its resource text); empty when it has none.
std::string GetKitToolTip(UINT nID);
// The tooltip of a toolbar or menu button: the description of the ribbon element with that
// command when the ribbon has one, else the kit's own tooltip. True when the ribbon gave it.
bool GetToolBarButtonToolTip(const T_RIBBON_MODEL& ribbon, UINT nID, std::string& text);

// What a toolbar button shows: the ribbon element of the command (its caption and the cell of its
// category's small strip) when the ribbon has one; false otherwise.
struct T_TOOLBAR_BUTTON_LOOK {
  std::string caption;
  UINT nSmallStrip = 0;
  int nSmallImage = -1;
};
bool FindToolBarButtonLook(const T_RIBBON_MODEL& ribbon, UINT nID, T_TOOLBAR_BUTTON_LOOK& look);

// The toolbox: its caption and its buttons in order.
inline constexpr const char* kToolBoxCaption = "ToolBox";
const std::vector<UINT>& GetToolBoxButtons();

// The skin name of a chosen skin file: its last folder name and its file name, joined by a
// backslash (either separator is taken in the path).
std::string MakeSkinName(const std::string& path);

class CFrameToolBars;
class COvraToolBar;

// What a toolbar asks of its drawn window.
class IToolBarWindow {
 public:
  virtual ~IToolBarWindow() = default;
  // Draws the toolbar's model again: title, buttons, hot image, shown state.
  virtual void Refresh() = 0;
  // Docks the toolbar in a row of the top, at a place from the left.
  virtual void DockAt(int /*nRow*/, int /*nPosition*/) {}
  // Customisation mode: the toolbar stays usable while the rest of the frame is disabled.
  virtual void SetCustomizeMode(bool /*bOn*/) {}
};

// Makes the window of a toolbar; null when it cannot.
using ToolBarWindowMaker =
    std::function<std::unique_ptr<IToolBarWindow>(CMainFrameBase* pFrame, COvraToolBar& bar)>;

class COvraToolBar {
 public:
  int GetNumber() const { return m_nNumber; }
  UINT GetWindowID() const { return m_nWindowID; }
  // The name of the toolbar for the set: its resource, the toolbox id, or a user toolbar's id.
  int GetID() const { return m_nID; }
  UINT GetResource() const { return m_nResource; }
  const std::string& GetTitle() const { return m_title; }
  const std::vector<T_TOOLBAR_BUTTON>& GetButtons() const { return m_buttons; }
  bool IsVisible() const { return m_bVisible; }
  bool IsDropDown() const { return m_bDropDown; }
  bool IsUserDefined() const { return m_bUser; }
  bool IsToolBox() const { return m_bToolBox; }
  bool ShowsTextLabels() const { return m_bTextLabels; }
  UINT GetHotImage() const { return m_nHotImage; }
  bool HasLockedImages() const { return m_bLockedImages; }
  IToolBarWindow* GetWindow() const { return m_pWindow.get(); }
  // The command of the toolbar in the toolbar list: a built-in toolbar's window id, a user
  // toolbar's id (from the user-toolbar range).
  UINT GetListCommand() const { return m_bUser ? static_cast<UINT>(m_nID) : m_nWindowID; }

 private:
  friend class CFrameToolBars;
  void Refresh() {
    if (m_pWindow) m_pWindow->Refresh();
  }

  int m_nNumber = -1;
  int m_nID = 0;
  UINT m_nWindowID = 0;
  UINT m_nResource = 0;
  std::string m_title;
  std::vector<T_TOOLBAR_BUTTON> m_buttons;
  bool m_bVisible = false;
  bool m_bDropDown = false;
  bool m_bUser = false;
  bool m_bToolBox = false;
  bool m_bTextLabels = false;
  UINT m_nHotImage = 0;
  bool m_bLockedImages = false;
  std::unique_ptr<IToolBarWindow> m_pWindow;
};

// The frame's toolbars, the toolbox and the user toolbars, in creation order.
class CFrameToolBars : public IToolBarSet {
 public:
  static void SetWindowMaker(ToolBarWindowMaker fn);
  // The screen's colour depth as the UI reports it (32 without a display).
  static void SetScreenDepthProvider(std::function<int()> fn);
  static int GetScreenDepth();
  // What the frame does while customisation mode is on (disable its other windows).
  static void SetCustomizeModeHook(std::function<void(bool)> fn);

  // Creates the toolbars in their order with their hot images; FALSE at the first toolbar
  // whose window cannot be made.
  BOOL Create(CMainFrameBase* pFrame, const std::array<UINT, 48>& imageIds);
  // The toolbox pane's model (its window is the frame's pane).
  void AddToolBox();
  // Names the toolbars with the texts of their name keys.
  void SetNames();
  // Docks the toolbars in their two rows.
  void DockBars();
  // Re-images the toolbars after a look change.
  void ReloadImages(const std::array<UINT, 48>& imageIds);
  // Hides every toolbar (the ribbon's hiding).
  void HideAll();
  // The reset of one toolbar by its resource (the kit's reset message): 0.
  LRESULT OnResetToolBar(UINT nResource);

  COvraToolBar* Find(int nID) const;
  COvraToolBar* FindByNumber(int nNumber) const;
  const std::vector<std::unique_ptr<COvraToolBar>>& GetAll() const { return m_bars; }
  // The order in which the last reload re-imaged the toolbars (numbers; 19 twice).
  const std::vector<int>& GetReloadLog() const { return m_reloadLog; }
  bool IsCustomizeMode() const { return m_bCustomize; }

  // The toolbar context menu: menu 107's first submenu without 34859 and 34968, then the list
  // of toolbars (checked when shown) under their list commands.
  std::vector<T_FRAME_MENU_ITEM> BuildContextMenu() const;
  // The toolbar of a command of the toolbar list, or null.
  COvraToolBar* FromListCommand(UINT nCmd) const;
  // A command of the toolbar list: shows or hides its toolbar.
  void OnListCommand(UINT nCmd);

  // IToolBarSet
  std::vector<int> GetToolBarIds() const override;
  std::string GetTitle(int nID) const override;
  void SetTitle(int nID, const std::string& strTitle) override;
  bool IsDropDown(int nID) const override;
  bool IsVisible(int nID) const override;
  void ShowToolBar(int nID, bool bShow) override;
  bool IsUserDefined(int nID) const override;
  bool CanBeClosed(int nID) const override;
  bool CanBeRestored(int nID) const override;
  void RestoreOriginalState(int nID) override;
  bool AllowsTextLabels(int nID) const override;
  bool ShowsTextLabels(int nID) const override;
  void EnableTextLabels(int nID, bool bOn) override;
  int CreateUserToolBar(const std::string& strTitle) override;
  bool DeleteUserToolBar(int nID) override;
  void ClearAllCmdImages() override;
  void SetCustomizeMode(bool bOn) override;

 private:
  // The toolbars of the context menu's list, in creation order.
  std::vector<COvraToolBar*> ListedToolBars() const;
  bool MakeWindow(COvraToolBar& bar);

  CMainFrameBase* m_pFrame = nullptr;
  std::vector<std::unique_ptr<COvraToolBar>> m_bars;
  std::vector<int> m_reloadLog;
  bool m_bCustomize = false;
};

// Menu 107's first submenu as the resource holds it.
const std::vector<T_FRAME_MENU_ITEM>& GetToolBarMenuResource();

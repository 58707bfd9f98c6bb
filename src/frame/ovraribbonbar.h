// The main frame's ribbon: holds the ribbon model the frame builds and the window the UI layer
// makes for it. Without a window maker (no display) the bar has no window and creation succeeds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/types.h"
#include "src/frame/ribbonmodel.h"

class CMainFrameBase;
class COvraRibbonBar;

// What the bar asks of its drawn window.
class IRibbonWindow {
 public:
  virtual ~IRibbonWindow() = default;
  // Draws the bar's model again, whole (after the frame has built it).
  virtual void Realize() = 0;
  virtual void Show(bool bShow) = 0;
  virtual bool IsShown() const = 0;
};

// Makes the window of a bar; null when the window cannot be made.
using RibbonWindowMaker = std::function<std::unique_ptr<IRibbonWindow>(COvraRibbonBar& bar)>;

class COvraRibbonBar {
 public:
  // Window id and styles the frame creates the bar with.
  static constexpr UINT kWindowID = 59398;

  // Makes the window through the installed maker: FALSE when the maker made none. Without a
  // maker the bar stays without a window and TRUE is answered.
  BOOL Create(CMainFrameBase* pParent, UINT nID = kWindowID);
  static void SetWindowMaker(RibbonWindowMaker fn);

  T_RIBBON_MODEL& GetModel() { return m_model; }
  const T_RIBBON_MODEL& GetModel() const { return m_model; }
  CMainFrameBase* GetParentFrame() const { return m_pParent; }
  UINT GetID() const { return m_nID; }
  IRibbonWindow* GetWindow() const { return m_pWindow.get(); }

  // Appends a category (a tab) with its strips; the pointer holds until the next category is
  // added.
  T_RIBBON_CATEGORY* AddCategory(const std::string& name, UINT nSmallStrip, UINT nLargeStrip);

  // Tells the window that the model is complete (or changed).
  void Realize();
  // Lays the drawn bar out again (after a change of the fonts): the window realizes it anew.
  void RecalcLayout() { Realize(); }
  // The bar hides while the print preview shows.
  void ShowBar(BOOL bShow);
  BOOL IsBarVisible() const;

 private:
  T_RIBBON_MODEL m_model;
  CMainFrameBase* m_pParent = nullptr;
  UINT m_nID = 0;
  std::unique_ptr<IRibbonWindow> m_pWindow;
  bool m_bVisible = true;
};

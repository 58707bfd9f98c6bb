// Test helpers for the frame's callbacks: a pane window that records what is done to it, a
// main frame whose panes are set by the test, and an application that holds the frame as its
// main window. No window, no profile.
#pragma once

#include <string>
#include <vector>

#include "platform/base/appbase.h"
#include "platform/base/dockbar.h"
#include "src/frame/mainframe.h"

class FakePane : public IPaneWindow {
 public:
  FakePane(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

  bool IsPaneVisible() const override { return m_bVisible; }
  void ShowPane(bool bShow, bool /*bDelay*/, bool /*bActivate*/) override {
    m_bVisible = bShow;
    Log(bShow ? "show" : "hide");
  }
  bool IsAutoHideMode() const override { return m_bAutoHide; }
  void SetAutoHideMode(bool b) override {
    m_bAutoHide = b;
    Log(b ? "auto-hide on" : "auto-hide off");
  }
  bool IsTabbed() const override { return m_pLastTab != nullptr; }
  void DockInFrame() override { Log("dock in frame"); }
  IPaneWindow* AttachToTabWnd(IPaneWindow* pTarget, int nMethod, bool bActivate) override {
    Log("attach to " + static_cast<FakePane*>(pTarget)->m_name + " method " + std::to_string(nMethod) +
        (bActivate ? " activated" : " not activated"));
    return pTarget;
  }
  IPaneWindow* GetLastTabInGroup() override { return m_pLastTab; }
  void EnableTabSwap(bool b) override { Log(b ? "tab swap on" : "tab swap off"); }

  bool m_bVisible = false;
  bool m_bAutoHide = false;
  IPaneWindow* m_pLastTab = nullptr;  // set: the pane sits in a tab group

 private:
  void Log(const std::string& what) { m_log->push_back(m_name + ": " + what); }
  std::string m_name;
  std::vector<std::string>* m_log;
};

struct PrintedLine {
  int nReserved;
  int nMode;
  std::string text;
  bool operator==(const PrintedLine&) const = default;
};

// A live main frame without a window; every pane and table is whatever the test sets.
class FakeMainFrame : public CMainFrame {
 public:
  FakeMainFrame() { m_bAlive = true; }

  CWorkspaceBar* GetWorkSpaceBar() const override { return pWorkspace; }
  CFigureWndBar* GetFigureBar() const override { return pFigure; }
  CFigureBasicWndBar* GetFigureBasicBar() const override { return pFigureBasic; }
  CDesignWndBar* GetDesignBar() const override { return pDesign; }
  CNonlinearWndBar* GetNonlinearBar() const override { return pNonlinear; }
  CDockView_PreTableImpl* GetDockTableMembDetail() const override { return pMembTable; }
  CDockView_PreTableImpl* GetDockTablePontDetail() const override { return pPontTable; }
  CDockView_PreTableImpl* GetDockTableChecker() const override { return pCheckerTable; }

  void PrintMessage(int nReserved, int nMode, const std::string& text) override {
    printed.push_back({nReserved, nMode, text});
  }
  void ClearMessageWnd(int /*nReserved*/) override { ++nClears; }
  void RecalcLayout(BOOL /*bNotify*/) override { ++nLayouts; }
  void ShowMembAttrBar(BOOL bShow, BOOL bForce) override { membAttr.push_back({bShow, bForce}); }

  CWorkspaceBar* pWorkspace = nullptr;
  CFigureWndBar* pFigure = nullptr;
  CFigureBasicWndBar* pFigureBasic = nullptr;
  CDesignWndBar* pDesign = nullptr;
  CNonlinearWndBar* pNonlinear = nullptr;
  CDockView_PreTableImpl* pMembTable = nullptr;
  CDockView_PreTableImpl* pPontTable = nullptr;
  CDockView_PreTableImpl* pCheckerTable = nullptr;

  std::vector<PrintedLine> printed;
  std::vector<std::pair<BOOL, BOOL>> membAttr;
  int nClears = 0;
  int nLayouts = 0;
};

// The application with the frame as its main window, for the length of a test.
struct FrameApp {
  explicit FrameApp(CFrameWnd* pFrame) { app.m_pMainWnd = pFrame; }
  ~FrameApp() { app.m_pMainWnd = nullptr; }
  CAppBase app;
};

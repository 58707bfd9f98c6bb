// Test doubles of the application's windows: child frames and views made without a toolkit,
// and a main window that records what the frame asks of it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mainframebase.h"
#include "src/frame/viewclasses.h"

struct FakeView : CView {};

// A child frame of any template: made with a view of (a subclass of) the template's view class.
struct FakeChild : CChildFrame {
  std::unique_ptr<CView> view;
  // Set: the view outlives the frame's close, as a window goes only after the current event.
  std::vector<std::unique_ptr<CView>>* pGoLater = nullptr;
  int raised = 0;
  int activated = 0;
  void RaiseWithoutActivate() override { ++raised; }
  void ActivateFrame(int nCmdShow = -1) override {
    ++activated;
    CChildFrame::ActivateFrame(nCmdShow);
  }
  // The frame's window goes, and its view with it.
  BOOL DestroyWindow() override {
    if (!CChildFrame::DestroyWindow()) return FALSE;
    SetActiveView(nullptr);
    SetMDIFrame(nullptr);
    if (pGoLater && view) {
      if (view->GetDocument()) view->GetDocument()->RemoveView(view.get());
      pGoLater->push_back(std::move(view));
    }
    view.reset();
    return TRUE;
  }
};

// Makes the fake child frames that document templates ask for, and owns them.
class FakeChildFactory {
 public:
  // Makes the view for a template's view class; the default knows the classes tests use.
  std::function<CView*(const CRuntimeClass*)> makeView;

  FakeChildFactory();
  ~FakeChildFactory();
  std::vector<std::unique_ptr<FakeChild>> children;
  // Set: the views of closed frames wait here until the test lets them go.
  bool bViewsGoLater = false;
  std::vector<std::unique_ptr<CView>> goLater;
  size_t LiveCount() const {
    return std::count_if(children.begin(), children.end(), [](const auto& c) { return c->IsWindowAlive(); });
  }
};

struct Events {
  std::vector<std::string> log;
  std::vector<CMsgQueue::Msg> pendingAtShow;
  int shownWith = -1;
};

class FakeMainWindow : public IFrameWindow {
 public:
  explicit FakeMainWindow(Events* e) : m_e(e) {}
  void ShowFrame(int nCmdShow) override {
    m_e->log.push_back("show");
    m_e->shownWith = nCmdShow;
    m_e->pendingAtShow = CMsgQueue::GetPending();
  }
  void SetFrameTitle(const std::string& t) override { m_e->log.push_back("title " + t); }
  void AcceptFiles(bool b) override { m_e->log.push_back(b ? "accept files" : "refuse files"); }
  void DestroyFrameWindow() override { delete this; }

 private:
  Events* m_e;
};

// Child frames as tabs of the main window. A child frame's logic object derives from the
// class its template names (FrameBase); its view is a window on the tab (ViewBase).
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/base/docview.h"
#include "platform/ui/mainframewnd.h"

// The tab of a child frame: owns the frame's logic object and its view.
class CChildPage : public wxPanel {
 public:
  explicit CChildPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) { SetSizer(new wxBoxSizer(wxVERTICAL)); }
  ~CChildPage() override;
  void Adopt(CMDIChildWnd* pFrame, CView* pView, wxWindow* pViewWnd);
  CMDIChildWnd* GetFrame() const { return m_pFrame.get(); }

 private:
  std::unique_ptr<CView> m_pView;
  std::unique_ptr<CMDIChildWnd> m_pFrame;
};

// A child frame whose window is a tab of the main window.
template <class FrameBase>
class TWxChildFrame : public FrameBase {
 public:
  explicit TWxChildFrame(CChildPage* pPage) : m_pPage(pPage) {}

  void ShowWindow(int nCmdShow) override {
    FrameBase::ShowWindow(nCmdShow);
    if (auto* main = CMainFrameWnd::Get(); main && !main->IsClosing() && nCmdShow != SW_HIDE)
      main->ActivateChildPage(m_pPage);
  }
  // The active child frame is the tab in front, whoever activated it (a tab click, a new frame,
  // the next-window command).
  void OnChildActivate() override {
    if (auto* main = CMainFrameWnd::Get(); main && !main->IsClosing()) main->ActivateChildPage(m_pPage);
    FrameBase::OnChildActivate();
  }
  void SetWindowText(const std::string& text) override {
    FrameBase::SetWindowText(text);
    if (auto* main = CMainFrameWnd::Get()) main->SetChildPageCaption(m_pPage, text);
  }
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override {
    if (pDoc && !pDoc->GetTitle().empty()) SetWindowText(pDoc->GetTitle());
    FrameBase::InitialUpdateFrame(pDoc, bMakeVisible);
  }
  BOOL DestroyWindow() override {
    if (!FrameBase::DestroyWindow()) return FALSE;
    if (CView* v = this->GetActiveView(); v && v->GetDocument()) v->GetDocument()->RemoveView(v);
    this->SetMDIFrame(nullptr);
    CChildPage* page = m_pPage;
    if (auto* main = CMainFrameWnd::Get()) main->RemoveChildPage(page);
    // The page owns this object: it goes after the current event.
    wxTheApp->CallAfter([page] { page->Destroy(); });
    return TRUE;
  }

 private:
  CChildPage* m_pPage;
};

// A view that is a plain window until its class gets a window of its own.
template <class ViewBase>
class TWxView : public ViewBase {
 public:
  explicit TWxView(wxWindow* parent) : m_pWnd(new wxPanel(parent, wxID_ANY)) {
    m_pWnd->SetBackgroundColour(*wxWHITE);
  }
  wxWindow* GetWnd() const { return m_pWnd; }

 private:
  wxWindow* m_pWnd;
};

// Makes the frame object and the view of a template on a page; the table is filled per class.
struct ChildMakers {
  std::function<CMDIChildWnd*(CChildPage*)> makeFrame;
  std::function<std::pair<CView*, wxWindow*>(CChildPage*)> makeView;
};
void RegisterFrameClass(const CRuntimeClass* pClass, std::function<CMDIChildWnd*(CChildPage*)> make);
void RegisterViewClass(const CRuntimeClass* pClass, std::function<std::pair<CView*, wxWindow*>(CChildPage*)> make);

template <class FrameBase>
void RegisterFrameClassT() {
  RegisterFrameClass(FrameBase::GetThisClass(), [](CChildPage* p) { return new TWxChildFrame<FrameBase>(p); });
}
template <class ViewBase>
void RegisterViewClassT() {
  RegisterViewClass(ViewBase::GetThisClass(), [](CChildPage* p) {
    auto* v = new TWxView<ViewBase>(p);
    return std::pair<CView*, wxWindow*>(v, v->GetWnd());
  });
}

// Installs the template factory that makes tabs from the registered classes.
void InstallChildFrameFactory();

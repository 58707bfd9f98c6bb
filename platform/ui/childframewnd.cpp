/*
 * Builds the tab, frame and view for a document from two tables of makers keyed by runtime class.
 * The factory looks up the template's two classes, so both must be registered before a document is
 * opened, or it returns null. The new page then owns the frame and view, which are linked to each
 * other, the document and the main window before the frame is activated.
 */
#include "childframewnd.h"

namespace {
std::map<const CRuntimeClass*, std::function<CMDIChildWnd*(CChildPage*)>>& FrameMakers() {
  static std::map<const CRuntimeClass*, std::function<CMDIChildWnd*(CChildPage*)>> m;
  return m;
}
std::map<const CRuntimeClass*, std::function<std::pair<CView*, wxWindow*>(CChildPage*)>>& ViewMakers() {
  static std::map<const CRuntimeClass*, std::function<std::pair<CView*, wxWindow*>(CChildPage*)>> m;
  return m;
}
}  // namespace

// Left to themselves, the members would go in reverse order of declaration, the frame first.
CChildPage::~CChildPage() {
  // The view goes before its frame, as windows do.
  m_pView.reset();
  m_pFrame.reset();
}

void CChildPage::Adopt(CMDIChildWnd* pFrame, CView* pView, wxWindow* pViewWnd) {
  m_pFrame.reset(pFrame);
  m_pView.reset(pView);
  if (pViewWnd) GetSizer()->Add(pViewWnd, 1, wxEXPAND);
  Layout();
}

void RegisterFrameClass(const CRuntimeClass* pClass, std::function<CMDIChildWnd*(CChildPage*)> make) {
  FrameMakers()[pClass] = std::move(make);
}

void RegisterViewClass(const CRuntimeClass* pClass, std::function<std::pair<CView*, wxWindow*>(CChildPage*)> make) {
  ViewMakers()[pClass] = std::move(make);
}

void InstallChildFrameFactory() {
  CDocTemplate::SetFrameFactory([](CDocTemplate* pTemplate, CDocument* pDoc) -> CFrameWnd* {
    // No page for a main window that is closing or going: its frame takes no children then.
    CMainFrameWnd* main = CMainFrameWnd::Get();
    if (!main || main->IsClosing()) return nullptr;
    auto fm = FrameMakers().find(pTemplate->GetFrameClass());
    auto vm = ViewMakers().find(pTemplate->GetViewClass());
    // Checked before anything is made, so a refusal leaves no page behind.
    if (fm == FrameMakers().end() || vm == ViewMakers().end()) return nullptr;

    auto* page = new CChildPage(main->GetNotebook());
    CMDIChildWnd* frame = fm->second(page);
    auto [view, viewWnd] = vm->second(page);
    page->Adopt(frame, view, viewWnd);
    frame->LoadFrame(pTemplate->GetResourceId(), 0, main->GetFrame());
    frame->SetMDIFrame(main->GetFrame());
    view->SetParentFrame(frame);
    frame->SetActiveView(view);
    pDoc->AddView(view);
    std::string caption = pDoc->GetTitle();
    if (caption.empty()) pTemplate->GetDocString(caption, CDocTemplate::windowTitle);
    main->AddChildPage(page, caption, frame);
    // Comes after AddChildPage because a TWxChildFrame passes its text on to the tab's caption.
    frame->SetWindowText(caption);
    main->GetFrame()->MDIActivate(frame);
    return frame;
  });
}

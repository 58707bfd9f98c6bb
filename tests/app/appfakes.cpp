/*
 * Makes document templates create fake child frames for as long as the factory lives. Each frame
 * is joined to its view, the main frame and the document, then kept in the factory's list.
 */
#include "appfakes.h"

#include "src/app/ovraview.h"

FakeChildFactory::FakeChildFactory() {
  makeView = [](const CRuntimeClass* c) -> CView* {
    if (c == CWQMQvView::GetThisClass()) return new CWQMQvView;
    if (c == COvraView::GetThisClass()) return new COvraView;
    if (auto* v = dynamic_cast<CView*>(c->CreateObject())) return v;
    return new FakeView;
  };
  CDocTemplate::SetFrameFactory([this](CDocTemplate* t, CDocument* d) -> CFrameWnd* {
    auto child = std::make_unique<FakeChild>();
    if (bViewsGoLater) child->pGoLater = &goLater;
    child->view.reset(makeView(t->GetViewClass()));
    child->LoadFrame(t->GetResourceId(), 0, nullptr);
    child->view->SetParentFrame(child.get());
    child->SetActiveView(child->view.get());
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) child->SetMDIFrame(main);
    d->AddView(child->view.get());
    children.push_back(std::move(child));
    return children.back().get();
  });
}

FakeChildFactory::~FakeChildFactory() {
  // The hook captures this, so it is removed first. Views then leave their documents before being
  // deleted, so no document keeps a pointer to a dead view.
  CDocTemplate::SetFrameFactory(nullptr);
  for (auto& c : children)
    if (c->view && c->view->GetDocument()) c->view->GetDocument()->RemoveView(c->view.get());
  for (auto& c : children) c->view.reset();
  children.clear();
  goLater.clear();
}

/*
 * Gives docking panes their windows through one factory shared by all panes, and passes on the
 * news that a pane's content was made. Install the factory before Create, which does not come back
 * later for a pane made without one.
 */
#include "dockbar.h"

const CRuntimeClass MDockingControlBar::classMDockingControlBar{"MDockingControlBar", RUNTIME_CLASS(CObject),
                                                               nullptr};

namespace {
PaneWindowFactory& Factory() {
  static PaneWindowFactory f;
  return f;
}

MDockingControlBar::ContentMadeHandler& ContentMade() {
  static MDockingControlBar::ContentMadeHandler fn;
  return fn;
}
}  // namespace

void MDockingControlBar::SetPaneWindowFactory(PaneWindowFactory fn) { Factory() = std::move(fn); }

void MDockingControlBar::SetContentMadeHandler(ContentMadeHandler fn) { ContentMade() = std::move(fn); }

void MDockingControlBar::OnContentMade() {
  if (ContentMade()) ContentMade()(this);
}

BOOL MDockingControlBar::Create(const T_PANE_CREATE& create) {
  m_strCaption = create.strCaption;
  m_nID = create.nID;
  if (!Factory()) return TRUE;
  IPaneWindow* p = Factory()(this, create);
  if (!p) return FALSE;
  // The owning pointer destroys any window made earlier; a refusal above leaves that one in place.
  m_ownedPaneWnd.reset(p);
  m_pPaneWnd = p;
  return TRUE;
}

void MDockingControlBar::DestroyPaneWindow() {
  // Cleared first, so code run by the window's destructor already finds the pane without a window.
  m_pPaneWnd = nullptr;
  m_ownedPaneWnd.reset();
}

MDockingControlBar::~MDockingControlBar() = default;

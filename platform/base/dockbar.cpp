#include "dockbar.h"

const CRuntimeClass MDockingControlBar::classMDockingControlBar{"MDockingControlBar", RUNTIME_CLASS(CObject),
                                                               nullptr};

namespace {
PaneWindowFactory& Factory() {
  static PaneWindowFactory f;
  return f;
}
}  // namespace

void MDockingControlBar::SetPaneWindowFactory(PaneWindowFactory fn) { Factory() = std::move(fn); }

BOOL MDockingControlBar::Create(const T_PANE_CREATE& create) {
  m_strCaption = create.strCaption;
  m_nID = create.nID;
  if (!Factory()) return TRUE;
  IPaneWindow* p = Factory()(this, create);
  if (!p) return FALSE;
  m_ownedPaneWnd.reset(p);
  m_pPaneWnd = p;
  return TRUE;
}

void MDockingControlBar::DestroyPaneWindow() {
  m_pPaneWnd = nullptr;
  m_ownedPaneWnd.reset();
}

MDockingControlBar::~MDockingControlBar() = default;

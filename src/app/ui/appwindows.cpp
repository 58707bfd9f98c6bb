#include "appwindows.h"

#include "platform/ui/childframewnd.h"
#include "src/app/ovraview.h"
#include "src/command/ui/commandpane.h"
#include "src/create/ui/wallheightwnd.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/ui/renderviewwnd.h"

void RegisterAppWindowClasses() {
  RegisterFrameClassT<CChildFrame>();
  RegisterFrameClassT<CMViewFrame>();
  RegisterFrameClassT<CGraphFrame>();
  RegisterFrameClassT<CTabGraphFrame>();
  RegisterFrameClassT<CWQMTabFrame>();

  RegisterRenderViewClassT<GKVWView>();
  RegisterViewClassT<COvraView>();
  RegisterViewClassT<CWQMGraphView>();
  RegisterViewClassT<CWQMVdView>();
  RegisterViewClassT<CWQMQvView>();
  RegisterViewClassT<CTablePreView>();
  RegisterViewClassT<CTableRebarView>();
  RegisterViewClassT<CTablePropView>();
  RegisterViewClassT<CTablePostView>();
  RegisterViewClassT<CTBPostView>();
  RegisterViewClassT<CGraphView>();
  RegisterViewClassT<CXYGraphView>();
  RegisterViewClassT<CTabedXYGraphView>();
  RegisterViewClassT<CTabedXYGraphFuncView>();
  RegisterViewClassT<C3DView>();
  RegisterViewClassT<CWQMFigureView>();
  RegisterViewClassT<CExpertOfferView>();
  RegisterViewClassT<COptimumDgnView>();
  RegisterViewClassT<COptimumSectView>();
  RegisterViewClassT<CAMRWordView>();
  RegisterViewClassT<CStartPageViewNew>();

  // The content of the command pane, made with the pane.
  RegisterCommandPaneContent();
  // The ribbon's window, made when the main frame creates its ribbon.
  RegisterRibbonWindow();
  // The wall-height dialog's window, made when a creation command first shows the dialog.
  RegisterWallHeightWindow();
}

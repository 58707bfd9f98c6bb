// The main model view. What it shows comes from the model libraries' view; the program adds
// only the print commands.
#pragma once

#include "platform/base/docview.h"
#include "platform/base/printpreview.h"
#include "src/common/commandids.h"
#include "src/frame/viewclasses.h"

class COvraView : public CView {
  DECLARE_DYNAMIC(COvraView)

 public:
  COvraView();

  // The standard print path, and the rendering view's own preview.
  virtual void OnFilePrint();
  virtual void OnFilePrintPreview();
};

// The figure view that the document opens for a titled figure drawing. When it goes, the
// building views of the model come back to the front.
class CWQMQvView : public CWQMFigureView {
  DECLARE_DYNAMIC(CWQMQvView)

 public:
  ~CWQMQvView() override;
};

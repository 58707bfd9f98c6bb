#include "ovraview.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"

// The run-time class names CView as its base, as its command map does.
const CRuntimeClass COvraView::classCOvraView{"COvraView", RUNTIME_CLASS(CView), nullptr};

const CRuntimeClass CWQMQvView::classCWQMQvView{"CWQMQvView", RUNTIME_CLASS(CWQMFigureView), nullptr};

CWQMQvView::~CWQMQvView() {
  // Nothing of this view is touched: the building views of the current model are activated in
  // the model's view order, so the last one ends active.
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  const std::vector<CView*> views = pDoc->GetViews();
  for (CView* v : views)
    if (v != this && v->IsKindOf(GKVWView::GetThisClass()))
      if (CFrameWnd* f = v->GetParentFrame()) f->ActivateFrame(-1);
}

COvraView::COvraView() {
  AddCommandMap({
      {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, [this](UINT) { OnFilePrint(); }},
      {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, [this](UINT) { OnFilePrintPreview(); }},
  });
}

void COvraView::OnFilePrint() {
  ModalRequest req;
  req.kind = "Print";
  RunModal(req);
}

void COvraView::OnFilePrintPreview() {
  ModalRequest req;
  req.kind = "PrintPreview";
  RunModal(req);
}

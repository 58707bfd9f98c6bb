/*
 * Pairs documents with frames and views for the program's windows and keeps track of which
 * template owns a menu handle. An owning template puts its handle on a process-wide list when it
 * is destroyed. A sharing template copies the handle of its owner when it is built and only
 * forgets it at the end, so one handle is listed once however many templates use it. The two table
 * getters build their rows on the first call and hand out the same constant data afterwards.
 */
#include "doctemplates.h"

#include "src/app/ovradoc.h"
#include "src/app/ovraview.h"
#include "src/frame/viewclasses.h"

namespace {
std::vector<HMENU>& DestroyedMenus() {
  // Local static, so the list is constructed before the first handle is pushed, whichever template
  // goes first.
  static std::vector<HMENU> v;
  return v;
}
}  // namespace

const std::vector<HMENU>& GetDestroyedTemplateMenus() { return DestroyedMenus(); }

// A template without a menu adds nothing to the list. The member is zeroed so that the base
// destructor, which runs next, finds no handle.
CExtMultiDocTemplate::~CExtMultiDocTemplate() {
  if (m_hMenuShared) DestroyedMenus().push_back(m_hMenuShared);
  m_hMenuShared = 0;
}

// The owner's handle is read once, here, so the owner must already hold its menu. A later change
// in the owner is not followed, and a null owner leaves this template without a menu.
CSharedMultiDocTemplate::CSharedMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                                 const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass,
                                                 const CDocTemplate* pMenuOwner)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  // The menu loaded for this template is dropped; the owner's is used.
  m_hMenuShared = pMenuOwner ? pMenuOwner->m_hMenuShared : 0;
}

// Clears the borrowed handle without listing it; the owner still holds it.
CSharedMultiDocTemplate::~CSharedMultiDocTemplate() { m_hMenuShared = 0; }

// The rows share one resource id and document class and differ in frame and view, so a row is told
// apart by its view class.
const std::vector<T_DOC_TEMPLATE_ROW>& GetModelTemplateRows() {
  static const std::vector<T_DOC_TEMPLATE_ROW> rows = {
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CMViewFrame), RUNTIME_CLASS(GKVWView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(COvraView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CWQMGraphView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CWQMVdView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CWQMQvView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTablePreView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTableRebarView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTablePropView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTablePostView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTBPostView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CGraphFrame), RUNTIME_CLASS(CGraphView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CGraphFrame), RUNTIME_CLASS(CXYGraphView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CTabGraphFrame), RUNTIME_CLASS(CTabedXYGraphView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CTabGraphFrame), RUNTIME_CLASS(CTabedXYGraphFuncView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(C3DView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CWQMTabFrame), RUNTIME_CLASS(CWQMFigureView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CExpertOfferView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(COptimumDgnView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(COptimumSectView)},
      {IDR_MODELTYPE, RUNTIME_CLASS(COvraDoc), RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CAMRWordView)},
  };
  return rows;
}

const T_DOC_TEMPLATE_ROW& GetStartPageTemplateRow() {
  static const T_DOC_TEMPLATE_ROW row{IDR_STARTPAGE, RUNTIME_CLASS(CStartDocument), RUNTIME_CLASS(CChildFrame),
                                      RUNTIME_CLASS(CStartPageViewNew)};
  return row;
}

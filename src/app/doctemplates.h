// The document templates of the program: which document, frame and view each kind of window
// pairs, in the order they are searched.
#pragma once

#include <vector>

#include "platform/base/docview.h"

inline constexpr UINT IDR_MODELTYPE = 10001;
inline constexpr UINT IDR_STARTPAGE = 103;

// The model document's strings and the start page's, as their resources give them.
inline constexpr const char* kModelDocString =
    "Calyra\n\nCalyra\nvelor Calyra Files (*.tvlq)\n.tvlq\nvelor Calyra.Document\nvelor Calyra.Document";
inline constexpr const char* kStartDocString =
    "Ovra\n\nOvra\nvelor Ovra Files (*.oqd)\n.oqd\nvelor Ovra.Document\nvelor Ovra.Document";

// A template that owns its menu.
class CExtMultiDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CExtMultiDocTemplate() override;
};

// A template that uses the menu of another template and never destroys it.
class CSharedMultiDocTemplate : public CDocTemplate {
 public:
  CSharedMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                          const CRuntimeClass* pViewClass, const CDocTemplate* pMenuOwner);
  ~CSharedMultiDocTemplate() override;
};

// Menus destroyed so far by the templates that own them (a shared menu must go only once).
const std::vector<HMENU>& GetDestroyedTemplateMenus();

// One row of the template table.
struct T_DOC_TEMPLATE_ROW {
  UINT nIDResource;
  const CRuntimeClass* pDocClass;
  const CRuntimeClass* pFrameClass;
  const CRuntimeClass* pViewClass;
};
// The 20 model templates, in order; the start page's template follows them when it is on.
const std::vector<T_DOC_TEMPLATE_ROW>& GetModelTemplateRows();
const T_DOC_TEMPLATE_ROW& GetStartPageTemplateRow();

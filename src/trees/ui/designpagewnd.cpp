#include "designpagewnd.h"

#include <wx/filename.h>

std::string LoadDesignPage(calyra::IWebView* pWeb, CDesignPage::EKind eKind) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pWeb || !pDoc) return {};
  const CDesignPage::T_PAGE_SOURCE source = CDesignPage::Resolve(eKind, pDoc->GetPathName());
  if (source.bFile) {
    pWeb->LoadURL(wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(source.strPath))));
    return source.strPath;
  }
  // A missing page file shows a page of our own rather than the browser's error page.
  if (!source.strHtml.empty()) pWeb->SetPage(wxString::FromUTF8(source.strHtml), wxString());
  return {};
}

// The design result pages that the design runs write beside the model: the expert offer page
// and the optimum design and optimum section pages, each titled by a message key. For a model
// "<folder>/<name>.<ext>" the expert offer page is "<folder>/<name>" followed by its file-name
// text, the two optimum pages "<folder>/<name>_Optimum/<name>" followed by theirs.
#pragma once

#include <string>

class CDesignPage {
 public:
  enum EKind { EXPERT_OFFER, OPTIMUM_DESIGN, OPTIMUM_SECT };

  static const char* GetTitleKey(EKind eKind);
  // The page file of a model file's path; empty for an empty path.
  static std::string GetPagePath(EKind eKind, const std::string& modelPath);
  // The page shown when the page file is missing: a small HTML page of our own naming it.
  static std::string MakeMissingPage(const std::string& pagePath);

  // What a view shows for a model: the page file when it exists (bFile), else our own page
  // (strHtml) saying it is missing; nothing for an empty model path.
  struct T_PAGE_SOURCE {
    bool bFile = false;
    std::string strPath;
    std::string strHtml;
  };
  static T_PAGE_SOURCE Resolve(EKind eKind, const std::string& modelPath);
};

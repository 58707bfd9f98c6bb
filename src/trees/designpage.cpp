/*
 * Derives a page's file path from the model path by text alone and supplies generated HTML when no
 * such file is on disk. Resolve joins the steps: GetPagePath names the file, the disk is asked for
 * it, and MakeMissingPage fills in when it is absent. Nothing is cached, so a page written later
 * is found by the next call.
 */
#include "designpage.h"

#include <filesystem>

#include "platform/base/msgdll.h"

const char* CDesignPage::GetTitleKey(EKind eKind) {
  switch (eKind) {
    case OPTIMUM_DESIGN:
      return "IDS_MAIN_SPV_OPTIMUM_DESIGN_PAGE";
    case OPTIMUM_SECT:
      return "IDS_MAIN_SPV_OPTIMUM_SECT_PAGE";
    default:
      return "IDS_MAIN_SPV_EXPERT_OFFER_PAGE";
  }
}

std::string CDesignPage::GetPagePath(EKind eKind, const std::string& modelPath) {
  if (modelPath.empty()) return {};
  const std::filesystem::path model(modelPath);
  const std::string folder = model.parent_path().string();
  const std::string name = model.stem().string();
  // A bare file name has no parent folder, and a leading "/" would move the page to the root:
  // "a.x" gives "a", while "/m/a.x" gives "/m/a".
  const std::string base = folder.empty() ? name : folder + "/" + name;
  switch (eKind) {
    case OPTIMUM_DESIGN:
      return base + "_Optimum/" + name + CMsgDll::pfuncLoadStr("IDS_DGN_OPTIMUM_DESIGN_HTML_FILENAME");
    case OPTIMUM_SECT:
      return base + "_Optimum/" + name + CMsgDll::pfuncLoadStr("IDS_DGN_OPTIMUM_SECT_HTML_FILENAME");
    default:
      return base + CMsgDll::pfuncLoadStr("IDS_DGN_EXPERT_OFFER_HTML_FILENAME");
  }
}

namespace {
// One pass over the input, so the "&" of an inserted entity is not escaped again: "a<b" becomes
// "a&lt;b".
std::string EscapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
}  // namespace

std::string CDesignPage::MakeMissingPage(const std::string& pagePath) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>" +
         EscapeHtml(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_DESIGN_PAGE_MISSING_s"), {pagePath})) +
         "</p><p>" + EscapeHtml(CMsgDll::pfuncLoadStr("IDS_MAIN_DESIGN_PAGE_MISSING_HINT")) + "</p></body></html>";
}

CDesignPage::T_PAGE_SOURCE CDesignPage::Resolve(EKind eKind, const std::string& modelPath) {
  T_PAGE_SOURCE source;
  source.strPath = GetPagePath(eKind, modelPath);
  if (source.strPath.empty()) return source;
  std::error_code ec;
  // With the error code this reports failure as false instead of throwing, so a path that cannot
  // be queried counts as missing.
  source.bFile = std::filesystem::is_regular_file(source.strPath, ec);
  if (!source.bFile) source.strHtml = MakeMissingPage(source.strPath);
  return source;
}

/*
 * Collects the TrueType family names from fontconfig into a sorted list and finds the first entry
 * of such a list that starts with a typed prefix.
 */
#include "src/reports/reportfontfaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>

std::vector<std::string> CReportFontFaces::TrueTypeFaces() {
  std::set<std::string> names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
  // A null configuration means fontconfig's current one; if either allocation failed, the list
  // stays null and the loop does not run.
  FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* format = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
    if (std::string(reinterpret_cast<const char*>(format)) != "TrueType") continue;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    // The strings belong to the font set, so they are copied before it is destroyed, and the set
    // drops families repeated by several styles.
    names.insert(reinterpret_cast<const char*>(family));
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return {names.begin(), names.end()};
}

int CReportFontFaces::SelectByPrefix(const std::vector<std::string>& faces, const std::string& prefix) {
  if (prefix.empty()) return -1;
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  for (size_t i = 0; i < faces.size(); ++i) {
    const std::string& f = faces[i];
    // Keeps std::equal from reading past a shorter name: for "arial n", "Arial" is skipped and
    // "Arial Narrow" matches.
    if (f.size() < prefix.size()) continue;
    if (std::equal(prefix.begin(), prefix.end(), f.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
      return static_cast<int>(i);
  }
  return -1;
}

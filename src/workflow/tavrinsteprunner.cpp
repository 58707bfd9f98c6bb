/*
 * Turns a step's command text into calls on one process-wide host pointer, and builds the path of
 * a step's model file. RunCommandList splits the list with SplitFields, first at commas and then
 * each entry at colons, and hands the entries it recognises to the host last given to Set. Without
 * a host the entries are parsed but have no effect, so Set must come before a run that should do
 * something.
 */
#include "tavrinsteprunner.h"

#include <algorithm>

#include "platform/base/textutil.h"
#include "platform/base/wndmsg.h"

namespace {
ITavrinStepHost* g_pStepHost = nullptr;
}  // namespace

ITavrinStepHost::~ITavrinStepHost() {
  // Only the host still installed clears the pointer, so destroying an older host after a new one
  // was set leaves the new one in place.
  if (g_pStepHost == this) g_pStepHost = nullptr;
}

ITavrinStepHost* ITavrinStepHost::Get() { return g_pStepHost; }

void ITavrinStepHost::Set(ITavrinStepHost* pHost) { g_pStepHost = pHost; }

int CTavrinStepRunner::SplitFields(std::string& text, std::vector<std::string>& fields, char sep, bool bUpper) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  fields.clear();
  if (text.empty()) return 0;
  const size_t n = static_cast<size_t>(std::count(text.begin(), text.end(), sep));
  // With n separators there are n + 1 slots, so nField stays in range; separators inside quotes
  // are counted too and merely leave unused slots at the end.
  fields.assign(n + 1, std::string());
  size_t nField = 0;
  bool bQuoted = false;
  for (const char c : text) {
    if (bQuoted) {
      if (c == '"')
        bQuoted = false;
      else
        fields[nField] += c;
    } else if (c == sep) {
      if (nField + 1 > n) break;
      ++nField;
    } else if (c == '"') {
      bQuoted = true;
    } else {
      fields[nField] += c;
    }
  }
  int nCount = static_cast<int>(nField) + 1;
  // "A,B," ends with nField 2 and an empty last slot, so the count is 2; an empty field in the
  // middle still counts.
  if (fields[nField].empty()) --nCount;
  for (int i = 0; i < nCount; ++i) {
    std::string& f = fields[static_cast<size_t>(i)];
    f = calyra::Trim(f);
    if (bUpper)
      std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  return nCount;
}

bool CTavrinStepRunner::RunCommandList(const std::string& list) {
  std::string text = list;
  std::vector<std::string> entries;
  const int nCount = SplitFields(text, entries, ',', false);
  // "CMD:a,CMD:b" has one comma and two fields and passes; a trailing or a quoted comma makes the
  // numbers differ, and the list is refused before any entry runs.
  if (nCount < 1 || nCount != static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1) return false;
  ITavrinStepHost* pHost = ITavrinStepHost::Get();
  for (int i = 0; i < nCount; ++i) {
    std::string entry = entries[static_cast<size_t>(i)];
    std::vector<std::string> f;
    const int nFields = SplitFields(entry, f, ':', false);
    if (nFields < 2 || nFields != static_cast<int>(std::count(entry.begin(), entry.end(), ':')) + 1) continue;
    if (!pHost) continue;
    if (f[0] == "CMD" && nFields == 2) {
      pHost->TypeCommandLine(f[1]);
    } else if (f[0] == "GRID" && nFields == 3 && f[1] == "ON") {
      const UINT nKey = pHost->FindTracingLineKey(f[2]);
      if (nKey == 0 || !pHost->HasModelView()) continue;
      // Everything is hidden first, so the named line is the only one left showing.
      pHost->HideAllTracingLines();
      pHost->ShowTracingLine(nKey);
      pHost->RedrawModelView();
      // The point grid would hide the one line shown: the button turns it off.
      if (pHost->IsPointGridChecked()) ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, ID_POINT_GRID, 0);
    } else if (f[0] == "GRID" && nFields == 3 && f[1] == "OFF") {
      // An unknown name still leads to a redraw here, whereas ON leaves the view untouched for it.
      const UINT nKey = pHost->FindTracingLineKey(f[2]);
      if (!pHost->HasModelView()) continue;
      if (nKey != 0 && pHost->IsTracingLineShown(nKey)) pHost->HideTracingLine(nKey);
      pHost->RedrawModelView();
    }
  }
  // True tells only that the list was well formed; skipped entries do not change it.
  return true;
}

std::string CTavrinStepRunner::GetStepFilePath(const std::string& contentFolder, const std::string& step) {
  std::string name = step;
  std::replace(name.begin(), name.end(), '\\', '/');
  // A plain file name only: the step file lies in the subject's own "WYK/" folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return {};
  std::string folder = contentFolder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // "C" and "S1" give "C/WYK/S1.wyk"; an empty content folder gives just "S1.wyk".
  return folder.empty() ? name + ".wyk" : folder + "WYK/" + name + ".wyk";
}

/*
 * Runs the choice of printer as one RunModal exchange: the members are written into the request as
 * text, and after IDOK the answer is read back into them. Any other code leaves pages, copies and
 * orientation as they were, though an empty printer list or name has already been filled in.
 */
#include "platform/base/printerdialog.h"

#include <algorithm>
#include <charconv>

#include "platform/base/modal.h"

namespace {

// The value changes only when the whole text is an integer that fits: "12" is taken, while "12a",
// "+5", an empty text or a missing key keeps the old one.
void ReadPrinterInt(const ModalResult& r, const char* key, int& value) {
  auto it = r.values.find(key);
  if (it == r.values.end()) return;
  int n = 0;
  const char* first = it->second.data();
  const char* last = first + it->second.size();
  auto [p, ec] = std::from_chars(first, last, n);
  if (ec == std::errc() && p == last) value = n;
}

}  // namespace

CPrinterDialog::CPrinterDialog() : m_settings(AppPrinterSettings()) {}

int CPrinterDialog::DoModal() {
  if (m_printers.empty()) m_printers = ListPrinters();
  // ListPrinters puts the system's default queue first, so with its list an empty name becomes
  // that default.
  if (m_settings.printer.empty() && !m_printers.empty()) m_settings.printer = m_printers.front();
  ModalRequest req;
  req.kind = "CPrinterDialog";
  std::string list;
  for (const std::string& name : m_printers) list += name + "\n";
  req.params["printers"] = list;
  req.params["printer"] = m_settings.printer;
  req.params["from"] = std::to_string(m_nFromPage);
  req.params["to"] = std::to_string(m_nToPage);
  req.params["min"] = std::to_string(m_nMinPage);
  req.params["max"] = std::to_string(m_nMaxPage);
  req.params["copies"] = std::to_string(m_nCopies);
  req.params["printToFile"] = m_bPrintToFile ? "1" : "0";
  req.params["orientation"] = std::to_string(m_settings.orientation);
  if (m_bNoPageNums) req.params["noPageNums"] = "1";
  if (m_bNoSelection) req.params["noSelection"] = "1";
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return IDCANCEL;
  auto it = r.values.find("printer");
  if (it != r.values.end() && std::find(m_printers.begin(), m_printers.end(), it->second) != m_printers.end())
    m_settings.printer = it->second;
  ReadPrinterInt(r, "from", m_nFromPage);
  ReadPrinterInt(r, "to", m_nToPage);
  ReadPrinterInt(r, "copies", m_nCopies);
  m_nCopies = std::max(1, m_nCopies);
  int nOrientation = m_settings.orientation;
  ReadPrinterInt(r, "orientation", nOrientation);
  // Read into a local first, so that a number such as 5 is dropped instead of stored.
  if (nOrientation == DMORIENT_PORTRAIT || nOrientation == DMORIENT_LANDSCAPE) m_settings.orientation = nOrientation;
  it = r.values.find("printToFile");
  if (it != r.values.end()) m_bPrintToFile = it->second == "1";
  return IDOK;
}

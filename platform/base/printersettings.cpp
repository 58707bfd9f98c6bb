/*
 * Lists the printers on offer and turns a settings record into a print target. Names come from
 * CUPS, the PDF entry and the program's own registrations. CreatePrintTarget tries PDF first, then
 * a registered printer, then the installed factory, and gives null when none applies.
 */
#include "platform/base/printersettings.h"

#include <cups/cups.h>
#include <strings.h>

#include <utility>

#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"

namespace {
PrinterTargetFactory& PrinterFactorySlot() {
  static PrinterTargetFactory s_fn = nullptr;
  return s_fn;
}

// Built on first use, so a registration made during another file's static initialisation finds the
// list ready.
std::vector<std::pair<std::string, PrinterTargetFactory>>& ProgramPrinters() {
  static std::vector<std::pair<std::string, PrinterTargetFactory>> s_printers;
  return s_printers;
}

// Ignores letter case: "fax" finds a printer registered as "Fax".
PrinterTargetFactory FindProgramPrinter(const std::string& name) {
  for (const auto& [printer, fn] : ProgramPrinters())
    if (printer.size() == name.size() && strcasecmp(printer.c_str(), name.c_str()) == 0) return fn;
  return nullptr;
}
}  // namespace

std::string PdfPrinterName() { return CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTER_PDF_FILE"); }

// An empty name counts as PDF, so settings without a chosen printer still get a target.
bool CPrinterSettings::IsPdf() const { return printer.empty() || printer == PdfPrinterName(); }

CPrinterSettings& AppPrinterSettings() {
  static CPrinterSettings s_settings;
  return s_settings;
}

std::vector<std::string> ListPrinters() {
  std::vector<std::string> names;
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests(&dests);
  for (int i = 0; i < n; ++i) {
    // A CUPS instance is another set of options for the same queue; skipping it avoids listing
    // that queue again.
    if (dests[i].instance) continue;
    if (dests[i].is_default)
      names.insert(names.begin(), dests[i].name);
    else
      names.push_back(dests[i].name);
  }
  cupsFreeDests(n, dests);
  names.push_back(PdfPrinterName());
  for (const auto& [printer, fn] : ProgramPrinters()) names.push_back(printer);
  return names;
}

std::unique_ptr<IPrintTarget> CreatePrintTarget(const CPrinterSettings& settings) {
  if (settings.IsPdf()) return std::make_unique<CPdfPrintTarget>(settings);
  if (PrinterTargetFactory fn = FindProgramPrinter(settings.printer)) return fn(settings);
  if (PrinterFactorySlot()) return PrinterFactorySlot()(settings);
  return nullptr;
}

void SetPrinterTargetFactory(PrinterTargetFactory fn) { PrinterFactorySlot() = fn; }

// Registering the same name again replaces its factory in place, so ListPrinters does not repeat
// it.
void RegisterProgramPrinter(const std::string& name, PrinterTargetFactory fn) {
  for (auto& entry : ProgramPrinters())
    if (entry.first == name) {
      entry.second = fn;
      return;
    }
  ProgramPrinters().emplace_back(name, fn);
}

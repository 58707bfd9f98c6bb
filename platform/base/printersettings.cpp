#include "platform/base/printersettings.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <strings.h>

#include <utility>

#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"

namespace {
PrinterTargetFactory& PrinterFactorySlot() {
  static PrinterTargetFactory s_fn = nullptr;
  return s_fn;
}

std::vector<std::pair<std::string, PrinterTargetFactory>>& ProgramPrinters() {
  static std::vector<std::pair<std::string, PrinterTargetFactory>> s_printers;
  return s_printers;
}

// The printing system's library is opened when the printers are first listed, not with the
// program: it and what it pulls in (encryption, service discovery) take a share of the start.
// Without it the system lists no printers.
struct CPrintingLibrary {
  decltype(&cupsGetDests) getDests = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
};

const CPrintingLibrary& PrintingLibrary() {
  static const CPrintingLibrary s_lib = [] {
    CPrintingLibrary lib;
    void* handle = ::dlopen(CALYRA_CUPS_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return lib;
    lib.getDests = reinterpret_cast<decltype(&cupsGetDests)>(::dlsym(handle, "cupsGetDests"));
    lib.freeDests = reinterpret_cast<decltype(&cupsFreeDests)>(::dlsym(handle, "cupsFreeDests"));
    if (lib.getDests == nullptr || lib.freeDests == nullptr) {
      ::dlclose(handle);
      return CPrintingLibrary{};
    }
    return lib;
  }();
  return s_lib;
}

PrinterTargetFactory FindProgramPrinter(const std::string& name) {
  for (const auto& [printer, fn] : ProgramPrinters())
    if (printer.size() == name.size() && strcasecmp(printer.c_str(), name.c_str()) == 0) return fn;
  return nullptr;
}
}  // namespace

std::string PdfPrinterName() { return CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTER_PDF_FILE"); }

bool CPrinterSettings::IsPdf() const { return printer.empty() || printer == PdfPrinterName(); }

CPrinterSettings& AppPrinterSettings() {
  static CPrinterSettings s_settings;
  return s_settings;
}

std::vector<std::string> ListPrinters() {
  std::vector<std::string> names;
  if (const CPrintingLibrary& lib = PrintingLibrary(); lib.getDests != nullptr) {
    cups_dest_t* dests = nullptr;
    const int n = lib.getDests(&dests);
    for (int i = 0; i < n; ++i) {
      if (dests[i].instance) continue;
      if (dests[i].is_default)
        names.insert(names.begin(), dests[i].name);
      else
        names.push_back(dests[i].name);
    }
    lib.freeDests(n, dests);
  }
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

void RegisterProgramPrinter(const std::string& name, PrinterTargetFactory fn) {
  for (auto& entry : ProgramPrinters())
    if (entry.first == name) {
      entry.second = fn;
      return;
    }
  ProgramPrinters().emplace_back(name, fn);
}

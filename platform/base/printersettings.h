// The application's printer defaults: the chosen printer and its page setup. A print job copies
// them, so what the job's dialog changes does not stay unless the job hands it back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/printtarget.h"

struct CPrinterSettings {
  std::string printer;      // a queue's name; empty or the PDF entry: a PDF file
  int orientation = DMORIENT_PORTRAIT;
  std::string paperName = "A4";
  double paperWidthMM = 210.0;  // the sheet upright
  double paperHeightMM = 297.0;
  int resolution = 600;  // dots per inch

  bool IsPdf() const;
  bool operator==(const CPrinterSettings&) const = default;
};

// The name of the PDF entry of the printer list.
std::string PdfPrinterName();
// The application's one record.
CPrinterSettings& AppPrinterSettings();

// The printers to choose from: the system's queues (the default one first), the PDF file, then
// the program's own printers.
std::vector<std::string> ListPrinters();

class IPrintTarget;
// Makes the target of a job's printer: the PDF file target for the PDF entry, the printer target
// that the window layer installs for a queue (none without it).
std::unique_ptr<IPrintTarget> CreatePrintTarget(const CPrinterSettings& settings);
using PrinterTargetFactory = std::unique_ptr<IPrintTarget> (*)(const CPrinterSettings& settings);
void SetPrinterTargetFactory(PrinterTargetFactory fn);
// A printer of the program itself (the capture printer): listed after the PDF file, its factory
// makes the targets of its jobs (the name is compared without regard to case).
void RegisterProgramPrinter(const std::string& name, PrinterTargetFactory fn);

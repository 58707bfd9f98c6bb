// The printers the program offers: the system's, then its own.
#include "platform/base/printersettings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/loadedlibraries.h"

namespace {

// Taken before any test runs: the libraries loaded with the program.
const bool g_printingLibraryAtStart = IsLibraryLoaded("libcups");

TEST(Printers, ThePrintingSystemIsOpenedWhenThePrintersAreFirstListed) {
  EXPECT_FALSE(g_printingLibraryAtStart);
  const std::vector<std::string> printers = ListPrinters();
  EXPECT_TRUE(IsLibraryLoaded("libcups"));
  EXPECT_NE(std::find(printers.begin(), printers.end(), PdfPrinterName()), printers.end());
}

}  // namespace

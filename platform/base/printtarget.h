// Where a print job goes: a printer, a PDF file or a test's fake. A job starts a document, draws
// each page on the target's canvas between StartPage and EndPage, and ends or aborts the document.
// The canvas of a page starts in device pixels (0, 0 to the printable width and height); a page
// model in its own units scales by the real resolution (dpi / 1440 for twips).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/canvas.h"

inline constexpr int SP_ERROR = -1;
inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;

// What a page model reads of the device.
struct CPrintDeviceCaps {
  double paperWidthMM = 210.0;  // as the sheet lies: landscape swaps the sides
  double paperHeightMM = 297.0;
  int horzRes = 0;  // printable width and height, device pixels
  int vertRes = 0;
  int dpiX = 600;
  int dpiY = 600;
  int orientation = DMORIENT_PORTRAIT;
};

class IPrintTarget {
 public:
  virtual ~IPrintTarget() = default;
  // Above 0 when the document started; SP_ERROR when it could not. The output file is empty for
  // a printer and names the file otherwise.
  virtual int StartDoc(const std::string& docName, const std::filesystem::path& output) = 0;
  virtual int StartPage() = 0;
  // 0 or below is an error: the job is to be aborted.
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
  virtual int AbortDoc() = 0;
  // The canvas of the running page, null outside a page.
  virtual ICanvas* GetPageCanvas() = 0;
  virtual CPrintDeviceCaps GetDeviceCaps() const = 0;
  // The paper of the pages started from now on lies as given (DMORIENT_...); false when the
  // target keeps the paper of its document for every page.
  virtual bool SetPageOrientation(int /*orientation*/) { return false; }
};

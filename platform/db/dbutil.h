// The model library's text model files: the import of a sister structure-design file (a "WYK"
// file) or a text model (".kxf") into the open model, and their export. The utility registers
// itself; null while there is none.
#pragma once

#include <string>

#include "platform/base/types.h"

class IDBUtil {
 public:
  virtual ~IDBUtil();
  // The registered utility, or null.
  static IDBUtil* Instance();
  // Registers the utility (null unregisters); the caller keeps it alive.
  static void SetInstance(IDBUtil* p);

  // Imports the file into the open model, the grammar chosen by its extension; nOption 0 is
  // the plain import, 1 the replay of a file by the tools (the same reading).
  virtual BOOL ImportWYKFile(const std::string& path, int nOption) = 0;
  // Asks for the file, then imports it.
  virtual BOOL ImportWYKFileWithDialog() = 0;
  // Asks for a ".wyk" file and writes the open model into it.
  virtual BOOL ExportWYKFileWithDialog() { return FALSE; }
  // Asks for a ".kxf" file and writes the open model into it; nOption is not read.
  virtual BOOL ExportKxfFileWithDialog(int /*nOption*/) { return FALSE; }
  // Writes the open model to the path, the grammar chosen by its extension (".wyk", else a
  // text model); nOption is not read.
  virtual BOOL ExportTextModelFile(const std::string& /*path*/, int /*nOption*/) { return FALSE; }
};

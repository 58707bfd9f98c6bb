// The model library's import of a sister structure-design file (a "WYK" file) into the open
// model. The importer registers itself; null while there is none.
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

  // Imports the file into the open model; nOption 0 is the plain import.
  virtual BOOL ImportWYKFile(const std::string& path, int nOption) = 0;
  // Asks for the file, then imports it.
  virtual BOOL ImportWYKFileWithDialog() = 0;
};

// The model library's utility for text model files: imports a ".kxf" or ".wyk" file into the
// open model (CKxfImport) and writes the open model as either (CKxfExport). The program
// registers one instance as IDBUtil and tells it where "*COMMAND" lines are typed.
#pragma once

#include <string>

#include "dbutil.h"
#include "kxfimport.h"

class CTextModelUtil : public IDBUtil {
 public:
  // The grammar of a path by its extension (case ignored): ".wyk" or ".kxf"; FALSE for another.
  static bool GrammarOfPath(const std::string& path, ETextGrammar& grammar);

  // Where a ".wyk" file's "*COMMAND" lines go (the command line); none: they are not typed.
  void SetCommandSink(CKxfImport::CommandSink fn) { m_sink = std::move(fn); }

  BOOL ImportWYKFile(const std::string& path, int nOption) override;
  BOOL ImportWYKFileWithDialog() override;
  BOOL ExportWYKFileWithDialog() override;
  BOOL ExportKxfFileWithDialog(int nOption) override;
  BOOL ExportTextModelFile(const std::string& path, int nOption) override;

 private:
  CKxfImport::CommandSink m_sink;
};

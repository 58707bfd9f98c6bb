/*
 * Joins one shared text model utility to the command line, the IDBUtil interface and the
 * document's file operations, whose handlers fetch it through GetUtil.
 */
#include "textmodeltargets.h"

#include "platform/db/textmodelutil.h"
#include "src/app/doctargets.h"
#include "src/command/commandhelper.h"

CTextModelUtil& CTextModelTargets::GetUtil() {
  // Lives until the program ends, so the address given to IDBUtil stays valid.
  static CTextModelUtil util;
  return util;
}

void CTextModelTargets::Install() {
  CTextModelUtil& util = GetUtil();
  util.SetCommandSink([](const std::string& line) { CCommandHelper::GetInstance()->OnCommandLineInput(line, TRUE); });
  IDBUtil::SetInstance(&util);
  CFileOpRegistry& ops = CDocTargets::Get().fileOps;
  ops.Register(OP_IMPORT_WYK, [](int) { return GetUtil().ImportWYKFileWithDialog(); });
  ops.Register(OP_EXPORT_WYK, [](int) { return GetUtil().ExportWYKFileWithDialog(); });
  ops.Register(OP_EXPORT_KXF, [](int nArg) { return GetUtil().ExportKxfFileWithDialog(nArg); });
}

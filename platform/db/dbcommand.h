// Steps. A step is begun with SetCmd, collects the record changes made while it is open, and
// ends with Commit (one undo entry, one broadcast of update code 3) or Cancel (every record
// back as it was, no broadcast).
//
// Steps nest: a step begun while another is open on the same database joins it. Committing
// the inner one only closes it; cancelling it takes back everything the outer step has done
// so far, and the outer step then refuses further writes and its Commit returns FALSE.
// A CDBCommand that goes out of scope still open cancels; prefer CDBCommandGuard, which
// commits at the end of its scope and cancels when the scope is left by an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/types.h"

class DB_CDataBase;

class CDBCommand {
 public:
  explicit CDBCommand(DB_CDataBase* pDB);
  ~CDBCommand();
  CDBCommand(const CDBCommand&) = delete;
  CDBCommand& operator=(const CDBCommand&) = delete;

  // Names the step and begins it (or joins the open one, whose name stays). The last two
  // arguments are reserved and ignored. FALSE without a database, when this command is already
  // open, or when the open step it would join was cancelled from inside.
  BOOL SetCmd(const std::string& strText, int nKind, int nUndoCode, int nReserved1 = 0, int nReserved2 = 0);
  // TRUE when the step ended well: the outer step was committed (pushed and broadcast when it
  // changed something), or the inner step was closed inside a live outer step.
  BOOL Commit();
  // Takes back the whole step (an inner one: the whole outer step). FALSE when not open.
  BOOL Cancel();

  BOOL IsOpen() const;
  BOOL IsJoined() const { return m_bJoined ? TRUE : FALSE; }
  DB_CDataBase* GetDB() const { return m_pDB; }

 private:
  DB_CDataBase* m_pDB;
  std::uint64_t m_nStepId = 0;  // 0 when not open
  bool m_bJoined = false;
};

// A step that lives on the stack: begun by the constructor, committed by the destructor, or
// cancelled when the scope is left by an exception or Cancel was called.
class CDBCommandGuard {
 public:
  CDBCommandGuard(DB_CDataBase* pDB, const std::string& strText, int nKind = 0, int nUndoCode = 0);
  ~CDBCommandGuard();
  CDBCommandGuard(const CDBCommandGuard&) = delete;
  CDBCommandGuard& operator=(const CDBCommandGuard&) = delete;
  static void* operator new(std::size_t) = delete;
  static void* operator new[](std::size_t) = delete;

  BOOL IsOpen() const { return m_cmd.IsOpen(); }
  // Ends the step early; the destructor then does nothing.
  BOOL Commit() { return m_cmd.Commit(); }
  BOOL Cancel() { return m_cmd.Cancel(); }

 private:
  CDBCommand m_cmd;
  int m_nUncaught;
};

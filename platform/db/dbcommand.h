// Steps. A step is named with SetCmd, opened with Begin (or the database's BeginCommand /
// BeginTransaction, which are the same thing), collects the record changes made while it is
// open, and ends with Commit (one undo entry, one broadcast of update code 3) or Cancel (every
// record back as it was, no broadcast).
//
// Steps nest: a step begun while another is open on the same database joins it as a
// savepoint. Committing the inner one only closes the savepoint; cancelling it takes back what
// was done since it began, and the outer step goes on. Only the outermost Commit makes an
// undo entry and broadcasts; a step that changed nothing makes neither.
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

  // Names the step: its text (shown by the undo list), kind, a reserved value, a count and the
  // undo code of its main table. Stores the values; FALSE while the step is open.
  BOOL SetCmd(const std::string& strText, int nKind, int nReserved, int nCount, int nUndoCode);
  // Marks the step as one that leaves no undo entry: its commit empties the database's undo and
  // redo lists instead of pushing an entry (it still broadcasts). Only the outermost step's
  // mark counts. Stores the mark; FALSE while the step is open.
  BOOL SetNoUndoEntry(bool bNoUndoEntry);
  bool IsNoUndoEntry() const { return m_bNoUndoEntry; }
  // Opens the step (or a savepoint of the open one, whose name stays). FALSE without a
  // database or when this command is already open.
  BOOL Begin();
  // Tests only: the next nCount calls of Begin, on any command, are refused as if the
  // database could not open a step (0 ends the refusals).
  static void RefuseNextBeginsForTest(int nCount);
  // TRUE when the step ended well: the outermost step was committed (pushed and broadcast when
  // it changed something), or an inner savepoint was closed.
  BOOL Commit();
  // Takes back what the step did since it began (an inner one: only its own part). FALSE when
  // not open.
  BOOL Cancel();

  BOOL IsOpen() const;
  BOOL IsJoined() const { return m_bJoined ? TRUE : FALSE; }
  DB_CDataBase* GetDB() const { return m_pDB; }

  const std::string& GetText() const { return m_strText; }
  int GetKind() const { return m_nKind; }
  int GetReserved() const { return m_nReserved; }
  int GetCount() const { return m_nCount; }
  int GetUndoCode() const { return m_nUndoCode; }

 private:
  DB_CDataBase* m_pDB;
  std::string m_strText;
  int m_nKind = 0;
  int m_nReserved = 0;
  int m_nCount = 0;
  int m_nUndoCode = 0;
  std::uint64_t m_nStepId = 0;  // 0 when not open
  std::size_t m_nSavepoint = 0;  // where this command's own changes begin
  bool m_bJoined = false;
  bool m_bNoUndoEntry = false;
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

// What one step changed: the record operations in the order they happened, and the hint of
// update code 3 that a commit, an undo or a redo broadcasts.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/updatebus.h"

class DB_CDataBase;

// Record operations. A table's undo code of an operation is its class id * 10 + the operation
// (so UR_XXXX_ADD = id*10+1, _DEL = +2, _MFD = +3, _CMD = +5; 4 is kept for a later _MFS).
enum EDBOperation : int {
  DBOP_ADD = 1,
  DBOP_DEL = 2,
  DBOP_MFD = 3,
  DBOP_MFS = 4,
  DBOP_CMD = 5,
  // A write of a whole table (see T_DB_CHANGE); never an undo code of its own.
  DBOP_TABLE = 6,
};

// One record's part in a whole-table write: its key and the operation it amounts to.
struct T_DB_KEY_OP {
  UINT nKey = 0;
  int nOp = 0;  // DBOP_ADD, DBOP_DEL or DBOP_MFD
};

// One record operation inside a step, with the record before and after it (an empty value
// means "no record under that key"), so that cancel, undo and redo restore it exactly.
//
// A whole-table write (nOp DBOP_TABLE, nKey 0) holds instead, in before, the table's records on
// the other side of it: those before it while it is applied, those after it while it is undone
// (cancel, undo and redo exchange them with the table's; after stays empty). keyOps lists, in
// the order they are announced, the record operations it amounts to: listeners hear of it as
// of those.
struct T_DB_CHANGE {
  UINT nClassID = 0;
  UINT nKey = 0;
  int nOp = 0;        // DBOP_ADD, DBOP_DEL, DBOP_MFD or DBOP_TABLE
  int nUndoCode = 0;  // the table's undo code of nOp (0 for DBOP_TABLE)
  std::any before;
  std::any after;
  std::shared_ptr<const std::vector<T_DB_KEY_OP>> keyOps;
};

// One changed record as a listener sees it.
struct T_DB_CHANGE_ITEM {
  UINT nClassID = 0;
  UINT nKey = 0;
  int nUndoCode = 0;
};

// The hint of update code 3. The base's codes list the undo codes of the operations in the
// order they were applied, with runs of the same code merged into one (a step that adds a
// hundred points lists UR_PONT_ADD once); items lists every record with its code. An undo
// applies the step backwards and reports each operation as its inverse (an undone add as a
// delete, an undone delete as an add, a modify as a modify).
struct T_UPDATE_DBCHANGES : public T_UPDATE_UNDOCODES {
  DB_CDataBase* pDB = nullptr;
  std::vector<T_DB_CHANGE_ITEM> items;
};

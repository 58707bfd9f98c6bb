// The developer dialog's consistency checks of the modelling database. They print warnings to
// the command message window and change nothing; without a database, or without the tables they
// read, they do nothing and print nothing.
#pragma once

class DB_CDataBase;

class CDebugModelChecks {
 public:
  enum : int { SLAB_INNER = 0, SLAB_OVERLAP = 1 };

  // Slabs of one story that lie inside each other (SLAB_INNER: a slab wholly within another's
  // outline) or overlap (SLAB_OVERLAP: a corner of either strictly inside the other). One line
  // "[경고] 겹치는 슬래브가 있습니다: m, k" per slab m and other slab k, numbers as the user sees
  // them; the slabs of a story are taken from the last to the first.
  static void CheckSlabs(const DB_CDataBase* pDB, int nMode);
};

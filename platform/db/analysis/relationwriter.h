// Writes what a generation leaves in the modelling database, inside the open step: the
// relations (added, changed or deleted so that the table holds exactly the generation's), the
// short records of the analysis members, and the member groups' relation keys that no longer
// name a relation (taken out of their groups). The relations move from the generation's
// context into the table, which is where they are read afterwards.
#pragma once

#include "platform/base/types.h"

class DB_CDataBase;
class CAnalysisBuild;

class CAnalysisRelationWriter {
 public:
  explicit CAnalysisRelationWriter(DB_CDataBase* pDB) : m_pDB(pDB) {}

  // FALSE when a write was refused (the caller cancels the step). build.relations is empty
  // afterwards.
  BOOL Write(CAnalysisBuild& build);
  // TRUE when the write changed a member group.
  BOOL IsGroupChanged() const { return m_bGroupChanged ? TRUE : FALSE; }

 private:
  DB_CDataBase* m_pDB;
  bool m_bGroupChanged = false;
};

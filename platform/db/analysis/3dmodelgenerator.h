// The analysis-model generator: turns the modelling database into the analysis model of the
// result database and the relations of the modelling database. docs/results.md ("Analysis
// model") gives the rules.
#pragma once

#include <string>

#include "platform/base/types.h"

class CDBDoc;
class CAnalysisBuild;

class C3DModelGenerator {
 public:
  static C3DModelGenerator* Get3DModelGenerator();

  // Makes the analysis model of the document's model. nReserved is not read; nVerbose 1 prints
  // a summary line, 0 only failures. Nonzero on success (also when the model is unchanged since
  // the last generation and nothing was written).
  BOOL GenerateDesignModel(int nReserved, int nVerbose);
  BOOL GenerateDesignModel(CDBDoc* pDoc, int nReserved, int nVerbose);

  // TRUE while relations exist and the model is the one they were generated from.
  static BOOL IsAutoMembTypeMode(CDBDoc* pDoc);

  // Builds the analysis model in memory without writing anything; false with the failure in
  // the context.
  static bool Build(CAnalysisBuild& build);
};

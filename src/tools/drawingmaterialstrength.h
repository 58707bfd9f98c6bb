// The material-strength section of the drawing-data file ("*MATERIAL-STRENTH", spelled so in
// the file): the concrete and steel materials of every story per member kind, the bar grades,
// the steel materials and the piles, from the analysis model and the design defaults.
#pragma once

#include <string>
#include <vector>

#include "drawingdatatext.h"
#include "platform/base/types.h"

class DB_CDataBase;

class CDrawingMaterialStrength {
 public:
  // The member kinds of a story line, in the order they are written.
  enum EKind { KIND_SLAB, KIND_BEAM, KIND_COLUMN, KIND_WALL, KIND_BRACE, KIND_COUNT };

  // dToMillimetre turns a length of the databases into millimetres.
  CDrawingMaterialStrength(DB_CDataBase* pModel, DB_CDataBase* pPost, double dToMillimetre)
      : m_pModel(pModel), m_pPost(pPost), m_dToMm(dToMillimetre) {}

  // Writes the section; 1 when it was written whole, 0 when a table is missing (nothing
  // written) or the design defaults hold no record (the section ends after the story lines).
  int Write(CDrawingDataText& out) const;

  // The kind of an analysis member type; KIND_COUNT for a type of no kind.
  static EKind KindOfType(int nMembType);
  // The material keys of the story's analysis members of a kind, sorted, each once.
  std::vector<UINT> GetSortedMatlKeys(UINT nStorK, EKind kind) const;
  // The names of the materials, joined by ", " in the order given.
  std::string CombineNames(const std::vector<UINT>& matls) const;
  // The names of the steel materials of the model, in key order.
  std::vector<std::string> GetSteelNames() const;
  // The number of pile kinds the analysis model holds.
  int CountFoundationKinds() const;

 private:
  DB_CDataBase* m_pModel;
  DB_CDataBase* m_pPost;
  double m_dToMm;
};

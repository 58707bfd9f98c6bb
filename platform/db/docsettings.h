// The unit and tolerance settings of a model document, saved with the model.
//
// Length unit codes: 0 mm, 1 cm, 2 m. Force unit codes: 0 kgf, 1 N, 2 kN, 3 tonf.
// The tolerances are kept in millimetres (unit 0) whatever the current unit is.
#pragma once

#include "dbarchive.h"

struct T_DOC_SETTINGS {
  static constexpr int LENGTH_MM = 0;
  static constexpr int LENGTH_CM = 1;
  static constexpr int LENGTH_M = 2;
  static constexpr int FORCE_KGF = 0;
  static constexpr int FORCE_N = 1;
  static constexpr int FORCE_KN = 2;
  static constexpr int FORCE_TONF = 3;

  int nCurLengthUnit = LENGTH_MM;    // the unit of every length held in the database
  int nModelLengthUnit = LENGTH_MM;  // the unit the user types and reads in the command line
  int nCurForceUnit = FORCE_KN;
  double dMergeTolerance = 1.0;        // node identity, zero-length edges, same line
  double dCoordinateTolerance = 0.1;   // same height, lateral and vertical tests
  double dIntersectionTolerance = 1.0;
  double dLevelTolerance = 1.0;        // story ranges, tops at the tracing level

  void Initialize() { *this = T_DOC_SETTINGS(); }
  // Stores or loads the fields in the order above. Loading marks the archive failed (and
  // keeps the record as it was) when a unit code is unknown or a tolerance is negative or
  // not a number.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DOC_SETTINGS&) const = default;
  // Every unit code known and every tolerance a number not below zero.
  bool IsValid() const;

  static bool IsLengthUnit(int nUnit) { return nUnit >= LENGTH_MM && nUnit <= LENGTH_M; }
  static bool IsForceUnit(int nUnit) { return nUnit >= FORCE_KGF && nUnit <= FORCE_TONF; }
};

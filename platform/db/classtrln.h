// Tracing drawings: named sets of tracing lines (CClassDmln) that stories show as a guide
// for drawing (T_STOR_D::nTrlnK).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classbase.h"

struct T_TRLN_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ends at the layer flags
  static constexpr int KIND_LAYERED = 3;  // the drawing has layers
  // Layers, in the order of the layer flags.
  static constexpr int LAYER_CENTRE = 0;
  static constexpr int LAYER_COLUMN = 1;
  static constexpr int LAYER_WALL = 2;
  static constexpr int LAYER_BUBBLE = 3;
  static constexpr int LAYER_OTHER = 4;

  std::string strName;  // UTF-8
  int nKind = 0;
  int nShow = 0;                // display flag
  std::array<int, 5> nLayer{};  // the drawing has the layer (kind 3)
  // Where the drawing lies in plan (its origin x and y) and one more value of its placing.
  double dX = 0.0;
  double dY = 0.0;
  double dValue = 0.0;

  void Initialize() { *this = T_TRLN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_TRLN_D&) const = default;
};

class CClassTrln : public CRecordTable<T_TRLN_D> {
  DB_DECLARE_TABLE(CClassTrln, 22, TRLN)

 public:
  std::string GetDataName() const override { return "트레이싱 도면"; }

  // The drawings in story order: those shown by the stories, in the order of the stories'
  // keys, then the drawings no story shows, in key order; each once.
  void GetKeyListByStorOrder(std::vector<UINT>& keys) const;
};

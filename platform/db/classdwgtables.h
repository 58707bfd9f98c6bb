// Model tables the drawing program reads from the drawing-data file and nothing else of ours
// fills yet: the curves of curved members, the bubbles of tracing lines and the design sections.
// Their values are kept as given; docs/drawing-data.md says what each position holds.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

// The curve of a curved member, by member key: the two values of lineg.h's T_CURV_D (the signed
// sagitta and the signed sweep in degrees, both positive for a counter-clockwise arc) as a record.
struct T_CURVE_D {
  static constexpr UINT kVersion = 1;
  double dWidth = 0.0;
  double dSweep = 0.0;

  void Initialize() { *this = T_CURVE_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CURVE_D&) const = default;
};

class CClassCurv : public CRecordTable<T_CURVE_D> {
  DB_DECLARE_TABLE(CClassCurv, 950, CURV)

 public:
  std::string GetDataName() const override { return "곡선"; }
};

// The bubble of a tracing line: its label and the values it is drawn with.
struct T_BBLE_D {
  static constexpr UINT kVersion = 1;
  int nTrlnK = 0;  // the tracing line the bubble marks
  std::string strLabel;
  std::array<double, 6> dPlace{};  // position and size values
  std::array<int, 2> nPlace{};
  double dOffset = 0.0;
  std::array<int, 3> nStyle{};
  std::array<double, 9> dStyle{};
  std::array<int, 3> nFlags{};

  void Initialize() { *this = T_BBLE_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BBLE_D&) const = default;
};

class CClassBble : public CRecordTable<T_BBLE_D> {
  DB_DECLARE_TABLE(CClassBble, 951, BBLE)

 public:
  std::string GetDataName() const override { return "버블"; }
};

// A design section: a kind, three texts and twelve values.
struct T_DECS_D {
  static constexpr UINT kVersion = 1;
  int nKind = 0;
  std::string strName;
  std::string strShape;
  std::string strMaterial;
  std::array<double, 12> dValue{};

  void Initialize() { *this = T_DECS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DECS_D&) const = default;
};

class CClassDecs : public CRecordTable<T_DECS_D> {
  DB_DECLARE_TABLE(CClassDecs, 952, DECS)

 public:
  std::string GetDataName() const override { return "설계 단면"; }
};

// The material and section records of the exchange files, shared by the building neutral file
// and the foundation exchange file: reset before each record, filled by a copy of the model's
// own record (docs/exchange-files.md, "Material and section records").
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"

struct T_PMATL_D;
struct T_SECT_D;
struct T_SECT_END_D;

using S_Material_K = UINT;
using S_Section_K = UINT;

// One design code's data of a material: the code's name, the material's name under it and ten
// values, in the order of kValueNames.
struct S_MaterialData_D {
  static constexpr int kValueCount = 10;
  static constexpr const char* kValueNames[kValueCount] = {"Elast", "Poisson", "Thermal", "Density", "Fck",
                                                           "Ftk",   "Fc",      "Ft",      "Fak",     "Fa"};
  std::string CodeName;
  std::string CodeMatlName;
  std::array<double, kValueCount> Value{};
  // Both texts empty, the ten values 0.
  void Initialize();
};

struct S_Material_D {
  std::string Type;
  std::string Name;
  S_MaterialData_D Data1;
  S_MaterialData_D Data2;
  int bChangeSteel = 1;  // a flag; the foundation file writes it 1 or 0
  std::string MainRebarMatlName;
  std::string SubRebarMatlName;

  // Every text empty, the twenty values 0, the flag 1.
  void Initialize();
  // From an analysis material: Type its second text, Name its first, then both data blocks and
  // the two last texts; the flag keeps its value.
  void CopyFromDB(const T_PMATL_D& src);
};

// A stiffness block: 27 values, stored as the thirteen properties, the six scale factors, the
// eight corner values.
struct S_SectionStiffness_D {
  static constexpr int kScaleCount = 6;
  static constexpr int kValueCount = 27;
  double Area = 0.0;
  double Asy = 0.0;
  double Asz = 0.0;
  double Rxx = 0.0;
  double Ryy = 0.0;
  double Rzz = 0.0;
  double Cyp = 0.0;
  double Cym = 0.0;
  double Czp = 0.0;
  double Czm = 0.0;
  double Qyb = 0.0;
  double Qzb = 0.0;
  double WArea = 0.0;
  std::array<double, kScaleCount> dScaleFactor{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double dx1 = 0.0;
  double dy1 = 0.0;
  double dx2 = 0.0;
  double dy2 = 0.0;
  double dx3 = 0.0;
  double dy3 = 0.0;
  double dx4 = 0.0;
  double dy4 = 0.0;

  // Copies all 27 values of a block stored in the same order.
  S_SectionStiffness_D& operator=(const std::array<double, kValueCount>& block);
  S_SectionStiffness_D& operator=(const S_SectionStiffness_D&) = default;
  // Every value 0 but the scale factors, 1.0.
  void Initialize() { *this = S_SectionStiffness_D{}; }
};

// One end of a section.
struct S_SectionEnd_D {
  static constexpr int kSizeCount = 50;
  static constexpr int kDesignCount = 14;
  std::string Shape;
  std::string DBName;
  std::string SName;
  std::string SName2;
  std::array<double, kSizeCount> Size{};
  double PeriIn = 0.0;
  double PeriOut = 0.0;
  int BuiltUpFlag = 0;
  S_SectionStiffness_D Stiffness;
  // YBar, ZBar, Syy, Szz, Zyy, Zzz, Roy, Roz, Cwp, TanA, Rop, XO, RO, Beta.
  std::array<double, kDesignCount> Design{};

  // The texts empty, every number 0 but the scale factors, 1.0.
  void Initialize();
  // The texts but SName2, the sizes, perimeters, built-up flag, stiffness and design values.
  void CopyFromDB(const T_SECT_END_D& src);
};

struct S_Section_D {
  static constexpr int kDesignCount = S_SectionEnd_D::kDesignCount;
  int Num = 0;
  int MatlType = 1;  // written by the foundation file only
  int SType = 0;
  std::string SName;
  std::string Shape;
  int OffsetPoint = 0;
  S_SectionEnd_D SectI;
  S_SectionEnd_D SectJ;
  int Lytype = 0;
  int Lztype = 0;
  int SRCtype = 0;
  double Matl_Elast = 0.0;
  double Matl_Density = 0.0;
  double Matl_Poisson_S = 0.0;
  double Matl_Poisson_C = 0.0;
  double Matl_StiffFactor = 0.0;
  // Two further material values of the model section, written by neither file.
  double Matl_Extra1 = 0.0;
  double Matl_Extra2 = 0.0;
  double PeriIn = 0.0;
  double PeriOut = 0.0;
  int BuiltUpFlag = 0;
  int Symmetric = 1;  // yes/no
  int OffsetCenter = 0;
  int HorzOffsetOpt = 0;
  int VertOffsetOpt = 0;
  std::array<double, 2> UserDefOffsetY{};
  std::array<double, 2> UserDefOffsetZ{};
  int ConsiderShearDeform = 1;  // yes/no
  S_SectionStiffness_D Stiffness;
  std::array<double, kDesignCount> Design{};

  // Num, SType, OffsetPoint, the type, material, offset and perimeter values 0; texts empty;
  // both ends reset; MatlType, Symmetric and ConsiderShearDeform 1; the stiffness block 0 but
  // its scale factors, 1.0; the design values 0.
  void Initialize();
  // From a model section. Num becomes 0; Matl_StiffFactor, MatlType, Symmetric, the offset
  // options, the user offsets and ConsiderShearDeform keep their values; so does each end's
  // SName2.
  void CopyFromDB(const T_SECT_D& src);
};

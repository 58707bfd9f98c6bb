#include "hqvmaterialsection.h"

#include <algorithm>

#include "platform/db/classsect.h"
#include "platform/db/results/resultmodel.h"

void S_MaterialData_D::Initialize() { *this = S_MaterialData_D{}; }

void S_Material_D::Initialize() {
  Type.clear();
  Name.clear();
  Data1.Initialize();
  Data2.Initialize();
  bChangeSteel = 1;
  MainRebarMatlName.clear();
  SubRebarMatlName.clear();
}

void S_Material_D::CopyFromDB(const T_PMATL_D& src) {
  // The analysis material holds its name first and its type second, then its elastic modulus,
  // Poisson's ratio and unit weight: the first values of the first block. It has no code texts,
  // no second block and no further texts: those come out empty and 0.
  Type = src.strKind;
  Name = src.strName;
  Data1.Initialize();
  Data1.Value[0] = src.dElastic;
  Data1.Value[1] = src.dPoisson;
  Data1.Value[2] = src.dUnitWeight;
  Data2.Initialize();
  MainRebarMatlName.clear();
  SubRebarMatlName.clear();
}

S_SectionStiffness_D& S_SectionStiffness_D::operator=(const std::array<double, kValueCount>& block) {
  const double* v = block.data();
  for (double* p : {&Area, &Asy, &Asz, &Rxx, &Ryy, &Rzz, &Cyp, &Cym, &Czp, &Czm, &Qyb, &Qzb, &WArea}) *p = *v++;
  for (double& d : dScaleFactor) d = *v++;
  for (double* p : {&dx1, &dy1, &dx2, &dy2, &dx3, &dy3, &dx4, &dy4}) *p = *v++;
  return *this;
}

void S_SectionEnd_D::Initialize() { *this = S_SectionEnd_D{}; }

void S_SectionEnd_D::CopyFromDB(const T_SECT_END_D& src) {
  Shape = src.strShape;
  DBName = src.strDBName;
  SName = src.strName;
  Size = src.dSize;
  PeriIn = src.dPeriIn;
  PeriOut = src.dPeriOut;
  BuiltUpFlag = src.nBuiltUpFlag;
  Stiffness = src.dStiff;
  Design = src.dDesign;
}

void S_Section_D::Initialize() { *this = S_Section_D{}; }

void S_Section_D::CopyFromDB(const T_SECT_D& src) {
  Num = 0;
  SType = src.nSType;
  SName = src.strName;
  Shape = src.strShape;
  OffsetPoint = src.nOffsetPoint;
  SectI.CopyFromDB(src.sectI);
  SectJ.CopyFromDB(src.sectJ);
  Lytype = src.nLyType;
  Lztype = src.nLzType;
  SRCtype = src.nSRCType;
  Matl_Elast = src.dMatl[0];
  Matl_Density = src.dMatl[1];
  Matl_Poisson_S = src.dMatl[2];
  Matl_Poisson_C = src.dMatl[3];
  Matl_Extra1 = src.dMatl[5];
  Matl_Extra2 = src.dMatl[6];
  PeriIn = src.dPeriIn;
  PeriOut = src.dPeriOut;
  BuiltUpFlag = src.nBuiltUpFlag;
  Stiffness = src.dStiff;
  Design = src.dDesign;
}

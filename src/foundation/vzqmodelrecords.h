// The ModelDB records of the foundation exchange file written so far: thickness, node, grid
// line, dummy point and dummy line, and the single records of the project, the units and the
// parameters. Each is a plain record whose fields bear the names of the elements they are
// written as; Initialize resets it before it is filled for the next key. The material and
// section records are those of the neutral file (src/neutral/hqvmaterialsection.h).
//
// The records live in the namespace vzq: the neutral file has records of the same names (its
// node, beam and column) with other fields.
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"

namespace vzq {

// Every key of these records is one unsigned 32-bit key (the single records have none: their
// "Key" is always 1).
using S_DesignMaterial_K = UINT;
using S_Thickness_K = UINT;
using S_Node_K = UINT;
using S_GridLine_K = UINT;
using S_DummyPoint_K = UINT;
using S_DummyLine_K = UINT;

struct S_Thickness_D {
  int Num = 0;
  int nType = 0;
  // Written together as the nested "Value".
  int ThickType = 0;
  double ThickIn = 0.0;
  double ThickOut = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Node_D {
  int ID = 0;              // the node's place in the analysis model's node table
  int bBaseStoryNode = 0;  // a flag, written as stored
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  void Initialize() { *this = {}; }
};

struct S_GridLine_D {
  std::string Name;  // left empty by the converter
  double dX = 0.0;
  double dY = 0.0;
  double dExtra = 0.0;  // one more value of the grid line, not written
  // The three values 0; the name is left as it is.
  void Initialize() { dX = dY = dExtra = 0.0; }
};

struct S_DummyPoint_D {
  int GridLineKey = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  void Initialize() { *this = {}; }
};

// The six integers of the model's dummy line, in its order; the second and the fifth are not
// written.
struct S_DummyLine_D {
  int GridLineKey = 0;
  int nFlag = 0;
  int DmptKey1 = 0;
  int DmptKey2 = 0;
  int nUnused = 0;
  int CurvInfoKey = 0;
  void Initialize() { *this = {}; }
};

struct S_ProjectInfo_D {
  std::string ProjectName;
  std::string ClientCompany;
  std::string DesignConsultant;
  std::string DesignCompany;
  std::string Designer;
  std::string DesignerEMail;
  std::string DesignerAddress;
  std::string DesignerTelephone;
  std::string DesignerFax;
  std::string Checker;
  std::string Verifier;
  std::string Approver;
  std::string DesciplineChief;
  std::string DesignChief;
  std::string DepartmentDirector;
  std::string Department;
  std::string Date;
  std::string Comments;
  void Initialize() { *this = {}; }
};

// The codes of the document's length and force units.
struct S_UnitFlag_D {
  int Length = 1;
  int Force = 4;
  void Initialize() { *this = {}; }
};

struct S_Parameter_D {
  double ReductFactor1 = 1.0;
  double ReductFactor2 = 1.0;
  double ReductFactor3 = 1.0;
  double ReductFactor4 = 1.0;
  double ReductFactor5 = 1.0;
  double ReductFactor6 = 1.0;
  unsigned char HaveBasement = 0;  // 0 or 1
  double OutsideDesignElev = 0.0;
  double InsideDesignElev = 0.0;
  double BasementFloorElev = 0.0;
  double LoadPotElev = 0.0;
  double WaterElev = 0.0;
  std::string StiffnessResultFileName;
  void Initialize() { *this = {}; }
};

}  // namespace vzq

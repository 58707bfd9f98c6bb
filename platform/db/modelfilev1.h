// Files of the first model-file format: their story, node and member records had another
// layout (stories by level, nodes by global position, members by two node keys). They are read
// into the plain records below and converted into the story-based records once every block
// was read.
#pragma once

#include <map>
#include <string>

#include "dbarchive.h"
#include "point3d.h"
#include "platform/base/types.h"

class DB_CDataBase;

struct T_MODELFILE_V1 {
  struct Stor {
    std::string strName;
    double dLevel = 0.0;
    double dHeight = 0.0;
  };
  struct Memb {
    std::int32_t nMembType = 0;
    UINT nPontI = 0, nPontJ = 0, nSect = 0, nMatl = 0, nStor = 0;
    double dAngle = 0.0;
  };
  std::map<UINT, Stor> stor;
  std::map<UINT, T_POINT3D> pont;
  std::map<UINT, Memb> memb;
};

class CModelFileV1 {
 public:
  // TRUE for the tables whose first layout is read here (stories, nodes, members at layout 1).
  static bool IsLegacyBlock(UINT nClassID, UINT nVersion);
  // Reads nCount records of such a block; false on a malformed block (a node position that is
  // not finite included).
  static bool ReadBlock(UINT nClassID, CDBArchive& ar, UINT nCount, T_MODELFILE_V1& data);
  // Puts the converted records into the (otherwise read) modelling database: stories renumbered
  // from 200000 in key order in module 1 starting at the lowest story's level, nodes placed by
  // story, members on their nodes; the current story is the first story above the base.
  static bool Convert(const T_MODELFILE_V1& data, DB_CDataBase& db);
};

/*
 * Supplies what the generators share: the refusal text, the writer that numbers nodes and members,
 * and the choice of class by truss type. The writer raises its counters before use, so a fresh one
 * gives the first node key 1.
 */
#include "src/truss/trussmaker.h"

#include "platform/base/msgdll.h"
#include "src/truss/trussmakercircle.h"
#include "src/truss/trussmakercolface.h"
#include "src/truss/trussmakerplane.h"
#include "src/truss/trussmakerrect.h"
#include "src/truss/trussmakersphere.h"

BOOL CTrussMaker::Refuse(const char* key) {
  m_strError = CMsgDll::pfuncLoadStr(key);
  return FALSE;
}

UINT CTrussMaker::CWriter::Node(double x, double y, double z) {
  TW_NODE_D& node = nodes[++nLastNode];
  node.dX = x;
  node.dY = y;
  node.dZ = z;
  return nLastNode;
}

void CTrussMaker::CWriter::Elem(UINT nNodeI, UINT nNodeJ, int nKind) {
  TW_ELEM_D& elem = elems[++nLastElem];
  elem.nNodeI = nNodeI;
  elem.nNodeJ = nNodeJ;
  elem.nKind = nKind;
}

// The pattern is ignored here; the class's Make reads it from the record.
CTrussMaker* CreateTrussMaker(int nTrussType, int /*nPattern*/) {
  switch (nTrussType) {
    case 1: return new CTrussMakerRect;
    case 2: return new CTrussMakerCircle;
    case 3: return new CTrussMakerSphere;
    case 4: return new CTrussMakerColFace;
    case 5: return new CTrussMakerPlane;
    default: return nullptr;
  }
}

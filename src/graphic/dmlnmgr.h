// The tracing lines of a model picture between drawings: the plan box of every collected line
// and the crossing points found among them. Crossings are searched only among lines whose boxes
// overlap, and only once: the store stays valid until the shown lines change or the tracing
// tables do (Reset, Clear).
#pragma once

#include <map>
#include <vector>

#include "platform/base/types.h"
#include "src/graphic/geometry.h"

class DB_CDataBase;
struct T_DMLN_D;

class CDmlnMgr {
 public:
  // The lines the store belongs to (what the picture shows). The same signature as before
  // changes nothing (TRUE); another one is stored and the boxes and crossings are cleared.
  // FALSE without a database.
  BOOL Reset(DB_CDataBase* pDB, const std::vector<UINT>& signature);
  // Clears boxes and crossings; the next Reset fills them again whatever its signature.
  void Clear();

  // The stored lines whose box overlaps the line's plan box (touching counts); their count.
  int FindOverlapping(const T_DMLN_D& line, std::vector<UINT>& keys) const;
  // The plan box of a line from its end points; FALSE when one is missing.
  BOOL GetLineBox(const T_DMLN_D& line, C2DRect& box) const;
  void AddBox(UINT nDmlnK, const C2DRect& box) { m_boxes[nDmlnK] = box; }
  bool HasBox(UINT nDmlnK) const { return m_boxes.count(nDmlnK) != 0; }

  // Crossing points in plan (z 0), numbered from 1 in the order found.
  bool HasCrossings() const { return m_bCrossingsKnown; }
  void SetCrossingsKnown() { m_bCrossingsKnown = true; }
  void AddCrossing(const C3DPoint& pt) { m_crossings.push_back(pt); }
  const std::vector<C3DPoint>& GetCrossings() const { return m_crossings; }

 private:
  DB_CDataBase* m_pDB = nullptr;
  std::vector<UINT> m_signature;
  bool m_bValid = false;
  std::map<UINT, C2DRect> m_boxes;
  std::vector<C3DPoint> m_crossings;
  bool m_bCrossingsKnown = false;
};

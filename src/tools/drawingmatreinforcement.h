// The mat-reinforcement section of the drawing-data file ("*MAT_REINFOCINGBAR", spelled so in
// the file): the governing bars of every lower-mat design area and the bars of every part of
// an upper mat, each with its outline, and identifiers ("A", "B", ...) shared by equal bars.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "drawingdatatext.h"
#include "platform/base/types.h"
#include "platform/db/point3d.h"

class DB_CDataBase;
struct T_CTRD_D;
struct T_RUMD_D;

// The bars of one description: six blocks of three bar texts and three spacings. The lower
// layers of direction A go into block 1 (index 0), those of direction B into block 4 (index 3).
struct MAT_REBAR_TEXT_SET {
  std::array<std::array<std::string, 3>, 6> texts;
  std::array<std::array<double, 3>, 6> spacings{};

  void Reset() { *this = MAT_REBAR_TEXT_SET{}; }
};

// Hands out "A", "B", ... "Z", "AA", "AB", ...
class CAutoIDMaker {
 public:
  void Start(const std::string& first) { m_last = first; }
  std::string Next();

 private:
  std::string m_last;
};

class CDrawingMatReinforcement {
 public:
  // dLength turns a length of the model databases into metres.
  CDrawingMatReinforcement(DB_CDataBase* pModel, DB_CDataBase* pPost, double dLength)
      : m_pModel(pModel), m_pPost(pPost), m_dLength(dLength) {}

  // Writes the section; 1 when written, 0 when a table, the concrete design or every area is
  // missing (nothing written).
  int Write(CDrawingDataText& out) const;

  // The description of the governing bars of a lower-mat area's elements: per layer the bars of
  // the element with the most steel per metre. False when no layer has a bar.
  bool GetMatAreaRebarText(const std::vector<UINT>& elems, const T_CTRD_D& ctrd, std::string& text,
                           MAT_REBAR_TEXT_SET& set) const;
  // The description of the bars of part nPart of an upper mat. False when no layer has a bar.
  static bool GetMatPartRebarText(const T_RUMD_D& rec, size_t nPart, const T_CTRD_D& ctrd, std::string& text,
                                  MAT_REBAR_TEXT_SET& set);
  // The outline (m) of part nPart of an upper mat on its mat member, at the member's level.
  // False when the member cannot be read or the part does not overlap it.
  bool GetMatPartPolygon(const T_RUMD_D& rec, size_t nPart, std::vector<T_POINT3D>& points, UINT nPMembK) const;

 private:
  // The description of four layers (sizes and spacings in the order A1, A2, B1, B2).
  static bool MakeRebarText(const std::array<UINT, 4>& sizes, const std::array<double, 4>& spacings,
                            const T_CTRD_D& ctrd, std::string& text, MAT_REBAR_TEXT_SET& set);

  DB_CDataBase* m_pModel;
  DB_CDataBase* m_pPost;
  double m_dLength;
};

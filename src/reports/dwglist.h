// The member lists of the calculation report: one list class per family of member kinds, each
// drawing a sheet of member groups as a table on the surface it is bound to. A sheet holds
// blocks laid out in rows x columns; a block shows one group (or design key): its name, member
// type, section and sizes, material and member count, then the design values of its family,
// "-" where the model holds none. The layouts and capacities are in docs/reports.md.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

// What a block shows of one key.
struct T_DWGLIST_ROW {
  std::string strName;
  std::string strType;
  std::string strSection;
  std::string strSize;
  std::string strMaterial;
  int nMembers = 0;
  std::vector<std::string> values;  // the family's value cells in order; missing ones show "-"
};

// What a list's keys are and which design values its rows read: member groups without values,
// with the values of concrete beams, columns, walls, footings or slabs, or with the strength
// ratio of steel; sections (bolted connections); user groups (steel stairs).
enum class EDwgListValues { None, RcBeam, RcColumn, RcWall, Foundation, RcSlab, SteelRatio, Section, UserGroup };

// Where the lists read their rows: a key of the family, and the span and depth of a beam group.
class IDwgListRowSource {
 public:
  virtual ~IDwgListRowSource() = default;
  // The row of the key; false when it cannot be read (the block then shows only the key).
  virtual bool GetRow(EDwgListValues values, UINT nKey, T_DWGLIST_ROW& row) const = 0;
  // The clear span and the section depth of the group's first analysis member, in metres.
  virtual bool GetSpanAndDepth(UINT nKey, double& dSpan, double& dDepth) const = 0;
};

class CDwgList {
 public:
  // A layout of blocks in columns, as many rows as the surface's height takes, each block with
  // value rows under its two head lines: the labels (catalogue keys) of those rows, and the
  // value cells a row holds (3: at I, middle and J under a line naming them).
  CDwgList(int nColumns, EDwgListValues values, std::vector<std::string> labelKeys, int nValueColumns = 1);
  virtual ~CDwgList() = default;
  CDwgList(const CDwgList&) = delete;
  CDwgList& operator=(const CDwgList&) = delete;

  // The surface to draw on and where rows come from; both outlive the list.
  void Set_Pointer(ICanvas* pCanvas, const IDwgListRowSource* pSource) {
    m_pCanvas = pCanvas;
    m_pSource = pSource;
  }
  // Rows of blocks on the surface's height (a full sheet's without a surface).
  int GetRowCount() const { return RowsFor(m_labelKeys.size(), m_nValueColumns); }
  int GetColumnCount() const { return m_nColumns; }
  EDwgListValues GetValues() const { return m_values; }
  // Keys on one sheet.
  virtual int GetMaxCount() const { return GetRowCount() * m_nColumns; }
  // Draws the keys as one sheet on a white surface; nonzero when drawn. Nothing is drawn for an
  // empty list, without a surface, or when the keys do not fit on the sheet.
  virtual BOOL CreateDwgList(const std::vector<UINT>& keys, int nOption = 0);

 protected:
  // The surface cleared to white with the sheet's frame; false without one.
  bool BeginSheet();
  // The blocks of the keys from the top of the sheet, in the given layout.
  void DrawBlocks(const std::vector<UINT>& keys, double top, int nRows, int nColumns, EDwgListValues values,
                  const std::vector<std::string>& labelKeys, int nValueColumns);
  // Rows of blocks of that many value rows that the surface's height takes.
  int RowsFor(size_t nValueRows, int nValueColumns, double dHeight = 0.0) const;
  static double BlockHeight(size_t nValueRows, int nValueColumns);
  double SheetHeight() const;

  ICanvas* m_pCanvas = nullptr;
  const IDwgListRowSource* m_pSource = nullptr;
  int m_nColumns;
  EDwgListValues m_values;
  std::vector<std::string> m_labelKeys;
  int m_nValueColumns;
};

// Concrete beams of every kind: ordinary beams (type 0) and deep beams (type 1), the latter with
// their side bars. A beam is deep when its clear span is at most four times its depth.
class CDwgListRcBeam : public CDwgList {
 public:
  CDwgListRcBeam();
  void SetConnBeam(int bConn) { m_bConnBeam = bConn; }
  void SetTaperedBeam(int bTapered) { m_bTapered = bTapered; }
  virtual void SetType(int nType) { m_nType = nType; }
  int GetType() const { return m_nType; }
  virtual BOOL IsDeepBeam(UINT nKey) const;
  int GetMaxCount() const override;
  // nOption 1: wall beams, whose section is named after the wall.
  BOOL CreateDwgList(const std::vector<UINT>& keys, int nOption = 0) override;

 protected:
  int m_bConnBeam = 0;
  int m_bTapered = 0;
  int m_nType = 0;
};

// Footings under columns and pile caps, on one sheet: the columns' blocks above, the piles' below.
class CDwgListFoundation : public CDwgList {
 public:
  CDwgListFoundation();
  virtual int GetMaxCountFounCol() const;
  virtual int GetMaxCountFounPile() const;
  // nOption 1: footings whose column is not concrete.
  virtual BOOL CreateDwgList(const std::vector<UINT>& cols, const std::vector<UINT>& piles, int nOption);
  using CDwgList::CreateDwgList;
};

// Truss members of one user group, on sheets of a part of the page's height.
class CDwgListSteelTruss : public CDwgList {
 public:
  CDwgListSteelTruss();
  void SetPageDivision(int nDivision) { m_nDivision = nDivision > 0 ? nDivision : 1; }
  int GetPageDivision() const { return m_nDivision; }
  int GetMaxCount() const override;

 protected:
  int m_nDivision = 1;
};

// The list families that differ only in their layout and values.
class CDwgListRcColm : public CDwgList {
 public:
  CDwgListRcColm();
};
class CDwgListRcGenColm : public CDwgList {
 public:
  CDwgListRcGenColm();
};
class CDwgListRcBaseWall : public CDwgList {
 public:
  CDwgListRcBaseWall();
};
class CDwgListRcWall : public CDwgList {
 public:
  CDwgListRcWall();
};
class CDwgListDryWall : public CDwgList {
 public:
  CDwgListDryWall();
};
class CDwgListRcSlab : public CDwgList {
 public:
  CDwgListRcSlab();
};
class CDwgListDeckSlab : public CDwgList {
 public:
  CDwgListDeckSlab();
};
class CDwgListRcStair2 : public CDwgList {
 public:
  CDwgListRcStair2();
};
// Steel beams and, as a second object, steel columns.
class CDwgListSteelBeam : public CDwgList {
 public:
  CDwgListSteelBeam();
};
class CDwgListSteelBasePlate : public CDwgList {
 public:
  CDwgListSteelBasePlate();
};
class CDwgListSteelEmbedPlate : public CDwgList {
 public:
  CDwgListSteelEmbedPlate();
};
class CDwgListSteelBoltConnection : public CDwgList {
 public:
  CDwgListSteelBoltConnection();
};
class CDwgListSteelCraneGirder : public CDwgList {
 public:
  CDwgListSteelCraneGirder();
};
class CDwgListSteelPurlGirt : public CDwgList {
 public:
  CDwgListSteelPurlGirt();
};
class CDwgListSteelStair : public CDwgList {
 public:
  CDwgListSteelStair();
};

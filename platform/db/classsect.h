// Sections of section-sized members (columns, beams, braces, foundations, trusses, purlins).
//
// A section is drawn in its own plane: x runs along its width, y along its depth, and the
// origin is the lower-left corner of its extents. Its sizes are in the current length unit;
// the first size is the depth, the second the width (a round section: the first is the
// diameter). CSectUtil::CalcSectData derives area, centroid, second moments and radii of
// gyration, extents and perimeter from the shape code and the sizes, or from the outline
// lines of a general section ("GEN").
//
// The current section of each member type (the one the creation commands use) is a setting
// of the table, not a record: it is neither undone nor saved with the model.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classbase.h"
#include "curkeybytype.h"
#include "lineg.h"

// One end of a section as the exchange files carry it: shape, section-database name, name and
// second name, fifty sizes (the first six are the section's own), inner and outer perimeters,
// built-up flag, a stiffness block and the design values.
struct T_SECT_END_D {
  static constexpr int kSizeCount = 50;
  // Area, Asy, Asz, Rxx, Ryy, Rzz, Cyp, Cym, Czp, Czm, Qyb, Qzb, WArea; six scale factors;
  // dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4.
  static constexpr int kStiffCount = 27;
  static constexpr int kScaleFirst = 13;
  static constexpr int kScaleCount = 6;
  // YBar, ZBar, Syy, Szz, Zyy, Zzz, Roy, Roz, Cwp, TanA, Rop, XO, RO, Beta.
  static constexpr int kDesignCount = 14;
  using Stiffness = std::array<double, kStiffCount>;
  // Every value 0 but the scale factors, 1.0.
  static constexpr Stiffness InitialStiffness() {
    Stiffness s{};
    for (int i = 0; i < kScaleCount; ++i) s[kScaleFirst + i] = 1.0;
    return s;
  }

  std::string strShape;
  std::string strDBName;
  std::string strName;
  std::string strName2;
  std::array<double, kSizeCount> dSize{};
  double dPeriIn = 0.0;
  double dPeriOut = 0.0;
  int nBuiltUpFlag = 0;
  Stiffness dStiff = InitialStiffness();
  std::array<double, kDesignCount> dDesign{};

  void Serialize(CDBArchive& ar);
  bool operator==(const T_SECT_END_D&) const = default;
};

struct T_SECT_D {
  // Version 2 adds the exchange values after the first layout's fields; a version-1 record
  // gets its ends from its sizes and derived values (FillEnds).
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  // Data types.
  static constexpr int DATA_NORMAL = 0;
  static constexpr int DATA_OUTLINE = 1;  // drawn by an outline
  static constexpr int DATA_POLYGON = 3;
  // Section kinds.
  static constexpr int KIND_CONCRETE = 1;
  static constexpr int KIND_STEEL = 2;
  static constexpr int kSizeCount = 6;

  UINT nKey = 0;  // the key the record was read under (CClassSect::Get fills it)
  int nID = 0;    // the section's number as the user sees it
  int nDataType = DATA_NORMAL;
  int nUserFlag = 0;
  int nKind = KIND_CONCRETE;
  int nMembType = 0;
  std::string strName;   // UTF-8
  std::string strShape;  // "SB", "SR", "H", "CC", "GEN"
  // "SB": depth, width. "SR": diameter. "H": depth, width, web thickness, flange thickness.
  // "CC" (lipped channel): depth, width, lip length (0: no lips), thickness. "GEN": the extents
  // along y and along x.
  std::array<double, kSizeCount> dSize{};
  std::vector<T_LINE_G> lines;  // the outline of a general section, in its plane (z unused)
  // Derived by CSectUtil::CalcSectData.
  double dArea = 0.0;
  double dCx = 0.0;  // centroid from the lower-left corner of the extents
  double dCy = 0.0;
  double dIxx = 0.0;   // ∫(y − cy)² dA: about the horizontal axis through the centroid
  double dIyy = 0.0;   // ∫(x − cx)² dA: about the vertical axis through the centroid
  double dIxy = 0.0;   // ∫(x − cx)(y − cy) dA
  double dRx = 0.0;    // √(Ixx / A)
  double dRy = 0.0;    // √(Iyy / A)
  double dExtX = 0.0;  // extents: width
  double dExtY = 0.0;  //          depth
  double dPerimeter = 0.0;
  // The exchange values.
  int nSType = 0;       // type code
  int nOffsetPoint = 0;
  T_SECT_END_D sectI;   // the I end
  T_SECT_END_D sectJ;   // the J end
  int nLyType = 0;
  int nLzType = 0;
  int nSRCType = 0;
  // Elastic modulus, density, two Poisson's ratios, stiffness factor, two further values.
  std::array<double, 7> dMatl{};
  double dPeriIn = 0.0;
  double dPeriOut = 0.0;
  int nBuiltUpFlag = 0;
  T_SECT_END_D::Stiffness dStiff = T_SECT_END_D::InitialStiffness();
  std::array<double, T_SECT_END_D::kDesignCount> dDesign{};

  void Initialize() { *this = T_SECT_D{}; }
  // A prismatic section: both ends and the section's own perimeters, stiffness and design
  // values from its shape, name, sizes and derived values (docs/exchange-files.md, "Section
  // values"). The texts and numbers the sizes do not give are left as they are.
  void FillEnds();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SECT_D& o) const;
};

class CSectUtil {
 public:
  // Fills the derived values of the section from its shape and sizes (a general section: from
  // its outline lines, whose extents also become its two first sizes), then its ends
  // (T_SECT_D::FillEnds). FALSE, and the derived values left alone, for an unknown shape, sizes
  // that make no section, or an outline that does not close on an area.
  static BOOL CalcSectData(T_SECT_D& sect);
};

class CClassSect : public CRecordTable<T_SECT_D> {
  DB_DECLARE_TABLE(CClassSect, 17, SECT)

 public:
  std::string GetDataName() const override { return "단면"; }

  // The record, with nKey set to the key it was read under.
  BOOL Get(UINT nKey, T_SECT_D& rec) const;

  // The current section of a member type: the one set, while it exists; else the first
  // section of the type in list order; 0 when the type has none. Setting 0 clears it; a key
  // that is no section is refused.
  UINT GetCurSectK(int nMembType) const;
  BOOL SetCurSectK(UINT nKey, int nMembType);

  // The sections of a member type, by ID (then key) when nSortByID is 1, else in key order.
  // nReserved is not used.
  void GetKeyListByMembType(std::vector<UINT>& keys, int nMembType, int nSortByID = 1, int nReserved = 0) const;
  void GetListByMembType(std::vector<UINT>& keys, std::vector<T_SECT_D>& recs, int nMembType, int nSortByID = 1,
                         int nReserved = 0) const;
  // The section of the member type with that ID; 0 when none.
  UINT GetSectKeyByID(int nID, int nMembType) const;
  // The largest ID of the member type's sections + 1 (1 when it has none). nReserved is not used.
  int GetNewID(int nMembType, int nReserved = 1) const;
  // A section of the member type defined like rec (kind, data type, shape, sizes and outline;
  // not its key, ID, name or user flag), the lowest key; 0 when none.
  UINT GetSameSectK(int nMembType, const T_SECT_D& rec) const;
  // Whether a member of a section type uses the section.
  BOOL IsUsedSect(UINT nKey) const;
  // The records that refer to the section, as (undo code of their table, key): the members
  // that use it, with CClassMemb::UR_MEMB_CMD.
  void GetAttrList(UINT nKey, std::vector<std::pair<int, UINT>>& list) const;

 protected:
  void OnRecordsReset() override { m_curSect.Clear(); }

 private:
  CCurKeyByType m_curSect;
};

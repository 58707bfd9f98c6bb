// Plastic hinges of the pushover and nonlinear time-history analyses: the hinge lists, the hinge
// types with their curves and yield surfaces, and the hinge result rows. No engine of this program
// writes them yet; result fixtures do.
//
// A hinge list (pushover `PPHGT`, time history `PIEHP`) holds entries of two kinds: frame hinges
// (kind 0, the entry names a hinge type) and wall hinges (kind 1, the entry's key is the wall's
// analysis member). Per component c of a hinge type (FX, FY, FZ, MX, MY, MZ in this order) the
// type says whether it is used, its ends (0 I end, 1 J end, 2 both), its curve type (0 FEMA,
// 1 STBL, 2 STTL, 3 SLBL, 4 SLTL), whether it or its J end is excluded, and the keys of its
// multi-linear (`PPMLT`) and FEMA (`PFEMA`) curves at either end.
//
// Result rows are value rows of a set: the frame hinges' time-history summary in the case's set
// of stage 0, the frame hinges of a pushover step and the walls' rows in the set of that step or
// time step (its stage). Values as the engine wrote them: the queries pass them on unconverted.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultfields.h"
#include "platform/db/results/resultvalues.h"

// Class ids of the hinge tables (resultclassids.h keeps the others).
inline constexpr UINT RCID_PPHGT = 185;
inline constexpr UINT RCID_PIEHP = 186;
inline constexpr UINT RCID_PPMLT = 187;
inline constexpr UINT RCID_PFEMA = 188;
inline constexpr UINT RCID_PYLDS = 189;
inline constexpr UINT RCID_HGSM = 190;
inline constexpr UINT RCID_HGST = 191;
inline constexpr UINT RCID_WHSV = 192;
inline constexpr UINT RCID_WHST = 193;

// One entry of a hinge list; for a frame hinge its hinge type.
struct T_PPHGT_D {
  static constexpr UINT kVersion = 1;
  enum EListKind { LIST_FRAME = 0, LIST_WALL = 1 };
  enum EHingeKind { HINGE_NO_COMPONENT_ROWS = 1, HINGE_TRUSS = 2 };
  enum EForm { FORM_YIELD_SURFACE = 1 };
  static constexpr int kComponents = 6;

  int nListKind = LIST_FRAME;
  UINT nItemK = 0;  // the key the list gives: the hinge's, or the wall's analysis member
  std::string strName;
  int nHingeKind = 0;
  int nNoJEnd = 0;  // nonzero: no J-end rows at all
  int nForm = 0;
  // Per component, six each.
  std::vector<UINT> used, ends, curveType, excluded, excludedJ;
  std::vector<UINT> multiLinearI, femaI, multiLinearJ, femaJ;
  UINT nYieldSurfaceK = 0;

  // Component c of a per-component list; 0 where the list is short.
  static UINT At(const std::vector<UINT>& v, int c) { return c >= 0 && static_cast<size_t>(c) < v.size() ? v[c] : 0; }
  bool IsActive(int c) const { return At(used, c) != 0 && At(excluded, c) == 0; }

  static const CFieldTable<T_PPHGT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PPHGT_D&) const = default;
};

// A multi-linear hinge curve: P1, P2, P3 of the positive side, then of the negative side.
struct T_PPMLT_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 6> dTrans{};
  std::array<double, 6> dRot{};

  static const CFieldTable<T_PPMLT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PPMLT_D&) const = default;
};

// A FEMA hinge curve: the displacement and force ratios of the points -E, -D, -C, -B, A, B, C, D,
// E, and the yield values (positive, negative) of the translations and of the rotations.
struct T_PFEMA_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 9> dDispRatio{};
  std::array<double, 9> dForceRatio{};
  std::array<double, 2> dYieldTrans{};
  std::array<double, 2> dYieldRot{};

  static const CFieldTable<T_PFEMA_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PFEMA_D&) const = default;
};

// One end's part of a yield surface: ten yield strengths and four interaction curves (Y axis
// first, Z axis first, Y axis second, Z axis second), each four arrays of eleven points.
struct T_PHGT_YLDP {
  static constexpr size_t kPoints = 11;
  static constexpr size_t kCurveReals = 4 * 4 * kPoints;
  enum ECurve { Y_FIRST, Z_FIRST, Y_SECOND, Z_SECOND };
  int nNoZAxis = 0;  // 0: the part has Z-axis curves
  std::array<double, 10> dYield{};
  std::array<double, kCurveReals> dCurve{};

  // Point k (0..10) of array a (0..3) of a curve.
  double Point(ECurve c, int a, int k) const { return dCurve[(static_cast<size_t>(c) * 4 + a) * kPoints + k]; }
};

// A yield surface: its state (written only when 0), whether the two ends share one part, and the
// I-end and J-end parts.
struct T_PYLDS_D {
  static constexpr UINT kVersion = 1;
  int nState = 0;
  int nSeparate = 0;  // 0: the two ends have parts of their own
  int nNoZAxisI = 0;
  std::array<double, 10> dYieldI{};
  std::array<double, T_PHGT_YLDP::kCurveReals> dCurveI{};
  int nNoZAxisJ = 0;
  std::array<double, 10> dYieldJ{};
  std::array<double, T_PHGT_YLDP::kCurveReals> dCurveJ{};

  void Initialize() { *this = T_PYLDS_D{}; }
  // The I-end (0) or J-end (1) part.
  T_PHGT_YLDP Part(int nEnd) const;

  static const CFieldTable<T_PYLDS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PYLDS_D&) const = default;
};

// A frame hinge over a time-history case: four component groups of 22 reals (8 force and
// deformation values, 8 status values and deformation limits, 6 curve points), then 6 yield
// times. Entity: the hinge's key in the list.
struct T_HGSM_POVR_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kGroup = 22;
  UINT nSetK = 0;
  UINT nEntityK = 0;
  std::array<double, 4 * kGroup + 6> dVal{};

  static const CFieldTable<T_HGSM_POVR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_HGSM_POVR_D&) const = default;
};

// A frame hinge at a pushover step: one group of 22 reals as above.
struct T_HGST_POVR_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;
  std::array<double, T_HGSM_POVR_D::kGroup> dVal{};

  static const CFieldTable<T_HGST_POVR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_HGST_POVR_D&) const = default;
};

// A wall's sub-element at a step: nine reals each of positive and negative capacity, positive and
// negative ductility, strain and stress. Entity: the element.
struct T_WHSV_POVR_D {
  static constexpr UINT kVersion = 1;
  enum ERun { CAPA_POS, CAPA_NEG, DUCT_POS, DUCT_NEG, STRAIN, STRESS };
  UINT nSetK = 0;
  UINT nEntityK = 0;
  UINT nMembK = 0;  // the wall's analysis member
  std::array<double, 54> dVal{};

  double Value(ERun r, int i) const { return dVal[static_cast<size_t>(r) * 9 + i]; }
  static const CFieldTable<T_WHSV_POVR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WHSV_POVR_D&) const = default;
};

// The status of a wall's sub-element at a pushover step (X, Y, S). Entity: the element.
struct T_WHST_POVR_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;
  UINT nMembK = 0;
  int nX = 0;
  int nY = 0;
  int nS = 0;

  static const CFieldTable<T_WHST_POVR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WHST_POVR_D&) const = default;
};

// A hinge list, keyed by a running key: GetList answers the entries of one kind in key order.
class CHingeList : public ::CRecordTable<T_PPHGT_D> {
 public:
  // Lets DB_DECLARE_TABLE in a hinge list name this class as the base it constructs.
  using CRecordTable = CHingeList;
  explicit CHingeList(DB_CDataBase* pDB) : ::CRecordTable<T_PPHGT_D>(pDB) {}

  int GetList(int nKind, std::vector<UINT>& keys, std::vector<T_PPHGT_D>& recs) const {
    keys.clear();
    recs.clear();
    for (const auto& [k, r] : GetRecords())
      if (r.nListKind == nKind) {
        keys.push_back(r.nItemK);
        recs.push_back(r);
      }
    return static_cast<int>(keys.size());
  }
};

class CClassPPhgt : public CHingeList {
  DB_DECLARE_TABLE(CClassPPhgt, RCID_PPHGT, PPHGT)

 public:
  std::string GetDataName() const override { return "푸시오버 힌지"; }
};

class CClassPIehp : public CHingeList {
  DB_DECLARE_TABLE(CClassPIehp, RCID_PIEHP, PIEHP)

 public:
  std::string GetDataName() const override { return "시간이력 힌지"; }
};

class CClassPPmlt : public CRecordTable<T_PPMLT_D> {
  DB_DECLARE_TABLE(CClassPPmlt, RCID_PPMLT, PPMLT)

 public:
  std::string GetDataName() const override { return "힌지 다선형 곡선"; }
};

class CClassPFema : public CRecordTable<T_PFEMA_D> {
  DB_DECLARE_TABLE(CClassPFema, RCID_PFEMA, PFEMA)

 public:
  std::string GetDataName() const override { return "힌지 FEMA 곡선"; }
};

class CClassPYlds : public CRecordTable<T_PYLDS_D> {
  DB_DECLARE_TABLE(CClassPYlds, RCID_PYLDS, PYLDS)

 public:
  std::string GetDataName() const override { return "힌지 항복면"; }
};

class CClassHgsm : public CResultValueTable<T_HGSM_POVR_D> {
  DB_DECLARE_TABLE(CClassHgsm, RCID_HGSM, HGSM)

 public:
  std::string GetDataName() const override { return "시간이력 힌지 결과"; }
};

class CClassHgst : public CResultValueTable<T_HGST_POVR_D> {
  DB_DECLARE_TABLE(CClassHgst, RCID_HGST, HGST)

 public:
  std::string GetDataName() const override { return "푸시오버 힌지 결과"; }
};

class CClassWhsv : public CResultValueTable<T_WHSV_POVR_D> {
  DB_DECLARE_TABLE(CClassWhsv, RCID_WHSV, WHSV)

 public:
  std::string GetDataName() const override { return "벽 힌지 결과"; }
};

class CClassWhst : public CResultValueTable<T_WHST_POVR_D> {
  DB_DECLARE_TABLE(CClassWhst, RCID_WHST, WHST)

 public:
  std::string GetDataName() const override { return "벽 힌지 상태"; }
};

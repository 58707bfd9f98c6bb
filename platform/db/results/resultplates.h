// Results of the plate elements: per element of a set a head of 24 reals, then one block of 30
// reals per node of the element, in the element's node order (at most five). In a block: reals
// 1 to 7 the stresses of the top face, 8 to 14 of the bottom face, 15 to 28 the forces per unit
// length, 29 and 30 the shear stresses of the top and the bottom face. Stored in SI units
// (N/m², N/m) like every value; the head as the engine wrote it.
//
// The query answers the selected case's own set: a combination added up at the moment it is
// asked has no plate values.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/types.h"
#include "platform/db/results/resultvalues.h"

// The plate results' class id: beside the other value tables, outside the ids a generation
// empties (resultclassids.h).
inline constexpr UINT RCID_STRP = 148;

struct T_STRP_DL {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kHead = 24;
  static constexpr size_t kBlock = 30;
  static constexpr size_t kMaxNodes = 5;
  static constexpr size_t kCount = kHead + kBlock * kMaxNodes;  // 174
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the plate element
  std::array<double, kCount> dVal{};

  // The position of real nReal (1..30) of the block of node nNode (0..4).
  static constexpr size_t Index(size_t nNode, int nReal) {
    return kHead + nNode * kBlock + static_cast<size_t>(nReal - 1);
  }
  static const CFieldTable<T_STRP_DL>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STRP_DL&) const = default;
};

class CClassStrp : public CResultValueTable<T_STRP_DL> {
  DB_DECLARE_TABLE(CClassStrp, RCID_STRP, STRP)

 public:
  std::string GetDataName() const override { return "판 요소 결과"; }
};

class CPostCtrl;

// The plate query of the post controller.
class CPostPlate {
 public:
  explicit CPostPlate(const CPostCtrl& post) : m_post(post) {}

  // The results of a plate element under the selected case, stresses and forces in the current
  // units; nonzero when pRec was filled (the arguments after it are not used).
  BOOL GetStrp_L(UINT nElemK, T_STRP_DL* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
                 int nReserved = 0) const;
  // Whether an element type is a plate (the panels of walls and slabs).
  static BOOL IsPlate(int nElemType);

 private:
  const CPostCtrl& m_post;
};

/*
 * Answers the plate query: the controller's selected set and the element key pick one row, and a
 * copy of it is converted to current units before it reaches the caller.
 */
#include "resultplates.h"

#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"

const CFieldTable<T_STRP_DL>& T_STRP_DL::Fields() {
  static const CFieldTable<T_STRP_DL> t{
      {"setKey", &T_STRP_DL::nSetK}, {"entityKey", &T_STRP_DL::nEntityK}, {"values", &T_STRP_DL::dVal}};
  return t;
}

BOOL CPostPlate::IsPlate(int nElemType) {
  // The element type of wall panels, slabs, stairs and mats (docs/results.md).
  constexpr int kPanelElem = 201;
  return nElemType == kPanelElem ? TRUE : FALSE;
}

BOOL CPostPlate::GetStrp_L(UINT nElemK, T_STRP_DL* pRec, void*, void*, int) const {
  const DB_CDataBase* pDB = m_post.GetDBPost();
  const CClassStrp* pTable = pDB ? pDB->GetTable<CClassStrp>() : nullptr;
  const UINT nSetK = m_post.GetSelectedSet();
  // Set key 0 counts as no selection. On each FALSE return pRec keeps its old contents.
  if (!pRec || !pTable || !nSetK) return FALSE;
  const T_STRP_DL* pRow = pTable->Find(nSetK, nElemK);
  if (!pRow) return FALSE;
  T_STRP_DL rec = *pRow;
  // Current length units per stored metre: with millimetres 1000, so a stress is divided by
  // 1,000,000 and a force per length by 1000.
  const double dPerLength = CPostCtrl::ToLength(1.0);
  // Starts past the head, which stays unconverted: Index(0, 1) is 24 and Index(4, 30) is 173, the
  // last element.
  for (size_t n = 0; n < T_STRP_DL::kMaxNodes; ++n) {
    for (int r = 1; r <= static_cast<int>(T_STRP_DL::kBlock); ++r) {
      double& v = rec.dVal[T_STRP_DL::Index(n, r)];
      const bool bForce = r >= 15 && r <= 28;
      v = bForce ? CPostCtrl::ToForce(v) / dPerLength : CPostCtrl::ToForce(v) / (dPerLength * dPerLength);
    }
  }
  *pRec = rec;
  return TRUE;
}

DB_DEFINE_TABLE(CClassStrp)

void T_STRP_DL::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }

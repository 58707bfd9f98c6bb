// The converter's fillers of the single records (project, units, parameters) and of the
// property, node and member records of the foundation file.
#include <algorithm>

#include "platform/db/classbsmt.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classllct.h"
#include "platform/db/classpjcf.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/datafilemgr.h"
#include "platform/db/dbdoc.h"
#include "platform/db/membtype.h"
#include "platform/db/results/pcurvarc.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitindex.h"
#include "vzqdbconverter.h"
#include "vzqxmldocument.h"

// Turns model data into the records of the foundation file, one record per call, and answers
// non-zero when the record counts as filled. Project data, sections, thicknesses and parameters
// are read from the pre database, while design materials, nodes, elements, curves and offsets come
// from the post database. Beams, columns and walls are looked up in the member class and take
// their properties from their first element. The node and wall fillers also use the tables and
// maps of the foundation-top step, so that step has to come before them.
int CVZQ_DBConverter::FillProjectInfo(vzq::S_ProjectInfo_D& rec) {
  const CClassPjcf* p = m_pDBPre ? m_pDBPre->GetTable<CClassPjcf>() : nullptr;
  T_PJCF_D src;
  const BOOL bRead = p && p->Get(CClassPjcf::kKey, src);
  if (!bRead) src.Initialize();
  rec.ProjectName = src.GetText(1);
  rec.ClientCompany = src.GetText(8);
  rec.DesignConsultant.clear();
  rec.DesignCompany.clear();
  rec.Designer = src.GetText(3);
  rec.DesignerEMail = src.GetText(4);
  rec.DesignerAddress = src.GetText(5);
  rec.DesignerTelephone = src.GetText(6);
  rec.DesignerFax = src.GetText(7);
  // The checkers joined: a ";" before each one but the first checker's own.
  rec.Checker.clear();
  for (size_t n = 10; n <= 15; ++n) {
    const std::string& text = src.GetText(n);
    if (text.empty()) continue;
    // The separator depends on the slot, not on the text gathered so far: slots 10 "A" and 12 "B"
    // give "A;B", while slots 11 "A" and 12 "B" with an empty slot 10 give ";A;B".
    if (n != 10) rec.Checker += ";";
    rec.Checker += text;
  }
  rec.Comments = src.GetText(20);
  return bRead ? 1 : 0;
}

int CVZQ_DBConverter::FillUnitFlag(vzq::S_UnitFlag_D& rec) {
  static constexpr int kLength[] = {3, 2, 1, 4, 5};
  static constexpr int kForce[] = {1, 2, 3, 4, 5, 6};
  const T_UNIT_INDEX index = CUnitIndexCtrl::GetUnitIndexCurrent();
  // The tables translate the program's unit index into the file's code: length index 0 gives 3 and
  // index 2 gives 1. An index outside a table takes code 1 for length or 4 for force instead of
  // reading past the array.
  rec.Length = index.nLength >= 0 && index.nLength < static_cast<int>(std::size(kLength)) ? kLength[index.nLength] : 1;
  rec.Force = index.nForce >= 0 && index.nForce < static_cast<int>(std::size(kForce)) ? kForce[index.nForce] : 4;
  return 1;
}

int CVZQ_DBConverter::FillParameter(vzq::S_Parameter_D& rec) {
  const CClassLlct* pLlct = m_pDBPre ? m_pDBPre->GetTable<CClassLlct>() : nullptr;
  T_LLCT_D llct;
  // This return also covers a null m_pDBPre, which the table reads further down use without a
  // test, so it has to stay ahead of them.
  if (!pLlct || !pLlct->Get(CClassLlct::kKey, llct)) return 0;
  // With the reduction switched off the factors keep the values the record came in with.
  if (llct.bUse) {
    rec.ReductFactor1 = llct.dFactor[0];
    rec.ReductFactor2 = llct.dFactor[1];
    rec.ReductFactor3 = llct.dFactor[2];
    rec.ReductFactor4 = llct.dFactor[3];
    rec.ReductFactor5 = llct.dFactor[4];
    rec.ReductFactor6 = llct.dFactor[5];
  }
  std::vector<UINT> basements;
  CClassBsmt::GetBasementStorKeyList(m_pDBPre, basements);
  if (!basements.empty()) rec.HaveBasement = 1;
  const CClassGrnd* pGrnd = m_pDBPre->GetTable<CClassGrnd>();
  const T_GRND_D ground = pGrnd ? pGrnd->GetData() : T_GRND_D{};
  const CClassStor* pStor = m_pDBPre->GetClassStor();
  double dDepth = 0.0;
  for (UINT k : basements) {
    T_STOR_D stor;
    // A failure here leaves a partly filled record, as the factors and the basement flag are
    // already set; the caller must go by the return value.
    if (!pStor || !pStor->Get(k, stor)) return 0;
    dDepth += stor.dHeight;
  }
  // Story heights add up downwards from level 0: basements of 3.0 and 4.5 give -7.5.
  rec.BasementFloorElev = 0.0 - dDepth;  // 0, not -0, without basements
  rec.OutsideDesignElev = ground.dGroundLevel;
  rec.InsideDesignElev = 0.0;
  rec.LoadPotElev = 0.0;
  // The ground record holds the ground-water table of the model.
  rec.WaterElev = ground.dWaterLevel;
  if (IsStiffnessExport() == 1) {
    const std::string stem = CDataFileMgr::GetStiffAnalFilePathName(m_pDBDoc ? m_pDBDoc->GetPathName() : "");
    // The name is tested before the extension is added, since stem + ".stf" would never be empty.
    if (stem.empty()) return 0;
    rec.StiffnessResultFileName = stem + ".stf";
  }
  return 1;
}

int CVZQ_DBConverter::FillSection(UINT nKey, S_Section_D& rec) {
  const CClassSect* p = m_pDBPre ? m_pDBPre->GetTable<CClassSect>() : nullptr;
  T_SECT_D src;
  const BOOL bRead = p && p->Get(nKey, src);
  // A failed read still overwrites the record, with the initialised source values; only the return
  // value tells it from a real section.
  if (!bRead) src.Initialize();
  // Matl_StiffFactor keeps its reset 0; the offset options keep theirs.
  rec.CopyFromDB(src);
  // Set after CopyFromDB, so this value stands whatever the copy wrote.
  rec.MatlType = src.nKind;
  return bRead ? 1 : 0;
}

int CVZQ_DBConverter::FillThickness(UINT nKey, vzq::S_Thickness_D& rec) {
  const CClassThik* p = m_pDBPre ? m_pDBPre->GetTable<CClassThik>() : nullptr;
  T_THIK_D src;
  const BOOL bRead = p && p->Get(nKey, src);
  if (!bRead) src.Initialize();
  rec.Num = 0;
  rec.nType = 0;
  // A thickness of the model is one uniform value: both faces carry it.
  rec.ThickType = 0;
  rec.ThickIn = src.dThickness;
  rec.ThickOut = src.dThickness;
  return bRead ? 1 : 0;
}

int CVZQ_DBConverter::FillDesignMaterial(UINT nKey, S_Material_D& rec) {
  // Design materials are read from the post database, unlike sections and thicknesses.
  const CClassPMatl* p = m_pDBPost ? m_pDBPost->GetTable<CClassPMatl>() : nullptr;
  T_PMATL_D src;
  const BOOL bRead = p && p->Get(nKey, src);
  if (!bRead) src.Initialize();
  rec.CopyFromDB(src);
  return bRead ? 1 : 0;
}

UINT CVZQ_DBConverter::GetTopNodeSeq(UINT nNodeK) const {
  const CClassPNdtf* p = m_pDBPost ? m_pDBPost->GetTable<CClassPNdtf>() : nullptr;
  if (!p) return 0;
  const auto& recs = p->GetRecords();
  const auto it = recs.find(nNodeK);
  // The number is the position in the table: with keys 4, 9 and 12, key 9 gives 2. Adding or
  // removing a node shifts the numbers of those after it, so the table must not change between
  // uses of these numbers.
  return it == recs.end() ? 0 : static_cast<UINT>(std::distance(recs.begin(), it)) + 1;
}

int CVZQ_DBConverter::FillNode(UINT nKey, vzq::S_Node_D& rec) {
  F_Node_D made;
  // A node made by the converter takes its position from the map; the node table is asked only for
  // other keys.
  if (m_mapNode.Lookup(nKey, made)) {
    rec.x = made.x;
    rec.y = made.y;
    rec.z = made.z;
  } else {
    const CClassPNode* p = m_pDBPost ? m_pDBPost->GetTable<CClassPNode>() : nullptr;
    const T_PNODE_D* node = p ? p->Find(nKey) : nullptr;
    if (!node) return 0;
    rec.x = node->x;
    rec.y = node->y;
    rec.z = node->z;
  }
  const CClassPNdtf* pNdtf = m_pDBPost ? m_pDBPost->GetTable<CClassPNdtf>() : nullptr;
  const T_PNDTF_D* top = pNdtf ? pNdtf->Find(nKey) : nullptr;
  // Coordinates may already be written when a node that is not in the foundation-top table is
  // refused here.
  if (!top) return 0;
  rec.ID = static_cast<int>(GetTopNodeSeq(nKey));
  rec.bBaseStoryNode = top->nFlag;
  return 1;
}

namespace {

// The one curve record of a member whose elements name exactly one non-zero curve; null for a
// straight member or when the record cannot be read.
const T_PCURV_D* FindMemberCurve(const DB_CDataBase* pPost, const T_PMEMB_D& m) {
  const CClassPElem* pElem = pPost->GetTable<CClassPElem>();
  const CClassPCurv* pCurv = pPost->GetTable<CClassPCurv>();
  if (!pElem || !pCurv) return nullptr;
  std::vector<UINT> curves;
  for (UINT e : m.elems)
    if (const T_PELEM_D* p = pElem->Find(e); p && p->bCurve) curves.push_back(p->nCurvK);
  // Entries are counted per curved element, not per distinct curve: one straight element and one
  // on curve 7 give curve 7, but two elements both on curve 7 give none.
  if (curves.size() != 1 || curves.front() == 0) return nullptr;
  return pCurv->Find(curves.front());
}

// The arc between two nodes by the member's curve; FALSE (nothing set) when a piece is missing.
template <class REC>
BOOL SetArc(const DB_CDataBase* pPost, const T_PMEMB_D& m, UINT nFirst, UINT nLast, REC& rec) {
  const T_PCURV_D* curve = FindMemberCurve(pPost, m);
  const CClassPNode* pNode = pPost->GetTable<CClassPNode>();
  // The node lookups are skipped without a curve, so the single test of a and b also covers a
  // missing curve or node table.
  const T_PNODE_D* a = pNode && curve ? pNode->Find(nFirst) : nullptr;
  const T_PNODE_D* b = pNode && curve ? pNode->Find(nLast) : nullptr;
  if (!a || !b) return FALSE;
  T_PCURV_ARC arc;
  // The arc is worked out before the record is touched, so a failure leaves the record as a
  // straight member.
  if (!arc.Set({a->x, a->y, a->z}, {b->x, b->y, b->z}, *curve)) return FALSE;
  rec.Curve = 1;
  rec.CenterPoint = {arc.centre.x, arc.centre.y, arc.centre.z};
  rec.Radius = arc.dRadius;
  return TRUE;
}

// The first element of a member; null for a member without elements or an unreadable one.
const T_PELEM_D* FirstElement(const DB_CDataBase* pPost, const T_PMEMB_D& m) {
  const CClassPElem* pElem = pPost->GetTable<CClassPElem>();
  return pElem && !m.elems.empty() ? pElem->Find(m.elems.front()) : nullptr;
}

}  // namespace

int CVZQ_DBConverter::FillBeam(UINT nKey, vzq::S_Beam_D& rec) {
  const T_PMEMB_D* m = m_pPMembClass ? m_pPMembClass->Find(nKey) : nullptr;
  if (!m) return 0;
  // A member that is no beam, or has no nodes, leaves the record as it came in but still answers
  // 1; 0 is kept for an unknown key.
  if (!CMembTypeTable::IsBeam(m->nMembType, 0) || m->nodes.empty()) return 1;
  rec.PNodeK = {m->nodes.front(), m->nodes.back()};
  // The result is not needed: a straight beam simply keeps its curve fields. The arc spans the
  // same two end nodes as PNodeK.
  SetArc(m_pDBPost, *m, m->nodes.front(), m->nodes.back(), rec);
  return 1;
}

int CVZQ_DBConverter::FillColumn(UINT nKey, vzq::S_Column_D& rec) {
  const T_PMEMB_D* m = m_pPMembClass ? m_pPMembClass->Find(nKey) : nullptr;
  if (!m) return 0;
  const BOOL bBrace = CMembTypeTable::IsBrace(m->nMembType);
  rec.bBrace = bBrace ? 1 : 0;
  // A member that is neither brace nor column answers 1 with only bBrace set.
  if (!bBrace && !CMembTypeTable::IsColumn(m->nMembType, 0)) return 1;
  if (!m->nodes.empty()) rec.PNodeK = {m->nodes.front(), m->nodes.back()};
  // A member without elements, like one whose element cannot be read, has no section.
  const T_PELEM_D* e = FirstElement(m_pDBPost, *m);
  if (!e) return 1;
  // The first element speaks for the whole member; section, material and angle of later elements
  // are not looked at.
  rec.Section = e->nSectK;
  rec.Material = e->nMatlK;
  rec.BetaAngle = e->dBeta;
  const CClassPOffs* pOffs = m_pDBPost->GetTable<CClassPOffs>();
  if (const T_POFFS_D* o = pOffs ? pOffs->Find(m->elems.front()) : nullptr) {
    // Offsets 0 to 2 belong to the first end and 3 to 5 to the second. Without an offset record
    // these fields keep their values.
    rec.Ecx1 = o->dOffs[0];
    rec.Ecy1 = o->dOffs[1];
    rec.Ecz1 = o->dOffs[2];
    rec.Ecx2 = o->dOffs[3];
    rec.Ecy2 = o->dOffs[4];
    rec.Ecz2 = o->dOffs[5];
  }
  return 1;
}

int CVZQ_DBConverter::FillWall(UINT nKey, vzq::S_Wall_D& rec) {
  const T_PMEMB_D* m = m_pPMembClass ? m_pPMembClass->Find(nKey) : nullptr;
  if (!m) return 0;
  const bool bWallBeam = m->nMembType == kWallBeamMembType;
  const bool bWall = CMembTypeTable::IsWall(m->nMembType) != FALSE;
  if (bWall || bWallBeam) {
    // Four zeros come first so that the list has its full length: a wall with three corners keeps
    // 0 in the fourth place, and a wall-beam gets its nodes from the map below.
    rec.PNodeK.assign(4, 0);
    if (bWall)
      for (size_t i = 0; i < 4 && i < m->corners.size(); ++i) rec.PNodeK[i] = m->corners[i];
    else
      rec.bWallLL = 1;
    // A member without elements, like one whose element cannot be read, has no thickness.
    if (const T_PELEM_D* e = FirstElement(m_pDBPost, *m)) {
      // For a wall the element's nSectK is the thickness key, though FillColumn uses the same
      // field as a section key.
      rec.Thickness = e->nSectK;
      rec.Material = e->nMatlK;
      const CClassPPofs* pPofs = m_pDBPost->GetTable<CClassPPofs>();
      if (const T_PPOFS_D* o = pPofs ? pPofs->Find(m->elems.front()) : nullptr) rec.Ecz1 = rec.Ecz2 = o->dSlabEcc;
      // The arc runs from corner 3 to corner 2, so all four corners must exist before they are
      // indexed.
      if (m->corners.size() >= 4) SetArc(m_pDBPost, *m, m->corners[3], m->corners[2], rec);
    }
  }
  F_CurvMemb_D made;
  if (m_mapWallBeamNodes.Lookup(nKey, made)) {
    // Nodes made for this member replace the whole list set above, whatever the member's type. The
    // list is copied before its length is tested, so an answer of 0 can leave a list of another
    // length in the record.
    rec.PNodeK = made.nodes;
    return made.nodes.size() == 4 ? 1 : 0;
  }
  // A wall-beam without its foundation nodes would name nodes the file does not hold.
  return bWallBeam ? 0 : 1;
}

// The ModelDB gatherers of CHQV_DBConverter: the building information, stories, nodes,
// elements, members, slabs, openings, stairs, foundations, sections and materials, read from
// the model and the analysis model.
#include <algorithm>
#include <array>
#include <string>

#include "hqvdbconverter.h"
#include "platform/base/msgdll.h"
#include "platform/db/classbdif.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodelquery.h"

namespace {

// The offsets of an element's ends: O1 to O6 of its offset record.
using HqvOffsets = std::array<double, 6>;

// Beam types and the Type they are written with.
struct T_HQV_TYPE_RULE {
  int nMembType;
  int nType;
};
// Several member types share one written type: 210 and 221, for example, both become 4. A type
// that is not listed has no rule, and GetBeam then sets neither Type nor the element list.
constexpr T_HQV_TYPE_RULE kHqvBeamTypes[] = {{201, 0}, {205, 1}, {204, 2}, {213, 3}, {203, 4}, {210, 4},
                                             {211, 4}, {212, 4}, {214, 4}, {221, 4}, {228, 4}};
// The type from this table is only the default for walls; GetWall replaces it with 1 when the
// member's nValue is 1.
constexpr T_HQV_TYPE_RULE kHqvWallTypes[] = {{202, 0}, {208, 0}, {209, 0}, {222, 0},
                                             {216, 3}, {217, 3}, {218, 2}, {219, 2}};
constexpr T_HQV_TYPE_RULE kHqvSlabTypes[] = {{301, 0}, {305, 0}, {314, 1}, {308, 2}, {309, 3}};

// The array size is deduced, so a rule can be added to a table without touching the search. A null
// return means that the type has no rule.
template <size_t N>
const T_HQV_TYPE_RULE* HqvFindType(const T_HQV_TYPE_RULE (&rules)[N], int nMembType) {
  for (const T_HQV_TYPE_RULE& r : rules)
    if (r.nMembType == nMembType) return &r;
  return nullptr;
}

// A missing database and a missing table both come back as null, so callers need one test for the
// two.
template <class TABLE>
const TABLE* HqvTable(const DB_CDataBase* pDB) {
  return pDB ? pDB->GetTable<TABLE>() : nullptr;
}

std::string HqvText(const char* key) { return CMsgDll::pfuncLoadStr(key); }

}  // namespace

// The analysis member of a key and its first element; null when either cannot be read (a member
// without elements included).
namespace {
// Filled in two steps: HqvReadMember sets memb, then HqvReadFirstElem follows the first key in
// memb.elems and sets nElemK and elem. The second step depends on the first.
struct T_HQV_MEMBER {
  T_PMEMB_D memb;
  T_PELEM_D elem;
  UINT nElemK = 0;
};

BOOL HqvReadMember(const DB_CDataBase* pPost, UINT nKey, T_PMEMB_D& memb) {
  const CClassPMemb* p = HqvTable<CClassPMemb>(pPost);
  return p && p->Get(nKey, memb) ? TRUE : FALSE;
}

// The first element stands for the whole member: material, section and offsets are taken from it.
// The test for an empty list has to come before front(), which is undefined on an empty vector.
BOOL HqvReadFirstElem(const DB_CDataBase* pPost, T_HQV_MEMBER& m) {
  if (m.memb.elems.empty()) return FALSE;
  const CClassPElem* p = HqvTable<CClassPElem>(pPost);
  m.nElemK = m.memb.elems.front();
  return p && p->Get(m.nElemK, m.elem) ? TRUE : FALSE;
}

// The angle is kept by the model's member, not the analysis member, so nMembK is the key stored in
// the element. dBeta is untouched on failure.
BOOL HqvReadBeta(const DB_CDataBase* pDB, UINT nMembK, double& dBeta) {
  const CClassMemb* p = HqvTable<CClassMemb>(pDB);
  T_MEMB_D rec;
  if (!p || !p->Get(nMembK, rec)) return FALSE;
  dBeta = rec.dAngle;
  return TRUE;
}
}  // namespace

// A key that cannot be read gives a thickness of 0, not an error. For walls, slabs, stairs and
// mats the callers pass the element's nSectK, which then refers to the thickness table and not to
// a section.
double CHQV_DBConverter::GetThicknessValue(UINT nThikK) const {
  const CClassPThik* p = HqvTable<CClassPThik>(PostDB());
  T_PTHIK_D rec;
  if (!p || !p->Get(nThikK, rec)) return 0.0;
  return Length(rec.dThickness);
}

// The offsets of the linear members: FALSE when the document or its offset table is missing;
// else the offsets (in the current unit) when the element's record is of kind 1 or 5, else 0.
namespace {
// Three outcomes are needed because they are handled differently: Missing makes the gatherer fail,
// None leaves the offset fields alone, Read fills them.
enum class EHqvOffset { Missing, None, Read };
}

// The offsets are zeroed first, so o is defined for each outcome. An element without an offset
// record is normal and gives None.
static EHqvOffset HqvReadOffsets(const CDBDoc* pDoc, const DB_CDataBase* pPost, UINT nElemK, HqvOffsets& o) {
  o.fill(0.0);
  const CClassPOffs* p = HqvTable<CClassPOffs>(pPost);
  if (!pDoc || !p) return EHqvOffset::Missing;
  T_POFFS_D rec;
  if (!p->Get(nElemK, rec) || (rec.nType != 1 && rec.nType != 5)) return EHqvOffset::None;
  o = rec.dOffs;
  return EHqvOffset::Read;
}

// Follows the key from the analysis member to its first element, then to the model's member for
// the angle and to the offset table. The other linear gatherers take the same path. A failure
// midway returns FALSE with the fields read so far already set, so the record counts only when
// TRUE is returned.
BOOL CHQV_DBConverter::GetBeam(UINT nKey, S_Beam_D& rec) {
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (const T_HQV_TYPE_RULE* r = HqvFindType(kHqvBeamTypes, m.memb.nMembType)) {
    rec.Type = r->nType;
    rec.ElementKeyList = m.memb.elems;
  }
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  rec.SectKey = m.elem.nSectK;
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  HqvOffsets o;
  const EHqvOffset e = HqvReadOffsets(m_pDoc, PostDB(), m.nElemK, o);
  if (e == EHqvOffset::Missing) return FALSE;
  if (e == EHqvOffset::Read) {
    // Entries 0 to 2 belong to the start and 3 to 5 to the end. Beams use all six; the other
    // members take a part of them.
    rec.AddLengthStt = Length(o[0]);
    rec.OffsetStt = Length(o[1]);
    rec.EccStt = Length(o[2]);
    rec.AddLengthEnd = Length(o[3]);
    rec.OffsetEnd = Length(o[4]);
    rec.EccEnd = Length(o[5]);
  }
  return TRUE;
}

BOOL CHQV_DBConverter::GetColumn(UINT nKey, S_Column_D& rec) {
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  // A member of another type leaves the element list as it was, but the rest of the record is
  // still read.
  if (m.memb.nMembType == 101) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  rec.SectKey = m.elem.nSectK;
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  HqvOffsets o;
  const EHqvOffset e = HqvReadOffsets(m_pDoc, PostDB(), m.nElemK, o);
  if (e == EHqvOffset::Missing) return FALSE;
  if (e == EHqvOffset::Read) {
    // For columns the added lengths come from entries 2 and 5, where a beam has its
    // eccentricities. The start goes with the top and the end with the bottom.
    rec.OffsetStt = Length(o[1]);
    rec.AddLengthTop = Length(o[2]);
    rec.OffsetEnd = Length(o[4]);
    rec.AddLengthBot = Length(o[5]);
  }
  return TRUE;
}

BOOL CHQV_DBConverter::GetBrace(UINT nKey, S_Brace_D& rec) {
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  // Both tests must hold, so a brace type other than 206 does not get its element list written.
  if (CClassMemb::IsBrace(static_cast<UINT>(m.memb.nMembType)) && m.memb.nMembType == 206) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  rec.SectKey = m.elem.nSectK;
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  HqvOffsets o;
  const EHqvOffset e = HqvReadOffsets(m_pDoc, PostDB(), m.nElemK, o);
  if (e == EHqvOffset::Missing) return FALSE;
  if (e == EHqvOffset::Read) {
    // Unlike a column, a brace takes its added lengths from entries 0 and 3, as a beam does.
    rec.AddLengthTop = Length(o[0]);
    rec.OffsetStt = Length(o[1]);
    rec.AddLengthBot = Length(o[3]);
    rec.OffsetEnd = Length(o[4]);
  }
  return TRUE;
}

// Makes no test of the member type: any readable analysis member with an element is written, so
// the choice of keys lies with the caller.
BOOL CHQV_DBConverter::GetPedestal(UINT nKey, S_Pedestal_D& rec) {
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  // The pedestal is written with the element it stands on.
  rec.ElementKey = m.nElemK;
  rec.MatlKey = m.elem.nMatlK;
  rec.SectKey = m.elem.nSectK;
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  HqvOffsets o;
  const EHqvOffset e = HqvReadOffsets(m_pDoc, PostDB(), m.nElemK, o);
  if (e == EHqvOffset::Missing) return FALSE;
  if (e == EHqvOffset::Read) {
    // Only the offsets are kept; entries 0, 2, 3 and 5 have no field in this record.
    rec.OffsetStt = Length(o[1]);
    rec.OffsetEnd = Length(o[4]);
  }
  return TRUE;
}

BOOL CHQV_DBConverter::GetWall(UINT nKey, S_Wall_D& rec) {
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (const T_HQV_TYPE_RULE* r = HqvFindType(kHqvWallTypes, m.memb.nMembType)) {
    // A member value of 1 overrides the table: type 216 normally gives 3, but gives 1 when nValue
    // is 1.
    rec.Type = m.memb.nValue == 1 ? 1 : r->nType;
    rec.ElementKeyList = m.memb.elems;
  }
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  rec.Thickness = GetThicknessValue(m.elem.nSectK);
  HqvOffsets o;
  const EHqvOffset e = HqvReadOffsets(m_pDoc, PostDB(), m.nElemK, o);
  if (e == EHqvOffset::Missing) return FALSE;
  if (e == EHqvOffset::Read) {
    rec.OffsetStt = Length(o[1]);
    // Walls use the offset entries in the same way as columns. No angle is read for them.
    rec.AddLengthTop = Length(o[2]);
    rec.OffsetEnd = Length(o[4]);
    rec.AddLengthBot = Length(o[5]);
  }
  return TRUE;
}

BOOL CHQV_DBConverter::GetSlab(UINT nKey, S_Slab_D& rec) {
  T_HQV_MEMBER m;
  // A key that is no analysis member (a slab of the separate slab table) or a member without
  // elements leaves its record out; the export goes on.
  const BOOL bRead = HqvReadMember(PostDB(), nKey, m.memb);
  if (!bRead) return FALSE;
  if (const T_HQV_TYPE_RULE* r = HqvFindType(kHqvSlabTypes, m.memb.nMembType)) rec.Type = r->nType;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.ElementKey = m.nElemK;
  rec.MatlKey = m.elem.nMatlK;
  rec.Thickness = GetThicknessValue(m.elem.nSectK);
  const CClassPPofs* pPofs = HqvTable<CClassPPofs>(PostDB());
  if (!m_pDoc || !pPofs) return FALSE;
  T_PPOFS_D ofs;
  // A slab without an eccentricity record keeps the value the record came with and is still
  // written. Only a missing table or document makes the gatherer fail, just above.
  if (pPofs->Get(nKey, ofs)) rec.Ecc = Length(ofs.dSlabEcc);
  return bRead;
}

BOOL CHQV_DBConverter::GetStair(UINT nKey, S_Stair_D& rec) {
  rec.Initialize();
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb) || !HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.ElemKey = m.nElemK;
  rec.StairThickness = GetThicknessValue(m.elem.nSectK);
  T_SINF_D sinf;
  // Stair information is optional: without it the count comes from a default record and the stair
  // is still written.
  if (const CClassSinf* p = HqvTable<CClassSinf>(ModelDB()); !p || !p->Get(m.elem.nMembK, sinf)) sinf = T_SINF_D{};
  // The stored value is a double, and the cast drops its fraction: 12.9 becomes 12.
  rec.Count = static_cast<int>(sinf.dValue1);
  return TRUE;
}

// nKey is looked up in the model's member table, not among the analysis members, so the openings
// have a key space different from that of the slabs.
BOOL CHQV_DBConverter::GetSlabOpen(UINT nKey, S_SlabOpen_D& rec) {
  const CClassMemb* pMemb = HqvTable<CClassMemb>(ModelDB());
  T_MEMB_D memb;
  if (!pMemb || !pMemb->Get(nKey, memb)) return FALSE;
  rec.Type = 1;
  const CClassPNode* pNode = HqvTable<CClassPNode>(PostDB());
  // The member's points are converted to analysis nodes in their order. Without a node table each
  // point gives a 0, so the number of entries still equals the number of points.
  for (UINT nPontK : memb.nodes) rec.NodeKeyList.push_back(pNode ? CResultModelQuery::ConvertFromPontK(*pNode, nPontK, ModelDB()) : 0);
  return TRUE;
}

BOOL CHQV_DBConverter::GetIsoFoot(UINT nKey, S_IsoFoot_D& rec) {
  rec.Initialize();
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (m.memb.nMembType == 103) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  const CClassPSect* pSect = HqvTable<CClassPSect>(PostDB());
  T_PSECT_D sect;
  // The section sizes are read as a footing's only for type 103; another type ends here, although
  // its material key is already set.
  if (!pSect || !pSect->Get(m.elem.nSectK, sect) || m.memb.nMembType != 103) return FALSE;
  // For this footing entries 0 and 1 of the section are the plan sizes and entry 2 is the
  // thickness.
  rec.Lx = Length(sect.dSize[0]);
  rec.Ly = Length(sect.dSize[1]);
  rec.Thickness = Length(sect.dSize[2]);
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  rec.OffsetX = 0.0;
  rec.OffsetY = 0.0;
  return TRUE;
}

BOOL CHQV_DBConverter::GetLineFoot(UINT nKey, S_LineFoot_D& rec) {
  rec.Initialize();
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (m.memb.nMembType == 215) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  rec.Thickness = GetThicknessValue(m.elem.nSectK);
  const CClassPSect* pSect = HqvTable<CClassPSect>(PostDB());
  T_PSECT_D sect;
  if (!pSect || !pSect->Get(m.elem.nSectK, sect)) return FALSE;
  // The order differs from the isolated footing: entry 0 is the thickness and entry 1 the width. A
  // line footing has no length in its record; it follows from the element list.
  rec.Thickness = Length(sect.dSize[0]);
  rec.Ly = Length(sect.dSize[1]);
  rec.DLy = 0.0;
  return TRUE;
}

BOOL CHQV_DBConverter::GetMatFoot(UINT nKey, S_MatFoot_D& rec) {
  rec.Initialize();
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (m.memb.nMembType == 310) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  // Tested after the element was read, so a member of another type returns FALSE with only the
  // material key set.
  if (m.memb.nMembType != 310) return FALSE;
  rec.Thickness = GetThicknessValue(m.elem.nSectK);
  rec.TCElemKeyList.clear();
  return TRUE;
}

BOOL CHQV_DBConverter::GetPileFoot(UINT nKey, S_PileFoot_D& rec) {
  rec.Initialize();
  T_HQV_MEMBER m;
  if (!HqvReadMember(PostDB(), nKey, m.memb)) return FALSE;
  if (m.memb.nMembType == 104) rec.ElementKeyList = m.memb.elems;
  if (!HqvReadFirstElem(PostDB(), m)) return FALSE;
  rec.MatlKey = m.elem.nMatlK;
  const CClassPSect* pSect = HqvTable<CClassPSect>(PostDB());
  T_PSECT_D sect;
  if (!pSect || !pSect->Get(m.elem.nSectK, sect) || m.memb.nMembType != 104) return FALSE;
  // Zeroed before the call, so a value that is not supplied is written as 0.
  double v[CResultModelQuery::kPileInfoCount] = {};
  CResultModelQuery::GetFoundationPileInfo(*pSect, m.nElemK, v);
  // The values are taken by position: 0 to 2 are the sizes of the cap, 3 the number of piles, 4
  // the diameter, 5 the spacing and 8 the length. The number is no length and is therefore not
  // converted. Positions 6 and 7 are not used here.
  rec.Lx = Length(v[0]);
  rec.Ly = Length(v[1]);
  rec.Thickness = Length(v[2]);
  rec.PileCount = v[3];
  rec.PileDia = Length(v[4]);
  rec.PileSpace = Length(v[5]);
  rec.PileLength = Length(v[8]);
  rec.PileMatlKey = 0;
  if (!HqvReadBeta(ModelDB(), m.elem.nMembK, rec.BetaAngle)) return FALSE;
  rec.OffsetStt = 0.0;
  rec.OffsetEnd = 0.0;
  return TRUE;
}

// Reads the element, checks its story and writes nodes and curve ratios. The result of the element
// read is returned only at the end, so the record may be filled although FALSE comes back.
BOOL CHQV_DBConverter::GetElement(UINT nKey, S_Element_D& rec) {
  const CClassPElem* pElem = HqvTable<CClassPElem>(PostDB());
  T_PELEM_D elem;
  const BOOL bRead = pElem && pElem->Get(nKey, elem) ? TRUE : FALSE;
  // Only an element whose story has a top level (a story of the analysis model) is written.
  const CClassPStor* pStor = HqvTable<CClassPStor>(PostDB());
  if (!pStor || !pStor->Exist(elem.nStorK)) return FALSE;
  rec.Initialize();
  rec.NodeKeyList = elem.nodes;
  rec.IsCurved = elem.bCurve ? 1 : 0;
  const CClassPCurv* pCurv = HqvTable<CClassPCurv>(PostDB());
  if (m_pDoc && pCurv) {
    if (!elem.bCurve) {
      // A straight element gets one ratio of 0 for each node, so four nodes give four zeros. A
      // curved element gets a single entry instead.
      rec.CurveRatioList.assign(elem.nodes.size(), 0.0);
    } else {
      T_PCURV_D curve;
      // A curve key of 0 means that no curve record is attached; it is handled like an unreadable
      // one and gives a ratio of 0. Otherwise dSide chooses the sign: a ratio of 0.3 with a dSide
      // other than 0 is written as -0.3.
      if (elem.nCurvK == 0 || !pCurv->Get(elem.nCurvK, curve))
        rec.CurveRatioList.push_back(0.0);
      else
        rec.CurveRatioList.push_back(curve.dSide != 0.0 ? -curve.dRatio : curve.dRatio);
    }
  }
  return bRead;
}

BOOL CHQV_DBConverter::GetNode(UINT nKey, S_Node_D& rec) {
  const CClassPNode* p = HqvTable<CClassPNode>(PostDB());
  T_PNODE_D node;
  const BOOL bRead = p && p->Get(nKey, node) ? TRUE : FALSE;
  // A node that cannot be read gets the initial coordinates, so the record is defined even though
  // FALSE is returned.
  if (!bRead) node.Initialize();
  rec.X = Length(node.x);
  rec.Y = Length(node.y);
  rec.Z = Length(node.z);
  return bRead;
}

// Name, height and level come from the analysis story, but the same key must also exist among the
// model's stories. If it does not, FALSE is returned with those fields already filled.
BOOL CHQV_DBConverter::GetStory(UINT nKey, S_Story_D& rec) {
  const CClassPStor* p = HqvTable<CClassPStor>(PostDB());
  T_PSTOR_D stor;
  // A story that cannot be read has no start level: it is left out.
  if (!p || !p->Get(nKey, stor)) return FALSE;
  rec.Name = stor.strName;
  rec.Height = Length(stor.dHeight);
  rec.StartLevel = Length(stor.dStartLevel);
  // The model's stories hold no transfer value yet: IsTransfer stays 0.
  const CClassStor* pStor = HqvTable<CClassStor>(ModelDB());
  T_STOR_D model;
  return pStor && pStor->Get(nKey, model) ? TRUE : FALSE;
}

// Sections are read from the model, while GetMaterial reads from the analysis model. In both, a
// failed read copies a default record and returns FALSE.
BOOL CHQV_DBConverter::GetSection(UINT nKey, S_Section_D& rec) {
  const CClassSect* p = HqvTable<CClassSect>(ModelDB());
  T_SECT_D sect;
  const BOOL bRead = p && p->Get(nKey, sect) ? TRUE : FALSE;
  if (!bRead) sect = T_SECT_D{};
  rec.CopyFromDB(sect);
  return bRead;
}

BOOL CHQV_DBConverter::GetMaterial(UINT nKey, S_Material_D& rec) {
  const CClassPMatl* p = HqvTable<CClassPMatl>(PostDB());
  T_PMATL_D matl;
  const BOOL bRead = p && p->Get(nKey, matl) ? TRUE : FALSE;
  if (!bRead) matl.Initialize();
  rec.CopyFromDB(matl);
  return bRead;
}

// Gathers the one building record from several single records of the model. Missing project or
// standard data is replaced by initial values; only the ground record decides the return value.
BOOL CHQV_DBConverter::GetBuildingInfo(S_BuildingInfo_D& rec) {
  T_BDIF_D bdif;
  if (const CClassBdif* p = HqvTable<CClassBdif>(ModelDB()); !p || !p->Get(CClassBdif::kKey, bdif))
    bdif.Initialize();
  rec.ProjectName = bdif.strProject;
  rec.Location1 = bdif.strAddress[0];
  rec.Location2 = bdif.strAddress[1];
  rec.Location3 = bdif.strAddress[2];
  rec.TotalFloorArea = Area(bdif.dArea);
  // Copied as stored, while the area and the levels around it are converted to the current unit.
  rec.BearingCapacity = bdif.dSoilBearing;
  rec.WaterLevel = Length(bdif.dWaterLevel);

  T_GRND_D grnd;
  const CClassGrnd* pGrnd = HqvTable<CClassGrnd>(ModelDB());
  const BOOL bRead = pGrnd && pGrnd->Get(CClassGrnd::kRecordKey, grnd) ? TRUE : FALSE;
  // Without a ground record both levels keep what the caller's record held. With one, the same
  // level is written to both fields.
  if (bRead) {
    rec.AverageLevel = Length(grnd.dGroundLevel);
    rec.GroundLevel = rec.AverageLevel;
  }

  rec.Use1 = CClassBdif::GetBuildingUseByIndexCategory1(bdif.nUseIndex1);
  // The second use is a choice within the first, so both indexes are needed to find its text.
  rec.Use2 = CClassBdif::GetBuildingUseByIndexCategory2(bdif.nUseIndex1, bdif.nUseIndex2);

  switch (bdif.nSiteClass) {
    case 2: rec.SoilType = HqvText("IDS_CMD_BDIF_GroundKind_SB"); break;
    case 3: rec.SoilType = HqvText("IDS_CMD_BDIF_GroundKind_SC"); break;
    case 4: rec.SoilType = HqvText("IDS_CMD_BDIF_GroundKind_SD"); break;
    case 5: rec.SoilType = HqvText("IDS_CMD_BDIF_GroundKind_SE"); break;
    // Class 1 has no case of its own: it shares the SA text with any value outside 2 to 5.
    default: rec.SoilType = HqvText("IDS_CMD_BDIF_GroundKind_SA"); break;
  }
  // An environment kind outside 1 to 4 is written as an empty text.
  switch (bdif.nExposure) {
    case 1: rec.Environment = HqvText("IDS_CMD_BDIF_EnvironmentType_A"); break;
    case 2: rec.Environment = HqvText("IDS_CMD_BDIF_EnvironmentType_B"); break;
    case 3: rec.Environment = HqvText("IDS_CMD_BDIF_EnvironmentType_C"); break;
    case 4: rec.Environment = HqvText("IDS_CMD_BDIF_EnvironmentType_D"); break;
    default: break;
  }

  T_STND_D stnd;
  // The standard record is read only for its design code, which chooses between two names for
  // structure type 1 below.
  if (const CClassStnd* p = HqvTable<CClassStnd>(ModelDB()))
    stnd = p->GetOrInitial();
  else
    stnd.Initialize();
  switch (bdif.nStructType) {
    case 1:
      rec.StructureType1 = HqvText(stnd.nDesignCode == 2 ? "IDS_CMD_BDIF_Struct_RC_ShearWall_Frame"
                                                          : "IDS_CMD_BDIF_Struct_ShearWall_Frame");
      break;
    case 2: rec.StructureType1 = HqvText("IDS_CMD_BDIF_Struct_BearingWall"); break;
    case 3: rec.StructureType1 = HqvText("IDS_CMD_BDIF_Struct_Moment_Resisting"); break;
    case 4: rec.StructureType1 = HqvText("IDS_CMD_BDIF_Struct_Steel_Code_Only"); break;
    default: rec.StructureType1 = HqvText("IDS_CMD_BDIF_StructType"); break;
  }
  switch (bdif.nMaterial) {
    // These texts are literals, not looked up through the message library like the others, so they
    // do not follow its language.
    case 1: rec.StructureType2 = "RC : 철근콘크리트구조"; break;
    case 2: rec.StructureType2 = "Steel : 철골구조"; break;
    case 3: rec.StructureType2 = "SRC : 철골철근콘크리트구조"; break;
    default: rec.StructureType2.clear(); break;
  }
  // Reports whether the ground record was read. FALSE does not mean that the other fields are
  // empty.
  return bRead;
}

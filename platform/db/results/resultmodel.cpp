/*
 * Gives the analysis-model records their field tables, their archive handling and the lookups that
 * cross from one table to another. A record's Fields() lists its members once, and its Serialize
 * runs an archive through that list, so the two must change together. Members and section records
 * have a second, longer layout, and their Serialize picks how many leading fields to handle from
 * the archive's record version. Sections are also converted to and from the modelling type, which
 * is how an old section record gets its missing end data. The table lookups follow keys from
 * member to element or node through the owning database and answer 0 or FALSE when a link is
 * missing.
 */
#include "resultmodel.h"

#include <algorithm>
#include <cmath>

#include "platform/db/database.h"

// Like the other tables here, built once on the first call and shared from then on. Entry order
// matters as well as the names, because Serialize can be told to handle just the first so many
// fields. A new field therefore goes at the end, together with a raised kVersion and a shorter
// count for older records.
const CFieldTable<T_PSTOR_D>& T_PSTOR_D::Fields() {
  static const CFieldTable<T_PSTOR_D> t{
      {"name", &T_PSTOR_D::strName},
      {"moduleKey", &T_PSTOR_D::nMdulK},
      {"startLevel", &T_PSTOR_D::dStartLevel},
      {"height", &T_PSTOR_D::dHeight},
  };
  return t;
}

const CFieldTable<T_PMDUL_D>& T_PMDUL_D::Fields() {
  static const CFieldTable<T_PMDUL_D> t{
      {"name", &T_PMDUL_D::strName},
      {"startLevel", &T_PMDUL_D::dStartLevel},
  };
  return t;
}

const CFieldTable<T_PNODE_D>& T_PNODE_D::Fields() {
  static const CFieldTable<T_PNODE_D> t{
      {"x", &T_PNODE_D::x},
      {"y", &T_PNODE_D::y},
      {"z", &T_PNODE_D::z},
      {"storyKey", &T_PNODE_D::nStorK},
  };
  return t;
}

const CFieldTable<T_PELEM_D>& T_PELEM_D::Fields() {
  static const CFieldTable<T_PELEM_D> t{
      {"elemType", &T_PELEM_D::nElemType},
      {"materialKey", &T_PELEM_D::nMatlK},
      {"sectionKey", &T_PELEM_D::nSectK},
      {"nodes", &T_PELEM_D::nodes},
      {"curve", &T_PELEM_D::bCurve},
      {"curveKey", &T_PELEM_D::nCurvK},
      {"storyKey", &T_PELEM_D::nStorK},
      {"elemKind", &T_PELEM_D::nElemKind},
      {"analysisMemberKey", &T_PELEM_D::nPMembK},
      {"memberKey", &T_PELEM_D::nMembK},
      {"beta", &T_PELEM_D::dBeta},
  };
  return t;
}

// Leaves the test itself to the overload that takes a record, so the kind is compared in one
// place.
BOOL CClassPElem::IsSuperElem(UINT nKey) const {
  const T_PELEM_D* p = Find(nKey);
  return p ? IsSuperElem(*p) : FALSE;
}

// The pedestal flag has to stay the last entry as long as Serialize leaves it out by taking one
// off the field count.
const CFieldTable<T_PMEMB_D>& T_PMEMB_D::Fields() {
  static const CFieldTable<T_PMEMB_D> t{
      {"membType", &T_PMEMB_D::nMembType},
      {"storyKey", &T_PMEMB_D::nStorK},
      {"nodes", &T_PMEMB_D::nodes},
      {"elems", &T_PMEMB_D::elems},
      {"corners", &T_PMEMB_D::corners},
      {"length", &T_PMEMB_D::dLength},
      {"memberKey", &T_PMEMB_D::nMembK},
      {"materialType", &T_PMEMB_D::strMatlType},
      {"value", &T_PMEMB_D::nValue},
      {"basement", &T_PMEMB_D::nBasement},
      {"cantilever", &T_PMEMB_D::nCantilever},
      {"roof", &T_PMEMB_D::nRoof},
      {"transfer", &T_PMEMB_D::nTransfer},
      {"basementSupportBeam", &T_PMEMB_D::nBasementSupportBeam},
      {"basementAxialBeam", &T_PMEMB_D::nBasementAxialBeam},
      {"horiSupportBeam", &T_PMEMB_D::nHoriSupportBeam},
      {"coreWall", &T_PMEMB_D::nCoreWall},
      {"basementDir", &T_PMEMB_D::nBasementDir},
      {"twoLine", &T_PMEMB_D::nTwoLine},
      {"groundBeam", &T_PMEMB_D::nGroundBeam},
      {"slabOnGround", &T_PMEMB_D::nSlabOnGround},
      {"tapered", &T_PMEMB_D::nTapered},
      {"stepped", &T_PMEMB_D::nStepped},
      {"foundation", &T_PMEMB_D::bFoundation},
      {"transferMember", &T_PMEMB_D::bTransferMemb},
      {"pedestal", &T_PMEMB_D::bPedestal},
  };
  return t;
}

namespace {

// Copies one section end into the separate members of T_PSECT_D. The ends are laid flat because
// the field table works with pointers to members, and such a pointer cannot reach into a nested
// struct. The four strings share a type, as do the two perimeters, so arguments given in the wrong
// order still compile; keep the order shape, database name, name, second name, then inner before
// outer perimeter.
void EndToFields(const T_SECT_END_D& e, std::string& shape, std::string& dbName, std::string& name,
                 std::string& name2, std::array<double, T_SECT_END_D::kSizeCount>& size, double& periIn,
                 double& periOut, int& builtUp, T_SECT_END_D::Stiffness& stiff,
                 std::array<double, T_SECT_END_D::kDesignCount>& design) {
  shape = e.strShape;
  dbName = e.strDBName;
  name = e.strName;
  name2 = e.strName2;
  size = e.dSize;
  periIn = e.dPeriIn;
  periOut = e.dPeriOut;
  builtUp = e.nBuiltUpFlag;
  stiff = e.dStiff;
  design = e.dDesign;
}

// The inverse of EndToFields, with the same argument order. A member added to the end struct must
// be added to both, or it comes back with its default after a round trip.
T_SECT_END_D EndFromFields(const std::string& shape, const std::string& dbName, const std::string& name,
                           const std::string& name2, const std::array<double, T_SECT_END_D::kSizeCount>& size,
                           double periIn, double periOut, int builtUp, const T_SECT_END_D::Stiffness& stiff,
                           const std::array<double, T_SECT_END_D::kDesignCount>& design) {
  T_SECT_END_D e;
  e.strShape = shape;
  e.strDBName = dbName;
  e.strName = name;
  e.strName2 = name2;
  e.dSize = size;
  e.dPeriIn = periIn;
  e.dPeriOut = periOut;
  e.nBuiltUpFlag = builtUp;
  e.dStiff = stiff;
  e.dDesign = design;
  return e;
}

// The fields of the first layout, which ended with the perimeter.
constexpr size_t kPSectFirstLayoutFields = 21;

}  // namespace

// Copies member by member, so a value added to T_SECT_D needs a line here, one in ToModel and an
// entry in Fields(). Serialize also sends old records through ToModel and back through this
// method, so a member missing from either one would be reset there.
T_PSECT_D T_PSECT_D::FromModel(const T_SECT_D& s) {
  T_PSECT_D p;
  p.nKey = s.nKey;
  p.nID = s.nID;
  p.nDataType = s.nDataType;
  p.nUserFlag = s.nUserFlag;
  p.nKind = s.nKind;
  p.nMembType = s.nMembType;
  p.strName = s.strName;
  p.strShape = s.strShape;
  p.dSize = s.dSize;
  // Each line takes 14 reals, so a four-line outline reserves and then fills 56.
  p.outline.reserve(s.lines.size() * kOutlineValues);
  for (const T_LINE_G& l : s.lines) {
    // The order of these values is the stored format, and ToModel reads them back by position:
    // start 0 to 2, end 3 to 5, arc flag 6, sweep 7, centre 8 to 10, axis 11 to 13. The arc flag
    // becomes 1.0 or 0.0 because the outline is one flat list of reals.
    p.outline.insert(p.outline.end(), {l.p1.x, l.p1.y, l.p1.z, l.p2.x, l.p2.y, l.p2.z, l.bCurve ? 1.0 : 0.0, l.dSweep,
                                       l.p3.x, l.p3.y, l.p3.z, l.axis.x, l.axis.y, l.axis.z});
  }
  p.dArea = s.dArea;
  p.dCx = s.dCx;
  p.dCy = s.dCy;
  p.dIxx = s.dIxx;
  p.dIyy = s.dIyy;
  p.dIxy = s.dIxy;
  p.dRx = s.dRx;
  p.dRy = s.dRy;
  p.dExtX = s.dExtX;
  p.dExtY = s.dExtY;
  p.dPerimeter = s.dPerimeter;
  p.nSType = s.nSType;
  p.nOffsetPoint = s.nOffsetPoint;
  EndToFields(s.sectI, p.strIShape, p.strIDBName, p.strIName, p.strIName2, p.dISize, p.dIPeriIn, p.dIPeriOut,
              p.nIBuiltUpFlag, p.dIStiff, p.dIDesign);
  EndToFields(s.sectJ, p.strJShape, p.strJDBName, p.strJName, p.strJName2, p.dJSize, p.dJPeriIn, p.dJPeriOut,
              p.nJBuiltUpFlag, p.dJStiff, p.dJDesign);
  p.nLyType = s.nLyType;
  p.nLzType = s.nLzType;
  p.nSRCType = s.nSRCType;
  p.dMatl = s.dMatl;
  p.dPeriIn = s.dPeriIn;
  p.dPeriOut = s.dPeriOut;
  p.nBuiltUpFlag = s.nBuiltUpFlag;
  p.dStiff = s.dStiff;
  p.dDesign = s.dDesign;
  return p;
}

// Rebuilds the modelling section from the flat record, the counterpart of FromModel.
T_SECT_D T_PSECT_D::ToModel() const {
  T_SECT_D s;
  s.nKey = nKey;
  s.nID = nID;
  s.nDataType = nDataType;
  s.nUserFlag = nUserFlag;
  s.nKind = nKind;
  s.nMembType = nMembType;
  s.strName = strName;
  s.strShape = strShape;
  s.dSize = dSize;
  // Takes whole lines only: the condition needs all 14 values from i onwards. With 28 values it
  // runs for i = 0 and i = 14; with 30 it does the same and leaves the last two unread, so v[13]
  // stays within the vector.
  for (size_t i = 0; i + kOutlineValues <= outline.size(); i += kOutlineValues) {
    const double* v = outline.data() + i;
    T_LINE_G l;
    l.p1 = {v[0], v[1], v[2]};
    l.p2 = {v[3], v[4], v[5]};
    // Any nonzero value counts as an arc, although FromModel writes just 0.0 and 1.0.
    l.bCurve = v[6] != 0.0;
    l.dSweep = v[7];
    l.p3 = {v[8], v[9], v[10]};
    l.axis = {v[11], v[12], v[13]};
    s.lines.push_back(l);
  }
  s.dArea = dArea;
  s.dCx = dCx;
  s.dCy = dCy;
  s.dIxx = dIxx;
  s.dIyy = dIyy;
  s.dIxy = dIxy;
  s.dRx = dRx;
  s.dRy = dRy;
  s.dExtX = dExtX;
  s.dExtY = dExtY;
  s.dPerimeter = dPerimeter;
  s.nSType = nSType;
  s.nOffsetPoint = nOffsetPoint;
  s.sectI = EndFromFields(strIShape, strIDBName, strIName, strIName2, dISize, dIPeriIn, dIPeriOut, nIBuiltUpFlag,
                          dIStiff, dIDesign);
  s.sectJ = EndFromFields(strJShape, strJDBName, strJName, strJName2, dJSize, dJPeriIn, dJPeriOut, nJBuiltUpFlag,
                          dJStiff, dJDesign);
  s.nLyType = nLyType;
  s.nLzType = nLzType;
  s.nSRCType = nSRCType;
  s.dMatl = dMatl;
  s.dPeriIn = dPeriIn;
  s.dPeriOut = dPeriOut;
  s.nBuiltUpFlag = nBuiltUpFlag;
  s.dStiff = dStiff;
  s.dDesign = dDesign;
  return s;
}

// The first 21 entries, key to perimeter, are the whole of the first layout. Inserting, removing
// or moving one among them would make Serialize read old records into the wrong members, and
// kPSectFirstLayoutFields counts on that boundary. The exchange values follow from sType on.
const CFieldTable<T_PSECT_D>& T_PSECT_D::Fields() {
  static const CFieldTable<T_PSECT_D> t{
      {"key", &T_PSECT_D::nKey},
      {"id", &T_PSECT_D::nID},
      {"dataType", &T_PSECT_D::nDataType},
      {"userFlag", &T_PSECT_D::nUserFlag},
      {"kind", &T_PSECT_D::nKind},
      {"membType", &T_PSECT_D::nMembType},
      {"name", &T_PSECT_D::strName},
      {"shape", &T_PSECT_D::strShape},
      {"size", &T_PSECT_D::dSize},
      {"outline", &T_PSECT_D::outline},
      {"area", &T_PSECT_D::dArea},
      {"cx", &T_PSECT_D::dCx},
      {"cy", &T_PSECT_D::dCy},
      {"ixx", &T_PSECT_D::dIxx},
      {"iyy", &T_PSECT_D::dIyy},
      {"ixy", &T_PSECT_D::dIxy},
      {"rx", &T_PSECT_D::dRx},
      {"ry", &T_PSECT_D::dRy},
      {"extX", &T_PSECT_D::dExtX},
      {"extY", &T_PSECT_D::dExtY},
      {"perimeter", &T_PSECT_D::dPerimeter},
      {"sType", &T_PSECT_D::nSType},
      {"offsetPoint", &T_PSECT_D::nOffsetPoint},
      {"iShape", &T_PSECT_D::strIShape},
      {"iDBName", &T_PSECT_D::strIDBName},
      {"iName", &T_PSECT_D::strIName},
      {"iName2", &T_PSECT_D::strIName2},
      {"iSize", &T_PSECT_D::dISize},
      {"iPeriIn", &T_PSECT_D::dIPeriIn},
      {"iPeriOut", &T_PSECT_D::dIPeriOut},
      {"iBuiltUpFlag", &T_PSECT_D::nIBuiltUpFlag},
      {"iStiffness", &T_PSECT_D::dIStiff},
      {"iDesign", &T_PSECT_D::dIDesign},
      {"jShape", &T_PSECT_D::strJShape},
      {"jDBName", &T_PSECT_D::strJDBName},
      {"jName", &T_PSECT_D::strJName},
      {"jName2", &T_PSECT_D::strJName2},
      {"jSize", &T_PSECT_D::dJSize},
      {"jPeriIn", &T_PSECT_D::dJPeriIn},
      {"jPeriOut", &T_PSECT_D::dJPeriOut},
      {"jBuiltUpFlag", &T_PSECT_D::nJBuiltUpFlag},
      {"jStiffness", &T_PSECT_D::dJStiff},
      {"jDesign", &T_PSECT_D::dJDesign},
      {"lyType", &T_PSECT_D::nLyType},
      {"lzType", &T_PSECT_D::nLzType},
      {"srcType", &T_PSECT_D::nSRCType},
      {"material", &T_PSECT_D::dMatl},
      {"periIn", &T_PSECT_D::dPeriIn},
      {"periOut", &T_PSECT_D::dPeriOut},
      {"builtUpFlag", &T_PSECT_D::nBuiltUpFlag},
      {"stiffness", &T_PSECT_D::dStiff},
      {"design", &T_PSECT_D::dDesign},
  };
  return t;
}

// Handles the fields that the record's version holds, then, on loading, checks the outline and
// completes an old record.
void T_PSECT_D::Serialize(CDBArchive& ar) {
  const bool bFirstLayout = !ar.HasRecordVersion(2);
  // A first-layout record stops after the perimeter, so only 21 fields may be read; asking for
  // more would run into whatever follows it in the archive.
  Fields().Serialize(*this, ar, bFirstLayout ? kPSectFirstLayoutFields : Fields().GetFieldCount());
  // The rest concerns loaded data only. After a failed read the members may be half filled, so
  // they are neither checked nor converted.
  if (!ar.IsLoading() || ar.IsFailed()) return;
  // This must come before the conversion below, since ToModel would quietly drop an incomplete
  // last line and FromModel would then store the shortened outline as if it were whole.
  if (outline.size() % kOutlineValues != 0) {
    ar.SetFailed();
    return;
  }
  if (bFirstLayout) {  // the ends come from the sizes
    // Goes by way of the modelling type because FillEnds works on T_SECT_D. The 21 fields read are
    // carried over by ToModel, FillEnds completes the section, and the whole record is then
    // replaced by the result.
    T_SECT_D s = ToModel();
    s.FillEnds();
    *this = FromModel(s);
  }
}

const CFieldTable<T_PTHIK_D>& T_PTHIK_D::Fields() {
  static const CFieldTable<T_PTHIK_D> t{
      {"id", &T_PTHIK_D::nID},
      {"name", &T_PTHIK_D::strName},
      {"thickness", &T_PTHIK_D::dThickness},
      {"membType", &T_PTHIK_D::nMembType},
  };
  return t;
}

const CFieldTable<T_PMATL_D>& T_PMATL_D::Fields() {
  static const CFieldTable<T_PMATL_D> t{
      {"name", &T_PMATL_D::strName},
      {"kind", &T_PMATL_D::strKind},
      {"elastic", &T_PMATL_D::dElastic},
      {"poisson", &T_PMATL_D::dPoisson},
      {"unitWeight", &T_PMATL_D::dUnitWeight},
  };
  return t;
}

const CFieldTable<T_PCONS_D>& T_PCONS_D::Fields() {
  static const CFieldTable<T_PCONS_D> t{
      {"constraint", &T_PCONS_D::strCons},
      {"spring", &T_PCONS_D::dSpring},
      {"dirX", &T_PCONS_D::nDirX},
      {"dirY", &T_PCONS_D::nDirY},
      {"dirZ", &T_PCONS_D::nDirZ},
  };
  return t;
}

const CFieldTable<T_PFRLS_D>& T_PFRLS_D::Fields() {
  static const CFieldTable<T_PFRLS_D> t{
      {"type", &T_PFRLS_D::nType},
      {"release", &T_PFRLS_D::strRelease},
      {"value", &T_PFRLS_D::dValue},
  };
  return t;
}

const CFieldTable<T_POFFS_D>& T_POFFS_D::Fields() {
  static const CFieldTable<T_POFFS_D> t{
      {"type", &T_POFFS_D::nType},
      {"offset", &T_POFFS_D::dOffs},
  };
  return t;
}

const CFieldTable<T_PPOFS_D>& T_PPOFS_D::Fields() {
  static const CFieldTable<T_PPOFS_D> t{
      {"slabEccentricity", &T_PPOFS_D::dSlabEcc},
  };
  return t;
}

const CFieldTable<T_PCURV_D>& T_PCURV_D::Fields() {
  static const CFieldTable<T_PCURV_D> t{
      {"ratio", &T_PCURV_D::dRatio},
      {"side", &T_PCURV_D::dSide},
  };
  return t;
}

const CFieldTable<T_PWALL_D>& T_PWALL_D::Fields() {
  static const CFieldTable<T_PWALL_D> t{
      {"analysisMemberKey", &T_PWALL_D::nPMembK},
      {"thickness", &T_PWALL_D::dThickness},
      {"length", &T_PWALL_D::dLength},
      {"height", &T_PWALL_D::dHeight},
  };
  return t;
}

// The table has 26 entries, so a version 1 record takes the first 25. The "minus 1" holds only
// while pedestal is the single addition; with a further field the first layout needs the fixed
// count 25 and version 2 needs 26.
void T_PMEMB_D::Serialize(CDBArchive& ar) {
  // The first layout ended before the pedestal flag.
  const size_t nFields = ar.HasRecordVersion(2) ? Fields().GetFieldCount() : Fields().GetFieldCount() - 1;
  Fields().Serialize(*this, ar, nFields);
}

// A key that is no member gives FALSE.
BOOL CClassPMemb::IsPedestal(UINT nKey) const {
  const T_PMEMB_D* p = Find(nKey);
  return p && p->bPedestal ? TRUE : FALSE;
}

// The values 1 and 2 count for type 301 only: a slab with value 0 or 3 is no stair, while type 316
// is one whatever its value.
BOOL CClassPMemb::IsStair(UINT nKey, int /*nReserved*/) const {
  const T_PMEMB_D* p = Find(nKey);
  if (!p) return FALSE;
  return (p->nMembType == 301 && (p->nValue == 1 || p->nValue == 2)) || p->nMembType == 316 ? TRUE : FALSE;
}

// Reads node levels from the node table of the same database, so a table without a database, or a
// member without nodes, gives FALSE.
BOOL CClassPMemb::IsSteelStairLanding(UINT nKey) const {
  const T_PMEMB_D* p = Find(nKey);
  const CClassPNode* pNode = GetDB() ? GetDB()->GetTable<CClassPNode>() : nullptr;
  if (!p || p->nMembType != 316 || !pNode || p->nodes.empty()) return FALSE;
  // The first node sets the reference level for the others.
  const T_PNODE_D* pFirst = pNode->Find(p->nodes.front());
  if (!pFirst) return FALSE;
  for (UINT n : p->nodes) {
    const T_PNODE_D* q = pNode->Find(n);
    // Each node is compared with the first one, not with its neighbour, so a gentle slope cannot
    // pass by small steps. The tolerance is absolute, in the database's length unit: levels 3.0
    // and 3.0000005 agree, 3.0 and 3.00001 do not.
    if (!q || std::abs(q->z - pFirst->z) > 1e-6) return FALSE;
  }
  return TRUE;
}

UINT CClassPMemb::GetMembKFromPMembK(UINT nKey) const {
  const T_PMEMB_D* p = Find(nKey);
  return p ? p->nMembK : 0;
}

// Despite its name this returns an analysis member key; GetMembKFromPMembK then leads from that to
// the modelling member. The key is looked up in this table before it is returned, so a nonzero
// result can be found here.
UINT CClassPMemb::GetMembKeyByElemKey(UINT nElemKey) const {
  const CClassPElem* pElem = GetDB() ? GetDB()->GetTable<CClassPElem>() : nullptr;
  const T_PELEM_D* e = pElem ? pElem->Find(nElemKey) : nullptr;
  return e && Exist(e->nPMembK) ? e->nPMembK : 0;
}

BOOL CClassPMemb::GetMatlSectThik(UINT nKey, UINT& nMatlK, UINT& nSectK, UINT& nThikK) const {
  // Cleared before any lookup, so a caller never sees old values after FALSE.
  nMatlK = nSectK = nThikK = 0;
  const T_PMEMB_D* p = Find(nKey);
  const CClassPElem* pElem = GetDB() ? GetDB()->GetTable<CClassPElem>() : nullptr;
  // Only the first element is consulted; if the member's elements differ, the others have no say.
  const T_PELEM_D* e = (p && pElem && !p->elems.empty()) ? pElem->Find(p->elems.front()) : nullptr;
  if (!e) return FALSE;
  // The element's nSectK holds a section key or a thickness key, depending on its type. With
  // nSectK = 5, a frame element gives section 5 and thickness 0, and a plate element gives section
  // 0 and thickness 5.
  nMatlK = e->nMatlK;
  // Frame and truss elements carry a section, the others a thickness.
  (e->nElemType == T_PELEM_D::TYPE_FRAME || e->nElemType == T_PELEM_D::TYPE_TRUSS ? nSectK : nThikK) = e->nSectK;
  return TRUE;
}

UINT CClassPWall::GetWallSeqId(UINT nPMembK) const {
  // A wall record that names no member holds 0, so without this test a search for 0 would return
  // such a wall.
  if (nPMembK == 0) return 0;
  // Walks the wall records one by one, as they are keyed by sequence id and not by member; the
  // first match wins. The cost grows with the number of walls, which matters when it is called in
  // a loop.
  for (const auto& [key, rec] : GetRecords())
    if (rec.nPMembK == nPMembK) return key;
  return 0;
}

namespace {

// Treats two lists as a map joined by position. With keys {7, 9} and values {70, 90}, looking up 9
// finds index 1 and returns 90. A repeated key gives its first entry, and a key that is not listed
// gives 0.
UINT Lookup(const std::vector<UINT>& keys, const std::vector<UINT>& values, UINT nKey) {
  const auto it = std::find(keys.begin(), keys.end(), nKey);
  if (it == keys.end()) return 0;
  const size_t i = static_cast<size_t>(it - keys.begin());
  // The lists are public and their lengths are compared only on loading, so lists filled in code
  // could differ; a key without a partner gives 0 instead of reading past the end.
  return i < values.size() ? values[i] : 0;
}

}  // namespace

UINT T_PSEMAP_D::GetSuperPElemK(UINT nSubElemK) const { return Lookup(subElems, subElemRecs, nSubElemK); }

UINT T_PSEMAP_D::GetModelPNodeK(UINT nSubNodeK) const { return Lookup(subNodes, modelNodes, nSubNodeK); }

const CFieldTable<T_PSEMAP_D>& T_PSEMAP_D::Fields() {
  static const CFieldTable<T_PSEMAP_D> t{
      {"subElems", &T_PSEMAP_D::subElems},
      {"subElemRecords", &T_PSEMAP_D::subElemRecs},
      {"subNodes", &T_PSEMAP_D::subNodes},
      {"modelNodes", &T_PSEMAP_D::modelNodes},
  };
  return t;
}

// The lengths are compared on loading only, after all four lists have been read. Entries pair up
// by position, so lists of unequal length cannot be matched and the archive is marked as failed.
void T_PSEMAP_D::Serialize(CDBArchive& ar) {
  Fields().Serialize(*this, ar);
  if (ar.IsLoading() && (subElems.size() != subElemRecs.size() || subNodes.size() != modelNodes.size()))
    ar.SetFailed();
}

const CFieldTable<T_PNDTF_D>& T_PNDTF_D::Fields() {
  static const CFieldTable<T_PNDTF_D> t{
      {"nodeKey", &T_PNDTF_D::nNodeK},
      {"flag", &T_PNDTF_D::nFlag},
  };
  return t;
}

// Beams, columns and walls each have their own record type with this same single field, so a
// change to one layout leaves the other two alone.
const CFieldTable<T_PBMTF_D>& T_PBMTF_D::Fields() {
  static const CFieldTable<T_PBMTF_D> t{{"analysisMemberKey", &T_PBMTF_D::nPMembK}};
  return t;
}

const CFieldTable<T_PCMTF_D>& T_PCMTF_D::Fields() {
  static const CFieldTable<T_PCMTF_D> t{{"analysisMemberKey", &T_PCMTF_D::nPMembK}};
  return t;
}

const CFieldTable<T_PWLTF_D>& T_PWLTF_D::Fields() {
  static const CFieldTable<T_PWLTF_D> t{{"analysisMemberKey", &T_PWLTF_D::nPMembK}};
  return t;
}

// Each table that the header declares with DB_DECLARE_TABLE has its line here; a table added there
// needs one too.
DB_DEFINE_TABLE(CClassPStor)
DB_DEFINE_TABLE(CClassPMdul)
DB_DEFINE_TABLE(CClassPNode)
DB_DEFINE_TABLE(CClassPElem)
DB_DEFINE_TABLE(CClassPMemb)
DB_DEFINE_TABLE(CClassPSect)
DB_DEFINE_TABLE(CClassPThik)
DB_DEFINE_TABLE(CClassPMatl)
DB_DEFINE_TABLE(CClassPCons)
DB_DEFINE_TABLE(CClassPFrls)
DB_DEFINE_TABLE(CClassPOffs)
DB_DEFINE_TABLE(CClassPPofs)
DB_DEFINE_TABLE(CClassPCurv)
DB_DEFINE_TABLE(CClassPWall)
DB_DEFINE_TABLE(CClassPSemap)
DB_DEFINE_TABLE(CClassPNdtf)
DB_DEFINE_TABLE(CClassPBmtf)
DB_DEFINE_TABLE(CClassPCmtf)
DB_DEFINE_TABLE(CClassPWltf)

void T_PSTOR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
// These records are still at version 1, so the whole field table is handled without asking for a
// version. Once one of them gains a field, its Serialize has to choose the count by version, as
// T_PMEMB_D does.
void T_PMDUL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PNODE_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PELEM_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PTHIK_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PMATL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PCONS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PFRLS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_POFFS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PPOFS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PCURV_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PWALL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PNDTF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PBMTF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PCMTF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PWLTF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }

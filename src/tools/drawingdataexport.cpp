#include "drawingdataexport.h"
#include "drawingmaterialstrength.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/safefile.h"
#include "platform/base/testenv.h"
#include "platform/db/classawop.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdwgtables.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classbdif.h"
#include "platform/db/classcdln.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultdwgtables.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

// The member types that carry piles: a pile cap laid out from its section, and the pile groups
// of the pile-group table.
constexpr int kPileCap = 104;
constexpr int kPileGroup = 105;
constexpr int kPileLine = 224;
constexpr int kPileTypes[] = {kPileCap, kPileGroup, kPileLine};
constexpr int kBeam = 201;
constexpr int kWall = 202;
constexpr int kLevelOffsetType = 206;

bool IsPileType(int t) { return std::find(std::begin(kPileTypes), std::end(kPileTypes), t) != std::end(kPileTypes); }

// The tables the file reads, modelling tables first: looked up before anything is written.
struct TableRef {
  bool bPost;
  UINT nClassID;
  const char* name;
};
const TableRef kTables[] = {
    {false, CClassCtrd::m_nClassID, "CTRD"}, {false, CClassGrnd::m_nClassID, "GRND"},
    {false, CClassMdul::m_nClassID, "MDUL"}, {false, CClassStor::m_nClassID, "STOR"},
    {false, CClassSect::m_nClassID, "SECT"}, {false, CClassThik::m_nClassID, "THIK"},
    {false, CClassPont::m_nClassID, "PONT"}, {false, CClassMemb::m_nClassID, "MEMB"},
    {false, CClassPgrp::m_nClassID, "PGRP"}, {false, CClassMbtp::m_nClassID, "MBTP"},
    {false, CClassTwop::m_nClassID, "TWOP"}, {false, CClassAwop::m_nClassID, "AWOP"},
    {false, CClassOffs::m_nClassID, "OFFS"}, {false, CClassSinf::m_nClassID, "SINF"},
    {false, CClassMatl::m_nClassID, "MATL"}, {false, CClassMgrp::m_nClassID, "MGRP"},
    {false, CClassUgrp::m_nClassID, "UGRP"}, {false, CClassPrel::m_nClassID, "PREL"},
    {false, CClassDmpt::m_nClassID, "DMPT"}, {false, CClassDmln::m_nClassID, "DMLN"},
    {false, CClassCdln::m_nClassID, "CDLN"}, {false, CClassBdif::m_nClassID, "BDIF"},
    {false, CClassCurv::m_nClassID, "CURV"}, {false, CClassBble::m_nClassID, "BBLE"},
    {false, CClassDecs::m_nClassID, "DECS"},
    {true, CClassPNode::m_nClassID, "PNODE"}, {true, CClassPMemb::m_nClassID, "PMEMB"},
    {true, CClassPElem::m_nClassID, "PELEM"}, {true, CClassPThik::m_nClassID, "PTHIK"},
    {true, CClassPSect::m_nClassID, "PSECT"}, {true, CClassPStor::m_nClassID, "PSTOR"},
    {true, CClassPOffs::m_nClassID, "POFFS"}, {true, CClassPPofs::m_nClassID, "PPOFS"},
    {true, CClassPCurv::m_nClassID, "PCURV"}, {true, CClassPPgrp::m_nClassID, "PPGRP"},
    {true, CClassPSinf::m_nClassID, "PSINF"},
};

std::vector<long long> Ints(const std::vector<UINT>& keys) { return {keys.begin(), keys.end()}; }
template <class V>
std::vector<long long> IntsOf(const V& keys) {
  return {keys.begin(), keys.end()};
}

}  // namespace

CDrawingDataExport::CDrawingDataExport(DB_CDataBase* pModel, DB_CDataBase* pPost, double dLengthFactor)
    : m_pModel(pModel), m_pPost(pPost), m_dLength(dLengthFactor) {}

std::string CDrawingDataExport::FindMissingTable() const {
  if (!m_pModel) return "MODEL";
  if (!m_pPost) return "POST";
  for (const TableRef& t : kTables)
    if (!(t.bPost ? m_pPost : m_pModel)->GetClass(t.nClassID)) return t.name;
  return {};
}

void CDrawingDataExport::WriteAll(CDrawingDataText& out) {
  out.Keyword("*VERSION");
  out.Raw("  1.0.0\n");
  out.EmptyLine();
  out.Keyword("*UNIT");
  out.Raw("  M\n");
  out.EmptyLine();
  m_preePiles.clear();
  m_postPiles.clear();
  WriteGroundLevel(out);
  WriteCtrdSect(out);
  WriteModules(out);
  WriteMaterials(out);
  WriteStories(out);
  WriteSections(out);
  WriteThicknesses(out);
  WriteCurves(out);
  WritePoints(out);
  WritePileGroups(out);
  WriteMembers(out);
  WritePilePreShapes(out);
  WriteTypicalWallOpenings(out);
  WriteWallOpenings(out);
  WriteOffsets(out);
  WriteStairInfos(out);
  WritePStories(out);
  WritePNodes(out);
  WritePElems(out);
  WritePCurves(out);
  WritePOffsets(out);
  WritePPofs(out);
  WritePPileGroups(out);
  WritePMembs(out);
  WritePilePostShapes(out);
  WritePThicknesses(out);
  WritePSections(out);
  WritePStairInfos(out);
  WriteUserGroups(out);
  WriteMemberGroups(out);
  WriteTracingPoints(out);
  WriteTracingCurves(out);
  WriteTracingLines(out);
  WriteBubbles(out);
  WriteBuildingInfo(out);
  WriteDesignSections(out);
  WriteMaterialStrength(out);
  WriteDesignGroups(out);
  out.Keyword("*ENDDATA");
}

// Writes a section of a keyed table: nothing at all when the table is empty.
template <class Table, class F>
static void WriteTable(CDrawingDataText& out, const Table* pTable, const char* keyword, F writeRecord) {
  if (!pTable || pTable->GetCount() == 0) return;
  out.Keyword(keyword);
  std::vector<UINT> keys;
  pTable->GetKeyList(keys);
  for (UINT k : keys)
    if (const auto* p = pTable->Find(k)) writeRecord(k, *p);
  out.EmptyLine();
}

void CDrawingDataExport::WriteGroundLevel(CDrawingDataText& out) {
  T_GRND_D g;
  g.Initialize();
  if (const auto* p = m_pModel->GetTable<CClassGrnd>()->Find(1)) g = *p;
  out.Keyword("*GROUND-LEVEL");
  out.Begin();
  out.Real(L(g.dGroundLevel));
  out.Int(g.nSoilKind);
  out.End();
  out.EmptyLine();
}

void CDrawingDataExport::WriteCtrdSect(CDrawingDataText& out) {
  // The design defaults keep no section part: both of its reals are 0.
  out.Keyword("*CTRDSECT");
  out.Begin();
  out.Real(0.0);
  out.Real(0.0);
  out.End();
  out.EmptyLine();
}

void CDrawingDataExport::WriteModules(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassMdul>(), "*MODULE", [&](UINT k, const T_MDUL_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted(r.strName);
    out.Int(0);
    out.End();
  });
}

void CDrawingDataExport::WriteMaterials(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassMatl>(), "*MATL", [&](UINT k, const T_MATL_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted(r.strName);
    out.Quoted(r.strKind);
    out.End();
  });
}

void CDrawingDataExport::WriteStories(CDrawingDataText& out) {
  const CClassStor* pStor = m_pModel->GetClassStor();
  WriteTable(out, pStor, "*STORY", [&](UINT k, const T_STOR_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted(r.strName);
    out.Real(L(pStor->GetStorStartLevel(k)));
    out.Real(L(r.dHeight));
    out.Int(r.nMdulK);
    out.Int(r.nPlanK);
    out.Int(r.nTrlnK);
    out.End();
  });
}

void CDrawingDataExport::GetSectionSize(const T_SECT_D& sect, std::string& shape, double d[50]) {
  shape = sect.strShape;
  std::fill(d, d + 50, 0.0);
  std::copy(sect.dSize.begin(), sect.dSize.end(), d);
}

void CDrawingDataExport::WriteSectionLine(CDrawingDataText& out, UINT nKey, const T_SECT_D& s, const char* invalidText) {
  const double f = m_dLength;
  const int kind = s.nKind;
  if (kind != 1 && kind != 3 && kind != 5) {
    out.Raw(invalidText);
    out.End();
    return;
  }
  out.Begin();
  out.Int(nKey);
  out.Int(s.nID);
  out.Int(s.nDataType);
  out.Int(kind);
  out.Quoted(s.strName);
  out.Bare(s.strShape);
  out.Int(s.nSType);
  for (double v : s.dSize) out.Real(L(v));
  if (kind == 5) {
    for (int i = 0; i < 6; ++i) out.Real(L(s.sectI.dSize[i]));
    out.End();
    return;
  }
  out.Real(s.dArea * f * f);
  out.Real(L(s.dCx));
  out.Real(L(s.dCy));
  out.Real(s.dIxx * f * f * f * f);
  out.Real(s.dIyy * f * f * f * f);
  out.Real(s.dIxy * f * f * f * f);
  if (kind == 1) {
    out.End();
    return;
  }
  out.Int(static_cast<long long>(s.lines.size()));
  out.End();
  // One line of the outline: start x, y, end x, y, the centre's z, the axis' x, centre x, y.
  out.Begin("      ");
  for (const T_LINE_G& g : s.lines) {
    out.Real(L(g.p1.x));
    out.Real(L(g.p1.y));
    out.Real(L(g.p2.x));
    out.Real(L(g.p2.y));
    out.Real(L(g.p3.z));
    out.Real(g.axis.x);
    out.Real(L(g.p3.x));
    out.Real(L(g.p3.y));
  }
  if (s.lines.empty()) out.Raw(", ");  // the four reals always follow a separator
  out.Real(L(s.dRy));
  out.Real(L(s.dRx));
  out.Real(L(s.dExtY));
  out.Real(L(s.dExtX));
  out.End();
}

void CDrawingDataExport::WriteSections(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassSect>(), "*SECTION", [&](UINT k, const T_SECT_D& r) {
    WriteSectionLine(out, k, r, "Error: Invalid Section Type!");
  });
}

static void WriteThickness(CDrawingDataText& out, UINT k, int nID, int nMembType, const std::string& name, double t) {
  out.Begin();
  out.Int(k);
  out.Int(nID);
  out.Int(nMembType);
  out.Quoted(name);
  out.Int(0);
  out.Real(t);
  out.Real(0.0);
  out.End();
}

void CDrawingDataExport::WriteThicknesses(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassThik>(), "*THICKNESS", [&](UINT k, const T_THIK_D& r) {
    WriteThickness(out, k, r.nID, r.nMembType, r.strName, L(r.dThickness));
  });
}

void CDrawingDataExport::WritePoints(CDrawingDataText& out) {
  const CClassPont* pPont = m_pModel->GetClassPont();
  WriteTable(out, pPont, "*POINT", [&](UINT k, const T_PONT_D& r) {
    T_POINT3D p;
    pPont->Get3DPos(k, p);
    out.Begin();
    out.Int(k);
    out.Int(r.nNo);
    out.Real(L(p.x));
    out.Real(L(p.y));
    out.Real(L(p.z));
    out.Int(r.nStorK);
    out.End();
  });
}

void CDrawingDataExport::WritePileGroupLine(CDrawingDataText& out, UINT nKey, int nKind, double dDia, int nCount) {
  out.Begin();
  out.Int(nKey);
  out.Int(nKind);
  out.Real(L(dDia));
  out.Int(nCount);
  for (int i = 0; i < 4; ++i) out.Int(0);
  out.End();
}

void CDrawingDataExport::WritePileGroups(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassPgrp>(), "*PGRP",
             [&](UINT k, const T_PGRP_D& r) { WritePileGroupLine(out, k, r.nKind, r.dDia, r.nCount); });
}

void CDrawingDataExport::WriteMembers(CDrawingDataText& out) {
  const CClassMemb* pMemb = m_pModel->GetClassMemb();
  const CClassMbtp* pMbtp = m_pModel->GetTable<CClassMbtp>();
  const CClassStor* pStor = m_pModel->GetClassStor();
  const CClassPont* pPont = m_pModel->GetClassPont();
  T_MBTP_D mbtp;
  mbtp.Initialize();  // once: a member without its own record writes the last one read
  WriteTable(out, pMemb, "*MEMBER", [&](UINT k, const T_MEMB_D& m) {
    const int type = m.nMembType;
    if (IsPileType(type)) m_preePiles.push_back(k);
    pMbtp->Get(m.nMbtpK, mbtp);
    double axes[3][3] = {};
    pMemb->CalcMembLocalVector(k, axes);
    double axis[3] = {axes[1][0], axes[1][1], axes[1][2]};
    if (type == kWall && mbtp.nBasementDir)
      for (double& v : axis) v *= -1.0;
    int nTypeInt = 0;
    double dTypeReal = 0.0;
    if (type == kBeam) {
      nTypeInt = mbtp.nValue;
      dTypeReal = L(m.dTwoLine);
    } else if (type == kLevelOffsetType) {
      nTypeInt = mbtp.nValue;
    }
    out.Begin();
    out.Int(k);
    out.Int(m.nNo);
    out.Int(type);
    out.Int(mbtp.nBasement);
    out.Int(nTypeInt);
    out.Int(m.nMbtpK);
    out.Int(m.nSectK);
    out.Real(m.dSectR);
    out.Int(m.bCurved);
    out.Real(L(m.dArcWidth));
    out.Real(m.dArcSweep);
    out.Real(dTypeReal);
    out.Int(m.nMatlK);
    for (double v : axis) out.Real(v);
    out.End();

    std::vector<std::pair<double, double>> plan;
    for (const T_POINT3D& p : m.coords) plan.emplace_back(L(p.x), L(p.y));
    out.Begin();
    out.Int(static_cast<long long>(m.nodes.size()));
    out.Int(static_cast<long long>(plan.size()));
    out.Int(0);
    out.Int(static_cast<long long>(m.keys2.size()));
    out.Int(type == kLevelOffsetType ? 2 : 0);
    out.End();
    out.IntList(IntsOf(m.nodes));
    out.PairList(plan);
    out.IntList(IntsOf(m.keys2));

    if (type == kLevelOffsetType) {
      double level[2] = {0.0, 0.0};
      if (m.nodes.size() == 2 && (m.nSlabDataI == 1 || m.nSlabDataI == 2)) {
        const int end = m.nSlabDataI - 1;
        if (const T_PONT_D* p = pPont->Find(m.nodes[end]))
          if (pStor->Find(p->nStorK)) level[end] = -L(pStor->GetStorStartLevel(p->nStorK));
      }
      out.Begin();
      out.Real(level[0]);
      out.Real(level[1]);
      out.End();
    }
  });
}

void CDrawingDataExport::Get_PileCoordinate(int nCount, double dSpacing, std::vector<std::pair<double, double>>& offsets) {
  // Rows of as many piles as the square root of the count (rounded up), centred on the point.
  offsets.clear();
  if (nCount <= 0) return;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nCount))));
  const int rows = (nCount + cols - 1) / cols;
  for (int i = 0; i < nCount; ++i) {
    const int r = i / cols, c = i % cols;
    offsets.emplace_back((c - (cols - 1) / 2.0) * dSpacing, (r - (rows - 1) / 2.0) * dSpacing);
  }
}

void CDrawingDataExport::PreparePiles() {
  m_groups.clear();
  std::vector<UINT> keys;
  m_pModel->GetTable<CClassPgrp>()->GetKeyList(keys);
  for (UINT k : keys) {
    GroupPiles g;
    GetGroupPiles(k, g.points, g.d.data());
    m_groups[k] = std::move(g);
  }
}

const CDrawingDataExport::GroupPiles& CDrawingDataExport::GetPrepared(UINT nMembK) const {
  static const GroupPiles kNone;
  auto it = m_groups.find(nMembK);
  return it == m_groups.end() ? kNone : it->second;
}

bool CDrawingDataExport::GetGroupPiles(UINT nMembK, std::vector<T_POINT3D>& points, double d[50]) const {
  // The dimensions of a pile group: the diameter twice, the pile interval, the count and the
  // edge distance.
  std::fill(d, d + 50, 0.0);
  points.clear();
  const CClassPgrp* pPgrp = m_pModel->GetTable<CClassPgrp>();
  const T_PGRP_D* g = pPgrp->Find(nMembK);
  if (!g) return false;
  const double dia = g->dDia > 0.0 ? g->dDia : CClassPgrp::GetStandardDia();
  d[0] = dia;
  d[1] = dia;
  d[4] = CClassPgrp::GetPileInterval(g->dDia);
  d[5] = g->nCount;
  d[6] = CClassPgrp::GetEdgeDistance(g->dDia);
  if (g->nKind == 1) {
    pPgrp->GetPileCoordinate_WallType(nMembK, *g, points);
    return true;
  }
  const T_MEMB_D* m = m_pModel->GetClassMemb()->Find(nMembK);
  T_POINT3D base;
  if (!m || m->nodes.empty() || !m_pModel->GetClassPont()->Get3DPos(m->nodes.front(), base)) return true;
  std::vector<std::pair<double, double>> offsets;
  Get_PileCoordinate(g->nCount, d[4], offsets);
  for (const auto& [dx, dy] : offsets) points.push_back({base.x + dx, base.y + dy, base.z});
  return true;
}

void CDrawingDataExport::WritePileShape(CDrawingDataText& out, UINT nKey, int nSecond, double dSize1, double dSize2,
                                        const std::vector<T_POINT3D>& points) {
  out.Begin();
  out.Int(nKey);
  out.Int(nSecond);
  out.Real(0.0);  // the design defaults' section part (none kept)
  out.Real(0.0);
  out.Real(L(dSize1));
  out.Real(L(dSize2));
  out.Int(static_cast<long long>(points.size()));
  out.End();
  std::vector<T_POINT3D> metres;
  for (const T_POINT3D& p : points) metres.push_back({L(p.x), L(p.y), L(p.z)});
  out.TripleList(metres);
  out.EmptyLine();
}

static void PileSkipped(const char* what, UINT nKey) {
  GMsgOutError(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_DRAWINGDATA_PILE_SKIPPED_ss"), {what, std::to_string(nKey)}));
}

void CDrawingDataExport::WritePilePreShapes(CDrawingDataText& out) {
  if (m_preePiles.empty()) return;
  out.Keyword("*PREPILESHAPEDATA");
  const CClassMemb* pMemb = m_pModel->GetClassMemb();
  for (UINT k : m_preePiles) {
    const T_MEMB_D* m = pMemb->Find(k);
    if (!m) continue;
    double d[50];
    std::vector<T_POINT3D> points;
    if (m->nMembType == kPileCap) {
      T_POINT3D base;
      if (m->nodes.empty() || !m_pModel->GetClassPont()->Get3DPos(m->nodes.front(), base)) {
        PileSkipped("MEMBER", k);
        continue;
      }
      T_SECT_D sect;
      sect.Initialize();
      m_pModel->GetTable<CClassSect>()->Get(m->nSectK, sect);
      std::string shape;
      GetSectionSize(sect, shape, d);
      std::vector<std::pair<double, double>> offsets;
      Get_PileCoordinate(static_cast<int>(d[3]), d[5] * d[4], offsets);
      for (const auto& [dx, dy] : offsets) points.push_back({base.x + dx, base.y + dy, base.z});
      WritePileShape(out, k, static_cast<int>(k), d[0], d[1], points);
      continue;
    }
    const GroupPiles& g = GetPrepared(k);
    if (m->nMembType == kPileGroup) WritePileShape(out, k, 0, g.d[0], g.d[1], g.points);
    else WritePileShape(out, k, 0, m->bCurved ? g.d[5] * g.d[4] * 0.5 : g.d[6] * g.d[4], g.d[1] * 0.5, g.points);
  }
}

void CDrawingDataExport::WriteTypicalWallOpenings(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassTwop>(), "*TIPICAL-WALL-OPENING", [&](UINT k, const T_TWOP_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted("");  // opening types carry no name
    out.Real(L(r.dSill));
    out.Real(L(r.dWidth));
    out.Real(L(r.dHeight));
    out.End();
  });
}

void CDrawingDataExport::WriteWallOpenings(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassAwop>(), "*WALL-OPENING", [&](UINT k, const T_AWOP_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(0);
    out.Int(static_cast<long long>(r.items.size()));
    out.End();
    if (r.items.empty()) return;
    out.Begin();
    for (const T_AWOP_ITEM& it : r.items) {
      out.Int(it.nOpenK);
      out.Real(L(it.dDist));
      out.Int(it.nTwopK);
    }
    out.End();
  });
}

void CDrawingDataExport::WriteOffsets(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassOffs>(), "*OFFSET", [&](UINT k, const T_OFFS_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(r.nOffsType);
    out.Int(r.nBaseMemb1);
    out.Int(r.nBaseMemb2);
    out.Int(r.nDir);
    out.Real(L(r.dEcc1));
    out.Real(L(r.dEcc2));
    out.Int(r.nEndsDiffer);
    out.Real(L(r.dEccJ));
    out.Real(0.0);
    out.Real(0.0);
    out.Int(r.nLevelType);
    out.Int(r.nLevelMode);
    out.Real(L(r.dLevelDist));
    out.Int(r.nLinkSlabK);
    out.Real(r.dLevelVecX);
    out.Real(r.dLevelVecY);
    out.Real(r.dLevelVecZ);
    out.End();
  });
}

void CDrawingDataExport::WriteStairInfos(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassSinf>(), "*STAIR-INFO", [&](UINT k, const T_SINF_D&) {
    out.Begin();
    out.Int(k);
    out.Int(0);
    out.End();
  });
}

void CDrawingDataExport::WritePStories(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPStor>(), "*PSTORY", [&](UINT k, const T_PSTOR_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted(r.strName);
    out.Real(L(r.dStartLevel));
    out.Int(r.nMdulK);
    out.Int(0);
    out.End();
  });
}

void CDrawingDataExport::WritePNodes(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPNode>(), "*PNODE", [&](UINT k, const T_PNODE_D& r) {
    out.Begin();
    out.Int(k);
    out.Real(L(r.x));
    out.Real(L(r.y));
    out.Real(L(r.z));
    out.Int(r.nStorK);
    out.End();
  });
}

void CDrawingDataExport::WritePElems(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPElem>(), "*PELEM", [&](UINT k, const T_PELEM_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(r.nElemType);
    out.Int(r.nMatlK);
    out.Int(r.nSectK);
    out.Int(r.bCurve ? 1 : 0);
    out.End();
    out.Begin();
    out.Int(static_cast<long long>(r.nodes.size()));
    out.Int(0);
    out.End();
    out.IntList(Ints(r.nodes));
  });
}

void CDrawingDataExport::WritePCurves(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPCurv>(), "*PCURV", [&](UINT k, const T_PCURV_D& r) {
    out.Begin();
    out.Int(k);
    out.Real(r.dRatio);
    out.Real(r.dSide);
    out.End();
  });
}

void CDrawingDataExport::WritePOffsets(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPOffs>(), "*POFFS", [&](UINT k, const T_POFFS_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(r.nType);
    out.Int(0);
    out.End();
    double reals[18] = {};
    for (int i = 0; i < 6; ++i) reals[i] = L(r.dOffs[i]);
    for (int line = 0; line < 3; ++line) {
      out.Begin();
      for (int i = 0; i < 6; ++i) out.Real(reals[line * 6 + i]);
      out.End();
    }
    out.Begin();
    for (int i = 0; i < 3; ++i) out.Real(0.0);
    out.End();
  });
}

void CDrawingDataExport::WritePPofs(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPPofs>(), "*PPOFS", [&](UINT k, const T_PPOFS_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(0);
    out.Int(0);
    out.End();
    out.Begin();
    out.Real(L(r.dSlabEcc));
    for (int i = 0; i < 4; ++i) out.Real(0.0);
    out.End();
  });
}

void CDrawingDataExport::WritePMembs(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPMemb>(), "*PMEMB", [&](UINT k, const T_PMEMB_D& r) {
    if (IsPileType(r.nMembType)) m_postPiles.push_back(k);
    std::vector<UINT> membs;
    if (r.nMembK) membs.push_back(r.nMembK);
    out.Begin();
    out.Int(k);
    out.Int(r.nStorK);
    out.Int(r.nMembType);
    out.Int(r.nBasement);
    out.Int(r.nMembType == kBeam || r.nMembType == kLevelOffsetType ? r.nValue : 0);
    out.Real(L(r.dLength));
    out.Int(r.nMembK);
    out.Int(r.nCantilever);
    out.Int(r.nRoof);
    out.Int(r.nTransfer);
    out.Int(r.bFoundation ? 1 : 0);
    out.End();
    out.Begin();
    out.Int(static_cast<long long>(r.nodes.size()));
    out.Int(static_cast<long long>(r.elems.size()));
    out.Int(static_cast<long long>(r.corners.size()));
    out.Int(static_cast<long long>(membs.size()));
    out.End();
    out.IntList(Ints(r.nodes));
    out.IntList(Ints(r.elems));
    out.IntList(Ints(r.corners));
    out.IntList(Ints(membs));
  });
}

void CDrawingDataExport::WritePilePostShapes(CDrawingDataText& out) {
  if (m_postPiles.empty()) return;
  out.Keyword("*POSTPILESHAPEDATA");
  const CClassPMemb* pPMemb = m_pPost->GetTable<CClassPMemb>();
  const CClassPElem* pPElem = m_pPost->GetTable<CClassPElem>();
  const CClassPNode* pPNode = m_pPost->GetTable<CClassPNode>();
  const CClassPSect* pPSect = m_pPost->GetTable<CClassPSect>();
  for (UINT k : m_postPiles) {
    const T_PMEMB_D* m = pPMemb->Find(k);
    if (!m) continue;
    double d[50];
    std::vector<T_POINT3D> points;
    if (m->nMembType == kPileCap) {
      const T_PELEM_D* e = m->elems.empty() ? nullptr : pPElem->Find(m->elems.front());
      const T_PNODE_D* n = e && !e->nodes.empty() ? pPNode->Find(e->nodes.front()) : nullptr;
      const T_PSECT_D* ps = e ? pPSect->Find(e->nSectK) : nullptr;
      if (!n || !ps) {
        PileSkipped("PMEMB", k);
        continue;
      }
      std::string shape;
      GetSectionSize(ps->ToModel(), shape, d);
      std::vector<std::pair<double, double>> offsets;
      Get_PileCoordinate(static_cast<int>(d[3]), d[5] * d[4], offsets);
      for (const auto& [dx, dy] : offsets) points.push_back({n->x + dx, n->y + dy, n->z});
      WritePileShape(out, k, static_cast<int>(k), d[0], d[1], points);
      continue;
    }
    // The pile groups of the analysis model are those of the modelling member it came from.
    const GroupPiles& g = GetPrepared(m->nMembK);
    const T_MEMB_D* pm = m_pModel->GetClassMemb()->Find(m->nMembK);
    if (m->nMembType == kPileGroup) WritePileShape(out, k, 0, g.d[0], g.d[1], g.points);
    else WritePileShape(out, k, 0, pm && pm->bCurved ? g.d[5] * g.d[4] * 0.5 : g.d[6] * g.d[4], g.d[1] * 0.5, g.points);
  }
}

void CDrawingDataExport::WritePThicknesses(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPThik>(), "*PTHIK", [&](UINT k, const T_PTHIK_D& r) {
    WriteThickness(out, k, r.nID, r.nMembType, r.strName, L(r.dThickness));
  });
}

void CDrawingDataExport::WritePSections(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPSect>(), "*PSECT", [&](UINT k, const T_PSECT_D& r) {
    WriteSectionLine(out, k, r.ToModel(), "Error: Invalid PSection Type!");
  });
}

void CDrawingDataExport::WriteUserGroups(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassUgrp>(), "*UGRP", [&](UINT k, const T_UGRP_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(r.nType);
    out.Quoted(r.strName);
    out.End();
  });
}

void CDrawingDataExport::WriteMemberGroups(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassMgrp>(), "*MGRP", [&](UINT k, const T_MGRP_D& r) {
    out.Begin();
    out.Int(k);
    out.Quoted(r.strName);
    out.Int(r.nFlag);
    out.Int(r.nType);
    out.Int(r.bNonRC ? 1 : 0);
    out.Int(r.nUgrpK);
    out.End();
    out.Begin();
    out.Int(static_cast<long long>(r.membs.size()));
    out.Int(static_cast<long long>(r.prels.size()));
    out.End();
    out.IntList(Ints(r.membs));
    out.IntList(Ints(r.prels));
  });
}

void CDrawingDataExport::WriteTracingPoints(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassDmpt>(), "*DMPT", [&](UINT k, const T_DMPT_D& r) {
    out.Begin();
    out.Int(k);
    out.Real(L(r.x));
    out.Real(L(r.y));
    out.Real(0.0);
    out.End();
  });
}

void CDrawingDataExport::WriteTracingCurves(CDrawingDataText& out) {
  // Centre x, y, the third value and the radius are lengths; the two angles are not.
  WriteTable(out, m_pModel->GetTable<CClassCdln>(), "*CDLN", [&](UINT k, const T_CDLN_D& r) {
    out.Begin();
    out.Int(k);
    for (size_t i = 0; i < r.dValue.size(); ++i) out.Real(i < 4 ? L(r.dValue[i]) : r.dValue[i]);
    out.End();
  });
}

void CDrawingDataExport::WriteBuildingInfo(CDrawingDataText& out) {
  T_BDIF_D b;
  b.Initialize();
  if (const auto* p = m_pModel->GetTable<CClassBdif>()->Find(CClassBdif::kKey)) b = *p;
  out.Keyword("*BDIF");
  out.Begin();
  out.Quoted(b.strProject);
  for (const std::string& a : b.strAddress) out.Quoted(a);
  out.Int(b.nUseIndex1);
  out.Int(b.nUseIndex2);
  out.Real(L(L(b.dArea)));
  out.Int(b.nStructType);
  out.Int(b.nMaterial);
  out.Int(b.nExposure);
  out.Int(b.nSiteClass);
  out.Real(b.dSoilBearing);
  out.Real(L(b.dWaterLevel));
  out.End();
  out.EmptyLine();
}

void CDrawingDataExport::WriteTracingLines(CDrawingDataText& out) {
  // A line is written only when a story uses its drawing.
  const CClassStor* pStor = m_pModel->GetClassStor();
  WriteTable(out, m_pModel->GetTable<CClassDmln>(), "*DMLN", [&](UINT k, const T_DMLN_D& r) {
    std::vector<UINT> stories;
    std::vector<T_STOR_D> recs;
    if (pStor->GetListByTrln(r.nTrlnK, stories, recs) <= 0 || stories.empty()) return;
    out.Begin();
    out.Int(k);
    out.Int(stories.front());
    out.Int(r.nTrlnK);
    out.Int(r.nKind);
    out.Int(r.nFlag);
    out.Int(r.nDmptK1);
    out.Int(r.nDmptK2);
    out.Int(0);
    out.Int(0);
    out.End();
  });
}

void CDrawingDataExport::WriteCurves(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassCurv>(), "*CURVE", [&](UINT k, const T_CURVE_D& r) {
    out.Begin();
    out.Int(k);
    out.Real(L(r.dWidth));
    out.Real(r.dSweep);
    out.End();
  });
}

void CDrawingDataExport::WritePPileGroups(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPPgrp>(), "*PPGRP", [&](UINT k, const T_PPGRP_D& r) {
    WritePileGroupLine(out, k, r.nKind, r.dDia, r.nCount);
    out.Begin();
    out.Int(static_cast<long long>(r.piles.size()));
    out.End();
    out.IntList(Ints(r.piles));
  });
}

void CDrawingDataExport::WritePStairInfos(CDrawingDataText& out) {
  WriteTable(out, m_pPost->GetTable<CClassPSinf>(), "*PSINF", [&](UINT k, const T_PSINF_D&) {
    out.Begin();
    out.Int(k);
    out.Int(0);
    out.End();
  });
}

void CDrawingDataExport::WriteBubbles(CDrawingDataText& out) {
  // A bubble is written only when a story uses the drawing of its line, as a line is.
  const CClassStor* pStor = m_pModel->GetClassStor();
  WriteTable(out, m_pModel->GetTable<CClassBble>(), "*BBLE", [&](UINT k, const T_BBLE_D& r) {
    std::vector<UINT> stories;
    std::vector<T_STOR_D> recs;
    if (r.nTrlnK <= 0 || pStor->GetListByTrln(static_cast<UINT>(r.nTrlnK), stories, recs) <= 0 || stories.empty())
      return;
    out.Begin();
    out.Int(k);
    out.Int(stories.front());
    out.Int(r.nTrlnK);
    out.Quoted(r.strLabel);
    for (double d : r.dPlace) out.Real(d);
    for (int n : r.nPlace) out.Int(n);
    out.Real(r.dOffset);
    for (int n : r.nStyle) out.Int(n);
    for (double d : r.dStyle) out.Real(d);
    for (int n : r.nFlags) out.Int(n);
    out.End();
  });
}

void CDrawingDataExport::WriteDesignSections(CDrawingDataText& out) {
  WriteTable(out, m_pModel->GetTable<CClassDecs>(), "*DECS", [&](UINT k, const T_DECS_D& r) {
    out.Begin();
    out.Int(k);
    out.Int(r.nKind);
    out.Quoted(r.strName);
    out.Quoted(r.strShape);
    out.Quoted(r.strMaterial);
    for (double d : r.dValue) out.Real(d);
    out.End();
  });
}

void CDrawingDataExport::WriteMaterialStrength(CDrawingDataText& out) {
  if (!m_bPostMode) return;
  // m_dLength turns a length into metres.
  CDrawingMaterialStrength(m_pModel, m_pPost, m_dLength * 1000.0).Write(out);
}

void CDrawingDataExport::WriteDesignGroups(CDrawingDataText&) {}

namespace {

// Every byte to the descriptor; false on a failed write.
bool WriteAllBytes(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string Msg(const char* key) { return CMsgDll::pfuncLoadStr(key); }

}  // namespace

BOOL CNivrelExport::ExportNivrelData() {
  (void)m_pDoc;
  CDrawingDataText text;
  m_pWriter->WriteAll(text);
  return WriteAllBytes(m_fd, text.GetText()) ? TRUE : FALSE;
}

void ExportDrawingDataText(void*) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  if (pDoc->GetPathName().empty()) {
    AfxMessageBox(Msg("IDS_DRAWINGDATA_UNSAVED"), MB_OK);
    return;
  }
  ExportDrawingDataFile(pDoc, pDoc->GetMDBCtrl()->GetDB(), pDoc->GetMDBCtrl()->GetDBPost());
}

void ExportDrawingDataFile(CDBDoc* pDoc, DB_CDataBase* pModel, DB_CDataBase* pPost) {
  const std::filesystem::path model(pDoc->GetPathName());
  const std::filesystem::path file = model.parent_path() / (model.stem().string() + ".jzq");

  // Everything is looked up before the file is touched: a missing table leaves an earlier
  // file as it was.
  // Lengths go out in metres: the databases keep them in the current length unit.
  CDrawingDataExport writer(pModel, pPost,
                            CUnitCtrl::ConvValueCurUnit2TgtUnit(0, T_DOC_SETTINGS::LENGTH_M, CUnitCtrl::KIND_LENGTH, 1.0));
  writer.SetPostMode(pDoc->IsPostMode() != FALSE);
  const std::string missing = writer.FindMissingTable();
  if (!missing.empty()) {
    AfxMessageBox(SubstituteMsgArgs(Msg("IDS_DRAWINGDATA_TABLE_MISSING_s"), {missing}), MB_OK);
    return;
  }
  writer.PreparePiles();

  // The current length unit is metres while the file is written; the user's unit comes back
  // on every path.
  CCurUnitSaver saver(0);
  if (CUnitCtrl::GetDocSettings().nCurLengthUnit != T_DOC_SETTINGS::LENGTH_M) {
    saver.Save();
    T_DOC_SETTINGS metres = CUnitCtrl::GetDocSettings();
    metres.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    CUnitCtrl::SetDocSettings(metres);
  }
  const std::string created = SubstituteMsgArgs(Msg("IDS_DRAWINGDATA_CREATED_s"), {file.string()});

  if (CProduct::GetTestEnvValue("TempDrawingFile") == "yes") {
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) {
      const bool bOk = CNivrelExport(pDoc, fd, &writer).ExportNivrelData() != FALSE;
      ::close(fd);
      AfxMessageBox(bOk ? created : Msg("IDS_DRAWINGDATA_OPEN_FAILED"), MB_OK);
      return;
    }
  }

  CDrawingDataText text;
  writer.WriteAll(text);
  CSafeFileWriter out(file);
  if (out.Open() != CSafeFileWriter::EStatus::Ok || !WriteAllBytes(out.GetFd(), text.GetText()) || !out.Commit()) {
    out.Abandon();
    AfxMessageBox(Msg("IDS_DRAWINGDATA_OPEN_FAILED"), MB_OK);
    return;
  }
  AfxMessageBox(created, MB_OK);
}

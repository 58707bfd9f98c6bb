/*
 * Turns creation requests into edits of one database, made on the story whose key is given. Nodes
 * and columns go through the shared CModeler2, which is pointed at m_pDB for the call and then
 * given its earlier setting back; line and area members are built as a record and added by a
 * CModelerCore made for m_pDB. SetDataBase has to come first, since without a database the
 * operations return FALSE.
 */
#include "testcreatemodeler.h"

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelercore.h"

namespace {

constexpr const char* kStepText = "IDS_MAIN_RIBBON_MEMB_CreateMemb";

// Borrowed pointer: nothing here deletes it, so whoever installs an object must set null again
// before that object is destroyed.
CTestCreateModeler* g_pInstalled = nullptr;

// Members whose property key is a thickness, which gives them their real too.
bool TakesThickness(int nType) { return nType == 202 || nType == 208 || (nType >= 300 && nType < 500); }

}  // namespace

// The program's own object is one static that keeps the database last set on it. An installed
// object has its own m_pDB, so the database must be set again after a switch.
CTestCreateModeler& CTestCreateModeler::Instance() {
  static CTestCreateModeler s_own;
  return g_pInstalled ? *g_pInstalled : s_own;
}

namespace {

// The database the modeler was set to before: GetDataBase answers the open document's when none
// was set, and that must not stay behind as a setting once the document is gone.
DB_CDataBase* SetBefore(const CModeler2& modeler) {
  DB_CDataBase* pBefore = modeler.GetDataBase();
  const DB_CDataBase* pDocDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
  // Null makes the later restore clear the setting, so that GetDataBase follows the open document
  // again.
  return pBefore == pDocDB ? nullptr : pBefore;
}

}  // namespace

void CTestCreateModeler::SetInstance(CTestCreateModeler* pModeler) { g_pInstalled = pModeler; }

BOOL CTestCreateModeler::CreatePoint(int, const std::vector<UINT>&, BOOL, const std::string&, int, int,
                                     const std::vector<double>&, double x, double y, double, int, int,
                                     UINT nStorK) {
  if (!m_pDB || !nStorK) return FALSE;
  CModeler2& modeler = CModeler2::Instance();
  DB_CDataBase* pBefore = SetBefore(modeler);
  modeler.SetDataBase(m_pDB);
  T_MODELER2_PARAM_PONT param;
  param.nViewKind = 1;
  param.nStorK = nStorK;
  UINT nKey = 0;
  const int r = modeler.TR_CreatePoint(T_POINT3D{x, y, 0.0}, param, nKey);
  modeler.SetDataBase(pBefore);
  // Success needs both a nonzero result and a node key; a result without a key counts as failure.
  return r && nKey ? TRUE : FALSE;
}

BOOL CTestCreateModeler::CreateColumn(const T_POINT3D& pt, const PARAM_MPROP& prop, UINT nStorK) {
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  const T_STOR_D* pStory = pStor ? pStor->Find(nStorK) : nullptr;
  // Tested before the shared modeler is switched, so this return has no setting to restore.
  if (!pStory) return FALSE;
  CModeler2& modeler = CModeler2::Instance();
  DB_CDataBase* pBefore = SetBefore(modeler);
  modeler.SetDataBase(m_pDB);
  T_MODELER2_PARAM_MEMB param;
  param.nViewKind = 1;
  param.nStorK = nStorK;
  param.nMembType = CClassMemb::MEMB_COLUMN;
  param.nSectK = prop.nPropK;
  param.dTopHeight1 = pStory->dHeight;
  std::vector<UINT> keys;
  // The base stands at the story's start level whatever pt.z holds. A story starting at 3.0 with
  // height 4.0 gives a base z of 3.0 and a dTopHeight1 of 4.0.
  const T_POINT3D base{pt.x, pt.y, pStor->GetStorStartLevel(nStorK)};
  const int r = modeler.TR_CreateColumnByPos(base, param, keys, 0);
  modeler.SetDataBase(pBefore);
  return r ? TRUE : FALSE;
}

BOOL CTestCreateModeler::CreateColumnsAtPoints(int, const std::vector<UINT>&, BOOL, const std::string&, int, int,
                                               const std::vector<double>&, const std::vector<T_POINT3D>& points,
                                               int, int, const PARAM_MPROP& prop, UINT nStorK) {
  // One column after the other, each in the caller's step (or a step of its own).
  if (!m_pDB || points.empty()) return FALSE;
  // The first failure ends the loop: if the second of three points fails, the first column has
  // been made and the third is not tried. Taking the first back is left to the caller's step.
  for (const T_POINT3D& p : points)
    if (!CreateColumn(p, prop, nStorK)) return FALSE;
  return TRUE;
}

BOOL CTestCreateModeler::CreateColumnAtPoint(int, const std::vector<UINT>&, BOOL, const std::string&, int, int,
                                             const std::vector<double>&, double x, double y, double z, int, int,
                                             const PARAM_MPROP& prop, UINT nStorK) {
  return CreateColumn(T_POINT3D{x, y, z}, prop, nStorK);
}

BOOL CTestCreateModeler::AddMember(const std::vector<UINT>& nodes, const PARAM_MPROP& prop, UINT nStorK) {
  if (!m_pDB || !m_pDB->GetClassStor()->Exist(nStorK)) return FALSE;
  const CClassPont* pPont = m_pDB->GetClassPont();
  // Node keys are checked before the record is built, so a member cannot refer to a node that does
  // not exist.
  for (UINT k : nodes)
    if (!pPont->Exist(k)) return FALSE;
  T_MEMB_D rec;
  rec.nMembType = prop.nMembType;
  rec.nSectK = prop.nPropK;
  rec.nStorK = nStorK;
  rec.nPlanFlag = 1;
  rec.nodes = nodes;
  if (TakesThickness(prop.nMembType))
    if (const CClassThik* pThik = m_pDB->GetTable<CClassThik>())
      if (const T_THIK_D* p = pThik->Find(prop.nPropK)) rec.dSectR = p->dThickness;
  // A new slab carries its floor loads two ways.
  if (prop.nMembType == CClassMemb::MEMB_SLAB) rec.nSlabLoadType = 1;
  CModelerCore core(m_pDB);
  return core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int { return core.AddMember(rec) ? 1 : 0; })
             ? TRUE
             : FALSE;
}

BOOL CTestCreateModeler::CreateLineMember(int, const std::vector<UINT>&, BOOL, const std::string&,
                                          const std::vector<UINT>& nodes, const PARAM_MPROP& prop, UINT nStorK) {
  // Inner nodes are dropped: the list 5, 8, 12 gives a member from 5 to 12. Equal ends are
  // refused, as the member would have no length.
  if (nodes.size() < 2 || nodes.front() == nodes.back()) return FALSE;
  return AddMember({nodes.front(), nodes.back()}, prop, nStorK);
}

BOOL CTestCreateModeler::CreateAreaMember(int, const std::vector<UINT>&, BOOL, const std::string&,
                                          const std::vector<UINT>& nodes, const PARAM_MPROP& prop, int, int,
                                          UINT nStorK) {
  if (nodes.size() < 3) return FALSE;
  // Unlike for a line member, the whole list is passed on in its order, because that order is the
  // outline.
  return AddMember(nodes, prop, nStorK);
}

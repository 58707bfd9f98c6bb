/*
 * Builds foundations from members selected in the view instead of from picked points. Execute
 * narrows the selection to columns or walls according to the command's member type and gives the
 * remaining keys to the modeler; for a mat, CreateMatFromWalls first derives an outline from the
 * walls' nodes. A step that fails returns before the view is unselected, so the user's selection
 * survives for another try.
 */
#include "clcreatemembbymembs.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/base/modal.h"
#include "platform/db/algoconvexhull.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/viewctrl.h"

namespace {

constexpr int kFilterColumns = 41;
constexpr int kFilterWalls = 44;

DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

}  // namespace

int CCLCreateMembByMembs::InputText(UINT nCmdID, const std::string& text) {
  m_nCmdID = nCmdID;
  m_strInput = text;
  return 1;
}

int CCLCreateMembByMembs::Execute(UINT nCmdID, const std::string& text, void* /*pTarget*/) {
  m_nCmdID = nCmdID;
  // Handled before the selection is read, so waiting never creates anything; clearing the input
  // keeps this word from staying behind as an answer.
  if (text == "MembWait") {
    m_util.ShowCurrentSettings(nCmdID, 0);
    m_strInput.clear();
    return TRUE;
  }
  m_strInput = text;
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = ModelDB();
  if (!pView || !pDB) return 0;
  std::vector<UINT> selection;
  pView->GetSelectedMembers(selection, 1);

  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  const int nType = static_cast<int>(CCLCreateMembUtil::GetMembTypeOfCommand(nCmdID));
  switch (nType) {
    case CClassMemb::MEMB_FOOTING:
    case CClassMemb::MEMB_PILECAP: {
      // The filter shortens the list it is given, so it works on a copy, and what remains goes to
      // the modeler. A mixed selection is fine as long as one column is left.
      std::vector<UINT> columns = selection;
      if (pMemb->FilterByFilterType(kFilterColumns, columns) == 0) {
        AfxMessageBoxKey("IDS_MAIN_COMMAND_COLUMN_ISNOT_SELECTED");
        return 0;
      }
      const UINT nSectK = pSect ? pSect->GetCurSectK(nType) : 0;
      if (nSectK == 0) return 0;
      if (!CModeler2::Instance().TR_CreateFootingsAtColumns(columns, nSectK, nType, 1, 0)) return 0;
      break;
    }
    case CClassMemb::MEMB_LINEFOUND: {
      std::vector<UINT> walls = selection;
      if (pMemb->FilterByFilterType(kFilterWalls, walls) == 0) {
        AfxMessageBoxKey("IDS_MAIN_COMMAND_WALL_ISNOT_SELECTED");
        return 0;
      }
      const UINT nSectK = pSect ? pSect->GetCurSectK(CClassMemb::MEMB_LINEFOUND) : 0;
      if (nSectK == 0) return 0;
      if (!CModeler2::Instance().TR_CreateLineFoundsUnderWalls(walls, nSectK)) return 0;
      break;
    }
    case CClassMemb::MEMB_MAT:
      if (!CreateMatFromWalls(selection)) return 0;
      break;
    default:
      break;
  }
  // Reached only when no case above has returned with a failure.
  pDB->GetViewCtrl()->UnselectAll(nullptr, 1);
  return TRUE;
}

// Gathers the walls' nodes and lowest base, reduces the nodes to their convex hull, and closes the
// hull into a flat outline. The end distance is not applied here but passed to the modeler with
// the outline.
int CCLCreateMembByMembs::CreateMatFromWalls(const std::vector<UINT>& selection) {
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return 0;
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassThik* pThik = pDB->GetTable<CClassThik>();
  if (!pMemb || !pPont || !pThik) return 0;

  std::vector<UINT> walls = selection;
  if (pMemb->FilterByFilterType(kFilterWalls, walls) == 0) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_WALL_ISNOT_SELECTED");
    return 0;
  }
  // Text that does not start with a number gives 0, so the mat is then not grown.
  const double dEndDist = std::atof(m_strInput.c_str());

  // The walls' first and second nodes, each once in order of first appearance, and the lowest
  // wall base. A wall without two nodes has no line to stand on and is left out.
  std::vector<UINT> nodes;
  std::set<UINT> seen;
  bool bHasLevel = false;
  double dLevel = 0.0;
  for (UINT nKey : walls) {
    T_MEMB_D rec;
    if (!pMemb->Get(nKey, rec)) return 0;
    if (rec.nodes.size() < 2) continue;
    // The insert reports true only for a new key: walls with nodes 1-2 and 2-3 give the list 1, 2,
    // 3.
    for (UINT n : {rec.nodes[0], rec.nodes[1]})
      if (seen.insert(n).second) nodes.push_back(n);
    // Start bottom, end bottom, start top, end top.
    std::vector<T_POINT3D> pts;
    if (!pMemb->GetPontDList3DOfLineType(nKey, pts) || pts.size() < 2) continue;
    const double dBase = std::min(pts[0].z, pts[1].z);
    // The flag lets the first base replace the initial 0, which would otherwise win over bases
    // above zero. Bases of 3.0 and 1.5 give 1.5. A wall skipped just above still contributes its
    // nodes, but not its level.
    if (!bHasLevel || dBase < dLevel) dLevel = dBase;
    bHasLevel = true;
  }

  std::vector<T_POINT3D> positions(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i)
    if (!pPont->Get3DPos(nodes[i], positions[i])) return 0;
  // The first nHull entries of the node list are taken below as the corners in order. Walls on one
  // straight line span no area and give fewer than three, which is refused.
  const int nHull = nodes.empty() ? 0 : CAlgoConvexhull::Find(nodes, positions);
  if (nHull < 3) {
    AfxMessageBoxKey("IDS_MAIN_CMD_FOUN_MAT_INVALID_WALL_SELECTION");
    return 0;
  }

  std::vector<T_POINT3D> corners;
  for (int i = 0; i < nHull; ++i) {
    T_PONT_D node;
    if (!pPont->Get(nodes[i], node)) return 0;
    corners.push_back({node.x, node.y, dLevel});
  }
  std::vector<T_LINE_G> outline(corners.size());
  // The remainder closes the outline: with four corners, the last line runs from corner 3 back to
  // corner 0.
  for (size_t i = 0; i < corners.size(); ++i) outline[i].SetLine(corners[i], corners[(i + 1) % corners.size()]);

  T_MODELER2_PARAM_MEMB param;
  param.Initialize();
  if (!m_util.FillMembParam(m_nCmdID, param)) return 0;
  // A mat has a thickness instead of a section, and its key travels in the same field.
  param.nSectK = pThik->GetCurThikK(CClassMemb::MEMB_MAT);
  if (param.nSectK == 0) return 0;
  // The outline lies at the walls' base, wherever the view's story plane is: global positions.
  param.nViewKind = 2;
  return CModeler2::Instance().TR_CreateMatByPolygon(outline, param, dEndDist, 1);
}

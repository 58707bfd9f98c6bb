/*
 * Places a node from a point or from a whole record, as one step of CModelerCore::Run. The key is
 * found or made inside the lambda and handed out only when Run itself reports success, so a failed
 * step yields key 0.
 */
#include "modelernode.h"

#include <cmath>

#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "modelercore.h"

namespace {
const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";
}  // namespace

int CModelerNode::CreatePoint(const T_POINT3D& pt, const T_MODELER2_PARAM_PONT& param, UINT& nKeyOut) {
  nKeyOut = 0;
  UINT key = 0;
  const int r = m_core.Run(kStepText, CClassPont::UR_PONT_CMD, [&]() -> int {
    if (param.nViewKind == 2) {
      key = m_core.PlaceNode(pt, 0, 2);
    } else {
      const UINT story = m_core.StoryOf(param.nStorK);
      if (!story) return 0;
      // In plan the z of the given point is dropped in favour of the story's top level.
      const T_POINT3D onPlane{pt.x, pt.y, m_core.GetDB()->GetClassStor()->GetStorTopLevel(story)};
      key = m_core.PlaceNode(onPlane, story, 1);
    }
    return key ? 1 : 0;
  });
  if (r) nKeyOut = key;
  return r;
}

UINT CModelerNode::CreatePointFromRecord(const T_PONT_D& rec) {
  UINT key = 0;
  const int r = m_core.Run(kStepText, CClassPont::UR_PONT_CMD, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    CClassPont* pPont = pDB->GetClassPont();
    if (!rec.nStorK || !pDB->GetClassStor()->Exist(rec.nStorK)) return 0;
    if (!std::isfinite(rec.x) || !std::isfinite(rec.y) || !std::isfinite(rec.dOffset)) return 0;
    // Finding a node counts as success with nothing added, and the record's other fields are then
    // ignored. This assignment also leaves key at 0 when there is none.
    if ((key = pPont->GetByPos(pPont->ConvTo3DPos(rec), rec.nStorK))) return 1;
    T_PONT_D node = rec;
    node.nNo = pPont->GetNewNo();
    key = pPont->GetNewKey();
    return (key && pPont->PrivateAdd(key, node)) ? 1 : 0;
  });
  return r ? key : 0;
}

int CModeler2::TR_CreatePoint(const T_POINT3D& pt, const T_MODELER2_PARAM_PONT& param, UINT& nKeyOut) {
  CModelerCore core(GetDataBase());
  return CModelerNode(core).CreatePoint(pt, param, nKeyOut);
}

UINT CModeler2::TR_CreatePointFromRecord(const T_PONT_D& rec) {
  CModelerCore core(GetDataBase());
  return CModelerNode(core).CreatePointFromRecord(rec);
}

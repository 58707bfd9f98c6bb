/*
 * Keeps the one result setting of the process and draws it through a short-lived post controller,
 * which is made and given its case anew for each drawing or question.
 */
#include "src/graphic/resultdisplay.h"

#include "platform/db/results/postctrl.h"
#include "src/graphic/modelscene.h"

CResultDisplay& CResultDisplay::Get() {
  static CResultDisplay display;
  return display;
}

void CResultDisplay::SetSetting(const T_RESULT_VIEW_SETTING& s) {
  m_setting = s;
  // The handler may be unset. It runs after the assignment, so views that draw at once already
  // read the new setting.
  if (m_fnChanged) m_fnChanged();
}

namespace {

bool SelectCase(CPostCtrl& post, int nCaseKind, UINT nCaseK) {
  T_PLCOM_D lc;
  return post.MakeLoadComb(nCaseKind, nCaseK, lc) && post.SelectLoadComb(lc, 0, 0);
}

}  // namespace

bool CResultDisplay::HasResults(DB_CDataBase* pPost, int nCaseKind, UINT nCaseK) {
  if (!pPost) return false;
  CPostCtrl post(pPost);
  return SelectCase(post, nCaseKind, nCaseK);
}

void CResultDisplay::Draw(ICanvas& dc, const CModelScene& scene, DB_CDataBase* pPost) const {
  if (m_setting.nMode == T_RESULT_VIEW_SETTING::MODE_NONE || !pPost) return;
  CPostCtrl post(pPost);
  if (!SelectCase(post, m_setting.nCaseKind, m_setting.nCaseK)) return;
  // The diagram refers to post and scene, so both must live until its Draw returns.
  CResultDiagram diagram(pPost, post, [&scene](const C3DPoint& p) {
    const T_PIXEL px = scene.WorldToScreen(p);
    return CCanvasPoint{static_cast<double>(px.x), static_cast<double>(px.y)};
  });
  diagram.Draw(dc, m_setting);
}

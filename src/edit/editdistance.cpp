// Distance (DI): the distance between two points, written to the command history. Run inside
// the pile-length command it also hands the measured plan length to that command's record.
#include <cmath>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/db/mathfunc.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// The pile-length command, which measures its two lengths with these steps.
constexpr UINT kPileLengthReduceId = 16;
// The wind-load wizard, which measures its values with them.
constexpr UINT kWindLoadWizardId = 184;

// A value rounded to two decimals, without trailing zeros ("5000", "53.13").
std::string FormatRounded(double v) {
  std::string s = FormatC("%.2f", CMathFunc::mathRoundOff(v, 2));
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

int CCommandHelper::CmdDistanceMeasure(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    SetPrompt(edit::Text("IDS_MAIN_CMD_FIRST_PT"));
    m_nStep = 2;
    edit::SetPointInput(2, 3);
    return TRUE;
  }

  const T_POINT3D p1 = m_ptCurrent;
  std::vector<double> values;
  const int nPoint = edit::ReadPointAnswer(*this, text ? *text : std::string(), values);
  if (nPoint == edit::POINT_SNAP) return TRUE;
  if (nPoint == edit::POINT_BAD) return FALSE;
  if (m_nStep == 2) {
    SetPrompt(edit::Text("IDS_MAIN_CMD_SECOND_PT"));
    m_nStep = 3;
    edit::SetPointInput(26, 3);
    edit::SetRelativeBase(m_ptCurrent);
    return TRUE;
  }

  // Step 3: the second point.
  const T_POINT3D p2 = m_ptCurrent;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
  const double length = CMathFunc::mathLength(dx, dy, dz);
  T_POINT3D dir{dx, dy, 0.0};
  const double angle = CMathFunc::mathNormalize(dir) ? CMathFunc::mathCrossAngle2D(dir, T_POINT3D{1.0, 0.0, 0.0}) : 0.0;
  edit::EndEdit(*this);

  auto model = [](double v) { return FormatRounded(CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, v)); };
  AddHistoryLine(CCLCreateMembUtil::FormatMsg(edit::Text("IDS_MAIN_CMD_DIMENSION_INFO"),
                                              {model(length), model(dx), model(dy), model(dz), FormatRounded(angle)}));

  // The wind-load wizard measures a height (targets 0 and 1) or a plan length.
  if (m_nCurCmdId == kWindLoadWizardId) {
    const int nTarget = m_windWizardDlg.nMeasureTarget;
    if (nTarget >= 0 && nTarget < T_WIND_WIZARD_D::kValueCount)
      m_windWizard.dValue[nTarget] = nTarget < 2 ? dz : CMathFunc::mathLength(dx, dy, 0.0);
  }
  if (m_nCurCmdId == kPileLengthReduceId) {
    const double plan = CMathFunc::mathLength(dx, dy, 0.0);
    if (m_pileLengthReduce.n2 == 0)
      m_pileLengthReduce.d1 = plan;
    else
      m_pileLengthReduce.d2 = plan;
  }
  return TRUE;
}

// The work plane dialog: a small captionless box beside the model view that asks for the
// eccentricity of the work plane, with the current story's level it is measured from shown
// read-only beside it. The opener moves the view's work plane by their sum.
//
// Shown through the one modal function (kind "CMainWorkPlaneDlg") with the fields
// "eccentricity", "level", "unit" (the length unit's text), "x" and "y" (the position offset
// in screen pixels); the answer gives back "eccentricity" and "level". OK (or Enter in either
// edit) is accepted only when both read as numbers: otherwise the dialog is shown again.
#pragma once

#include <string>

#include "platform/base/types.h"

class CMainWorkPlaneDlg {
 public:
  static constexpr const char* kClassName = "CMainWorkPlaneDlg";
  static constexpr UINT IDD = 748;
  static constexpr int IDC_ECCENTRICITY = 1522, IDC_LEVEL = 1523, IDC_LEVEL_UNIT = 1524, IDC_ECC_UNIT = 1525;

  explicit CMainWorkPlaneDlg(void* pParent = nullptr);
  void SetPosition(int x, int y) {
    m_nPosX = x;
    m_nPosY = y;
  }
  int DoModal();
  BOOL GetEccentricity(double& v) const {
    v = m_dEccentricity;
    return TRUE;
  }
  BOOL GetLevel(double& v) const {
    v = m_dLevel;
    return TRUE;
  }

  // The level of the current story (0 without one) and the edits' starting texts.
  void OnInitDialog();
  const std::string& GetUnitText() const { return m_strUnit; }
  // The two edits' texts read; TRUE (the dialog closes) when both are numbers.
  BOOL OnOK(const std::string& eccentricity, const std::string& level);
  int GetPosX() const { return m_nPosX; }
  int GetPosY() const { return m_nPosY; }

 private:
  int m_nPosX = 0;
  int m_nPosY = 0;
  double m_dEccentricity = 0.0;
  double m_dLevel = 0.0;
  std::string m_strUnit;
};

// The plane-truss dialog (7367): one of five web patterns, the number of panels, the depths H1
// and H2, the span L (by default the distance of the two insertion points), verticals, end
// verticals and the merging of straight members, with material and sections; the guide area,
// picking and creation are CTrussGuide's. One such dialog is open at a time, known to the
// document's modeless-dialog manager by its id.
#pragma once

#include "src/truss/trussguide.h"

class CTrussWizardPlate : public CTrussGuide {
 public:
  static constexpr UINT IDD = 7367;
  static constexpr UINT IDC_TYPE = 1236;
  static constexpr UINT IDC_PANELS = 1592;
  static constexpr UINT IDC_PANELS_SPIN = 1583;
  static constexpr UINT IDC_H1 = 1584;
  static constexpr UINT IDC_H2 = 1585;
  static constexpr UINT IDC_D = 1586;
  static constexpr UINT IDC_L = 1588;
  static constexpr UINT IDC_UNIT_D = 1594;
  static constexpr UINT IDC_UNIT_L = 1595;
  static constexpr UINT IDC_UNIT_H1 = 1596;
  static constexpr UINT IDC_UNIT_H2 = 1597;
  static constexpr UINT IDC_AUTO_LENGTH = 1703;
  static constexpr UINT IDC_VERTICALS = 1589;
  static constexpr UINT IDC_END_VERTICALS = 1590;
  static constexpr UINT IDC_MERGE = 1591;
  static constexpr UINT IDC_APPLY = 1599;
  static constexpr int kPatternCount = 5;
  static constexpr int kPanelsMin = 1;
  static constexpr int kPanelsMax = 500;

  CTrussWizardPlate();

  // The window is up: every control gets its starting state.
  void OnInitDialog();
  void InitControls();
  void OnAutoLength();
  void OnSelchangeType();
  void OnChangePanels();
  void OnOptionCheck();
  // The focus left one of the length edits (H1, H2, D, L): the value is checked and kept, or
  // refused with a message and the kept value written back.
  void OnKillFocusLength(UINT nID);

  void GatherParams(BOOL bForCreate) override;
  void SetDefaultBasePoints() override;

 protected:
  UINT GetAutoSizeCheckId() const override { return IDC_AUTO_LENGTH; }

 private:
  BOOL m_bInValidate = FALSE;
  BOOL m_bPanelsEdited = FALSE;
};

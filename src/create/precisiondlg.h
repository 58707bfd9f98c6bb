// The grouping precision dialog ("정밀도 설정"): per member kind, how finely member grouping
// tells section names apart (levels 1 to 5 on six tabs), and the bearing-wall slab grouping
// flag. The levels and flags are the model's precision record.
//
// The logic holds the tab, the slider, the level label and the two check boxes (0 clear, 1
// set, 2 indeterminate) and reacts to the slider and the tabs. Shown through the one modal
// function (kind "CPrecisionGroupDlg") with the fields "tab", "level0" to "level5" (in the tab
// order), "check1589", "check1590" and "label"; the answer gives back the levels and checks
// and IDOK for OK. OK that cannot store the record shows the dialog again.
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"
#include "platform/db/classpreg.h"

class CPrecisionGroupDlg {
 public:
  static constexpr const char* kClassName = "CPrecisionGroupDlg";
  static constexpr UINT IDD = 7377;
  static constexpr int IDC_TAB = 1863, IDC_SLIDER = 1864, IDC_LEVEL_TEXT = 1865;
  static constexpr int IDC_SLAB_GROUP = 1589, IDC_WALL_OPENING_GROUP = 1590;
  static constexpr int kSlabTab = 3;

  explicit CPrecisionGroupDlg(void* pParent = nullptr);
  int DoModal();

  static const std::array<const char*, T_PREG_D::KIND_COUNT>& TabNames();
  // "%d 단계".
  static std::string LevelText(int nLevel);

  void OnInitDialog();
  int GetCurTab() const { return m_nTab; }
  int GetSliderPos() const { return m_nSlider; }
  std::string GetLevelLabel() const { return LevelText(m_nSlider); }
  int GetLevel(int nTab) const { return m_levels[static_cast<size_t>(nTab)]; }
  // Check box 1589 is shown on the slab tab only; 1590 never.
  BOOL IsSlabGroupShown() const { return m_nTab == kSlabTab ? TRUE : FALSE; }
  BOOL IsWallOpeningGroupShown() const { return FALSE; }
  int GetCheck(int nID) const { return nID == IDC_SLAB_GROUP ? m_nCheckSlab : m_nCheckWall; }
  void SetCheck(int nID, int nState) { (nID == IDC_SLAB_GROUP ? m_nCheckSlab : m_nCheckWall) = nState; }

  // The slider moved; leaving a tab, entering one.
  void OnSliderMoved(int nPos);
  void OnTabChanging();
  void OnTabChange(int nTab);
  void SetLevel(int nTab, int nLevel);
  // Stores the record; TRUE when the dialog closes.
  BOOL OnOK();

 private:
  std::array<int, T_PREG_D::KIND_COUNT> m_levels{3, 3, 3, 3, 3, 3};
  int m_nTab = 0;
  int m_nSlider = 3;
  int m_nCheckSlab = 0;
  int m_nCheckWall = 0;
};

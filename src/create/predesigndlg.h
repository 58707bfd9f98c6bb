// The preliminary design dialog ("예비설계"): for beams and columns, how finely section sizes
// are graded, the largest height and width, the height step and how a section may grow. Two
// tab pages ("보", "기둥") edit the one preliminary-design record; OK ("예비설계 실행") stores
// it when it changed and starts the preliminary analysis (WM_COMMAND 34826 posted to the main
// window), so that settings left as they were do not mark the model changed.
//
// Shown through the one modal function (kind "CPreDesignDlg") with the fields "tab" and, per
// page p (0 beam, 1 column), "p<p>.level", "p<p>.height", "p<p>.width", "p<p>.step" (the
// current length unit), "p<p>.limit" and on the beam page "p0.ratio"; the answer gives them
// back and IDOK for OK. A record that cannot be stored shows the dialog again.
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"
#include "platform/db/classpreg.h"

class CPreDesignCtrlPage {
 public:
  static constexpr UINT IDD = 938;
  static constexpr int IDC_SLIDER = 6252, IDC_HEIGHT = 1794, IDC_STEP = 1795, IDC_WIDTH = 1796;
  static constexpr int IDC_LIMIT_HEIGHT = 1798, IDC_LIMIT_WIDTH = 1799, IDC_LIMIT_THIRD = 1800, IDC_RATIO = 1801;
  enum { KIND_BEAM = 0, KIND_COLUMN = 1 };

  CPreDesignCtrlPage(int nKind, T_PRDG_D* pRec) : m_nKind(nKind), m_pRec(pRec) {}
  void OnInitDialog();
  // The controls from the record, and back into it.
  void Load();
  void Store();

  int GetKind() const { return m_nKind; }
  // "높이 / 폭 비율 고정 : " on the beam page, "높이와 폭 동일" on the column page.
  std::string GetThirdRadioText() const;
  BOOL IsRatioShown() const { return m_nKind == KIND_BEAM ? TRUE : FALSE; }
  BOOL IsRatioEnabled() const { return m_nKind == KIND_BEAM && m_nLimit == 2 ? TRUE : FALSE; }
  void OnLimit(int nLimit);

  int m_nLevel = 3;
  double m_dHeight = 0.0;  // current length unit
  double m_dWidth = 0.0;
  double m_dStep = 0.0;
  int m_nLimit = 0;
  double m_dRatio = 0.0;

 private:
  int m_nKind;
  T_PRDG_D* m_pRec;
};

class CPreDesignDlg {
 public:
  static constexpr const char* kClassName = "CPreDesignDlg";
  static constexpr UINT IDD = 937;
  static constexpr int IDC_TAB = 12094;
  static constexpr UINT ID_PRE_ANALYSIS = 34826;

  explicit CPreDesignDlg(void* pParent = nullptr);
  int DoModal();

  void OnInitDialog();
  int GetCurTab() const { return m_nTab; }
  CPreDesignCtrlPage& GetPage(int n) { return m_pages[static_cast<size_t>(n)]; }
  // Leaving a tab stores its page; entering one loads it. FALSE for an unknown tab.
  BOOL OnTabChanging();
  void OnTabChange(int nTab);
  // Stores the shown page and the record; TRUE when the dialog closes.
  BOOL OnOK();
  const T_PRDG_D& GetRecord() const { return m_rec; }

 private:
  T_PRDG_D m_rec;
  int m_nTab = 0;
  std::array<CPreDesignCtrlPage, 2> m_pages;
};

// "Meta 파일 출력...": prints a list of enhanced metafiles, one file a page, each placed by margins
// in millimetres, a scale in per cent and an alignment, with a small sketch of the page. The
// dialog's state and rules are here; its window in ui/ shows them and hands its events over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/print/emfprintlayout.h"
#include "src/print/emfprintpreview.h"

class CEMFPrintDlg {
 public:
  static constexpr const char* kClassName = "CEMFPrintDlg";
  static constexpr const char* kCaption = "Meta 파일 출력...";
  static constexpr UINT IDD = 132;
  enum : UINT {
    IDC_EMF_IMAGE = 201,
    IDC_FILE_LIST = 202,
    IDC_ADD = 203,
    IDC_DELETE = 204,
    IDC_RESET = 205,
    IDC_OPTIONS = 206,
    IDC_PRINT = 207,
    IDC_PREVIEW = 208,
    IDC_ORIENTATION = 209,
    IDC_FIT = 210,
    IDC_RATIO = 211,
    IDC_SCALE = 212,
    IDC_SCALE_SPIN = 213,
    IDC_LEFT = 214,
    IDC_RIGHT = 215,
    IDC_TOP = 216,
    IDC_BOTTOM = 217,
    IDC_LEFT_SPIN = 218,
    IDC_RIGHT_SPIN = 219,
    IDC_TOP_SPIN = 220,
    IDC_BOTTOM_SPIN = 221,
    IDC_H_LEFT = 222,
    IDC_H_CENTER = 223,
    IDC_H_RIGHT = 224,
    IDC_V_TOP = 225,
    IDC_V_CENTER = 226,
    IDC_V_BOTTOM = 227,
    IDC_VIEW = 228,
  };
  static constexpr const char* kFilter = "Enhanced MetaFiles (*.emf)|*.emf||";

  CEMFPrintDlg();

  // Reads the printer page and sets the controls' starting values. FALSE when there is no
  // printer to lay out on: the message has been shown and the dialog closes as cancelled.
  BOOL OnInitDialog();
  // The page of the application's printer, in its own pixels, and the orientation it reports;
  // FALSE (with the message) when no printer target can be made.
  BOOL ReadPrinterPage();
  void ComputeLayout();
  // Lays out and hands the result to the sketch (the window repaints it).
  void UpdatePreview();

  void OnOptions();
  // A margin or scale edit changed while the options show: the fields are read again.
  void OnMarginChanged();
  void OnScaleChanged();
  void OnFitToPaper();
  void OnRatio();
  void OnAlign(UINT nID);
  void OnOrientation();
  void SetOrientation(bool bPortrait);

  // The list: adding by the file dialog or by a drop (metafiles only), showing, removing.
  void OnAdd();
  void AddFile(const std::filesystem::path& path);
  void AddDroppedFiles(const std::vector<std::filesystem::path>& paths);
  void OnView(const std::vector<int>& selected);
  void OnDelete(const std::vector<int>& selected);
  void OnReset();
  void OnPrint();
  // 1 printed or cancelled, 0 no printer, -1 the job failed.
  int PrintFiles();

  // The controls' values.
  std::string m_strScale = "100";
  std::string m_strLeft = "7", m_strRight = "7", m_strTop = "7", m_strBottom = "7";
  double m_dLeft = 7.0, m_dRight = 7.0, m_dTop = 7.0, m_dBottom = 7.0;  // millimetres
  int m_nScaleEdit = 100;
  int m_nScale = 100;  // in effect: 100 while fitting to paper
  bool m_bFit = true;
  int m_nAlignH = EMF_ALIGN_CENTER;
  int m_nAlignV = EMF_ALIGN_CENTER;
  bool m_bOptionsShown = false;
  std::string m_strOrientation;  // the orientation button's text

  // The page in printer pixels and the stored pair of each orientation (height, width).
  bool m_bPortrait = true;
  int m_nPageWidth = 0, m_nPageHeight = 0;
  int m_nDpiX = 600, m_nDpiY = 600;
  int m_nPortraitHeight = 0, m_nPortraitWidth = 0;
  int m_nLandscapeHeight = 0, m_nLandscapeWidth = 0;
  T_EMF_LAYOUT m_layout;

  // The rows: column 0 the file name, column 1 the full path.
  std::vector<std::filesystem::path> m_files;
  // The metafile shown in the image field, and that field's client size (its shape lays out the
  // sketch while no metafile is shown).
  bool m_bShown = false;
  CCanvasPicture m_shown;
  int m_nShownWidth = 0, m_nShownHeight = 0;
  int m_nImageFieldWidth = 4, m_nImageFieldHeight = 3;

  CPrintPreViewDlg m_preview;

 private:
  void ReadFields();
  void Layout(double dFrameWidth, double dFrameHeight);
};

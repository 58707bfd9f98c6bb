// The calculation report's preview (929 "구조 계산서"): a modeless dialog shown maximised that
// builds the whole report once while it opens, then shows the printed contents as a tree on the
// left and one page at a time on the right, with the page buttons, the zoom box, the options and
// printing. The splitter between tree and page can be dragged within its margins. The document's
// modeless-dialog manager keeps it under 929 while it is open.
#pragma once

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <memory>

#include "platform/base/updatebus.h"
#include "src/reports/structreportpreview.h"

class CDBDoc;
class CCalcReportDocSources;
class CStructCalcReporter2;
class CStructCalcReportView;
class IReportBuildSteps;
class wxButton;

class CStructCalcReportDlg_Modaless : public wxDialog, public CDBUpdateConnector {
 public:
  enum : int {
    IDD = 929,
    IDC_TREE = 1754,
    IDC_PLACEHOLDER = 1755,
    IDC_SPLITTER = 1756,
    IDC_PRINT = 1758,
    IDC_OPTIONS = 1760,
    IDC_PREV = 1765,
    IDC_NEXT = 1766,
    IDC_ZOOM = 1236,
    IDC_VIEW = 200002,
  };

  // pSteps, when given, is told every step of the build; nMode is the design-check mode.
  CStructCalcReportDlg_Modaless(wxWindow* parent, CDBDoc* pDoc, IReportBuildSteps* pSteps, int nMode);
  ~CStructCalcReportDlg_Modaless() override;

  // Makes the windows and builds the report; false (and nothing registered) when it could not.
  bool Create();
  // A preview made and built, or null when that failed (the window is then gone).
  static CStructCalcReportDlg_Modaless* Make(wxWindow* parent, CDBDoc* pDoc, IReportBuildSteps* pSteps, int nMode);
  void ShowMaximised();

  bool Destroy() override;
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  CStructCalcReporter2* GetBuilder() { return m_pBuilder.get(); }
  CStructCalcReportView* GetView() { return m_pView; }
  wxTreeCtrl* GetTree() { return m_pTree; }
  wxComboBox* GetZoomBox() { return m_pZoom; }

  void OnPrevPage();
  void OnNextPage();
  // A double-click on a tree item.
  void OnTreeActivated(const wxTreeItemId& item);
  void OnOptions();
  void OnPrint();
  // The zoom box's value into the view.
  void ApplyZoom();
  // Ctrl with the wheel while the zoom box is enabled; true when it changed the zoom box.
  bool OnMouseWheel(bool bCtrl, int nDelta);
  // The splitter drag, in the dialog's client x.
  void OnSplitterDown(int x);
  void OnSplitterMove(int x);
  void OnSplitterUp();
  void Relayout();

 private:
  void RebuildTree();
  void UpdateButtons();
  void ShowPage();
  void SavePictures();
  void Forget();

  CDBDoc* m_pDoc;
  IReportBuildSteps* m_pSteps;
  int m_nDesignCheckMode;
  std::unique_ptr<CCalcReportDocSources> m_pSources;
  std::unique_ptr<CStructCalcReporter2> m_pBuilder;
  CStructReportPreview m_zoom{1};
  wxTreeCtrl* m_pTree = nullptr;
  wxWindow* m_pSplitter = nullptr;
  wxWindow* m_pPlaceholder = nullptr;
  wxButton* m_pPrint = nullptr;
  wxComboBox* m_pZoom = nullptr;
  wxButton* m_pPrev = nullptr;
  wxButton* m_pNext = nullptr;
  wxButton* m_pOptions = nullptr;
  wxButton* m_pCancel = nullptr;
  CStructCalcReportView* m_pView = nullptr;
  bool m_bDragging = false;
  int m_nLastX = 0;
  wxRect m_bar;
};

// The preview's options dialog and its window classes.
void RegisterStructCalcReportWindows();

// The print views of the safety and the seismic capacity report: a modeless dialog shown
// maximised (resources 7375 and 8080) with the page tree, the print button, the zoom box, the
// page buttons of the seismic report, "취소", and the page view that scrolls the report's page
// in twips, drawn through the canvas of the screen. The document's modeless-dialog manager keeps
// the dialog under its id while it is open.
#pragma once

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>

#include <memory>
#include <string>

#include "platform/base/updatebus.h"
#include "src/reports/structreportoutput.h"
#include "src/reports/structreportpageview.h"
#include "src/reports/structreportpreview.h"

class CDBDoc;
class CStructSafeReporter;
class CStructSeisReporter;
class wxButton;

// The scrolled page: the report's page at the view's zoom, white on grey.
class CStructReportViewWnd : public wxScrolledCanvas {
 public:
  CStructReportViewWnd(wxWindow* pParent, wxWindowID id, CStructReportPageView* pView);
  // Pixels of the screen per twip.
  double PixelsPerTwip() const;
  // The client area in twips.
  void GetClientTwips(double& w, double& h) const;
  // The scroll range after a change of zoom.
  void UpdateScrollSizes();
  // What the window paints: the client area of the given size, scrolled as the window is.
  void Paint(ICanvas& canvas, int nWidth, int nHeight);

 private:
  void OnPaint(wxPaintEvent& evt);

  CStructReportPageView* m_pView;
};

class CStructReportDlgWnd : public wxDialog, public CDBUpdateConnector {
 public:
  CStructReportDlgWnd(EStructReport kind, CDBDoc* pDoc);
  ~CStructReportDlgWnd() override;

  // Leaves the document's manager at once; the window goes later.
  bool Destroy() override;
  // The preview does not outlive its model.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // Makes the preview of the report on the document and registers it; false when it could not.
  static bool Create(EStructReport kind, CDBDoc* pDoc);
  // Shows it maximised and active.
  void ShowMaximised();

  CStructReportPreview& GetPreview() { return m_preview; }
  CStructReportPageView& GetPageView() { return *m_pPageView; }
  CStructReportViewWnd* GetViewWnd() { return m_pViewWnd; }
  wxComboBox* GetZoomBox() { return m_pZoom; }
  wxTreeCtrl* GetTree() { return m_pTree; }

  // The zoom box's value into the view.
  void ApplyZoom();
  void OnPrevPage();
  void OnNextPage();
  void OnPrint();
  // Ctrl with the wheel: the zoom box's entries; true when the wheel was taken.
  bool OnMouseWheel(bool bCtrl, int nDelta);

 private:
  void OnClose(wxCloseEvent& evt);
  void ShowPageButtons();
  // Removes the dialog from its document's manager and forgets the document.
  void Forget();

  EStructReport m_kind;
  CDBDoc* m_pDoc;
  std::unique_ptr<CStructSafeReporter> m_pSafe;
  std::unique_ptr<CStructSeisReporter> m_pSeis;
  std::unique_ptr<CStructReportPageView> m_pPageView;
  CStructReportPreview m_preview;
  wxTreeCtrl* m_pTree = nullptr;
  wxComboBox* m_pZoom = nullptr;
  wxButton* m_pPrev = nullptr;
  wxButton* m_pNext = nullptr;
  CStructReportViewWnd* m_pViewWnd = nullptr;
};

// The preview windows of the report outputs, and the options and building data windows.
void RegisterStructReportWindows();

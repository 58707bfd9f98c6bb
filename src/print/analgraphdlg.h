// The analysis graph window: the pushover capacity curve or the mass participation of an
// eigenvalue analysis, built, styled and fed as the runs ask. The rules are here; the window in
// ui/ draws the graph and its two check boxes, and answers through IAnalGraphWnd.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/results/analgraphdlgbase.h"
#include "src/print/analgraph.h"

// What the rules ask of the window.
class IAnalGraphWnd {
 public:
  virtual ~IAnalGraphWnd() = default;
  // The graph's view over the frame 10565, and whether it exists yet.
  virtual bool HasGraphView() const = 0;
  virtual void CreateGraphView() = 0;
  virtual void RedrawGraph() = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetSymbolsCheck(bool bChecked) = 0;
  virtual bool GetSymbolsCheck() const = 0;
  virtual void ShowHideBox(bool bShow, bool bChecked) = 0;
  virtual bool GetHideCheck() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Lets the drawn graph be seen between two points of a run.
  virtual void Pause(int nMilliseconds) = 0;
};

class CAnalGraphDlg : public CAnalGraphDlgBase {
 public:
  static constexpr UINT IDD = 7369;
  enum : UINT { IDC_GRAPH_FRAME = 10565, IDC_CLOSE = 1630, IDC_SYMBOLS = 1629, IDC_HIDE_GRAPH = 1631 };
  static constexpr int kStyleDelayMs = 70;

  CAnalGraphDlg();
  ~CAnalGraphDlg() override;

  void InitGraph() override;
  void SetGraphTitle(const std::string& strTitle) override;
  void SetPoint(int nIndex, int nSeries, double x, double y) override;
  void SetData(const std::vector<double>& a1, const std::vector<double>& a2, const std::vector<double>& a3,
               const std::vector<double>& a4, const std::vector<double>& a5) override;
  void SetCurve(const std::vector<double>& x, const std::vector<double>& y) override;
  void AddCurvePoint(int nIndex, double x, double y) override;
  void SetParticipation(const std::vector<double>& x, const std::vector<double>& dx, const std::vector<double>& dy,
                        const std::vector<double>& rz, const std::vector<double>& standard) override;
  void AddParticipationPoint(int nIndex, double x, double dx, double dy, double rz, double standard) override;
  BOOL CreateWithSeries(CWnd* pParent, int nKind, BOOL bDX, BOOL bDY, BOOL bRZ) override;
  BOOL CreateGraph(CWnd* pParent, int nKind) override;
  void SetPointAtIntX(int nIndex, int nSeries, int x, double y) override;
  void SetAxisTitle(int nAxis, const std::string& strTitle) override;

  void OnSymbolsButton();
  void OnCloseButton();

  const CAnalGraph& GetGraph() const { return m_graph; }
  IAnalGraphWnd* GetWnd() const { return m_pWnd.get(); }
  int m_nSymbols = 1;
  int m_bShowSeries[3] = {0, 0, 0};  // DX, DY, RZ

  // Makes the window of a dialog; the window layer installs it (none: no window is made).
  using WindowMaker = std::function<std::unique_ptr<IAnalGraphWnd>(CAnalGraphDlg&, CWnd* pParent)>;
  static WindowMaker SetWindowMaker(WindowMaker fn);

 protected:
  void HideWindow() override;

 private:
  BOOL Create(CWnd* pParent);
  void SetCurveStyle();
  // The participation styles for all points, or for the points from nFirst to nLast.
  void SetParticipationStyles(int nFirst, int nLast, bool bAllPoints);
  void Redraw();
  bool ViewExists() const { return m_pWnd && m_pWnd->HasGraphView(); }

  CAnalGraph m_graph;
  std::unique_ptr<IAnalGraphWnd> m_pWnd;
};

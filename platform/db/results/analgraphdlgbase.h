// The analysis graph window as the runs see it: the pushover capacity curve (kind 0) or the mass
// participation of an eigenvalue analysis (kind 1), created, initialised and fed point by point
// or all at once by the run that makes the data. The program's window implements it; the main
// frame builds one and registers it here, so a run reaches it without knowing the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CWnd;

class CAnalGraphDlgBase {
 public:
  enum { GRAPH_PUSHOVER = 0, GRAPH_PARTICIPATION = 1 };

  virtual ~CAnalGraphDlgBase();

  virtual void InitGraph() = 0;
  virtual void SetGraphTitle(const std::string& strTitle) = 0;
  virtual void SetPoint(int nIndex, int nSeries, double x, double y) = 0;
  // Kind 0 takes the first two arrays as the curve; kind 1 all five as participation.
  virtual void SetData(const std::vector<double>& a1, const std::vector<double>& a2, const std::vector<double>& a3,
                       const std::vector<double>& a4, const std::vector<double>& a5) = 0;
  virtual void SetCurve(const std::vector<double>& x, const std::vector<double>& y) = 0;
  virtual void AddCurvePoint(int nIndex, double x, double y) = 0;
  virtual void SetParticipation(const std::vector<double>& x, const std::vector<double>& dx,
                                const std::vector<double>& dy, const std::vector<double>& rz,
                                const std::vector<double>& standard) = 0;
  virtual void AddParticipationPoint(int nIndex, double x, double dx, double dy, double rz, double standard) = 0;
  virtual int GetCurDlgMode() const { return m_nGraphKind; }
  virtual BOOL CreateWithSeries(CWnd* pParent, int nKind, BOOL bDX, BOOL bDY, BOOL bRZ) = 0;
  virtual BOOL CreateGraph(CWnd* pParent, int nKind) = 0;
  virtual void SetPointAtIntX(int nIndex, int nSeries, int x, double y) = 0;
  virtual void SetAxisTitle(int nAxis, const std::string& strTitle) = 0;

  // Closing hides the window; the object stays for the next run.
  virtual void OnClose();

  // The graph window of the program, or null.
  static CAnalGraphDlgBase* GetInstance();
  static void SetInstance(CAnalGraphDlgBase* pDlg);
  // Redraws the graph of the run that fed it: the run installs how (none: nothing happens).
  static void RedrawAnalGraph();
  static std::function<void()> SetRedrawHandler(std::function<void()> fn);

 protected:
  virtual void HideWindow() = 0;

  int m_nGraphKind = GRAPH_PUSHOVER;
};

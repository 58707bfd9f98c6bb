// The report's own result view: draws the active analysis members of the result database
// (elements on their nodes, plates as outlines) in parallel projection from the view point, with
// the deformed shape of the current static case, combination or mode scaled to a fixed fraction
// of the model's size, a title and, when a component is chosen, a colour scale; saves the picture
// as a metafile. It needs no window (docs/reports.md, "Result pictures").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "src/reports/iresultview.h"

class DB_CDataBase;
class CPostCtrl;

class CReportResultView : public IResultView {
 public:
  // Size of a picture in pixels.
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 900;
  // The largest displacement is drawn as this fraction of the model's largest extent.
  static constexpr double kDeformFraction = 0.1;

  // The result database it shows (it outlives the view; null: the view refuses every picture).
  explicit CReportResultView(DB_CDataBase* pDBPost);
  ~CReportResultView() override;

  void SendCommand(UINT nID) override;
  T_RESULT_VIEW_STATE GetState() const override { return m_state; }
  void SetState(const T_RESULT_VIEW_STATE& state) override;
  void SetBarMode(int nMode) override { m_state.nBarMode = nMode; }
  void SetCurrentLoad(const T_RESULT_VIEW_LOAD& load) override { m_state.load = load; }
  BOOL SelectLoad() override;
  void SetTitle(const std::string& title) override { m_state.strTitle = title; }
  void SetFigureType(int nType) override { m_state.nFigureType = nType; }
  void SetDisplaySwitch(int nSwitch, bool bOn) override { m_state.switches[nSwitch] = bOn; }
  bool GetDisplaySwitch(int nSwitch) const override;
  int GetDisplaySize() const override { return m_state.nDisplaySize; }
  void SetDisplaySize(int nSize) override { m_state.nDisplaySize = nSize; }
  void ResetEngines() override;
  void MakeDeformEngine(int nComponent) override;
  void MakeForceEngine(int nForceCode, int nTransferSlab) override;
  int GetScreenWidth() const override { return kWidth; }
  void InitFont(int nTitleSize, int nValueSize) override;
  void ClearPicking() override;
  void Activate(const std::vector<UINT>& members) override;
  void SetViewPoint_LT() override { m_state.nViewPoint = RV_VP_LEFT_TOP; }
  void SetViewPoint(double x, double y, double z) override;
  // FALSE without an active member to draw, for a deformed or mode shape whose load has no
  // displacement, and for plate force contours while no plate result is stored.
  BOOL Render() override;
  BOOL SaveEmfFile(const std::string& path) override;

  // Draws the picture onto a canvas of kWidth x kHeight; FALSE as Render.
  BOOL Draw(ICanvas& canvas);
  // The direction from the model towards the eye of a view point.
  static void ViewDirection(const T_RESULT_VIEW_STATE& state, double dir[3]);
  int GetTitleFontSize() const { return m_nTitleFont; }

 private:
  struct T_NODE_VIEW {
    double p[3] = {0.0, 0.0, 0.0};
    double d[3] = {0.0, 0.0, 0.0};  // displacement
    bool bDisp = false;
  };
  bool IsActive(UINT nPMembK) const;
  // The displacements of the current load; false when it has none.
  bool ReadDisplacements(std::map<UINT, T_NODE_VIEW>& nodes) const;
  bool WantsShape() const;
  bool PlateResultsStored() const;
  double ComponentValue(const T_NODE_VIEW& n) const;

  DB_CDataBase* m_pDB;
  std::unique_ptr<CPostCtrl> m_pPost;
  T_RESULT_VIEW_STATE m_state;
  int m_nTitleFont = 18;
  int m_nValueFont = 12;
};

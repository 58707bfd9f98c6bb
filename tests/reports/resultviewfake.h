// A result view that records what the report asks of it: commands (with the result members
// selected when it is told to activate them), loads, titles, engines, view points, activations and
// saves, each as one line of its log. A save writes a small file. It refuses to render from the
// nRefuseFrom-th render on, and only that many when nRefuseCount is set.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/viewctrl.h"
#include "src/reports/iresultview.h"

class CRecordingResultView : public IResultView {
 public:
  std::vector<std::string> log;
  T_RESULT_VIEW_STATE state;
  const CViewCtrl* pSelection = nullptr;  // the result database's selection, read at 33044
  int nRenders = 0;
  int nRefuseFrom = 0;   // 1-based; 0 never refuses
  int nRefuseCount = 0;  // 0: every render from nRefuseFrom on
  int nScreenWidth = 1280;
  int nFontTitle = 0, nFontValue = 0;

  static std::string Keys(const std::vector<UINT>& keys) {
    std::string s;
    for (UINT k : keys) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
  }
  // The lines of the log that begin with the prefix.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  void SendCommand(UINT nID) override {
    std::string line = "cmd " + std::to_string(nID);
    if (nID == RV_CMD_ACTIVATE_SELECTED) {
      std::vector<UINT> keys;
      if (pSelection) pSelection->GetSelected(CViewCtrl::SEL_RESULT_MEMB, keys);
      Activate(keys);
      line += " [" + Keys(keys) + "]";
    } else if (nID == RV_CMD_ACTIVATE_ALL) {
      state.bAllActive = true;
      state.active.clear();
    } else if (nID == RV_CMD_VIEW_TOP) {
      state.nViewPoint = RV_VP_TOP;
    } else if (nID == RV_CMD_VIEW_ISO) {
      state.nViewPoint = RV_VP_ISO;
    }
    log.push_back(line);
  }
  T_RESULT_VIEW_STATE GetState() const override { return state; }
  void SetState(const T_RESULT_VIEW_STATE& s) override { state = s; }
  void SetBarMode(int nMode) override { state.nBarMode = nMode; }
  void SetCurrentLoad(const T_RESULT_VIEW_LOAD& load) override {
    state.load = load;
    log.push_back(FormatC("load %d %u %d", load.nKind, load.nKey, load.nPart));
  }
  BOOL SelectLoad() override { return TRUE; }
  void SetTitle(const std::string& title) override {
    state.strTitle = title;
    log.push_back("title " + title);
  }
  void SetFigureType(int nType) override { state.nFigureType = nType; }
  void SetDisplaySwitch(int nSwitch, bool bOn) override { state.switches[nSwitch] = bOn; }
  bool GetDisplaySwitch(int nSwitch) const override {
    const auto it = state.switches.find(nSwitch);
    return it != state.switches.end() && it->second;
  }
  int GetDisplaySize() const override { return state.nDisplaySize; }
  void SetDisplaySize(int nSize) override { state.nDisplaySize = nSize; }
  void ResetEngines() override {
    state.bDeformEngine = state.bForceEngine = false;
    state.nComponent = -1;
  }
  void MakeDeformEngine(int nComponent) override {
    state.bDeformEngine = true;
    state.nComponent = nComponent;
  }
  void MakeForceEngine(int nForceCode, int nTransferSlab) override {
    state.bForceEngine = true;
    state.nForceCode = nForceCode;
    state.nTransferSlab = nTransferSlab;
  }
  int GetScreenWidth() const override { return nScreenWidth; }
  void InitFont(int a, int b) override {
    nFontTitle = a;
    nFontValue = b;
  }
  void ClearPicking() override {}
  void Activate(const std::vector<UINT>& members) override {
    state.bAllActive = false;
    state.active = members;
  }
  void SetViewPoint_LT() override { state.nViewPoint = RV_VP_LEFT_TOP; }
  void SetViewPoint(double x, double y, double z) override {
    state.nViewPoint = RV_VP_DIRECTION;
    state.dDir[0] = x;
    state.dDir[1] = y;
    state.dDir[2] = z;
  }
  BOOL Render() override {
    ++nRenders;
    const bool bRefused =
        nRefuseFrom > 0 && nRenders >= nRefuseFrom && (nRefuseCount == 0 || nRenders < nRefuseFrom + nRefuseCount);
    log.push_back(bRefused ? "render refused" : "render");
    return bRefused ? FALSE : TRUE;
  }
  // "save <path> c<component> f<force code> [<active>]".
  BOOL SaveEmfFile(const std::string& path) override {
    log.push_back(FormatC("save %s c%d f%d [%s]", path.c_str(), state.nComponent,
                          state.bForceEngine ? state.nForceCode : 0,
                          state.bAllActive ? "all" : Keys(state.active).c_str()));
    std::ofstream(path) << "picture";
    return TRUE;
  }
};

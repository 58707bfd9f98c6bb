// A window for the truss dialogs without a toolkit: it keeps the controls' texts, check marks,
// enabling, visibility and the focus, reports focus changes to the dialog as the window does,
// and records what the preview was asked.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/textprogressctrl.h"
#include "src/truss/trussdlgview.h"
#include "src/truss/trussguide.h"
#include "src/truss/trusspreview.h"

// Stands in for the truss dialog's window so that tests can drive a CTrussGuide without real
// controls. The dialog's calls end up in public maps, sets and fields, which a test fills before
// an action or reads after it; the preview and the progress bar are member objects handed out by
// pointer, so their records live as long as the view. Control flows back to the dialog only
// through SetFocusTo, which reports focus on the four base and insert edits, and through
// FocusNextAfter, which ends in SetFocusTo.
struct FakeTrussPreview : ITrussPreview {
  void SetWireFrame(const std::vector<T_TRUSS_WIRE_NODE>& n, const std::vector<T_TRUSS_WIRE_ELEM>& e) override {
    nodes = n;
    elems = e;
    // A new wire frame drops the marks, so a test sees marks only if they were set after the
    // latest frame.
    marked = {0, 0};
    ++nWireFrames;
  }
  void SetMarkedNodes(UINT a, UINT b) override { marked = {a, b}; }
  void ZoomFit() override { calls.push_back("fit"); }
  void SetStandardView(int v) override { calls.push_back("view " + std::to_string(v)); }
  void SetInteractionMode(int m) override { nMode = m; }
  int GetInteractionMode() const override { return nMode; }
  void ShowNodeNumbers(bool b) override { bNumbers = b; }
  void ZoomStep(int d) override { calls.push_back(d > 0 ? "zoom in" : "zoom out"); }

  std::vector<T_TRUSS_WIRE_NODE> nodes;
  std::vector<T_TRUSS_WIRE_ELEM> elems;
  std::pair<UINT, UINT> marked{0, 0};
  int nWireFrames = 0;
  int nMode = 0;
  bool bNumbers = false;
  std::vector<std::string> calls;
};

// Counts steps instead of drawing them. SetRange leaves nSteps alone, so steps from successive
// runs add up.
struct FakeProgress : CTextProgressCtrl {
  void SetRange(int, int hi) override { nUpper = hi; }
  void SetPos(int) override {}
  void StepIt() override { ++nSteps; }
  int nUpper = 0, nSteps = 0;
};

class FakeTrussDlgView : public ITrussDlgView {
 public:
  explicit FakeTrussDlgView(CTrussGuide* pDlg) : m_pDlg(pDlg) {}

  std::string GetText(UINT id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetText(UINT id, const std::string& t) override { texts[id] = t; }
  bool IsChecked(UINT id) const override { return checked.count(id) != 0; }
  void SetCheck(UINT id, bool b) override {
    if (b)
      checked.insert(id);
    else
      checked.erase(id);
  }
  // The set holds the exceptions, so a control the dialog has not touched counts as enabled;
  // hidden works the same way.
  void EnableCtrl(UINT id, bool b) override {
    if (b)
      disabled.erase(id);
    else
      disabled.insert(id);
  }
  bool IsEnabled(UINT id) const { return disabled.count(id) == 0; }
  void ShowCtrl(UINT id, bool b) override {
    if (b)
      hidden.erase(id);
    else
      hidden.insert(id);
  }
  bool IsShown(UINT id) const { return hidden.count(id) == 0; }
  void SetListItems(UINT id, const std::vector<std::string>& items, int sel) override {
    lists[id] = items;
    sels[id] = sel;
  }
  void SetListSel(UINT id, int sel) override { sels[id] = sel; }
  // Only the first id stands for the moved group, and an empty group is recorded as 0.
  void MoveCtrlsToTopOf(const std::vector<UINT>& ids, UINT from, UINT to) override {
    moves.push_back({ids.empty() ? 0 : ids.front(), from, to});
  }
  void ShowPatternPicture(int type, int pattern) override { picture = {type, pattern}; }
  // A list that was never given a selection answers -1.
  int GetListSel(UINT id) const override {
    auto it = sels.find(id);
    return it == sels.end() ? -1 : it->second;
  }
  void SetFocusTo(UINT id) override {
    // The focus is stored before the dialog is told, so if its handler moves the focus again, that
    // later choice stands. The handlers are called through m_pDlg, which must be valid by then.
    focus = id;
    if (id == CTrussGuide::IDC_BASE1 || id == CTrussGuide::IDC_BASE2) m_pDlg->OnBaseEditFocus(id);
    if (id == CTrussGuide::IDC_INSERT1 || id == CTrussGuide::IDC_INSERT2) m_pDlg->OnInsertEditFocus(id);
  }
  void FocusNextAfter(UINT id) override {
    auto it = std::find(tabOrder.begin(), tabOrder.end(), id);
    // An id that is last or not in tabOrder leaves the focus where it is. From IDC_BASE2 the focus
    // goes to IDC_INSERT1 and the dialog hears of it.
    if (it != tabOrder.end() && ++it != tabOrder.end()) SetFocusTo(*it);
  }
  void SetTitle(const std::string& t) override { title = t; }
  void ShowProgressRow(bool b) override { bProgressShown = b; }
  CTextProgressCtrl* GetProgress() override { return &progress; }
  ITrussPreview* GetPreview() override { return &preview; }
  void DestroyDialog() override { bDestroyed = true; }

  std::map<UINT, std::string> texts;
  std::set<UINT> checked, disabled, hidden;
  std::map<UINT, std::vector<std::string>> lists;
  std::map<UINT, int> sels;
  UINT focus = 0;
  // The panels moved (first id, from, to) and the pattern picture shown (kind, pattern).
  std::vector<std::vector<UINT>> moves;
  std::pair<int, int> picture{0, -1};
  std::string title;
  bool bProgressShown = true;
  bool bDestroyed = false;
  FakeProgress progress;
  FakeTrussPreview preview;
  // The guide area and the bottom row in tab order.
  std::vector<UINT> tabOrder = {CTrussGuide::IDC_BASE1, CTrussGuide::IDC_BASE2, CTrussGuide::IDC_INSERT1,
                                CTrussGuide::IDC_INSERT2, CTrussGuide::IDC_BACK, 1599, CTrussGuide::IDC_OK,
                                CTrussGuide::IDC_CANCEL};

 private:
  CTrussGuide* m_pDlg;
};

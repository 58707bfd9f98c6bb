/*
 * Shows the names of the undo or redo entries in a modal request and replays as many steps as the
 * user chose. Both public functions go through RunList, which reads the names from the controller
 * and gives the choice back to it.
 */
#include "undolistdlg.h"

#include <cstdlib>

#include "platform/base/modal.h"
#include "undoctrl.h"

namespace {

int RunList(CUndoCtrl& ctrl, bool bUndo, int x, int y) {
  const std::vector<std::string> names = GetUndoListNames(ctrl, bUndo);
  if (names.empty()) return 0;
  ModalRequest req;
  req.kind = "CUndoListDlg";
  req.params["list"] = bUndo ? "undo" : "redo";
  req.params["x"] = std::to_string(x);
  req.params["y"] = std::to_string(y);
  req.params["count"] = std::to_string(names.size());
  for (size_t i = 0; i < names.size(); ++i) req.params[std::to_string(i)] = names[i];
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return 0;
  // A missing or non-numeric "steps" becomes 0, and the range check then turns it into no action.
  auto it = r.values.find("steps");
  const int nSteps = it == r.values.end() ? 0 : std::atoi(it->second.c_str());
  if (nSteps < 1 || nSteps > static_cast<int>(names.size())) return 0;
  const BOOL bDone = bUndo ? ctrl.Undo(nSteps) : ctrl.Redo(nSteps);
  // The controller checks the count again against its lists as they stand now; a refusal is
  // returned as 0, like a closed list.
  return bDone ? nSteps : 0;
}

}  // namespace

std::vector<std::string> GetUndoListNames(const CUndoCtrl& ctrl, bool bUndo) {
  const int n = bUndo ? ctrl.GetUndoCount() : ctrl.GetRedoCount();
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) names.push_back(bUndo ? ctrl.GetCmdUndo(i) : ctrl.GetCmdRedo(i));
  return names;
}

int UndoListDlg(CUndoCtrl& ctrl, CWnd* /*pParent*/, int x, int y) { return RunList(ctrl, true, x, y); }

int RedoListDlg(CUndoCtrl& ctrl, CWnd* /*pParent*/, int x, int y) { return RunList(ctrl, false, x, y); }

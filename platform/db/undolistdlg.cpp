#include "undolistdlg.h"

#include "undoctrl.h"

namespace {

UndoListDlgHook& Hook() {
  static UndoListDlgHook fn;
  return fn;
}

}  // namespace

std::vector<std::string> GetUndoListNames(const CUndoCtrl& ctrl, bool bUndo) {
  const int n = bUndo ? ctrl.GetUndoCount() : ctrl.GetRedoCount();
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) names.push_back(bUndo ? ctrl.GetCmdUndo(i) : ctrl.GetCmdRedo(i));
  return names;
}

void SetUndoListDlgHook(UndoListDlgHook fn) { Hook() = std::move(fn); }

void UndoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y) {
  if (Hook()) Hook()(ctrl, true, pParent, x, y);
}

void RedoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y) {
  if (Hook()) Hook()(ctrl, false, pParent, x, y);
}

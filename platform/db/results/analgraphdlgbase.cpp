/*
 * Keeps the one registered graph window and the one redraw handler, both reached through
 * function-local statics and empty until set. The class does not own the registered window.
 */
#include "platform/db/results/analgraphdlgbase.h"

#include <utility>

namespace {
CAnalGraphDlgBase*& Instance() {
  static CAnalGraphDlgBase* s_pDlg = nullptr;
  return s_pDlg;
}
std::function<void()>& RedrawHandler() {
  static std::function<void()> s_fn;
  return s_fn;
}
}  // namespace

CAnalGraphDlgBase::~CAnalGraphDlgBase() {
  // Only the registered window clears the pointer; destroying another one leaves the registration
  // alone.
  if (Instance() == this) Instance() = nullptr;
}

void CAnalGraphDlgBase::OnClose() { HideWindow(); }

CAnalGraphDlgBase* CAnalGraphDlgBase::GetInstance() { return Instance(); }

void CAnalGraphDlgBase::SetInstance(CAnalGraphDlgBase* pDlg) { Instance() = pDlg; }

void CAnalGraphDlgBase::RedrawAnalGraph() {
  if (RedrawHandler()) RedrawHandler()();
}

std::function<void()> CAnalGraphDlgBase::SetRedrawHandler(std::function<void()> fn) {
  // Returns the handler that was installed before, so a caller can put it back.
  return std::exchange(RedrawHandler(), std::move(fn));
}

/*
 * Counts live guards in one process-wide depth and calls the installed handler only when that
 * depth leaves zero or returns to it.
 */
#include "waitcursor.h"

namespace {

int g_nDepth = 0;

CWaitCursor::Handler& TheHandler() {
  static CWaitCursor::Handler fn;
  return fn;
}

}  // namespace

CWaitCursor::CWaitCursor() {
  if (g_nDepth++ == 0 && TheHandler()) TheHandler()(true);
}

CWaitCursor::~CWaitCursor() {
  if (--g_nDepth == 0 && TheHandler()) TheHandler()(false);
}

void CWaitCursor::SetHandler(Handler fn) { TheHandler() = std::move(fn); }

int CWaitCursor::GetDepth() { return g_nDepth; }

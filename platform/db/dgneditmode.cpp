/*
 * Keeps one process-wide integer; Set stores any value as given.
 */
#include "dgneditmode.h"

namespace {
int g_nMode = 0;
}  // namespace

int CDgnEditMode::Get() { return g_nMode; }

void CDgnEditMode::Set(int nMode) { g_nMode = nMode; }

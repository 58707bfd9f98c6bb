/*
 * Keeps one process-wide pointer without owning it; a destroyed utility unregisters only itself.
 */
#include "dbutil.h"

namespace {
IDBUtil* g_pInstance = nullptr;
}

IDBUtil::~IDBUtil() {
  if (g_pInstance == this) g_pInstance = nullptr;
}

IDBUtil* IDBUtil::Instance() { return g_pInstance; }

void IDBUtil::SetInstance(IDBUtil* p) { g_pInstance = p; }

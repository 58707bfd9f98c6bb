/*
 * Hands out the manager last set, or a local one created when first needed.
 */
#include "tavrinmodulemgr.h"

namespace {
CDynModuleMgr* g_pMgr = nullptr;
}  // namespace

CDynModuleMgr& GetTavrinModuleMgr() {
  static CDynModuleMgr own;
  return g_pMgr ? *g_pMgr : own;
}

void SetTavrinModuleMgr(CDynModuleMgr* pMgr) { g_pMgr = pMgr; }

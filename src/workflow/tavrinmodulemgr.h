// The module manager that holds the guided workflow's process-wide services. The application
// hands its own manager over at start-up; until then (and in tests) a manager of this file's own
// serves.
#pragma once

#include "platform/base/appbase.h"

// The manager in force.
CDynModuleMgr& GetTavrinModuleMgr();
// Puts a manager in force (null: this file's own again). The manager must outlive its use.
void SetTavrinModuleMgr(CDynModuleMgr* pMgr);

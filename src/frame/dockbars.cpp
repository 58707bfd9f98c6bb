/*
 * Defines the runtime class records of two abstract docking bars, both naming MDockingControlBar
 * as their base.
 */
#include "dockbars.h"

const CRuntimeClass CDockDlgBar::classCDockDlgBar{"CDockDlgBar", RUNTIME_CLASS(MDockingControlBar), nullptr};
const CRuntimeClass CDockView_PreTable::classCDockView_PreTable{"CDockView_PreTable", RUNTIME_CLASS(MDockingControlBar),
                                                                nullptr};

#include "dockbar.h"

const CRuntimeClass MDockingControlBar::classMDockingControlBar{"MDockingControlBar", RUNTIME_CLASS(CObject),
                                                               nullptr};

MDockingControlBar::~MDockingControlBar() = default;

// The docking bar of the member-attribute panel.
#pragma once

#include "platform/base/dockbar.h"

class CMembAttrWndBar : public MDockingControlBar {};

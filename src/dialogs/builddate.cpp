// The build date comes from the build: SOURCE_DATE_EPOCH when it is set, else the day the build
// was configured. This file alone carries it, so that a new date rebuilds nothing else.
#include "aboutdlg.h"

#ifndef CALYRA_BUILD_DATE
#define CALYRA_BUILD_DATE ""
#endif

std::string CAboutDlg::GetBuildDate() { return CALYRA_BUILD_DATE; }

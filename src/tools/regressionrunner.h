// The regression runner without a window of its own: starts a list on the runner and delivers
// the program's messages until the run is over. The main frame (a headless one included) must
// exist and hand the analysis and design end commands to the same runner.
#pragma once

#include <string>

class CRegressionUtil;

// Runs the list to its end. 0 when every usable entry was saved under its _regress name; 1 when
// an entry failed, the list could not be read or has no line, or the run stopped waiting for an
// end that no run will send.
int RunRegressionList(CRegressionUtil& runner, const std::string& listFile);

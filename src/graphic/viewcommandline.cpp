/*
 * Unregisters a command line on destruction, leaving another one's registration alone.
 */
#include "viewcommandline.h"

IViewCommandLine::~IViewCommandLine() {
  if (s_pCur == this) s_pCur = nullptr;
}

/*
 * Clears the shared current-tool pointer when that tool is destroyed.
 */
#include "paramtool.h"

CParamTool::~CParamTool() {
  if (s_pCur == this) s_pCur = nullptr;
}

// The creator from members selected in the view (input modes 16 and 28): footings under
// columns, line foundations under walls. It comes with automatic creation: until then it waits
// for the selection (mode 28), and the answer that would create says once that the command is
// not available yet and ends it.
#pragma once

#include "src/create/clcreatemembbase.h"

class CCLCreateMembByMembs : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembByMembs(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
};

// The creator from members selected in the view (input modes 16 and 28): isolated footings and
// pile caps under selected columns, line foundations under selected walls, and a mat over the
// convex outline of selected walls. While the user is still selecting, the step function hands
// it "MembWait", which only shows the current settings.
#pragma once

#include <vector>

#include "src/create/clcreatemembbase.h"

class CCLCreateMembByMembs : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembByMembs(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}
  // Its answers are a finished selection or the mat's end distance, never points: the id and
  // the text are stored as they are.
  int InputText(UINT nCmdID, const std::string& text) override;
  // TRUE when it created the members (the view's selection is then cleared) or is waiting;
  // FALSE when nothing was created.
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
  // The mat over the convex hull of the selected walls' nodes, at the lowest wall base, grown
  // by the end distance that the text of the answer holds. Walls with fewer than two nodes are
  // left out.
  int CreateMatFromWalls(const std::vector<UINT>& selection);
};

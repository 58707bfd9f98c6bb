// A progress bar that a long model operation advances while it works; the windows layer gives
// the bar, tests count the steps.
#pragma once

class CTextProgressCtrl {
 public:
  virtual ~CTextProgressCtrl() = default;
  // The range of the positions; the bar goes back to the lower end.
  virtual void SetRange(int nLower, int nUpper) = 0;
  virtual void SetPos(int nPos) = 0;
  // One step forward.
  virtual void StepIt() = 0;
};

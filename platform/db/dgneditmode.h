// The design edit mode of result mode's group-or-member choice: 1 by group, 0 by member. One
// for the process (the program shows one model); 0 until it is set.
#pragma once

class CDgnEditMode {
 public:
  static int Get();
  static void Set(int nMode);
};

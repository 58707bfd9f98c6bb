// What the model works tree asks of the parts of the program above it (truss edit mode, the
// creation settings): the application implements it once and installs it at start-up.
#pragma once

#include <vector>

#include "platform/base/types.h"

class ITreeWorksHost {
 public:
  virtual ~ITreeWorksHost() = default;

  // TRUE while truss edit mode is on.
  virtual BOOL IsTrussEditMode() = 0;
  // In truss edit mode: the members (truss members only) get the material or the section, in
  // one step. FALSE when nothing could be written.
  virtual BOOL ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) = 0;
  virtual BOOL ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) = 0;
  // The unit weight of new user walls and slabs as the creation commands keep it (as typed).
  virtual double GetUserWallUnitWeight() = 0;

  // The installed host; null before one is installed (the tree then knows no truss edit mode
  // and takes a unit weight of 0).
  static ITreeWorksHost* Get();
  static void Set(ITreeWorksHost* pHost);
};

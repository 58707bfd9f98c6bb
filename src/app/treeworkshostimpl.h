// The application's side of the model works tree's host: truss edit mode and the creation
// settings, which lie above the tree.
#pragma once

#include "src/worktree/treeworkshost.h"

class CTreeWorksHostImpl : public ITreeWorksHost {
 public:
  // Makes the one host and installs it.
  static void Install();

  BOOL IsTrussEditMode() override;
  BOOL ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) override;
  BOOL ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) override;
  double GetUserWallUnitWeight() override;
};

// Truss edit mode: while it is on, only the commands that make sense on a truss may run, and
// ending a command returns the views to truss modelling.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CTrussEditMemb {
 public:
  static CTrussEditMemb* GetInstance() {
    static CTrussEditMemb instance;
    return &instance;
  }
  bool IsEditMode() const { return m_bEditMode; }
  void SetEditMode(bool bOn) { m_bEditMode = bOn; }
  // The edit dialog switches the mode on (1) and off (0): on, the set's members become the
  // working list; off, the working list is dropped.
  void SetTrussEditMode(int nOn);
  void SetTrussSetKey(UINT nSetK) { m_nSetK = nSetK; }
  UINT GetTrussSetKey() const { return m_nSetK; }
  // The members of the set as edited so far.
  const std::vector<UINT>& GetEditMembers() const { return m_editMembs; }
  // The selected truss members join the working list, or leave it; the selection is cleared.
  void AddTrussMemb();
  void SubtractTrussMemb();
  // The edits are dropped: the working list is the set's members again.
  void CancelTrussEditData();
  // The working list becomes the set's members, in one step. FALSE when it cannot be written.
  BOOL AddToDB();
  // The truss members (251, 252) of the list get the material or the section, in one step
  // named after the member table. FALSE when none of them could be written.
  BOOL ChangeMaterial(const std::vector<UINT>& membs, UINT nMatlK);
  BOOL ChangeSection(const std::vector<UINT>& membs, UINT nSectK);
  // Puts the views back into truss modelling mode.
  void SetModelingMode_Truss() { ++m_nModelingModeCalls; }
  int GetModelingModeCalls() const { return m_nModelingModeCalls; }
  // Hands the attribute panel its view of truss edit mode.
  static void InstallAttrTrussHost();

 private:
  CTrussEditMemb() = default;
  bool m_bEditMode = false;
  UINT m_nSetK = 0;
  std::vector<UINT> m_editMembs;
  int m_nModelingModeCalls = 0;
};

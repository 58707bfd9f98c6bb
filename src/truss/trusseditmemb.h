// Truss edit mode: while it is on, only the commands that make sense on a truss may run, and
// ending a command returns the views to truss modelling.
#pragma once

class CTrussEditMemb {
 public:
  static CTrussEditMemb* GetInstance() {
    static CTrussEditMemb instance;
    return &instance;
  }
  bool IsEditMode() const { return m_bEditMode; }
  void SetEditMode(bool bOn) { m_bEditMode = bOn; }
  // Puts the views back into truss modelling mode.
  void SetModelingMode_Truss() { ++m_nModelingModeCalls; }
  int GetModelingModeCalls() const { return m_nModelingModeCalls; }

 private:
  CTrussEditMemb() = default;
  bool m_bEditMode = false;
  int m_nModelingModeCalls = 0;
};

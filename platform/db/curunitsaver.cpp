#include "curunitsaver.h"

#include "unitctrl.h"

CCurUnitSaver::CCurUnitSaver(int) {}

CCurUnitSaver::~CCurUnitSaver() {
  if (m_bSaved) CUnitCtrl::SetDocSettings(m_saved);
}

void CCurUnitSaver::Save() {
  m_saved = CUnitCtrl::GetDocSettings();
  m_bSaved = true;
}

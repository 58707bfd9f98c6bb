/*
 * Copies the current unit set and document settings on Save; Restore, or the destructor in its
 * place, puts that copy back once.
 */
#include "curunitsaver.h"

#include "unitctrl.h"

CCurUnitSaver::CCurUnitSaver(int /*nFlag*/) {}

CCurUnitSaver::~CCurUnitSaver() {
  if (m_bSaved) Restore();
}

void CCurUnitSaver::Save() {
  m_saved = CUnitIndexCtrl::GetUnitIndexCurrent();
  m_savedSettings = CUnitCtrl::GetDocSettings();
  m_bSaved = true;
}

void CCurUnitSaver::Restore() {
  if (!m_bSaved) return;
  CUnitIndexCtrl::SetUnitIndexCurrent(m_saved, 0);
  CUnitCtrl::SetDocSettings(m_savedSettings);
  m_bSaved = false;
}

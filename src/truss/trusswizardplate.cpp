/*
 * Runs the plane truss dialog: it gives the controls their starting state, checks what the user
 * enters and copies it into the record m_param. The default base points follow from the panel
 * count, and changed inputs redraw the preview. GatherParams rereads the whole dialog into the
 * record, while the focus handler stores single lengths there and takes its fallback from it, so
 * the record is filled once at the end of the start-up.
 */
#include "trusswizardplate.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/numformat.h"
#include "src/truss/trussdlgview.h"
#include "src/truss/trusspreview.h"

CTrussWizardPlate::CTrussWizardPlate() : CTrussGuide(T_TRUSS_GUIDE_OPTIONS::Plane()) {}

void CTrussWizardPlate::OnInitDialog() {
  if (!m_pView) return;
  EnableViewButtons(FALSE);
  m_pView->SetTitle(CMsgDll::pfuncLoadStr("IDS_MAIN_TEXT_PLATE_TRUSS"));
  m_nPatternIndex = 0;
  m_pView->SetListItems(IDC_TYPE, std::vector<std::string>(kPatternCount), 0);
  // Writing the first count is the edit's first change: later ones are the user's.
  m_pView->SetText(IDC_PANELS, "4");
  m_bPanelsEdited = TRUE;
  // InitControls must precede OnAutoLength, which acts on the check box set there. GatherParams
  // comes last so that it reads the finished controls.
  InitControls();
  for (UINT id : {IDC_SHOW_NUMBERS, IDC_REDRAW, IDC_BASE1, IDC_BASE2}) m_pView->EnableCtrl(id, false);
  OnAutoLength();
  OnPictureMode();
  SetDefaultBasePoints();
  GatherParams(FALSE);
}

void CTrussWizardPlate::InitControls() {
  const int nUnit = GetCurrentLengthUnitIndex();
  const double h = MetreToCurrentUnit(nUnit, 1.2);
  m_dInsertDistance = MetreToCurrentUnit(nUnit, 6.0);
  SetDouble(IDC_H1, h);
  SetDouble(IDC_H2, h);
  SetDouble(IDC_L, m_dInsertDistance);
  m_pView->ShowProgressRow(false);
  InitMaterialSection();
  m_pView->SetCheck(IDC_AUTO_LENGTH, true);
  m_pView->EnableCtrl(IDC_L, false);
  m_pView->EnableCtrl(IDC_D, false);
}

void CTrussWizardPlate::OnAutoLength() {
  if (!m_pView) return;
  if (m_pView->IsChecked(IDC_AUTO_LENGTH)) {
    SetDefaultBasePoints();
    m_pView->EnableCtrl(IDC_L, false);
    m_pView->EnableCtrl(IDC_BASE1, false);
    m_pView->EnableCtrl(IDC_BASE2, false);
    SetInsertCaptions(true);
  } else {
    m_pView->EnableCtrl(IDC_L, true);
    // Outside auto length the base points can be typed in, but only while the drawing is shown.
    m_pView->EnableCtrl(IDC_BASE1, m_bDrawingMode != FALSE);
    m_pView->EnableCtrl(IDC_BASE2, m_bDrawingMode != FALSE);
    SetInsertCaptions(false);
  }
}

void CTrussWizardPlate::OnSelchangeType() {
  if (!m_pView) return;
  m_nPatternIndex = m_pView->GetListSel(IDC_TYPE);
  if (!m_pView->IsChecked(IDC_DRAWING_RADIO)) {
    SetDefaultBasePoints();
    return;
  }
  m_pView->SetCheck(IDC_DRAWING_RADIO, true);
  RedrawPreview();
}

void CTrussWizardPlate::OnChangePanels() {
  if (!m_bPanelsEdited) {
    m_bPanelsEdited = TRUE;
    return;
  }
  // A count below 1, such as a typed 0, leaves the picture and the base points as they are until a
  // usable count follows.
  if (GetInt(IDC_PANELS) < kPanelsMin) return;
  RedrawPreview();
  SetDefaultBasePoints();
}

void CTrussWizardPlate::OnOptionCheck() {
  if (!m_bDrawingMode || !m_pView) return;
  m_pView->SetCheck(IDC_DRAWING_RADIO, true);
  RedrawPreview();
}

void CTrussWizardPlate::OnKillFocusLength(UINT nID) {
  if (m_bInValidate || !m_pView) return;
  // The message box below takes the focus and can bring this handler up again; the flag makes such
  // a nested call return at once.
  m_bInValidate = TRUE;
  const double v = GetDouble(nID);
  double* pField = nullptr;
  bool bRefused = false;
  switch (nID) {
    // H1 and D accept 0, while H2 and L must be positive: 0 in H2 is refused and the edit goes
    // back to the value kept in m_param.
    case IDC_H1: pField = &m_param.dPlaneH1; bRefused = v < 0.0; break;
    case IDC_H2: pField = &m_param.dPlaneH2; bRefused = v <= 0.0; break;
    case IDC_D: pField = &m_param.dPlaneD; bRefused = v < 0.0; break;
    case IDC_L: pField = &m_param.dPlaneLength; bRefused = v <= 0.0; break;
    default: break;
  }
  if (pField) {
    if (bRefused) {
      AfxMessageBoxKey("IDS_MAIN_TRUSS_ERROR_PLANE2", MB_OK);
      SetDouble(nID, *pField);
    } else {
      *pField = v;
      RedrawPreview();
    }
  }
  m_bInValidate = FALSE;
}

void CTrussWizardPlate::GatherParams(BOOL /*bForCreate*/) {
  // The edits show point numbers: the keys of those points go on, and their distance.
  ReadInsertPoints();
  m_param.nTrussType = 5;
  m_param.nPattern = m_nPatternIndex + 1;
  m_param.nPlanePanels = GetInt(IDC_PANELS);
  if (m_pView && m_pView->IsChecked(IDC_AUTO_LENGTH)) {
    // Auto length takes the span from the insertion points, so ReadInsertPoints has to run first;
    // the edit merely shows the result.
    m_param.dPlaneLength = m_dInsertDistance;
    SetDouble(IDC_L, m_dInsertDistance);
  } else {
    m_param.dPlaneLength = GetDouble(IDC_L);
  }
  m_param.dPlaneH2 = GetDouble(IDC_H2);
  m_param.dPlaneH1 = GetDouble(IDC_H1);
  m_param.dPlaneEndZ = 0.0;
  m_param.dPlaneD = GetDouble(IDC_D);
  m_param.bPlaneVerticals = m_pView && m_pView->IsChecked(IDC_VERTICALS) ? TRUE : FALSE;
  m_param.bPlaneEndVerticals = m_pView && m_pView->IsChecked(IDC_END_VERTICALS) ? TRUE : FALSE;
  m_param.bPlaneMergeStraight = m_pView && m_pView->IsChecked(IDC_MERGE) ? TRUE : FALSE;
  ReadMaterialSection();
  m_dJointWeightRatio = 0.0;
  m_nBaseNode1 = GetInt(IDC_BASE1);
  m_nBaseNode2 = GetInt(IDC_BASE2);
}

void CTrussWizardPlate::SetDefaultBasePoints() {
  if (!m_pView) return;
  // With auto length off and the drawing shown, the base points are the user's and stay. Otherwise
  // they are computed: 4 panels give 6 and 10, 7 panels give 9 and 16.
  if (!m_pView->IsChecked(IDC_AUTO_LENGTH) && m_bDrawingMode) return;
  const int p = GetInt(IDC_PANELS);
  m_pView->SetText(IDC_BASE1, FormatD(static_cast<std::int32_t>(p + 2)));
  m_pView->SetText(IDC_BASE2, FormatD(static_cast<std::int32_t>(2 * p + 2)));
  ReadBasePoints();
}

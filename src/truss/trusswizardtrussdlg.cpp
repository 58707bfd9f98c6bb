/*
 * Runs one dialog for four kinds of space truss, each with its own group of controls. The kind is
 * fixed at construction and selects the texts, defaults, parameter fields and base point formulas.
 * At start the controls receive the defaults of the kind, and GatherParams copies them into
 * m_param. Later the focus handlers check one edit at a time and either store its value there or
 * restore the edit from it, so the record must be filled before the user can leave an edit.
 */
#include "trusswizardtrussdlg.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/numformat.h"
#include "platform/base/strparser.h"
#include "platform/db/unitvaluetext.h"
#include "src/truss/trussdiststr.h"
#include "src/truss/trussdlgview.h"

namespace {

using D = CTrussWizardTrussDlg;

// Digits of a spacing list written back into its edit.
constexpr int kSpacingDigits = 8;
// An inner diameter from this size on opens the dome.
constexpr double kOpeningTolerance = 1e-10;
// Update code on which the preview is drawn again.
constexpr long kRedrawUpdateCode = 4;

struct T_KIND_TEXTS {
  const char* title;
  std::vector<const char*> patterns;
  UINT nGroup;
};
// Row t - 1 belongs to truss type t, so the order of the rows is fixed. The length of a pattern
// list is also the pattern count, and a list position plus 1 is the nPattern of the record.
const T_KIND_TEXTS kKinds[] = {
    {"IDS_MAIN_TEXT_RECT_TRUSS",
     {"IDS_MAIN_RECT_TRUSS1", "IDS_MAIN_RECT_TRUSS2", "IDS_MAIN_RECT_TRUSS3", "IDS_MAIN_RECT_TRUSS4",
      "IDS_MAIN_RECT_TRUSS5", "IDS_MAIN_RECT_TRUSS6", "IDS_MAIN_RECT_TRUSS7"},
     D::IDC_RECT_GROUP},
    {"IDS_MAIN_TEXT_CIRCLE_TRUSS", {"IDS_MAIN_CIRCLE_TRUSS1", "IDS_MAIN_CIRCLE_TRUSS2", "IDS_MAIN_CIRCLE_TRUSS3"},
     D::IDC_CIRCLE_GROUP},
    {"IDS_MAIN_TEXT_SPHERE_TRUSS",
     {"IDS_MAIN_SPHERE_TRUSS1", "IDS_MAIN_SPHERE_TRUSS2", "IDS_MAIN_SPHERE_TRUSS3", "IDS_MAIN_SPHERE_TRUSS4"},
     D::IDC_SPHERE_GROUP},
    {"IDS_MAIN_TEXT_COLFACE_TRUSS",
     {"IDS_MAIN_COLFACE_TRUSS1", "IDS_MAIN_COLFACE_TRUSS2", "IDS_MAIN_COLFACE_TRUSS3", "IDS_MAIN_COLFACE_TRUSS4",
      "IDS_MAIN_COLFACE_TRUSS5", "IDS_MAIN_COLFACE_TRUSS6", "IDS_MAIN_COLFACE_TRUSS7"},
     D::IDC_COLFACE_GROUP},
};

// Types outside 1 to 4 fall on the nearest row: 0 gives the first, 9 the last.
const T_KIND_TEXTS& Kind(int nType) { return kKinds[std::clamp(nType, 1, 4) - 1]; }

// The number of lengths of a spacing text (0 when it is none).
int SpacingCount(const std::string& text) {
  std::vector<double> values;
  return CStrParser::GetUEDistance(text, values) ? static_cast<int>(values.size()) : 0;
}

}  // namespace

// The constructor copies this value, so it has to be set before the dialog object is made. A later
// change does not reach a dialog that already exists.
int CTrussWizardTrussDlg::s_nTrussType = 1;

// The controls that belong to one truss type. InitTrussType hides the lists of the other three
// types and moves the list of its own into place, so a control added to a type must be entered
// here as well.
const std::vector<UINT>& CTrussWizardTrussDlg::GetPanelIds(int nTrussType) {
  static const std::vector<UINT> panels[4] = {
      {1525, 1526, 1528, 1531, 1529, 1530, 1532, 1533},
      {1545, 1546, 1547, 1705, 1548, 1549, 1550, 1551, 1552, 1553, 1586, 1587, 1601, 1602},
      {1554, 1555, 1556, 1704, 1557, 1558, 1563, 1564, 1559, 1560, 1561, 1562, 1583, 1584, 1585, 1599, 1600},
      {1565, 1567, 1566, 1570, 1568, 1569, 1571, 1573, 1574, 1575, 1589, 1572, 1603, 1590, 1588, 1604},
  };
  return panels[std::clamp(nTrussType, 1, 4) - 1];
}

const std::vector<UINT>& CTrussWizardTrussDlg::GetProgressRowIds() {
  static const std::vector<UINT> ids = {IDC_PROGRESS};
  return ids;
}

const std::vector<UINT>& CTrussWizardTrussDlg::GetButtonRowIds() {
  static const std::vector<UINT> ids = {IDC_APPLY, IDC_OK, IDC_BACK, IDC_CANCEL};
  return ids;
}

// Returns 0 for an id that is not a division edit, and the two division handlers use that to
// ignore it. For the dome, 4 and 2 are the smallest values CTrussMakerSphere::Make accepts; the
// limits have to stay in step.
int CTrussWizardTrussDlg::GetDivisionMin(UINT nID) {
  switch (nID) {
    case IDC_CIRCLE_M:
    case IDC_SPHERE_M:
      return 4;
    case IDC_CIRCLE_N:
    case IDC_SPHERE_N:
    case IDC_COLFACE_NX:
    case IDC_COLFACE_NY:
      return 2;
    default:
      return 0;
  }
}

int CTrussWizardTrussDlg::GetPatternCount(int nTrussType) {
  // The range is tested here because Kind would clamp a wrong type and report the patterns of a
  // neighbour.
  return nTrussType >= 1 && nTrussType <= 4 ? static_cast<int>(Kind(nTrussType).patterns.size()) : 0;
}

CTrussWizardTrussDlg::CTrussWizardTrussDlg()
    : CTrussGuide(T_TRUSS_GUIDE_OPTIONS::Space()), m_nTrussType(std::clamp(s_nTrussType, 1, 4)) {}

// The result 0 means that the type has no automatic diameter; InitTrussType relies on this to skip
// the check box.
UINT CTrussWizardTrussDlg::GetAutoSizeCheckId() const {
  if (m_nTrussType == 2) return IDC_CIRCLE_AUTO;
  if (m_nTrussType == 3) return IDC_SPHERE_AUTO;
  return 0;
}

std::string CTrussWizardTrussDlg::DefaultSpacing() const {
  // Five spacings of 3 m, written in the current length unit. Five is odd and above 2, so the text
  // meets the count rules of CheckSpacingText for each pattern.
  return "5@" + FormatG(MetreToCurrentUnit(GetCurrentLengthUnitIndex(), 3.0));
}

void CTrussWizardTrussDlg::OnInitDialog() {
  if (!m_pView) return;
  EnableViewButtons(FALSE);
  InitTrussType();
  // Set only after InitTrussType has written the controls: until then OnChangeDivision and
  // OnSelchangeMatlSect ignore the notices that such writing can cause. The base points come later
  // because they are computed from the division and spacing edits.
  m_bInitDone = TRUE;
  SetDouble(IDC_HEIGHT, MetreToCurrentUnit(GetCurrentLengthUnitIndex(), 1.5));
  for (UINT id : {IDC_SHOW_NUMBERS, IDC_REDRAW, IDC_BASE1, IDC_BASE2}) m_pView->EnableCtrl(id, false);
  OnPictureMode();
  SetDefaultBasePoints();
  GatherParams(FALSE);
}

void CTrussWizardTrussDlg::InitTrussType() {
  if (!m_pView) return;
  const T_KIND_TEXTS& kind = Kind(m_nTrussType);
  UpdatePatternPicture();
  m_pView->SetTitle(CMsgDll::pfuncLoadStr(kind.title));
  SetKindDefaults();
  // The controls of type 1 mark the place for all types, so that type needs no move.
  if (m_nTrussType != 1) m_pView->MoveCtrlsToTopOf(GetPanelIds(m_nTrussType), kind.nGroup, IDC_RECT_GROUP);
  for (int t = 1; t <= 4; ++t)
    if (t != m_nTrussType)
      for (UINT id : GetPanelIds(t)) m_pView->ShowCtrl(id, false);
  std::vector<std::string> patterns;
  for (const char* key : kind.patterns) patterns.push_back(CMsgDll::pfuncLoadStr(key));
  m_pView->SetListItems(IDC_TYPE, patterns, 0);
  m_nPatternIndex = 0;
  const UINT nAuto = GetAutoSizeCheckId();
  if (nAuto) {
    m_pView->SetCheck(nAuto, true);
    m_pView->EnableCtrl(nAuto == IDC_CIRCLE_AUTO ? IDC_CIRCLE_D : IDC_SPHERE_D, false);
  }
  SetInsertCaptions(nAuto != 0);
  m_pView->ShowProgressRow(false);
  m_pView->SetText(IDC_JOINT_WEIGHT, "5");
  InitMaterialSection();
}

// Also runs on each change of pattern, so sizes and divisions the user has typed for the current
// type are replaced by the defaults.
void CTrussWizardTrussDlg::SetKindDefaults() {
  const int u = GetCurrentLengthUnitIndex();
  auto metre = [u](double m) { return MetreToCurrentUnit(u, m); };
  const int p = m_nPatternIndex;
  switch (m_nTrussType) {
    case 1:
      m_pView->SetText(IDC_RECT_X, DefaultSpacing());
      m_pView->SetText(IDC_RECT_Y, DefaultSpacing());
      break;
    case 2:
      // The insertion distance starts equal to the diameter, because GatherParams uses it in place
      // of the edit when the automatic diameter is on.
      m_dInsertDistance = metre(60.0);
      SetDouble(IDC_CIRCLE_D, m_dInsertDistance);
      SetDouble(IDC_CIRCLE_INNER, metre(5.0));
      m_pView->SetText(IDC_CIRCLE_M, "24");
      m_pView->SetText(IDC_CIRCLE_N, "5");
      // The full circle has no opening.
      m_pView->EnableCtrl(IDC_CIRCLE_INNER, p != 1);
      break;
    case 3:
      m_dInsertDistance = metre(32.0);
      SetDouble(IDC_SPHERE_D, m_dInsertDistance);
      SetDouble(IDC_SPHERE_INNER, 0.0);
      // With a diameter of 32 m this rise gives a sphere radius of 32 m and a polar angle of 30
      // degrees at the base.
      SetDouble(IDC_SPHERE_RISE, metre(4.28719));
      // The first pattern puts k·m nodes on ring k, so m = 6 already yields 30 on ring 5. The
      // others put m nodes on each full ring and therefore start with 24.
      m_pView->SetText(IDC_SPHERE_M, p == 0 ? "6" : "24");
      m_pView->SetText(IDC_SPHERE_N, "5");
      // The first pattern is closed at the crown and its maker does not use the opening. As a dome
      // has a single layer, the height edit is locked for all four patterns.
      m_pView->EnableCtrl(IDC_SPHERE_INNER, p != 0);
      m_pView->EnableCtrl(IDC_HEIGHT, false);
      break;
    case 4:
      SetDouble(IDC_COLFACE_X, metre(30.0));
      SetDouble(IDC_COLFACE_Y, metre(30.0));
      SetDouble(IDC_COLFACE_RISE, metre(15.0));
      m_pView->SetText(IDC_COLFACE_NX, "15");
      m_pView->SetText(IDC_COLFACE_NY, "15");
      // Only the two-layer vaults have a height.
      m_pView->EnableCtrl(IDC_HEIGHT, p > 4);
      break;
    default:
      break;
  }
}

void CTrussWizardTrussDlg::OnSelchangeType() {
  if (!m_pView) return;
  // A list without a selection reports a negative index, which counts as the first pattern.
  m_nPatternIndex = std::max(0, m_pView->GetListSel(IDC_TYPE));
  SetDouble(IDC_HEIGHT, MetreToCurrentUnit(GetCurrentLengthUnitIndex(), 1.5));
  SetKindDefaults();
  if (m_pView->IsChecked(IDC_PICTURE_RADIO)) {
    UpdatePatternPicture();
    SetDefaultBasePoints();
  } else if (m_pView->IsChecked(IDC_DRAWING_RADIO)) {
    m_pView->SetCheck(IDC_DRAWING_RADIO, true);
    RedrawPreview();
  }
  // The defaults have just overwritten the edits, so the record must be read again; otherwise a
  // refused entry would bring back a value of the former pattern.
  GatherParams(FALSE);
}

// Serves types 2 and 3, which differ only in the check box and the diameter edit. While the check
// is on, the diameter and both base points are computed and their edits locked. When it is off the
// diameter opens, and the base points open only if the drawing is shown.
void CTrussWizardTrussDlg::OnAutoCircleDiameter() {
  if (!m_pView) return;
  const UINT nCheck = m_nTrussType == 3 ? IDC_SPHERE_AUTO : IDC_CIRCLE_AUTO;
  const UINT nDiameter = m_nTrussType == 3 ? IDC_SPHERE_D : IDC_CIRCLE_D;
  if (m_pView->IsChecked(nCheck)) {
    SetDefaultBasePoints();
    m_pView->EnableCtrl(nDiameter, false);
    m_pView->EnableCtrl(IDC_BASE1, false);
    m_pView->EnableCtrl(IDC_BASE2, false);
    SetInsertCaptions(true);
  } else {
    m_pView->EnableCtrl(nDiameter, true);
    m_pView->EnableCtrl(IDC_BASE1, m_bDrawingMode != FALSE);
    m_pView->EnableCtrl(IDC_BASE2, m_bDrawingMode != FALSE);
    SetInsertCaptions(false);
  }
}

void CTrussWizardTrussDlg::OnAutoSphereDiameter() { OnAutoCircleDiameter(); }

void CTrussWizardTrussDlg::OnSelchangeMatlSect(UINT nID) {
  if (!m_bInitDone || !m_pView) return;
  UINT* pKey = nID == IDC_MATL            ? &m_nMatlKey
               : nID == IDC_SECT_UPPER    ? &m_nSectUpper
               : nID == IDC_SECT_LOWER    ? &m_nSectLower
               : nID == IDC_SECT_DIAGONAL ? &m_nSectDiagonal
                                          : nullptr;
  if (!pKey) return;
  const std::vector<UINT>& keys = GetComboKeys(nID);
  const int sel = m_pView->GetListSel(nID);
  // A position outside the key list, including the -1 of an empty selection, becomes key 0 and is
  // handled as no choice.
  const UINT nKey = sel >= 0 && sel < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(sel)] : 0;
  if (nKey) {
    *pKey = nKey;
    return;
  }
  // Without a usable choice the list returns to the key last held. If that key is no longer
  // listed, the first entry is taken; an empty list changes nothing.
  const auto it = std::find(keys.begin(), keys.end(), *pKey);
  if (*pKey && it != keys.end()) {
    m_pView->SetListSel(nID, static_cast<int>(it - keys.begin()));
  } else if (!keys.empty()) {
    m_pView->SetListSel(nID, 0);
    *pKey = keys.front();
  }
}

// Finds the m_param field behind an edit, the message for a refused value and whether 0 counts as
// refused. The result is null when the edit has no field under the current type, and the caller
// then does nothing; the height of a dome is such a case.
double* CTrussWizardTrussDlg::FieldOfEdit(UINT nID, const char*& key, bool& bZeroRefused) {
  bZeroRefused = true;
  switch (nID) {
    case IDC_HEIGHT:
      key = "IDS_MAIN_TRUSS_ERROR_RECT3";
      return m_nTrussType == 1   ? &m_param.dRectHeight
             : m_nTrussType == 2 ? &m_param.dCircleHeight
             : m_nTrussType == 4 ? &m_param.dColFaceHeight
                                 : nullptr;
    default:
      break;
  }
  struct Row {
    UINT nID;
    int nType;
    double TW_PARAM_D::*field;
    const char* key;
    bool bZeroRefused;
  };
  // Both id and type must match. Zero is allowed for the opening of a dome, where it means a
  // closed crown, but not for its rise, by which the radius formula divides.
  static const Row rows[] = {
      {IDC_CIRCLE_D, 2, &TW_PARAM_D::dCircleOuterD, "IDS_MAIN_TRUSS_ERROR_SPHERE1", true},
      {IDC_CIRCLE_INNER, 2, &TW_PARAM_D::dCircleInnerD, "IDS_MAIN_TRUSS_ERROR_SPHERE2", true},
      {IDC_SPHERE_D, 3, &TW_PARAM_D::dSphereOuterD, "IDS_MAIN_TRUSS_ERROR_SPHERE1", true},
      {IDC_SPHERE_INNER, 3, &TW_PARAM_D::dSphereInnerD, "IDS_MAIN_TRUSS_ERROR_SPHERE2", false},
      {IDC_SPHERE_RISE, 3, &TW_PARAM_D::dSphereRise, "IDS_MAIN_TRUSS_ERROR_SPHERE4", true},
      {IDC_COLFACE_X, 4, &TW_PARAM_D::dColFaceLenX, "IDS_MAIN_TRUSS_ERROR_COLFACE4", false},
      {IDC_COLFACE_Y, 4, &TW_PARAM_D::dColFaceLenY, "IDS_MAIN_TRUSS_ERROR_COLFACE5", false},
      {IDC_COLFACE_RISE, 4, &TW_PARAM_D::dColFaceRise, "IDS_MAIN_TRUSS_ERROR_SPHERE4", false},
  };
  for (const Row& r : rows)
    if (r.nID == nID && r.nType == m_nTrussType) {
      key = r.key;
      bZeroRefused = r.bZeroRefused;
      return &(m_param.*(r.field));
    }
  return nullptr;
}

void CTrussWizardTrussDlg::OnKillFocusUnitEdit(UINT nID) {
  if (m_bInValidate || !m_pView) return;
  // Showing the message moves the focus and can call this handler again before the first call
  // ends; the flag stops that second check.
  m_bInValidate = TRUE;
  const char* key = nullptr;
  bool bZeroRefused = true;
  if (double* pField = FieldOfEdit(nID, key, bZeroRefused)) {
    double v = 0.0;
    // A text that is no number is refused like a value out of range.
    const bool bNumber = CUnitValueText::Parse(CUnitValueText::kUnitNone, m_pView->GetText(nID), v) != FALSE;
    if (!bNumber || v < 0.0 || (bZeroRefused && v == 0.0)) {
      AfxMessageBoxKey(key, MB_OK);
      // m_param still holds the last kept value, since it is written only once the new one has
      // passed.
      SetDouble(nID, *pField);
    } else {
      *pField = v;
      RedrawPreview();
    }
  }
  m_bInValidate = FALSE;
}

// TRUE means that the value was in range to begin with. With a minimum of 4, an entry of 3 returns
// FALSE even when bWriteBack has already replaced it by 4.
BOOL CTrussWizardTrussDlg::ClampEditInt(UINT nID, int nMin, int nMax, BOOL bWriteBack) {
  const int v = GetInt(nID);
  if (v >= nMin && v <= nMax) return TRUE;
  if (bWriteBack && m_pView) m_pView->SetText(nID, FormatD(static_cast<std::int32_t>(v < nMin ? nMin : nMax)));
  return FALSE;
}

void CTrussWizardTrussDlg::OnKillFocusDivision(UINT nID) {
  const int nMin = GetDivisionMin(nID);
  if (m_bInValidate || !m_pView || !nMin) return;
  m_bInValidate = TRUE;
  ClampEditInt(nID, nMin, kDivMax, TRUE);
  if (m_pView->IsChecked(IDC_DRAWING_RADIO)) RedrawPreview();
  m_bInValidate = FALSE;
  // Comes after the clamping so that the base points are computed from the corrected count, not
  // from the one typed.
  SetDefaultBasePoints();
}

void CTrussWizardTrussDlg::OnChangeDivision(UINT nID) {
  const int nMin = GetDivisionMin(nID);
  if (!m_bInitDone || !m_pView || !nMin) return;
  if (m_pView->IsChecked(IDC_DRAWING_RADIO)) {
    // While the user types, the edit is checked but not corrected: on the way to 24 the text is 2
    // for a moment, and writing the minimum 4 over it would spoil the entry. OnKillFocusDivision
    // does the correcting.
    if (!ClampEditInt(nID, nMin, kDivMax, FALSE)) return;
    RedrawPreview();
  }
  const bool bCircle = nID == IDC_CIRCLE_M || nID == IDC_CIRCLE_N;
  const bool bSphere = nID == IDC_SPHERE_M || nID == IDC_SPHERE_N;
  // With the automatic diameter on, the base points follow each change at once. With it off they
  // wait until the edit loses the focus.
  if ((bCircle && m_pView->IsChecked(IDC_CIRCLE_AUTO)) || (bSphere && m_pView->IsChecked(IDC_SPHERE_AUTO)))
    SetDefaultBasePoints();
}

// Tests the signs before the count. The second and fourth patterns need an odd number of spacings
// from 3 up, so 5 passes and 4 is refused; the others need at least 2. A text that yields no
// lengths has no bad sign and is refused by its count.
BOOL CTrussWizardTrussDlg::CheckSpacingText(const std::string& text, BOOL bX) {
  std::vector<double> values;
  CStrParser::GetUEDistance(text, values);
  const char* key = nullptr;
  const size_t n = values.size();
  if (std::any_of(values.begin(), values.end(), [](double v) { return v <= 0.0; }))
    key = bX ? "IDS_MAIN_TRUSS_ERROR_RECT1" : "IDS_MAIN_TRUSS_ERROR_RECT2";
  else if (m_nPatternIndex == 1 || m_nPatternIndex == 3) {
    if (n < 3 || n % 2 == 0) key = bX ? "IDS_MAIN_TRUSS_ERROR_RECT6" : "IDS_MAIN_TRUSS_ERROR_RECT7";
  } else if (n < 2) {
    key = bX ? "IDS_MAIN_TRUSS_ERROR_RECT4" : "IDS_MAIN_TRUSS_ERROR_RECT5";
  }
  if (!key) return TRUE;
  AfxMessageBoxKey(key, MB_OK);
  return FALSE;
}

void CTrussWizardTrussDlg::OnKillFocusSpacing(UINT nID) {
  if (m_bInValidate || !m_pView || (nID != IDC_RECT_X && nID != IDC_RECT_Y)) return;
  m_bInValidate = TRUE;
  const bool bX = nID == IDC_RECT_X;
  std::vector<double>& values = bX ? m_param.aRectSpaceX : m_param.aRectSpaceY;
  const std::string text = m_pView->GetText(nID);
  // The check parses into a list of its own, so the stored spacings survive a refused text and can
  // be written back into the edit.
  if (CheckSpacingText(text, bX ? TRUE : FALSE)) {
    values.clear();
    CStrParser::GetUEDistance(text, values);
    // Only the X spacings enter the default base points of this type.
    if (bX) SetDefaultBasePoints();
    RedrawPreview();
  } else {
    m_pView->SetText(nID, CTrussDistStr::ConvtDistArr2DistStr(values, kSpacingDigits));
  }
  m_bInValidate = FALSE;
}

void CTrussWizardTrussDlg::CalcInsertDistance() {
  // The edits show point numbers: their keys serve the distance here and the creation later.
  ReadInsertPoints();
}

void CTrussWizardTrussDlg::GatherParams(BOOL bForCreate) {
  if (!m_pView) return;
  m_param.nTrussType = m_nTrussType;
  m_param.nPattern = m_nPatternIndex + 1;
  switch (m_nTrussType) {
    case 1:
      // A text the parser does not take leaves the last accepted list.
      CStrParser::GetUEDistance(m_pView->GetText(IDC_RECT_X), m_param.aRectSpaceX);
      CStrParser::GetUEDistance(m_pView->GetText(IDC_RECT_Y), m_param.aRectSpaceY);
      m_param.dRectHeight = GetDouble(IDC_HEIGHT);
      break;
    case 2:
      // Has to run before m_dInsertDistance is used below, which would otherwise still be the
      // distance of the former points.
      CalcInsertDistance();
      if (m_pView->IsChecked(IDC_CIRCLE_AUTO)) {
        m_param.dCircleOuterD = m_dInsertDistance;
        SetDouble(IDC_CIRCLE_D, m_dInsertDistance);
      } else {
        m_param.dCircleOuterD = GetDouble(IDC_CIRCLE_D);
      }
      m_param.dCircleInnerD = GetDouble(IDC_CIRCLE_INNER);
      m_param.nCircleDivM = GetInt(IDC_CIRCLE_M);
      m_param.nCircleDivN = GetInt(IDC_CIRCLE_N);
      m_param.dCircleHeight = GetDouble(IDC_HEIGHT);
      break;
    case 3:
      CalcInsertDistance();
      if (m_pView->IsChecked(IDC_SPHERE_AUTO)) {
        m_param.dSphereOuterD = m_dInsertDistance;
        SetDouble(IDC_SPHERE_D, m_dInsertDistance);
      } else {
        m_param.dSphereOuterD = GetDouble(IDC_SPHERE_D);
      }
      m_param.dSphereInnerD = GetDouble(IDC_SPHERE_INNER);
      m_param.dSphereRise = GetDouble(IDC_SPHERE_RISE);
      m_param.nSphereDivM = GetInt(IDC_SPHERE_M);
      m_param.nSphereDivN = GetInt(IDC_SPHERE_N);
      break;
    case 4:
      m_param.dColFaceLenX = GetDouble(IDC_COLFACE_X);
      m_param.dColFaceLenY = GetDouble(IDC_COLFACE_Y);
      m_param.nColFaceDivX = GetInt(IDC_COLFACE_NX);
      m_param.nColFaceDivY = GetInt(IDC_COLFACE_NY);
      m_param.dColFaceRise = GetDouble(IDC_COLFACE_RISE);
      m_param.dColFaceHeight = GetDouble(IDC_HEIGHT);
      break;
    default:
      break;
  }
  ReadMaterialSection();
  m_dJointWeightRatio = GetDouble(IDC_JOINT_WEIGHT);
  m_nBaseNode1 = GetInt(IDC_BASE1);
  m_nBaseNode2 = GetInt(IDC_BASE2);
  // Types 2 and 3 have read the insertion points above because their diameter may depend on them.
  // The other two need the points only for creation.
  if (bForCreate && m_nTrussType != 2 && m_nTrussType != 3) ReadInsertPoints();
}

// Computes the two default base points from the divisions in the edits. They are node numbers, so
// each formula has to match the order in which the maker of that type numbers its nodes.
void CTrussWizardTrussDlg::SetDefaultBasePoints() {
  if (!m_pView) return;
  const int p = m_nPatternIndex;
  // With the picture shown the points are always written. With the drawing shown they are the
  // user's, except for types 2 and 3 while the automatic diameter is on.
  bool bWrite = !m_bDrawingMode;
  int b1 = 0, b2 = 0;
  switch (m_nTrussType) {
    case 1: {
      const int nX = SpacingCount(m_pView->GetText(IDC_RECT_X));
      b1 = 1;
      // Five spacings along X give nodes 1 and 6, or 1 and 5 for the third pattern.
      b2 = p == 2 ? nX : nX + 1;
      break;
    }
    case 2: {
      bWrite = bWrite || m_pView->IsChecked(IDC_CIRCLE_AUTO);
      const int m = GetInt(IDC_CIRCLE_M), n = GetInt(IDC_CIRCLE_N);
      if (p == 1) {
        // With m = 24 and n = 5 this gives 242 and 302, half of the n·m = 120 steps apart. The
        // other patterns give 78 and 6, both multiples of n + 1.
        b1 = n * (n - 1) * m / 2 + 2;
        b2 = b1 + (n * m) / 2;
      } else {
        b1 = (n + 1) * (m / 2 + 1);
        b2 = n + 1;
      }
      break;
    }
    case 3: {
      bWrite = bWrite || m_pView->IsChecked(IDC_SPHERE_AUTO);
      const int m = GetInt(IDC_SPHERE_M), n = GetInt(IDC_SPHERE_N);
      if (p == 0) {
        // The first node of the outermost ring and the one half a turn further: m = 6 and n = 5
        // give 62 and 77 on a ring of 30.
        b2 = 2 + m * n * (n - 1) / 2;
        b1 = b2 + (n * m) / 2;
        break;
      }
      // The first node of the base ring: with an opening there is no crown node, and the n
      // rings above the base are all full.
      const int s = GetDouble(IDC_SPHERE_INNER) >= kOpeningTolerance ? n * m + 1 : (n > 1 ? (n - 1) * m + 2 : 2);
      b1 = p == 2 ? s : s + m / 2;
      b2 = p == 2 ? s + m / 2 : s;
      break;
    }
    case 4: {
      const int nx = GetInt(IDC_COLFACE_NX), ny = GetInt(IDC_COLFACE_NY);
      // For nx = ny = 15 the second point is 256 and the first 16 or 241, depending on the
      // pattern; the last pattern takes 226 and 240.
      b2 = (nx + 1) * (ny + 1);
      if (p == 0 || p == 4) {
        b1 = ny + 1;
      } else if (p == 6) {
        // The last node of the base row, level with the first.
        b1 = ny * nx + 1;
        b2 = nx * (ny + 1);
      } else {
        b1 = (nx + 1) * ny + 1;
      }
      break;
    }
    default:
      return;
  }
  if (!bWrite) return;
  m_pView->SetText(IDC_BASE1, FormatD(static_cast<std::int32_t>(b1)));
  m_pView->SetText(IDC_BASE2, FormatD(static_cast<std::int32_t>(b2)));
  ReadBasePoints();
}

void CTrussWizardTrussDlg::UpdatePatternPicture() {
  if (!m_pView) return;
  const int p = m_nPatternIndex;
  const bool bKnown = p >= 0 && p < GetPatternCount(m_nTrussType);
  // Pictures count from 1, and 0 stands for an index outside the pattern list.
  m_pView->ShowPatternPicture(m_nTrussType, bKnown ? p + 1 : 0);
}

void CTrussWizardTrussDlg::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  if (lHint == kRedrawUpdateCode && m_pView && m_pView->IsChecked(IDC_DRAWING_RADIO)) RedrawPreview();
}

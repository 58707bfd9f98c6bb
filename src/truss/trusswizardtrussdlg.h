// The space-truss dialog (760): one dialog for the four space kinds, rectangular (1), circular
// (2), spherical (3) and cylindrical surface (4), fixed when the dialog is made from
// s_nTrussType. It shows the size panel and the pattern list of its kind, material, sections
// and the joint self-weight, and fills the parameter record for the generators; the guide area,
// picking and creation are CTrussGuide's. One such dialog is open at a time, known to the
// document's modeless-dialog manager by its id.
#pragma once

#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/truss/trussguide.h"

class CTrussWizardTrussDlg : public CTrussGuide, public CDBUpdateConnector {
 public:
  static constexpr UINT IDD = 760;
  static constexpr UINT IDC_TYPE = 1236;
  static constexpr UINT IDC_HEIGHT = 1535;
  static constexpr UINT IDC_UNIT_HEIGHT = 1536;
  static constexpr UINT IDC_JOINT_WEIGHT = 1541;
  static constexpr UINT IDC_APPLY = 1591;
  // Rectangular panel.
  static constexpr UINT IDC_RECT_GROUP = 1525;
  static constexpr UINT IDC_RECT_X = 1528;
  static constexpr UINT IDC_RECT_Y = 1530;
  // Circular panel.
  static constexpr UINT IDC_CIRCLE_GROUP = 1545;
  static constexpr UINT IDC_CIRCLE_D = 1547;
  static constexpr UINT IDC_CIRCLE_INNER = 1549;
  static constexpr UINT IDC_CIRCLE_M = 1551;
  static constexpr UINT IDC_CIRCLE_N = 1553;
  static constexpr UINT IDC_CIRCLE_AUTO = 1705;
  // Spherical panel.
  static constexpr UINT IDC_SPHERE_GROUP = 1554;
  static constexpr UINT IDC_SPHERE_D = 1556;
  static constexpr UINT IDC_SPHERE_INNER = 1558;
  static constexpr UINT IDC_SPHERE_RISE = 1564;
  static constexpr UINT IDC_SPHERE_M = 1560;
  static constexpr UINT IDC_SPHERE_N = 1562;
  static constexpr UINT IDC_SPHERE_AUTO = 1704;
  // Cylindrical-surface panel.
  static constexpr UINT IDC_COLFACE_GROUP = 1565;
  static constexpr UINT IDC_COLFACE_X = 1566;
  static constexpr UINT IDC_COLFACE_Y = 1569;
  static constexpr UINT IDC_COLFACE_RISE = 1574;
  static constexpr UINT IDC_COLFACE_NX = 1572;
  static constexpr UINT IDC_COLFACE_NY = 1588;
  static constexpr int kDivMax = 500;

  // The kind the next dialog is made with (1 to 4).
  static int s_nTrussType;

  // The controls of each panel, the progress row and the button row.
  static const std::vector<UINT>& GetPanelIds(int nTrussType);
  static const std::vector<UINT>& GetProgressRowIds();
  static const std::vector<UINT>& GetButtonRowIds();
  // The division edits: the least value each takes (the most is kDivMax); 0 for another id.
  static int GetDivisionMin(UINT nID);
  // The number of patterns of a kind.
  static int GetPatternCount(int nTrussType);

  CTrussWizardTrussDlg();

  int GetTrussType() const { return m_nTrussType; }
  BOOL IsInitDone() const { return m_bInitDone; }

  // The window is up: every control gets its starting state.
  void OnInitDialog();
  void InitTrussType();
  void OnSelchangeType();
  void OnAutoCircleDiameter();
  void OnAutoSphereDiameter();
  // A new choice in the material (1537) or a section combo (1538 to 1540).
  void OnSelchangeMatlSect(UINT nID);
  // The focus left a length edit of the size panels or the height.
  void OnKillFocusUnitEdit(UINT nID);
  // The focus left a division edit / its text changed (typing or the spin).
  void OnKillFocusDivision(UINT nID);
  void OnChangeDivision(UINT nID);
  // The focus left a spacing edit of the rectangular kind.
  void OnKillFocusSpacing(UINT nID);
  // TRUE when the edit's integer lies in [nMin, nMax]; with bWriteBack an outside value is
  // replaced by the nearer bound.
  BOOL ClampEditInt(UINT nID, int nMin, int nMax, BOOL bWriteBack);
  // A spacing text the pattern takes; FALSE after the refusal's message.
  BOOL CheckSpacingText(const std::string& text, BOOL bX);
  void CalcInsertDistance();
  void UpdatePatternPicture();

  void GatherParams(BOOL bForCreate) override;
  void SetDefaultBasePoints() override;
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

 protected:
  UINT GetAutoSizeCheckId() const override;
  void OnPictureShown() override { UpdatePatternPicture(); }

 private:
  // The length field an edit's value is kept in, the refusal's key and whether 0 is refused;
  // null when the edit keeps none for this kind.
  double* FieldOfEdit(UINT nID, const char*& key, bool& bZeroRefused);
  // The kind's default sizes and divisions (on a new pattern).
  void SetKindDefaults();
  // "5@" and 3 m in the current unit.
  std::string DefaultSpacing() const;

  int m_nTrussType = 1;
  BOOL m_bInitDone = FALSE;
  BOOL m_bInValidate = FALSE;
};

// The slab dialogs of the slab commands: the rebar direction of slabs and mat foundations
// (DR, "슬래브/매트기초 배근방향 지정") and the load direction of slabs (LR, "슬래브 하중방향 지정").
//
// Each holds the record the command hands it, the state of its controls and the reactions to
// the user's actions (a radio button, the load type, apply, OK and the two closing buttons),
// without a toolkit. DoModal shows the state through the one modal function, one round per
// showing: the answer gives back the controls ("mode", "angle" for the angle list's text,
// "edit" for the picked angle, "loadType") and either the result code (IDOK for OK, IDCANCEL
// for close) or the button pressed ("button": "174" apply, "1761" two points, "1721" member
// selection). Apply and a refused OK show the dialog again; the window (src/edit/ui) does the
// same with its own controls and asks the same enabling.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/command/clcmddata.h"

class CMainSlabDirDefDlg {
 public:
  static constexpr const char* kClassName = "CMainSlabDirDefDlg";
  static constexpr UINT IDD = 932;
  static constexpr int IDC_AUTO = 1759, IDC_ANGLE_INPUT = 1760, IDC_TWO_POINTS = 1761;
  static constexpr int IDC_ANGLE_COMBO = 1762, IDC_ANGLE_EDIT = 1763, IDC_SELECT_MEMB = 1721, IDC_APPLY = 174;

  explicit CMainSlabDirDefDlg(void* pParent = nullptr);
  int DoModal();
  // The slabs whose analysis results are brought up to date on OK.
  void SetMembKeys(const CUIntArray& keys) { m_aResultKeys = keys; }

  // The controls.
  void OnInitDialog();
  int GetMode() const { return m_nMode; }
  BOOL IsComboEnabled() const { return m_nMode == 1 ? TRUE : FALSE; }
  BOOL IsEditEnabled() const { return m_nMode == 2 ? TRUE : FALSE; }
  const std::string& GetComboText() const { return m_strCombo; }
  double GetEditValue() const { return m_dEdit; }
  void SetMode(int nMode) { m_nMode = nMode; }
  void SetComboText(const std::string& text) { m_strCombo = text; }
  void SetEditValue(double v) { m_dEdit = v; }

  // The user's actions. The closing buttons answer IDCANCEL; OnOK TRUE when the dialog closes.
  int OnPickPoints();
  int OnSelectMembers();
  BOOL Apply();
  BOOL OnOK();

  T_SLAB_DIR_DEF_DLG_D m_data;

 private:
  void ReadControls();
  CUIntArray m_aResultKeys;
  int m_nMode = 0;
  std::string m_strCombo;
  double m_dEdit = 0.0;
};

class CMainSlabLoadingTypeDlg {
 public:
  static constexpr const char* kClassName = "CMainSlabLoadingTypeDlg";
  static constexpr UINT IDD = 939;
  static constexpr int IDC_LOAD_TYPE = 1236, IDC_ANGLE_INPUT = 1760, IDC_TWO_POINTS = 1761;
  static constexpr int IDC_ANGLE_COMBO = 1762, IDC_ANGLE_EDIT = 1763, IDC_PICTURE = 1805;
  static constexpr int IDC_SELECT_MEMB = 1721, IDC_APPLY = 174;
  // The pictures of the load types.
  static constexpr int IDB_ONE_WAY = 941, IDB_TWO_WAY = 940;

  explicit CMainSlabLoadingTypeDlg(void* pParent = nullptr);
  int DoModal();

  void OnInitDialog();
  int GetLoadType() const { return m_nLoadType; }
  int GetMode() const { return m_nMode; }
  // The direction group (1806, 1760, 1761, 1762, 1763, 1764, 1804): one-way slabs only.
  BOOL IsDirectionEnabled() const { return m_nLoadType == 0 ? TRUE : FALSE; }
  BOOL IsComboEnabled() const { return m_nLoadType == 0 && m_nMode == 0 ? TRUE : FALSE; }
  BOOL IsEditEnabled() const { return m_nLoadType == 0 && m_nMode == 1 ? TRUE : FALSE; }
  int GetPicture() const { return m_nPicture; }
  const std::string& GetComboText() const { return m_strCombo; }
  double GetEditValue() const { return m_dEdit; }
  // The load type chosen in the list (its picture follows).
  void OnSelchangeLoadType(int nLoadType);
  void SetMode(int nMode) { m_nMode = nMode; }
  void SetComboText(const std::string& text) { m_strCombo = text; }
  void SetEditValue(double v) { m_dEdit = v; }

  int OnPickPoints();
  int OnSelectMembers();
  BOOL Apply();
  BOOL OnOK();

  T_SLAB_LOADING_TYPE_DLG_D m_data;

 private:
  void ReadControls();
  int m_nLoadType = 0;
  int m_nMode = 0;
  int m_nPicture = IDB_ONE_WAY;
  std::string m_strCombo;
  double m_dEdit = 0.0;
};

namespace slabdlg {
// The angle list of both dialogs and the load types of the load-direction dialog.
const std::vector<std::string>& AngleList();
const std::vector<std::string>& LoadTypeList();
// The text of an angle list or edit read as a number: its leading number, 0 when none.
double ReadAngle(const std::string& text);
}  // namespace slabdlg

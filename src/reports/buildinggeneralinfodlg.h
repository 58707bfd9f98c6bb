// The building general information dialog ("건물개요 및 구조계산서 옵션 설정"): the model's one
// record of general building data, edited in a working copy. Opening it on a model without the
// record makes one from the building information (with today's date and the user's logo) and
// stores it at once; OK stores the working copy; "초기화" refills it without storing; "닫기"
// leaves the stored record as it was. Every store is one named undo step.
//
// The window shows the working copy and the enabling state kept here; it runs under the modal
// kind kClassName while GetRunning() answers this object.
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"
#include "platform/db/classbdgn.h"

class DB_CDataBase;

class CBuildingGeneralInfoDlg {
 public:
  static constexpr const char* kClassName = "CBuildingGeneralInfoDlg";
  static constexpr UINT IDD = 7381;
  static constexpr const char* kCaption = "건물개요 및 구조계산서 옵션 설정";
  static constexpr const char* kImageFilter = "Image (*.BMP, *.GIF, *.JPG)|*.BMP;*.GIF;*.JPG||";

  enum : UINT {
    IDC_PROJECT = 1878,
    IDC_ADDRESS1 = 1879,
    IDC_ADDRESS2 = 1880,
    IDC_ADDRESS3 = 1881,
    IDC_USE = 1882,
    IDC_HEIGHT = 1883,
    IDC_HEIGHT_UNIT = 1884,
    IDC_NOTE = 1885,
    IDC_NONSTRUCT_BUILDING = 1886,
    IDC_NONSTRUCT_MACHINE = 1887,
    IDC_ETC = 1888,
    IDC_COVER_CHECK = 1589,
    IDC_COVER_MODEL = 1774,
    IDC_COVER_FILE = 1776,
    IDC_COVER_PATH = 1772,
    IDC_LOGO_CHECK = 1590,
    IDC_LOGO_BUILTIN = 1777,
    IDC_LOGO_FILE = 1778,
    IDC_LOGO_PATH = 1771,
    IDC_DATE_LABEL = 1792,
    IDC_DATE = 1779,
    IDC_RESET = 1876,
    IDC_NONSTRUCT_GROUP = 1793,
  };

  // What the window shows of the cover and logo choices: a check box, two radios (position 0
  // and 1) and the path edit of the picture file.
  struct T_PICTURE_CHOICE {
    bool bChecked = false;
    int nRadio = 0;  // the checked radio's position
    bool bRadiosEnabled = true;
    bool bPathEnabled = false;
  };

  struct T_DATE {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
  };
  using TodayFunc = std::function<T_DATE()>;
  using PreferenceLogoFunc = std::function<std::string()>;

  explicit CBuildingGeneralInfoDlg(DB_CDataBase* pDB);
  virtual ~CBuildingGeneralInfoDlg() = default;

  // Loads the record and runs the window; IDOK when the record was stored by OK.
  int DoModal();
  // The dialog whose window is open, null when none.
  static CBuildingGeneralInfoDlg* GetRunning();

  // The model's record into the working copy, or a first record made and stored; FALSE without
  // the table or when the first record could not be stored.
  BOOL LoadRecord();
  // The choices' state from the working copy.
  void RecordToControls();
  // The working copy from the choices' state (the texts and the height are the window's).
  void ControlsToRecord();
  // Stores the working copy; FALSE (and the error message) when the model refused it.
  BOOL OnOK();
  // The working copy anew from the building information and today's date; nothing is stored.
  void OnReset();
  void OnCoverPictureCheck(bool bChecked);
  void OnLogoCheck(bool bChecked);
  void OnCoverSourceRadio(int nPosition);
  void OnLogoSourceRadio(int nPosition);

  // Fills rec from the model's building information; FALSE when the model has none.
  static BOOL GetDataFormBdif(const DB_CDataBase* pDB, T_BDGN_D& rec);
  // "%d. %d. %d" of the date.
  static std::string FormatDate(const T_DATE& date);

  T_BDGN_D& Record() { return m_record; }
  T_PICTURE_CHOICE& Cover() { return m_cover; }
  T_PICTURE_CHOICE& Logo() { return m_logo; }

  // Tests: today's date.
  static void SetTodayFunc(TodayFunc fn);

 protected:
  // Writes the working copy into the model in one named step.
  virtual BOOL Store();

 private:
  static T_DATE Today();
  static void UpdateEnabling(T_PICTURE_CHOICE& choice);

  DB_CDataBase* m_pDB;
  T_BDGN_D m_record;
  T_PICTURE_CHOICE m_cover;
  T_PICTURE_CHOICE m_logo;
};

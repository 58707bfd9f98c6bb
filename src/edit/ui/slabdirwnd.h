// The windows of the two slab dialogs: the rebar direction (932, "슬래브/매트기초 배근방향 지정")
// and the load direction (939, "슬래브 하중방향 지정"). Each shows one round of its dialog's
// fields, asks the dialog's own enabling as the user changes the mode or the load type, and
// closes with the fields as edited and the button that was pressed; the dialog applies, and
// shows the window again while it stays open.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "src/create/sectdlg.h"

class wxBitmap;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxStaticBitmap;
class wxTextCtrl;

class CSlabDirWnd : public wxDialog {
 public:
  // bLoading: the load-direction dialog, else the rebar-direction dialog.
  CSlabDirWnd(wxWindow* pParent, bool bLoading, const T_DLG_FIELDS& fields);

  // The fields as edited, with "button" set when a button other than OK closed the window.
  const T_DLG_FIELDS& GetValues() const { return m_values; }
  wxRadioButton* GetRadio(int id) const;
  wxComboBox* GetAngleCombo() const { return m_pCombo; }
  wxTextCtrl* GetAngleEdit() const { return m_pEdit; }
  wxChoice* GetLoadTypeList() const { return m_pLoadType; }
  // The id of the load-type picture shown (941 one-way, 940 two-way), 0 in the rebar dialog.
  int GetPictureId() const { return m_nPicture; }

 private:
  int Mode() const;
  void UpdateEnabling();
  void TakeControls();
  void CloseWith(const char* szButton);

  bool m_bLoading;
  T_DLG_FIELDS m_values;
  wxChoice* m_pLoadType = nullptr;
  wxComboBox* m_pCombo = nullptr;
  wxTextCtrl* m_pEdit = nullptr;
  wxStaticBitmap* m_pPicture = nullptr;
  int m_nPicture = 0;
};

// A simple picture of a one-way (load carried in one direction) or two-way slab.
wxBitmap DrawSlabLoadPicture(bool bTwoWay);

// Registers the windows under the dialogs' class names (at program start).
void RegisterSlabDirWindows();

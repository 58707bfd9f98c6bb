// The check-note dialog's window "검토노트": the markup view (the picture scrolled, the markups
// drawn over it, the tools fed by the mouse), the capture buttons, the tool radios, title,
// author, date and comment, OK and Cancel.
#pragma once

#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <memory>

#include "src/print/checknotedlg.h"
#include "src/print/scrollviewforchecknote.h"

struct CClientCanvas;

class CCheckNoteViewWnd : public wxScrolledCanvas, public I2dViewWindow {
 public:
  explicit CCheckNoteViewWnd(wxWindow* parent);
  ~CCheckNoteViewWnd() override;
  CScrollViewForCheckNote& GetView() { return *m_pView; }
  // The scroll range follows the picture.
  void UpdatePicture();

  // I2dViewWindow
  void Invalidate(const T_2D_RECT& r) override;
  void InvalidateAll() override;
  void UpdateWindow() override;
  void SetCursorKind(ECursor eCursor) override;
  void CaptureMouse(bool bCapture) override;
  T_2D_POINT GetScrollPosition() const override;

 private:
  void OnPaint(wxPaintEvent& event);

  std::unique_ptr<CScrollViewForCheckNote> m_pView;
  std::unique_ptr<CClientCanvas> m_pClient;
  wxBitmap m_picture;
  int m_nPictureVersion = -1;
};

class CCheckNoteWnd : public wxDialog {
 public:
  CCheckNoteWnd(wxWindow* parent, CCheckNoteDlg& dlg);
  CCheckNoteViewWnd* GetViewWnd() const { return m_pViewWnd; }
  wxRadioButton* GetToolRadio(int nTool) const { return m_pTools[nTool]; }
  // The window that is up, or null (for tests).
  static CCheckNoteWnd* GetShown();

 private:
  void OnOK();
  void Capture(bool bMainWindow);

  CCheckNoteDlg& m_dlg;
  CCheckNoteViewWnd* m_pViewWnd = nullptr;
  wxRadioButton* m_pTools[3] = {nullptr, nullptr, nullptr};
  wxTextCtrl* m_pTitle = nullptr;
  wxTextCtrl* m_pAuthor = nullptr;
  wxTextCtrl* m_pComment = nullptr;
  wxDatePickerCtrl* m_pDate = nullptr;
};

void RegisterCheckNoteWindow();

// The preview pane of the open-file dialog and the dialog's window (CMainFileFinderNewDlg): the
// toolkit's file dialog with an extra panel holding "<<미리보기>>" and the pane. The toolkit
// sends no selection event, so a short timer asks the dialog for its selected file and, when
// it changed, lets CPreviewDecision say what the pane shows.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <memory>

class CPreviewWnd : public wxWindow {
 public:
  CPreviewWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Replaces the picture with the PNG bytes (none when nLen is 0) and repaints at once. Bytes
  // that do not decode leave an empty white box.
  void SetImageData(const unsigned char* pData, int nLen);
  // TRUE while the pane holds a picture (one that decoded or not).
  bool HasPicture() const { return m_bPicture; }
  const wxImage& GetImage() const { return m_image; }

 private:
  void OnPaint(wxPaintEvent& event);

  bool m_bPicture = false;
  wxImage m_image;
};

void RegisterFileFinderWindow();
// The pane of the open-file dialog that is up, or null (for tests).
CPreviewWnd* GetShownPreviewWnd();

/*
 * Runs the toolkit's file dialog with a picture pane beside it and returns the chosen path. The
 * dialog builds the pane through a callback, which publishes it in ShownPane; a timer then
 * compares the selected file with the last one seen and passes a change to CPreviewDecision. The
 * answer keeps, clears or replaces the pane's picture by way of SetImageData, and OnPaint draws
 * the result.
 */
#include "previewwnd.h"

#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/filefinderdlg.h"

namespace {

// Not owned: the pane belongs to its parent panel. Returned by reference so that the creator can
// set it and the dialog's routine can clear it.
CPreviewWnd*& ShownPane() {
  static CPreviewWnd* p = nullptr;
  return p;
}

// The extra panel of the file dialog: the label over the pane (82 x 87 dialog units).
wxWindow* CreatePreviewPanel(wxWindow* parent) {
  auto* panel = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(panel, CMainFileFinderNewDlg::IDC_PREVIEW_LABEL, wxString::FromUTF8("<<미리보기>>")), 0,
             wxALL, 2);
  const wxSize size = panel->ConvertDialogToPixels(wxSize(82, 87));
  auto* pane = new CPreviewWnd(panel, CMainFileFinderNewDlg::IDC_PREVIEW, wxDefaultPosition, size);
  sizer->Add(pane, 0, wxALL, 2);
  panel->SetSizerAndFit(sizer);
  // The creator callback is a plain function that can only return the panel, so the pane itself is
  // handed over here.
  ShownPane() = pane;
  return panel;
}

}  // namespace

CPreviewWnd* GetShownPreviewWnd() { return ShownPane(); }

CPreviewWnd::CPreviewWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE) {
  SetMinSize(size);
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CPreviewWnd::OnPaint, this);
}

void CPreviewWnd::SetImageData(const unsigned char* pData, int nLen) {
  m_image = wxImage();
  m_bPicture = false;
  if (pData && nLen > 0) {
    // Set before decoding, so bytes that fail to decode still count as a picture and the "no
    // image" text stays away.
    m_bPicture = true;
    wxMemoryInputStream in(pData, static_cast<size_t>(nLen));
    wxLogNull quiet;  // bytes that do not decode draw nothing, without a message
    m_image.LoadFile(in, wxBITMAP_TYPE_PNG);
  }
  Refresh(true);
  Update();
}

void CPreviewWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect client = GetClientRect();
  // A one-pixel frame filled white; the picture goes one pixel inside it.
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(client);
  // A client area of 100 x 80 leaves 98 x 78 for the picture, which is stretched to fill it
  // without keeping its proportions.
  const wxRect inner = wxRect(client).Deflate(1);
  if (m_bPicture) {
    // Scale needs positive sizes, and a very small pane may have no inside left.
    if (m_image.IsOk() && inner.width > 0 && inner.height > 0)
      dc.DrawBitmap(wxBitmap(m_image.Scale(inner.width, inner.height, wxIMAGE_QUALITY_NORMAL)), inner.GetTopLeft());
    return;
  }
  dc.SetFont(calyra::ui::GetProgramFont());
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_FILEDIALOG_NO_IMAGE")), client, wxALIGN_CENTER);
}

void RegisterFileFinderWindow() {
  RegisterModalDialog(CMainFileFinderNewDlg::kClassName, [](const ModalRequest& req) {
    ModalResult r;
    const calyra::ui::FileDialogArgs args = calyra::ui::GetFileDialogArgs(req);
    wxFileDialog dlg(calyra::ui::GetDialogParent(), args.open ? _("Open") : _("Save As"), args.folder, args.name,
                     args.wildcard, args.style);
    dlg.SetExtraControlCreator(&CreatePreviewPanel);
    std::string shown;
    bool bFirst = true;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CPreviewWnd* pane = ShownPane();
      // The timer may fire before the dialog has built its extra panel.
      if (!pane) return;
      const std::string path = FromWx(dlg.GetCurrentlySelectedFilename());
      // The remembered path starts empty, so bFirst lets the first round through even when no file
      // is selected yet.
      if (!bFirst && path == shown) return;
      bFirst = false;
      shown = path;
      std::vector<unsigned char> png;
      switch (CPreviewDecision::Decide(path, FromWx(wxFileName(ToWx(path)).GetName()), png)) {
        case CPreviewDecision::KEEP:
          // The path is already remembered, so the decision is not asked again until the selection
          // changes.
          break;
        case CPreviewDecision::CLEAR:
          pane->SetImageData(nullptr, 0);
          break;
        case CPreviewDecision::SHOW:
          pane->SetImageData(png.data(), static_cast<int>(png.size()));
          break;
      }
    });
    poll.Start(150);
    const int nCode = dlg.ShowModal();
    poll.Stop();
    // The pane goes with the dialog, so the pointer is dropped once the timer has stopped and
    // before dlg leaves scope.
    ShownPane() = nullptr;
    if (nCode != wxID_OK) return r;
    r.code = IDOK;
    r.path = calyra::ui::AnsweredPath(args, dlg.GetPath());
    return r;
  });
}

/*
 * Runs the check-note dialog and feeds its picture view. The runner registered at the end builds
 * the window on a CCheckNoteDlg; the constructor loads the note into the view and the fields, and
 * OnOK writes the fields back to that object. Mouse and key input goes to CScrollViewForCheckNote,
 * which calls back through I2dViewWindow for repaints, cursor and mouse capture, and through
 * CaptureFor for screen pictures. Pictures travel as PNG bytes and are decoded again when their
 * version changes.
 */
#include "checknotewnd.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/aui/auibook.h>

#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"

namespace {

// The open note window, shared by the constructor, GetShown, OpenModalDialog and the runner. It
// owns nothing, and the runner clears it before the window on its stack is destroyed.
CCheckNoteWnd*& Shown() {
  static CCheckNoteWnd* p = nullptr;
  return p;
}

}  // namespace

// Draws figures on a wx device context: the caller's red pen, hollow brush, yellow text.
class CWxMarkupCanvas : public I2dCanvas {
 public:
  // These settings stay in force for the figures that follow, so a method that needs others has to
  // put them back. The device context must outlive the canvas.
  explicit CWxMarkupCanvas(wxDC& dc) : m_dc(dc) {
    m_dc.SetPen(wxPen(*wxRED, 3));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.SetTextForeground(*wxYELLOW);
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  }
  void DrawRectangle(const T_2D_RECT& r) override {
    T_2D_RECT n = r;
    n.Normalize();
    m_dc.DrawRectangle(n.left, n.top, n.Width(), n.Height());
  }
  void DrawArc(const T_2D_ARC& a) override {
    const double cx = (a.left + a.right) / 2.0, cy = (a.top + a.bottom) / 2.0;
    // The radii are at least 1, so a box without width or height does not divide by zero below.
    const double rx = std::max(1.0, (a.right - a.left) / 2.0), ry = std::max(1.0, (a.bottom - a.top) / 2.0);
    // wx wants degrees counterclockwise from three o'clock, while y grows downwards here, hence
    // the minus. Dividing by the radii turns the ellipse into a circle. In a box from 0,0 to
    // 200,100 the point 100,0 gives atan2(1, 0), so 90 degrees, and 200,50 gives 0.
    auto angle = [&](int x, int y) { return std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / M_PI; };
    m_dc.DrawEllipticArc(a.left, a.top, a.right - a.left, a.bottom - a.top, angle(a.xStart, a.yStart),
                         angle(a.xEnd, a.yEnd));
  }
  void DrawLabelDiamond(const T_2D_POINT (&c)[4]) override {
    // Pen and brush are put back at the end; otherwise later figures would come out filled and
    // with the thin pen.
    const wxPen pen = m_dc.GetPen();
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetPen(wxPen(*wxRED, 1));
    m_dc.SetBrush(*wxRED_BRUSH);
    wxPoint pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = wxPoint(c[i].x, c[i].y);
    m_dc.DrawPolygon(4, pts);
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
  }
  void DrawLabelText(const T_2D_RECT& box, const std::string& text) override {
    m_dc.DrawLabel(ToWx(text), wxRect(box.left, box.top, box.Width(), box.Height()), wxALIGN_CENTER);
  }
  void DrawSelectionFrame(const T_2D_RECT& r) override {
    const wxPen pen = m_dc.GetPen();
    m_dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    m_dc.SetPen(pen);
  }
  void DrawHandle(const T_2D_RECT& r) override {
    const wxPen pen = m_dc.GetPen();
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetPen(*wxBLACK_PEN);
    m_dc.SetBrush(*wxWHITE_BRUSH);
    m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
  }

 private:
  wxDC& m_dc;
};

// A rubber band drawn straight onto the window while a figure is drawn.
struct CClientCanvas {
  // dc must stay declared before canvas: members are built in that order, and the canvas sets its
  // pen on dc at once.
  explicit CClientCanvas(wxWindow* w) : dc(w), canvas(dc) {}
  wxClientDC dc;
  CWxMarkupCanvas canvas;
};

namespace {

// The screen under a window as a PNG; false when the window has no area.
bool CaptureWindow(wxWindow* w, T_CHECK_NOTE_PICTURE& picture) {
  // The picture is written only after the PNG has been made, so a false result leaves it untouched
  // and the caller can try another window with it.
  if (!w || !w->IsShown()) return false;
  // What is pending is painted first, so the screen is up to date.
  w->Update();
  if (wxWindow* top = wxGetTopLevelParent(w)) top->Update();
  // The pixels are read from the screen, so whatever lies over the window is copied too. That is
  // why the note dialog moves away before a capture.
  const wxRect r = w->GetScreenRect();
  if (r.width <= 0 || r.height <= 0) return false;
  wxBitmap bmp(r.width, r.height, 24);
  {
    // The inner block ends the memory context before the conversion, since a bitmap should not be
    // read while it is selected into one.
    wxMemoryDC mdc(bmp);
    wxScreenDC sdc;
    mdc.Blit(0, 0, r.width, r.height, &sdc, r.x, r.y);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  if (!bmp.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG)) return false;
  picture.png.resize(out.GetSize());
  out.CopyTo(picture.png.data(), picture.png.size());
  picture.nWidth = r.width;
  picture.nHeight = r.height;
  return true;
}

wxWindow* ActiveViewWindow() {
  CMainFrameWnd* main = CMainFrameWnd::Get();
  if (!main || !main->GetNotebook()) return nullptr;
  return main->GetNotebook()->GetCurrentPage();
}

// The program's modal dialog above the main window, if one is open (not the note's own).
wxWindow* OpenModalDialog() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* dlg = dynamic_cast<wxDialog*>(w);
    if (dlg && dlg->IsModal() && dlg->IsShown() && dlg != Shown()) return dlg;
  }
  return nullptr;
}

// In the default case an open modal dialog is final: if its capture fails, nothing else is tried.
// Without one the active view comes first, and the main window is the fallback, for instance when
// no page is open and ActiveViewWindow gives null.
bool CaptureFor(int nWhat, T_CHECK_NOTE_PICTURE& picture) {
  switch (nWhat) {
    case CScrollViewForCheckNote::CAPTURE_MAIN_WINDOW:
      return CaptureWindow(CMainFrameWnd::Get(), picture);
    case CScrollViewForCheckNote::CAPTURE_ACTIVE_VIEW:
      return CaptureWindow(ActiveViewWindow(), picture);
    default:
      if (wxWindow* dlg = OpenModalDialog()) return CaptureWindow(dlg, picture);
      if (CaptureWindow(ActiveViewWindow(), picture)) return true;
      return CaptureWindow(CMainFrameWnd::Get(), picture);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CCheckNoteViewWnd::CCheckNoteViewWnd(wxWindow* parent)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxBORDER_SUNKEN | wxWANTS_CHARS) {
  // wxAutoBufferedPaintDC needs this style. It leaves erasing to OnPaint, which clears the buffer
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // One pixel per scroll unit, so the picture's size serves directly as the virtual size.
  SetScrollRate(1, 1);
  m_pView = std::make_unique<CScrollViewForCheckNote>(this);
  m_pView->SetCapturer(&CaptureFor);
  // Lends the view a canvas for drawing outside a paint event. m_pClient keeps the device context
  // alive until the second function is called; the pointer handed out is dead after that.
  m_pView->SetDeviceContextSource(
      [this]() -> I2dCanvas* {
        m_pClient = std::make_unique<CClientCanvas>(this);
        return &m_pClient->canvas;
      },
      [this](I2dCanvas*) { m_pClient.reset(); });
  Bind(wxEVT_PAINT, &CCheckNoteViewWnd::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    m_pView->OnLButtonDown(e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    m_pView->OnLButtonUp(e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    m_pView->OnMouseMove(e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE)
      m_pView->OnKeyDown(VK_ESCAPE_KEY);
    else if (e.GetKeyCode() == WXK_DELETE)
      m_pView->OnKeyDown(VK_DELETE_KEY);
    else
      e.Skip();
  });
  // wx asserts when a window that captured the mouse has no handler for losing it, so an empty one
  // is bound.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

CCheckNoteViewWnd::~CCheckNoteViewWnd() {
  if (HasCapture()) ReleaseMouse();
}

void CCheckNoteViewWnd::UpdatePicture() {
  const T_CHECK_NOTE_PICTURE& p = m_pView->GetPicture();
  SetVirtualSize(p.nWidth, p.nHeight);
  Refresh();
}

void CCheckNoteViewWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  // Cleared before DoPrepareDC shifts the origin by the scroll offset; after that the drawing is
  // in picture coordinates.
  dc.Clear();
  DoPrepareDC(dc);
  if (m_nPictureVersion != m_pView->GetPictureVersion()) {
    m_nPictureVersion = m_pView->GetPictureVersion();
    const T_CHECK_NOTE_PICTURE& p = m_pView->GetPicture();
    // Dropped first, so that an empty or unreadable PNG does not leave the old picture behind the
    // new markups.
    m_picture = wxBitmap();
    if (!p.png.empty()) {
      if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
      wxMemoryInputStream in(p.png.data(), p.png.size());
      wxImage image;
      if (image.LoadFile(in, wxBITMAP_TYPE_PNG)) m_picture = wxBitmap(image);
    }
    SetVirtualSize(p.nWidth, p.nHeight);
  }
  if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 0, 0);
  CWxMarkupCanvas canvas(dc);
  m_pView->DrawMarkups(canvas);
}

void CCheckNoteViewWnd::Invalidate(const T_2D_RECT& r) {
  RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
}

void CCheckNoteViewWnd::InvalidateAll() { Refresh(false); }

void CCheckNoteViewWnd::UpdateWindow() { Update(); }

void CCheckNoteViewWnd::SetCursorKind(ECursor eCursor) {
  wxStockCursor c = wxCURSOR_ARROW;
  switch (eCursor) {
    case CURSOR_CROSS: c = wxCURSOR_CROSS; break;
    case CURSOR_SIZENS: c = wxCURSOR_SIZENS; break;
    case CURSOR_SIZENESW: c = wxCURSOR_SIZENESW; break;
    case CURSOR_SIZEWE: c = wxCURSOR_SIZEWE; break;
    case CURSOR_SIZENWSE: c = wxCURSOR_SIZENWSE; break;
    default: break;
  }
  SetCursor(wxCursor(c));
}

void CCheckNoteViewWnd::CaptureMouse(bool bCapture) {
  // Captures and releases must pair in wx; the HasCapture tests make a repeated call harmless. The
  // qualified name is needed because this method hides the base one.
  if (bCapture && !HasCapture())
    wxWindow::CaptureMouse();
  else if (!bCapture && HasCapture())
    ReleaseMouse();
}

T_2D_POINT CCheckNoteViewWnd::GetScrollPosition() const {
  int x = 0, y = 0;
  // The client origin in picture coordinates is the scroll offset: scrolled 120 pixels down, the
  // result is 0,120.
  CalcUnscrolledPosition(0, 0, &x, &y);
  return {x, y};
}

// ---------------------------------------------------------------------------------------------

CCheckNoteWnd::CCheckNoteWnd(wxWindow* parent, CCheckNoteDlg& dlg)
    : wxDialog(parent, CCheckNoteDlg::IDD, wxString::FromUTF8("검토노트"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_dlg(dlg) {
  SetFont(calyra::ui::GetProgramFont());
  Shown() = this;
  auto* all = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* pWhole = new wxButton(this, 1239, wxString::FromUTF8("전체화면저장"));
  auto* pView = new wxButton(this, 1264, wxString::FromUTF8("저장보기"));
  top->Add(pWhole, 0, wxRIGHT, 4);
  top->Add(pView, 0, wxRIGHT, 12);
  const char* tools[3] = {"사각마킹", "구름마킹", "선택"};
  // The index is also the tool number given to SetTool, so the names must keep the order of the
  // TOOL_ values. The first radio opens the group.
  for (int i = 0; i < 3; ++i) {
    m_pTools[i] = new wxRadioButton(this, 1266 + i, wxString::FromUTF8(tools[i]), wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    top->Add(m_pTools[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pTools[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_pViewWnd->GetView().SetTool(i); });
  }
  all->Add(top, 0, wxALL, 6);

  m_pViewWnd = new CCheckNoteViewWnd(this);
  all->Add(m_pViewWnd, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, 1272, wxString::FromUTF8("제목")), 0, wxALIGN_CENTER_VERTICAL);
  m_pTitle = new wxTextCtrl(this, 1273);
  grid->Add(m_pTitle, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, 1274, wxString::FromUTF8("작성자")), 0, wxALIGN_CENTER_VERTICAL);
  m_pAuthor = new wxTextCtrl(this, 1270);
  grid->Add(m_pAuthor, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, 1275, wxString::FromUTF8("날짜")), 0, wxALIGN_CENTER_VERTICAL);
  m_pDate = new wxDatePickerCtrl(this, 1271, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
  grid->Add(m_pDate, 0);
  all->Add(grid, 0, wxEXPAND | wxALL, 6);
  m_pComment = new wxTextCtrl(this, 1276, wxEmptyString, wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
  all->Add(m_pComment, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pOK = new wxButton(this, wxID_OK, wxString::FromUTF8("확인"));
  auto* pCancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("취소"));
  buttons->Add(pOK, 0, wxRIGHT, 4);
  buttons->Add(pCancel, 0);
  all->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);

  // The view takes the note's picture and markups; a new note takes its picture now.
  CScrollViewForCheckNote& view = m_pViewWnd->GetView();
  view.LoadNote(m_dlg.m_note.picture, m_dlg.m_note.items);
  view.OnInitialUpdate();
  view.SetTool(CScrollViewForCheckNote::TOOL_CLOUD);
  // SetValue sends no radio event, so the view's tool and the radio are set separately.
  m_pTools[1]->SetValue(true);
  m_pViewWnd->UpdatePicture();

  // Comes before the fields are filled, since they are copied from m_dlg right after.
  m_dlg.OnInitDialog();
  m_pTitle->ChangeValue(ToWx(m_dlg.m_strTitle));
  m_pAuthor->ChangeValue(ToWx(m_dlg.m_strAuthor));
  m_pComment->ChangeValue(ToWx(m_dlg.m_strComment));
  wxDateTime date;
  // wxDateTime counts months from 0 and the note from 1, so nMonth 3 becomes 2, March. An invalid
  // date leaves the picker's own default.
  date.Set(static_cast<wxDateTime::wxDateTime_t>(m_dlg.m_date.nDay),
           static_cast<wxDateTime::Month>(m_dlg.m_date.nMonth - 1), m_dlg.m_date.nYear);
  if (date.IsValid()) m_pDate->SetValue(date);

  pWhole->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Capture(true); });
  pView->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Capture(false); });
  pOK->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });

  const T_CHECK_NOTE_PICTURE& pic = view.GetPicture();
  // The view starts at the picture's size, held within 400 to 1000 by 300 to 600. A picture of
  // 1920 by 1080 gives 1000 by 600 and is scrolled; one of 200 by 100 gives 400 by 300.
  m_pViewWnd->SetInitialSize(wxSize(std::min(std::max(pic.nWidth, 400), 1000), std::min(std::max(pic.nHeight, 300), 600)));
  SetSizerAndFit(all);
  // Never narrower than the select radio's right edge plus 20, nor lower than 450.
  const wxPoint selectRight = m_pTools[2]->GetPosition() + wxPoint(m_pTools[2]->GetSize().x, 0);
  // Has to follow SetSizerAndFit: the radio gets its place only in the layout, and that call makes
  // the fitted size the minimum, which is replaced here.
  wxSize minSize = ClientToWindowSize(wxSize(selectRight.x + 20, 0));
  minSize.IncTo(wxSize(0, 450));
  SetMinSize(minSize);
  if (GetSize().y < 450) SetSize(wxSize(GetSize().x, 450));
  CentreOnParent();
}

CCheckNoteWnd* CCheckNoteWnd::GetShown() { return Shown(); }

void CCheckNoteWnd::Capture(bool bMainWindow) {
  // Out of the way while the picture is taken (hiding a modal dialog would end it).
  const wxPoint at = GetPosition();
  // The capture copies the screen, so the dialog would be in the picture if it stayed. No step
  // before the move back returns early, so a failed capture brings it back too.
  Move(-20000, -20000);
  if (CMainFrameWnd* main = CMainFrameWnd::Get()) {
    main->Raise();
    main->Update();
  }
  CScrollViewForCheckNote& view = m_pViewWnd->GetView();
  if (bMainWindow)
    view.CaptureMainWindow();
  else
    view.CaptureActiveView();
  m_pViewWnd->UpdatePicture();
  Move(at);
  Raise();
}

void CCheckNoteWnd::OnOK() {
  // Written back before m_dlg.OnOK is called, so m_dlg holds what was typed even when it answers
  // false.
  m_dlg.m_strTitle = FromWx(m_pTitle->GetValue());
  m_dlg.m_strAuthor = FromWx(m_pAuthor->GetValue());
  m_dlg.m_strComment = FromWx(m_pComment->GetValue());
  const wxDateTime d = m_pDate->GetValue();
  if (d.IsValid()) {
    m_dlg.m_date.nYear = d.GetYear();
    m_dlg.m_date.nMonth = static_cast<int>(d.GetMonth()) + 1;
    m_dlg.m_date.nDay = d.GetDay();
  }
  if (!m_dlg.OnOK(&m_pViewWnd->GetView())) return;  // the dialog stays
  // The button's handler does not skip its event, so wx's own OK handling does not run and this
  // call closes the dialog.
  EndModal(wxID_OK);
}

void RegisterCheckNoteWindow() {
  CCheckNoteDlg::SetWindowRunner([](CCheckNoteDlg& dlg) {
    CCheckNoteWnd wnd(calyra::ui::GetDialogParent(), dlg);
    const int nCode = wnd.ShowModal();
    Shown() = nullptr;
    // Every code but wxID_OK, such as the one from the Cancel button, counts as IDCANCEL.
    return nCode == wxID_OK ? IDOK : IDCANCEL;
  });
}

/*
 * Keeps a picture and the figures marked on it, and turns the work of one current tool into new
 * figures. A drawing tool works on m_pDrawn in window coordinates; when it reports the end,
 * OnFigureFinished shifts the figure by the scroll position, adds it to m_figures and starts a
 * fresh tool. LoadNote and StoreNote move the PNG bytes in and out instead of copying them, and a
 * change of picture raises m_nPictureVersion. Figure numbers start at 1, so a selection of 0 means
 * none.
 */
#include "scrollviewforchecknote.h"

#include <cstring>

namespace {

// The size of a PNG from its header; 0 x 0 when it is not one.
void PngSize(const std::vector<unsigned char>& png, int& w, int& h) {
  w = h = 0;
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // 24 bytes cover the 8-byte signature, the length and type of the first chunk, and the width and
  // height, so be(20) ends on the last byte checked.
  if (png.size() < 24 || std::memcmp(png.data(), kSig, 8) != 0) return;
  auto be = [&](size_t at) {
    // The top byte is shifted as unsigned because 0x80 or more would overflow an int. Bytes 00 00
    // 03 20 give 3 * 256 + 32 = 800.
    return static_cast<int>((static_cast<unsigned>(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
  };
  w = be(16);
  h = be(20);
}

}  // namespace

CScrollViewForCheckNote::CScrollViewForCheckNote(I2dViewWindow* pWnd) : m_pWnd(pWnd) { NewDrawingTool(); }

CScrollViewForCheckNote::~CScrollViewForCheckNote() {
  m_pTool.reset();
  m_pDrawn.reset();
}

void CScrollViewForCheckNote::SetDeviceContextSource(std::function<I2dCanvas*()> get,
                                                     std::function<void(I2dCanvas*)> release) {
  m_getDC = std::move(get);
  m_releaseDC = std::move(release);
}

// The old tool goes before the figure that made it, and the new figure makes its own tool.
// TOOL_CLOUD gives a cloud; other values give a rectangle.
void CScrollViewForCheckNote::NewDrawingTool() {
  m_pTool.reset();
  if (m_nTool == TOOL_CLOUD)
    m_pDrawn = std::make_unique<C2dFigureCloud>();
  else
    m_pDrawn = std::make_unique<C2dFigureRect>();
  m_pTool.reset(m_pDrawn->CreateManipulator(this, this, m_pWnd));
}

void CScrollViewForCheckNote::LoadNote(std::vector<unsigned char>& picture, const std::vector<T_CHECK_NOTE_ITEM>& items) {
  m_picture.png = std::move(picture);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  picture.clear();
  PngSize(m_picture.png, m_picture.nWidth, m_picture.nHeight);
  ++m_nPictureVersion;
  // Figures are added behind those already held. Skipped kinds leave no gap in the numbers: kinds
  // 0, 5, 1 become figures 1 and 2.
  for (const T_CHECK_NOTE_ITEM& item : items) {
    std::unique_ptr<C2dFigure> f;
    if (item.nKind == 0)
      f = std::make_unique<C2dFigureRect>();
    else if (item.nKind == 1)
      f = std::make_unique<C2dFigureCloud>();
    else
      continue;
    f->m_rect = {item.nLeft, item.nTop, item.nRight, item.nBottom};
    f->m_labelOffset = {item.nOffsetX, item.nOffsetY};
    m_figures.push_back(std::move(f));
  }
  if (m_nTool == TOOL_SELECT) SetTool(TOOL_SELECT);
}

void CScrollViewForCheckNote::StoreNote(std::vector<unsigned char>& picture, std::vector<T_CHECK_NOTE_ITEM>& items) {
  picture = std::move(m_picture.png);
  // Resets the size to 0 x 0 together with the bytes that were moved out.
  m_picture = T_CHECK_NOTE_PICTURE{};
  ++m_nPictureVersion;
  items.resize(m_figures.size());
  for (size_t i = 0; i < m_figures.size(); ++i) {
    int nKind = 0;
    T_2D_POINT offset;
    T_2D_RECT r;
    m_figures[i]->Export(nKind, offset, r);
    T_CHECK_NOTE_ITEM& item = items[i];
    item.nKind = nKind;
    item.nOffsetX = offset.x;
    item.nOffsetY = offset.y;
    item.nLeft = r.left;
    item.nTop = r.top;
    item.nRight = r.right;
    item.nBottom = r.bottom;
  }
}

BOOL CScrollViewForCheckNote::Capture(int nWhat) {
  if (!m_capturer) return FALSE;
  // The capture goes into a local, so a failed one leaves the old picture and its version as they
  // were.
  T_CHECK_NOTE_PICTURE picture;
  if (!m_capturer(nWhat, picture)) return FALSE;
  m_picture = std::move(picture);
  ++m_nPictureVersion;
  m_pWnd->InvalidateAll();
  return TRUE;
}

void CScrollViewForCheckNote::OnInitialUpdate() {
  if (m_picture.png.empty()) Capture(CAPTURE_NEW_NOTE);
}

BOOL CScrollViewForCheckNote::CaptureMainWindow() { return Capture(CAPTURE_MAIN_WINDOW); }

BOOL CScrollViewForCheckNote::CaptureActiveView() { return Capture(CAPTURE_ACTIVE_VIEW); }

void CScrollViewForCheckNote::SetTool(int nKind) {
  // Cancel runs while m_pDrawn still exists. A report with bCancelled set adds no figure.
  if (m_pTool) m_pTool->Cancel();
  m_pTool.reset();
  m_pDrawn.reset();
  m_nTool = nKind;
  if (nKind == TOOL_SELECT)
    m_pTool = std::make_unique<C2dManipulatorSelect>(this, this, this, m_pWnd);
  else
    NewDrawingTool();
  if (nKind != TOOL_SELECT) SelectFigure(0, false);
  m_pWnd->InvalidateAll();
}

void CScrollViewForCheckNote::InvalidateSelection(int nIndex) {
  // Lets SelectFigure pass the old and new numbers unchecked, 0 included.
  if (nIndex < 1 || nIndex > static_cast<int>(m_figures.size())) return;
  const C2dFigure& f = *m_figures[static_cast<size_t>(nIndex - 1)];
  T_2D_RECT b;
  f.GetBoundRect(b);
  const T_2D_POINT s = m_pWnd->GetScrollPosition();
  // One strip, 7 pixels wide, per edge, so the inside is not repainted for a change of selection.
  // A left edge at 100 gives 97 to 104.
  std::vector<T_2D_RECT> rects = {{b.left - 3, b.top - 3, b.right + 4, b.top + 4},
                                  {b.right - 3, b.top - 3, b.right + 4, b.bottom + 4},
                                  {b.left - 3, b.bottom - 3, b.right + 4, b.bottom + 4},
                                  {b.left - 3, b.top - 3, b.left + 4, b.bottom + 4}};
  T_2D_RECT handles[8];
  f.GetHandleRects(b, handles);
  rects.insert(rects.end(), std::begin(handles), std::end(handles));
  for (T_2D_RECT r : rects) {
    // From picture to window coordinates: with a scroll of 50, x 97 becomes 47.
    r.Offset(-s.x, -s.y);
    m_pWnd->Invalidate(r);
  }
}

void CScrollViewForCheckNote::SelectFigure(int nIndex, bool bUpdate) {
  InvalidateSelection(m_nSelected);
  m_nSelected = nIndex;
  InvalidateSelection(m_nSelected);
  if (bUpdate) m_pWnd->UpdateWindow();
}

void CScrollViewForCheckNote::DrawMarkups(I2dCanvas& dc) const {
  for (size_t i = 0; i < m_figures.size(); ++i) m_figures[i]->Draw(dc, static_cast<int>(i) + 1);
  // The selection is drawn after all figures so that none covers its handles.
  if (m_nSelected >= 1 && m_nSelected <= static_cast<int>(m_figures.size()))
    m_figures[static_cast<size_t>(m_nSelected - 1)]->DrawSelection(dc);
}

void CScrollViewForCheckNote::OnFigureFinished(BOOL bCancelled, int) {
  // m_pDrawn is null while the select tool is in use. After a cancel, the tool and its figure stay
  // for the next attempt.
  if (bCancelled || !m_pDrawn) return;
  std::unique_ptr<C2dFigure> f = std::move(m_pDrawn);
  const T_2D_POINT s = m_pWnd->GetScrollPosition();
  // From window to picture coordinates: x 30 with a scroll of 100 is stored as 130.
  f->Offset(s.x, s.y);
  // A figure that Finish refuses is dropped here, yet a new tool is still made below.
  if (f->Finish()) m_figures.push_back(std::move(f));
  // The tool that reported this is replaced only after it has returned.
  std::unique_ptr<C2dManipulator> old = std::move(m_pTool);
  // m_pTool is already empty, so the reset inside does not delete the tool that is still running
  // this call.
  NewDrawingTool();
  m_finishedTools.push_back(std::move(old));
  m_pWnd->InvalidateAll();
}

I2dCanvas* CScrollViewForCheckNote::GetDeviceContext() { return m_getDC ? m_getDC() : nullptr; }

void CScrollViewForCheckNote::FreeDeviceContext(I2dCanvas* pDC) {
  if (m_releaseDC) m_releaseDC(pDC);
}

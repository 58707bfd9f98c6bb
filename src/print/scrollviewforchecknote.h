// The markup view of the check-note dialog without its window: the picture (PNG bytes), the
// numbered figures, the current tool and the selection. The window in ui/ feeds it the mouse and
// keys, draws the picture and then DrawMarkups, and takes the pictures of the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/print/2dmanipulator.h"
#include "src/print/imagefilemgr.h"

// A picture of the screen as PNG bytes with its size.
struct T_CHECK_NOTE_PICTURE {
  std::vector<unsigned char> png;
  int nWidth = 0;
  int nHeight = 0;
};

// Takes the pictures: 0 the main window, 1 the active view, 2 what a new note shows (the modal
// dialog above the main window, else the active view, else the main window). False when there
// is nothing to take.
using CheckNoteCapturer = std::function<bool(int nWhat, T_CHECK_NOTE_PICTURE& picture)>;

class CScrollViewForCheckNote : public C2dEventReceiver, public C2dDrawingDeviceInfo, public I2dFigureList {
 public:
  enum ETool { TOOL_RECT = 0, TOOL_CLOUD = 1, TOOL_SELECT = 2 };
  enum { CAPTURE_MAIN_WINDOW = 0, CAPTURE_ACTIVE_VIEW = 1, CAPTURE_NEW_NOTE = 2 };

  explicit CScrollViewForCheckNote(I2dViewWindow* pWnd);
  ~CScrollViewForCheckNote() override;

  void SetCapturer(CheckNoteCapturer fn) { m_capturer = std::move(fn); }
  // The canvas the drawing tools draw on while a figure is drawn (null: none).
  void SetDeviceContextSource(std::function<I2dCanvas*()> get, std::function<void(I2dCanvas*)> release);

  // Takes the note's picture over and adds a figure per markup of kind 0 or 1.
  void LoadNote(std::vector<unsigned char>& picture, const std::vector<T_CHECK_NOTE_ITEM>& items);
  // Hands the picture over and sizes the items to the figures (their texts untouched).
  void StoreNote(std::vector<unsigned char>& picture, std::vector<T_CHECK_NOTE_ITEM>& items);
  // Without a picture (a new note) takes one at once.
  void OnInitialUpdate();
  BOOL CaptureMainWindow();
  BOOL CaptureActiveView();

  void SetTool(int nKind);
  int GetTool() const { return m_nTool; }
  void SelectFigure(int nIndex, bool bUpdate) override;
  int GetSelected() const { return m_nSelected; }
  std::vector<std::unique_ptr<C2dFigure>>& GetFigures() override { return m_figures; }
  const T_CHECK_NOTE_PICTURE& GetPicture() const { return m_picture; }
  // Bumped whenever the picture changes, so the window knows to decode it again.
  int GetPictureVersion() const { return m_nPictureVersion; }

  // Input in window coordinates.
  void OnLButtonDown(int x, int y) {
    m_finishedTools.clear();
    m_pTool->OnLButtonDown(x, y);
  }
  void OnMouseMove(int x, int y) {
    m_finishedTools.clear();
    m_pTool->OnMouseMove(x, y);
  }
  void OnLButtonUp(int x, int y) {
    m_finishedTools.clear();
    m_pTool->OnLButtonUp(x, y);
  }
  void OnKeyDown(UINT nChar) {
    m_finishedTools.clear();
    m_pTool->OnKeyDown(nChar, 1, 0);
  }

  // The figures with their numbers and the selection, in picture coordinates.
  void DrawMarkups(I2dCanvas& dc) const;
  // The figure being drawn, in window coordinates, without label (null when none).
  const C2dFigure* GetDrawnFigure() const { return m_pDrawn.get(); }

  // C2dEventReceiver, C2dDrawingDeviceInfo
  void OnFigureFinished(BOOL bCancelled, int nUnused) override;
  I2dCanvas* GetDeviceContext() override;
  void FreeDeviceContext(I2dCanvas* pDC) override;

 private:
  void NewDrawingTool();
  BOOL Capture(int nWhat);
  void InvalidateSelection(int nIndex);

  I2dViewWindow* m_pWnd;
  CheckNoteCapturer m_capturer;
  std::function<I2dCanvas*()> m_getDC;
  std::function<void(I2dCanvas*)> m_releaseDC;
  T_CHECK_NOTE_PICTURE m_picture;
  int m_nPictureVersion = 0;
  int m_nTool = TOOL_RECT;
  std::vector<std::unique_ptr<C2dFigure>> m_figures;
  std::unique_ptr<C2dFigure> m_pDrawn;
  std::unique_ptr<C2dManipulator> m_pTool;
  // A drawing tool that has reported its figure, kept until the next input has come.
  std::vector<std::unique_ptr<C2dManipulator>> m_finishedTools;
  int m_nSelected = 0;
};

// The reference pick dialog (dialog 279, "Select Reference Point..."): a preview of one member
// on which the user picks a side of a beam or wall or one of the eight points of a column, or
// (given an analysis member, "Select Target Wall Element...") one of its elements. The first
// accepted pick ends the dialog with OK. The model library asks for these picks through the
// service agency; the request's "member" is the input, "mode" "target-wall" makes it an
// analysis member, and the answer's "picked" the output.
//
// This is the dialog's logic; the window (ui/mainrefmembdlgwnd) holds the preview's window.
#pragma once

#include <functional>

#include "platform/base/modal.h"
#include "platform/base/types.h"
#include "src/graphic/3dgraphicwnd.h"

class CMainRefMembDlg {
 public:
  static constexpr UINT IDD = 279;
  static constexpr UINT IDC_PREVIEW = 1049;
  static constexpr const char* kKind = "CMainRefMembDlg";
  static constexpr const char* kTitle = "Select Reference Point...";
  static constexpr const char* kTitleTargetWall = "Select Target Wall Element...";
  // How much the dialog grows on each side for an analysis member, and its preview with it.
  static constexpr int kGrowX = 200;
  static constexpr int kGrowY = 150;

  // The preview's content before its window is attached.
  void OnInitDialog();
  // A pick from the preview: TRUE when it ends the dialog with OK.
  BOOL OnPreviewClick(WPARAM wParam);
  // The title the window shows.
  const char* GetTitle() const { return m_nAnalMemb ? kTitleTargetWall : kTitle; }
  // The picked value the caller reads after OK.
  int GetPicked() const { return m_nAnalMemb ? static_cast<int>(m_nPickedElem) : m_nPickedRef; }

  // Answers a request of the program's dialog function: the inputs from its parameters, the
  // window run by fnRun (which answers the end code), "picked" in the answer on OK.
  static ModalResult RunRequest(const ModalRequest& req, const std::function<int(CMainRefMembDlg&)>& fnRun);

  C3DGraphicWnd m_preview;
  UINT m_nRefMemb = 0;
  UINT m_nAnalMemb = 0;
  int m_nPickedRef = 0;
  UINT m_nPickedElem = 0;
};

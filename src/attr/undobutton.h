// The Undo and Redo buttons of the undo toolbar: each always shows its drop-down arrow, which
// opens the model's undo (redo) list just below the button.
#pragma once

#include <string>

#include "platform/base/types.h"

class CUndoCtrl;
class CWnd;

// The undo control of the current document's current database; null without one.
CUndoCtrl* GetCurrentUndoCtrl();

class CUndoButton {
 public:
  static constexpr UINT kUndoID = 57643;
  static constexpr UINT kRedoID = 57644;

  explicit CUndoButton(UINT nID) : m_nID(nID) {}
  UINT GetID() const { return m_nID; }
  // "&Undo", "&Redo"; empty for another command.
  std::string GetText() const;
  bool ShowsDropDownArrow() const { return true; }

  // Where and when the drop-down opens.
  struct T_CONTEXT {
    bool bCustomizeMode = false;
    bool bUndoToolBarVisible = true;
    CWnd* pParent = nullptr;
    // The button's lower-left corner on the screen.
    int nLeft = 0;
    int nBottom = 0;
  };
  // Opens the list at the corner: nothing in customisation mode, without a document, with the
  // undo toolbar hidden or without an undo control. The list takes back (puts again) the steps
  // the user chooses itself, so the next Undo or Redo command runs as usual. Always FALSE: the
  // toolbar opens no menu of its own.
  BOOL OpenPopupMenu(const T_CONTEXT& ctx) const;

 private:
  UINT m_nID;
};

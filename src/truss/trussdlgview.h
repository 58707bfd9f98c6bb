// What the truss dialogs ask of their window: the controls by id (texts, check marks, enabling,
// showing, focus), the title, the progress bar and the preview. Setting a text or a check mark
// from here reports no change back.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CTextProgressCtrl;
class ITrussPreview;

class ITrussDlgView {
 public:
  virtual ~ITrussDlgView() = default;
  virtual std::string GetText(UINT nID) const = 0;
  virtual void SetText(UINT nID, const std::string& text) = 0;
  virtual bool IsChecked(UINT nID) const = 0;
  virtual void SetCheck(UINT nID, bool bCheck) = 0;
  virtual void EnableCtrl(UINT nID, bool bEnable) = 0;
  virtual void ShowCtrl(UINT nID, bool bShow) = 0;
  // The items of a list (texts in order) and the chosen one (-1: none).
  virtual void SetListItems(UINT nID, const std::vector<std::string>& items, int nSel) = 0;
  virtual int GetListSel(UINT nID) const = 0;
  // Chooses an item of a list as the user would, without a change report (-1: none).
  virtual void SetListSel(UINT /*nID*/, int /*nSel*/) {}
  // Moves the focus to the control; the window reports the focus change as the user's would.
  virtual void SetFocusTo(UINT nID) = 0;
  // Moves the focus to the control after nID in tab order.
  virtual void FocusNextAfter(UINT nID) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The progress row takes the place of the hidden button row while a truss is added.
  virtual void ShowProgressRow(bool bShow) = 0;
  virtual CTextProgressCtrl* GetProgress() = 0;
  virtual ITrussPreview* GetPreview() = 0;
  // The arrow cursor, then the window goes (a modeless dialog is destroyed, never ended).
  virtual void DestroyDialog() = 0;
  // Moves the controls by the height from the top of nFrom to the top of nTo (a panel into the
  // place of another).
  virtual void MoveCtrlsToTopOf(const std::vector<UINT>& /*ids*/, UINT /*nFrom*/, UINT /*nTo*/) {}
  // The guide picture of a pattern of a truss kind (pattern from 1; 0: an empty picture).
  virtual void ShowPatternPicture(int /*nTrussType*/, int /*nPattern*/) {}
};

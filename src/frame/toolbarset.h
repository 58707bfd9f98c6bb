// The main frame's toolbars as the customisation dialog sees them. The frame's toolbar code
// implements it over its panes; the customisation logic works on it alone, so the tests fake it.
// A toolbar is named by its window id: the built-in toolbars keep their resource ids, a toolbar
// the user creates gets a fresh id from the set.
#pragma once

#include <string>
#include <vector>

class IToolBarSet {
 public:
  virtual ~IToolBarSet() = default;

  // Every toolbar that exists as a window, in creation order (the toolbox and the run drop-down
  // included: the caller filters).
  virtual std::vector<int> GetToolBarIds() const = 0;

  virtual std::string GetTitle(int nID) const = 0;
  // Sets the title; a floating toolbar's floating frame takes it as its caption too.
  virtual void SetTitle(int nID, const std::string& strTitle) = 0;

  // A drop-down toolbar (the run drop-down) is never listed.
  virtual bool IsDropDown(int nID) const = 0;
  virtual bool IsVisible(int nID) const = 0;
  // Shows or hides the toolbar at once (shown toolbars are activated).
  virtual void ShowToolBar(int nID, bool bShow) = 0;

  virtual bool IsUserDefined(int nID) const = 0;
  virtual bool CanBeClosed(int nID) const = 0;
  virtual bool CanBeRestored(int nID) const = 0;
  // Puts the toolbar's default buttons back (the reset by resource).
  virtual void RestoreOriginalState(int nID) = 0;

  virtual bool AllowsTextLabels(int nID) const = 0;
  virtual bool ShowsTextLabels(int nID) const = 0;
  virtual void EnableTextLabels(int nID, bool bOn) = 0;

  // Creates an empty user toolbar with that title; its id, or 0 when none was made.
  virtual int CreateUserToolBar(const std::string& strTitle) = 0;
  // Deletes a user toolbar; false when it is not one or could not be removed.
  virtual bool DeleteUserToolBar(int nID) = 0;

  // Forgets every user-assigned command image (part of "reset all").
  virtual void ClearAllCmdImages() = 0;

  // Customisation mode of the toolbars (on while the customisation dialog is open).
  virtual void SetCustomizeMode(bool bOn) = 0;
};

// The main frame's toolbar set: the frame registers its own when its toolbars exist and null when
// they go; null means there is no main window to ask.
IToolBarSet* GetMainToolBarSet();
void SetMainToolBarSet(IToolBarSet* pSet);

// What the model works tree asks of the parts of the program above it (truss edit mode, the
// creation settings, the command interpreter, the document's labels and the dialogs of the
// other subsystems): the application implements it once and installs it at start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class ITreeWorksHost {
 public:
  virtual ~ITreeWorksHost() = default;

  // TRUE while truss edit mode is on.
  virtual BOOL IsTrussEditMode() = 0;
  // In truss edit mode: the members (truss members only) get the material or the section, in
  // one step. FALSE when nothing could be written.
  virtual BOOL ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) = 0;
  virtual BOOL ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) = 0;
  // The unit weight of new user walls and slabs as the creation commands keep it (as typed).
  virtual double GetUserWallUnitWeight() = 0;

  // Runs a command keyword as if typed.
  virtual void RunKeyword(const std::string& keyword) = 0;
  // The document's slab-load label switch.
  virtual void ToggleSlabLoadLabels() = 0;
  // Opens the program's dialog of the class for the record (key 0: none) of the member type
  // (0: none); where the dialog does not exist yet, writes that it is not available.
  virtual void OpenRecordDialog(const std::string& cls, UINT nKey, int nMembType) = 0;
  // Shows the mode of the dialog docking bar for the record; where the mode does not exist
  // yet, writes that it is not available.
  virtual void ShowDlgBarMode(int nMode, UINT nKey) = 0;
  // Opens the editor of the check note; where it does not exist yet, writes that it is not
  // available.
  virtual void EditCheckNote(UINT nKey) = 0;

  // The installed host; null before one is installed (the tree then knows no truss edit mode
  // and takes a unit weight of 0).
  static ITreeWorksHost* Get();
  static void Set(ITreeWorksHost* pHost);
};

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

  // The command line: the focus goes to it; whether the running command waits for a section or
  // thickness number; a text given as if typed.
  virtual void FocusCommandLine() = 0;
  virtual BOOL IsSectionInputPending() = 0;
  virtual void SubmitInput(const std::string& text) = 0;
  // The work plane dialog at a screen point: FALSE when cancelled, else the eccentricity and the
  // level typed.
  virtual BOOL AskWorkPlane(int nX, int nY, double& dEccentricity, double& dLevel) = 0;
  // Flips the point (bMembers FALSE) or member numbers of the temporary 3-D view; FALSE when
  // no such view is open.
  virtual BOOL ToggleTemp3DViewNumbers(BOOL bMembers) = 0;
  // Dialogs of other subsystems started from the tree; where one does not exist yet, each
  // writes that it is not available: a new check note, the tracing position of a drawing (at a
  // screen point), the reference databases, the member creation dialog for a member type.
  virtual void CreateCheckNote() = 0;
  virtual void ShowTracingMove(UINT nTrlnK, int nX, int nY) = 0;
  virtual void ShowReferenceDB() = 0;
  virtual void OpenCreateMembDlg(int nMembType) = 0;

  // The installed host; null before one is installed (the tree then knows no truss edit mode
  // and takes a unit weight of 0).
  static ITreeWorksHost* Get();
  static void Set(ITreeWorksHost* pHost);
};

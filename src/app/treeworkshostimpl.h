// The application's side of the model works tree's host: truss edit mode, the creation
// settings, the command interpreter, the document's labels and the dialogs, which lie above the
// tree.
#pragma once

#include "src/worktree/treeworkshost.h"

class CTreeWorksHostImpl : public ITreeWorksHost {
 public:
  // Makes the one host and installs it, and the tree's work on a model read ahead.
  static void Install();

  BOOL IsTrussEditMode() override;
  BOOL ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) override;
  BOOL ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) override;
  double GetUserWallUnitWeight() override;
  void RunKeyword(const std::string& keyword) override;
  void ToggleSlabLoadLabels() override;
  void OpenRecordDialog(const std::string& cls, UINT nKey, int nMembType) override;
  void ShowDlgBarMode(int nMode, UINT nKey) override;
  void EditCheckNote(UINT nKey) override;
  void FocusCommandLine() override;
  BOOL IsSectionInputPending() override;
  void SubmitInput(const std::string& text) override;
  BOOL AskWorkPlane(int nX, int nY, double& dEccentricity, double& dLevel) override;
  BOOL ToggleTemp3DViewNumbers(BOOL bMembers) override;
  void CreateCheckNote() override;
  void ShowTracingMove(UINT nTrlnK, int nX, int nY) override;
  void ShowReferenceDB() override;
  void OpenCreateMembDlg(int nMembType) override;
};

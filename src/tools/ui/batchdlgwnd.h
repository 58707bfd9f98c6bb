// The windows of the two batch dialogs: a list of model files with its buttons, the file label
// and the status line, Stop, and for the batch output its three boxes and the version. The
// logic is CBatchAnalDlg's and CBatchOutputDlg's; the window draws them and hands on clicks,
// dropped files and its timer.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <memory>

#include "src/tools/batchanaldlg.h"
#include "src/tools/batchoutputdlg.h"

struct ModalRequest;
class wxListCtrl;
class wxStaticText;
class wxButton;
class wxCheckBox;
class wxChoice;

class CBatchDlgWnd : public wxDialog, public IBatchDlgWindow {
 public:
  // bOutput: the batch output, else the batch analysis; pHost null: the program's documents;
  // pAuto: the automatic verifier's request, which makes the batch output unattended.
  CBatchDlgWnd(wxWindow* parent, bool bOutput, IBatchDocHost* pHost = nullptr, const ModalRequest* pAuto = nullptr);
  ~CBatchDlgWnd() override;

  CBatchListDlg& GetDlg() { return *m_pDlg; }
  CBatchOutputDlg* GetOutputDlg() { return m_pOutput; }
  // The one shown, or null.
  static CBatchDlgWnd* GetShown();
  // The host of the windows made from now on (null: the program's documents); for tests.
  static void SetHostForTest(IBatchDocHost* pHost);
  static IBatchDocHost* GetHostForTest();

  // IBatchDlgWindow
  int GetTextWidth(const std::string& text) override;
  int GetLabelWidth() override;
  void Refresh() override;
  void EndDialog(int nCode) override;
  void StartTimer(int nMs) override;
  void StopTimer() override;
  long long NowMs() override;

 private:
  void OnRun();
  void TakeOptions();
  void TryClose();

  std::unique_ptr<CBatchListDlg> m_pOwned;
  CBatchListDlg* m_pDlg = nullptr;
  CBatchOutputDlg* m_pOutput = nullptr;
  wxListCtrl* m_pList = nullptr;
  wxStaticText* m_pFileLabel = nullptr;
  wxStaticText* m_pStatus = nullptr;
  wxCheckBox* m_pDesign = nullptr;
  wxCheckBox* m_pAnalysis = nullptr;
  wxCheckBox* m_pSkip = nullptr;
  wxChoice* m_pVersion = nullptr;
  wxTimer m_runTimer;
  wxTimer m_autoTimer;
  size_t m_nShownRows = static_cast<size_t>(-1);
};

// Registers the two modal dialogs under their class names, "CBatchAnalDlg" and "CBatchOutputDlg".
void RegisterBatchDialogWindows();

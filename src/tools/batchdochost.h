// What the batch runs ask of the program: open, switch and close model files through the main
// window's commands, start the document's runs, and read which results a model holds. The
// program's answer (CBatchDocHost) works on the current model document; tests put their own
// answers over parts of it.
#pragma once

#include <string>

enum class EBatchRun { AnalysisCommand, Analysis, Design, Pushover, TimeHistory };

class IBatchDocHost {
 public:
  virtual ~IBatchDocHost() = default;

  virtual bool IsModelOpen() = 0;
  // Opens the file as the current model; true when a model is open afterwards.
  virtual bool OpenModel(const std::string& path) = 0;
  // Clears the modified flag of the open model, so closing it asks nothing.
  virtual void ClearModified() = 0;
  // Saves the open model to its file; false when it was not written (the user was told why).
  virtual bool SaveModel() = 0;
  // The main window's close command; the model is gone afterwards unless it stayed open.
  virtual void CloseModel() = 0;
  // The main window's modelling-mode command.
  virtual void SwitchToModelling() = 0;
  virtual bool IsPostMode() = 0;
  virtual bool AllowAnalysis() = 0;
  // Starts a run of the open model; it ends later through the message queue.
  virtual void StartRun(EBatchRun run) = 0;
  // True once no run executes, no analysis phase is under way and the story results are read.
  virtual bool IsRunDone() = 0;
  virtual void SetBatchAnalMode(bool bOn) = 0;

  virtual bool HasAnalysisResults() = 0;
  virtual bool HasDesignResults() = 0;
  virtual bool HasPushoverResults() = 0;
  virtual bool HasTimeHistoryResults() = 0;
  // Records of the pushover and time-history load cases of the result database; -1 when the
  // table is not there.
  virtual int GetPushoverCaseCount() = 0;
  virtual int GetTimeHistoryCaseCount() = 0;
  // Whether every hinge property of the pushover (time-history) table is the user's; false
  // when the table is not there.
  virtual bool IsAllUserDefinePushover() = 0;
  virtual bool IsAllUserDefineTimeHistory() = 0;

  // Writes the result-verify file of the open model; false when it was not written.
  virtual bool WriteResultVerify(const std::string& path, int nVersion, bool bWantAnal, bool bWantDesign) = 0;
};

// The program's answers, on CDBDoc::m_pDBDoc, the application and its main window.
class CBatchDocHost : public IBatchDocHost {
 public:
  bool IsModelOpen() override;
  bool OpenModel(const std::string& path) override;
  void ClearModified() override;
  bool SaveModel() override;
  void CloseModel() override;
  void SwitchToModelling() override;
  bool IsPostMode() override;
  bool AllowAnalysis() override;
  void StartRun(EBatchRun run) override;
  bool IsRunDone() override;
  void SetBatchAnalMode(bool bOn) override;
  bool HasAnalysisResults() override;
  bool HasDesignResults() override;
  bool HasPushoverResults() override;
  bool HasTimeHistoryResults() override;
  int GetPushoverCaseCount() override;
  int GetTimeHistoryCaseCount() override;
  bool IsAllUserDefinePushover() override;
  bool IsAllUserDefineTimeHistory() override;
  bool WriteResultVerify(const std::string& path, int nVersion, bool bWantAnal, bool bWantDesign) override;
};

// What the automatic verifier asks of the program: the program folder and the clock, the model
// documents its conversions go through, the unattended batch output, and the programs it starts
// afterwards. The program's answer works on the current model document and its main window;
// calyra-batch and the tests put their own answers over parts of it.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

class IBatchDocHost;

class IAutoVerifierHost {
 public:
  virtual ~IAutoVerifierHost() = default;

  // The folder of the program file, where the compare program is looked for.
  virtual std::filesystem::path GetModuleFolder() = 0;
  // The time of the report's first line.
  virtual std::time_t Now() = 0;

  virtual bool IsModelOpen() = 0;
  // The main window's new-document command; true when a model is open afterwards.
  virtual bool NewModel() = 0;
  virtual bool OpenModel(const std::string& path) = 0;
  virtual void ClearModified() = 0;
  // The main window's close command.
  virtual void CloseModel() = 0;
  // Whether the model library's text model utility is there.
  virtual bool HasTextModelUtil() = 0;
  // Reads a text model into the open model; false when it could not be read.
  virtual bool ImportTextModel(const std::string& path) = 0;
  // Writes the open model as a text model; false when it was not written.
  virtual bool ExportTextModel(const std::string& path) = 0;
  // Gives the open model the path (a recent file) and saves it there; false when not written.
  virtual bool SaveModelAs(const std::string& path) = 0;

  // Runs the batch output unattended over the files with the option words; it adds its lines
  // to the report. False when it reported errors (or did not run).
  virtual bool RunBatchOutput(const std::vector<std::string>& files, const std::vector<std::string>& words,
                              const std::string& reportPath) = 0;
  // Starts the compare program (argv[0] is its full path): -1 when it could not start, else 0,
  // or, where the host waits for it, its exit status (0: everything agreed).
  virtual int StartCompare(const std::vector<std::string>& argv) = 0;
  // Shows the report of a conversion.
  virtual void OpenReportViewer(const std::string& reportPath) = 0;
  // A run has come to its end: ends the program (bFailed: something failed or differed).
  virtual void EndProgram(bool bFailed) = 0;
};

// The program's answer: the current model document, the main window's commands, the batch
// output dialog run modally, the compare program started without waiting, the desktop's opener
// for the report, and the main window's exit (asked first when bAskBeforeExit).
class CAutoVerifierHost : public IAutoVerifierHost {
 public:
  // pDocs: the batch runs' documents (null: the program's own).
  explicit CAutoVerifierHost(IBatchDocHost* pDocs = nullptr, bool bAskBeforeExit = false);
  ~CAutoVerifierHost() override;

  std::filesystem::path GetModuleFolder() override;
  std::time_t Now() override;
  bool IsModelOpen() override;
  bool NewModel() override;
  bool OpenModel(const std::string& path) override;
  void ClearModified() override;
  void CloseModel() override;
  bool HasTextModelUtil() override;
  bool ImportTextModel(const std::string& path) override;
  bool ExportTextModel(const std::string& path) override;
  bool SaveModelAs(const std::string& path) override;
  bool RunBatchOutput(const std::vector<std::string>& files, const std::vector<std::string>& words,
                      const std::string& reportPath) override;
  int StartCompare(const std::vector<std::string>& argv) override;
  void OpenReportViewer(const std::string& reportPath) override;
  void EndProgram(bool bFailed) override;

  // The modal request's parameters that carry the unattended batch output, and their reading
  // (the lists one entry a line).
  static constexpr const char* kParamFiles = "autoFiles";
  static constexpr const char* kParamWords = "autoWords";
  static constexpr const char* kParamReport = "autoReport";
  static std::vector<std::string> SplitLines(const std::string& text);

 protected:
  IBatchDocHost& Docs();

 private:
  IBatchDocHost* m_pDocs;
  IBatchDocHost* m_pOwnDocs = nullptr;
  bool m_bAskBeforeExit;
};

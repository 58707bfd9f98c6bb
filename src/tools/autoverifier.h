// The automatic verifier: a regression check of the engines without a user. It reads a
// configuration file, mirrors the source folder of reference models into the target folder,
// turns every model into a model file there, lets the unattended batch output write each
// model's result-verify file, records everything in "Verify.rpt" and hands that report to the
// compare program. Three conversion modes turn text models into model files and back and show
// the report.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "autoverifierhost.h"

class CAutoVerifier {
 public:
  static constexpr const char* kCompareProgram = "calyra-xrv-compare";
  static constexpr const char* kReportName = "Verify.rpt";
  static constexpr const char* kModelExt = ".tvlq";
  static constexpr const char* kTextModelExt = ".kxf";

  // The settings of a configuration file.
  struct T_CONFIG {
    std::string strSrc, strTgt, strComp, strMode;
    std::vector<std::string> words;
    bool bUseBinary = false;
    bool bIncludeSubfolder = false;
  };

  // pHost null: the program's own answers.
  explicit CAutoVerifier(IAutoVerifierHost* pHost = nullptr);
  ~CAutoVerifier();
  CAutoVerifier(const CAutoVerifier&) = delete;
  CAutoVerifier& operator=(const CAutoVerifier&) = delete;

  // The whole run with the configuration file (a name in the program folder, else as given).
  // 0 when everything ran and nothing failed or differed, 1 otherwise; every problem was shown.
  int Run(const std::string& configName);

  // The settings of a configuration file's text, line by line.
  static T_CONFIG ParseConfig(const std::string& text);
  // The report's time text ("%Y/%m/%d  %H:%M:%S", local time; empty when it cannot be made).
  static std::string FormatTime(std::time_t t);

  // Of the last run: the settings, the inputs, the converted files, the report.
  const T_CONFIG& GetConfig() const { return m_cfg; }
  const std::vector<std::string>& GetInputFiles() const { return m_inputs; }
  const std::vector<std::string>& GetConvertedFiles() const { return m_converted; }
  const std::string& GetReportPath() const { return m_strReport; }

  // The searches: every file of the folder (not its sub-folders) whose extension is ext (case
  // ignored); the folder and every folder below it, depth first; and either over a tree.
  static bool FindInFolder(const std::filesystem::path& folder, const std::string& ext, std::vector<std::string>& list);
  static std::vector<std::filesystem::path> ListFolders(const std::filesystem::path& root);
  static bool FindFiles(const std::filesystem::path& folder, const std::string& ext, std::vector<std::string>& list,
                        bool bSubfolders);
  // Deletes the file; true when it no longer exists.
  static bool RemoveFile(const std::string& path);

 private:
  bool ReadConfig();
  bool CheckFolders();
  bool CollectInputs(const std::string& ext);
  bool DeleteOldResults();
  bool MirrorFolders();
  bool CreateReport();
  // The path below the target folder of a source file, with the new extension.
  std::string TargetPath(const std::string& source, const std::string& ext) const;
  void Log(const std::string& line);
  bool CopyModels();
  bool ConvertTextToModel();
  bool ConvertModelToText();
  void ResultLine(const char* direction);
  int Verify();
  int Convert();
  int RoundTrip();

  IAutoVerifierHost* m_pHost;
  IAutoVerifierHost* m_pOwnHost = nullptr;
  std::string m_strConfigName;
  T_CONFIG m_cfg;
  std::string m_strReport;
  std::vector<std::string> m_inputs;
  std::vector<std::string> m_converted;
  int m_nFailedFiles = 0;  // of the conversion under way
};

// The compare program's work: reads the automatic verifier's report (the source and target
// folders, the compare setting, the version and the list of target models that the batch
// output wrote), compares each target's result-verify file with the one of the same relative
// path and name below the source folder, line by line, and writes "Compare.rpt" beside the
// report. Numbers agree within the relative tolerance of the setting "RELTOL=<value>" (exactly
// without one); any other text must be equal, blanks aside.
#pragma once

#include <string>
#include <vector>

class CXrvCompare {
 public:
  static constexpr const char* kReportName = "Compare.rpt";
  enum EExit { EXIT_SAME = 0, EXIT_DIFFERENT = 1, EXIT_UNREADABLE = 2 };

  // What the verifier's report holds.
  struct T_REPORT {
    std::string strSrc, strTgt, strComp;
    std::vector<std::string> words;
    int nVersion = 0;
    std::vector<std::string> targets;
    bool bHasTargets = false;  // the list's start line was there
  };
  static T_REPORT ParseReport(const std::string& text);
  // The relative tolerance of the compare setting (0: exact); false when its value is no number.
  static bool ParseTolerance(const std::string& comp, double& tol);
  // Whether two lines agree; the tokens are numbers and single other characters, blanks aside.
  static bool LinesAgree(const std::string& a, const std::string& b, double tol);

  // The whole program on the report; answers the exit status. The lines of "Compare.rpt" are
  // kept for the caller as well.
  int Run(const std::string& reportPath);
  const std::vector<std::string>& GetLines() const { return m_lines; }

  // Compares one pair of files; empty when they agree, else what differs. The remark line that
  // carries the day a file was written (";  Date : ...") is not compared.
  static std::string CompareFiles(const std::string& ref, const std::string& out, double tol);

 private:
  std::vector<std::string> m_lines;
};

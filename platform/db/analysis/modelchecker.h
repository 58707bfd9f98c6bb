// The analysis-model check: a table of checks over the analysis model (the result database) and
// the model (the modelling database) that finds what would make an analysis fail or mislead.
// Each finding is one line in the message window with the model's member or node number; the
// members and nodes at fault replace the selection; a summary line counts errors and warnings.
// docs/results.md ("Model check") lists the checks.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDBDoc;
class CViewCtrl;
class DB_CDataBase;

enum class ECheckSeverity { Error, Warning };

// One finding of one check.
struct T_CHECK_FINDING {
  int nCheckId = 0;
  std::vector<std::string> args;  // the arguments of the check's text (model numbers, C locale)
  std::vector<UINT> membs;        // the modelling members it names
  std::vector<UINT> ponts;        // the modelling nodes it names
};

class CCheckModel;

class CAnalysisModelChecker {
 public:
  // A check: adds its findings, in the order of the model's numbers.
  using CheckFn = void (*)(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out);
  struct T_CHECK {
    int nId;
    ECheckSeverity eSeverity;
    const char* szTextKey;  // the line's text; "%s" takes the finding's arguments in order
    CheckFn fn;
  };
  // Every check, in the order they run and print (errors first).
  static std::span<const T_CHECK> GetChecks();
  static const T_CHECK* FindCheck(int nId);

  CAnalysisModelChecker(const DB_CDataBase* pModel, const DB_CDataBase* pPost);
  ~CAnalysisModelChecker();

  // Runs every check; the findings in table order.
  const std::vector<T_CHECK_FINDING>& Run();
  const std::vector<T_CHECK_FINDING>& GetFindings() const { return m_findings; }
  int GetErrorCount() const;
  int GetWarningCount() const;

  // The text of a finding, and its line with the "[오류] " or "[경고] " prefix.
  static std::string GetText(const T_CHECK_FINDING& f);
  static std::string GetLine(const T_CHECK_FINDING& f);
  // The summary line.
  static std::string GetSummaryLine(int nErrors, int nWarnings);
  // Prints a line per finding, then the summary.
  void Print() const;
  // The members and nodes the findings name, errors first, each once, in finding order.
  void GetNamed(std::vector<UINT>& membs, std::vector<UINT>& ponts) const;
  // Puts the named members and nodes in place of the selection (code 6 through the selection's
  // handler); leaves it alone when nothing is named. TRUE when the selection changed.
  BOOL Select(CViewCtrl* pViewCtrl) const;

  // The check of the open document, synchronous: a generation first when the analysis model is
  // older than the model (silent), then the checks, their lines, the selection and the summary.
  // TRUE exactly when no error was found (a failed generation counts as one).
  static BOOL CheckDocument(CDBDoc* pDoc);

 private:
  const DB_CDataBase* m_pModel;
  const DB_CDataBase* m_pPost;
  std::vector<T_CHECK_FINDING> m_findings;
};

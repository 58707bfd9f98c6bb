// A small scoped profiler: while profiling is on, every CProfiler guard adds one call and the
// time from its construction to the end of its scope to the entry of its name. The results
// (name, calls, total time) are printed line by line through a CProfilePrinterAdaptor.
// Profiling is off until started; guards made while it is off record nothing.
#pragma once

#include <string>
#include <vector>

#include "types.h"

// Where printed profiler results go. BeforePrint answering FALSE prints nothing.
class CProfilePrinterAdaptor {
 public:
  virtual ~CProfilePrinterAdaptor() = default;
  virtual BOOL BeforePrint() { return TRUE; }
  virtual void PrintLine(const std::string& line) = 0;
  virtual void AfterPrint() {}
};

class CProfileMgr {
 public:
  struct Entry {
    std::string name;
    long nCalls = 0;
    double dSeconds = 0.0;
  };

  static void StartProfilingST();
  static void StopProfilingST();
  static bool IsProfilingST();
  // Forgets every entry; profiling stays on or off as it was.
  static void ClearProfileDataST();
  // One call of the named scope lasting dSeconds; ignored while profiling is off.
  static void AddST(const std::string& name, double dSeconds);
  // The entries in the order their names were first recorded.
  static std::vector<Entry> GetEntriesST();
  // A heading line, one line per entry and a closing line.
  static void PrintST(CProfilePrinterAdaptor& printer);
};

class CProfiler {
 public:
  explicit CProfiler(std::string name);
  ~CProfiler();
  CProfiler(const CProfiler&) = delete;
  CProfiler& operator=(const CProfiler&) = delete;

 private:
  std::string m_name;
  double m_dStart = 0.0;
  bool m_bActive = false;
};

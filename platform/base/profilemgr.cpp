/*
 * Collects call counts and total times by scope name in one process-wide table behind a mutex. A
 * CProfiler made while profiling is on reads the clock at both ends of its life and passes the
 * difference to AddST, which adds it to the entry of that name. PrintST works on a copy of the
 * table.
 */
#include "profilemgr.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace {

struct ProfileState {
  std::mutex mutex;
  bool bOn = false;
  std::vector<CProfileMgr::Entry> entries;
};

ProfileState& State() {
  static ProfileState state;
  return state;
}

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void CProfileMgr::StartProfilingST() {
  std::lock_guard lock(State().mutex);
  State().bOn = true;
}

void CProfileMgr::StopProfilingST() {
  std::lock_guard lock(State().mutex);
  State().bOn = false;
}

bool CProfileMgr::IsProfilingST() {
  std::lock_guard lock(State().mutex);
  return State().bOn;
}

void CProfileMgr::ClearProfileDataST() {
  std::lock_guard lock(State().mutex);
  State().entries.clear();
}

void CProfileMgr::AddST(const std::string& name, double dSeconds) {
  std::lock_guard lock(State().mutex);
  // A guard made before StopProfilingST but ending after it is dropped here.
  if (!State().bOn) return;
  for (Entry& e : State().entries) {
    if (e.name == name) {
      ++e.nCalls;
      e.dSeconds += dSeconds;
      return;
    }
  }
  State().entries.push_back(Entry{name, 1, dSeconds});
}

std::vector<CProfileMgr::Entry> CProfileMgr::GetEntriesST() {
  std::lock_guard lock(State().mutex);
  return State().entries;
}

void CProfileMgr::PrintST(CProfilePrinterAdaptor& printer) {
  if (!printer.BeforePrint()) return;
  char line[512];
  std::snprintf(line, sizeof line, "%-32s %10s %14s", "Name", "Calls", "Total (s)");
  printer.PrintLine(line);
  // The copy is taken once and the lock released, so PrintLine may run profiled code without a
  // deadlock.
  for (const Entry& e : GetEntriesST()) {
    // to_chars writes the seconds with a point whatever the program's locale.
    char secs[64];
    auto res = std::to_chars(secs, secs + sizeof secs - 1, e.dSeconds, std::chars_format::fixed, 6);
    *res.ptr = '\0';
    std::snprintf(line, sizeof line, "%-32s %10ld %14s", e.name.c_str(), e.nCalls, secs);
    printer.PrintLine(line);
  }
  printer.PrintLine("End of profile");
  printer.AfterPrint();
}

CProfiler::CProfiler(std::string name) : m_name(std::move(name)) {
  // This is decided once: a guard made while profiling is off records nothing, even if profiling
  // starts before its scope ends.
  m_bActive = CProfileMgr::IsProfilingST();
  if (m_bActive) m_dStart = NowSeconds();
}

CProfiler::~CProfiler() {
  // The time is taken before AddST locks, so waiting for the mutex is not counted.
  if (m_bActive) CProfileMgr::AddST(m_name, NowSeconds() - m_dStart);
}

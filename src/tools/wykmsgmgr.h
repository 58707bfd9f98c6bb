// The bounded collector of the error lines of a batch run: it keeps the first lines of a run
// and drops the rest (the caller still counts them), and at the end of the run hands what it
// kept to the message output.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CWykMsgMgr {
 public:
  static constexpr int kCapacity = 200;

  CWykMsgMgr() = default;
  virtual ~CWykMsgMgr() = default;
  CWykMsgMgr(const CWykMsgMgr&) = delete;
  CWykMsgMgr& operator=(const CWykMsgMgr&) = delete;

  // Appends the line while fewer than kCapacity lines are held; drops it otherwise.
  void AddLine(const std::string& text);
  // Formats printf-style in the C locale, then appends as AddLine.
  void AddFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  // Hands every kept line, oldest first, to the output (the message window unless one is
  // set); the lines stay until Clear.
  void Flush() const;
  void Clear() { m_lines.clear(); }

  // Where Flush sends the lines; empty: the message window.
  void SetOutput(std::function<void(const std::string&)> fn) { m_output = std::move(fn); }

  const std::vector<std::string>& GetLines() const { return m_lines; }
  int GetCapacity() const { return kCapacity; }

 private:
  std::vector<std::string> m_lines;
  std::function<void(const std::string&)> m_output;
};

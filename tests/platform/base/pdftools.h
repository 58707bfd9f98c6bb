// Reading PDF files back in tests with the poppler tools: page sizes (pdfinfo), text (pdftotext)
// and a grey rendering (pdftoppm).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// The standard output of the program run with the arguments (no shell); empty when it failed.
inline std::string RunForOutput(const std::vector<std::string>& argv) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// The text of each page of the file, in page order.
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf) {
  const std::string info = RunForOutput({"pdfinfo", pdf.string()});
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return {};
  const int nPages = std::stoi(info.substr(at + 6));
  std::vector<std::string> texts;
  for (int i = 1; i <= nPages; ++i) {
    std::string t = RunForOutput({"pdftotext", "-f", std::to_string(i), "-l", std::to_string(i), pdf.string(), "-"});
    while (!t.empty() && (t.back() == '\n' || t.back() == '\f' || t.back() == ' ')) t.pop_back();
    texts.push_back(t);
  }
  return texts;
}

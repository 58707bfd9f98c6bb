// Modal requests answered per kind from a script, for the dialog-driven commands' tests.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"

// Answers modal requests per kind in order (IDCANCEL when none is left; message boxes IDOK)
// and records every request: message texts, and the fields each dialog was shown with.
struct ScriptedModal {
  // Installed after the fixture's own handler.
  void Install() {
    SetModalHandler([this](const ModalRequest& r) {
      log.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      if (r.kind == "MessageBox") return ModalResult{IDOK, {}, {}};
      shown[r.kind].push_back(r.params);
      auto& q = answers[r.kind];
      if (q.empty()) return ModalResult{IDCANCEL, {}, {}};
      ModalResult a = q.front();
      q.pop_front();
      return a;
    });
  }
  void Answer(const std::string& kind, int code, std::map<std::string, std::string> values = {}) {
    answers[kind].push_back(ModalResult{code, {}, std::move(values)});
  }
  bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
  std::map<std::string, std::deque<ModalResult>> answers;
  std::map<std::string, std::vector<std::map<std::string, std::string>>> shown;
  std::vector<std::string> log;
};


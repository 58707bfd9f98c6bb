// Answers the dialogs' requests from a script, kind by kind, and keeps what each showed.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"

// Construction swaps in a modal handler and destruction puts the previous one back, so an instance
// must be alive whenever a tested dialog opens. The handler holds this, and a copy would restore
// the old handler a second time, hence no copying.
class CScriptedDialogs {
 public:
  CScriptedDialogs() {
    m_old = SetModalHandler([this](const ModalRequest& req) {
      shown[req.kind].push_back(req.params);
      auto& queue = m_answers[req.kind];
      // The request is already recorded here, so unanswered ones show up too. A dialog that asks
      // again ends once its answers run out.
      if (queue.empty()) return ModalResult{};  // cancelled
      ModalResult r = queue.front();
      queue.pop_front();
      return r;
    });
  }
  ~CScriptedDialogs() { SetModalHandler(std::move(m_old)); }
  CScriptedDialogs(const CScriptedDialogs&) = delete;
  CScriptedDialogs& operator=(const CScriptedDialogs&) = delete;

  void Answer(const std::string& kind, int code, std::map<std::string, std::string> values = {},
              std::string path = {}) {
    ModalResult r;
    r.code = code;
    r.values = std::move(values);
    r.path = std::move(path);
    m_answers[kind].push_back(r);
  }

  std::map<std::string, std::vector<std::map<std::string, std::string>>> shown;

 private:
  ModalHandler m_old;
  std::map<std::string, std::deque<ModalResult>> m_answers;
};

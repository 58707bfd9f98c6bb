// Recorders the tests share: the lines written to the message output and the update broadcasts
// of the model database.
#pragma once

#include <string>
#include <vector>

#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"

struct RecPrinter : CMsgPrinter {
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// The update codes and hint texts broadcast while it lives.
struct Listener : CDBUpdateConnector {
  std::vector<long> codes;
  std::vector<std::string> hints;
  void OnUpdate(CView*, long code, CObject* hint) override {
    codes.push_back(code);
    if (auto* h = dynamic_cast<T_UPDATE_HINT*>(hint)) hints.push_back(h->strHint);
  }
};

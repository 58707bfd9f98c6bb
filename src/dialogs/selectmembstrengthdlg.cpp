/*
 * Runs the range dialog as a request loop: DoModal sends the current range as texts, and Accept
 * parses the answer and stores both ends together or neither.
 */
#include "selectmembstrengthdlg.h"

#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/unitvaluetext.h"

namespace {

// An infinite or NaN end is refused here, since a NaN would slip through the order test in Accept.
bool ParseRatio(const std::string& text, double& d) {
  return CUnitValueText::Parse(CUnitValueText::kUnitNone, text, d) && std::isfinite(d);
}

}  // namespace

BOOL CCmdSelectMembStrengthDlg::Accept(const std::string& from, const std::string& to) {
  double dFrom = 0.0, dTo = 0.0;
  // Equal ends pass, so 0.8 to 0.8 selects exactly that ratio.
  if (!ParseRatio(from, dFrom) || !ParseRatio(to, dTo) || dFrom > dTo) return FALSE;
  m_dFrom = dFrom;
  m_dTo = dTo;
  return TRUE;
}

int CCmdSelectMembStrengthDlg::DoModal() {
  ModalRequest req;
  req.kind = kClassName;
  req.params["groupKey"] = std::to_string(m_nGroupK);
  req.params["posX"] = std::to_string(m_nPosX);
  req.params["posY"] = std::to_string(m_nPosY);
  req.params["from"] = FormatC("%g", m_dFrom);
  req.params["to"] = FormatC("%g", m_dTo);
  for (;;) {
    const ModalResult r = RunModal(req);
    if (r.code != IDOK) return IDCANCEL;
    const std::string from = r.values.count("from") ? r.values.at("from") : std::string();
    const std::string to = r.values.count("to") ? r.values.at("to") : std::string();
    if (Accept(from, to)) return IDOK;
    // The refused texts go back as typed, while the members keep the last valid range.
    req.params["from"] = from;
    req.params["to"] = to;
  }
}

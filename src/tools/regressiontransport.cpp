/*
 * Keeps one process-wide pointer to the transport in use, null until Set is called, without owning
 * it.
 */
#include "regressiontransport.h"

namespace {
IRegressionTransport*& CurrentTransport() {
  static IRegressionTransport* p = nullptr;
  return p;
}
}  // namespace

IRegressionTransport* IRegressionTransport::Get() { return CurrentTransport(); }

void IRegressionTransport::Set(IRegressionTransport* pTransport) { CurrentTransport() = pTransport; }

// The design service's agency "dgn" while the program has no design engine of its own: every
// request answers 0 ("no"), and the key lists of requests 10 (groups with steel base plates) and
// 16 (bolted connections) come back empty. An agency that is not registered answers -1, which a
// caller asking yes or no (request 33: is the girder listed) would take as yes.
#pragma once

#include "platform/base/services.h"

class CServiceAgencyDgn : public CServiceAgency {
 public:
  static constexpr const char* kName = "dgn";

  // pIn: request 10 and 16, the std::vector<UINT> to fill; 31 and 33, the key asked about.
  int Request(int nCode, void* pIn, void* pOut) override;

  // Registers a new agency with the service registry under "dgn".
  static void Register();
};

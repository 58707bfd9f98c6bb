// The model document of the program.
#pragma once

#include "platform/db/dbdoc.h"

class COvraDoc : public CDBDoc {
  DECLARE_DYNAMIC(COvraDoc)

 public:
  COvraDoc() = default;
};

#include "ovradoc.h"

IMPLEMENT_DYNCREATE(COvraDoc, CDBDoc)

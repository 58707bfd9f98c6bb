/*
 * Holds the process's single font utility, constructed on the first GetInstance call.
 */
#include "fontutil.h"

CFontUtil* CFontUtil::GetInstance() {
  static CFontUtil instance;
  return &instance;
}

/*
 * Trims glibc's heap through malloc_trim; with other C libraries it does nothing.
 */
#include "heaprelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeHeapMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Gives the heap's free pages back to the system. Once a large block has been freed, the C
// library's allocator hardly ever trims its heap again, so after a large piece of work the
// process would go on holding the work's freed memory; the work calls this when it is done.
#pragma once

void ReturnFreeHeapMemory();

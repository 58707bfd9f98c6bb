// The factorisation library is loaded the first time a factorisation needs it, not with the
// program: it and what it pulls in (the BLAS, LAPACK and OpenMP run-times) take a good share of
// the program's start, and most sessions never analyse.
#pragma once

// An entry point of the loaded library or of a library it pulls in; null when the library
// cannot be loaded or has no such name. The first call loads the library.
void* CholmodLibrarySymbol(const char* name);

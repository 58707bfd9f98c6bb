/*
 * Wraps the solver's CHOLMOD calls around a table of function pointers that is filled once, on
 * first use. Each wrapper asks Library() for the table and either passes its arguments on
 * unchanged or returns a failure value. The releasing calls report success instead, so a caller's
 * clean-up path works the same with or without the library.
 */
#include "cholmodlib.h"

#include <cholmod.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/base/sharedlibrary.h"

// The few entry points the factorisation calls are defined here and forwarded to the library,
// which is opened on the first call. When it cannot be opened every call fails the way the
// library reports a missing module (CHOLMOD_NOT_INSTALLED): no factor, no solution.

namespace {

// decltype takes each signature from cholmod.h, so the pointers follow the header's declarations.
struct CLibrary {
  void* handle = nullptr;
  decltype(&cholmod_start) start = nullptr;
  decltype(&cholmod_finish) finish = nullptr;
  decltype(&cholmod_analyze) analyze = nullptr;
  decltype(&cholmod_factorize_p) factorize_p = nullptr;
  decltype(&cholmod_solve) solve = nullptr;
  decltype(&cholmod_free_dense) free_dense = nullptr;
  decltype(&cholmod_free_factor) free_factor = nullptr;

  bool Loaded() const { return handle != nullptr; }
};

const CLibrary& Library() {
  // A function-local static is initialised once, even with several threads calling. A failed load
  // is kept as well, so later calls do not try again.
  static const CLibrary s_lib = calyra::OpenSharedLibrary<CLibrary>(CALYRA_CHOLMOD_SONAME, [](void* h, CLibrary& lib) {
    using calyra::ResolveSymbol;
    // The chain stops at the first name that does not resolve and then yields false.
    return ResolveSymbol(h, "cholmod_start", lib.start) &&
           ResolveSymbol(h, "cholmod_finish", lib.finish) &&
           ResolveSymbol(h, "cholmod_analyze", lib.analyze) &&
           ResolveSymbol(h, "cholmod_factorize_p", lib.factorize_p) &&
           ResolveSymbol(h, "cholmod_solve", lib.solve) &&
           ResolveSymbol(h, "cholmod_free_dense", lib.free_dense) &&
           ResolveSymbol(h, "cholmod_free_factor", lib.free_factor);
  });
  return s_lib;
}

void NotInstalled(cholmod_common* c) {
  if (c != nullptr) c->status = CHOLMOD_NOT_INSTALLED;
}

}  // namespace

void* CholmodLibrarySymbol(const char* name) {
  const CLibrary& lib = Library();
  // dlsym on a library's handle also searches the libraries it depends on.
  return lib.Loaded() ? ::dlsym(lib.handle, name) : nullptr;
}

extern "C" {

int cholmod_start(cholmod_common* c) {
  if (Library().Loaded()) return Library().start(c);
  if (c != nullptr) {
    // Gives the caller defined contents although the real start never ran. The status has to be
    // set afterwards, or the memset would wipe it.
    std::memset(c, 0, sizeof *c);
    NotInstalled(c);
  }
  return 0;
}

int cholmod_finish(cholmod_common* c) { return Library().Loaded() ? Library().finish(c) : 1; }

cholmod_factor* cholmod_analyze(cholmod_sparse* a, cholmod_common* c) {
  if (Library().Loaded()) return Library().analyze(a, c);
  NotInstalled(c);
  return nullptr;
}

int cholmod_factorize_p(cholmod_sparse* a, double beta[2], int* fset, size_t fsize, cholmod_factor* l,
                        cholmod_common* c) {
  if (Library().Loaded()) return Library().factorize_p(a, beta, fset, fsize, l, c);
  NotInstalled(c);
  return 0;
}

cholmod_dense* cholmod_solve(int sys, cholmod_factor* l, cholmod_dense* b, cholmod_common* c) {
  if (Library().Loaded()) return Library().solve(sys, l, b, c);
  NotInstalled(c);
  return nullptr;
}

int cholmod_free_dense(cholmod_dense** x, cholmod_common* c) {
  // Without the library no matrix can have come from cholmod_solve here, so there is nothing to
  // release and *x is left alone.
  return Library().Loaded() ? Library().free_dense(x, c) : 1;
}

int cholmod_free_factor(cholmod_factor** l, cholmod_common* c) {
  return Library().Loaded() ? Library().free_factor(l, c) : 1;
}

}  // extern "C"

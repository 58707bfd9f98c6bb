// A shared library the program opens by its run-time name when it first needs it, not with the
// program, and the entry points it takes from it.
#pragma once

#include <dlfcn.h>

namespace calyra {

// The library's entry point of that name, as a function of type F; false (fn null) when the
// library has none.
template <class F>
bool ResolveSymbol(void* handle, const char* name, F& fn) {
  fn = reinterpret_cast<F>(::dlsym(handle, name));
  return fn != nullptr;
}

// Opens the library into a table of its entry points (a Lib with a member handle): resolve
// takes the entry points into the table and answers whether it found them all. An empty table
// (a null handle, the library closed again) when the library cannot be opened or lacks one.
template <class Lib, class Resolve>
Lib OpenSharedLibrary(const char* soname, Resolve&& resolve) {
  Lib lib;
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return lib;
  if (!resolve(handle, lib)) {
    ::dlclose(handle);
    return Lib{};
  }
  lib.handle = handle;
  return lib;
}

}  // namespace calyra

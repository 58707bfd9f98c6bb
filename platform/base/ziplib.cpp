/*
 * Defines libzip's entry points under their own names and passes each call on to the function of
 * that name in a shared library opened at run time. The first call, through a wrapper or
 * ZipLibraryLoaded, makes Library() open it and fill one constant table of function pointers,
 * which later calls share. Each wrapper checks Loaded() before it uses a pointer, since the
 * pointers start out null. Without the library, the wrappers that return something give a failure
 * value, and the void ones do nothing or zero the caller's struct.
 */
#include "ziplib.h"

#include <zip.h>

#include <cstring>

#include "platform/base/sharedlibrary.h"

namespace {

// The pointer types come from the declarations in zip.h, so a signature that differs there shows
// up when the wrappers are compiled. A further entry point needs a pointer here, a ResolveSymbol
// line in Library() and a wrapper below.
struct CLibrary {
  void* handle = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_open) open = nullptr;
  decltype(&zip_get_num_entries) get_num_entries = nullptr;
  decltype(&zip_stat_init) stat_init = nullptr;
  decltype(&zip_stat_index) stat_index = nullptr;
  decltype(&zip_fopen_index) fopen_index = nullptr;
  decltype(&zip_fread) fread = nullptr;
  decltype(&zip_fclose) fclose = nullptr;
  decltype(&zip_error_init) error_init = nullptr;
  decltype(&zip_source_buffer_create) source_buffer_create = nullptr;
  decltype(&zip_source_keep) source_keep = nullptr;
  decltype(&zip_open_from_source) open_from_source = nullptr;
  decltype(&zip_source_free) source_free = nullptr;
  decltype(&zip_source_buffer) source_buffer = nullptr;
  decltype(&zip_file_add) file_add = nullptr;
  decltype(&zip_file_set_mtime) file_set_mtime = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_source_stat) source_stat = nullptr;
  decltype(&zip_source_open) source_open = nullptr;
  decltype(&zip_source_read) source_read = nullptr;
  decltype(&zip_source_close) source_close = nullptr;

  // Looks at the handle alone, so the wrappers rely on a set handle meaning that the pointers are
  // set too.
  bool Loaded() const { return handle != nullptr; }
};

const CLibrary& Library() {
  // A local static is initialised once, even when several threads arrive together. A failed open
  // is kept as well: later calls see the same empty table and do not try again.
  static const CLibrary s_lib = calyra::OpenSharedLibrary<CLibrary>(CALYRA_LIBZIP_SONAME, [](void* h, CLibrary& lib) {
    using calyra::ResolveSymbol;
    // The names looked up are also those of the wrappers below, so the search has to go through h;
    // a pointer to a wrapper would make it call itself. The chain stops at the first name that
    // fails, and the lambda then answers false.
    return ResolveSymbol(h, "zip_discard", lib.discard) &&
           ResolveSymbol(h, "zip_open", lib.open) &&
           ResolveSymbol(h, "zip_get_num_entries", lib.get_num_entries) &&
           ResolveSymbol(h, "zip_stat_init", lib.stat_init) &&
           ResolveSymbol(h, "zip_stat_index", lib.stat_index) &&
           ResolveSymbol(h, "zip_fopen_index", lib.fopen_index) &&
           ResolveSymbol(h, "zip_fread", lib.fread) &&
           ResolveSymbol(h, "zip_fclose", lib.fclose) &&
           ResolveSymbol(h, "zip_error_init", lib.error_init) &&
           ResolveSymbol(h, "zip_source_buffer_create", lib.source_buffer_create) &&
           ResolveSymbol(h, "zip_source_keep", lib.source_keep) &&
           ResolveSymbol(h, "zip_open_from_source", lib.open_from_source) &&
           ResolveSymbol(h, "zip_source_free", lib.source_free) &&
           ResolveSymbol(h, "zip_source_buffer", lib.source_buffer) &&
           ResolveSymbol(h, "zip_file_add", lib.file_add) &&
           ResolveSymbol(h, "zip_file_set_mtime", lib.file_set_mtime) &&
           ResolveSymbol(h, "zip_close", lib.close) &&
           ResolveSymbol(h, "zip_source_stat", lib.source_stat) &&
           ResolveSymbol(h, "zip_source_open", lib.source_open) &&
           ResolveSymbol(h, "zip_source_read", lib.source_read) &&
           ResolveSymbol(h, "zip_source_close", lib.source_close);
  });
  return s_lib;
}

}  // namespace

// The table never changes once made, so the answer stays the same for the rest of the run.
bool ZipLibraryLoaded() { return Library().Loaded(); }

extern "C" {

// Without the library zip_open and zip_open_from_source give null, so there is no archive to
// release.
void zip_discard(zip_t* z) {
  if (Library().Loaded()) Library().discard(z);
}

zip_t* zip_open(const char* path, int flags, int* errorp) {
  if (Library().Loaded()) return Library().open(path, flags, errorp);
  // Callers may pass null for errorp, as libzip allows, so it is checked before the code is
  // stored.
  if (errorp != nullptr) *errorp = ZIP_ER_INTERNAL;
  return nullptr;
}

zip_int64_t zip_get_num_entries(zip_t* z, zip_flags_t flags) {
  // The count is signed: with -1, a loop that runs while a signed index is below it does nothing.
  return Library().Loaded() ? Library().get_num_entries(z, flags) : -1;
}

// Zeroing clears the valid mask too, so no field of the struct counts as filled in.
void zip_stat_init(zip_stat_t* st) {
  if (Library().Loaded())
    Library().stat_init(st);
  else
    std::memset(st, 0, sizeof *st);
}

int zip_stat_index(zip_t* z, zip_uint64_t index, zip_flags_t flags, zip_stat_t* st) {
  return Library().Loaded() ? Library().stat_index(z, index, flags, st) : -1;
}

zip_file_t* zip_fopen_index(zip_t* z, zip_uint64_t index, zip_flags_t flags) {
  return Library().Loaded() ? Library().fopen_index(z, index, flags) : nullptr;
}

zip_int64_t zip_fread(zip_file_t* f, void* buf, zip_uint64_t n) {
  // A result of 0 would read as the end of the entry, so failure has to be -1.
  return Library().Loaded() ? Library().fread(f, buf, n) : -1;
}

// zip_fclose reports failure as a positive error code, not as -1 like the other int calls here.
int zip_fclose(zip_file_t* f) { return Library().Loaded() ? Library().fclose(f) : ZIP_ER_INTERNAL; }

// Returns nothing, so it cannot report a missing library; the zeroed error reads as no error until
// a later call, such as zip_source_buffer_create, stores its code.
void zip_error_init(zip_error_t* error) {
  if (Library().Loaded())
    Library().error_init(error);
  else
    std::memset(error, 0, sizeof *error);
}

zip_source_t* zip_source_buffer_create(const void* data, zip_uint64_t len, int freep, zip_error_t* error) {
  if (Library().Loaded()) return Library().source_buffer_create(data, len, freep, error);
  // The data is not touched on this path, whatever freep says, so it still belongs to the caller.
  if (error != nullptr) error->zip_err = ZIP_ER_INTERNAL;
  return nullptr;
}

void zip_source_keep(zip_source_t* src) {
  if (Library().Loaded()) Library().source_keep(src);
}

zip_t* zip_open_from_source(zip_source_t* src, int flags, zip_error_t* error) {
  if (Library().Loaded()) return Library().open_from_source(src, flags, error);
  // No archive has taken over src here, so the caller's reference is still the caller's to
  // release.
  if (error != nullptr) error->zip_err = ZIP_ER_INTERNAL;
  return nullptr;
}

void zip_source_free(zip_source_t* src) {
  if (Library().Loaded()) Library().source_free(src);
}

zip_source_t* zip_source_buffer(zip_t* z, const void* data, zip_uint64_t len, int freep) {
  return Library().Loaded() ? Library().source_buffer(z, data, len, freep) : nullptr;
}

zip_int64_t zip_file_add(zip_t* z, const char* name, zip_source_t* src, zip_flags_t flags) {
  // A valid index starts at 0, hence -1 for failure; libzip takes over src only when the add
  // succeeds.
  return Library().Loaded() ? Library().file_add(z, name, src, flags) : -1;
}

int zip_file_set_mtime(zip_t* z, zip_uint64_t index, time_t mtime, zip_flags_t flags) {
  return Library().Loaded() ? Library().file_set_mtime(z, index, mtime, flags) : -1;
}

int zip_close(zip_t* z) { return Library().Loaded() ? Library().close(z) : -1; }

int zip_source_stat(zip_source_t* src, zip_stat_t* st) {
  return Library().Loaded() ? Library().source_stat(src, st) : -1;
}

int zip_source_open(zip_source_t* src) { return Library().Loaded() ? Library().source_open(src) : -1; }

zip_int64_t zip_source_read(zip_source_t* src, void* buf, zip_uint64_t n) {
  return Library().Loaded() ? Library().source_read(src, buf, n) : -1;
}

int zip_source_close(zip_source_t* src) { return Library().Loaded() ? Library().source_close(src) : -1; }

}  // extern "C"

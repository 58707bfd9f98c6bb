// Whether a shared library whose file name contains the given text is loaded in this process.
#pragma once

#include <link.h>

#include <cstring>

inline bool IsLibraryLoaded(const char* namePart) {
  return dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void* part) {
               return info->dlpi_name != nullptr && std::strstr(info->dlpi_name, static_cast<const char*>(part)) != nullptr
                          ? 1
                          : 0;
             },
             const_cast<char*>(namePart)) != 0;
}

// The zip library is loaded the first time an office file is read or written, not with the
// program: it and what it pulls in (the encryption and bzip2 libraries) took a good share of the
// program's start, and most sessions write no office file.
//
// The entry points the office packages call are defined in ziplib.cpp and forwarded to the
// library. When it cannot be opened every call fails the way the library fails: no archive, no
// source, an error code.
#pragma once

// Whether the library is open; the first call opens it.
bool ZipLibraryLoaded();

// The program's locale: the user's for everything but numbers, so that the toolkit's own texts
// follow the desktop while every number the program writes or reads stays in the C format.
#pragma once

namespace calyra {

// Sets the process locale: setlocale(LC_ALL, "") and then LC_NUMERIC "C"; when the user's locale
// cannot be set or is not UTF-8, C.UTF-8 (or "C" where even that is missing) with the same C
// numbers. True when the user's locale was taken. Call it before the toolkit starts and again
// after, in case the toolkit set the locale from the environment itself.
bool SetUpProgramLocale();

}  // namespace calyra

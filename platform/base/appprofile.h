// The profile key of a section of the program's settings: the application's registry key (the
// program's default when no application object exists, as in tests) and the section.
#pragma once

#include <string>

std::string GetAppProfileKey(const std::string& section);

// The start page's picture cache: the preview pictures of the listed model files, copied into
// the user's own cache folder under names that are new on every refresh.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

// One reading of the clock: the local date and time and a millisecond tick count.
struct T_CLOCK_READING {
  std::tm local{};
  unsigned long long tick = 0;
};
using StartPageClock = std::function<T_CLOCK_READING()>;
// The system's clock (local time, and milliseconds of the monotonic clock).
T_CLOCK_READING ReadSystemClock();

// "<$XDG_CACHE_HOME, else ~/.cache>/velor OvraKR/RecentFileImages".
std::filesystem::path GetRecentImageFolder();

// Deletes every file named "*.png" in the folder (not in its sub-folders); failures are ignored.
void DeleteCachedImages(const std::filesystem::path& folder);

// A name prefix + "%04d%02d%02d%02d%02d%02d" + "-" + tick + extension that no file of the folder
// has: while one has it, the clock is read again.
std::string MakeUniqueImageName(const std::filesystem::path& folder, const std::string& prefix,
                                const std::string& extension, const StartPageClock& clock);

// Writes the model file's preview picture into the folder (made, with its parents and only for
// its owner, when missing) as a new PNG file and returns its full path; empty when the file has
// no picture or the picture file cannot be written. Throws std::runtime_error when the model
// file cannot be opened for reading.
std::string SavePreviewImage(const std::string& modelPath, const std::filesystem::path& folder,
                             const StartPageClock& clock = ReadSystemClock);

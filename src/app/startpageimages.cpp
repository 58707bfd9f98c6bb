/*
 * Finds the picture folder from the environment, empties it of PNG files, and writes one model
 * file's preview into it per call. SavePreviewImage ties the steps together: folder, model file,
 * preview bytes, free name, output file. No state is kept between calls; the clock comes in as a
 * function.
 */
#include "startpageimages.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "src/app/imagefileinfo.h"

namespace fs = std::filesystem;

T_CLOCK_READING ReadSystemClock() {
  T_CLOCK_READING r;
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &r.local);
  r.tick = static_cast<unsigned long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  return r;
}

fs::path GetRecentImageFolder() {
  fs::path base;
  // Only an absolute XDG_CACHE_HOME counts; a relative or empty one falls through to HOME, then to
  // the temporary folder.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
    base = cache;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".cache";
  else
    base = fs::temp_directory_path();
  return base / "velor OvraKR" / "RecentFileImages";
}

void DeleteCachedImages(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The status is that of a link itself, so a link to a folder counts as a file and only the
    // link is removed.
    const fs::file_status st = it->symlink_status(ec);
    if (ec || fs::is_directory(st)) continue;
    if (it->path().extension() != ".png") continue;
    std::error_code removeError;
    fs::remove(it->path(), removeError);
  }
}

std::string MakeUniqueImageName(const fs::path& folder, const std::string& prefix, const std::string& extension,
                                const StartPageClock& clock) {
  for (;;) {
    const T_CLOCK_READING r = clock();
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as "202401".
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d-%llu", r.local.tm_year + 1900, r.local.tm_mon + 1,
                  r.local.tm_mday, r.local.tm_hour, r.local.tm_min, r.local.tm_sec, r.tick);
    std::string name = prefix + stamp + extension;
    std::error_code ec;
    // A dangling link counts as taken too. The clock must move on between readings, or a taken
    // name repeats forever.
    if (!fs::exists(fs::symlink_status(folder / name, ec))) return name;
  }
}

namespace {

// Makes the folder and every missing parent, each readable only by its owner.
bool MakeOwnerFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeOwnerFolder(folder.parent_path()))
    return false;
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  // mkdir also fails when another process has just made the folder, which is still a success here.
  return fs::is_directory(folder, ec);
}

}  // namespace

std::string SavePreviewImage(const std::string& modelPath, const fs::path& folder, const StartPageClock& clock) {
  MakeOwnerFolder(folder);
  std::error_code ec;
  std::ifstream in;
  // Opening a directory as a stream can succeed on Linux, so it is ruled out first and ends in the
  // throw below.
  if (!fs::is_directory(modelPath, ec)) in.open(modelPath, std::ios::binary);
  if (!in.is_open()) throw std::runtime_error("cannot open " + modelPath);
  std::vector<unsigned char> png;
  if (!CImageFileInfo::ReadPreviewBytes(in, png) || png.empty()) return {};

  const fs::path target = folder / MakeUniqueImageName(folder, "I", ".png", clock);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return {};
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Buffered bytes may fail only at the close, on a full disk for example, so the check follows it
  // and a partial picture is removed.
  if (!out) {
    fs::remove(target, ec);
    return {};
  }
  return target.string();
}

// Packs an unpacked office file (a folder of XML parts) into the file itself:
//   calyra_ooxmlzip FOLDER OUTPUT
// "[Content_Types].xml" comes first, the other parts follow in name order, each with a fixed
// time, so the same folder always gives the same bytes. The build packs the report templates
// under templates/src this way.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER OUTPUT\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path output = argv[2];
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) names.push_back(fs::relative(it->path(), folder).generic_string());
  if (ec || names.empty()) {
    std::fprintf(stderr, "%s: no parts in %s\n", argv[0], folder.c_str());
    return 1;
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool aFirst = a == "[Content_Types].xml", bFirst = b == "[Content_Types].xml";
    return aFirst != bFirst ? aFirst : a < b;
  });
  const fs::path temp = output.string() + ".part";
  fs::remove(temp, ec);
  int err = 0;
  zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) {
    std::fprintf(stderr, "%s: cannot create %s\n", argv[0], temp.c_str());
    return 1;
  }
  for (const std::string& name : names) {
    const fs::path file = folder / name;
    zip_source_t* src = zip_source_file(zip, file.c_str(), 0, 0);
    const zip_int64_t idx = src ? zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      if (src) zip_source_free(src);
      std::fprintf(stderr, "%s: cannot add %s: %s\n", argv[0], name.c_str(), zip_strerror(zip));
      zip_discard(zip);
      return 1;
    }
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(idx), 315532800, 0);
  }
  if (zip_close(zip) != 0) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], temp.c_str(), zip_strerror(zip));
    zip_discard(zip);
    return 1;
  }
  fs::rename(temp, output, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
    return 1;
  }
  return 0;
}

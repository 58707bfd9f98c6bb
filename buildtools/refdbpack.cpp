// Packs the starter tables (res/referencedb/*.csv) into the reference files that lie beside the
// program in "ReferenceDB": refdbpack <table folder> <output folder>.
#include <cstdio>
#include <string>

#include "src/dialogs/refdbstarterpack.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <table folder> <output folder>\n", argc > 0 ? argv[0] : "refdbpack");
    return 2;
  }
  const std::string why = CRefDBStarterPack::PackFolder(argv[1], argv[2]);
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  return 0;
}

// calyra-batch: batch analysis and batch output without a display.
#include <iostream>
#include <string>
#include <vector>

#include "batchcli.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The texts beside the program; without them every text shows as its key.
  if (std::string error; !CMsgDll::LoadCatalogue(CProduct::GetProgramPath() + CMsgDll::kCatalogueFolder, &error))
    std::cerr << "calyra-batch: " << error << '\n';
  CBatchCli cli(std::cout, std::cerr);
  return cli.Main(args);
}

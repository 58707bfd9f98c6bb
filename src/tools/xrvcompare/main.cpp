// calyra-xrv-compare REPORT: compares the result-verify files that the automatic verifier's run
// wrote with the reference ones; writes "Compare.rpt" beside the report. Exit 0 when all agree,
// 1 when any differs or is missing, 2 when the report cannot be read.
#include <iostream>

#include "src/tools/xrvcompare.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: calyra-xrv-compare REPORT\n";
    return CXrvCompare::EXIT_UNREADABLE;
  }
  CXrvCompare compare;
  const int nExit = compare.Run(argv[1]);
  for (const std::string& l : compare.GetLines()) std::cout << l << '\n';
  return nExit;
}

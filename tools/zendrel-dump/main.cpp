#include <cstdlib>
#include <iostream>

#include "tools/zendrel-dump/DumpTool.h"

int main(int argc, char** argv) {
  // No window: pictures are drawn offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return zendrel::RunDumpTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}

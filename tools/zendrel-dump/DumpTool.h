// zendrel-dump: loads a file through a document server and writes what it
// holds: the model dump, the laid-out pages as text (--pages) or each page
// as a picture (--png DIR). A file that does not load ends with a non-zero
// status and its message.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zendrel {

// Registers the formats and layout pieces the tool reads with, once; for
// callers that make their own views of what it loads.
void RegisterDumpToolFormats();

// AArguments without the program name; the status the program exits with.
int RunDumpTool(const std::vector<std::string>& AArguments, std::ostream& AOut, std::ostream& AErr);

} // namespace zendrel

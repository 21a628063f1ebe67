// zendrel-dump: loads a file through a document server and writes what it
// holds: the model dump (with every paragraph's and run's formatting under
// --model), the plain text a save to .txt writes (--text), the laid-out pages
// as text (--pages) or each page as a picture (--png DIR); or saves it as
// other files (--save OUT, repeatable, after the --model dump when both are
// asked for) in the format each OUT's extension names. --over OPEN loads
// OPEN first and types into it, so that FILE is opened over open work as
// File > Open over an edited document does. A file that does not
// load or save ends with status 1 and the message, a wrong command line
// with 2.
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

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "tools/zendrel-dump/DumpTool.h"

namespace {

// The toolkit wants a private runtime folder and complains on standard error
// when the environment names none (a container, a build job); a good file
// must dump without a word there. Such a run gets a fresh folder of its own,
// readable by its owner only, removed at the end.
class TRuntimeFolder {
public:
  TRuntimeFolder() {
    if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given)
      return;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
      return;
    std::random_device random;
    for (int attempt = 0; attempt < 8 && FFolder.empty(); ++attempt) {
      const fs::path folder = temporary / ("zendrel-dump-" + std::to_string(random()));
      if (fs::create_directory(folder, error))
        FFolder = folder;
    }
    if (FFolder.empty())
      return;
    fs::permissions(FFolder, fs::perms::owner_all, fs::perm_options::replace, error);
    setenv("XDG_RUNTIME_DIR", FFolder.c_str(), 1);
  }
  TRuntimeFolder(const TRuntimeFolder&) = delete;
  TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;
  ~TRuntimeFolder() {
    std::error_code error;
    if (!FFolder.empty())
      std::filesystem::remove_all(FFolder, error);
  }

private:
  std::filesystem::path FFolder;
};

} // namespace

int main(int argc, char** argv) {
  // No window: pictures are drawn offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const TRuntimeFolder runtimeFolder;
  return zendrel::RunDumpTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}

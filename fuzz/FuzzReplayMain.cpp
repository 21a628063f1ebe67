// Replays the files of the given folders (or single files) through a fuzz
// target's entry point, so that `make test` runs every seed and every input
// that once crashed under the ordinary sanitizer build. With --prefixes=N
// first, each input is also replayed cut off at N places, as a reader of
// outside files meets a download or a copy that broke off.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize);

namespace {

size_t PrefixCuts = 0;

int Replay(const std::filesystem::path& AFile) {
  std::ifstream stream(AFile, std::ios::binary);
  if (!stream) {
    std::fprintf(stderr, "cannot read %s\n", AFile.c_str());
    return 1;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)),
                                std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  LLVMFuzzerTestOneInput(data, bytes.size());
  for (size_t cut = 1; cut <= PrefixCuts && bytes.size() > 1; ++cut) {
    // A copy of its own size, so that a read past the cut is caught.
    const std::vector<uint8_t> prefix(data, data + bytes.size() * cut / (PrefixCuts + 1));
    LLVMFuzzerTestOneInput(prefix.data(), prefix.size());
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  int failures = 0;
  int count = 0;
  int first = 1;
  const std::string prefixes = "--prefixes=";
  if (argc > 1 && std::string(argv[1]).rfind(prefixes, 0) == 0) {
    PrefixCuts = std::stoul(std::string(argv[1]).substr(prefixes.size()));
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file()) {
          failures += Replay(entry.path());
          ++count;
        }
    } else {
      failures += Replay(path);
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return failures == 0 && count > 0 ? 0 : 1;
}

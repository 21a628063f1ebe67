// zendrel-dump over fixtures, against goldens kept beside the test:
// ZENDREL_UPDATE_GOLDENS=1 writes them anew.
#include "tools/zendrel-dump/DumpTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/engine/painting/GoldenSupport.h"

namespace zendrel::test {
namespace {

const std::filesystem::path Here = std::filesystem::path(__FILE__).parent_path();

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

TRun RunTool(const std::vector<std::string>& AArguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunDumpTool(AArguments, out, err);
  return TRun{status, out.str(), err.str()};
}

void ExpectLikeTextGolden(const std::string& AText, const std::filesystem::path& APath) {
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1')
    std::ofstream(APath, std::ios::binary) << AText;
  std::ifstream file(APath, std::ios::binary);
  ASSERT_TRUE(file) << "no golden at " << APath << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  const std::string golden((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_TRUE(AText == golden) << "unlike " << APath;
}

TEST(DumpToolTest, PagesAndPicturesOfAPlainTextFileMatchTheirGoldens) {
  const std::string fixture = (Here / "fixtures" / "several-pages.txt").string();
  const TRun pages = RunTool({"--pages", fixture});
  ASSERT_EQ(pages.Status, 0) << pages.Err;
  ExpectLikeTextGolden(pages.Out, Here / "goldens" / "several-pages.pages.txt");
  const TRun model = RunTool({fixture});
  ASSERT_EQ(model.Status, 0) << model.Err;
  ExpectLikeTextGolden(model.Out, Here / "goldens" / "several-pages.model.txt");

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const TRun pictures = RunTool({"--png", folder.string(), fixture});
  ASSERT_EQ(pictures.Status, 0) << pictures.Err;
  int32_t count = 0;
  for (size_t at = pages.Out.find("page index"); at != std::string::npos;
       at = pages.Out.find("page index", at + 1))
    ++count;
  ASSERT_GT(count, 1);
  for (int32_t i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "page-%04d.png", i);
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / ("page-000" + std::to_string(count + 1) + ".png")));
  std::ifstream file(folder / "page-0001.png", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  std::unique_ptr<Bitmap> first = Bitmap::Decode(bytes.data(), bytes.size());
  ASSERT_NE(first, nullptr);
  // A letter page at 96 dpi.
  EXPECT_EQ(first->Width(), 816);
  EXPECT_EQ(first->Height(), 1056);
  ExpectLikeGolden(*first, Here / "goldens" / "several-pages.page-0001.png");
  std::filesystem::remove_all(folder);
}

TEST(DumpToolTest, BadArgumentsAndFilesEndWithAStatusAndAMessage) {
  struct TCase {
    std::vector<std::string> Arguments;
    int Status;
    const char* Message;
  };
  const std::string missing = (Here / "fixtures" / "missing.txt").string();
  for (const TCase& c :
       {TCase{{}, 2, "usage"}, TCase{{"--png"}, 2, "usage"},
        TCase{{"--unknown", missing}, 2, "usage"}, TCase{{missing}, 1, "Cannot open file"},
        TCase{{"--pages", missing}, 1, "Cannot open file"}}) {
    const TRun run = RunTool(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty());
  }
}

} // namespace
} // namespace zendrel::test

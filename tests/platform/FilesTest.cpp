/*
 * Exercises the file helpers against real files in a scratch folder that the fixture makes before
 * each test and deletes after it. Files are set up through the standard library, so a fault in the
 * helpers under test can't hide in the setup. Read and write cases are table rows, each traced by
 * name; the path functions are compared as plain strings.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test's name keep tests running at the same time out of each other's
    // folders.
    FRoot = fs::temp_directory_path() /
            ("zendrel-files-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same id may have left; a folder that isn't there is no
    // error.
    fs::remove_all(FRoot);
    fs::create_directories(FRoot);
  }
  void TearDown() override { fs::remove_all(FRoot); }

  String Path(const std::string& AName) const { return FromUtf8((FRoot / AName).string()); }
  void Write(const std::string& AName, const std::string& AContent) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk when Write
    // returns.
    std::ofstream(FRoot / AName, std::ios::binary) << AContent;
  }

  fs::path FRoot;
};

TEST_F(FilesTest, ReadsOnlyRegularFilesWithinTheCap) {
  Write("ten", "0123456789");
  fs::create_directories(FRoot / "folder");
  ASSERT_EQ(mkfifo((FRoot / "pipe").c_str(), 0600), 0);
  // The cap is inclusive: ten bytes pass at 10 and are refused at 9.
  const struct {
    const char* Name;
    int64_t Cap;
    bool Read;
  } cases[] = {
      {"ten", 10, true},       {"ten", 100, true},   {"ten", 9, false},
      {"folder", 100, false},  {"pipe", 100, false}, // a pipe must not block the reader
      {"missing", 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts non-empty so that a read which appended would give "x0123456789" and fail.
    std::vector<uint8_t> bytes{'x'};
    EXPECT_EQ(ReadRegularFile(Path(c.Name), c.Cap, bytes), c.Read);
    if (c.Read) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    }
  }
}

// The bytes replace what the file held, however much longer that was;
// where the file cannot be made the answer is false.
TEST_F(FilesTest, WritesTheWholeFile) {
  Write("long", std::string(100000, 'z'));
  fs::create_directories(FRoot / "folder");
  const std::string large(300000, 'q');
  const struct {
    const char* Name;
    std::string Bytes;
    bool Written;
  } cases[] = {
      {"new", "0123456789", true}, {"long", "short", true}, {"empty", "", true},
      {"large", large, true},      {"folder", "x", false},  {"missing/file", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WriteWholeFile(Path(c.Name), reinterpret_cast<const uint8_t*>(c.Bytes.data()),
                             c.Bytes.size()),
              c.Written);
    if (!c.Written)
      continue;
    std::vector<uint8_t> bytes;
    // The cap of 1048576 bytes lies above the largest case, 300000.
    ASSERT_TRUE(ReadRegularFile(Path(c.Name), 1 << 20, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.Bytes);
    EXPECT_EQ(fs::file_size(FRoot / c.Name), c.Bytes.size());
  }
}

TEST_F(FilesTest, NamesAndFolders) {
  EXPECT_EQ(ExtractFileDir(u"/a/b/c.htm"), u"/a/b");
  EXPECT_EQ(ExtractFileDir(u"/c.htm"), u"/");
  EXPECT_EQ(ExtractFileDir(u"c.htm"), u"");
  EXPECT_EQ(CombinePath(u"/a", u"b"), u"/a/b");
  EXPECT_EQ(CombinePath(u"/", u"b"), u"/b");
  EXPECT_EQ(ExpandFileName(u"/a/./b/../c"), u"/a/c");

  // Neither x nor x/y exists yet, so the parent must be made too.
  const String nested = Path("x/y");
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_FALSE(FileExists(nested));
  Write("f", "1");
  EXPECT_TRUE(FileExists(Path("f")));
  EXPECT_TRUE(DeleteFile(Path("f")));
  EXPECT_FALSE(FileExists(Path("f")));
}

} // namespace
} // namespace zendrel

/*
 * Checks streams in memory and on disk, then message texts that can be replaced while the program
 * runs. The message tests share TestMessage, and each undoes its change, so they can run in either
 * order.
 */
#include "platform/io/Stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/CoreExceptions.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {
namespace {

TEST(StreamTest, MemoryStreamReadsWritesAndSeeks) {
  MemoryStream s;
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(1);
  char buf[8] = {};
  // Four bytes are left after position 1, so Read returns fewer than asked; the zeroed buffer ends
  // the string.
  EXPECT_EQ(s.Read(buf, 8), 4);
  EXPECT_STREQ(buf, "ello");
  s.SetPosition(3);
  // ReadBuffer wants all three bytes, but two remain.
  EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
  s.Seek(-1, SeekOrigin::End);
  s.WriteBuffer("!!", 2);
  // Writing from position 4 replaces the "o" and adds one byte.
  EXPECT_EQ(s.Size(), 6);
}

TEST(StreamTest, FileStreamRoundTripAndMissingFile) {
  auto path = (std::filesystem::temp_directory_path() / "zendrel_stream_test.bin").string();
  {
    // The scope closes the file before it is opened for reading.
    FileStream out(path, FileMode::Create);
    out.WriteBuffer("abc", 3);
  }
  {
    FileStream in(path, FileMode::OpenRead);
    EXPECT_EQ(in.Size(), 3);
    MemoryStream copy;
    // A count of 0 copies the whole source.
    copy.CopyFrom(in, 0);
    EXPECT_EQ(copy.Data().size(), 3u);
  }
  std::remove(path.c_str());
  EXPECT_THROW(FileStream(path, FileMode::OpenRead), EFileStreamError);
}

const ResourceString TestMessage{"TestMessage", u"default"};
void AddTestMessages(std::vector<const ResourceString*>& AEntries) {
  AEntries.push_back(&TestMessage);
}

TEST(MessagesTest, ReplacedTextAppliesAtNextLookup) {
  EXPECT_EQ(GetResString(TestMessage), u"default");
  SetResString(TestMessage, u"localised");
  EXPECT_EQ(GetResString(TestMessage), u"localised");
  ResetResString(TestMessage);
  EXPECT_EQ(GetResString(TestMessage), u"default");
}

TEST(MessagesTest, TablesAreFoundByProductAndName) {
  RegisterMessageTable(u"Test", AddTestMessages);
  // Compared by address: the lookup returns the registered object itself.
  EXPECT_EQ(FindResString(u"Test", "TestMessage"), &TestMessage);
  UnregisterMessageTable(u"Test", AddTestMessages);
  EXPECT_EQ(FindResString(u"Test", "TestMessage"), nullptr);
}

} // namespace
} // namespace zendrel

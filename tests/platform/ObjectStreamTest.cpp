// Tagged values: what is written reads back in order, and a reader that
// expects another kind of value, or a stream cut short, gets the format
// error instead of garbage.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/io/ObjectStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

TEST(ObjectStreamTest, ValuesReadBackInTheOrderTheyWereWritten) {
  MemoryStream stream;
  ObjectWriter writer(stream);
  writer.WriteListBegin();
  writer.WriteString(u"Run \u00E9");
  writer.WriteInteger(-5);
  writer.WriteInteger(int64_t{1} << 40);
  writer.WriteBoolean(true);
  writer.WriteBoolean(false);
  writer.WriteString(u"");
  writer.WriteListEnd();

  stream.SetPosition(0);
  ObjectReader reader(stream);
  reader.ReadListBegin();
  EXPECT_FALSE(reader.EndOfList());
  EXPECT_EQ(reader.ReadString(), u"Run \u00E9");
  EXPECT_EQ(reader.ReadInteger(), -5);
  EXPECT_EQ(reader.ReadInteger(0, int64_t{1} << 40), int64_t{1} << 40);
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_FALSE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadString(), u"");
  EXPECT_TRUE(reader.EndOfList());
  reader.ReadListEnd();
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST(ObjectStreamTest, AnUnexpectedOrTruncatedValueIsAFormatError) {
  const struct {
    std::vector<uint8_t> Bytes;
    std::function<void(ObjectReader&)> Read;
  } rows[] = {
      {{}, [](ObjectReader& AReader) { AReader.ReadInteger(); }},
      {{}, [](ObjectReader& AReader) { AReader.EndOfList(); }},
      // A Boolean where an integer is expected.
      {{4}, [](ObjectReader& AReader) { AReader.ReadInteger(); }},
      {{2, 1, 0}, [](ObjectReader& AReader) { AReader.ReadInteger(); }},
      {{2, 9, 0, 0, 0, 0, 0, 0, 0}, [](ObjectReader& AReader) { AReader.ReadInteger(0, 8); }},
      {{1}, [](ObjectReader& AReader) { AReader.ReadListEnd(); }},
      {{7}, [](ObjectReader& AReader) { AReader.ReadBoolean(); }},
      // A string claiming far more characters than the stream holds.
      {{5, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}, [](ObjectReader& AReader) { AReader.ReadString(); }},
  };
  for (const auto& row : rows) {
    MemoryStream stream(row.Bytes);
    ObjectReader reader(stream);
    try {
      row.Read(reader);
      ADD_FAILURE() << "nothing raised for " << row.Bytes.size() << " bytes";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), u"Invalid stream format");
    }
  }
}

} // namespace
} // namespace zendrel::test

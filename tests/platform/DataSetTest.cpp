/*
 * Tests the data sets through their cursor, from CSV parsing to the notices that links receive.
 * The CSV tests load bytes, walk the records with ReadAll and compare the outcome with literal
 * rows, whose first entry is the header. The later tests fill a MemoryDataSet by hand: fields come
 * first, then records, then Open, after which the cursor can move. Notices pass from the data set
 * through a DataSource to its links, and RecordingLink writes them down.
 */
#include "platform/io/DataSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "platform/core/BlockArray.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {
namespace {

// Records what a link hears.
class RecordingLink : public DataLink {
public:
  // Notices in order of arrival, so that one comparison checks both their content and their
  // sequence.
  std::vector<std::string> Heard;

protected:
  void ActiveChanged() override { Heard.push_back(Active() ? "active" : "inactive"); }
  // The record number is read inside the callback, so the entry shows where the cursor stood when
  // the notice came.
  void DataSetChanged() override { Heard.push_back("changed@" + std::to_string(ActiveRecord())); }
};

// Returns the column names as the first row, then each record as text. It moves the data set's own
// cursor and leaves it at the end. Without columns the result is a single empty row, which is what
// the empty input expects.
std::vector<std::vector<std::string>> ReadAll(CsvDataSet& ADataSet) {
  std::vector<std::vector<std::string>> result;
  std::vector<std::string> header;
  for (int32_t i = 0; i < ADataSet.FieldCount(); ++i)
    header.push_back(ToUtf8(ADataSet.Fields(i)->Name()));
  result.push_back(header);
  for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) {
    std::vector<std::string> row;
    for (int32_t i = 0; i < ADataSet.FieldCount(); ++i) {
      String text, atRecord;
      ADataSet.FieldValue(i).TryAsString(text);
      // What a reader with a cursor of its own sees.
      ADataSet.RecordFieldValue(ADataSet.RecNo(), i).TryAsString(atRecord);
      EXPECT_EQ(atRecord, text);
      row.push_back(ToUtf8(text));
    }
    result.push_back(row);
  }
  return result;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvDataSetTest, CellsRowsQuotesAndRowEnds) {
  struct Case {
    const char* Csv;
    Char Delimiter;
    Rows Expected;
  };
  // A line end may be LF, CRLF or CR, and one at the very end adds no record. Short rows are
  // filled up with empty cells: under three columns "1" reads as "1", "", "", and a blank line
  // under two columns is a record of two empty cells. With ';' as the delimiter the comma in "1,5"
  // is plain text.
  const Case cases[] = {
      {"a,b\n1,2\n3,4", u',', {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
      {"a,b\r\n1,2\r\n", u',', {{"a", "b"}, {"1", "2"}}},
      {"a,b\r1,2\r3,4\r", u',', {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
      {"a;b\n1,5;x", u';', {{"a", "b"}, {"1,5", "x"}}},
      {"a,b\n\"x,\"\"y\"\"\nz\",2", u',', {{"a", "b"}, {"x,\"y\"\nz", "2"}}},
      {"a,b,c\n1\n2,", u',', {{"a", "b", "c"}, {"1", "", ""}, {"2", "", ""}}},
      {"a,b\n\n1,2", u',', {{"a", "b"}, {"", ""}, {"1", "2"}}},
      {"a,b\n\"\",\"q\"\"\"", u',', {{"a", "b"}, {"", "q\""}}},
      {"a\tb\n1\t2", u'\t', {{"a", "b"}, {"1", "2"}}},
      {"only,header", u',', {{"only", "header"}}},
      {"", u',', {{}}},
  };
  for (const Case& c : cases) {
    CsvDataSet dataSet;
    dataSet.SetDelimiter(c.Delimiter);
    dataSet.LoadFromBytes(reinterpret_cast<const uint8_t*>(c.Csv), std::strlen(c.Csv));
    EXPECT_EQ(ReadAll(dataSet), c.Expected) << c.Csv;
  }
}

TEST(CsvDataSetTest, EncodingIsDetected) {
  const String text = u"name\nПривет\n";
  for (TextEncoding encoding : {TextEncoding::UTF8(), TextEncoding::GetEncoding(CodePageUTF16),
                                TextEncoding::GetEncoding(CodePageUTF16BigEndian)}) {
    // The mark goes in front of the text and must not survive as a character, or the column would
    // not be called "name".
    std::vector<uint8_t> bytes = encoding.GetPreamble();
    std::vector<uint8_t> body = encoding.GetBytes(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    CsvDataSet dataSet;
    dataSet.LoadFromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(ReadAll(dataSet), (Rows{{"name"}, {"Привет"}})) << encoding.CodePage();
  }
}

// A large file is decoded a piece of 64 KB at a time: what spans the end of
// a piece (a doubled quote, a quoted line break, a CRLF, a character of
// several bytes) reads as it does anywhere else, in every encoding.
TEST(CsvDataSetTest, CellsSpanningTheEndOfADecodedPieceReadWhole) {
  constexpr size_t PieceSize = 64 * 1024;
  // In UTF-8 the tails take 14 and 10 bytes, in UTF-16 13 and 7 units. Both are shorter than the
  // 16 steps of the loop below, so the end of the piece falls at each position inside them.
  const String tails[] = {u"\"q\"\"r\r\n\u0416\",2\r\n", u"\u041F\u0440\u0438,2\r\n"};
  const Rows expectedTails[] = {{{"q\"r\r\nЖ", "2"}}, {{"При", "2"}}};
  for (TextEncoding encoding : {TextEncoding::UTF8(), TextEncoding::GetEncoding(CodePageUTF16),
                                TextEncoding::GetEncoding(CodePageUTF16BigEndian)}) {
    const std::vector<uint8_t> mark =
        encoding == TextEncoding::UTF8() ? std::vector<uint8_t>() : encoding.GetPreamble();
    const size_t unitBytes = encoding == TextEncoding::UTF8() ? 1 : 2;
    for (size_t t = 0; t < std::size(tails); ++t)
      // The tail starts up to 16 units before the end of the first piece.
      for (size_t before = 1; before <= 16; ++before) {
        // The eight characters counted here surround the filler, so the tail starts at unit fill +
        // 8. In UTF-8 with before = 1, fill is 65536 - 1 - 8 = 65527 and the tail starts at byte
        // 65535, leaving one byte of it in the first piece. In UTF-16 the 2-byte mark moves
        // everything one unit further.
        const size_t fill = (PieceSize / unitBytes) - before - std::strlen("a,b\n,1\r\n");
        const String text = u"a,b\n" + String(fill, u'x') + u",1\r\n" + tails[t];
        std::vector<uint8_t> bytes = mark;
        const std::vector<uint8_t> body = encoding.GetBytes(text);
        bytes.insert(bytes.end(), body.begin(), body.end());
        CsvDataSet dataSet;
        dataSet.LoadFromBytes(bytes.data(), bytes.size());
        Rows expected = {{"a", "b"}, {std::string(fill, 'x'), "1"}};
        expected.push_back(expectedTails[t][0]);
        EXPECT_EQ(ReadAll(dataSet), expected) << encoding.CodePage() << " " << before;
      }
  }
}

// Cells are kept in blocks of a million units and their ends in blocks of
// a quarter million: a cell that crosses a block, or is larger than one,
// and rows whose ends cross one read whole.
TEST(CsvDataSetTest, CellsAcrossStorageBlocksReadWhole) {
  constexpr size_t Units = LargeBlockSize / sizeof(Char);
  std::string csv = "a,b\n";
  Rows expected = {{"a", "b"}};
  // The first cell ends 3 units into the second block, the second fills
  // more than a block.
  const std::string first(Units - 2, 'x');
  // This is the cell as it should read, with one quote; the CSV text below holds that quote
  // doubled. At Units + 7 units it exceeds a block wherever it starts.
  const std::string second = "y\"" + std::string(Units + 5, 'z');
  csv += first + "yyy,\"" + "y\"\"" + std::string(Units + 5, 'z') + "\"\n";
  expected.push_back({first + "yyy", second});
  // 140000 rows of two cells make 280000 cell ends, more than one block of ends holds. The empty
  // second cell adds an end without adding text.
  for (int32_t row = 0; row < 140000; ++row) {
    csv += std::to_string(row) + ",\n";
    expected.push_back({std::to_string(row), ""});
  }
  CsvDataSet dataSet;
  dataSet.LoadFromBytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
  EXPECT_EQ(ReadAll(dataSet), expected);
}

TEST(CsvDataSetTest, BadDataRaisesAnErrorNamingTheRowAndKeepsTheOldContent) {
  struct Case {
    const char* Csv;
    const char* Message;
  };
  // Rows are numbered from 1 with the header included, so the second record is row 3. The unclosed
  // quote takes in the line break and "3,4" as cell text, so the error still names row 3. The
  // UTF-8 mark stands in a literal of its own because the "a" after it would be read as another
  // hex digit of the escape.
  const Case cases[] = {
      {"a,b\n1,2\n1,2,3\n", "CSV row 3 has 3 cells; the first row names 2 columns"},
      {"a,b\n1,2\n\"open,2\n3,4", "CSV row 3: a quoted cell is not closed"},
      {"\xEF\xBB\xBF"
       "a\n\xC3(",
       "The CSV data cannot be read: The text is not valid utf-8"},
      // Cut off in the middle of the last character.
      {"\xEF\xBB\xBF"
       "a\n\xD0",
       "The CSV data cannot be read: The text is not valid utf-8"},
  };
  for (const Case& c : cases) {
    CsvDataSet dataSet;
    const char* good = "x\n1";
    dataSet.LoadFromBytes(reinterpret_cast<const uint8_t*>(good), 3);
    try {
      dataSet.LoadFromBytes(reinterpret_cast<const uint8_t*>(c.Csv), std::strlen(c.Csv));
      ADD_FAILURE() << c.Csv;
    } catch (const EDataSetError& error) {
      EXPECT_EQ(error.what(), std::string(c.Message));
    }
    // The failed load must leave the column and the record of the earlier one readable.
    EXPECT_EQ(ReadAll(dataSet), (Rows{{"x"}, {"1"}}));
  }

  CsvDataSet capped;
  capped.SetMaxSize(8);
  // One byte more than the cap of 8.
  MemoryStream stream(std::vector<uint8_t>(9, 'a'));
  EXPECT_THROW(capped.LoadFromStream(stream), EDataSetError);
  EXPECT_THROW(capped.LoadFromFile(u"/nonexistent/file.csv"), EDataSetError);
  EXPECT_THROW(capped.SetDelimiter(u'"'), EDataSetError);
}

TEST(DataSetTest, CursorFieldsAndAggregates) {
  MemoryDataSet table;
  table.AddField(u"Name", DataFieldKind::Text, u"Full name");
  table.AddField(u"Age", DataFieldKind::Integer);
  table.AddField(u"Born", DataFieldKind::TimeStamp);
  table.AddAggregateField(u"Total", u"Sum");
  table.AppendRecord({TValue(u"Ann"), TValue(30), TValue(45000.5, TValue::TFloatType::DateTime)});
  // Values may be left off at the end of a record; Age reads Null for Bob further down.
  table.AppendRecord({TValue(u"Bob")});
  EXPECT_THROW(table.AppendRecord({TValue(1)}), EDataSetError);
  EXPECT_THROW(table.AppendRecord({TValue(u"a"), TValue(u"b")}), EDataSetError);
  EXPECT_THROW(table.AppendRecord({TValue(u"a"), TValue(1), TValue(1), TValue(1)}), EDataSetError);
  // A field added after the rows reads Null in them.
  table.AddField(u"Note", DataFieldKind::Text);

  EXPECT_EQ(table.RecNo(), -1);
  EXPECT_TRUE(table.Eof());
  table.Open();
  EXPECT_THROW(table.AddField(u"Late", DataFieldKind::Text), EDataSetError);
  EXPECT_EQ(table.FindField(u"age"), table.Fields(1));
  // An aggregate field is found by name but takes no place among the record fields, so Note gets
  // index 3, right after Born.
  EXPECT_EQ(table.FindField(u"total")->Index(), -1);
  EXPECT_EQ(table.FindField(u"missing"), nullptr);
  EXPECT_EQ(table.Fields(0)->DisplayLabel(), u"Full name");
  EXPECT_EQ(table.Fields(1)->DisplayLabel(), u"Age");

  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(table.FieldValue(1).AsDouble(), 30);
  EXPECT_TRUE(table.FieldValue(3).IsNull());
  table.Next();
  EXPECT_FALSE(table.Eof());
  EXPECT_TRUE(table.FieldValue(1).IsNull());
  // Reaching the last record does not set Eof; only a further Next does, and the cursor then stays
  // on record 1. A loop that runs until Eof therefore visits the last record too.
  table.Next();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_THROW(table.FieldValue(7), EDataSetError);
  EXPECT_THROW(table.MoveTo(2), EDataSetError);
}

TEST(DataSetTest, LinksHearActivityMovesAndNothingWhileControlsAreDisabled) {
  MemoryDataSet table;
  table.AddField(u"A", DataFieldKind::Text);
  table.AppendRecord({TValue(u"1")});
  table.AppendRecord({TValue(u"2")});
  DataSource source(&table);
  RecordingLink visual, plain;
  visual.SetVisualControl(true);
  visual.SetDataSource(&source);
  plain.SetDataSource(&source);

  table.Open();
  table.Next();
  table.DisableControls();
  table.DisableControls();
  table.First();
  // Disabling nests: two calls to DisableControls need two to EnableControls, and the visual link
  // hears of the move only after the second.
  table.EnableControls();
  EXPECT_EQ(visual.RecordCount(), 2);
  table.EnableControls();
  // The move to record 0 appears once for the visual link and twice for the plain one: disabling
  // controls holds notices back only from links marked as visual.
  EXPECT_EQ(visual.Heard, (std::vector<std::string>{"active", "changed@1", "changed@0"}));
  EXPECT_EQ(plain.Heard,
            (std::vector<std::string>{"active", "changed@1", "changed@0", "changed@0"}));

  // A data set or source that goes away leaves its links inactive, not
  // dangling.
  {
    // Destroyed at the closing brace while the source still refers to it, which must reset the
    // source's data set to null.
    MemoryDataSet other;
    other.Open();
    source.SetDataSet(&other);
  }
  EXPECT_EQ(source.GetDataSet(), nullptr);
  EXPECT_FALSE(plain.Active());
  auto owned = std::make_unique<DataSource>(&table);
  plain.SetDataSource(owned.get());
  owned.reset();
  EXPECT_EQ(plain.GetDataSource(), nullptr);
  // The table itself is still open; the link has no record because it lost its source.
  EXPECT_EQ(plain.ActiveRecord(), -1);
}

} // namespace
} // namespace zendrel

/*
 * Checks that a builder which keeps its text in chunks of fixed size behaves like one plain
 * string, and that the writer on top of it passes values through to the same text. Most tests keep
 * a String beside the builder and compare lengths, reads and chunk sizes around the chunk
 * boundaries. Chunks moved in from another builder get extra care, because they can leave a partly
 * used chunk in the middle and so change how a position is found. Refused calls must leave the
 * text as it was.
 */
#include "engine/model/ChunkedStringBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilderWriter.h"
#include "platform/text/Encoding.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

constexpr int32_t ChunkK = TdxChunkedStringBuilder::ChunkSize;

// Text whose every code unit tells its own position, so a read from the
// wrong place shows up.
String Pattern(int32_t ALength, int32_t AStart = 0) {
  // AStart continues the pattern of text already written, so pieces made one after another join
  // into the same text as one long piece.
  String result(static_cast<size_t>(ALength), u'\0');
  // The letters repeat after 26 units, but the count restarts at 7919: position 7918 gives O (7918
  // % 26 = 14) and 7919 gives A. A read that is off by a multiple of 26 can therefore still be
  // noticed across such a restart.
  for (int32_t i = 0; i < ALength; ++i)
    result[static_cast<size_t>(i)] = static_cast<Char>(u'A' + (AStart + i) % 7919 % 26);
  return result;
}

// Shows how the text is split, which ToString hides; an empty builder gives one chunk of length 0,
// not an empty list.
std::vector<int32_t> ChunkLengths(const TdxChunkedStringBuilder& ABuilder) {
  std::vector<int32_t> result;
  for (const TdxChunkedStringBuilder::TChunk* chunk : ABuilder.Chunks())
    result.push_back(chunk->Length());
  return result;
}

// Both the type and the message must match. The same type with another message gives false, as
// does an action that raises nothing, while an exception of another type goes on to the test
// itself.
bool RaisesInternalError(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const EdxRichEditException& e) {
    return e.Message() == u"An internal error occurred";
  }
  return false;
}

TEST(ChunkedStringBuilderTest, AppendsFillChunksOfFixedSize) {
  struct Case {
    std::vector<int32_t> Appends; // > 0: a string of that length; -1: one character
    std::vector<int32_t> Chunks;
  };
  // The numbers follow from a chunk of 32768 units: 70000 - 2 * 32768 = 4464, and with 10 units in
  // front 4474. A text of exactly one chunk leaves no empty chunk behind it; the next one begins
  // only with the next unit.
  const std::vector<Case> cases = {
      {{}, {0}},
      {{0}, {0}},
      {{ChunkK}, {ChunkK}},
      {{ChunkK, -1}, {ChunkK, 1}},
      {{ChunkK - 1, 2}, {ChunkK, 1}},
      {{70000}, {ChunkK, ChunkK, 4464}},
      {{10, 70000}, {ChunkK, ChunkK, 4474}},
      {{ChunkK - 1, -1, -1}, {ChunkK, 1}},
  };
  for (const Case& c : cases) {
    TdxChunkedStringBuilder builder;
    String expected;
    for (int32_t n : c.Appends) {
      String part = n < 0 ? String(1, u'x') : Pattern(n, static_cast<int32_t>(expected.size()));
      if (n < 0)
        builder.Append(u'x');
      else
        builder.Append(StringView(part));
      expected += part;
    }
    EXPECT_EQ(ChunkLengths(builder), c.Chunks);
    EXPECT_EQ(builder.Length(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(builder.ToString(), expected);
    // A partly used chunk still has room for a whole one, so its length tells nothing about its
    // capacity.
    for (const TdxChunkedStringBuilder::TChunk* chunk : builder.Chunks())
      EXPECT_EQ(chunk->Capacity(), ChunkK);
  }
}

TEST(ChunkedStringBuilderTest, ReadsAcrossChunkBoundaries) {
  String text = Pattern(3 * ChunkK + 100);
  TdxChunkedStringBuilder builder(text);
  EXPECT_EQ(builder.ToString(ChunkK - 1, 2), text.substr(ChunkK - 1, 2));
  EXPECT_EQ(builder.ToString(ChunkK, 0), u"");
  // An empty read right at the end is allowed, although no unit can be read there.
  EXPECT_EQ(builder.ToString(builder.Length(), 0), u"");
  // Starts in the first chunk, takes the whole second one and ends 55 units into the third.
  EXPECT_EQ(builder.ToString(5, 2 * ChunkK + 50), text.substr(5, 2 * ChunkK + 50));
  EXPECT_EQ(builder.ToString(0, builder.Length()), text);
  for (int32_t i : {0, ChunkK - 1, ChunkK, 2 * ChunkK, 3 * ChunkK + 99})
    EXPECT_EQ(builder.GetChar(i), text[static_cast<size_t>(i)]) << i;

  // Writes the first unit of the second chunk; the read below also covers its neighbours on both
  // sides, which must not change.
  builder.SetChar(ChunkK, u'#');
  text[ChunkK] = u'#';
  EXPECT_EQ(builder.ToString(ChunkK - 1, 3), text.substr(ChunkK - 1, 3));
}

// The view without a copy answers only for text that lies in one chunk,
// also after moved-in chunks left a partly used one in the middle.
TEST(ChunkedStringBuilderTest, ViewsTextInsideOneChunkOnly) {
  const String head = Pattern(ChunkK + 5);
  const String tail = Pattern(ChunkK, 3);
  TdxChunkedStringBuilder builder(head);
  TdxChunkedStringBuilder other(tail);
  builder.AppendExistingBuffersUnsafe(&other);
  const String all = head + tail;
  struct TCase {
    int32_t Start, Length;
    bool Viewed;
  };
  // The chunks hold ChunkK, 5 and ChunkK units, so they start at 0, ChunkK and ChunkK + 5. The
  // start ChunkK + 4 is the last unit of the short chunk, and two units from there cross into the
  // next; ChunkK + 6 with a full chunk's length runs one unit past the end.
  for (const TCase& c :
       {TCase{0, ChunkK, true}, TCase{ChunkK - 1, 1, true}, TCase{ChunkK - 1, 2, false},
        TCase{ChunkK, 5, true}, TCase{ChunkK + 4, 2, false}, TCase{ChunkK + 5, ChunkK, true},
        TCase{ChunkK + 6, ChunkK, false}, TCase{-1, 2, false}, TCase{3, 0, false}}) {
    // Unlike the reads that raise, this one answers a range it can't view, even a negative start,
    // with an empty view, so a caller has to be ready to copy instead.
    const StringView view = builder.ViewInChunk(c.Start, c.Length);
    if (c.Viewed)
      EXPECT_EQ(view,
                StringView(all).substr(static_cast<size_t>(c.Start), static_cast<size_t>(c.Length)))
          << c.Start << "+" << c.Length;
    else
      EXPECT_TRUE(view.empty()) << c.Start << "+" << c.Length;
  }
}

// A model-based check: random appends of every kind compared with a plain
// string after each step.
TEST(ChunkedStringBuilderTest, MatchesPlainStringUnderRandomAppends) {
  std::mt19937 random(20240611);
  TdxChunkedStringBuilder builder;
  String expected;
  // Pieces are shorter than 9000 units, so chunk boundaries are met at many different offsets
  // before five chunks are full.
  while (expected.size() < 5u * ChunkK) {
    int32_t length = static_cast<int32_t>(random() % 9000);
    // The ten spare units keep the second kind of append, which starts at 7, inside the source.
    String source = Pattern(length + 10, static_cast<int32_t>(random() % 1000));
    switch (random() % 3) {
    case 0:
      builder.Append(StringView(source).substr(0, static_cast<size_t>(length)));
      expected += source.substr(0, static_cast<size_t>(length));
      break;
    case 1:
      builder.Append(source, 7, length);
      expected += source.substr(7, static_cast<size_t>(length));
      break;
    default:
      for (int32_t i = 0; i < length % 50; ++i) {
        builder.Append(source[static_cast<size_t>(i)]);
        expected += source[static_cast<size_t>(i)];
      }
    }
    ASSERT_EQ(builder.Length(), static_cast<int32_t>(expected.size()));
    // Adding 1 lets the start equal the length, where the count can only be 0, and keeps the
    // modulo from dividing by zero while the text is still empty.
    int32_t start = static_cast<int32_t>(random() % (expected.size() + 1));
    int32_t count = static_cast<int32_t>(random() % (expected.size() - start + 1));
    ASSERT_EQ(builder.ToString(start, count), expected.substr(start, count));
    // A start at the very end is good for an empty read but not for GetChar.
    if (start < builder.Length()) {
      ASSERT_EQ(builder.GetChar(start), expected[static_cast<size_t>(start)]);
    }
  }
  EXPECT_EQ(builder.ToString(), expected);
}

TEST(ChunkedStringBuilderTest, OutOfRangeAccessRaisesTheInternalError) {
  String text = Pattern(ChunkK + 10);
  TdxChunkedStringBuilder builder(text);
  int32_t n = builder.Length();
  // The count MaxInt from position 1 must be refused like any other count that is too long,
  // whatever the sum of the two comes to. The last two actions ask a chunk directly: it checks
  // against its own text, so two units from ChunkK - 1 fail there though the builder has both.
  const std::vector<std::function<void()>> actions = {
      [&] { builder.GetChar(-1); },
      [&] { builder.GetChar(n); },
      [&] { builder.SetChar(n, u'x'); },
      [&] { builder.SetChar(-1, u'x'); },
      [&] { builder.ToString(-1, 1); },
      [&] { builder.ToString(n - 1, 2); },
      [&] { builder.ToString(0, -1); },
      [&] { builder.ToString(1, MaxInt); },
      [&] { builder.Append(StringView(u"abc"), 2, 2); },
      [&] { builder.Append(StringView(u"abc"), -1, 1); },
      [&] { builder.Chunks().Last()->GetChar(builder.Chunks().Last()->Length()); },
      [&] { builder.Chunks().First()->View(ChunkK - 1, 2); },
  };
  for (size_t i = 0; i < actions.size(); ++i)
    EXPECT_TRUE(RaisesInternalError(actions[i])) << "case " << i;
  EXPECT_EQ(builder.ToString(), text) << "a failed access must change nothing";
}

TEST(ChunkedStringBuilderTest, EmptyAppendsChangeNothing) {
  TdxChunkedStringBuilder builder(u"ab");
  builder.Append(StringView());
  builder.Append(StringView(u"xyz"), 1, 0);
  // A count that isn't positive ends the append before the start is looked at, so even a start
  // past the end raises nothing.
  builder.Append(StringView(u"xyz"), 99, -3);
  EXPECT_EQ(builder.ToString(), u"ab");
  EXPECT_EQ(builder.Length(), 2);
}

TEST(ChunkedStringBuilderTest, ClearKeepsOneEmptyChunkForReuse) {
  TdxChunkedStringBuilder builder(Pattern(2 * ChunkK + 1));
  ASSERT_EQ(builder.Chunks().Count(), 3);
  // Kept to prove that Clear empties this very chunk rather than making a new one.
  const TdxChunkedStringBuilder::TChunk* first = builder.Chunks().First();
  builder.Clear();
  EXPECT_EQ(ChunkLengths(builder), std::vector<int32_t>{0});
  EXPECT_EQ(builder.Length(), 0);
  builder.Append(StringView(u"new"));
  EXPECT_EQ(builder.Chunks().First(), first);
  EXPECT_EQ(builder.ToString(), u"new");
}

TEST(ChunkedStringBuilderTest, AppendsNumbersAndLines) {
  TdxChunkedStringBuilder builder;
  // A byte is written as a number, not as the character with that code.
  builder.Append(static_cast<uint8_t>(255));
  builder.Append(u' ');
  builder.Append(int32_t{-42});
  builder.Append(u' ');
  // Needs more than 32 bits, so it shows that the 64-bit value isn't cut on the way.
  builder.Append(int64_t{1} << 40);
  builder.Append(u' ');
  // 1.5 and 0.25 are exact in binary, so no rounding can show in the text.
  builder.Append(1.5);
  builder.Append(u' ');
  builder.Append(0.25f);
  builder.AppendLine();
  builder.AppendLine(u"end");
  EXPECT_EQ(builder.ToString(), u"255 -42 1099511627776 1.5 0.25\r\nend\r\n");
}

TEST(ChunkedStringBuilderTest, AppendExistingBuffersMovesChunksWithoutCopying) {
  String head = Pattern(ChunkK + 5);
  String tail = Pattern(2 * ChunkK + 7, 3);
  TdxChunkedStringBuilder builder(head);
  TdxChunkedStringBuilder other(tail);
  const TdxChunkedStringBuilder::TChunk* moved = other.Chunks().First();

  builder.AppendExistingBuffersUnsafe(&other);
  // The chunk of 5 units isn't topped up from the moved ones: whole chunks change hands and keep
  // their lengths.
  EXPECT_EQ(ChunkLengths(builder), (std::vector<int32_t>{ChunkK, 5, ChunkK, ChunkK, 7}));
  EXPECT_EQ(builder.Chunks()[2], moved);
  EXPECT_EQ(builder.Length(), static_cast<int32_t>(head.size() + tail.size()));
  EXPECT_EQ(other.Length(), 0);
  // The emptied builder gets an empty chunk again, so it can still be read and used.
  EXPECT_EQ(ChunkLengths(other), std::vector<int32_t>{0});
  EXPECT_EQ(other.ToString(), u"");

  // The partly used chunk in the middle must not shift indexed reads: they
  // used to be computed by division alone and answered from the wrong place.
  String all = head + tail;
  builder.Append(StringView(u"!!"));
  all += u"!!";
  EXPECT_EQ(builder.ToString(), all);
  EXPECT_EQ(builder.ToString(ChunkK, 20), all.substr(ChunkK, 20));
  EXPECT_EQ(builder.ToString(ChunkK + 3, 2 * ChunkK), all.substr(ChunkK + 3, 2 * ChunkK));
  // ChunkK + 5 is the first unit of the moved chunk. Division would give chunk 1, offset 5, but
  // that chunk holds only offsets 0 to 4.
  for (int32_t i : {ChunkK + 4, ChunkK + 5, 2 * ChunkK + 5, static_cast<int32_t>(all.size()) - 1})
    EXPECT_EQ(builder.GetChar(i), all[static_cast<size_t>(i)]) << i;

  // Nothing to move, or a builder moved into itself.
  builder.AppendExistingBuffersUnsafe(nullptr);
  builder.AppendExistingBuffersUnsafe(&other);
  EXPECT_EQ(builder.ToString(), all);
  // The refusal must come before any chunk is moved, or the text compared below would already be
  // damaged.
  EXPECT_TRUE(RaisesInternalError([&] { builder.AppendExistingBuffersUnsafe(&builder); }));
  EXPECT_EQ(builder.ToString(), all);

  // Clear brings back plain indexing.
  builder.Clear();
  builder.Append(StringView(head));
  EXPECT_EQ(builder.ToString(ChunkK - 1, 2), head.substr(ChunkK - 1, 2));
}

// The bytes span the chunks the text was split into.
TEST(ChunkedStringBuilderTest, GetBytesEncodesTheWholeText) {
  // The last character takes two bytes in UTF-8 while the letters take one, so counting units
  // isn't enough to size the result.
  String text = Pattern(ChunkK + 3) + u"\u00E9";
  TdxChunkedStringBuilder builder(text);
  EXPECT_EQ(builder.GetBytes(TextEncoding::UTF8()), TextEncoding::UTF8().GetBytes(text));
  const std::vector<uint8_t> utf16 = builder.GetBytes(TextEncoding::GetEncoding(CodePageUTF16));
  // Exactly two bytes a unit: no byte order mark is put in front.
  ASSERT_EQ(utf16.size(), 2 * text.size());
  // The low byte comes first, so 0xE9 is the last but one.
  EXPECT_EQ(utf16[utf16.size() - 2], 0xE9);
  EXPECT_EQ(TdxChunkedStringBuilder().GetBytes(TextEncoding::UTF8()), std::vector<uint8_t>{});
}

TEST(ChunkedStringBuilderWriterTest, WritesValuesAndLinesIntoTheBuilder) {
  TdxChunkedStringBuilder builder;
  // The writer works on a builder it is only pointed to; the builder is declared first and so
  // outlives it.
  TdxChunkedStringBuilderWriter writer(&builder);
  EXPECT_EQ(writer.GetStringBuilder(), &builder);
  EXPECT_EQ(writer.Encoding().CodePage(), CodePageUTF16);
  const Char letters[] = {u'w', u'x', u'y', u'z'};
  writer.Write(u'a');
  writer.Write(u"bc");
  // Start and count, not start and end: this writes x and y.
  writer.Write(letters, 1, 2);
  writer.WriteLine();
  writer.WriteLine(true);
  writer.WriteLine(u'q');
  writer.WriteLine(letters, 2, 2);
  writer.WriteLine(2.5);
  writer.WriteLine(0.25f);
  writer.WriteLine(int32_t{-7});
  writer.WriteLine(int64_t{1} << 40);
  // Too large for a signed 32-bit value; a signed path would show a negative number.
  writer.WriteLine(uint32_t{4000000000u});
  // 2^63 is above the signed 64-bit range and is expected in floating form with 15 digits, unlike
  // the smaller integers above.
  writer.WriteLine(uint64_t{1} << 63);
  writer.WriteLine(u"text");
  writer.WriteLine(u"%s=%d", {u"n", 3});
  writer.Flush();
  EXPECT_EQ(writer.ToString(), u"abcxy\r\nTrue\r\nq\r\nyz\r\n2.5\r\n0.25\r\n-7\r\n"
                               u"1099511627776\r\n4000000000\r\n9.22337203685478E18\r\n"
                               u"text\r\nn=3\r\n");
}

TEST(ChunkedStringBuilderWriterTest, AClosedWriterRefusesEveryWrite) {
  TdxChunkedStringBuilder builder(u"kept");
  TdxChunkedStringBuilderWriter writer(&builder);
  // Closing stops further writes but leaves the builder and its text alone.
  writer.Close();
  const Char letters[] = {u'x'};
  const std::function<void()> writes[] = {
      [&] { writer.Write(u'a'); },
      [&] { writer.Write(u"text"); },
      [&] { writer.Write(letters, 0, 1); },
      [&] { writer.WriteLine(); },
      [&] { writer.WriteLine(false); },
      [&] { writer.WriteLine(int32_t{1}); },
      [&] { writer.WriteLine(uint64_t{1}); },
      [&] { writer.WriteLine(u"%d", {1}); },
  };
  // The writes cover single characters, strings, arrays, values and formatted lines, since an
  // overload that skipped the check would still change the builder.
  for (const auto& write : writes)
    EXPECT_EQ(MessageOf<EInvalidOperation>(write), u"writer is closed");
  EXPECT_EQ(builder.ToString(), u"kept");
}

} // namespace
} // namespace zendrel

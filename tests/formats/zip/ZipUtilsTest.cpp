/*
 * Builds zip archives in memory, sound ones and ones damaged on purpose, and checks what
 * TdxZIPStreamReader lists, extracts or refuses; then writes archives with TdxZIPStreamWriter and
 * reads them back. ZipArchiveBuilder makes the reader's input independently of the writer, with
 * header fields that can be set to contradict the data. Extracted and Names reduce a reader to
 * strings for comparison, and ReadFailure reduces a whole pass over an archive to its error
 * message. The writer tests look at raw header bytes, at the entries read back and at the verdict
 * of the unzip tool.
 */
#include "formats/zip/ZipUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/DateTime.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Checksum.h"
#include "platform/io/Deflate.h"
#include "tests/support/ZipArchiveBuilder.h"

namespace zendrel {
namespace {

using test::ZipArchiveBuilder;
using test::ZipTestEntry;

// A fresh target for each call, so nothing of an earlier entry can mix in. The string is built
// from the byte range and therefore keeps NUL bytes.
std::string Extracted(TdxZIPStreamReader& AReader, const TdxZIPFileEntry& AEntry) {
  MemoryStream target;
  AReader.Extract(AEntry, target);
  return std::string(target.Data().begin(), target.Data().end());
}

// Keeps the order of Files(), so comparisons with it check the order of entries as well as their
// names.
std::string Names(const TdxZIPStreamReader& AReader) {
  std::string result;
  for (const TdxZIPFileEntry& entry : AReader.Files())
    result += (result.empty() ? "" : ",") + ToUtf8(entry.Name);
  return result;
}

// The message the archive raises when read and every entry extracted; empty
// when all goes well.
std::string ReadFailure(const std::vector<uint8_t>& AArchive,
                        const TdxZIPReaderLimits& ALimits = TdxZIPReaderLimits()) {
  MemoryStream stream(AArchive);
  try {
    // Constructed inside the try block, because many faults are already raised while the directory
    // is read. An exception other than EdxPackedStreamReader is not caught and fails the test.
    TdxZIPStreamReader reader(&stream, false, ALimits);
    for (const TdxZIPFileEntry& entry : reader.Files())
      Extracted(reader, entry);
  } catch (const EdxPackedStreamReader& error) {
    return ToUtf8(error.Message());
  }
  return "";
}

TEST(ZipReaderTest, ListsAndExtractsStoredAndDeflatedEntries) {
  // The archive comment lies behind the real end record and itself holds that record's signature.
  // A search from the end of the file meets this false one first and has to pass over it.
  MemoryStream stream(ZipArchiveBuilder()
                          .Stored("[Content_Types].xml", "<Types/>")
                          .Deflated("word/document.xml", std::string(5000, 'w') + "end")
                          .Deflated("empty", "")
                          .Comment(std::string(300, 'c') + "PK\x05\x06 fake")
                          .Build());
  TdxZIPStreamReader reader(&stream, false);
  EXPECT_EQ(Names(reader), "[Content_Types].xml,word/document.xml,empty");
  EXPECT_EQ(Extracted(reader, reader.Files()[0]), "<Types/>");
  EXPECT_EQ(Extracted(reader, reader.Files()[1]), std::string(5000, 'w') + "end");
  EXPECT_EQ(Extracted(reader, reader.Files()[2]), "");
  EXPECT_EQ(reader.Files()[1].OriginalSize, 5003);
}

TEST(ZipReaderTest, StreamWithoutLocalHeaderListsNothing) {
  // Nothing at all, fewer bytes than a signature has, and bytes without one: each gives an empty
  // list, not an error. By contrast, an archive that does begin with a local header but lacks its
  // end record is refused, as the damaged archives below show.
  for (const std::string& bytes : {std::string(), std::string("PK"), std::string(100, 'x')}) {
    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TdxZIPStreamReader reader(&stream, false);
    EXPECT_TRUE(reader.Files().empty()) << bytes.size();
  }
}

TEST(ZipReaderTest, FindsNamesAsPackagesRequestThem) {
  MemoryStream stream(ZipArchiveBuilder()
                          .Deflated("word/document.xml", "doc")
                          .Deflated("dir\\styles.xml", "styles")
                          .Deflated("/rooted.xml", "r")
                          .Build());
  TdxZIPStreamReader reader(&stream, false);
  // Names are put in order when listed: backslashes become slashes and a leading slash is dropped.
  EXPECT_EQ(Names(reader), "word/document.xml,dir/styles.xml,rooted.xml");
  // A request has its ".." segments resolved, its leading slash dropped and its case ignored, but
  // the full path must match: the bare document.xml finds nothing. An empty Found stands for no
  // entry.
  const struct {
    const Char* Request;
    const char* Found;
  } cases[] = {
      {u"word/document.xml", "word/document.xml"},
      {u"word/../word/document.xml", "word/document.xml"},
      {u"a/b/../../word/document.xml", "word/document.xml"},
      {u"/word/document.xml", "word/document.xml"},
      {u"WORD/Document.XML", "word/document.xml"},
      {u"word\\document.xml", ""}, // backslashes of a request are not folded
      {u"dir/styles.xml", "dir/styles.xml"},
      {u"rooted.xml", "rooted.xml"},
      {u"document.xml", ""},
  };
  for (const auto& c : cases) {
    // The result is null when nothing matches, and Exists must agree with it for the same request.
    const TdxZIPFileEntry* entry = reader.FindFileEntry(c.Request);
    EXPECT_EQ(entry ? ToUtf8(entry->Name) : "", c.Found) << ToUtf8(c.Request);
    EXPECT_EQ(reader.Exists(c.Request), entry != nullptr);
  }
  MemoryStream target;
  EXPECT_TRUE(reader.Extract(u"Word/Document.xml", target));
  EXPECT_EQ(std::string(target.Data().begin(), target.Data().end()), "doc");
  // A missing name is reported by the return value, not by an exception.
  EXPECT_FALSE(reader.Extract(u"missing.xml", target));
}

TEST(ZipReaderTest, NamesAreUtf8WhenFlaggedOrValidElseCodePage1252) {
  // 0x800 is the flag bit by which a zip entry declares its name to be UTF-8. The second entry
  // lacks it but its bytes are valid UTF-8, so they are read the same way.
  ZipTestEntry flagged{.Name = "caf\xC3\xA9.xml", .Data = "a", .Flag = 0x800};
  ZipTestEntry valid{.Name = "na\xC3\xAFve.xml", .Data = "b"};
  // In UTF-8 the byte E9 opens a three-byte sequence, which the "s" after it cannot continue. The
  // name is therefore invalid as UTF-8 and is read by code page, where E9 is é.
  ZipTestEntry legacy{.Name = "r\xE9sum\xE9.xml", .Data = "c"};
  MemoryStream stream(ZipArchiveBuilder().Add(flagged).Add(valid).Add(legacy).Build());
  TdxZIPStreamReader reader(&stream, false);
  EXPECT_EQ(reader.Files()[0].Name, u"caf\u00E9.xml");
  EXPECT_EQ(reader.Files()[1].Name, u"na\u00EFve.xml");
  EXPECT_EQ(reader.Files()[2].Name, u"r\u00E9sum\u00E9.xml");
}

TEST(ZipReaderTest, UnknownMethodListsButDoesNotExtract) {
  MemoryStream stream(ZipArchiveBuilder()
                          .Add({.Name = "b.bin", .Data = "xyz", .Deflate = false, .Method = 12})
                          .Build());
  TdxZIPStreamReader reader(&stream, false);
  ASSERT_EQ(Names(reader), "b.bin");
  MemoryStream target;
  // Listing needs the headers alone, so one entry of an unsupported method does not make the rest
  // of an archive unreadable; the error waits until that entry is extracted.
  EXPECT_THROW(reader.Extract(reader.Files()[0], target), EdxZIPUnsupportedCompressionMethod);
}

TEST(ZipReaderTest, DataDescriptorEntriesTakeCentralSizesWithoutCrcCheck) {
  MemoryStream stream(
      ZipArchiveBuilder()
          .Add({.Name = "a.xml", .Data = "streamed data", .DataDescriptor = true})
          .Add({.Name = "b.xml", .Data = "stored", .Deflate = false, .DataDescriptor = true})
          .Build());
  TdxZIPStreamReader reader(&stream, false);
  // The listed checksum is 0, which is not the checksum of the data. Extraction must not compare
  // the two, or this sound entry would count as corrupted.
  EXPECT_EQ(reader.Files()[0].CRC32, 0u);
  EXPECT_EQ(Extracted(reader, reader.Files()[0]), "streamed data");
  EXPECT_EQ(Extracted(reader, reader.Files()[1]), "stored");
}

TEST(ZipReaderTest, DirectoriesAreFlaggedByTheirAttributes) {
  MemoryStream stream(ZipArchiveBuilder()
                          .Add({.Name = "word/", .Data = "", .Directory = true})
                          .Deflated("word/a.xml", "a")
                          .Build());
  TdxZIPStreamReader reader(&stream, false);
  // The file below the directory shares its path prefix and must stay unflagged.
  EXPECT_TRUE(reader.Files()[0].IsDirectory);
  EXPECT_FALSE(reader.Files()[1].IsDirectory);
}

// Damaged and hostile archives: each fails with a message naming the fault,
// at construction or when extracting, and never hands out a shortened entry.
TEST(ZipReaderTest, DamagedArchivesFailWithTheirFault) {
  const std::string big(64 * 1024, 'a');
  std::vector<uint8_t> flipped = ZipArchiveBuilder().Stored("doc.xml", "hello world").Build();
  // Skips the 30-byte local header, the 7 bytes of "doc.xml" and 3 bytes of data, which is the
  // first "l" of "hello". Flipping 0x20 makes it "L": the size still fits, so the checksum has to
  // catch it.
  flipped[30 + 7 + 3] ^= 0x20; // a byte of the stored data
  std::vector<uint8_t> noEnd = ZipArchiveBuilder().Stored("a", "1").Build();
  // An end record without a comment is 22 bytes long; cutting it off leaves the entries and the
  // directory in place.
  noEnd.resize(noEnd.size() - 22);
  std::string noisy(4000, ' ');
  for (size_t i = 0; i < noisy.size(); ++i)
    noisy[i] = static_cast<char>('a' + (i * 7919 % 26));
  std::vector<uint8_t> badDeflate = ZipArchiveBuilder().Deflated("d.xml", noisy).Build();
  // The first two bytes of the deflate stream, behind the 30-byte header and the 5-byte name. With
  // its low three bits set, the first byte announces a final block of the reserved type 3, which
  // an inflater must reject.
  badDeflate[30 + 5] = 0xFF;
  badDeflate[30 + 6] = 0xFF;
  ZipArchiveBuilder many;
  for (int i = 0; i < 12; ++i)
    many.Stored("f" + std::to_string(i), "x");
  TdxZIPReaderLimits fewEntries;
  fewEntries.MaxEntries = 10;
  TdxZIPReaderLimits smallEntries;
  // 1 MB for one entry, against a case that inflates to 2 MB.
  smallEntries.MaxEntrySize = 1 << 20;
  TdxZIPReaderLimits smallTotal;
  // 3 MB for the whole archive, against two entries of 2 MB each: either would fit alone, and the
  // second takes the sum past the bound.
  smallTotal.MaxTotalSize = 3 << 20;
  // Where both headers declare the same wrong size, they agree with each other and the fault shows
  // only against the data. 0xFFFFFFFF in a 32-bit size field means that the real size is in the
  // 64-bit extra field, so without that field the header is incomplete. The name of 4097 bytes is
  // one past the limit. Names that differ only in case count as the same, because lookups ignore
  // case.
  const struct {
    const char* Fault;
    // Each case holds its finished archive, so the edits to the byte vectors above must be done
    // before the table is built.
    std::vector<uint8_t> Archive;
    std::string Message;
    // Has a default, so a case names limits only where it tests one.
    TdxZIPReaderLimits Limits = TdxZIPReaderLimits();
  } cases[] = {
      {"a changed byte", flipped, "doc.xml is corrupted."},
      {"damaged deflate data", badDeflate, "The deflate data is damaged."},
      {"no end record", noEnd, "The end of the central directory is missing."},
      {"local and central sizes differ",
       ZipArchiveBuilder()
           .Add({.Name = "a", .Data = "abc", .LocalOriginalSize = 4, .CentralOriginalSize = 3})
           .Build(),
       "The sizes of a differ between its headers."},
      {"declared size larger than the data",
       ZipArchiveBuilder()
           .Add({.Name = "a", .Data = "abc", .LocalOriginalSize = 9, .CentralOriginalSize = 9})
           .Build(),
       "a is corrupted."},
      {"declared size smaller than the inflated data",
       ZipArchiveBuilder()
           .Add({.Name = "a", .Data = big, .LocalOriginalSize = 100, .CentralOriginalSize = 100})
           .Build(),
       "a is corrupted."},
      {"stored sizes that differ",
       ZipArchiveBuilder()
           .Add({.Name = "a",
                 .Data = "abc",
                 .Deflate = false,
                 .LocalOriginalSize = 2,
                 .CentralOriginalSize = 2})
           .Build(),
       "a is corrupted."},
      {"a size of 0x80000000",
       ZipArchiveBuilder()
           .Add({.Name = "a",
                 .Data = "abc",
                 .LocalOriginalSize = 0x80000000u,
                 .CentralOriginalSize = 0x80000000u})
           .Build(),
       "a inflates beyond 512 MB."},
      {"data past the end",
       ZipArchiveBuilder()
           .Add({.Name = "a",
                 .Data = "abc",
                 .Deflate = false,
                 .LocalPackedSize = 5000,
                 .CentralPackedSize = 5000})
           .Build(),
       "The data of a lies outside the archive."},
      {"a header offset past the end",
       ZipArchiveBuilder().Add({.Name = "a", .Data = "abc", .Offset = 0x7FFFFF00u}).Build(),
       "A local header lies outside the archive."},
      {"overlapping entries",
       ZipArchiveBuilder()
           .Stored("a", "abc")
           .Add({.Name = "a", .Data = "abc", .Deflate = false, .Offset = 0})
           .Build(),
       "Two entries of the archive overlap."},
      {"two entries of one name",
       ZipArchiveBuilder().Stored("word/a.xml", "1").Stored("Word/A.xml", "2").Build(),
       "The archive holds two entries named Word/A.xml."},
      {"a parent segment", ZipArchiveBuilder().Stored("word/../../evil", "x").Build(),
       "The entry name word/../../evil holds a \"..\" segment."},
      {"a NUL in a name", ZipArchiveBuilder().Stored(std::string("a\0b", 3), "x").Build(),
       "An entry name holds a NUL character."},
      {"a name too long", ZipArchiveBuilder().Stored(std::string(4097, 'n'), "x").Build(),
       "An entry name is longer than 4096 bytes."},
      {"too many entries", many.Build(), "The archive has more than 10 entries.", fewEntries},
      {"an entry past the limit of one entry",
       ZipArchiveBuilder().Deflated("zeros", std::string(2 << 20, '\0')).Build(),
       "zeros inflates beyond 1 MB.", smallEntries},
      {"entries past the limit of all entries",
       ZipArchiveBuilder()
           .Deflated("a", std::string(2 << 20, 'a'))
           .Deflated("b", std::string(2 << 20, 'b'))
           .Build(),
       "The archive inflates beyond 3 MB.", smallTotal},
      {"a 64-bit size its extra field does not hold",
       ZipArchiveBuilder()
           .Add({.Name = "a",
                 .Data = "abc",
                 .LocalOriginalSize = 0xFFFFFFFFu,
                 .CentralOriginalSize = 0xFFFFFFFFu})
           .Build(),
       "A 64-bit size or offset is missing from its header."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadFailure(c.Archive, c.Limits), c.Message) << c.Fault;
}

// The archive's bounds are bytes: what compresses hundreds of times (one
// paragraph repeated, a page of blanks) inflates as long as it stays within
// them, where a bound by ratio refused ordinary documents.
TEST(ZipReaderTest, EntriesThatCompressWellInflateWithinTheByteLimits) {
  const std::string paragraph = "<w:p><w:r><w:t>The same paragraph.</w:t></w:r></w:p>";
  std::string repeated;
  // The paragraph is 52 bytes, which makes 10,400,000 bytes in total.
  for (int i = 0; i < 200000; ++i)
    repeated += paragraph;
  const std::vector<uint8_t> archive =
      ZipArchiveBuilder().Deflated("word/document.xml", repeated).Build();
  // Makes sure the test tests what it says: the archive has to be under 52,000 bytes, or the ratio
  // would not be extreme enough to mean anything.
  ASSERT_GT(repeated.size(), archive.size() * 200);
  MemoryStream stream(archive);
  TdxZIPStreamReader reader(&stream, false);
  EXPECT_EQ(Extracted(reader, reader.Files()[0]), repeated);
  // The default bound of all entries never passes half the memory the
  // process may count on.
  EXPECT_LE(TdxZIPReaderLimits().MaxTotalSize, ReaderLimits::ZipTotalBytes);
}

// Sizes, offsets and counts in 64-bit records and fields, their 32-bit
// fields all ones: the local sizes alone, and everything with the 64-bit
// end record, read as the 32-bit ones are.
TEST(ZipReaderTest, SixtyFourBitSizesOffsetsAndCountsAreRead) {
  for (const auto zip64 :
       {ZipArchiveBuilder::TZip64::LocalSizes, ZipArchiveBuilder::TZip64::Everything}) {
    // Adds the mode to a failure message, as both rounds run the same checks.
    SCOPED_TRACE(int(zip64));
    MemoryStream stream(ZipArchiveBuilder()
                            .Stored("[Content_Types].xml", "<Types/>")
                            .Deflated("word/document.xml", std::string(5000, 'w') + "end")
                            .Zip64(zip64)
                            .Build());
    TdxZIPStreamReader reader(&stream, false);
    ASSERT_EQ(Names(reader), "[Content_Types].xml,word/document.xml");
    EXPECT_EQ(Extracted(reader, reader.Files()[0]), "<Types/>");
    EXPECT_EQ(Extracted(reader, reader.Files()[1]), std::string(5000, 'w') + "end");
  }
  // The 64-bit end record where its locator points must be one.
  std::vector<uint8_t> moved =
      ZipArchiveBuilder().Stored("a", "1").Zip64(ZipArchiveBuilder::TZip64::Everything).Build();
  // Counted from the end: 22 bytes of end record, 20 of the 64-bit locator and 56 of the 64-bit
  // end record. This lands on the first byte of the latter's signature and spoils it, while the
  // locator still points there.
  moved[moved.size() - 22 - 20 - 56] ^= 0xFF;
  EXPECT_EQ(ReadFailure(moved), "The 64-bit end of the central directory is damaged.");
}

TEST(ZipReaderTest, EntryCountBeyondTheLimitIsRefusedBeforeReading) {
  // 70,000 entries do not fit the 16-bit count: the end record says 65,535.
  ZipArchiveBuilder builder;
  for (int i = 0; i < 70000; ++i)
    builder.Stored("e" + std::to_string(i), "");
  // The default limits apply. Even the count of 65,535 that the end record can express is above
  // 10,000, so the archive is refused without the true number being known.
  EXPECT_EQ(ReadFailure(builder.Build()), "The archive has more than 10000 entries.");
}

TEST(ZipReaderTest, InflatePackedDataStopsAtItsCap) {
  const std::string text(100000, 'q');
  // Raw deflate data with no zlib header around it, the form in which zip entries hold it.
  const std::vector<uint8_t> packed =
      RawDeflater::Compress(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  MemoryStream source(packed);
  MemoryStream target;
  InflatePackedData(source, static_cast<int64_t>(packed.size()), target);
  EXPECT_EQ(target.Data().size(), text.size());
  // The first call has read the source, so it is rewound for the second.
  source.SetPosition(0);
  MemoryStream capped;
  // The cap of 1000 is far below the 100,000 bytes the data holds. Besides raising, the call must
  // not have written more than the cap to the target by then.
  EXPECT_THROW(InflatePackedData(source, static_cast<int64_t>(packed.size()), capped, 1000),
               EdxPackedStreamReader);
  EXPECT_LE(capped.Data().size(), 1000u);
}

// ---- Writer ---------------------------------------------------------------

TDateTime FixedNow() {
  // The whole part counts days and the fraction is the time of day: .5 is noon, and 61 seconds
  // more give 12:01:01.
  return 46000.5 + 61.0 * OneSecond; // 2025-12-09 12:01:01
}

// Zip fields are little-endian, so the lowest byte comes first. The top byte is cast to unsigned
// before the shift, since a value of 0x80 or more would reach the sign bit of an int. AOffset + 3
// must lie within the data.
uint32_t Read32(const std::vector<uint8_t>& AData, size_t AOffset) {
  return AData[AOffset] | (AData[AOffset + 1] << 8) | (AData[AOffset + 2] << 16) |
         (static_cast<uint32_t>(AData[AOffset + 3]) << 24);
}

uint16_t Read16(const std::vector<uint8_t>& AData, size_t AOffset) {
  return static_cast<uint16_t>(AData[AOffset] | (AData[AOffset + 1] << 8));
}

TEST(ZipWriterTest, WritesHeadersAsPackagesExpect) {
  // Replaces the clock the writer takes its time stamps from, so the header can be compared with a
  // fixed value.
  SetNowFunction(FixedNow);
  MemoryStream archive;
  const std::string text = "<w:document>" + std::string(1000, 'x') + "</w:document>";
  {
    // The central directory is not written explicitly here. The writer completes the archive when
    // it goes out of scope, which is why the data is read only after the block.
    TdxZIPStreamWriter writer(&archive, false);
    // A null pointer is accepted with a size of 0.
    writer.AddFile(u"empty.xml", nullptr, 0);
    writer.AddFile(u"\\word\\document.xml", reinterpret_cast<const uint8_t*>(text.data()),
                   static_cast<int64_t>(text.size()));
    writer.AddDirectory(u"media");
    writer.AddFile(u"r\u00E9sum\u00E9.xml", reinterpret_cast<const uint8_t*>("a"), 1);
  }
  // Taken back before the checks begin: a failing ASSERT_EQ leaves the test at once and would skip
  // a reset placed further down, leaving later tests with the fixed clock.
  SetNowFunction(nullptr);
  const std::vector<uint8_t>& data = archive.Data();
  // The empty entry: a 30-byte header and its name, stored, sizes 0.
  EXPECT_EQ(Read32(data, 0), 0x04034B50u);
  // Offset 8 holds the method, 0 for stored; 18 and 22 hold the packed and the original size.
  EXPECT_EQ(Read16(data, 8), 0);
  EXPECT_EQ(Read32(data, 18), 0u);
  EXPECT_EQ(Read32(data, 22), 0u);
  // The name "empty.xml" has 9 bytes, so the next header at 39 shows that neither an extra field
  // nor a data descriptor lies between.
  EXPECT_EQ(Read32(data, 30 + 9), 0x04034B50u) << "the next header follows the name";
  // Time and date are two 16-bit fields, read here as one with the date in the upper half. Years
  // count from 1980, and seconds are stored in steps of two, so second 1 becomes 0. The fields
  // come to 0x6020 for the time and 0x5B89 for the date.
  EXPECT_EQ(Read32(data, 10),
            (uint32_t{(2025 - 1980) << 9 | 12 << 5 | 9} << 16) | (12 << 11 | 1 << 5 | 0));

  MemoryStream readBack(data);
  TdxZIPStreamReader reader(&readBack, false);
  ASSERT_EQ(Names(reader), "empty.xml,word/document.xml,media,r\xC3\xA9sum\xC3\xA9.xml");
  const std::vector<uint8_t> zlib =
      TdxDeflateHelper::Compress(std::vector<uint8_t>(text.begin(), text.end()));
  // A zlib stream wraps the deflate data in a 2-byte header and a 4-byte checksum. The entry holds
  // the bare data, so it is 6 bytes smaller.
  EXPECT_EQ(reader.Files()[1].PackedSize, static_cast<int32_t>(zlib.size()) - 6);
  EXPECT_EQ(reader.Files()[1].CRC32,
            Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(Extracted(reader, reader.Files()[1]), text);
  EXPECT_TRUE(reader.Files()[2].IsDirectory);
  EXPECT_EQ(reader.Files()[3].Flag & 0x800, 0x800) << "a non-ASCII name is written as UTF-8";
  // A plain ASCII name leaves the UTF-8 bit clear.
  EXPECT_EQ(reader.Files()[0].Flag & 0x800, 0);
}

TEST(ZipWriterTest, CompressedStreamEntriesReadBack) {
  MemoryStream archive;
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "<w:r><w:t>" + std::to_string(i) + "</w:t></w:r>";
  {
    TdxZIPStreamWriter writer(&archive, false);
    TdxCompressedStream part;
    // Written in pieces of 777 bytes that cut through the tags, the last one shorter, so the entry
    // has to come out whole however the writes were divided.
    for (size_t i = 0; i < text.size(); i += 777)
      part.Write(text.data() + i, static_cast<int64_t>(std::min<size_t>(777, text.size() - i)));
    writer.AddFile(u"part.xml", part);
    // Nothing is ever written to this stream; it must still give an entry that extracts to
    // nothing.
    TdxCompressedStream empty;
    writer.AddFile(u"empty.xml", empty);
    // Written explicitly here, before the writer's scope ends. The archive must read back all the
    // same, so the end of the scope must not spoil a finished one.
    writer.WriteCentralDirectory();
  }
  MemoryStream readBack(archive.Data());
  TdxZIPStreamReader reader(&readBack, false);
  EXPECT_EQ(Extracted(reader, reader.Files()[0]), text);
  EXPECT_EQ(Extracted(reader, reader.Files()[1]), "");
}

// An archive of empty, small and large entries passes a standard zip tool's
// test and reads back byte for byte.
TEST(ZipWriterTest, StandardToolAcceptsTheArchive) {
  std::string large(5 << 20, '\0');
  uint32_t seed = 12345;
  for (char& c : large) {
    // A generator with a fixed seed, whose unsigned arithmetic wraps around, gives the same 5 MB
    // on each run. The remainder by 13 matches the 13 characters of the literal, so its closing
    // NUL is not picked.
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>("abcdefgh <>/="[(seed >> 16) % 13]);
  }
  const std::vector<std::pair<String, std::string>> parts = {
      {u"empty.xml", ""}, {u"small.xml", "<a/>"}, {u"word/large.xml", large}};
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("zendrel-zip-writer-" + std::to_string(reinterpret_cast<uintptr_t>(&large)) + ".zip");
  {
    // The block ends before the tool runs, so the file is complete and closed by then.
    TdxZIPStreamWriter writer(file.string());
    for (const auto& [name, content] : parts)
      writer.AddFile(name, reinterpret_cast<const uint8_t*>(content.data()),
                     static_cast<int64_t>(content.size()));
    writer.WriteCentralDirectory();
  }
  // -t tests the entries without unpacking them and -qq keeps it quiet; the exit status alone is
  // judged. The tool has to be installed: if the shell cannot find it, the status is not 0 and the
  // test fails.
  const std::string command = "unzip -tqq '" + file.string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "unzip -t rejects the archive";
  {
    TdxZIPStreamReader reader(file.string());
    // Stops the test on a wrong count, since the loop below indexes Files() by the number of
    // parts. The loop compares inside EXPECT_TRUE, which keeps 5 MB of text out of a failure
    // message.
    ASSERT_EQ(reader.Files().size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
      EXPECT_TRUE(Extracted(reader, reader.Files()[i]) == parts[i].second) << i;
  }
  std::filesystem::remove(file);
}

} // namespace
} // namespace zendrel

// Compound files: the layout the writer gives, reading back what it wrote
// (and what olefile reads of it), and files that lie about their structure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "formats/compound/OLEDocument.h"
#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

using TType = TdxOLEDocumentDirectoryEntryType;

// The multiplication by 7 alone would repeat after 256 bytes, so 512-byte sectors would look alike
// and a reader that mixed them up would still pass. The i / 251 term tells them apart: byte 0 is
// the seed, byte 512 the seed plus 2.
std::vector<uint8_t> Pattern(size_t ASize, uint8_t ASeed) {
  std::vector<uint8_t> data(ASize);
  for (size_t i = 0; i < ASize; ++i)
    data[i] = static_cast<uint8_t>(ASeed + i * 7 + i / 251);
  return data;
}

// A compound file with the streams given, in that order, under the root.
std::vector<uint8_t>
WriteCompound(const std::vector<std::pair<String, std::vector<uint8_t>>>& AStreams) {
  MemoryStream file;
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
  TdxOLEDocumentDirectoryEntry* root =
      document.CreateDirEntry(u"Root Entry", TType::ET_ROOT, nullptr, false);
  for (const auto& [name, data] : AStreams)
    document.CreateStream(root, name)->WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
  // Commit comes after the streams are filled, because their sizes decide the layout, and the
  // bytes are taken from the file after it.
  document.Commit();
  return file.Data();
}

std::vector<uint8_t> ReadAll(Stream& AStream) {
  std::vector<uint8_t> data(static_cast<size_t>(AStream.Size()));
  // Rewinds first, so the result does not depend on where an earlier read left the stream.
  AStream.SetPosition(0);
  BinaryReader(AStream).ReadBytes(data.data(), static_cast<int64_t>(data.size()));
  return data;
}

// AOffset + 4 must lie within AData, since the four bytes are cut out without a check.
uint32_t At32(const std::vector<uint8_t>& AData, size_t AOffset) {
  MemoryStream stream(std::vector<uint8_t>(AData.begin() + static_cast<int64_t>(AOffset),
                                           AData.begin() + static_cast<int64_t>(AOffset) + 4));
  return BinaryReader(stream).ReadUInt32();
}

// Stores the lowest byte first, as the format does: 0x00100000 becomes 00 00 10 00. The file keeps
// its length.
void Put32(std::vector<uint8_t>& AData, size_t AOffset, uint32_t AValue) {
  for (int k = 0; k < 4; ++k)
    AData[AOffset + static_cast<size_t>(k)] = static_cast<uint8_t>(AValue >> (8 * k));
}

// The 5000 bytes reach the 4096-byte cutoff and take ten whole sectors (5000 / 512 = 9.8). The
// 3000 bytes stay below it and go to the mini stream in 64-byte pieces: 3000 / 64 = 46.9, so 47.
// Header included, that makes 20 × 512 = 10240 bytes.
TEST(OLEDocumentTest, AWordDocumentsStreamsGetTheirLayout) {
  const std::vector<uint8_t> table = Pattern(5000, 1);
  const std::vector<uint8_t> text = Pattern(3000, 2);
  const std::vector<uint8_t> bytes = WriteCompound({{u"1Table", table}, {u"WordDocument", text}});
  // Directory, FAT, mini FAT, the mini stream (47 × 64 bytes in 6 sectors)
  // and 10 sectors of "1Table", after the 512-byte header.
  EXPECT_EQ(bytes.size(), 512u * (1 + 1 + 1 + 1 + 6 + 10));
  EXPECT_EQ(At32(bytes, 48), 0u);          // the directory's first sector
  EXPECT_EQ(At32(bytes, 64), 1u);          // one mini FAT sector
  EXPECT_EQ(At32(bytes, 68), 0xFFFFFFFEu); // no DIFAT
  MemoryStream file(bytes);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  // Directory entries take 128 bytes, so one sector holds four: the root, the two streams and an
  // empty entry that fills the sector.
  ASSERT_EQ(document.Count(), 4);
  EXPECT_EQ(document.Items(3)->EntryType(), TType::ET_EMPTY);
  TdxOLEDocumentDirectoryEntry* root = document.RootEntry();
  EXPECT_EQ(root->Size(), 47 * 64);
  // The format sorts siblings by name length first, so the six letters of 1Table come before
  // WordDocument, which hangs to its right.
  ASSERT_NE(root->Child(), nullptr);
  EXPECT_EQ(root->Child()->Name(), u"1Table");
  ASSERT_NE(root->Child()->Right(), nullptr);
  EXPECT_EQ(root->Child()->Right()->Name(), u"WordDocument");
  // The names are asked for in another letter case than they were written in, because lookup must
  // ignore case.
  EXPECT_EQ(ReadAll(*document.StreamByName(u"1table")), table);
  EXPECT_EQ(ReadAll(*document.StreamByName(u"worddocument")), text);
  EXPECT_EQ(document.FindByName(u"root entry"), root);
}

TEST(OLEDocumentTest, TheCutoffDecidesBetweenSectorsAndTheMiniStream) {
  // A stream of exactly 4096 bytes already goes to whole sectors and leaves the mini stream empty.
  // One byte less needs 4095 / 64, rounded up to 64 pieces, which is 4096 bytes of mini stream. An
  // empty stream takes no space in either.
  const struct {
    size_t Size;
    int64_t MiniStream;
  } cases[] = {{4096, 0}, {4095, 4096}, {0, 0}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> data = Pattern(c.Size, 3);
    MemoryStream file(WriteCompound({{u"S", data}}));
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
    EXPECT_EQ(document.RootEntry()->Size(), c.MiniStream) << c.Size;
    EXPECT_EQ(document.Items(1)->Size(), static_cast<int64_t>(c.Size));
    // For the empty stream the size in its directory entry is the whole check.
    if (c.Size > 0) {
      EXPECT_EQ(ReadAll(*document.StreamByName(u"S")), data) << c.Size;
    }
  }
}

TEST(OLEDocumentTest, ReadsStopAtTheEndOfTheStream) {
  MemoryStream file(WriteCompound({{u"S", Pattern(4500, 4)}}));
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  Stream& stream = *document.StreamByName(u"S");
  // The stream fills nine sectors, 4608 bytes, but ends at 4500. From 4000 on a read must give 500
  // bytes; 608 would mean that the padding of the last sector leaked out.
  stream.SetPosition(4000);
  std::vector<uint8_t> buffer(1000);
  EXPECT_EQ(stream.Read(buffer.data(), 1000), 500);
}

TEST(OLEDocumentTest, LargeFilesUseTheFatExtension) {
  // 110 FAT sectors cover more than 13 000 sectors: 7 MB of one stream.
  const std::vector<uint8_t> big = Pattern(7 * 1024 * 1024, 5);
  const std::vector<uint8_t> bytes = WriteCompound({{u"Big", big}, {u"Small", Pattern(100, 6)}});
  // The header has room for the addresses of 109 FAT sectors. The big stream alone takes 14336
  // sectors, and at 128 entries per FAT sector that needs 112, so the rest are listed in one
  // extension sector, counted at offset 72.
  EXPECT_GT(At32(bytes, 44), 109u);
  EXPECT_EQ(At32(bytes, 72), 1u);
  MemoryStream file(bytes);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  EXPECT_EQ(ReadAll(*document.StreamByName(u"Big")), big);
  EXPECT_EQ(ReadAll(*document.StreamByName(u"Small")), Pattern(100, 6));
}

// olefile, an independent reader, lists our streams with their sizes.
TEST(OLEDocumentTest, OlefileReadsOurFiles) {
  const std::vector<uint8_t> bytes =
      WriteCompound({{u"1Table", Pattern(5000, 1)}, {u"WordDocument", Pattern(3000, 2)}});
  // This must be a writable array, because mkstemp puts the chosen name over the X's. The
  // descriptor is closed at once and the file is opened again by name.
  char name[] = "/tmp/zendrel-compound-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before Python opens it.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const std::string command =
      std::string("/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                  "print(sorted((e[0], o.get_size(e)) for e in o.listdir()))\" ") +
      name;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char output[256] = {};
  const size_t read = fread(output, 1, sizeof(output) - 1, pipe);
  // The exit status also catches a Python without olefile, which would otherwise show as nothing
  // but missing output.
  EXPECT_EQ(pclose(pipe), 0);
  std::remove(name);
  EXPECT_EQ(std::string(output, read), "[('1Table', 5000), ('WordDocument', 3000)]\n");
}

TEST(OLEDocumentTest, DamagedFilesAreRefused) {
  const std::vector<uint8_t> good =
      WriteCompound({{u"1Table", Pattern(5000, 1)}, {u"WordDocument", Pattern(3000, 2)}});
  // Each case spoils one thing in a file whose directory is sector 0 (offset 512) and whose FAT is
  // sector 1 (offset 1024). Offset 512 + 128 + 120 is thus the size field of entry 1, which then
  // claims 1 MiB for a chain of ten sectors.
  const struct {
    const char* Name;
    void (*Damage)(std::vector<uint8_t>&);
  } cases[] = {
      {"signature", [](std::vector<uint8_t>& A) { A[0] = 0; }},
      {"sector shift", [](std::vector<uint8_t>& A) { A[30] = 12; }},
      {"mini shift", [](std::vector<uint8_t>& A) { A[32] = 7; }},
      {"cutoff", [](std::vector<uint8_t>& A) { Put32(A, 56, 8192); }},
      {"FAT sector beyond the file", [](std::vector<uint8_t>& A) { Put32(A, 76, 5000); }},
      {"FAT count beyond the file", [](std::vector<uint8_t>& A) { Put32(A, 44, 0x7FFFFFFF); }},
      {"directory chain in a loop",
       [](std::vector<uint8_t>& A) { Put32(A, 512 + 512 + 0, 0); }}, // FAT[0] = 0
      {"stream larger than its chain",
       [](std::vector<uint8_t>& A) { Put32(A, 512 + 128 + 120, 0x00100000); }},
      {"cut short", [](std::vector<uint8_t>& A) { A.resize(700); }},
      {"header only", [](std::vector<uint8_t>& A) { A.resize(512); }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    std::vector<uint8_t> bytes = good;
    c.Damage(bytes);
    MemoryStream file(bytes);
    // The constructor itself has to refuse the file; no stream is asked for.
    EXPECT_THROW(TdxOLEDocument(file, TdxOLEDocumentMode::dmReading), EdxOLEDocument) << c.Name;
  }
}

// An entry whose type byte says storage but that has no children and
// states a size holds its stream's data, as other readers take it: a damaged
// "1Table" of a file they open. A storage that cannot hold its size, or that
// has children, keeps no data and the file still opens.
TEST(OLEDocumentTest, AChildlessStorageWithASizeReadsAsAStream) {
  const std::vector<uint8_t> table = Pattern(5000, 1);
  const std::vector<uint8_t> text = Pattern(3000, 2);
  const std::vector<uint8_t> good = WriteCompound({{u"1Table", table}, {u"WordDocument", text}});
  // Being constexpr, these offsets can be used in lambdas without a capture, which is what lets
  // the lambdas convert to the plain function pointers in the table.
  constexpr size_t entry1 = 512 + 128, entry2 = 512 + 2 * 128;
  const struct {
    const char* Name;
    void (*Damage)(std::vector<uint8_t>&);
    bool TableRead;
    bool TextRead;
  } cases[] = {
      {"both typed as storages",
       [](std::vector<uint8_t>& A) { A[entry1 + 66] = A[entry2 + 66] = 1; }, true, true},
      {"a storage larger than its chain",
       [](std::vector<uint8_t>& A) {
         // The type has to change as well: with the same size on an entry still typed as a stream,
         // DamagedFilesAreRefused expects the whole file to be refused.
         A[entry1 + 66] = 1;
         Put32(A, entry1 + 120, 0x00100000);
       },
       false, true},
      {"a storage with a child",
       [](std::vector<uint8_t>& A) {
         A[entry2 + 66] = 1;
         // Entry 3 is the empty one that fills the directory sector, so the link stays within the
         // directory. The entry keeps its size of 3000 but now counts as a real storage.
         Put32(A, entry2 + 76, 3);
       },
       true, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.Damage(bytes);
    MemoryStream file(bytes);
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
    Stream* tableStream = document.StreamByName(u"1Table");
    Stream* textStream = document.StreamByName(u"WordDocument");
    // A null stream is how the document reports an entry without data.
    EXPECT_EQ(tableStream != nullptr, c.TableRead) << c.Name;
    EXPECT_EQ(textStream != nullptr, c.TextRead) << c.Name;
    if (tableStream)
      EXPECT_EQ(ReadAll(*tableStream), table) << c.Name;
    if (textStream)
      EXPECT_EQ(ReadAll(*textStream), text) << c.Name;
  }
}

// Guards against a directory whose links form a cycle hanging the walk.
TEST(OLEDocumentTest, CyclicTreeLinksEndTheWalk) {
  // The root is entry 0, so B is entry 2 at offset 768, and its right link lies 72 bytes further
  // on, at 840.
  std::vector<uint8_t> bytes =
      WriteCompound({{u"A", Pattern(10, 1)}, {u"B", Pattern(10, 2)}, {u"C", Pattern(10, 3)}});
  // Entry 2's right link points back to entry 1, whose right is entry 2.
  Put32(bytes, 512 + 2 * 128 + 72, 1);
  MemoryStream file(bytes);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  // A walk that followed the loop would never get here, so reaching these lookups is part of the
  // check.
  EXPECT_NE(document.StreamByName(u"B"), nullptr);
  EXPECT_NE(document.StreamByName(u"C"), nullptr);
}

} // namespace
} // namespace zendrel::test

// Encrypted packages: what Encrypt writes and Decrypt reads back, the
// password loop, Agile packages made by an independent implementation
// (tests/formats/crypto/crypto_check.py) and hostile containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/compound/OLEDocument.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

// Built from the path of this source, so the script has to lie beside it where the tests run.
const std::filesystem::path Script =
    std::filesystem::path(__FILE__).parent_path() / "crypto_check.py";

// The i / 97 term breaks the 256-byte period of i * 13: byte 0 is 0 and byte 256 is 2. Swapped or
// repeated cipher blocks therefore show up in a comparison. The same size gives the same bytes, so
// tests can build the expected data anew.
std::vector<uint8_t> Pattern(size_t ASize) {
  std::vector<uint8_t> data(ASize);
  for (size_t i = 0; i < ASize; ++i)
    data[i] = static_cast<uint8_t>(i * 13 + i / 97);
  return data;
}

// The result is a complete compound file, from which StreamOf takes single streams.
std::vector<uint8_t> EncryptBytes(const std::vector<uint8_t>& APackage, const String& APassword) {
  MemoryStream source(APackage);
  MemoryStream target;
  TdxOLECryptoContainer::Encrypt(source, target, APassword);
  return target.Data();
}

// A missing stream comes back as an empty vector, the same as a stream without data, so tests that
// need the stream notice its absence by size or content.
std::vector<uint8_t> StreamOf(const std::vector<uint8_t>& AFile, StringView AName) {
  MemoryStream file(AFile);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  Stream* stream = document.StreamByName(AName);
  if (!stream)
    return {};
  stream->SetPosition(0);
  return BinaryReader(*stream).ReadBytes(stream->Size());
}

std::filesystem::path TempDir() {
  char name[] = "/tmp/zendrel-crypto-XXXXXX";
  // mkdtemp returns a pointer into the local array; the path copies the text before the array goes
  // away. Removing the directory is left to the caller.
  return mkdtemp(name);
}

// The temporary stream is closed when the statement ends, so a script started next sees the whole
// file.
void WriteFile(const std::filesystem::path& APath, const std::vector<uint8_t>& AData) {
  std::ofstream(APath, std::ios::binary)
      .write(reinterpret_cast<const char*>(AData.data()), std::streamsize(AData.size()));
}

// A file that cannot be opened gives an empty vector instead of an error, so output a script
// failed to write shows up in the comparison that follows.
std::vector<uint8_t> ReadFile(const std::filesystem::path& APath) {
  std::ifstream file(APath, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

TEST(OLECryptoContainerTest, EncryptThenDecryptGivesThePackageBack) {
  // 4096 and 100000 are multiples of the 16-byte block and still get a whole block of padding,
  // while 1 byte is padded to one block. The streams come to 4120, 100024 and 24 bytes, so the
  // compound file keeps the last in its mini stream and the others in whole sectors.
  for (size_t size : {size_t{4096}, size_t{1}, size_t{100000}}) {
    const std::vector<uint8_t> package = Pattern(size);
    const std::vector<uint8_t> file = EncryptBytes(package, u"Secret");
    const std::vector<uint8_t> encrypted = StreamOf(file, u"EncryptedPackage");
    // The size, then the cipher text with a full block of padding.
    EXPECT_EQ(encrypted.size(), 8 + (size / 16 + 1) * 16) << size;
    MemoryStream source(file);
    // Decrypt gets the same stream right after this check with no rewinding between, so looking at
    // a stream must not spoil it for opening.
    EXPECT_TRUE(TdxOLECryptoContainer::IsOurStream(source));
    std::unique_ptr<Stream> target;
    ASSERT_TRUE(TdxOLECryptoContainer::Decrypt(source, u"Secret", target));
    ASSERT_NE(target, nullptr);
    // The cast is unchecked and relies on Decrypt handing back a MemoryStream.
    EXPECT_EQ(static_cast<MemoryStream&>(*target).Data(), package) << size;
  }
  // Written out as numbers, so the expected size does not rest on the formula in the loop.
  EXPECT_EQ(StreamOf(EncryptBytes(Pattern(4096), u"p"), u"EncryptedPackage").size(), 8u + 4112u);
}

TEST(OLECryptoContainerTest, TheDataSpacesAreWritten) {
  MemoryStream file(EncryptBytes(Pattern(10), u"p"));
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  // The storage's name starts with the character of code 6, which has to be part of the name
  // looked up.
  TdxOLEDocumentDirectoryEntry* spaces = document.FindByName(String(1, Char(6)) + u"DataSpaces");
  ASSERT_NE(spaces, nullptr);
  // The second argument limits the search to one storage. For these streams the size is compared,
  // not the content.
  EXPECT_EQ(document.StreamByName(u"Version", spaces)->Size(), 76);
  EXPECT_EQ(document.StreamByName(u"DataSpaceMap", spaces)->Size(), 112);
  TdxOLEDocumentDirectoryEntry* info = document.FindByName(u"DataSpaceInfo", spaces);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(document.StreamByName(u"StrongEncryptionDataSpace", info)->Size(), 64);
  TdxOLEDocumentDirectoryEntry* transform = document.FindByName(
      u"StrongEncryptionTransform", document.FindByName(u"TransformInfo", spaces));
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(document.StreamByName(String(1, Char(6)) + u"Primary", transform)->Size(), 200);
}

// Three ways through the loop: the questions run out, the user gives up, and a later answer is
// right. Each block opens its own source, so no stream position carries over.
TEST(OLECryptoContainerTest, ThePasswordLoopAsksAsOftenAsAllowed) {
  const std::vector<uint8_t> file = EncryptBytes(Pattern(100), u"right");
  {
    MemoryStream source(file);
    std::unique_ptr<Stream> target;
    String password = u"wrong";
    int asked = 0;
    try {
      TdxOLECryptoContainer::Decrypt(
          source, target, password,
          [&](String& APassword) {
            // The limit counts questions, not passwords: the wrong one passed in uses up none of
            // the two.
            ++asked;
            APassword = u"still wrong";
            return true;
          },
          2);
      ADD_FAILURE() << "a wrong password opened the package";
    } catch (const EdxOLECryptoContainerError& error) {
      EXPECT_EQ(error.Message(), u"The password you supplied is not correct.");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(target, nullptr);
  }
  {
    MemoryStream source(file);
    std::unique_ptr<Stream> target;
    String password;
    // A callback that returns false means the user cancelled. That ends in EAbort, not in the
    // message about a wrong password, and the limit of 3 plays no part.
    EXPECT_THROW(TdxOLECryptoContainer::Decrypt(
                     source, target, password, [](String&) { return false; }, 3),
                 EAbort);
    EXPECT_EQ(target, nullptr);
  }
  {
    MemoryStream source(file);
    std::unique_ptr<Stream> target;
    String password;
    // The answer to the last question allowed is still tried, so a limit of 1 is enough here.
    EXPECT_TRUE(TdxOLECryptoContainer::Decrypt(
        source, target, password,
        [](String& APassword) {
          APassword = u"right";
          return true;
        },
        1));
    // The password goes in by reference, and the caller finds the one that opened the package in
    // it.
    EXPECT_EQ(password, u"right");
  }
}

TEST(OLECryptoContainerTest, OtherStreamsAreNotOurs) {
  std::unique_ptr<Stream> target;
  // Not a compound file at all. Decrypt answers false for input that is not an encrypted package
  // and keeps exceptions for packages it recognises but cannot open.
  MemoryStream zip(std::vector<uint8_t>(2000, 'P'));
  EXPECT_FALSE(TdxOLECryptoContainer::Decrypt(zip, u"p", target));
  // A compound file without the encrypted package.
  MemoryStream file;
  {
    // The inner block ends the writing document before the same stream is read.
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
    TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
        u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
    // The temporary vector lives until the end of the statement, so its data is still there while
    // WriteBuffer runs.
    document.CreateStream(root, u"EncryptionInfo")->WriteBuffer(Pattern(5000).data(), 5000);
    document.Commit();
  }
  // Writing moved the position, and the check has to start at the beginning of the file.
  file.SetPosition(0);
  EXPECT_FALSE(TdxOLECryptoContainer::IsOurStream(file));
  EXPECT_FALSE(TdxOLECryptoContainer::Decrypt(file, u"p", target));
  EXPECT_EQ(target, nullptr);
}

// Rewrites the streams of an encrypted file.
std::vector<uint8_t> Container(const std::vector<uint8_t>& AInfo,
                               const std::vector<uint8_t>& APackage) {
  // Writes the two streams and none of the data spaces that Encrypt adds. The tests that open such
  // a file therefore also show that Decrypt does without them.
  MemoryStream file;
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
  TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
      u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
  document.CreateStream(root, u"EncryptionInfo")
      ->WriteBuffer(AInfo.data(), static_cast<int64_t>(AInfo.size()));
  document.CreateStream(root, u"EncryptedPackage")
      ->WriteBuffer(APackage.data(), static_cast<int64_t>(APackage.size()));
  document.Commit();
  return file.Data();
}

// A method we cannot open is refused in words a person understands, never
// with the version's number.
constexpr const char* Unsupported = "This document is encrypted with a method Zendrel cannot open.";

TEST(OLECryptoContainerTest, StandardEncryptionOfEveryVersionOpens) {
  // Guards against refusing the 3.2 that older word processors write: 2.2,
  // 3.2 and 4.2 are the same Standard encryption.
  const std::vector<uint8_t> plain = Pattern(3000);
  const std::vector<uint8_t> file = EncryptBytes(plain, u"p");
  const std::vector<uint8_t> info = StreamOf(file, u"EncryptionInfo");
  const std::vector<uint8_t> package = StreamOf(file, u"EncryptedPackage");
  for (uint8_t major : {2, 3, 4}) {
    std::vector<uint8_t> patched = info;
    // The stream starts with the major version in two bytes, lowest first, followed by the minor
    // one. Changing byte 0 turns the version into 2.2, 3.2 or 4.2 and leaves the key data as it
    // was.
    patched[0] = major;
    MemoryStream source(Container(patched, package));
    std::unique_ptr<Stream> target;
    ASSERT_TRUE(TdxOLECryptoContainer::Decrypt(source, u"p", target)) << int(major);
    // Read without rewinding, so Decrypt has to hand over the target positioned at its start.
    EXPECT_EQ(BinaryReader(*target).ReadBytes(target->Size()), plain) << int(major);
  }
}

TEST(OLECryptoContainerTest, HostileEncryptionInfoIsRefused) {
  const std::vector<uint8_t> file = EncryptBytes(Pattern(3000), u"p");
  const std::vector<uint8_t> info = StreamOf(file, u"EncryptionInfo");
  const std::vector<uint8_t> package = StreamOf(file, u"EncryptedPackage");
  // Offsets count from the start of the stream: version at 0 and 2, flags at 4, header size at 8,
  // and the header itself from 12, with its cipher at 20 and hash at 24. In the flags 0x04 stands
  // for CryptoAPI and 0x20 for AES; 0x34 is both plus 0x10 for an external method. A null Message
  // means that any text will do.
  const struct {
    const char* Name;
    size_t Offset;
    uint8_t Value;
    const char* Message;
  } cases[] = {
      {"version 4.3, an external method", 2, 3, Unsupported},
      {"version 5.2", 0, 5, Unsupported},
      {"CryptoAPI without AES: RC4", 4, 0x04, Unsupported},
      {"AES without CryptoAPI", 4, 0x20, Unsupported},
      {"external flag", 4, 0x34, Unsupported},
      {"RC4 cipher", 20, 0x01, Unsupported},
      {"MD5 hash", 24, 0x03, Unsupported},
      {"header size", 8, 0xFF, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> damaged = info;
    damaged[c.Offset] = c.Value;
    // One byte would raise the header size to 255 at least; with the second it is 65535 or more,
    // far beyond the end of the stream.
    if (c.Offset == 8)
      damaged[c.Offset + 1] = 0xFF;
    MemoryStream source(Container(damaged, package));
    std::unique_ptr<Stream> target;
    try {
      TdxOLECryptoContainer::Decrypt(source, u"p", target);
      ADD_FAILURE() << c.Name;
    } catch (const EdxOLECryptoContainerError& error) {
      if (c.Message) {
        EXPECT_EQ(ToUtf8(error.Message()), c.Message) << c.Name;
      }
    }
    EXPECT_EQ(target, nullptr);
  }
  // An information stream too short for its version and flags.
  for (size_t size : {4, 7}) {
    // Version and flags take four bytes each. Keeping 4 leaves the version without flags, and
    // keeping 7 cuts off the last byte of the flags.
    MemoryStream source(
        Container(std::vector<uint8_t>(info.begin(), info.begin() + size), package));
    std::unique_ptr<Stream> target;
    EXPECT_THROW(TdxOLECryptoContainer::Decrypt(source, u"p", target), EdxOLECryptoContainerError)
        << size;
  }
  // A stored size beyond the cipher text.
  std::vector<uint8_t> lying = package;
  // The package starts with its plain size, lowest byte first. Setting byte 3 turns 3000 into
  // 0x7F000BB8, over two thousand million, with just 3008 bytes of cipher text behind it.
  lying[3] = 0x7F;
  MemoryStream source(Container(info, lying));
  std::unique_ptr<Stream> target;
  EXPECT_THROW(TdxOLECryptoContainer::Decrypt(source, u"p", target), EdxOLECryptoContainerError);
}

// An independent reader decrypts what we write.
TEST(OLECryptoContainerTest, ThePythonCheckDecryptsOurPackages) {
  const std::filesystem::path dir = TempDir();
  const std::vector<uint8_t> package = Pattern(20000);
  // The letter outside ASCII checks how the password is encoded: here it is a wide string, while
  // the script receives it as UTF-8 on the command line.
  WriteFile(dir / "encrypted", EncryptBytes(package, u"Pässword"));
  const std::string command = "/usr/bin/python3 " + Script.string() + " decrypt " +
                              (dir / "encrypted").string() + " 'Pässword' " +
                              (dir / "plain").string();
  // An EXPECT and not an ASSERT, so that a failure still reaches the removal of the directory.
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "plain"), package);
  std::filesystem::remove_all(dir);
}

// Packages encrypted the Agile way by the independent implementation open;
// the key encryptor is found by its namespace whatever its prefix.
TEST(OLECryptoContainerTest, AgilePackagesOpen) {
  // Between them the cases cover three hashes, both chaining modes, three key lengths and two
  // namespace prefixes.
  const struct {
    const char* Hash;
    const char* Chaining;
    int KeyBits;
    const char* Prefix;
  } cases[] = {{"SHA1", "ChainingModeCBC", 128, "p"},
               {"SHA256", "ChainingModeCFB", 192, "pw"},
               {"SHA512", "ChainingModeCBC", 256, "p"}};
  // Agile encryption works in segments of 4096 bytes, each with its own initial vector. 10000
  // bytes make two full segments and a third of 1808, so a mistake in moving from one to the next
  // shows.
  const std::vector<uint8_t> package = Pattern(10000);
  for (const auto& c : cases) {
    const std::filesystem::path dir = TempDir();
    WriteFile(dir / "package", package);
    const std::string command = "/usr/bin/python3 " + Script.string() + " agile " +
                                (dir / "package").string() + " secret " + c.Hash + " " +
                                c.Chaining + " " + std::to_string(c.KeyBits) + " " + c.Prefix +
                                " " + dir.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << c.Hash;
    // The script leaves the two streams as separate files in the directory, and Container puts
    // them into a compound file.
    MemoryStream source(
        Container(ReadFile(dir / "EncryptionInfo"), ReadFile(dir / "EncryptedPackage")));
    std::unique_ptr<Stream> target;
    ASSERT_TRUE(TdxOLECryptoContainer::Decrypt(source, u"secret", target)) << c.Hash;
    EXPECT_EQ(static_cast<MemoryStream&>(*target).Data(), package) << c.Hash;
    // The first Decrypt has moved the position, and the second attempt needs the file from its
    // start.
    source.SetPosition(0);
    std::unique_ptr<Stream> wrong;
    // Without a callback a wrong password throws; false would mean that the file is no encrypted
    // package.
    EXPECT_THROW(TdxOLECryptoContainer::Decrypt(source, u"other", wrong),
                 EdxOLECryptoContainerError);
    std::filesystem::remove_all(dir);
  }
}

// A hash size whose bit count passes 32 bits (found by the fuzzer) is
// refused as any unknown hash is, not multiplied past an int.
TEST(OLECryptoContainerTest, AnAgileHashSizeBeyondAnIntIsRefused) {
  const std::filesystem::path dir = TempDir();
  WriteFile(dir / "package", Pattern(100));
  const std::string command = "/usr/bin/python3 " + Script.string() + " agile " +
                              (dir / "package").string() + " secret SHA1 ChainingModeCBC 128 p " +
                              dir.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<uint8_t> info = ReadFile(dir / "EncryptionInfo");
  // The text must match what the script writes for SHA1, whose hash has 20 bytes. The search
  // changes the first place where it stands.
  const std::string size = "hashSize=\"20\"";
  const auto at = std::search(info.begin(), info.end(), size.begin(), size.end());
  // Without this check a change in the script's output would pass the end iterator on to erase.
  ASSERT_NE(at, info.end());
  // In bits this is 568746478 × 8 = 4549971824, more than the 4294967296 values that 32 bits can
  // hold.
  const std::string huge = "hashSize=\"568746478\"";
  // erase returns the place of the gap, and the longer text goes in there; the iterator found
  // before is no longer valid by then.
  info.insert(info.erase(at, at + static_cast<std::ptrdiff_t>(size.size())), huge.begin(),
              huge.end());
  MemoryStream source(Container(info, ReadFile(dir / "EncryptedPackage")));
  std::unique_ptr<Stream> target;
  EXPECT_THROW(TdxOLECryptoContainer::Decrypt(source, u"secret", target),
               EdxOLECryptoContainerError);
  std::filesystem::remove_all(dir);
}

// An Agile description cut short, its end read as zeros (as a file cut
// inside its last sector reads), is a damaged file: the message says so
// instead of an internal error.
TEST(OLECryptoContainerTest, AnAgileDescriptionCutShortIsDamaged) {
  const std::filesystem::path dir = TempDir();
  WriteFile(dir / "package", Pattern(100));
  const std::string command = "/usr/bin/python3 " + Script.string() + " agile " +
                              (dir / "package").string() + " secret SHA1 ChainingModeCBC 128 p " +
                              dir.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<uint8_t> info = ReadFile(dir / "EncryptionInfo");
  const std::vector<uint8_t> package = ReadFile(dir / "EncryptedPackage");
  // Both streams are in memory by now, so the directory can go before the loop.
  std::filesystem::remove_all(dir);
  // The first 8 bytes are version and flags, so keeping 12 leaves four bytes of the XML. The last
  // case loses no more than its final 40 bytes.
  for (size_t kept : {size_t{12}, info.size() / 3, info.size() / 2, info.size() - 40}) {
    std::vector<uint8_t> cut = info;
    std::fill(cut.begin() + std::ptrdiff_t(kept), cut.end(), 0);
    MemoryStream source(Container(cut, package));
    std::unique_ptr<Stream> target;
    try {
      TdxOLECryptoContainer::Decrypt(source, u"secret", target);
      ADD_FAILURE() << kept;
    } catch (const EdxOLECryptoContainerDamaged& error) {
      EXPECT_EQ(error.StreamName(), u"EncryptionInfo") << kept;
    } catch (const EdxOLECryptoContainerError& error) {
      ADD_FAILURE() << kept << ": " << ToUtf8(error.Message());
    }
  }
}

// Three levels up from this source's directory is the root of the tree, where fuzz lies beside
// tests.
const std::filesystem::path FuzzRoot =
    std::filesystem::path(__FILE__).parent_path() / "../../../fuzz";

// The seeds of fuzz/compound and fuzz/crypto (ZENDREL_UPDATE_GOLDENS=1
// writes them anew): compound files, encrypted packages and their
// descriptors, all with the password "password".
TEST(OLECryptoContainerTest, TheFuzzSeedsOpen) {
  const std::filesystem::path compound = FuzzRoot / "compound/seeds";
  const std::filesystem::path crypto = FuzzRoot / "crypto/seeds";
  // An unset variable gives null, which is tested before the first character is read. New seeds
  // then go through the same checks below as stored ones.
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1') {
    MemoryStream word;
    {
      TdxOLEDocument document(word, TdxOLEDocumentMode::dmWriting);
      TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
          u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
      document.CreateStream(root, u"1Table")->WriteBuffer(Pattern(5000).data(), 5000);
      document.CreateStream(root, u"WordDocument")->WriteBuffer(Pattern(3000).data(), 3000);
      // A stream inside a nested storage gives the fuzzer a directory with more than one level.
      TdxOLEDocumentDirectoryEntry* storage = document.CreateDirEntry(
          u"ObjectPool", TdxOLEDocumentDirectoryEntryType::ET_STORAGE, root, false);
      document.CreateStream(storage, u"Inner")->WriteBuffer(Pattern(100).data(), 100);
      document.Commit();
    }
    WriteFile(compound / "word.cfb", word.Data());
    const std::vector<uint8_t> standard = EncryptBytes(Pattern(2000), u"password");
    WriteFile(compound / "standard.cfb", standard);
    // The crypto seeds are bare EncryptionInfo streams, without a compound file around them.
    WriteFile(crypto / "standard.bin", StreamOf(standard, u"EncryptionInfo"));
    const std::filesystem::path dir = TempDir();
    WriteFile(dir / "package", Pattern(5000));
    for (const char* hash : {"SHA1", "SHA512"}) {
      const std::string command =
          "/usr/bin/python3 " + Script.string() + " agile " + (dir / "package").string() +
          " password " + hash +
          (std::string(hash) == "SHA1" ? " ChainingModeCBC 128 p " : " ChainingModeCFB 256 p ") +
          dir.string();
      ASSERT_EQ(std::system(command.c_str()), 0);
      // Both hashes write to the same directory, so the files are read before the next round
      // replaces them.
      const std::vector<uint8_t> info = ReadFile(dir / "EncryptionInfo");
      WriteFile(crypto / ("agile-" + std::string(hash) + ".bin"), info);
      WriteFile(compound / ("agile-" + std::string(hash) + ".cfb"),
                Container(info, ReadFile(dir / "EncryptedPackage")));
    }
    std::filesystem::remove_all(dir);
  }
  // Counts the encrypted seeds, so that one no longer recognised cannot slip by as a plain
  // compound file in the else branch.
  int opened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(compound)) {
    MemoryStream source(ReadFile(entry.path()));
    std::unique_ptr<Stream> target;
    if (TdxOLECryptoContainer::IsOurStream(source)) {
      EXPECT_TRUE(TdxOLECryptoContainer::Decrypt(source, u"password", target)) << entry.path();
      ++opened;
    } else {
      // A plain compound file just has to open; its streams are not read.
      EXPECT_NO_THROW(TdxOLEDocument(source, TdxOLEDocumentMode::dmReading)) << entry.path();
    }
  }
  // The standard package and the two Agile ones; word.cfb is not encrypted. Another encrypted seed
  // in this directory needs a higher number here.
  EXPECT_EQ(opened, 3);
}

} // namespace
} // namespace zendrel::test

/*
 * Reads and writes ZIP archives over a stream, and compresses or inflates raw deflate data. A
 * reader loads and checks the whole directory while it is constructed; lookups then work on the
 * entry list in memory, and extraction returns to the stream at the offset kept in an entry.
 * Unpacked bytes pass through one sink, which enforces the declared size and updates the checksum,
 * while the reader keeps a running total for its overall budget. A writer runs the other way: each
 * entry's local header is followed directly by its data, and the directory written last is built
 * from the entries collected so far. Both sides move the position of the stream they hold, so
 * nothing else should move it during a call.
 */
#include "formats/zip/ZipUtils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_set>

#include "platform/core/DateTime.h"
#include "platform/core/MemoryLimit.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Checksum.h"
#include "platform/io/Deflate.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

constexpr uint32_t LocalHeaderSign = 0x04034B50;
constexpr uint32_t CentralDirSign = 0x02014B50;
constexpr uint32_t EndOfCentralDirSign = 0x06054B50;
// Archives past 4 GB, or written by tools that always say so, keep their
// sizes, offsets and counts in 64-bit records: a locator before the end
// record points at the 64-bit end record, and an extra field of each
// header holds the values its 32-bit fields mark with all ones.
constexpr uint32_t Zip64EndSign = 0x06064B50;
constexpr uint32_t Zip64LocatorSign = 0x07064B50;
constexpr int64_t Zip64EndSize = 56;
constexpr int64_t Zip64LocatorSize = 20;
constexpr uint16_t Zip64ExtraId = 0x0001;
constexpr uint32_t Zip64Marker = 0xFFFFFFFF;
constexpr int64_t LocalHeaderSize = 30;
constexpr int64_t CentralDirSize = 46;
constexpr int64_t EndOfCentralDirSize = 22;
// The end record and the longest comment that may follow it.
constexpr int64_t EndRecordSearchSize = EndOfCentralDirSize + 65535;
constexpr uint16_t FlagUtf8Names = 0x0800;
constexpr uint32_t DirectoryAttribute = 0x10;
constexpr size_t CopyBufferSize = 65536;

// Builds the value from single bytes, low byte first, so neither alignment nor the byte order of
// the machine matters: 0x50 0x4B gives 0x4B50.
uint16_t Get16(const uint8_t* AData) {
  return static_cast<uint16_t>(AData[0] | (AData[1] << 8));
}

uint32_t Get32(const uint8_t* AData) {
  // Each byte is widened to unsigned first. As a plain int, a top byte of 0x80 or more shifted by
  // 24 would not fit.
  return static_cast<uint32_t>(AData[0]) | (static_cast<uint32_t>(AData[1]) << 8) |
         (static_cast<uint32_t>(AData[2]) << 16) | (static_cast<uint32_t>(AData[3]) << 24);
}

uint64_t Get64(const uint8_t* AData) {
  return uint64_t{Get32(AData)} | uint64_t{Get32(AData + 4)} << 32;
}

void Put16(std::vector<uint8_t>& AData, uint32_t AValue) {
  AData.push_back(static_cast<uint8_t>(AValue));
  AData.push_back(static_cast<uint8_t>(AValue >> 8));
}

void Put32(std::vector<uint8_t>& AData, uint32_t AValue) {
  // The low half goes first, so Get32 reads back what Put32 wrote.
  Put16(AData, AValue & 0xFFFF);
  Put16(AData, AValue >> 16);
}

[[noreturn]] void Damaged(StringView AMessage) {
  throw EdxPackedStreamReader(String(AMessage));
}

// What a limit refused, in the unit people read sizes in.
[[noreturn]] void TooLarge(const String& AWhat, int64_t ALimit) {
  // The shift rounds down to whole megabytes: a limit of 1,572,864 bytes is reported as 1 MB.
  throw EdxZIPTooLarge(AWhat + u" inflates beyond " + IntToStr(ALimit >> 20) + u" MB.");
}

[[noreturn]] void Corrupted(const String& AName) {
  throw EdxPackedStreamReader(AName + u" is corrupted.");
}

// Reads exactly ACount bytes at APosition, or reports the archive as cut.
void ReadAt(Stream& AStream, int64_t APosition, void* ABuffer, int64_t ACount) {
  // Sets the position on every call, so callers may read headers in any order. A short read
  // throws, which lets callers use the buffer without testing a result.
  AStream.SetPosition(APosition);
  if (AStream.Read(ABuffer, ACount) != ACount)
    Damaged(u"The archive is truncated.");
}

// The values of the 64-bit extra field in AExtra for each of AFields that
// holds the marker, in their order; the others are left. A header that
// marks a field the extra field does not hold is damaged.
void ReadZip64Fields(const std::vector<uint8_t>& AExtra, std::initializer_list<uint64_t*> AFields) {
  // Walks a chain of blocks, each a 2-byte id, a 2-byte size and that many bytes. With fields
  // {marker, 500, marker} the first 8 bytes of the 64-bit block go to the first field and the next
  // 8 to the third; 500 is kept and uses up no bytes.
  size_t at = 0;
  while (at + 4 <= AExtra.size()) {
    const uint16_t id = Get16(&AExtra[at]);
    const size_t size = Get16(&AExtra[at + 2]);
    at += 4;
    // A block that claims more bytes than remain ends the walk. The loop at the end then decides
    // whether a marked field was left without a value.
    if (size > AExtra.size() - at)
      break;
    if (id == Zip64ExtraId) {
      size_t field = at;
      for (uint64_t* value : AFields) {
        if (*value != Zip64Marker)
          continue;
        // Tests against the end of this block, not of the whole extra field, so a value is never
        // taken from the block that follows.
        if (field + 8 > at + size)
          Damaged(u"A 64-bit size or offset is missing from its header.");
        *value = Get64(&AExtra[field]);
        field += 8;
      }
      // The first 64-bit block settles the matter; later ones are not looked at.
      return;
    }
    at += size;
  }
  for (uint64_t* value : AFields)
    if (*value == Zip64Marker)
      Damaged(u"A 64-bit size or offset is missing from its header.");
}

// A size or offset read from a header, which the archive's own size and
// the limits bound long before 64 bits run out.
int64_t Checked(uint64_t AValue) {
  // Stopping at half the range leaves room to add header sizes and name lengths to the result
  // without signed overflow.
  if (AValue > uint64_t{INT64_MAX} / 2)
    Damaged(u"An entry size is out of range.");
  return static_cast<int64_t>(AValue);
}

Char AsciiLower(Char AChar) {
  // Folds A to Z only, without regard to locale. Duplicate detection and lookup both use it, so
  // they agree on which names are equal.
  return AChar >= u'A' && AChar <= u'Z' ? static_cast<Char>(AChar + 32) : AChar;
}

String AsciiLowerCase(StringView AText) {
  String result(AText);
  for (Char& c : result)
    c = AsciiLower(c);
  return result;
}

// Names are UTF-8 when the entry says so or the bytes are valid UTF-8, else
// code page 1252, the system code page of most writers that do not say.
String DecodeName(const std::vector<uint8_t>& ABytes, uint16_t AFlag) {
  // The flag alone is enough to choose UTF-8; the bytes are tested only when it is not set. Plain
  // ASCII names are valid UTF-8 and take this path too.
  if ((AFlag & FlagUtf8Names) != 0 || TextEncoding::IsValidUTF8(ABytes.data(), ABytes.size()))
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(ABytes.data()), ABytes.size()));
  return TextEncoding::GetEncoding(CodePageWindows1252).GetString(ABytes.data(), ABytes.size());
}

// A name that could reach outside the package when written to disk, or that
// other tools would cut short, is refused.
void CheckEntryName(const String& AName) {
  if (AName.find(u'\0') != String::npos)
    Damaged(u"An entry name holds a NUL character.");
  size_t start = 0;
  // Start may equal the size, when the name is empty or ends in a separator; the last segment is
  // then empty and the loop ends after it.
  while (start <= AName.size()) {
    size_t end = AName.find_first_of(u"/\\", start);
    if (end == String::npos)
      end = AName.size();
    // Compares a whole segment, so "a..b" and "..." pass while "x/../y" and "x\..\y" are refused.
    // Both separators count because this runs on the raw name, before CheckName turns backslashes
    // round.
    if (AName.compare(start, end - start, u"..") == 0)
      Damaged(u"The entry name " + AName + u" holds a \"..\" segment.");
    start = end + 1;
  }
}

// The DOS date (high word) and time (low word) of a local date-time.
uint32_t DosDateTime(TDateTime AValue) {
  // Whole days are turned into a civil date by counting years from 1 March, which puts the leap
  // day at the end of a year. Day 45352.5 gives z = 739251, era 5, doe 8766, yoe 24, doy 0 and mp
  // 0, hence 1 March 2024 at noon, packed as 0x58616000.
  double days = std::floor(AValue);
  int64_t z = static_cast<int64_t>(days) - 25569 + 719468; // days since 0000-03-01
  // Division truncates toward zero, so a negative z is shifted first to round down to the right
  // era.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t year = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the year that began the March before, so the calendar year is
  // one higher.
  if (month <= 2)
    ++year;
  // Rounding can reach 86400 just before midnight. The clamp holds that at 23:59:59, since the
  // date has already been worked out and an hour of 24 would be wrong.
  int64_t seconds = std::llround((AValue - days) * 86400.0);
  seconds = std::clamp<int64_t>(seconds, 0, 86399);
  // The year has 7 bits counted from 1980, so 2107 is the last that fits. Month and day are kept
  // as they are when the year is clamped.
  year = std::clamp<int64_t>(year, 1980, 2107);
  const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  // Seconds are stored halved to fit 5 bits, so an odd second is lost: 59 becomes 29 and reads
  // back as 58.
  const uint32_t time = static_cast<uint32_t>(((seconds / 3600) << 11) |
                                              (((seconds / 60) % 60) << 5) | ((seconds % 60) / 2));
  return (date << 16) | time;
}

bool IsAscii(StringView AText) {
  return std::all_of(AText.begin(), AText.end(), [](Char c) { return c < 0x80; });
}

// Hands inflated or copied bytes to the target, counting them against the
// entry's declared size and checksumming them on the way.
class EntrySink : public RawInflater::Sink {
public:
  // Keeps references to the target, the name and the checksum, so all three must outlive the sink.
  // The checksum variable belongs to the caller, who reads the result from it afterwards.
  EntrySink(Stream& ATarget, const String& AName, int64_t ALimit, uint32_t& ACrc)
      : FTarget(ATarget), FMemory(dynamic_cast<MemoryStream*>(&ATarget)), FName(AName),
        FLimit(ALimit), FCrc(ACrc) {}

  void Put(const uint8_t* AData, size_t ACount) override {
    // Tested before anything is written, so no byte past the limit reaches the target. With a
    // limit of 100 and 90 bytes counted, a piece of 20 is refused because only 10 remain.
    if (static_cast<int64_t>(ACount) > FLimit - FCount)
      Corrupted(FName);
    FCrc = Crc32Update(FCrc, AData, ACount);
    // Only a write at the very end may append. Anywhere else the bytes have to replace existing
    // ones, which the stream's own write does.
    if (FMemory && FMemory->Position() == FMemory->Size()) {
      // Appended in place: a memory stream's own write would clear the
      // bytes before copying them.
      FMemory->Data().insert(FMemory->Data().end(), AData, AData + ACount);
      // The insert bypasses the stream, so its position is moved by hand; otherwise the next piece
      // would miss this branch and overwrite the bytes just added.
      FMemory->Seek(0, SeekOrigin::End);
    } else {
      FTarget.WriteBuffer(AData, static_cast<int64_t>(ACount));
    }
    FCount += static_cast<int64_t>(ACount);
  }

  int64_t Count() const { return FCount; }

private:
  Stream& FTarget;
  // Null when the target is not a memory stream.
  MemoryStream* FMemory;
  const String& FName;
  int64_t FLimit;
  uint32_t& FCrc;
  int64_t FCount = 0;
};

// Reads from the current position of ASource and stops at the end of the deflate data or after
// ACount bytes, whichever comes first. The number of bytes produced is not judged here;
// UnpackDeflated compares it with the declared size.
void InflateInto(Stream& ASource, int64_t ACount, RawInflater::Sink& ASink) {
  RawInflater inflater;
  std::vector<uint8_t> input(CopyBufferSize);
  try {
    while (ACount > 0 && !inflater.Ended()) {
      const int64_t piece = std::min<int64_t>(ACount, static_cast<int64_t>(input.size()));
      if (ASource.Read(input.data(), piece) != piece)
        Damaged(u"The archive is truncated.");
      inflater.Inflate(input.data(), static_cast<size_t>(piece), ASink);
      ACount -= piece;
    }
  } catch (const EDeflateError& error) {
    // Deflate errors are turned into the archive's own exception type, the one UnpackDeflated
    // catches to keep its total right.
    Damaged(error.Message());
  }
}

} // namespace

// ---- Entries --------------------------------------------------------------

TdxZIPFileEntry TdxZIPFileEntry::Create(StringView AName, uint32_t ADateTime, uint32_t ACRC32,
                                        int32_t APackedSize, int32_t AOriginalSize) {
  TdxZIPFileEntry entry;
  entry.Sign = LocalHeaderSign;
  entry.VersionToExtract = 20;
  // Entries start out as deflated; AddEntry changes this to 0, stored, when there is no data.
  entry.Method = 8;
  entry.DateTime = ADateTime;
  entry.CRC32 = ACRC32;
  entry.PackedSize = APackedSize;
  entry.OriginalSize = AOriginalSize;
  entry.Name = CheckName(AName);
  if (!IsAscii(entry.Name))
    entry.Flag = FlagUtf8Names;
  // Counts encoded bytes, not characters: a name of one "é" has length 2. It must match the bytes
  // AddEntry and WriteCentralDirectory write, or every field after the name would be read from the
  // wrong place.
  const size_t length = ToUtf8(entry.Name).size();
  if (length > 0xFFFF)
    throw EWriteError(u"The entry name is too long.");
  entry.NameLength = static_cast<uint16_t>(length);
  return entry;
}

String TdxZIPFileEntry::CheckName(StringView AName) {
  // Brings names to the form they are stored and compared in: "\docs\a.xml" becomes "docs/a.xml".
  String result(AName);
  std::replace(result.begin(), result.end(), u'\\', u'/');
  if (!result.empty() && result[0] == u'/')
    result.erase(0, 1);
  return result;
}

int64_t TdxZIPFileEntry::DataOffset() const {
  // The data follows the local header, its name and its extra field. An entry at offset 0 with a
  // 5-byte name and no extra field has its data at 35. The lengths must be those of the local
  // header, as the central record may carry an extra field of another size.
  return int64_t{RelativeOffset} + LocalHeaderSize + NameLength + ExtraLength;
}

TdxZIPCustomStream::TdxZIPCustomStream(Stream* AStream, bool AAutoFreeStream)
    : FStream(AStream), FAutoFreeStream(AAutoFreeStream) {
  if (!AStream)
    RaiseArgumentNil(u"AStream");
}

TdxZIPCustomStream::~TdxZIPCustomStream() {
  // Runs after the destructors of derived classes, so the writer can still put its directory into
  // the stream.
  if (FAutoFreeStream)
    delete FStream;
}

// ---- Reader ---------------------------------------------------------------

int64_t TdxZIPReaderLimits::DefaultTotalSize() {
  // Takes the lower of the fixed ceiling and half the memory limit, and never goes below zero.
  return std::min<int64_t>(ReaderLimits::ZipTotalBytes, std::max<int64_t>(MemoryLimit() / 2, 0));
}

TdxZIPStreamReader::TdxZIPStreamReader(Stream* AStream, bool AAutoFreeStream,
                                       const TdxZIPReaderLimits& ALimits)
    : TdxZIPCustomStream(AStream, AAutoFreeStream), FLimits(ALimits) {
  try {
    ReadCentralDirectory();
  } catch (...) {
    // The base part is already built, so its destructor runs when this constructor throws.
    // Clearing the flag after the delete keeps it from deleting the stream a second time.
    if (FAutoFreeStream) {
      delete FStream;
      FAutoFreeStream = false;
    }
    throw;
  }
}

TdxZIPStreamReader::TdxZIPStreamReader(const std::string& AFileName,
                                       const TdxZIPReaderLimits& ALimits)
    : TdxZIPStreamReader(new FileStream(AFileName, FileMode::OpenRead), true, ALimits) {}

void TdxZIPStreamReader::ReadCentralDirectory() {
  Stream& stream = *FStream;
  FArchiveSize = stream.Size();
  uint8_t header[CentralDirSize];
  stream.SetPosition(0);
  // A stream that does not begin with a local header yields an empty list, not an error. That
  // includes an archive without entries, which begins with its end record. Once the signature is
  // there, whatever is wrong further on throws.
  if (FArchiveSize < 4 || stream.Read(header, 4) != 4 || Get32(header) != LocalHeaderSign)
    return;
  if (FArchiveSize < CentralDirSize)
    Damaged(u"The archive is truncated.");

  // The end record is followed by a comment of at most 65,535 bytes.
  const int64_t tailSize = std::min(FArchiveSize, EndRecordSearchSize);
  std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
  ReadAt(stream, FArchiveSize - tailSize, tail.data(), tailSize);
  // Searches backwards from the last place a full record fits, so the signature nearest the end
  // wins. In a 1000-byte archive without a comment the first try, at 978, already hits.
  int64_t end = tailSize - EndOfCentralDirSize;
  while (end >= 0 && Get32(&tail[static_cast<size_t>(end)]) != EndOfCentralDirSign)
    --end;
  if (end < 0)
    Damaged(u"The end of the central directory is missing.");
  const uint8_t* record = &tail[static_cast<size_t>(end)];
  uint64_t entries = Get16(record + 10);
  uint64_t start = Get32(record + 16);
  const int64_t endAt = FArchiveSize - tailSize + end;
  // 0xFFFF may also be a real count, so a missing locator is not an error.
  if (entries == 0xFFFF || start == Zip64Marker) {
    // The 64-bit end record, where the locator before the end record
    // points; without a locator the 32-bit values are the values.
    uint8_t locator[Zip64LocatorSize];
    if (endAt >= Zip64LocatorSize) {
      ReadAt(stream, endAt - Zip64LocatorSize, locator, Zip64LocatorSize);
      if (Get32(locator) == Zip64LocatorSign) {
        const uint64_t at = Get64(locator + 8);
        uint8_t end64[Zip64EndSize];
        // The 56-byte record must end at or before the locator. With the locator at 1000, offset
        // 944 is accepted and 945 is not. The first comparison must come first, as the unsigned
        // subtraction would wrap for a larger offset.
        if (at > uint64_t(endAt - Zip64LocatorSize) ||
            uint64_t(endAt - Zip64LocatorSize) - at < uint64_t(Zip64EndSize))
          Damaged(u"The 64-bit end of the central directory lies outside the archive.");
        ReadAt(stream, int64_t(at), end64, Zip64EndSize);
        if (Get32(end64) != Zip64EndSign)
          Damaged(u"The 64-bit end of the central directory is damaged.");
        entries = Get64(end64 + 32);
        start = Get64(end64 + 48);
      }
    }
  }
  // Count and start are still unsigned 64-bit values here; both are bounded before they are
  // narrowed and used.
  if (entries > uint64_t(FLimits.MaxEntries))
    Damaged(Format(u"The archive has more than %d entries.", {FLimits.MaxEntries}));
  if (start > uint64_t(FArchiveSize))
    Damaged(u"The central directory lies outside the archive.");
  const int32_t count = static_cast<int32_t>(entries);
  const int64_t directory = static_cast<int64_t>(start);

  // Holds the end of the data for each entry, at the same index as in FFiles; CheckEntries pairs
  // the two.
  std::vector<int64_t> dataEnds;
  int64_t position = directory;
  std::vector<uint8_t> nameBytes;
  std::vector<uint8_t> extra;
  for (int32_t i = 0; i < count; ++i) {
    if (position + CentralDirSize > FArchiveSize)
      Damaged(u"The central directory lies outside the archive.");
    ReadAt(stream, position, header, CentralDirSize);
    if (Get32(header) != CentralDirSign)
      Damaged(u"A central directory record is damaged.");
    uint64_t packed64 = Get32(header + 20);
    uint64_t original64 = Get32(header + 24);
    uint64_t offset64 = Get32(header + 42);
    const uint32_t attributes = Get32(header + 38);
    const int64_t centralExtra = Get16(header + 30);
    if (original64 == Zip64Marker || packed64 == Zip64Marker || offset64 == Zip64Marker) {
      // Makes sure the extra field lies inside the archive before a buffer is sized for it and
      // read.
      if (position + CentralDirSize + Get16(header + 28) + centralExtra > FArchiveSize)
        Damaged(u"The central directory lies outside the archive.");
      extra.resize(static_cast<size_t>(centralExtra));
      ReadAt(stream, position + CentralDirSize + Get16(header + 28), extra.data(), centralExtra);
      // The order matters: the block stores the original size, then the packed size, then the
      // offset, and leaves out those not marked.
      ReadZip64Fields(extra, {&original64, &packed64, &offset64});
    }
    const int64_t centralPacked = Checked(packed64);
    const int64_t centralOriginal = Checked(original64);
    const int64_t offset = Checked(offset64);
    // Steps over the name, extra field and comment to the next record. The name in the central
    // record is skipped, as the entry takes its name from the local header.
    position += CentralDirSize + Get16(header + 28) + centralExtra + Get16(header + 32);
    if (offset + LocalHeaderSize > FArchiveSize)
      Damaged(u"A local header lies outside the archive.");

    // Flags, method, time, checksum and name come from the local header. The central record
    // supplies the offset, the directory attribute and the sizes to compare with.
    TdxZIPFileEntry entry;
    uint8_t local[LocalHeaderSize];
    ReadAt(stream, offset, local, LocalHeaderSize);
    entry.Sign = Get32(local);
    entry.VersionToExtract = Get16(local + 4);
    entry.Flag = Get16(local + 6);
    entry.Method = Get16(local + 8);
    entry.DateTime = Get32(local + 10);
    entry.CRC32 = Get32(local + 14);
    uint64_t localPacked = Get32(local + 18);
    uint64_t localOriginal = Get32(local + 22);
    entry.NameLength = Get16(local + 26);
    entry.ExtraLength = Get16(local + 28);
    entry.RelativeOffset = offset;
    entry.IsDirectory = (attributes & DirectoryAttribute) == DirectoryAttribute;
    if (entry.Sign != LocalHeaderSign)
      Damaged(u"A local header is damaged.");
    // The name is bounded before the buffer grows to hold it.
    if (entry.NameLength > FLimits.MaxNameLength)
      Damaged(Format(u"An entry name is longer than %d bytes.", {FLimits.MaxNameLength}));
    if (entry.DataOffset() > FArchiveSize)
      Damaged(u"A local header lies outside the archive.");
    nameBytes.resize(entry.NameLength);
    ReadAt(stream, offset + LocalHeaderSize, nameBytes.data(), entry.NameLength);
    const String rawName = DecodeName(nameBytes, entry.Flag);
    // Must see the raw name, since CheckName changes separators and removes a leading slash.
    CheckEntryName(rawName);
    entry.Name = TdxZIPFileEntry::CheckName(rawName);
    if (localOriginal == Zip64Marker || localPacked == Zip64Marker) {
      // A local 64-bit field holds both sizes.
      localOriginal = localPacked = Zip64Marker;
      extra.resize(entry.ExtraLength);
      ReadAt(stream, offset + LocalHeaderSize + entry.NameLength, extra.data(), entry.ExtraLength);
      ReadZip64Fields(extra, {&localOriginal, &localPacked});
    }
    int64_t packed = Checked(localPacked);
    int64_t original = Checked(localOriginal);

    // Writers that stream their data leave the local sizes 0 and give them
    // in the central directory only.
    if (original == 0)
      original = centralOriginal;
    if (packed == 0)
      packed = centralPacked;
    // After the gaps are filled the two headers must agree, so the limits are applied to the same
    // sizes extraction will use. Local sizes 0 and 0 with central sizes 500 and 200 pass; local
    // 400 against central 500 does not.
    if (original != centralOriginal || packed != centralPacked)
      Damaged(u"The sizes of " + entry.Name + u" differ between its headers.");
    if (packed > FArchiveSize)
      Damaged(u"The data of " + entry.Name + u" lies outside the archive.");
    if (original > FLimits.MaxEntrySize)
      TooLarge(entry.Name, FLimits.MaxEntrySize);
    if (packed > MaxInt)
      Damaged(u"The data of " + entry.Name + u" is larger than 2 GB.");
    entry.PackedSize = static_cast<int32_t>(packed);
    entry.OriginalSize = static_cast<int32_t>(original);
    if (entry.DataOffset() + packed > FArchiveSize)
      Damaged(u"The data of " + entry.Name + u" lies outside the archive.");
    dataEnds.push_back(entry.DataOffset() + packed);
    FFiles.push_back(std::move(entry));
  }
  CheckEntries(dataEnds);
}

void TdxZIPStreamReader::CheckEntries(const std::vector<int64_t>& ADataEnds) {
  // Two entries sharing bytes would let a small archive unpack to much more
  // than its size.
  std::vector<std::pair<int64_t, int64_t>> spans;
  spans.reserve(FFiles.size());
  for (size_t i = 0; i < FFiles.size(); ++i)
    spans.emplace_back(FFiles[i].RelativeOffset, ADataEnds[i]);
  std::sort(spans.begin(), spans.end());
  // Once sorted by start, comparing neighbours is enough. Spans 0 to 100 and 100 to 180 may touch,
  // while 90 to 180 after 0 to 100 is refused. A span runs from the local header to the end of the
  // data, so two records naming the same header also collide.
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first < spans[i - 1].second)
      Damaged(u"Two entries of the archive overlap.");
  // Tools differ in which of two equal names they take; the package is
  // ambiguous, so it is refused.
  std::unordered_set<String> names;
  // Names are folded the way FindFileEntry compares them, so "A.xml" and "a.xml" clash and a
  // lookup has at most one match.
  names.reserve(FFiles.size());
  for (const TdxZIPFileEntry& entry : FFiles)
    if (!names.insert(AsciiLowerCase(entry.Name)).second)
      Damaged(u"The archive holds two entries named " + entry.Name + u".");
}

const TdxZIPFileEntry* TdxZIPStreamReader::FindFileEntry(StringView AFileName) const {
  String name(AFileName);
  // Resolves parent steps within the name. In "xl/worksheets/../media/a.png" p is 13 and q is 2,
  // so 14 characters are erased from 3, leaving "xl/media/a.png". The test on p stops at a name
  // that starts with a parent step, where p - 1 would wrap; such a name matches no entry, as entry
  // names hold no ".." segment.
  for (size_t p = name.find(u"/../"); p != String::npos && p >= 1; p = name.find(u"/../")) {
    const size_t q = name.rfind(u'/', p - 1);
    const size_t from = q == String::npos ? 0 : q + 1;
    name.erase(from, p + 4 - from);
  }
  if (!name.empty() && name[0] == u'/')
    name.erase(0, 1);
  for (const TdxZIPFileEntry& entry : FFiles)
    if (entry.Name.size() == name.size() &&
        std::equal(name.begin(), name.end(), entry.Name.begin(),
                   [](Char a, Char b) { return AsciiLower(a) == AsciiLower(b); }))
      return &entry;
  // A found entry is returned as a pointer into FFiles, so it must not be used after the reader is
  // gone. Null means there is no such name.
  return nullptr;
}

bool TdxZIPStreamReader::Exists(StringView AFileName) const {
  return FindFileEntry(AFileName) != nullptr;
}

bool TdxZIPStreamReader::Extract(StringView AFileName, Stream& ATargetStream) {
  const TdxZIPFileEntry* entry = FindFileEntry(AFileName);
  if (entry)
    Extract(*entry, ATargetStream);
  // False means only that the name was not found; damaged data, an unknown method or a passed
  // limit throws instead.
  return entry != nullptr;
}

void TdxZIPStreamReader::Extract(const TdxZIPFileEntry& AEntry, Stream& ATargetStream) {
  if (AEntry.Method != 0 && AEntry.Method != 8)
    throw EdxZIPUnsupportedCompressionMethod(
        Format(u"The compression method %d of %s is not supported.", {AEntry.Method, AEntry.Name}));
  const int64_t original = AEntry.OriginalSize;
  if (original > FLimits.MaxEntrySize)
    TooLarge(AEntry.Name, FLimits.MaxEntrySize);
  // The budget covers all extractions of this reader, and extracting an entry twice counts twice.
  // Subtracting keeps the test free of overflow: with 90 of 100 MB used, an entry of 20 MB is
  // refused before any byte is written.
  if (original > FLimits.MaxTotalSize - FExtractedTotal)
    TooLarge(u"The archive", FLimits.MaxTotalSize);

  if (auto* memory = dynamic_cast<MemoryStream*>(&ATargetStream)) {
    // Reserving once spares the sink repeated growth. It comes after the limit checks, so the
    // declared size cannot ask for more memory than they allow.
    const size_t need = static_cast<size_t>(ATargetStream.Position() + original);
    if (memory->Data().capacity() < need)
      memory->Data().reserve(need);
  }
  FStream->SetPosition(AEntry.DataOffset());
  uint32_t crc = 0;
  if (AEntry.Method == 0)
    UnpackStored(AEntry, ATargetStream, crc);
  else
    UnpackDeflated(AEntry, ATargetStream, crc);
  // A checksum of 0 in the local header is taken as not given, and the comparison is left out.
  if (AEntry.CRC32 != 0 && crc != AEntry.CRC32)
    Corrupted(AEntry.Name);
}

void TdxZIPStreamReader::UnpackStored(const TdxZIPFileEntry& AEntry, Stream& ATarget,
                                      uint32_t& ACrc) {
  // Stored data is copied byte for byte, so the two sizes must be equal.
  if (AEntry.PackedSize != AEntry.OriginalSize)
    Corrupted(AEntry.Name);
  EntrySink sink(ATarget, AEntry.Name, AEntry.OriginalSize, ACrc);
  // For an entry without data the buffer is empty and the loop does not run.
  std::vector<uint8_t> buffer(std::min<size_t>(CopyBufferSize, AEntry.PackedSize));
  int64_t left = AEntry.PackedSize;
  while (left > 0) {
    const int64_t piece = std::min<int64_t>(left, static_cast<int64_t>(buffer.size()));
    if (FStream->Read(buffer.data(), piece) != piece)
      Damaged(u"The archive is truncated.");
    sink.Put(buffer.data(), static_cast<size_t>(piece));
    left -= piece;
  }
  FExtractedTotal += sink.Count();
}

void TdxZIPStreamReader::UnpackDeflated(const TdxZIPFileEntry& AEntry, Stream& ATarget,
                                        uint32_t& ACrc) {
  EntrySink sink(ATarget, AEntry.Name, AEntry.OriginalSize, ACrc);
  try {
    InflateInto(*FStream, AEntry.PackedSize, sink);
  } catch (const EdxPackedStreamReader&) {
    // Bytes produced before the failure still count, so repeated attempts at a damaged entry use
    // up the budget as well.
    FExtractedTotal += sink.Count();
    throw;
  }
  FExtractedTotal += sink.Count();
  // A short entry is as damaged as a long one: no caller gets half a part.
  if (sink.Count() != AEntry.OriginalSize)
    Corrupted(AEntry.Name);
}

void InflatePackedData(Stream& ASource, int64_t ACount, Stream& ATarget, int64_t AMaxOutput) {
  if (ACount <= 0)
    return;
  uint32_t crc = 0;
  // Kept in a variable because the sink holds a reference; a temporary would be gone before the
  // first Put.
  const String name = u"The packed data";
  // AMaxOutput takes the place of a declared size, and output beyond it throws. The checksum is
  // computed but not compared with anything.
  EntrySink sink(ATarget, name, AMaxOutput, crc);
  InflateInto(ASource, ACount, sink);
}

// ---- Compressed stream ----------------------------------------------------

TdxCompressedStream::TdxCompressedStream(int ACompressionLevel)
    : FDeflater(std::make_unique<RawDeflater>(ACompressionLevel)) {}

// Defined here, where RawDeflater is a complete type, as the deleter of unique_ptr needs.
TdxCompressedStream::~TdxCompressedStream() = default;

int64_t TdxCompressedStream::Read(void*, int64_t) {
  // The stream can only be written to. Its result is taken from Buffer, not read back.
  throw ENotSupportedException(u"TdxCompressedStream");
}

int64_t TdxCompressedStream::Seek(int64_t, SeekOrigin) {
  throw ENotSupportedException(u"TdxCompressedStream");
}

void TdxCompressedStream::SetSize(int64_t) {
  throw ENotSupportedException(u"TdxCompressedStream");
}

int64_t TdxCompressedStream::Write(const void* ABuffer, int64_t ACount) {
  if (ACount <= 0)
    return 0;
  const auto* data = static_cast<const uint8_t*>(ABuffer);
  // Checksum and size describe the data before compression, which is what a ZIP header records;
  // the packed size is that of Buffer.
  FCRC32 = Crc32Update(FCRC32, data, static_cast<size_t>(ACount));
  FUncompressedSize += ACount;
  FDeflater->Write(data, static_cast<size_t>(ACount));
  return ACount;
}

void TdxCompressedStream::Flush() {
  // Has to come before Buffer is used as finished data; AddFile calls it for that reason.
  FDeflater->Finish();
}

const std::vector<uint8_t>& TdxCompressedStream::Buffer() const {
  return FDeflater->Output();
}

// ---- Writer ---------------------------------------------------------------

TdxZIPStreamWriter::TdxZIPStreamWriter(Stream* AStream, bool AAutoFreeStream)
    : TdxZIPCustomStream(AStream, AAutoFreeStream) {}

TdxZIPStreamWriter::TdxZIPStreamWriter(const std::string& AFileName)
    : TdxZIPStreamWriter(new FileStream(AFileName, FileMode::Create), true) {}

TdxZIPStreamWriter::~TdxZIPStreamWriter() {
  // Completes the archive if the caller has not done so. The base destructor frees the stream only
  // afterwards.
  try {
    WriteCentralDirectory();
  } catch (...) {
    // A destructor must not raise; callers that need to know call
    // WriteCentralDirectory themselves.
  }
}

// Writes just the local header. The caller must follow with exactly APackedSize bytes before
// adding another entry, because the header already states that size. The reference returned is
// meant for immediate use, as in AddDirectory.
TdxZIPFileEntry& TdxZIPStreamWriter::AddEntry(StringView AName, uint32_t ACRC32,
                                              int64_t APackedSize, int64_t AOriginalSize) {
  if (FCompleted)
    throw EWriteError(u"The archive is already complete.");
  const int64_t position = FStream->Seek(0, SeekOrigin::End);
  // Sizes and position are narrowed to signed 32-bit values below, so each is bounded first.
  if (APackedSize > MaxInt || AOriginalSize > MaxInt || position > MaxInt)
    throw EWriteError(u"The archive would be larger than 2 GB.");
  // The end record counts entries in 16 bits, so 65,535 is the most it can state.
  if (FFiles.size() >= 0xFFFF)
    throw EWriteError(u"The archive would hold too many entries.");
  TdxZIPFileEntry entry =
      TdxZIPFileEntry::Create(AName, DosDateTime(Now()), ACRC32, static_cast<int32_t>(APackedSize),
                              static_cast<int32_t>(AOriginalSize));
  entry.RelativeOffset = static_cast<int32_t>(position);
  // An entry without data is stored: zero bytes are no valid deflate data,
  // and standard tools report such an entry as damaged.
  if (AOriginalSize <= 0)
    entry.Method = 0;
  std::vector<uint8_t> header;
  header.reserve(LocalHeaderSize + entry.NameLength);
  // These fields add up to 30 bytes, the LocalHeaderSize that DataOffset relies on. Their order is
  // the file format, so none may be moved, added or left out.
  Put32(header, entry.Sign);
  Put16(header, entry.VersionToExtract);
  Put16(header, entry.Flag);
  Put16(header, entry.Method);
  Put32(header, entry.DateTime);
  Put32(header, entry.CRC32);
  Put32(header, static_cast<uint32_t>(entry.PackedSize));
  Put32(header, static_cast<uint32_t>(entry.OriginalSize));
  Put16(header, entry.NameLength);
  Put16(header, entry.ExtraLength);
  const std::string name = ToUtf8(entry.Name);
  header.insert(header.end(), name.begin(), name.end());
  FStream->WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
  // Listed only after the header is written, so a failed write leaves no entry for the central
  // directory.
  FFiles.push_back(std::move(entry));
  return FFiles.back();
}

void TdxZIPStreamWriter::AddDeflated(StringView AFileName, const uint8_t* APacked,
                                     int64_t APackedSize, uint32_t ACRC32, int64_t AOriginalSize) {
  if (AOriginalSize <= 0) {
    // Without data, the packed bytes and the checksum passed in are ignored and a stored entry is
    // written.
    AddEntry(AFileName, 0, 0, 0);
    return;
  }
  AddEntry(AFileName, ACRC32, APackedSize, AOriginalSize);
  FStream->WriteBuffer(APacked, APackedSize);
}

void TdxZIPStreamWriter::AddFile(StringView AFileName, const uint8_t* AData, int64_t ADataSize) {
  if (ADataSize <= 0) {
    AddEntry(AFileName, 0, 0, 0);
    return;
  }
  const std::vector<uint8_t> packed = RawDeflater::Compress(AData, static_cast<size_t>(ADataSize));
  AddDeflated(AFileName, packed.data(), static_cast<int64_t>(packed.size()),
              Crc32(AData, static_cast<size_t>(ADataSize)), ADataSize);
}

void TdxZIPStreamWriter::AddFile(StringView AFileName, Stream& AStream) {
  if (auto* compressed = dynamic_cast<TdxCompressedStream*>(&AStream)) {
    // This case must be handled apart, since a TdxCompressedStream throws when read. Its output is
    // already deflated and goes into the archive as it is.
    compressed->Flush();
    const std::vector<uint8_t>& packed = compressed->Buffer();
    AddDeflated(AFileName, packed.data(), static_cast<int64_t>(packed.size()), compressed->CRC32(),
                compressed->UncompressedSize());
  } else if (auto* memory = dynamic_cast<MemoryStream*>(&AStream)) {
    // Takes the whole contents, wherever the stream is positioned, and leaves that position alone.
    AddFile(AFileName, memory->Data().data(), static_cast<int64_t>(memory->Data().size()));
  } else {
    std::vector<uint8_t> data(static_cast<size_t>(AStream.Size()));
    // The stream is rewound and read whole, so its position changes for the caller.
    AStream.SetPosition(0);
    AStream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    AddFile(AFileName, data.data(), static_cast<int64_t>(data.size()));
  }
}

void TdxZIPStreamWriter::AddDirectory(StringView AName) {
  // The attribute has no place in the local header, so setting the flag after AddEntry is early
  // enough; WriteCentralDirectory writes it.
  AddEntry(AName, 0, 0, 0).IsDirectory = true;
}

void TdxZIPStreamWriter::WriteCentralDirectory() {
  if (FCompleted)
    return;
  // Set before writing, so if a write fails the destructor does not append a second directory.
  // From here on AddEntry refuses new entries.
  FCompleted = true;
  const int64_t directory = FStream->Seek(0, SeekOrigin::End);
  std::vector<uint8_t> data;
  for (const TdxZIPFileEntry& entry : FFiles) {
    // One record is 46 bytes plus the name, with the fields at the offsets ReadCentralDirectory
    // reads them from.
    Put32(data, CentralDirSign);
    Put16(data, 20);
    Put16(data, 20);
    Put16(data, entry.Flag);
    Put16(data, entry.Method);
    Put32(data, entry.DateTime);
    Put32(data, entry.CRC32);
    Put32(data, static_cast<uint32_t>(entry.PackedSize));
    Put32(data, static_cast<uint32_t>(entry.OriginalSize));
    Put16(data, entry.NameLength);
    // Four zeros in a row: extra field length, comment length, disk number and internal
    // attributes.
    Put16(data, 0);
    Put16(data, 0);
    Put16(data, 0);
    Put16(data, 0);
    Put32(data, entry.IsDirectory ? DirectoryAttribute : 0);
    Put32(data, static_cast<uint32_t>(entry.RelativeOffset));
    const std::string name = ToUtf8(entry.Name);
    data.insert(data.end(), name.begin(), name.end());
  }
  Put32(data, EndOfCentralDirSign);
  Put16(data, 0);
  Put16(data, 0);
  Put16(data, static_cast<uint32_t>(FFiles.size()));
  Put16(data, static_cast<uint32_t>(FFiles.size()));
  // The argument is evaluated before the value is appended, so data then holds the directory plus
  // 12 bytes of the end record. One entry with a 5-byte name gives 63 - 12 = 51. Moving this line
  // among the others would change the figure.
  Put32(data, static_cast<uint32_t>(data.size() - 4 - 2 - 2 - 2 - 2));
  Put32(data, static_cast<uint32_t>(directory));
  Put16(data, 0);
  FStream->WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
}

// ---- Deflate helper -------------------------------------------------------

void TdxDeflateHelper::WriteData(const std::vector<uint8_t>& AData) {
  // Appends, so successive calls build up one block of data in FData.
  FData.insert(FData.end(), AData.begin(), AData.end());
}

std::vector<uint8_t> TdxDeflateHelper::Compress(const std::vector<uint8_t>& AData) {
  // Works on its argument alone and returns a new buffer; what WriteData has gathered is not
  // touched.
  return RawDeflater::Compress(AData.data(), AData.size(), -1, true);
}

} // namespace zendrel

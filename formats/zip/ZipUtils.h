// The zip container of packages: a reader that lists and extracts stored and
// deflated entries, and a writer that appends deflated entries and completes
// the archive with its central directory. One disk, no encryption; sizes,
// offsets and counts past 32 bits are read from the 64-bit records and
// fields (the writer writes none: packages it writes stay below 2 GB). The
// reader trusts nothing it reads: every size, offset and
// name is checked against the archive and the limits below before use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"
#include "platform/io/Stream.h"

namespace zendrel {

class RawDeflater;

// A damaged or hostile archive; the message names what is wrong.
ZENDREL_DECLARE_EXCEPTION(EdxPackedStreamReader, Exception)
ZENDREL_DECLARE_EXCEPTION(EdxZIPUnsupportedCompressionMethod, Exception)
// An archive that would inflate beyond what a load may spend; the message
// names the entry or the archive and the limit.
ZENDREL_DECLARE_EXCEPTION(EdxZIPTooLarge, EdxPackedStreamReader)

struct TdxZIPFileEntry {
  uint32_t Sign = 0;
  uint16_t VersionToExtract = 0;
  uint16_t Flag = 0;
  uint16_t Method = 0;
  uint32_t DateTime = 0;
  uint32_t CRC32 = 0;
  int32_t PackedSize = 0;
  int32_t OriginalSize = 0;
  uint16_t NameLength = 0;
  uint16_t ExtraLength = 0;
  bool IsDirectory = false;
  // The normalised name ("\" turned into "/", one leading "/" dropped).
  String Name;
  int64_t RelativeOffset = 0;

  static TdxZIPFileEntry Create(StringView AName, uint32_t ADateTime, uint32_t ACRC32,
                                int32_t APackedSize, int32_t AOriginalSize);
  static String CheckName(StringView AName);
  // The position of the entry's data in the archive.
  int64_t DataOffset() const;
};

using TdxZIPFileEntryList = std::vector<TdxZIPFileEntry>;

class TdxZIPCustomStream {
public:
  TdxZIPCustomStream(Stream* AStream, bool AAutoFreeStream);
  virtual ~TdxZIPCustomStream();
  TdxZIPCustomStream(const TdxZIPCustomStream&) = delete;
  TdxZIPCustomStream& operator=(const TdxZIPCustomStream&) = delete;

  const TdxZIPFileEntryList& Files() const { return FFiles; }

protected:
  Stream* FStream;
  bool FAutoFreeStream;
  TdxZIPFileEntryList FFiles;
};

// What a reader accepts; a hostile archive raises EdxPackedStreamReader
// (EdxZIPTooLarge past a size limit) before it can take memory or time out
// of proportion. The bounds are bytes, never ratios: a document of one
// paragraph repeated compresses as well as a bomb, and what a load can
// afford is memory.
struct TdxZIPReaderLimits {
  int32_t MaxEntries = ReaderLimits::ZipEntries;
  int32_t MaxNameLength = ReaderLimits::ZipNameLength;
  int64_t MaxEntrySize = ReaderLimits::ZipEntryBytes;
  // Of all entries extracted by one reader.
  int64_t MaxTotalSize = DefaultTotalSize();

  // The limit of all entries of an archive, or half the memory the process
  // may count on where that is less.
  static int64_t DefaultTotalSize();
};

class TdxZIPStreamReader : public TdxZIPCustomStream {
public:
  // Reads the whole directory; a damaged archive raises EdxPackedStreamReader.
  // A stream that does not start with a local header lists no entries.
  TdxZIPStreamReader(Stream* AStream, bool AAutoFreeStream,
                     const TdxZIPReaderLimits& ALimits = TdxZIPReaderLimits());
  explicit TdxZIPStreamReader(const std::string& AFileName,
                              const TdxZIPReaderLimits& ALimits = TdxZIPReaderLimits());

  // Writes the entry's bytes to ATargetStream at its position.
  void Extract(const TdxZIPFileEntry& AEntry, Stream& ATargetStream);
  bool Extract(StringView AFileName, Stream& ATargetStream);
  bool Exists(StringView AFileName) const;
  // The first entry of that name (ASCII letters of any case, "/../" folded,
  // one leading "/" dropped); null when there is none.
  const TdxZIPFileEntry* FindFileEntry(StringView AFileName) const;

private:
  void ReadCentralDirectory();
  void CheckEntries(const std::vector<int64_t>& ADataEnds);
  void UnpackStored(const TdxZIPFileEntry& AEntry, Stream& ATarget, uint32_t& ACrc);
  void UnpackDeflated(const TdxZIPFileEntry& AEntry, Stream& ATarget, uint32_t& ACrc);

  TdxZIPReaderLimits FLimits;
  int64_t FArchiveSize = 0;
  int64_t FExtractedTotal = 0;
};

// Raw deflate data of ACount bytes at ASource's position, inflated into
// ATarget; more than AMaxOutput bytes of output raise EdxPackedStreamReader.
void InflatePackedData(Stream& ASource, int64_t ACount, Stream& ATarget,
                       int64_t AMaxOutput = ReaderLimits::ZipEntryBytes);

// A write-only stream that deflates what is written into its buffer, for
// parts produced piece by piece and handed to the writer whole.
class TdxCompressedStream : public Stream {
public:
  // ACompressionLevel: 0 to 9, -1 the default.
  explicit TdxCompressedStream(int ACompressionLevel = -1);
  ~TdxCompressedStream() override;

  int64_t Read(void* ABuffer, int64_t ACount) override;
  int64_t Write(const void* ABuffer, int64_t ACount) override;
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override;
  void SetSize(int64_t ASize) override;

  // Ends the data; afterwards only the buffer and the totals are used.
  void Flush();
  uint32_t CRC32() const { return FCRC32; }
  int64_t UncompressedSize() const { return FUncompressedSize; }
  // The raw deflate data (complete after Flush).
  const std::vector<uint8_t>& Buffer() const;

private:
  std::unique_ptr<RawDeflater> FDeflater;
  uint32_t FCRC32 = 0;
  int64_t FUncompressedSize = 0;
};

class TdxZIPStreamWriter : public TdxZIPCustomStream {
public:
  TdxZIPStreamWriter(Stream* AStream, bool AAutoFreeStream);
  // Creates (or truncates) the file.
  explicit TdxZIPStreamWriter(const std::string& AFileName);
  // Completes the archive unless WriteCentralDirectory already did; a write
  // error there is lost, so callers that must know call it themselves.
  ~TdxZIPStreamWriter() override;

  void AddFile(StringView AFileName, const uint8_t* AData, int64_t ADataSize);
  void AddFile(StringView AFileName, Stream& AStream);
  void AddDirectory(StringView AName);
  // Writes the central directory and the end record; once.
  void WriteCentralDirectory();
  // Leaves the archive without its directory, for a write that failed: the
  // stream then holds no archive that could pass for a complete one.
  void Abandon() { FCompleted = true; }

private:
  TdxZIPFileEntry& AddEntry(StringView AName, uint32_t ACRC32, int64_t APackedSize,
                            int64_t AOriginalSize);
  void AddDeflated(StringView AFileName, const uint8_t* APacked, int64_t APackedSize,
                   uint32_t ACRC32, int64_t AOriginalSize);

  bool FCompleted = false;
};

// Collects bytes and deflates them in one call.
class TdxDeflateHelper {
public:
  void WriteByte(uint8_t AValue) { FData.push_back(AValue); }
  void WriteData(const std::vector<uint8_t>& AData);
  const std::vector<uint8_t>& GetRawData() const { return FData; }
  std::vector<uint8_t> GetCompressedData() const { return Compress(FData); }
  // zlib format: header, deflate data, checksum.
  static std::vector<uint8_t> Compress(const std::vector<uint8_t>& AData);

private:
  std::vector<uint8_t> FData;
};

} // namespace zendrel

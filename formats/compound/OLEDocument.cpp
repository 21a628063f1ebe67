/*
 * Reads and writes compound files, in which a directory tree of storages and streams lies in
 * linked sectors. In reading mode the constructor parses the source at once: header, sector table,
 * mini table, directory, then a lazy view for the data of an entry, and last the tree. In writing
 * mode entries gather their data in memory streams, and Commit lays out and writes the file in one
 * pass. The root must be created first, since entries hang below it and Commit takes entry 0 as
 * the holder of the mini stream. An entry's position in FDirEntries is its number in the file.
 */
#include "formats/compound/OLEDocument.h"

#include <algorithm>
#include <cstring>

#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TType = TdxOLEDocumentDirectoryEntryType;
using TColor = TdxOLEDocumentDirectoryEntryColor;

constexpr uint8_t Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t FreeSector = 0xFFFFFFFF;
// Ends a chain in both tables. It and the other markers lie above the 0x7FFFFFFF cap on sector
// counts, so no marker can pass as a sector number.
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FatSector = 0xFFFFFFFD;
constexpr uint32_t DifatSector = 0xFFFFFFFC;
// The same value as FreeSector, but used for directory links, where it means that there is no
// entry.
constexpr uint32_t NoStream = 0xFFFFFFFF;
constexpr int64_t MiniStreamCutoff = 4096;
// The header's fixed fields take 76 bytes, and 109 numbers of 4 bytes fill it up to 512.
constexpr int32_t HeaderFatSlots = 109;
constexpr int64_t EntrySize = 128;
// The sector size Commit writes with; Read takes the size from the header instead.
constexpr int64_t SectorSize = 512;
constexpr int64_t MiniSectorSize = 64;
constexpr int64_t EntriesPerSector = SectorSize / 4;

[[noreturn]] void RaiseInvalid() {
  throw EdxOLEDocument(u"The stream is not valid OLE Document.");
}

// Rounds up for AA of 0 or more: 513 bytes in sectors of 512 give 2, and 0 bytes give 0.
int64_t CeilDiv(int64_t A, int64_t B) {
  return (A + B - 1) / B;
}

// A read-only view of a stream made of fixed-size blocks at the given
// offsets of its source.
class TOLEDocumentStreamReader : public Stream {
public:
  // ASource must outlive the view. AOffsets must cover ASize, because Read indexes it unchecked;
  // attach makes sure of that before it builds a view.
  TOLEDocumentStreamReader(Stream& ASource, std::vector<int64_t> AOffsets, int64_t ABlockSize,
                           int64_t ASize)
      : FSource(ASource), FOffsets(std::move(AOffsets)), FBlockSize(ABlockSize), FSize(ASize) {}

  int64_t Read(void* ABuffer, int64_t ACount) override {
    auto* out = static_cast<uint8_t*>(ABuffer);
    int64_t done = 0;
    // Copies block by block. With 64-byte blocks, 10 bytes from position 60 come as 4 from the
    // first block and 6 from the second, which may lie anywhere in the source.
    while (done < ACount && FPosition < FSize) {
      const auto block = static_cast<size_t>(FPosition / FBlockSize);
      const int64_t within = FPosition % FBlockSize;
      const int64_t count = std::min({ACount - done, FBlockSize - within, FSize - FPosition});
      // The views share one source, so its position is set before each piece and never assumed.
      FSource.SetPosition(FOffsets[block] + within);
      if (FSource.Read(out + done, count) != count)
        RaiseInvalid();
      done += count;
      FPosition += count;
    }
    return done;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override {
    int64_t target = AOffset;
    if (AOrigin == SeekOrigin::Current)
      target += FPosition;
    else if (AOrigin == SeekOrigin::End)
      target += FSize;
    // Clamping keeps the position within 0 to FSize, so the block index in Read cannot be
    // negative.
    FPosition = std::clamp<int64_t>(target, 0, FSize);
    return FPosition;
  }
  int64_t Size() override { return FSize; }
  void SetSize(int64_t) override { throw EWriteError(u"The stream is read-only."); }

private:
  Stream& FSource;
  std::vector<int64_t> FOffsets;
  int64_t FBlockSize;
  int64_t FSize;
  int64_t FPosition = 0;
};

// Little-endian, whatever the machine. The caller guarantees four bytes from AOffset on. Each byte
// is widened before the shift, so that a high top byte does not shift into the sign of an int.
uint32_t Get32(const std::vector<uint8_t>& AData, size_t AOffset) {
  return uint32_t{AData[AOffset]} | (uint32_t{AData[AOffset + 1]} << 8) |
         (uint32_t{AData[AOffset + 2]} << 16) | (uint32_t{AData[AOffset + 3]} << 24);
}

// The chain from AStart through ATable: every link below ALimit, no
// sector twice, so its length stays below ALimit too.
std::vector<uint32_t> WalkChain(uint32_t AStart, const std::vector<uint32_t>& ATable,
                                uint32_t ALimit) {
  std::vector<uint32_t> chain;
  std::vector<bool> visited(ALimit, false);
  // With the table 2, EndOfChain, 1 and start 0 the chain is 0, 2, 1. A start of EndOfChain gives
  // an empty chain, while any other marker fails the limit test and raises.
  for (uint32_t sector = AStart; sector != EndOfChain;) {
    if (sector >= ALimit || sector >= ATable.size() || visited[sector])
      RaiseInvalid();
    visited[sector] = true;
    chain.push_back(sector);
    sector = ATable[sector];
  }
  return chain;
}

} // namespace

// ---- Entries --------------------------------------------------------------------

TdxOLEDocumentDirectoryEntry::TdxOLEDocumentDirectoryEntry(TdxOLEDocument* ADocument,
                                                           const String& AName,
                                                           TdxOLEDocumentDirectoryEntryType AType)
    : FDocument(ADocument), FName(AName), FEntryType(AType) {}

TdxOLEDocumentDirectoryEntry::~TdxOLEDocumentDirectoryEntry() = default;

// While writing, the size follows the memory stream as it grows; while reading, it is the size
// stated in the directory, even if no data was attached.
int64_t TdxOLEDocumentDirectoryEntry::Size() const {
  if (FDocument->Mode() == TdxOLEDocumentMode::dmWriting)
    return FData ? FData->Size() : 0;
  return FSize;
}

// Looks at direct children only; the first match wins, and an empty name finds nothing.
TdxOLEDocumentDirectoryEntry* TdxOLEDocumentDirectoryEntry::ChildByName(StringView AName) const {
  if (AName.empty())
    return nullptr;
  for (TdxOLEDocumentDirectoryEntry* child : FChildren)
    if (SameText(child->FName, AName))
      return child;
  return nullptr;
}

// ---- The document ---------------------------------------------------------------

TdxOLEDocument::TdxOLEDocument(Stream& AStream, TdxOLEDocumentMode AMode)
    : FStream(AStream), FMode(AMode) {
  // An invalid source therefore makes the constructor throw. In writing mode the target stream
  // stays untouched until Commit.
  if (FMode == TdxOLEDocumentMode::dmReading)
    Read();
}

// Nothing is written here: without a call of Commit the gathered entries are lost.
TdxOLEDocument::~TdxOLEDocument() = default;

// Entries are only ever appended, so the number found here stays valid as the entry's number in
// the file.
int32_t TdxOLEDocument::IndexOf(const TdxOLEDocumentDirectoryEntry* AEntry) const {
  for (size_t i = 0; i < FDirEntries.size(); ++i)
    if (FDirEntries[i].get() == AEntry)
      return static_cast<int32_t>(i);
  return -1;
}

TdxOLEDocumentDirectoryEntry*
TdxOLEDocument::FindByName(StringView AName, TdxOLEDocumentDirectoryEntry* AParent) const {
  // The root's name finds the root whatever AParent is.
  if (SameText(AName, u"Root Entry"))
    return FRootEntry;
  TdxOLEDocumentDirectoryEntry* parent = AParent ? AParent : FRootEntry;
  return parent ? parent->ChildByName(AName) : nullptr;
}

Stream* TdxOLEDocument::StreamByName(StringView AName,
                                     TdxOLEDocumentDirectoryEntry* AParent) const {
  TdxOLEDocumentDirectoryEntry* entry = FindByName(AName, AParent);
  return entry ? entry->Data() : nullptr;
}

// With ACheckForExistence an entry already bearing the name is returned as it is, whatever its
// type.
TdxOLEDocumentDirectoryEntry*
TdxOLEDocument::CreateDirEntry(const String& AName, TdxOLEDocumentDirectoryEntryType AEntryType,
                               TdxOLEDocumentDirectoryEntry* AParent, bool ACheckForExistence) {
  if (ACheckForExistence)
    if (TdxOLEDocumentDirectoryEntry* existing = FindByName(AName, AParent))
      return existing;
  FDirEntries.push_back(std::make_unique<TdxOLEDocumentDirectoryEntry>(this, AName, AEntryType));
  TdxOLEDocumentDirectoryEntry* entry = FDirEntries.back().get();
  if (FDirEntries.size() == 1)
    entry->FColor = TColor::EC_BLACK;
  // Only the first root entry becomes the root. An empty entry takes up a number but is not linked
  // into the tree.
  if (AEntryType == TType::ET_ROOT && !FRootEntry) {
    FRootEntry = entry;
  } else if (AEntryType != TType::ET_EMPTY) {
    InsertIntoTree(entry, AParent);
  }
  // The root gets a memory stream too, which Commit fills with the small streams. In reading mode
  // data comes only from Read.
  if (FMode == TdxOLEDocumentMode::dmWriting && AEntryType != TType::ET_STORAGE)
    entry->FData = std::make_unique<MemoryStream>();
  return entry;
}

// Links the entry into the sibling tree that the file stores, and into FChildren, which lookups
// use. Below the root, entries A, B, C, D give A as the child, B to its right, C to its left and D
// to the right of B. In another storage B becomes the child with A to its left, C goes to its
// right and D to the right of C.
void TdxOLEDocument::InsertIntoTree(TdxOLEDocumentDirectoryEntry* AEntry,
                                    TdxOLEDocumentDirectoryEntry* AParent) {
  TdxOLEDocumentDirectoryEntry* parent = AParent ? AParent : FRootEntry;
  // Without a root there is nothing to hang the entry on, so it stays unlinked.
  if (!parent)
    return;
  AEntry->FParent = parent;
  parent->FChildren.push_back(AEntry);
  TdxOLEDocumentDirectoryEntry* child = parent->FChild;
  TdxOLEDocumentDirectoryEntry* attachedTo = nullptr;
  if (!child) {
    parent->FChild = AEntry;
    attachedTo = parent;
  } else if (parent != FRootEntry && !child->FLeft && !child->FRight) {
    // A storage's second entry takes the first one as its left neighbour.
    parent->FChild = AEntry;
    AEntry->FLeft = child;
  } else if (!child->FRight) {
    child->FRight = AEntry;
    attachedTo = child;
  } else if (child->FLeft) {
    TdxOLEDocumentDirectoryEntry* node = child->FRight;
    // Once the top entry has both neighbours, further entries lengthen the right-hand chain.
    while (node->FRight)
      node = node->FRight;
    node->FRight = AEntry;
    attachedTo = node;
  } else {
    child->FLeft = AEntry;
    attachedTo = child;
  }
  // An entry attached to a red one turns black, so this step never puts red below red; otherwise
  // the entry keeps the colour it was made with.
  if (attachedTo && attachedTo->FColor == TColor::EC_RED)
    AEntry->FColor = TColor::EC_BLACK;
}

Stream* TdxOLEDocument::CreateStream(TdxOLEDocumentDirectoryEntry* AParent, const String& AName) {
  TdxOLEDocumentDirectoryEntry* parent = AParent ? AParent : FRootEntry;
  // Asks the parent directly instead of FindByName, so the root's name has no special meaning
  // here. An existing entry's stream is returned with its content, not emptied.
  if (TdxOLEDocumentDirectoryEntry* existing = parent ? parent->ChildByName(AName) : nullptr)
    return existing->Data();
  return CreateDirEntry(AName, TType::ET_STREAM, parent, false)->Data();
}

// ---- Reading --------------------------------------------------------------------

void TdxOLEDocument::Read() {
  // Exceptions from the stream layer leave as EdxOLEDocument too, so callers have one type to
  // catch for a bad file.
  try {
    const int64_t fileSize = FStream.Size();
    FStream.SetPosition(0);
    BinaryReader reader(FStream);
    uint8_t signature[8];
    reader.ReadBytes(signature, 8);
    if (std::memcmp(signature, Signature, 8) != 0)
      RaiseInvalid();
    reader.Skip(16);
    reader.ReadUInt16(); // minor version
    const uint16_t major = reader.ReadUInt16();
    reader.ReadUInt16(); // byte order
    const uint16_t sectorShift = reader.ReadUInt16();
    const uint16_t miniShift = reader.ReadUInt16();
    // Two pairings are accepted: version 3 with 512-byte sectors and version 4 with 4096-byte
    // ones. A mini shift of 6 is required because MiniSectorSize is fixed at 64.
    if (!((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || miniShift != 6)
      RaiseInvalid();
    const int64_t sectorSize = int64_t{1} << sectorShift;
    const auto perSector = static_cast<uint32_t>(sectorSize / 4);
    // Among the skipped bytes is the count of directory sectors, which is not needed: the
    // directory's length follows from its chain.
    reader.Skip(10);
    const uint32_t fatCount = reader.ReadUInt32();
    const uint32_t firstDirSector = reader.ReadUInt32();
    reader.ReadUInt32(); // transaction
    if (reader.ReadUInt32() != MiniStreamCutoff)
      RaiseInvalid();
    const uint32_t firstMiniFatSector = reader.ReadUInt32();
    const uint32_t miniFatCount = reader.ReadUInt32();
    const uint32_t firstDifatSector = reader.ReadUInt32();
    const uint32_t difatCount = reader.ReadUInt32();
    std::vector<uint32_t> fatSectors;
    for (int32_t i = 0; i < HeaderFatSlots; ++i)
      fatSectors.push_back(reader.ReadUInt32());

    // Every sector lies in the file: N sectors after the header block.
    if (fileSize <= sectorSize)
      RaiseInvalid();
    // Rounded up, so that a cut last sector still counts: 1300 bytes with 512-byte sectors leave
    // 788 after the header, which makes 2 sectors.
    const auto sectorCount = static_cast<uint32_t>(
        std::min<int64_t>(CeilDiv(fileSize - sectorSize, sectorSize), 0x7FFFFFFF));
    auto readSector = [&](uint32_t ASector) {
      if (ASector >= sectorCount)
        RaiseInvalid();
      std::vector<uint8_t> data(static_cast<size_t>(sectorSize), 0);
      // Sector 0 follows the header block, hence the added one.
      FStream.SetPosition((int64_t{ASector} + 1) * sectorSize);
      // The file's last sector may be short; the rest reads as zeros.
      FStream.Read(data.data(), sectorSize);
      return data;
    };

    // Checked before the counts size any vector: a table cannot have more sectors than the file,
    // which ties the memory reserved below to the file's size.
    if (fatCount > sectorCount || difatCount > sectorCount || miniFatCount > sectorCount)
      RaiseInvalid();
    // Drops the header slots beyond the stated count. If more than 109 table sectors are stated,
    // the extension must supply the rest.
    fatSectors.resize(std::min<uint32_t>(fatCount, HeaderFatSlots));
    // The extension's chain, each sector once.
    std::vector<bool> visitedDifat(sectorCount, false);
    uint32_t difat = firstDifatSector;
    for (uint32_t i = 0; i < difatCount && fatSectors.size() < fatCount; ++i) {
      if (difat >= sectorCount || visitedDifat[difat])
        RaiseInvalid();
      visitedDifat[difat] = true;
      const std::vector<uint8_t> data = readSector(difat);
      // The last number in an extension sector is the link to the next one, so a 512-byte sector
      // lists 127 table sectors.
      for (uint32_t k = 0; k + 1 < perSector && fatSectors.size() < fatCount; ++k)
        fatSectors.push_back(Get32(data, k * 4));
      difat = Get32(data, (perSector - 1) * 4);
    }
    // The extension ended before it had named every table sector.
    if (fatSectors.size() != fatCount)
      RaiseInvalid();
    // The table, read once.
    std::vector<uint32_t> fat;
    fat.reserve(size_t{fatCount} * perSector);
    // The order of the table sectors matters: the position of a number in fat is the sector it
    // describes.
    for (uint32_t sector : fatSectors) {
      const std::vector<uint8_t> data = readSector(sector);
      for (uint32_t k = 0; k < perSector; ++k)
        fat.push_back(Get32(data, k * 4));
    }
    auto chainOffsets = [&](const std::vector<uint32_t>& AChain) {
      std::vector<int64_t> offsets;
      offsets.reserve(AChain.size());
      for (uint32_t sector : AChain)
        offsets.push_back((int64_t{sector} + 1) * sectorSize);
      return offsets;
    };
    auto readChain = [&](uint32_t AStart) {
      std::vector<uint8_t> data;
      for (uint32_t sector : WalkChain(AStart, fat, sectorCount)) {
        const std::vector<uint8_t> block = readSector(sector);
        data.insert(data.end(), block.begin(), block.end());
      }
      return data;
    };

    std::vector<uint32_t> miniFat;
    // Without a mini table miniFat stays empty, and a small stream with data then fails in
    // WalkChain.
    if (miniFatCount > 0 && firstMiniFatSector != EndOfChain) {
      const std::vector<uint8_t> data = readChain(firstMiniFatSector);
      for (size_t k = 0; k + 4 <= data.size(); k += 4)
        miniFat.push_back(Get32(data, k));
    }

    // The directory: at most one entry per 128 bytes of its chain.
    const std::vector<uint8_t> directory = readChain(firstDirSector);
    const size_t entryCount = directory.size() / EntrySize;
    // The raw numbers are kept beside the pointers set later, because a null pointer cannot tell
    // NoStream from a number out of range, and the walk needs numbers.
    struct TLinks {
      uint32_t Left, Right, Child;
    };
    std::vector<TLinks> links;
    for (size_t i = 0; i < entryCount; ++i) {
      const uint8_t* raw = directory.data() + i * EntrySize;
      String name;
      // The name ends at the first zero or after 32 units; the length stored in the entry is not
      // consulted.
      for (int k = 0; k < 32; ++k) {
        const auto ch = static_cast<Char>(raw[2 * k] | (raw[2 * k + 1] << 8));
        if (ch == 0)
          break;
        name.push_back(ch);
      }
      auto type = static_cast<TType>(raw[66]);
      // An unusable entry is kept as an empty one, since dropping it would shift the numbers that
      // the links refer to.
      if (name.empty() || raw[66] > 5)
        type = TType::ET_EMPTY;
      FDirEntries.push_back(std::make_unique<TdxOLEDocumentDirectoryEntry>(this, name, type));
      TdxOLEDocumentDirectoryEntry* entry = FDirEntries.back().get();
      entry->FColor = raw[67] == 0 ? TColor::EC_BLACK : TColor::EC_RED;
      links.push_back({Get32(directory, i * EntrySize + 68), Get32(directory, i * EntrySize + 72),
                       Get32(directory, i * EntrySize + 76)});
      std::memcpy(entry->FID, raw + 80, 16);
      std::memcpy(entry->FCreationTime, raw + 100, 8);
      std::memcpy(entry->FModificationTime, raw + 108, 8);
      entry->FSectorID = Get32(directory, i * EntrySize + 116);
      const auto size = static_cast<int32_t>(Get32(directory, i * EntrySize + 120));
      // A size with the top bit set counts as 0, so the entry gets no data.
      entry->FSize = size < 0 ? 0 : size;
      if (type == TType::ET_ROOT && !FRootEntry)
        FRootEntry = entry;
    }
    if (!FRootEntry)
      RaiseInvalid();

    // Data: large streams along the table, small ones in the mini stream.
    // A stream whose chain is shorter than its size refuses the file; an
    // entry read as a stream only by leniency (AStrict false) is then left
    // without data.
    auto attach = [&](TdxOLEDocumentDirectoryEntry* AEntry, bool AMini, bool AStrict) {
      Stream* source = &FStream;
      int64_t unit = sectorSize;
      std::vector<int64_t> offsets;
      if (AMini) {
        // A small stream reads through the root's view, which in turn reads the file, so two views
        // are stacked.
        source = FRootEntry->FData.get();
        if (!source) {
          if (AStrict)
            RaiseInvalid();
          return;
        }
        unit = MiniSectorSize;
        // Rounded down, so every mini sector below the limit lies wholly inside the mini stream.
        const auto limit =
            static_cast<uint32_t>(std::min<int64_t>(source->Size() / MiniSectorSize, 0x7FFFFFFF));
        for (uint32_t sector : WalkChain(AEntry->FSectorID, miniFat, limit))
          offsets.push_back(int64_t{sector} * MiniSectorSize);
      } else {
        offsets = chainOffsets(WalkChain(AEntry->FSectorID, fat, sectorCount));
      }
      // This is what the view's unchecked indexing rests on: 100 bytes in 64-byte units need two
      // offsets, and one would be refused here.
      if (AEntry->FSize > static_cast<int64_t>(offsets.size()) * unit) {
        if (AStrict)
          RaiseInvalid();
        return;
      }
      AEntry->FData = std::make_unique<TOLEDocumentStreamReader>(*source, std::move(offsets), unit,
                                                                 AEntry->FSize);
    };
    // The root comes first, because its data is the mini stream that the small streams below are
    // read from.
    if (FRootEntry->FSize > 0)
      attach(FRootEntry, false, true);
    for (size_t i = 0; i < FDirEntries.size(); ++i) {
      TdxOLEDocumentDirectoryEntry* entry = FDirEntries[i].get();
      const TType type = entry->FEntryType;
      // The start sector of an entry without data means nothing and must not be followed: Commit,
      // for one, writes 0 there, which is the directory's own sector.
      if (entry == FRootEntry || entry->FSize == 0)
        continue;
      // A storage holds no data of its own; one without children that
      // states a size is a stream whose type byte was damaged, and other
      // readers take its data as the stream's.
      const bool stream = type == TType::ET_STREAM || type == TType::ET_PROPERTY;
      // The stated size alone decides where the data lies: 4095 bytes are sought in the mini
      // stream, 4096 in ordinary sectors.
      if (stream || (type == TType::ET_STORAGE && links[i].Child == NoStream))
        attach(entry, entry->FSize < MiniStreamCutoff, stream);
    }

    // The tree: links below the count, walked without recursion, each
    // entry once.
    const auto count = static_cast<uint32_t>(FDirEntries.size());
    auto entryAt = [&](uint32_t AId) -> TdxOLEDocumentDirectoryEntry* {
      return AId < count ? FDirEntries[AId].get() : nullptr;
    };
    for (uint32_t i = 0; i < count; ++i) {
      FDirEntries[i]->FLeft = entryAt(links[i].Left);
      FDirEntries[i]->FRight = entryAt(links[i].Right);
      FDirEntries[i]->FChild = entryAt(links[i].Child);
    }
    // The walk goes by entry number (a search for each entry's number made
    // a large directory quadratic).
    std::vector<bool> visited(count, false);
    // Marking the root beforehand keeps a link back to it from making it its own descendant.
    visited[static_cast<size_t>(IndexOf(FRootEntry))] = true;
    std::vector<std::pair<uint32_t, TdxOLEDocumentDirectoryEntry*>> pending;
    if (FRootEntry->FChild)
      pending.emplace_back(links[static_cast<size_t>(IndexOf(FRootEntry))].Child, FRootEntry);
    while (!pending.empty()) {
      // Each pending item is an entry number and the storage that will own it. Of an entry linked
      // from two places only the first visit counts, which also ends cycles.
      auto [index, storage] = pending.back();
      pending.pop_back();
      if (visited[index])
        continue;
      visited[index] = true;
      TdxOLEDocumentDirectoryEntry* entry = FDirEntries[index].get();
      entry->FParent = storage;
      storage->FChildren.push_back(entry);
      // A pointer that is set proves its number is below the count, so visited can be indexed with
      // it. The child entry belongs to this entry, while left and right neighbours belong to the
      // same storage as it does.
      if (entry->FChild)
        pending.emplace_back(links[index].Child, entry);
      if (entry->FRight)
        pending.emplace_back(links[index].Right, storage);
      // Pushed last and so taken first: a top entry A with B to its left and C to its right gives
      // the children in the order A, B, C.
      if (entry->FLeft)
        pending.emplace_back(links[index].Left, storage);
    }
  } catch (const EdxOLEDocument&) {
    throw;
  } catch (const Exception&) {
    RaiseInvalid();
  }
}

// ---- Writing --------------------------------------------------------------------

void TdxOLEDocument::Commit() {
  // Works at most once, and only in writing mode with a root; otherwise the call does nothing.
  if (FMode != TdxOLEDocumentMode::dmWriting || FCommitted || !FRootEntry)
    return;
  FCommitted = true;
  const auto entries = static_cast<int64_t>(FDirEntries.size());
  // Four entries of 128 bytes fill a sector.
  const int64_t dirSectors = CeilDiv(entries, 4);
  // The mini stream: small streams in directory order, each padded to
  // whole mini sectors.
  auto& ministream = static_cast<MemoryStream&>(*FRootEntry->FData);
  ministream.Clear();
  std::vector<bool> small(static_cast<size_t>(entries), false);
  std::vector<int64_t> firstSector(static_cast<size_t>(entries), 0);
  std::vector<int64_t> sectorCounts(static_cast<size_t>(entries), 0);
  std::vector<uint32_t> miniFat;
  int64_t dataSectors = 0;
  // Starts at 1 because entry 0, the root, is the container being filled.
  for (int64_t i = 1; i < entries; ++i) {
    TdxOLEDocumentDirectoryEntry& entry = *FDirEntries[static_cast<size_t>(i)];
    const int64_t size = entry.Size();
    const TType type = entry.FEntryType;
    if (type == TType::ET_STORAGE || type == TType::ET_EMPTY || !entry.FData)
      continue;
    if (size < MiniStreamCutoff) {
      small[static_cast<size_t>(i)] = true;
      // A first stream of 100 bytes takes mini sectors 0 and 1, adds the links 1 and EndOfChain to
      // the mini table and is padded with 28 bytes. An empty stream takes none.
      const int64_t count = CeilDiv(size, MiniSectorSize);
      const auto first = static_cast<int64_t>(miniFat.size());
      firstSector[static_cast<size_t>(i)] = size == 0 ? 0 : first;
      for (int64_t k = 0; k < count; ++k)
        miniFat.push_back(k + 1 < count ? static_cast<uint32_t>(first + k + 1) : EndOfChain);
      const std::vector<uint8_t>& data = static_cast<MemoryStream&>(*entry.FData).Data();
      ministream.SetPosition(ministream.Size());
      ministream.WriteBuffer(data.data(), size);
      const std::vector<uint8_t> pad(static_cast<size_t>(count * MiniSectorSize - size), 0xFF);
      ministream.WriteBuffer(pad.data(), static_cast<int64_t>(pad.size()));
    } else {
      sectorCounts[static_cast<size_t>(i)] = CeilDiv(size, SectorSize);
      dataSectors += sectorCounts[static_cast<size_t>(i)];
    }
  }
  const int64_t miniSectors = static_cast<int64_t>(miniFat.size());
  const int64_t miniFatSectors = CeilDiv(miniSectors, EntriesPerSector);
  const int64_t ministreamSectors = CeilDiv(ministream.Size(), SectorSize);
  // The finished mini stream is laid out like a large stream that belongs to the root.
  sectorCounts[0] = ministreamSectors;
  const int64_t total = dataSectors + miniFatSectors + dirSectors + ministreamSectors;
  // Each table sector holds 128 entries and spends one on itself, leaving 127 for others. A total
  // of 126 needs one table sector, 127 already two.
  int64_t fatSectors = CeilDiv(total + 1, EntriesPerSector - 1);
  int64_t difatSectors = 0;
  if (fatSectors > HeaderFatSlots) {
    difatSectors = CeilDiv(fatSectors - HeaderFatSlots, EntriesPerSector - 1);
    // Extension sectors take table entries as well, so the two counts depend on each other; the
    // table grows until it covers both.
    while ((EntriesPerSector - 1) * fatSectors < total + difatSectors) {
      ++fatSectors;
      difatSectors = CeilDiv(fatSectors - HeaderFatSlots, EntriesPerSector - 1);
    }
  }
  // Sector order: directory, extension, table, mini table, data.
  const int64_t difatStart = dirSectors;
  const int64_t fatStart = difatStart + difatSectors;
  const int64_t miniFatStart = fatStart + fatSectors;
  int64_t next = miniFatStart + miniFatSectors;
  // Entries past the last used sector stay marked free, so the table fills whole sectors.
  std::vector<uint32_t> fat(static_cast<size_t>(fatSectors * EntriesPerSector), FreeSector);
  auto chain = [&](int64_t AStart, int64_t ACount) {
    for (int64_t k = 0; k < ACount; ++k)
      fat[static_cast<size_t>(AStart + k)] =
          k + 1 < ACount ? static_cast<uint32_t>(AStart + k + 1) : EndOfChain;
  };
  chain(0, dirSectors);
  for (int64_t k = 0; k < difatSectors; ++k)
    fat[static_cast<size_t>(difatStart + k)] = DifatSector;
  for (int64_t k = 0; k < fatSectors; ++k)
    fat[static_cast<size_t>(fatStart + k)] = FatSector;
  chain(miniFatStart, miniFatSectors);
  // Numbers the mini stream first and then the large streams in directory order; the last loop of
  // this method must write them in the same order.
  for (int64_t i = 0; i < entries; ++i) {
    if (small[static_cast<size_t>(i)])
      continue;
    const int64_t count = sectorCounts[static_cast<size_t>(i)];
    // For a root without a mini stream, -2 becomes EndOfChain when it is cast to 32 bits on
    // writing.
    firstSector[static_cast<size_t>(i)] = count > 0 ? next : (i == 0 ? -2 : 0);
    chain(next, count);
    next += count;
  }

  // The header fields go out in the order in which Read takes them.
  BinaryWriter writer(FStream);
  FStream.SetPosition(0);
  writer.WriteBytes(Signature, 8);
  writer.Skip(16);
  writer.WriteUInt16(0x003E);
  writer.WriteUInt16(0x0003);
  writer.WriteUInt16(0xFFFE);
  // The shifts must agree with the constants: 9 gives sectors of 512 bytes, and the next one, 6,
  // gives mini sectors of 64.
  writer.WriteUInt16(9);
  writer.WriteUInt16(6);
  writer.Skip(6);
  writer.WriteUInt32(0);
  writer.WriteUInt32(static_cast<uint32_t>(fatSectors));
  // The directory starts at sector 0, as the sector order above puts it first.
  writer.WriteUInt32(0);
  writer.WriteUInt32(0);
  writer.WriteUInt32(MiniStreamCutoff);
  writer.WriteUInt32(miniFatSectors > 0 ? static_cast<uint32_t>(miniFatStart) : EndOfChain);
  writer.WriteUInt32(static_cast<uint32_t>(miniFatSectors));
  writer.WriteUInt32(difatSectors > 0 ? static_cast<uint32_t>(difatStart) : EndOfChain);
  writer.WriteUInt32(static_cast<uint32_t>(difatSectors));
  // The first 109 table sectors are named here and the rest in the extension; unused slots are
  // marked free.
  for (int64_t k = 0; k < HeaderFatSlots; ++k)
    writer.WriteUInt32(k < fatSectors ? static_cast<uint32_t>(fatStart + k) : FreeSector);

  auto indexOf = [&](const TdxOLEDocumentDirectoryEntry* AEntry) {
    return AEntry ? static_cast<uint32_t>(IndexOf(AEntry)) : NoStream;
  };
  // The directory is filled up to whole sectors: 5 entries give 8 slots, the last three without
  // name, type or links.
  for (int64_t i = 0; i < dirSectors * 4; ++i) {
    if (i >= entries) {
      writer.Skip(68);
      writer.WriteUInt32(NoStream);
      writer.WriteUInt32(NoStream);
      writer.WriteUInt32(NoStream);
      writer.Skip(48);
      continue;
    }
    const TdxOLEDocumentDirectoryEntry& entry = *FDirEntries[static_cast<size_t>(i)];
    // At most 31 units of the name are written, so that a closing zero always fits in the 32.
    const size_t length = std::min<size_t>(entry.FName.size(), 31);
    for (size_t k = 0; k < 32; ++k)
      writer.WriteUInt16(k < length ? static_cast<uint16_t>(entry.FName[k]) : 0);
    // The length is in bytes and includes the closing zero, so a name of 4 units gives 10.
    writer.WriteUInt16(static_cast<uint16_t>(length == 0 ? 0 : 2 * length + 2));
    writer.WriteByte(static_cast<uint8_t>(entry.FEntryType));
    writer.WriteByte(static_cast<uint8_t>(entry.FColor));
    writer.WriteUInt32(indexOf(entry.FLeft));
    writer.WriteUInt32(indexOf(entry.FRight));
    writer.WriteUInt32(indexOf(entry.FChild));
    writer.WriteBytes(entry.FID, 16);
    writer.WriteUInt32(0);
    writer.WriteBytes(entry.FCreationTime, 8);
    writer.WriteBytes(entry.FModificationTime, 8);
    // For the root this is the size of the mini stream, which is complete by now.
    const int64_t size = entry.FEntryType == TType::ET_STORAGE ? 0 : entry.Size();
    // For a small stream this is a mini sector number, for a large one or the root an ordinary
    // sector number; readers tell them apart by size and type.
    writer.WriteUInt32(static_cast<uint32_t>(
        entry.FEntryType == TType::ET_STORAGE ? 0 : firstSector[static_cast<size_t>(i)]));
    writer.WriteUInt32(static_cast<uint32_t>(size));
    writer.WriteUInt32(0);
  }
  for (int64_t k = 0; k < difatSectors; ++k) {
    for (int64_t slot = 0; slot < EntriesPerSector - 1; ++slot) {
      // The first extension sector covers table sectors 109 to 235, the second starts with 236.
      const int64_t fatIndex = HeaderFatSlots + k * (EntriesPerSector - 1) + slot;
      writer.WriteUInt32(fatIndex < fatSectors ? static_cast<uint32_t>(fatStart + fatIndex)
                                               : FreeSector);
    }
    writer.WriteUInt32(k + 1 < difatSectors ? static_cast<uint32_t>(difatStart + k + 1)
                                            : EndOfChain);
  }
  for (uint32_t value : fat)
    writer.WriteUInt32(value);
  // Filled up with free entries to whole sectors, because the layout has counted whole ones.
  miniFat.resize(static_cast<size_t>(miniFatSectors * EntriesPerSector), FreeSector);
  for (uint32_t value : miniFat)
    writer.WriteUInt32(value);
  for (int64_t i = 0; i < entries; ++i) {
    const TdxOLEDocumentDirectoryEntry& entry = *FDirEntries[static_cast<size_t>(i)];
    // Small streams are left out here, since their bytes already went out as part of the root's
    // data.
    if (small[static_cast<size_t>(i)] || !entry.FData || sectorCounts[static_cast<size_t>(i)] == 0)
      continue;
    const std::vector<uint8_t>& data = static_cast<MemoryStream&>(*entry.FData).Data();
    writer.WriteBytes(data);
    // Padding brings the next stream to the sector number it was given: 5000 bytes take 10
    // sectors, or 5120 bytes, so 120 are added.
    const std::vector<uint8_t> pad(
        static_cast<size_t>(sectorCounts[static_cast<size_t>(i)] * SectorSize -
                            static_cast<int64_t>(data.size())),
        0xFF);
    writer.WriteBytes(pad);
  }
}

} // namespace zendrel

// Compound files (structured storage): a header, a sector allocation table
// with its extension, a mini table and mini stream for small streams, and a
// directory of storages and streams. .doc documents and encrypted
// packages live in them. A document is either reading (the header, tables
// and directory are read and checked at creation; streams read through
// their sector chains on demand, so the file stream must outlive them) or
// writing (streams are memory streams that Commit lays out and writes in
// one pass, version 3 with 512-byte sectors).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxOLEDocument;

// "The stream is not valid OLE Document."
ZENDREL_DECLARE_EXCEPTION(EdxOLEDocument, Exception)

enum class TdxOLEDocumentMode : uint8_t { dmReading, dmWriting };

enum class TdxOLEDocumentDirectoryEntryType : uint8_t {
  ET_EMPTY = 0,
  ET_STORAGE = 1,
  ET_STREAM = 2,
  ET_LOCKBYTES = 3,
  ET_PROPERTY = 4,
  ET_ROOT = 5
};

enum class TdxOLEDocumentDirectoryEntryColor : uint8_t { EC_BLACK = 0, EC_RED = 1 };

class TdxOLEDocumentDirectoryEntry {
public:
  TdxOLEDocumentDirectoryEntry(TdxOLEDocument* ADocument, const String& AName,
                               TdxOLEDocumentDirectoryEntryType AEntryType);
  ~TdxOLEDocumentDirectoryEntry();
  TdxOLEDocumentDirectoryEntry(const TdxOLEDocumentDirectoryEntry&) = delete;
  TdxOLEDocumentDirectoryEntry& operator=(const TdxOLEDocumentDirectoryEntry&) = delete;

  const String& Name() const { return FName; }
  TdxOLEDocumentDirectoryEntryType EntryType() const { return FEntryType; }
  TdxOLEDocumentDirectoryEntryColor Color() const { return FColor; }
  TdxOLEDocumentDirectoryEntry* Left() const { return FLeft; }
  TdxOLEDocumentDirectoryEntry* Right() const { return FRight; }
  TdxOLEDocumentDirectoryEntry* Child() const { return FChild; }
  TdxOLEDocumentDirectoryEntry* Parent() const { return FParent; }
  // Writing: the size of the data written so far; reading: the stored size.
  int64_t Size() const;
  // The entry's data: a memory stream when writing, a reader over the
  // sector chain when reading; null for an entry without data.
  Stream* Data() const { return FData.get(); }
  // The entry under this storage of that name (letter case ignored), or
  // null; an empty name finds nothing.
  TdxOLEDocumentDirectoryEntry* ChildByName(StringView AName) const;

private:
  friend class TdxOLEDocument;

  TdxOLEDocument* FDocument;
  String FName;
  TdxOLEDocumentDirectoryEntryType FEntryType;
  TdxOLEDocumentDirectoryEntryColor FColor = TdxOLEDocumentDirectoryEntryColor::EC_RED;
  TdxOLEDocumentDirectoryEntry* FLeft = nullptr;
  TdxOLEDocumentDirectoryEntry* FRight = nullptr;
  TdxOLEDocumentDirectoryEntry* FChild = nullptr;
  TdxOLEDocumentDirectoryEntry* FParent = nullptr;
  // Every entry of this storage, in the order they were found or created.
  std::vector<TdxOLEDocumentDirectoryEntry*> FChildren;
  uint8_t FID[16] = {};
  uint8_t FCreationTime[8] = {};
  uint8_t FModificationTime[8] = {};
  uint32_t FSectorID = 0;
  int64_t FSize = 0;
  std::unique_ptr<Stream> FData;
};

class TdxOLEDocument {
public:
  // Reading checks the whole structure and raises EdxOLEDocument on any
  // fault; the compound file starts at offset 0 of AStream. Writing needs
  // an empty stream. The stream is not owned.
  TdxOLEDocument(Stream& AStream, TdxOLEDocumentMode AMode);
  ~TdxOLEDocument();
  TdxOLEDocument(const TdxOLEDocument&) = delete;
  TdxOLEDocument& operator=(const TdxOLEDocument&) = delete;

  TdxOLEDocumentMode Mode() const { return FMode; }
  int32_t Count() const { return static_cast<int32_t>(FDirEntries.size()); }
  TdxOLEDocumentDirectoryEntry* Items(int32_t AIndex) const { return FDirEntries[AIndex].get(); }
  int32_t IndexOf(const TdxOLEDocumentDirectoryEntry* AEntry) const;
  TdxOLEDocumentDirectoryEntry* RootEntry() const { return FRootEntry; }

  // With ACheckForExistence an entry of that name under AParent is given
  // back; otherwise a new entry. The first entry made is the root ("Root
  // Entry", ET_ROOT, no parent).
  TdxOLEDocumentDirectoryEntry* CreateDirEntry(const String& AName,
                                               TdxOLEDocumentDirectoryEntryType AEntryType,
                                               TdxOLEDocumentDirectoryEntry* AParent,
                                               bool ACheckForExistence);
  // The data stream of the stream of that name under AParent (the root when
  // null), made when it does not exist; the entry owns it.
  Stream* CreateStream(TdxOLEDocumentDirectoryEntry* AParent, const String& AName);
  // "Root Entry" (any case) finds the root; otherwise the entry of that
  // name under AParent (the root when null), letter case ignored.
  TdxOLEDocumentDirectoryEntry* FindByName(StringView AName,
                                           TdxOLEDocumentDirectoryEntry* AParent = nullptr) const;
  Stream* StreamByName(StringView AName, TdxOLEDocumentDirectoryEntry* AParent = nullptr) const;
  // Writing: lays out and writes the whole file; once. Reading: nothing.
  void Commit();

private:
  void Read();
  void InsertIntoTree(TdxOLEDocumentDirectoryEntry* AEntry, TdxOLEDocumentDirectoryEntry* AParent);

  Stream& FStream;
  TdxOLEDocumentMode FMode;
  std::vector<std::unique_ptr<TdxOLEDocumentDirectoryEntry>> FDirEntries;
  TdxOLEDocumentDirectoryEntry* FRootEntry = nullptr;
  bool FCommitted = false;
};

} // namespace zendrel

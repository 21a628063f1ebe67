// Range permissions of a .doc file: protection bookmarks whose records name
// a user, a group of users or everybody, with the user names in a table of
// their own; read into each story's piece table through a position
// converter, as bookmarks are, and written back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "formats/doc/DocBookmarks.h"
#include "formats/doc/DocStringTable.h"

namespace zendrel {

class TdxRangePermissionInfo;
enum class TdxDocumentProtectionType : uint8_t;

class TdxDocProtectionInfo {
public:
  uint16_t FUid = 0;
  TdxDocumentProtectionType FProtectionType{};
};

// Marker, a 32-bit count, extra-data size 8; each entry an ignored 16-bit
// count and an 8-byte record: uid, protection type, 4 zero bytes.
class TdxRangeEditPermissionsStringTable : public TdxDocStringTableBase {
public:
  static constexpr int32_t RecordSize = 8;

  TdxRangeEditPermissionsStringTable();
  ~TdxRangeEditPermissionsStringTable() override;
  // An extra-data size other than 8 is "Invalid Doc file".
  static std::unique_ptr<TdxRangeEditPermissionsStringTable>
  FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize);
  // Nothing without entries.
  void Write(BinaryWriter& AWriter) override;

  ObjectList<TdxDocProtectionInfo> FProtectionInfos;

protected:
  int32_t ReadCount(BinaryReader& AReader) override;
  void ReadString(BinaryReader& AReader) override;
  void ReadExtraData(BinaryReader& AReader) override;
  void WriteCount(BinaryWriter& AWriter) override;
  void WriteString(BinaryWriter& AWriter, int32_t AIndex) override;
  void WriteExtraData(BinaryWriter& AWriter, int32_t AIndex) override;
};

// The user names with their roles: 0xFFFB editors, 0xFFFC owners.
class TdxUserProtectionStringTable : public TdxDocStringTableBase {
public:
  static constexpr uint16_t EditorsUid = 0xFFFB;
  static constexpr uint16_t OwnersUid = 0xFFFC;
  static constexpr uint16_t EveryoneUid = 0xFFFF;

  TdxUserProtectionStringTable();
  ~TdxUserProtectionStringTable() override;
  // An extra-data size other than 2 is "Invalid Doc file".
  static std::unique_ptr<TdxUserProtectionStringTable> FromStream(BinaryReader& AReader,
                                                                  int64_t AOffset, int64_t ASize);
  // Nothing without users.
  void Write(BinaryWriter& AWriter) override;

  // The users a record's uid names; none for everybody.
  TdxStringList GetUsersById(int32_t AId) const;
  // 0xFFFF for no name; the 1-based index of the user, added with role 0
  // when new.
  int32_t GetUserIdByName(const String& AUserName);

  TdxStringList FUsers;
  std::vector<uint16_t> FRoles;
  TdxStringList FEditors;
  TdxStringList FOwners;

protected:
  bool ReadIsExtended(BinaryReader& AReader) override;
  void ReadString(BinaryReader& AReader) override;
  void ReadExtraData(BinaryReader& AReader) override;
  void WriteString(BinaryWriter& AWriter, int32_t AIndex) override;
  void WriteExtraData(BinaryWriter& AWriter, int32_t AIndex) override;
};

class TdxDocImportRangePermissionInfo {
public:
  TdxDocImportRangePermissionInfo();
  ~TdxDocImportRangePermissionInfo();
  // A user or group, and an end not before the start.
  bool Validate() const;

  std::unique_ptr<TdxRangePermissionInfo> FPermissionInfo;
  int32_t FOriginalStartPosition = 0;
  int32_t FOriginalEndPosition = 0;
  TdxDocumentProtectionType FProtectionType{};
};

class TdxDocRangeEditPermissionIterator : public TdxDocBookmarkIteratorBase {
public:
  // The writer's iterator.
  TdxDocRangeEditPermissionIterator();
  // The reader's: the four records the block points at.
  TdxDocRangeEditPermissionIterator(const TdxFileInformationBlock& AFib, BinaryReader& AReader,
                                    bool AKeepPermissionsForRemovedRanges);
  ~TdxDocRangeEditPermissionIterator() override;

  // Applies the pending permissions that lie in the current story.
  void InsertRangeEditPermissions(TdxPieceTable& APieceTable);

  void AddPermissionStart(const TdxRangePermissionInfo* APermission, int32_t AStartPosition);
  void AddPermissionEnd(const TdxRangePermissionInfo* APermission, int32_t AEndPosition);
  // The protection records, starts, ends and user names, with their places
  // in the block.
  void Write(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) override;

  const ObjectList<TdxDocImportRangePermissionInfo>& Permissions() const { return FPermissions; }

private:
  bool FKeepPermissionsForRemovedRanges = true;
  std::unique_ptr<TdxRangeEditPermissionsStringTable> FProtectionInfos;
  std::unique_ptr<TdxUserProtectionStringTable> FUsers;
  ObjectList<TdxDocImportRangePermissionInfo> FPermissions;
  std::map<const TdxRangePermissionInfo*, int32_t> FPermissionStartPositions;
};

} // namespace zendrel

#include "formats/doc/DocRangePermissions.h"

#include "engine/formatting/DocumentProtection.h"
#include "engine/model/PieceTable.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPositionConverter.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr int32_t PermissionIndexSize = 4;
constexpr int32_t UserRoleSize = 2;
const char16_t* const EveryoneGroup = u"everyone";

TdxDocumentProtectionType ProtectionTypeFromCode(int16_t ACode) {
  return ACode == 4 ? TdxDocumentProtectionType::ReadOnly : TdxDocumentProtectionType::None;
}

int16_t ProtectionTypeToCode(TdxDocumentProtectionType AValue) {
  return AValue == TdxDocumentProtectionType::ReadOnly ? 4 : 1;
}

} // namespace

// ---- Protection records ----

TdxRangeEditPermissionsStringTable::TdxRangeEditPermissionsStringTable() {
  FIsExtended = true;
  FExtraDataSize = RecordSize;
}

TdxRangeEditPermissionsStringTable::~TdxRangeEditPermissionsStringTable() = default;

std::unique_ptr<TdxRangeEditPermissionsStringTable>
TdxRangeEditPermissionsStringTable::FromStream(BinaryReader& AReader, int64_t AOffset,
                                               int64_t ASize) {
  auto result = std::make_unique<TdxRangeEditPermissionsStringTable>();
  result->FCount = 0;
  result->ReadTable(AReader, AOffset, ASize);
  return result;
}

int32_t TdxRangeEditPermissionsStringTable::ReadCount(BinaryReader& AReader) {
  const auto count = static_cast<int32_t>(AReader.ReadUInt32());
  CheckAvailable(AReader, 2);
  if (static_cast<int16_t>(AReader.ReadUInt16()) != RecordSize)
    TdxDocImporter::ThrowInvalidDocFile();
  // The extra-data size was read here; the base reads it again otherwise.
  AReader.BaseStream().Seek(-2, SeekOrigin::Current);
  return std::max(0, count);
}

void TdxRangeEditPermissionsStringTable::ReadString(BinaryReader& AReader) {
  // The entry's character count is not used and covers no characters.
  CheckAvailable(AReader, 2);
  AReader.ReadUInt16();
}

void TdxRangeEditPermissionsStringTable::ReadExtraData(BinaryReader& AReader) {
  CheckAvailable(AReader, RecordSize);
  auto info = std::make_unique<TdxDocProtectionInfo>();
  info->FUid = AReader.ReadUInt16();
  info->FProtectionType = ProtectionTypeFromCode(static_cast<int16_t>(AReader.ReadUInt16()));
  AReader.Skip(4);
  FProtectionInfos.Add(std::move(info));
}

void TdxRangeEditPermissionsStringTable::Write(BinaryWriter& AWriter) {
  FCount = FProtectionInfos.Count();
  if (FCount == 0)
    return;
  FExtraDataSize = RecordSize;
  TdxDocStringTableBase::Write(AWriter);
}

void TdxRangeEditPermissionsStringTable::WriteCount(BinaryWriter& AWriter) {
  AWriter.WriteUInt32(static_cast<uint32_t>(FCount));
}

void TdxRangeEditPermissionsStringTable::WriteString(BinaryWriter& AWriter, int32_t) {
  AWriter.WriteUInt16(0);
}

void TdxRangeEditPermissionsStringTable::WriteExtraData(BinaryWriter& AWriter, int32_t AIndex) {
  const TdxDocProtectionInfo& info = *FProtectionInfos[AIndex];
  AWriter.WriteUInt16(info.FUid);
  AWriter.WriteUInt16(static_cast<uint16_t>(ProtectionTypeToCode(info.FProtectionType)));
  AWriter.WriteUInt32(0);
}

// ---- User names ----

TdxUserProtectionStringTable::TdxUserProtectionStringTable() {
  FIsExtended = true;
  FExtraDataSize = UserRoleSize;
}

TdxUserProtectionStringTable::~TdxUserProtectionStringTable() = default;

std::unique_ptr<TdxUserProtectionStringTable>
TdxUserProtectionStringTable::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxUserProtectionStringTable>();
  result->FCount = 0;
  result->FExtraDataSize = 0;
  result->ReadTable(AReader, AOffset, ASize);
  if (result->FCount > 0 && result->FExtraDataSize != UserRoleSize)
    TdxDocImporter::ThrowInvalidDocFile();
  for (size_t i = 0; i < result->FUsers.size(); ++i) {
    if (result->FRoles[i] == EditorsUid)
      result->FEditors.push_back(result->FUsers[i]);
    else if (result->FRoles[i] == OwnersUid)
      result->FOwners.push_back(result->FUsers[i]);
  }
  return result;
}

bool TdxUserProtectionStringTable::ReadIsExtended(BinaryReader& AReader) {
  AReader.ReadUInt16();
  return true;
}

void TdxUserProtectionStringTable::ReadString(BinaryReader& AReader) {
  if (FExtraDataSize != UserRoleSize)
    TdxDocImporter::ThrowInvalidDocFile();
  FUsers.push_back(RemoveUnwantedControlCharacters(ReadEntryString(AReader)));
}

void TdxUserProtectionStringTable::ReadExtraData(BinaryReader& AReader) {
  CheckAvailable(AReader, UserRoleSize);
  FRoles.push_back(AReader.ReadUInt16());
}

void TdxUserProtectionStringTable::Write(BinaryWriter& AWriter) {
  FCount = static_cast<int32_t>(FUsers.size());
  if (FCount == 0)
    return;
  FExtraDataSize = UserRoleSize;
  TdxDocStringTableBase::Write(AWriter);
}

void TdxUserProtectionStringTable::WriteString(BinaryWriter& AWriter, int32_t AIndex) {
  WriteEntryString(AWriter, FUsers[static_cast<size_t>(AIndex)]);
}

void TdxUserProtectionStringTable::WriteExtraData(BinaryWriter& AWriter, int32_t AIndex) {
  AWriter.WriteUInt16(FRoles[static_cast<size_t>(AIndex)]);
}

TdxStringList TdxUserProtectionStringTable::GetUsersById(int32_t AId) const {
  if (AId == EditorsUid)
    return FEditors;
  if (AId == OwnersUid)
    return FOwners;
  if (AId <= 0 || AId > static_cast<int32_t>(FUsers.size()))
    return {};
  return {FUsers[static_cast<size_t>(AId - 1)]};
}

int32_t TdxUserProtectionStringTable::GetUserIdByName(const String& AUserName) {
  if (AUserName.empty())
    return EveryoneUid;
  for (size_t i = 0; i < FUsers.size(); ++i)
    if (FUsers[i] == AUserName)
      return static_cast<int32_t>(i + 1);
  FUsers.push_back(AUserName);
  FRoles.push_back(0);
  return static_cast<int32_t>(FUsers.size());
}

// ---- Pending permissions ----

TdxDocImportRangePermissionInfo::TdxDocImportRangePermissionInfo()
    : FPermissionInfo(std::make_unique<TdxRangePermissionInfo>()) {}

TdxDocImportRangePermissionInfo::~TdxDocImportRangePermissionInfo() = default;

bool TdxDocImportRangePermissionInfo::Validate() const {
  return (!FPermissionInfo->UserName().empty() || !FPermissionInfo->Group().empty()) &&
         FOriginalEndPosition >= FOriginalStartPosition;
}

// ---- Iterator ----

TdxDocRangeEditPermissionIterator::TdxDocRangeEditPermissionIterator()
    : FProtectionInfos(std::make_unique<TdxRangeEditPermissionsStringTable>()),
      FUsers(std::make_unique<TdxUserProtectionStringTable>()) {}

TdxDocRangeEditPermissionIterator::TdxDocRangeEditPermissionIterator(
    const TdxFileInformationBlock& AFib, BinaryReader& AReader,
    bool AKeepPermissionsForRemovedRanges)
    : FKeepPermissionsForRemovedRanges(AKeepPermissionsForRemovedRanges) {
  FProtectionInfos = TdxRangeEditPermissionsStringTable::FromStream(
      AReader, AFib.FRangeEditPermissionsInformationOffset,
      AFib.FRangeEditPermissionsInformationSize);
  FFirstTable = TdxDocBookmarkFirstTable::FromStream(
      AReader, AFib.FRangeEditPermissionsStartInfoOffset, AFib.FRangeEditPermissionsStartInfoSize,
      PermissionIndexSize);
  FLimTable = TdxDocBookmarkLimTable::FromStream(AReader, AFib.FRangeEditPermissionsEndInfoOffset,
                                                 AFib.FRangeEditPermissionsEndInfoSize);
  FUsers = TdxUserProtectionStringTable::FromStream(
      AReader, AFib.FRangeEditPermissionsUsernamesOffset, AFib.FRangeEditPermissionsUsernamesSize);
  const int32_t count = std::min({FProtectionInfos->FProtectionInfos.Count(),
                                  static_cast<int32_t>(FFirstTable->FCharacterPositions.size()),
                                  FFirstTable->FBookmarkFirstDescriptors.Count(),
                                  static_cast<int32_t>(FLimTable->FCharacterPositions.size())});
  for (int32_t i = 0; i < count; ++i) {
    if (FFirstTable->FBookmarkFirstDescriptors[i]->FColumn)
      continue;
    const TdxDocProtectionInfo& record = *FProtectionInfos->FProtectionInfos[i];
    const int32_t start = FFirstTable->FCharacterPositions[static_cast<size_t>(i)];
    const int32_t end = FLimTable->FCharacterPositions[static_cast<size_t>(i)];
    auto add = [&](const String& AUser, const String& AGroup) {
      auto permission = std::make_unique<TdxDocImportRangePermissionInfo>();
      permission->FPermissionInfo->SetUserName(AUser);
      permission->FPermissionInfo->SetGroup(AGroup);
      permission->FOriginalStartPosition = start;
      permission->FOriginalEndPosition = end;
      permission->FProtectionType = record.FProtectionType;
      FPermissions.Add(std::move(permission));
    };
    const bool group = record.FUid == TdxUserProtectionStringTable::EditorsUid ||
                       record.FUid == TdxUserProtectionStringTable::OwnersUid;
    const TdxStringList users = FUsers->GetUsersById(record.FUid);
    for (const String& user : users)
      add(user, {});
    if (users.empty() && !group)
      add({}, EveryoneGroup);
  }
  InitConverter();
}

TdxDocRangeEditPermissionIterator::~TdxDocRangeEditPermissionIterator() = default;

void TdxDocRangeEditPermissionIterator::InsertRangeEditPermissions(TdxPieceTable& APieceTable) {
  ObjectList<TdxDocImportRangePermissionInfo> pending;
  const bool skipDeleted = !FKeepPermissionsForRemovedRanges;
  while (!FPermissions.Empty()) {
    std::unique_ptr<TdxDocImportRangePermissionInfo> permission = FPermissions.Extract(0);
    const int32_t start = permission->FOriginalStartPosition;
    const int32_t end = permission->FOriginalEndPosition;
    bool applied = false;
    if (permission->Validate() && FConverter->ContainsPosition(start) &&
        FConverter->ContainsPosition(end)) {
      int32_t logStart = 0;
      int32_t logEnd = 0;
      bool hasStart = FConverter->TryConvert(start, skipDeleted, logStart);
      bool hasEnd = FConverter->TryConvert(end, skipDeleted, logEnd);
      if (hasStart && hasEnd) {
        applied = true;
      } else {
        hasStart = hasStart || FConverter->TryConvert(start, false, logStart);
        hasEnd = hasEnd || FConverter->TryConvert(end, false, logEnd);
        applied = hasStart && hasEnd && logStart < logEnd;
      }
      if (applied)
        APieceTable.ApplyDocumentPermission(logStart, logEnd, permission->FPermissionInfo.get());
    }
    if (!applied)
      pending.Add(std::move(permission));
  }
  FPermissions = std::move(pending);
}

void TdxDocRangeEditPermissionIterator::AddPermissionStart(
    const TdxRangePermissionInfo* APermission, int32_t AStartPosition) {
  FPermissionStartPositions.try_emplace(APermission, AStartPosition);
}

void TdxDocRangeEditPermissionIterator::AddPermissionEnd(const TdxRangePermissionInfo* APermission,
                                                         int32_t AEndPosition) {
  const auto start = FPermissionStartPositions.find(APermission);
  if (start == FPermissionStartPositions.end())
    return;
  auto record = std::make_unique<TdxDocProtectionInfo>();
  record->FUid = static_cast<uint16_t>(FUsers->GetUserIdByName(APermission->UserName()));
  record->FProtectionType = TdxDocumentProtectionType::None;
  FProtectionInfos->FProtectionInfos.Add(std::move(record));
  FFirstTable->AddEntry(start->second,
                        std::make_unique<TdxDocBookmarkFirstDescriptor>(FCurrentIndex));
  FLimTable->FCharacterPositions.push_back(AEndPosition);
  ++FCurrentIndex;
}

void TdxDocRangeEditPermissionIterator::Write(TdxFileInformationBlock& AFib,
                                              BinaryWriter& AWriter) {
  Stream& stream = AWriter.BaseStream();
  auto record = [&](int32_t& AOffset, int32_t& ASize, auto&& AWrite) {
    const int64_t begin = stream.Position();
    AWrite();
    AOffset = static_cast<int32_t>(begin);
    ASize = static_cast<int32_t>(stream.Position() - begin);
  };
  record(AFib.FRangeEditPermissionsInformationOffset, AFib.FRangeEditPermissionsInformationSize,
         [&] { FProtectionInfos->Write(AWriter); });
  record(AFib.FRangeEditPermissionsStartInfoOffset, AFib.FRangeEditPermissionsStartInfoSize,
         [&] { FFirstTable->Write(AWriter, PermissionIndexSize); });
  record(AFib.FRangeEditPermissionsEndInfoOffset, AFib.FRangeEditPermissionsEndInfoSize,
         [&] { FLimTable->Write(AWriter); });
  record(AFib.FRangeEditPermissionsUsernamesOffset, AFib.FRangeEditPermissionsUsernamesSize,
         [&] { FUsers->Write(AWriter); });
}

} // namespace zendrel

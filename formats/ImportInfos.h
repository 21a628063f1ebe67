// What readers collect while reading, before it becomes model objects:
// bookmark and range-permission infos with their validation, field infos,
// the per-piece-table state of a reader, and the shading-colour rule.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Types.h"

namespace zendrel {

class TdxField;
class TdxPieceTable;
class TdxRangePermissionInfo;
class TdxSimplePieceTable;
class TdxTable;
enum class TdxShadingPattern : uint8_t;

class TdxImportBookmarkInfoCore {
public:
  virtual ~TdxImportBookmarkInfoCore() = default;

  int32_t Start() const { return FStart; }
  void SetStart(int32_t AValue) { FStart = AValue; }
  int32_t End() const { return FEnd; }
  void SetEnd(int32_t AValue) { FEnd = AValue; }

  // False when an end is missing; otherwise puts the ends in order and
  // clips them to the document end + 1.
  virtual bool Validate(TdxPieceTable* APieceTable);

private:
  int32_t FStart = -1;
  int32_t FEnd = -1;
};

class TdxImportBookmarkInfo : public TdxImportBookmarkInfoCore {
public:
  const String& Name() const { return FName; }
  void SetName(const String& AValue) { FName = AValue; }

  // A bookmark needs a name.
  bool Validate(TdxPieceTable* APieceTable) override;

private:
  String FName;
};

class TdxImportRangePermissionInfo : public TdxImportBookmarkInfoCore {
public:
  TdxImportRangePermissionInfo();
  ~TdxImportRangePermissionInfo() override;

  TdxRangePermissionInfo* PermissionInfo() const { return FPermissionInfo.get(); }
  // A permission needs a user or a group and a range that is not empty,
  // given start first.
  bool Validate(TdxPieceTable* APieceTable) override;

private:
  std::unique_ptr<TdxRangePermissionInfo> FPermissionInfo;
};

// The marks of one field while its code and result are read; the info owns
// the field until the field is added to its piece table.
class TdxImportFieldInfo {
public:
  explicit TdxImportFieldInfo(TdxPieceTable* APieceTable);
  ~TdxImportFieldInfo();

  TdxField* Field() const { return FField; }
  // Replaces the field (the owned one goes unless it was used); the new one
  // counts as used.
  void SetField(TdxField* AValue);
  // The field left the info's hands.
  std::unique_ptr<TdxField> TakeField();

  int32_t FCodeStartIndex = 0;
  int32_t FCodeEndIndex = 0;
  int32_t FResultEndIndex = 0;
  bool FDisableUpdate = false;
  bool FHideByParent = false;
  bool FLocked = false;

private:
  std::unique_ptr<TdxField> FOwnedField;
  TdxField* FField = nullptr;
};

// A reader's bookmarks and permissions of one piece table, by name.
class TdxImportPieceTableInfoBase {
public:
  explicit TdxImportPieceTableInfoBase(TdxSimplePieceTable* APieceTable);
  virtual ~TdxImportPieceTableInfoBase();

  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  std::map<String, std::unique_ptr<TdxImportBookmarkInfo>>& Bookmarks() { return FBookmarks; }
  std::map<String, std::unique_ptr<TdxImportRangePermissionInfo>>& RangePermissions() {
    return FRangePermissions;
  }

private:
  TdxSimplePieceTable* FPieceTable;
  std::map<String, std::unique_ptr<TdxImportBookmarkInfo>> FBookmarks;
  std::map<String, std::unique_ptr<TdxImportRangePermissionInfo>> FRangePermissions;
};

// The colour a reader gives shading: the fill, or for a percentage pattern
// on no fill (or white) and no pattern colour the grey of that density, or
// the pattern colour of a solid pattern.
uint32_t GetShadingBackgroundColor(uint32_t AFill, uint32_t APatternColor,
                                   TdxShadingPattern APattern);

} // namespace zendrel

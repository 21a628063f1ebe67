// What readers collect while reading, before it becomes model objects:
// bookmark and range-permission infos with their validation, field infos,
// the per-piece-table state of a reader, and the shading-colour rule.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/model/InputPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

// A control character a reader finds in a file's text that the model's text
// means nothing by (a damaged file's zeros, a carriage return outside the
// paragraph mark, a mark without its object): it would show as garbage and
// is left out. The tab and the line, page and column breaks are text.
inline bool IsStrayControlCharacter(char16_t AChar) {
  return AChar < 0x20 && AChar != 9 && AChar != 11 && AChar != 12 && AChar != 14;
}

class TdxCharacterFormattingBase;
class TdxField;
class TdxParagraphFormattingBase;
class TdxParagraphFrameFormattingBase;
class TdxTabFormattingInfo;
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
  void SetName(String AValue) { FName = std::move(AValue); }
  // The name handed to the bookmark made of the info, which leaves it empty.
  String TakeName() { return std::move(FName); }

  // A bookmark needs a name the piece table does not have yet.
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
  // A check box form field's state, from its form-field data; its end
  // shows it as the result.
  std::optional<bool> FCheckBox;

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
  // The bookmark read under the key (its name, or its id), made the first
  // time; AAdded tells which.
  TdxImportBookmarkInfo& Bookmark(const String& AKey, bool& AAdded);
  // Null for a key not read.
  TdxImportBookmarkInfo* FindBookmark(const String& AKey);
  // Every bookmark read, in the order first met.
  const std::vector<TdxImportBookmarkInfo*>& Bookmarks() const { return FBookmarkOrder; }
  std::map<String, std::unique_ptr<TdxImportRangePermissionInfo>>& RangePermissions() {
    return FRangePermissions;
  }

private:
  // The entry of the key, -1 for a key not read; ASlot is the key's slot
  // or the free one it would take.
  int32_t FindBookmarkEntry(StringView AKey, size_t AHash, size_t& ASlot) const;
  void GrowBookmarkSlots();
  TdxImportBookmarkInfo& AddBookmarkInfo();

  TdxSimplePieceTable* FPieceTable;
  // The infos in blocks that grow up to a few thousand infos each, filled
  // in the order read. A long document's infos then lie together, apart
  // from the model: the model made between them stays dense, and freeing
  // them is a few blocks instead of a block each spread through the model.
  std::vector<std::unique_ptr<TdxImportBookmarkInfo[]>> FBookmarkBlocks;
  size_t FLastBlockUsed = 0;
  size_t FLastBlockSize = 0;
  std::vector<TdxImportBookmarkInfo*> FBookmarkOrder;
  // Every key, one after another, and where each entry's key starts in
  // them (it ends where the next one starts): a look-up compares a key
  // without reading an info or a block of its own.
  std::vector<Char> FBookmarkKeys;
  std::vector<size_t> FBookmarkKeyStarts;
  // The keys' index, open addressing: a slot holds its key's hash in the
  // high half and the entry number + 1 in the low half (0: free). A look-up
  // reads slots, which stay in the cache, and reads a key only where a
  // hash matches: a tree of names, or hash nodes, read entries made long
  // before at every look-up once the document outgrows the cache.
  std::vector<uint64_t> FBookmarkSlots;
  std::map<String, std::unique_ptr<TdxImportRangePermissionInfo>> FRangePermissions;
};

// Where a reader inserts, with the formatting it has read for the current
// paragraph so far; it applies that to each paragraph it inserts.
class TdxImportInputPosition : public TdxInputPosition {
public:
  explicit TdxImportInputPosition(TdxSimplePieceTable* APieceTable);
  ~TdxImportInputPosition() override;

  TdxCharacterFormattingBase* ParagraphMarkCharacterFormatting() const {
    return FParagraphMarkCharacterFormatting.get();
  }
  TdxParagraphFormattingBase* ParagraphFormatting() const { return FParagraphFormatting.get(); }
  TdxParagraphFrameFormattingBase* ParagraphFrameFormatting() const {
    return FParagraphFrameFormatting.get();
  }
  TdxTabFormattingInfo* ParagraphTabs() const { return FParagraphTabs.get(); }
  int32_t ParagraphStyleIndex() const { return FParagraphStyleIndex; }
  void SetParagraphStyleIndex(int32_t AValue) { FParagraphStyleIndex = AValue; }
  int32_t ParagraphMarkCharacterStyleIndex() const { return FParagraphMarkCharacterStyleIndex; }
  void SetParagraphMarkCharacterStyleIndex(int32_t AValue) {
    FParagraphMarkCharacterStyleIndex = AValue;
  }
  int32_t TableCellStyleIndex() const { return FTableCellStyleIndex; }
  void SetTableCellStyleIndex(int32_t AValue) { FTableCellStyleIndex = AValue; }
  bool IsContainsParagraphFrame() const { return FIsContainsParagraphFrame; }
  void SetIsContainsParagraphFrame(bool AValue) { FIsContainsParagraphFrame = AValue; }
  // The current paragraph's mark is a tracked deletion.
  bool ParagraphMarkDeleted() const { return FParagraphMarkDeleted; }
  void SetParagraphMarkDeleted(bool AValue) { FParagraphMarkDeleted = AValue; }

private:
  std::unique_ptr<TdxCharacterFormattingBase> FParagraphMarkCharacterFormatting;
  std::unique_ptr<TdxParagraphFormattingBase> FParagraphFormatting;
  std::unique_ptr<TdxParagraphFrameFormattingBase> FParagraphFrameFormatting;
  std::unique_ptr<TdxTabFormattingInfo> FParagraphTabs;
  int32_t FParagraphStyleIndex = 0;
  int32_t FParagraphMarkCharacterStyleIndex = 0;
  int32_t FTableCellStyleIndex = 0;
  bool FIsContainsParagraphFrame = false;
  bool FParagraphMarkDeleted = false;
};

// What the readers that keep their state per piece table hold of one: the
// insert position, the fields being read (innermost last) and the tables
// being read (innermost last, not owned).
class TdxImportPieceTableInfo : public TdxImportPieceTableInfoBase {
public:
  explicit TdxImportPieceTableInfo(TdxSimplePieceTable* APieceTable);
  ~TdxImportPieceTableInfo() override;

  TdxImportInputPosition* Position() const { return FPosition.get(); }
  std::vector<std::unique_ptr<TdxImportFieldInfo>>& FieldInfoStack() { return FFieldInfoStack; }
  std::vector<TdxTable*>& TableStack() { return FTableStack; }

private:
  std::unique_ptr<TdxImportInputPosition> FPosition;
  std::vector<std::unique_ptr<TdxImportFieldInfo>> FFieldInfoStack;
  std::vector<TdxTable*> FTableStack;
};

// The colour of APatternColor dots over AFill at ADensity per mille (0 to
// 1000), each channel mixed at that share; an automatic fill (the empty or
// the transparent colour) is white, an automatic pattern colour black.
uint32_t ShadingMix(uint32_t AFill, uint32_t APatternColor, int32_t ADensity);

// The colour a reader gives shading: the fill, or for a percentage pattern
// (solid is all pattern) the pattern colour mixed over the fill at its
// density.
uint32_t GetShadingBackgroundColor(uint32_t AFill, uint32_t APatternColor,
                                   TdxShadingPattern APattern);

} // namespace zendrel

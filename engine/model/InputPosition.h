// Where typed text goes and the formatting it takes there: a log position
// and paragraph index of one piece table, the character formatting set for
// the next characters, the merged formatting at that place and a character
// style. Every change of the position is checked against the piece table.
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxCharacterFormattingInfo;
class TdxSimpleDocumentModel;
class TdxSimplePieceTable;

class TdxInputPosition {
public:
  // At the start of APieceTable, with empty formatting and style 0.
  explicit TdxInputPosition(TdxSimplePieceTable* APieceTable);
  TdxInputPosition(const TdxInputPosition&) = delete;
  TdxInputPosition& operator=(const TdxInputPosition&) = delete;
  virtual ~TdxInputPosition();

  TdxSimpleDocumentModel* DocumentModel() const;
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  int32_t LogPosition() const { return FLogPosition; }
  // The current value is taken as it is; another one outside the piece table
  // raises "Bad LogPosition" and keeps the old value.
  void SetLogPosition(int32_t AValue);
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  // The same with "Bad ParagraphIndex".
  void SetParagraphIndex(int32_t AValue);
  // Changed in place.
  TdxCharacterFormattingBase* CharacterFormatting() const { return FCharacterFormatting.get(); }
  TdxCharacterFormattingInfo* MergedCharacterFormatting() const {
    return FMergedCharacterFormatting.get();
  }
  int32_t CharacterStyleIndex() const { return FCharacterStyleIndex; }
  void SetCharacterStyleIndex(int32_t AValue) { FCharacterStyleIndex = AValue; }

  // A new position of the same piece table equal to this one.
  std::unique_ptr<TdxInputPosition> Clone() const;
  // Position, paragraph, then the formatting; a failing setter stops it.
  void CopyFrom(const TdxInputPosition& AValue);
  void CopyFormattingFrom(const TdxInputPosition& AValue);
  void CopyCharacterFormattingFrom(const TdxInputPosition& AValue);
  // Hidden is set and marked as used in the character formatting; the
  // merged formatting does not count.
  bool IsHidden() const;
  // From 0 to the last paragraph mark, both included.
  bool IsValidLogPosition(int32_t AValue) const;
  bool IsValidParagraphIndex(int32_t AValue) const;

private:
  TdxSimplePieceTable* FPieceTable;
  int32_t FLogPosition = 0;
  int32_t FParagraphIndex = 0;
  std::unique_ptr<TdxCharacterFormattingBase> FCharacterFormatting;
  std::unique_ptr<TdxCharacterFormattingInfo> FMergedCharacterFormatting;
  int32_t FCharacterStyleIndex = 0;
};

} // namespace zendrel

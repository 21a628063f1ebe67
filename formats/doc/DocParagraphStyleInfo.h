// A paragraph style's formatting as the style writers take it: copies of its
// character, paragraph and tab values with their used options, its list
// membership, its font's index and its model.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxParagraphStyle;
class TdxTabFormattingInfo;

class TdxDocParagraphStyleInfo {
public:
  TdxDocParagraphStyleInfo(const TdxParagraphStyle& AStyle, int32_t AFontNameIndex);
  // The values one by one; each info is copied.
  TdxDocParagraphStyleInfo(const TdxCharacterFormattingInfo* ACharacterFormattingInfo,
                           TdxCharacterFormattingOptions ACharacterFormattingOptions,
                           const TdxParagraphFormattingInfo* AParagraphFormattingInfo,
                           TdxParagraphFormattingOptions AParagraphFormattingOptions,
                           const TdxTabFormattingInfo* ATabFormattingInfo,
                           int32_t ANumberingListIndex, int32_t AListLevelIndex,
                           int32_t AFontNameIndex, TdxCustomDocumentModel* ADocumentModel);
  ~TdxDocParagraphStyleInfo();
  TdxDocParagraphStyleInfo(const TdxDocParagraphStyleInfo&) = delete;
  TdxDocParagraphStyleInfo& operator=(const TdxDocParagraphStyleInfo&) = delete;

  std::unique_ptr<TdxCharacterFormattingInfo> CharacterFormattingInfo;
  TdxCharacterFormattingOptions CharacterFormattingOptions;
  std::unique_ptr<TdxParagraphFormattingInfo> ParagraphFormattingInfo;
  TdxParagraphFormattingOptions ParagraphFormattingOptions;
  std::unique_ptr<TdxTabFormattingInfo> TabFormattingInfo;
  int32_t NumberingListIndex;
  int32_t ListLevelIndex;
  int32_t FontNameIndex;
  TdxCustomDocumentModel* DocumentModel;
};

} // namespace zendrel

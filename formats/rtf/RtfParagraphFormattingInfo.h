// The paragraph formatting an RTF reader collects until a paragraph ends:
// the model's values plus the RTF-only state (style number, tabs and the
// pending kind of the next tab stop, list, raw line spacing).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"

namespace zendrel {

class TdxBorderInfo;
class TdxDocumentModelUnitConverter;

class TdxRtfParagraphFormattingInfo : public TdxParagraphFormattingInfo {
public:
  // Widow/orphan control on; everything else the model's zero values.
  TdxRtfParagraphFormattingInfo();
  ~TdxRtfParagraphFormattingInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  // Every field but the processed border; then the model's values.
  void CopyFrom(const TdxCloneable* ASource) override;
  std::unique_ptr<TdxRtfParagraphFormattingInfo> CloneInfo() const;

  // From the raw \sl value and \slmult multiplier.
  TdxRichEditParagraphLineSpacing CalcLineSpacingType() const;
  float CalcLineSpacing(TdxDocumentModelUnitConverter& AUnitConverter) const;

  int32_t ListLevelIndex() const { return FListLevelIndex; }
  void SetListLevelIndex(int32_t AValue) { FListLevelIndex = AValue; }

  bool FInTableParagraph = false;
  int32_t FListLevelIndex = 0;
  int32_t FNestingLevel = 0;
  int32_t FNextStyle = -1;
  int32_t FNumberingListIndex = -1;
  int32_t FParentStyleIndex = 0;
  TdxBorderInfo* FProcessedBorder = nullptr;
  // After \box, the border keywords that follow set all four sides.
  bool FBoxBorders = false;
  int32_t FRtfLineSpacingMultiplier = 1;
  int32_t FRtfLineSpacingType = 0;
  int32_t FRtfTableStyleIndexForRowOrCell = 0;
  int32_t FStyleIndex = 0;
  int32_t FStyleLink = -1;
  TdxRichEditTabAlignmentType FTabAlignment = TdxRichEditTabAlignmentType::Left;
  TdxRichEditTabLeaderType FTabLeader = TdxRichEditTabLeaderType::None;
  TdxTabFormattingInfo FTabs;
  bool FUseLineSpacingMultiplier = false;
};

} // namespace zendrel

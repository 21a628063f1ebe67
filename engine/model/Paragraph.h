// The paragraph of the full model. It stores nothing beyond the simple
// paragraph; it answers what needs the full model: the list and level that
// number it (its own or its style's), the text of its number, tab stops and
// merged formatting that take the list level in, and contextual spacing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

class IdxListLevel;
class TdxTableCell;
class TdxTableStyle;
class TdxAbstractNumberingList;
class TdxCustomDocumentModelCopyManager;
class TdxDocumentModel;
class TdxFontInfo;
class TdxListLevelCollection;
class TdxNumberingList;
class TdxParagraphMergedParagraphPropertiesCachedResult;
class TdxParagraphProperties;

class TdxParagraph : public TdxSimpleParagraph {
public:
  using TdxSimpleParagraph::TdxSimpleParagraph;

  TdxPieceTable* PieceTable() const override;
  TdxDocumentModel* DocumentModel() const;

  // ---- Copying into another piece table ----
  // A paragraph mark at the manager's target position (when the target
  // allows paragraphs), then this paragraph's formatting, tabs, style,
  // numbering and frame as the target allows; the target paragraph at the
  // position's paragraph index.
  TdxParagraph* Copy(TdxCustomDocumentModelCopyManager* ACopyManager);
  void CopyFrom(TdxCustomDocumentModelCopyManager* ACopyManager, TdxParagraph* AResultParagraph);
  // Only when the target allows every kind of list: the target leaves its
  // own list and takes this paragraph's (mapped into its model).
  void CopyNumberingListProperties(TdxParagraph* ATargetParagraph);

  // ---- Numbering ----
  // The own index when it is a list (0 or more) or -2 (numbering removed
  // here); otherwise the style's, which may be -1.
  int32_t GetNumberingListIndex() const override;
  // The own level only under an own list; otherwise the style's level.
  int32_t GetListLevelIndex() const override;
  // A level whose format is None shows no number and is not in a list.
  bool IsInList() const override;
  int32_t GetAbstractNumberingListIndex() const override;
  // Nil outside lists.
  TdxAbstractNumberingList* GetAbstractNumberingList() const;
  // Nil outside lists (also for an index no list has).
  TdxNumberingList* GetNumberingList() const;
  // Reports the change only while the paragraph is in the tree.
  void SetNumberingListIndex(int32_t ANumberingListIndex);
  // Reports the change only inside a batch update of the model.
  void SetListLevelIndex(int32_t AListLevelIndex);
  void ResetNumberingListIndex(int32_t AIndex) { SetNumberingListIndex(AIndex); }
  void ResetListLevelIndex() { SetListLevelIndex(-1); }
  // The level's separator as a one-character text; empty for character 0.
  String GetListLevelSeparator() const;
  // The level of the list that numbers the paragraph; nil outside lists.
  IdxListLevel* GetListLevel() const;
  TdxParagraphProperties* GetListLevelParagraphProperties() const;
  // Only for a paragraph numbered by a list of its own.
  TdxParagraphProperties* GetOwnListLevelParagraphProperties() const;
  int32_t GetOwnListLevelParagraphPropertiesIndex() const;
  // With the piece table's counters.
  String GetNumberingListText() override;
  String GetNumberingListText(std::span<const int32_t> ACounters);
  // The text AFormatString gives for the counters in the paragraph's list;
  // empty outside lists.
  String GetNumberingListText(std::span<const int32_t> ACounters, StringView AFormatString);
  // AArgs[i] converted in level i's format; a pattern that cannot be
  // formatted (say, a placeholder without a counter) gives the first
  // converted text, or an empty text.
  static String Format(StringView AFormatString, std::span<const int32_t> AArgs,
                       const TdxListLevelCollection* ALevels, uint16_t ALanguageId,
                       bool ADisplayAllLevelsUsingArabicNumerals);
  // The level's character formatting over the paragraph mark's, which
  // gives no underline (and, under a bullet, no bold or italic). Nil
  // outside lists.
  std::unique_ptr<TdxMergedCharacterProperties> GetNumerationCharacterProperties() const;
  // The font of the number in the model's font cache; outside lists the
  // internal error.
  int32_t GetNumerationFontCacheIndex() const;
  TdxFontInfo* GetNumerationFontInfo() const;
  // Whether the model's capabilities let exporters write the list's kind.
  bool ShouldExportNumbering() const;
  // Always raises "not implemented".
  void CreateNumberingList(TdxDocumentModel* ATarget, int32_t ANumberingListId);

  // ---- Spacing ----
  // Zero between two paragraphs of one style with contextual spacing on.
  int32_t ContextualSpacingBefore();
  int32_t ContextualSpacingAfter();

  // ---- Tabs and merged formatting ----
  std::unique_ptr<TdxTabFormattingInfo> GetTabs() const override;
  // The list level's stops over the style's when the level has any.
  std::unique_ptr<TdxTabFormattingInfo> GetParentTabs() const;
  // Nil outside lists.
  std::unique_ptr<TdxTabFormattingInfo> GetListLevelTabs() const;
  // An own list's level wins over the style; a style's list loses to it;
  // then the cell's style, the table's style for the cell's place, and the
  // model's defaults last.
  std::unique_ptr<TdxMergedParagraphProperties> GetParentMergedParagraphProperties() const override;
  // The same, where a special table style (none: no table style at all)
  // stands in for the table's when AUseSpecialTableStyle is set.
  std::unique_ptr<TdxMergedParagraphProperties>
  GetParentMergedWithTableStyleParagraphProperties(bool AUseSpecialTableStyle,
                                                   const TdxTableStyle* ATableStyle) const;
  // The innermost cell holding the paragraph; nil outside tables.
  TdxTableCell* GetCell() const;
  // The style index of the cell's table, or -1 outside tables.
  int32_t GetTableStyleIndex() const;
  // The cache index of the character properties of the cell's table style,
  // or -1 outside tables.
  int32_t GetTableStyleCharacterPropertiesIndex() const;
  // Whether ACachedResult holds the parent merge for this paragraph's style,
  // own list level and the table style's paragraph formatting; when it does
  // not, it is marked for them (and its merge must be made again).
  bool
  TryUseParentMergedCachedResult(TdxParagraphMergedParagraphPropertiesCachedResult& ACachedResult,
                                 int32_t ATableStyleIndex) const;
  bool TryUseParentMergedCachedResultCore(
      TdxParagraphMergedParagraphPropertiesCachedResult& ACachedResult,
      int32_t AOwnListLevelParagraphPropertiesIndex,
      int32_t ATableStyleParagraphPropertiesIndex) const;
  // The style's character formatting, then the cell's and the table's
  // styles, over the model's defaults.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const override;
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedCharacterProperties(bool AUseSpecialTableStyle, const TdxTableStyle* ATableStyle) const;

private:
  void ApplyNumberingChanges();
};

} // namespace zendrel

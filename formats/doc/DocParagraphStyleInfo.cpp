/*
 * Takes a snapshot of a paragraph style for the code that writes it out. The style constructor
 * collects the values and options and delegates to the value constructor, which clones the
 * formatting, so later changes to the model's values do not reach the snapshot. The document model
 * itself is only pointed at and has to outlive the object.
 */
#include "formats/doc/DocParagraphStyleInfo.h"

#include "engine/base/Cloneable.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"

namespace zendrel {

// Passes null for the tabs because GetTabs already returns an object that can be owned; it is
// moved in afterwards, which spares a second clone.
TdxDocParagraphStyleInfo::TdxDocParagraphStyleInfo(const TdxParagraphStyle& AStyle,
                                                   int32_t AFontNameIndex)
    : TdxDocParagraphStyleInfo(AStyle.CharacterProperties()->Info()->Info(),
                               AStyle.CharacterProperties()->Info()->Options(),
                               AStyle.ParagraphProperties()->Info()->Info(),
                               AStyle.ParagraphProperties()->Info()->Options(), nullptr,
                               AStyle.GetOwnNumberingListIndex(), AStyle.GetOwnListLevelIndex(),
                               AFontNameIndex, AStyle.DocumentModel()) {
  TabFormattingInfo = AStyle.Tabs()->GetTabs();
}

// CloneOf has to accept null, since the style constructor passes a null tab set through it.
TdxDocParagraphStyleInfo::TdxDocParagraphStyleInfo(
    const TdxCharacterFormattingInfo* ACharacterFormattingInfo,
    TdxCharacterFormattingOptions ACharacterFormattingOptions,
    const TdxParagraphFormattingInfo* AParagraphFormattingInfo,
    TdxParagraphFormattingOptions AParagraphFormattingOptions,
    const TdxTabFormattingInfo* ATabFormattingInfo, int32_t ANumberingListIndex,
    int32_t AListLevelIndex, int32_t AFontNameIndex, TdxCustomDocumentModel* ADocumentModel)
    : CharacterFormattingInfo(CloneOf(ACharacterFormattingInfo)),
      CharacterFormattingOptions(ACharacterFormattingOptions),
      ParagraphFormattingInfo(CloneOf(AParagraphFormattingInfo)),
      ParagraphFormattingOptions(AParagraphFormattingOptions),
      TabFormattingInfo(CloneOf(ATabFormattingInfo)), NumberingListIndex(ANumberingListIndex),
      ListLevelIndex(AListLevelIndex), FontNameIndex(AFontNameIndex),
      DocumentModel(ADocumentModel) {}

// Kept out of the header because the tab type is incomplete there, and the owning pointer needs
// the full type to delete it.
TdxDocParagraphStyleInfo::~TdxDocParagraphStyleInfo() = default;

} // namespace zendrel

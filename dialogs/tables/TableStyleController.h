// The table style dialog edits a private copy of a table style: the preview
// control's document gets copies of the document's table styles, the chosen
// one is edited there on a sample table, and OK writes the copy back into
// the document's style. Every change goes to the conditional area being
// edited, which gets its own conditional style on its first change.
#pragma once

#include <memory>
#include <vector>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/tables/TableConditionalStyle.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxBordersBase;
class TdxCharacterFormattingInfo;
class TdxCharacterProperties;
class TdxDocumentModel;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxMergedTableCellProperties;
class TdxParagraphFormattingInfo;
class TdxParagraphProperties;
class TdxTabFormattingInfo;
class TdxTableCellProperties;
class TdxTableProperties;
class TdxTableStyle;
class TdxTableStyleFormControllerParameters;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditUnderlineType : uint8_t;
enum class TdxVerticalAlignment : uint8_t;

class TdxTableStyleFormController : public TdxFormController {
public:
  // Rebuilds the preview model's table styles from the document's (deleted
  // styles left out) and picks the copy of the parameters' source style.
  TdxTableStyleFormController(IdxRichEditControl* APreviewStyleControl,
                              TdxTableStyleFormControllerParameters* AParameters);

  IdxRichEditControl* Control() const { return FControl; }
  TdxDocumentModel* Model() const { return FModel; }
  TdxTableStyleFormControllerParameters* Parameters() const { return FParameters; }
  TdxTableStyle* TableSourceStyle() const;
  TdxTableStyle* IntermediateTableStyle() const { return FEditedTableStyle; }
  int32_t StyleIndex() const { return FEditedTableStyleIndex; }
  String StyleName() const;
  void SetStyleName(const String& AValue);

  TdxConditionalTableArea ConditionalStyleType() const { return FConditionalStyleType; }
  void SetConditionalStyleType(TdxConditionalTableArea AValue) { FConditionalStyleType = AValue; }
  // The edited style's conditional style of the current area, or nil.
  TdxTableConditionalStyle* CurrentConditionalStyle() const;
  // The parent table style of the current area's conditional style, or nil.
  TdxTableStyle* ConditionalStyleParent() const;
  // The whole table: the edited style's table borders; any other area: the
  // area's cell borders.
  TdxBordersBase* CurrentBorders() const;

  TdxCharacterProperties* CharacterProperties() const;
  TdxParagraphProperties* ParagraphProperties() const;
  TdxTableCellProperties* TableCellProperties() const;
  TdxTableProperties* TableProperties() const;
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedWithDefaultCharacterProperties() const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedTableCellProperties() const;

  // Puts the 5 x 5 sample table into the preview (once) in the edited style.
  void FillTempRichEdit();
  // Gives the current area its own conditional style when it has none.
  void AddStyle();

  void ChangeConditionalCurrentFontNameValue(const String& AValue);
  void ChangeConditionalCurrentFontBoldValue(bool AValue);
  void ChangeConditionalCurrentFontItalicValue(bool AValue);
  void ChangeConditionalCurrentFontUnderlineTypeValue(TdxRichEditUnderlineType AValue);
  void ChangeConditionalCurrentDoubleFontSizeValue(int32_t AValue);
  void ChangeConditionalCurrentForeColorValue(TdxAlphaColor AValue);
  void ChangeConditionalCurrentBackgroundColorValue(TdxAlphaColor AValue);
  void ChangeConditionalCurrentAlignmentValue(TdxVerticalAlignment AVerticalAlignment,
                                              TdxRichEditParagraphAlignment AParagraphAlignment);
  // A font dialog's result: each character property that differs from the
  // area's merged value is changed, inherited values left unset.
  void CopyCharacterPropertiesFromMerged(const TdxMergedCharacterProperties& AMergedProperties);
  // The area's merged character properties; empty ones while it has no
  // conditional style.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  // A paragraph dialog's result, the same way.
  void CopyParagraphPropertiesFromMerged(const TdxMergedParagraphProperties& AMergedProperties);
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  // A copy of the edited style's tab stops.
  std::unique_ptr<TdxTabFormattingInfo> GetTabInfo() const;
  // A tabs dialog's result: the edited style's tab stops.
  void ApplyTabs(const TdxTabFormattingInfo& ATabs);
  // The edited style's parent: the preview's style of that name, or none.
  void SetParentStyle(TdxTableStyle* ADocumentStyle);

  // The source style's own name, or a name no other table style of the
  // document has (deleted ones included).
  bool IsValidName(const String& AName) const;
  void ApplyChanges() override;

private:
  void RebuildPreviewStyles();
  void FillSampleTable();
  std::unique_ptr<TdxCharacterFormattingInfo> GetParentCharacterProperties() const;
  std::unique_ptr<TdxParagraphFormattingInfo> GetParentParagraphProperties() const;

  std::vector<String> FTableContent;
  TdxTableStyleFormControllerParameters* FParameters;
  IdxRichEditControl* FControl;
  TdxDocumentModel* FModel;
  TdxConditionalTableArea FConditionalStyleType = TdxConditionalTableArea::BottomLeftCell;
  TdxTableStyle* FEditedTableStyle = nullptr;
  int32_t FEditedTableStyleIndex = -1;
};

} // namespace zendrel

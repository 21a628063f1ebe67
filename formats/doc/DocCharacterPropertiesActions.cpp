/*
 * Turns a model character formatting into a sequence of character modifiers written to the output
 * stream. The constructors only settle where the formatting, its used options, the document model
 * and the font index come from; a call to one of the Create methods then writes the list. That
 * call starts with the character style, which also decides whether a default font size is due,
 * goes on to the formatting the options mark as used, and then adds the special mark and the
 * picture bullet. Formatting and model are held as plain pointers, so they must outlive the
 * writing.
 */
#include "formats/doc/DocCharacterPropertiesActions.h"

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "formats/doc/DocCharacterCommands.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TCharOption = TdxRichEditUsedCharacterFormattingOption;

constexpr TdxAlphaColor WriterTransparentColor = 0x00FFFFFF;

// The three helpers differ in how the command takes its value: here through SetValue, in
// WriteValue through the Value member and in WriteColor through SetColor.
template <class TCommand>
void WriteBool(BinaryWriter& AWriter, bool AValue) {
  TCommand command;
  command.SetValue(AValue);
  command.Write(AWriter);
}

template <class TCommand>
void WriteValue(BinaryWriter& AWriter, int32_t AValue) {
  TCommand command;
  command.Value = AValue;
  command.Write(AWriter);
}

template <class TCommand>
void WriteColor(BinaryWriter& AWriter, TdxAlphaColor AValue) {
  TCommand command;
  command.SetColor(AValue);
  command.Write(AWriter);
}

} // namespace

TdxDocCharacterPropertiesActions::TdxDocCharacterPropertiesActions(MemoryStream& AOutput,
                                                                   int32_t AFontNameIndex)
    : TdxDocCharacterPropertiesActions(AOutput, nullptr, {}, nullptr, AFontNameIndex) {}

TdxDocCharacterPropertiesActions::TdxDocCharacterPropertiesActions(
    MemoryStream& AOutput, const TdxCharacterFormattingInfo* AInfo,
    TdxCharacterFormattingOptions AOptions, TdxCustomDocumentModel* ADocumentModel,
    int32_t AFontNameIndex)
    : FontNameIndex(AFontNameIndex), FWriter(AOutput), FInfo(AInfo), FOptions(AOptions),
      FDocumentModel(ADocumentModel) {}

// Each argument needs its own null test, since all of them are evaluated before the delegated
// constructor runs.
TdxDocCharacterPropertiesActions::TdxDocCharacterPropertiesActions(
    MemoryStream& AOutput, const TdxCharacterProperties* AProperties, int32_t AFontNameIndex)
    : TdxDocCharacterPropertiesActions(
          AOutput, AProperties ? AProperties->CharacterInfo() : nullptr,
          AProperties ? AProperties->Info()->Options() : TdxCharacterFormattingOptions(),
          AProperties ? AProperties->DocumentModel() : nullptr, AFontNameIndex) {}

// The style info keeps ownership of its formatting, so it must stay alive until the modifiers are
// written.
TdxDocCharacterPropertiesActions::TdxDocCharacterPropertiesActions(
    MemoryStream& AOutput, const TdxDocParagraphStyleInfo& AParagraphStyleInfo)
    : TdxDocCharacterPropertiesActions(AOutput, AParagraphStyleInfo.CharacterFormattingInfo.get(),
                                       AParagraphStyleInfo.CharacterFormattingOptions,
                                       AParagraphStyleInfo.DocumentModel,
                                       AParagraphStyleInfo.FontNameIndex) {}

TdxDocCharacterPropertiesActions::~TdxDocCharacterPropertiesActions() = default;

void TdxDocCharacterPropertiesActions::CreateCharacterPropertiesModifiers(
    int32_t ACharacterStyleIndex, int32_t AParagraphStyleIndex, bool ASpecialSymbol) {
  // Must run before FormattingActions, because it sets UseDefaultFontSize, which FontSizeAction
  // reads.
  WriteCharacterStyleIndex(ACharacterStyleIndex, AParagraphStyleIndex);
  if (FInfo)
    FormattingActions();
  if (ASpecialSymbol)
    WriteValue<TdxDocCommandSpecial>(FWriter, true);
  // Does not depend on FInfo: a writer without formatting still emits both bullet commands when
  // the information is set.
  if (PictureBulletInformation) {
    WriteValue<TdxDocCommandPictureBulletCharacterPosition>(
        FWriter, PictureBulletInformation->PictureCharacterPosition);
    TdxDocCommandPictureBulletProperties bullet;
    bullet.DefaultPicture = PictureBulletInformation->DefaultPicture;
    bullet.PictureBullet = PictureBulletInformation->PictureBullet;
    bullet.SuppressBulletResize = PictureBulletInformation->SuppressBulletResize;
    bullet.Write(FWriter);
  }
}

void TdxDocCharacterPropertiesActions::CreateInlinePicturePropertiesModifiers(
    int32_t ACharacterStyleIndex, int32_t AParagraphStyleIndex, int32_t ADataStreamOffset,
    bool AFieldData) {
  CreateCharacterPropertiesModifiers(ACharacterStyleIndex, AParagraphStyleIndex, true);
  WriteValue<TdxDocCommandPictureOffset>(FWriter, ADataStreamOffset);
  if (AFieldData)
    WriteValue<TdxDocCommandBinaryData>(FWriter, true);
}

void TdxDocCharacterPropertiesActions::WriteCharacterStyleIndex(int32_t ACharacterStyleIndex,
                                                                int32_t AParagraphStyleIndex) {
  // The default style 10 gets no command. With it, paragraph style 0 turns the default font size
  // on and any other index turns it off, NoParagraphStyleIndex (-1) included. Any other character
  // style is written and leaves UseDefaultFontSize as it was.
  if (ACharacterStyleIndex == DefaultCharacterStyleIndex)
    UseDefaultFontSize = AParagraphStyleIndex == 0;
  else
    WriteValue<TdxDocCommandChangeCharacterStyle>(FWriter, ACharacterStyleIndex);
}

void TdxDocCharacterPropertiesActions::FormattingActions() {
  if (Uses(TCharOption::UseAllCaps))
    WriteBool<TdxDocCommandAllCaps>(FWriter, FInfo->AllCaps());
  if (Uses(TCharOption::UseNoProof))
    WriteBool<TdxDocCommandNoProof>(FWriter, FInfo->NoProof());
  BackColorAction();
  if (Uses(TCharOption::UseForeColor))
    WriteColor<TdxDocCommandForeColor>(FWriter, FInfo->ForeColor());
  if (Uses(TCharOption::UseUnderlineColor))
    WriteColor<TdxDocCommandUnderlineColor>(FWriter, FInfo->UnderlineColor());
  if (Uses(TCharOption::UseFontBold))
    WriteBool<TdxDocCommandBold>(FWriter, FInfo->FontBold());
  if (Uses(TCharOption::UseFontItalic))
    WriteBool<TdxDocCommandItalic>(FWriter, FInfo->FontItalic());
  // One font index serves all three commands, so the kinds of text they cover share a font.
  if (Uses(TCharOption::UseFontName)) {
    WriteValue<TdxDocCommandFontName>(FWriter, FontNameIndex);
    WriteValue<TdxDocCommandEastAsianFontName>(FWriter, FontNameIndex);
    WriteValue<TdxDocCommandNonASCIIFontName>(FWriter, FontNameIndex);
  }
  FontSizeAction();
  StrikeoutAction();
  // Type and words-only share one command, so the words-only flag is written only when the
  // underline type is marked as used.
  if (Uses(TCharOption::UseFontUnderlineType)) {
    TdxDocCommandUnderline underline;
    underline.SetFontUnderlineType(FInfo->FontUnderlineType());
    underline.SetUnderlineWordsOnly(FInfo->UnderlineWordsOnly());
    underline.Write(FWriter);
  }
  if (Uses(TCharOption::UseHidden))
    WriteBool<TdxDocCommandHidden>(FWriter, FInfo->Hidden());
  if (Uses(TCharOption::UseScript)) {
    TdxDocCommandScript script;
    script.SetScript(FInfo->Script());
    script.Write(FWriter);
  }
}

void TdxDocCharacterPropertiesActions::BackColorAction() {
  const TdxAlphaColor color = FInfo->BackColor();
  // A used but empty background, 0 or 0x00FFFFFF, writes nothing at all rather than a command with
  // an empty colour.
  if (!Uses(TCharOption::UseBackColor) || color == 0 || color == WriterTransparentColor)
    return;
  TdxDocCommandBackColor command;
  command.ShadingDescriptor.SetBackgroundColor(color);
  command.Write(FWriter);
}

void TdxDocCharacterPropertiesActions::FontSizeAction() {
  // A size marked as used wins over the default: with 22 set, 22 is written whatever
  // UseDefaultFontSize says. Without it the default goes out only if the flag is on; otherwise no
  // size is written.
  if (!Uses(TCharOption::UseDoubleFontSize) && !UseDefaultFontSize)
    return;
  TdxDocCommandFontSize command;
  command.DoubleFontSize =
      Uses(TCharOption::UseDoubleFontSize) ? FInfo->DoubleFontSize() : DefaultDoubleFontSize();
  command.Write(FWriter);
}

// Without a model the formatting's own size has to serve. With one, the first paragraph style
// decides if it sets a size, and the document's default character properties do if it does not or
// there are no styles.
int32_t TdxDocCharacterPropertiesActions::DefaultDoubleFontSize() const {
  if (!FDocumentModel)
    return FInfo->DoubleFontSize();
  IdxStylesContainer& container = StylesContainerOf(FDocumentModel);
  TdxParagraphStyleCollection& styles = *container.ParagraphStyles();
  if (styles.Count() > 0) {
    const TdxCharacterProperties& style = *styles[0]->CharacterProperties();
    if (style.UseDoubleFontSize())
      return style.CharacterInfo()->DoubleFontSize();
  }
  return container.DefaultCharacterProperties()->CharacterInfo()->DoubleFontSize();
}

void TdxDocCharacterPropertiesActions::StrikeoutAction() {
  if (!Uses(TCharOption::UseFontStrikeoutType))
    return;
  const TdxRichEditStrikeoutType type = FInfo->FontStrikeoutType();
  // Both commands go out for every type: Single gives on and off, Double off and on, and any other
  // type an explicit off for both.
  WriteBool<TdxDocCommandStrike>(FWriter, type == TdxRichEditStrikeoutType::Single);
  WriteBool<TdxDocCommandDoubleStrike>(FWriter, type == TdxRichEditStrikeoutType::Double);
}

// Creating PictureBulletInformation here makes the base class write the bullet commands; apart
// from the resize flag they carry the record's initial values.
TdxDocListCharacterPropertiesActions::TdxDocListCharacterPropertiesActions(
    MemoryStream& AOutput, const TdxCharacterFormattingInfo* AInfo,
    TdxCharacterFormattingOptions AOptions, TdxCustomDocumentModel* ADocumentModel,
    int32_t AFontNameIndex, bool ASuppressBulletResize)
    : TdxDocCharacterPropertiesActions(AOutput, AInfo, AOptions, ADocumentModel, AFontNameIndex) {
  PictureBulletInformation = std::make_unique<TdxDocPictureBulletInformation>();
  PictureBulletInformation->SuppressBulletResize = ASuppressBulletResize;
}

TdxDocListCharacterPropertiesActions::TdxDocListCharacterPropertiesActions(
    MemoryStream& AOutput, const TdxListLevel& AListLevel, int32_t AFontNameIndex)
    : TdxDocListCharacterPropertiesActions(
          AOutput, AListLevel.CharacterProperties()->CharacterInfo(),
          AListLevel.CharacterProperties()->Info()->Options(), AListLevel.DocumentModel(),
          AFontNameIndex, AListLevel.ListLevelProperties()->Info()->SuppressBulletResize()) {}

} // namespace zendrel

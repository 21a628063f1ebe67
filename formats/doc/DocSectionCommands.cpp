#include "formats/doc/DocSectionCommands.h"

#include <algorithm>

#include "engine/sections/PaperSize.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocValueCodes.h"

namespace zendrel {

namespace {

using TStart = TdxRichEditSectionStartType;
using TSectionAlign = TdxVerticalAlignment;

constexpr int32_t MinColumnWidth = 720;

const TdxDocCommandRegistration SectionRegistrations[] = {
    RegisterDocCommand<TdxDocCommandChapterSeparator>(0x3000),
    RegisterDocCommand<TdxDocCommandChapterHeaderStyle>(0x3001),
    RegisterDocCommand<TdxDocCommandEqualWidthColumns>(0x3005),
    RegisterDocCommand<TdxDocCommandOnlyAllowEditingOfFormFields>(0x3006),
    RegisterDocCommand<TdxDocCommandStartType>(0x3009),
    RegisterDocCommand<TdxDocCommandDifferentFirstPage>(0x300A),
    RegisterDocCommand<TdxDocCommandNumberingFormat>(0x300E),
    RegisterDocCommand<TdxDocCommandUseStartingPageNumber>(0x3011),
    RegisterDocCommand<TdxDocCommandNumberingRestartType>(0x3013),
    RegisterDocCommand<TdxDocCommandDrawVerticalSeparator>(0x3019),
    RegisterDocCommand<TdxDocCommandVerticalTextAlignment>(0x301A),
    RegisterDocCommand<TdxDocCommandPageOrientation>(0x301D),
    RegisterDocCommand<TdxDocCommandFootNotePosition>(0x303B),
    RegisterDocCommand<TdxDocCommandFootNoteNumberingRestartType>(0x303C),
    RegisterDocCommand<TdxDocCommandEndNotePosition>(0x303D),
    RegisterDocCommand<TdxDocCommandEndNoteNumberingRestartType>(0x303E),
    RegisterDocCommand<TdxDocCommandTextDirection>(0x3228),
    RegisterDocCommand<TdxDocCommandRTLGutter>(0x322A),
    RegisterDocCommand<TdxDocCommandFirstPagePaperSource>(0x5007),
    RegisterDocCommand<TdxDocCommandOtherPagePaperSource>(0x5008),
    RegisterDocCommand<TdxDocCommandColumnCount>(0x500B),
    RegisterDocCommand<TdxDocCommandStep>(0x5015),
    RegisterDocCommand<TdxDocCommandStartLineNumber>(0x501B),
    RegisterDocCommand<TdxDocCommandStartingPageNumber>(0x501C),
    RegisterDocCommand<TdxDocCommandFootNoteStartingNumber>(0x503F),
    RegisterDocCommand<TdxDocCommandFootNoteNumberingFormat>(0x5040),
    RegisterDocCommand<TdxDocCommandEndNoteStartingNumber>(0x5041),
    RegisterDocCommand<TdxDocCommandEndNoteNumberingFormat>(0x5042),
    RegisterDocCommand<TdxDocCommandStartingPageNumberNew>(0x7044),
    RegisterDocCommand<TdxDocCommandColumnSpace>(0x900C),
    RegisterDocCommand<TdxDocCommandLineNumberingDistance>(0x9016),
    RegisterDocCommand<TdxDocCommandTopMargin>(0x9023),
    RegisterDocCommand<TdxDocCommandBottomMargin>(0x9024),
    RegisterDocCommand<TdxDocCommandHeaderOffset>(0xB017),
    RegisterDocCommand<TdxDocCommandFooterOffset>(0xB018),
    RegisterDocCommand<TdxDocCommandPageWidth>(0xB01F),
    RegisterDocCommand<TdxDocCommandPageHeight>(0xB020),
    RegisterDocCommand<TdxDocCommandLeftMargin>(0xB021),
    RegisterDocCommand<TdxDocCommandRightMargin>(0xB022),
    RegisterDocCommand<TdxDocCommandGutter>(0xB025),
    RegisterDocCommand<TdxDocCommandColumnWidth>(0xF203),
    RegisterDocCommand<TdxDocCommandNotEvenlyColumnsSpace>(0xF204)};

constexpr Char ChapterSeparators[] = {u'\u001F', u'.', u':', u'\u2014', u'\u2013'};
constexpr std::pair<uint8_t, TStart> StartCodes[] = {{0, TStart::Continuous},
                                                     {1, TStart::Column},
                                                     {2, TStart::NextPage},
                                                     {3, TStart::EvenPage},
                                                     {4, TStart::OddPage}};
constexpr std::pair<uint8_t, TSectionAlign> SectionAlignCodes[] = {{0, TSectionAlign::Top},
                                                                   {1, TSectionAlign::Center},
                                                                   {2, TSectionAlign::Both},
                                                                   {3, TSectionAlign::Bottom}};

// The byte of a value in a code table, or the fallback.
template <class TValue, size_t N>
uint8_t CodeOf(const std::pair<uint8_t, TValue> (&ATable)[N], TValue AValue, uint8_t AFallback) {
  for (const auto& [code, value] : ATable)
    if (value == AValue)
      return code;
  return AFallback;
}

void WriteIndexed(BinaryWriter& AWriter, uint16_t AOpcode, uint8_t AIndex, int32_t AValue) {
  AWriter.WriteUInt16(AOpcode);
  AWriter.WriteByte(AIndex);
  AWriter.WriteUInt16(static_cast<uint16_t>(AValue));
}

} // namespace

std::span<const TdxDocCommandRegistration> DocSectionCommandRegistrations() {
  return SectionRegistrations;
}

template <class TRecord, std::unique_ptr<TRecord> TdxSectionInfo::*ARecord,
          void (TRecord::*ASetter)(int32_t), TdxDocSectionLengthKind AKind>
void TdxDocCommandSectionValue<TRecord, ARecord, ASetter, AKind>::Execute(
    TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxSectionInfo& info = *AContainer.SectionInfo;
  const int32_t value = AKind == TdxDocSectionLengthKind::AsRead
                            ? Value
                            : AContainer.UnitConverter()->TwipsToModelUnits(Value);
  ((info.*ARecord).get()->*ASetter)(value);
  if (AKind == TdxDocSectionLengthKind::Margin)
    info.SectionPage->SetPaperKind(TdxRichEditPaperKind::Custom);
}

template class TdxDocCommandSectionValue<
    TdxGeneralSectionInfo, &TdxSectionInfo::SectionGeneralSettings,
    &TdxGeneralSectionInfo::SetFirstPagePaperSource, TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<
    TdxGeneralSectionInfo, &TdxSectionInfo::SectionGeneralSettings,
    &TdxGeneralSectionInfo::SetOtherPagePaperSource, TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<
    TdxLineNumberingInfo, &TdxSectionInfo::SectionLineNumbering, &TdxLineNumberingInfo::SetStep,
    TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<
    TdxPageNumberingInfo, &TdxSectionInfo::SectionPageNumbering,
    &TdxPageNumberingInfo::SetFirstPageNumber, TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<TdxColumnsInfo, &TdxSectionInfo::SectionColumns,
                                         &TdxColumnsInfo::SetSpace,
                                         TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<
    TdxLineNumberingInfo, &TdxSectionInfo::SectionLineNumbering, &TdxLineNumberingInfo::SetDistance,
    TdxDocSectionLengthKind::AsRead>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetTop, TdxDocSectionLengthKind::Margin>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetBottom,
                                         TdxDocSectionLengthKind::Margin>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetLeft, TdxDocSectionLengthKind::Margin>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetRight,
                                         TdxDocSectionLengthKind::Margin>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetHeaderOffset,
                                         TdxDocSectionLengthKind::Converted>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetFooterOffset,
                                         TdxDocSectionLengthKind::Converted>;
template class TdxDocCommandSectionValue<TdxMarginsInfo, &TdxSectionInfo::SectionMargins,
                                         &TdxMarginsInfo::SetGutter,
                                         TdxDocSectionLengthKind::Converted>;
template class TdxDocCommandSectionValue<TdxPageInfo, &TdxSectionInfo::SectionPage,
                                         &TdxPageInfo::SetWidth,
                                         TdxDocSectionLengthKind::Converted>;
template class TdxDocCommandSectionValue<TdxPageInfo, &TdxSectionInfo::SectionPage,
                                         &TdxPageInfo::SetHeight,
                                         TdxDocSectionLengthKind::Converted>;

void TdxDocCommandChapterSeparator::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  if (Value < std::size(ChapterSeparators))
    AContainer.SectionInfo->SectionPageNumbering->SetChapterSeparator(ChapterSeparators[Value]);
}

void TdxDocCommandChapterSeparator::SetChapterSeparator(Char AValue) {
  const auto it = std::find(std::begin(ChapterSeparators) + 1, std::end(ChapterSeparators), AValue);
  Value = it == std::end(ChapterSeparators)
              ? 0
              : static_cast<uint8_t>(it - std::begin(ChapterSeparators));
}

void TdxDocCommandEqualWidthColumns::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxColumnsInfo& columns = *AContainer.SectionInfo->SectionColumns;
  if (columns.ColumnCount() != 1)
    columns.SetEqualWidthColumns(Value);
}

TdxRichEditSectionStartType TdxDocCommandStartType::StartType() const {
  for (const auto& [code, type] : StartCodes)
    if (code == Value)
      return type;
  return TStart::OddPage;
}

void TdxDocCommandStartType::SetStartType(TdxRichEditSectionStartType AValue) {
  Value = CodeOf(StartCodes, AValue, Value);
}

void TdxDocCommandStartType::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.SectionInfo->SectionGeneralSettings->SetStartType(StartType());
}

template <TdxDocNumberingTarget ATarget>
void TdxDocCommandNumberingFormatOf<ATarget>::Read(TdxDocBytes ASprm) {
  Value = ATarget == TdxDocNumberingTarget::Page ? DocByteAt(ASprm, 0) : DocInt16At(ASprm, 0);
}

template <TdxDocNumberingTarget ATarget>
void TdxDocCommandNumberingFormatOf<ATarget>::Execute(TdxDocPropertyContainer& AContainer,
                                                      BinaryReader*) {
  TdxSectionInfo& info = *AContainer.SectionInfo;
  if (ATarget == TdxDocNumberingTarget::Page)
    info.SectionPageNumbering->SetNumberingFormat(NumberingFormat());
  else if (ATarget == TdxDocNumberingTarget::FootNote)
    info.FootNote->SetNumberingFormat(NumberingFormat());
  else
    info.EndNote->SetNumberingFormat(NumberingFormat());
}

template <TdxDocNumberingTarget ATarget>
void TdxDocCommandNumberingFormatOf<ATarget>::Write(BinaryWriter& AWriter) const {
  if (ATarget == TdxDocNumberingTarget::Page) {
    WriteSprm(AWriter, {static_cast<uint8_t>(Value)});
    return;
  }
  WriteShortSprm(AWriter, static_cast<uint16_t>(Value));
}

template <TdxDocNumberingTarget ATarget>
TdxRichEditNumberingFormat TdxDocCommandNumberingFormatOf<ATarget>::NumberingFormat() const {
  return NumberingFormatFromNfc(static_cast<uint8_t>(Value));
}

template <TdxDocNumberingTarget ATarget>
void TdxDocCommandNumberingFormatOf<ATarget>::SetNumberingFormat(
    TdxRichEditNumberingFormat AValue) {
  Value = NumberingFormatToNfc(AValue);
}

template class TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::Page>;
template class TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::FootNote>;
template class TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::EndNote>;

TdxRichEditLineNumberingRestart TdxDocCommandNumberingRestartType::NumberingRestartType() const {
  using R = TdxRichEditLineNumberingRestart;
  return Value == 0 ? R::NewPage : Value == 1 ? R::NewSection : R::Continuous;
}

void TdxDocCommandNumberingRestartType::Execute(TdxDocPropertyContainer& AContainer,
                                                BinaryReader*) {
  AContainer.SectionInfo->SectionLineNumbering->SetNumberingRestartType(NumberingRestartType());
}

TdxVerticalAlignment TdxDocCommandVerticalTextAlignment::VerticalTextAlignment() const {
  for (const auto& [code, alignment] : SectionAlignCodes)
    if (code == Value)
      return alignment;
  return TSectionAlign::Bottom;
}

void TdxDocCommandVerticalTextAlignment::SetVerticalTextAlignment(TdxVerticalAlignment AValue) {
  Value = CodeOf(SectionAlignCodes, AValue, Value);
}

void TdxDocCommandVerticalTextAlignment::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  AContainer.SectionInfo->SectionGeneralSettings->SetVerticalTextAlignment(VerticalTextAlignment());
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
void TdxDocCommandNotePosition<ANote>::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  (*AContainer.SectionInfo.*ANote)->SetPosition(Position());
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
TdxFootNotePosition TdxDocCommandNotePosition<ANote>::Position() const {
  return FootNotePositionFromCode(Value);
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
void TdxDocCommandNotePosition<ANote>::SetPosition(TdxFootNotePosition AValue) {
  Value = FootNotePositionToCode(AValue);
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
void TdxDocCommandNoteNumberingRestartType<ANote>::Execute(TdxDocPropertyContainer& AContainer,
                                                           BinaryReader*) {
  (*AContainer.SectionInfo.*ANote)->SetNumberingRestartType(NumberingRestartType());
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
TdxRichEditLineNumberingRestart
TdxDocCommandNoteNumberingRestartType<ANote>::NumberingRestartType() const {
  return NumberingRestartFromCode(Value);
}

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
void TdxDocCommandNoteNumberingRestartType<ANote>::SetNumberingRestartType(
    TdxRichEditLineNumberingRestart AValue) {
  Value = NumberingRestartToCode(AValue);
}

template class TdxDocCommandNotePosition<&TdxSectionInfo::FootNote>;
template class TdxDocCommandNotePosition<&TdxSectionInfo::EndNote>;
template class TdxDocCommandNoteNumberingRestartType<&TdxSectionInfo::FootNote>;
template class TdxDocCommandNoteNumberingRestartType<&TdxSectionInfo::EndNote>;

TdxTextDirection TdxDocCommandTextDirection::TextDirection() const {
  return Value != 0 ? TdxTextDirection::TopToBottomRightToLeft
                    : TdxTextDirection::LeftToRightTopToBottom;
}

void TdxDocCommandTextDirection::SetTextDirection(TdxTextDirection AValue) {
  using T = TdxTextDirection;
  if (AValue == TextDirection())
    return;
  Value = AValue == T::LeftToRightTopToBottom || AValue == T::LeftToRightTopToBottomRotated ? 0 : 1;
}

void TdxDocCommandTextDirection::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.SectionInfo->SectionGeneralSettings->SetTextDirection(TextDirection());
}

void TdxDocCommandRTLGutter::SetGutterAlignment(TdxSectionGutterAlignment AValue) {
  if (AValue == TdxSectionGutterAlignment::Left)
    Value = 0;
  else if (AValue == TdxSectionGutterAlignment::Right)
    Value = 1;
}

void TdxDocCommandColumnCount::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxColumnsInfo& columns = *AContainer.SectionInfo->SectionColumns;
  const int32_t count = std::clamp(Value + 1, 0, MaxSectionColumnCount);
  columns.SetColumnCount(count);
  if (Value < 0)
    return;
  for (int32_t i = 0; i < count; ++i)
    columns.Columns()->Add(std::make_unique<TdxColumnInfo>());
}

void TdxDocCommandColumnCount::Write(BinaryWriter& AWriter) const {
  WriteShortSprm(AWriter, static_cast<uint16_t>(Value - 1));
}

void TdxDocCommandStartLineNumber::Write(BinaryWriter& AWriter) const {
  WriteShortSprm(AWriter, static_cast<uint16_t>(Value - 1));
}

void TdxDocCommandColumnWidth::Read(TdxDocBytes ASprm) {
  ColumnIndex = DocByteAt(ASprm, 0);
  ColumnWidth = DocUInt16At(ASprm, 1);
}

void TdxDocCommandColumnWidth::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxColumnInfoCollection& columns = *AContainer.SectionInfo->SectionColumns->Columns();
  if (ColumnIndex < columns.Count())
    columns[ColumnIndex]->SetWidth(ColumnWidth);
}

void TdxDocCommandColumnWidth::Write(BinaryWriter& AWriter) const {
  WriteIndexed(AWriter, Opcode(), ColumnIndex, std::max(MinColumnWidth, ColumnWidth));
}

void TdxDocCommandNotEvenlyColumnsSpace::Read(TdxDocBytes ASprm) {
  ColumnIndex = DocByteAt(ASprm, 0);
  ColumnSpace = DocUInt16At(ASprm, 1);
}

void TdxDocCommandNotEvenlyColumnsSpace::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  TdxColumnInfoCollection& columns = *AContainer.SectionInfo->SectionColumns->Columns();
  if (ColumnIndex < columns.Count())
    columns[ColumnIndex]->SetSpace(ColumnSpace);
}

void TdxDocCommandNotEvenlyColumnsSpace::Write(BinaryWriter& AWriter) const {
  WriteIndexed(AWriter, Opcode(), ColumnIndex, std::clamp(ColumnSpace, 0, MaxLengthInTwips));
}

} // namespace zendrel

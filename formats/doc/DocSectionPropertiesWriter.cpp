#include "formats/doc/DocSectionPropertiesWriter.h"

#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocSectionCommands.h"
#include "formats/doc/DocSectionTable.h"
#include "platform/Stream.h"

namespace zendrel {

namespace {

template <class TCommand, class TValue>
void WriteValue(BinaryWriter& AWriter, TValue AValue) {
  TCommand command;
  command.Value = AValue;
  command.Write(AWriter);
}

template <class TCommand, class TValue, class TSetter>
void WriteSet(BinaryWriter& AWriter, TSetter ASetter, TValue AValue) {
  TCommand command;
  (command.*ASetter)(AValue);
  command.Write(AWriter);
}

} // namespace

int32_t TdxDocSectionActionsBase::ToTwips(int32_t AValue) const {
  return FConverter.ModelUnitsToTwips(AValue);
}

void TdxDocColumnsActions::CreateColumnsPropertyModifiers() {
  WriteValue<TdxDocCommandColumnCount>(FWriter, FColumns.ColumnCount());
  if (!FColumns.EqualWidthColumns()) {
    const std::unique_ptr<TdxColumnInfoCollection> columns = FColumns.GetColumns();
    for (int32_t i = 0; i < columns->Count(); ++i) {
      TdxDocCommandColumnWidth width;
      width.ColumnIndex = static_cast<uint8_t>(i);
      width.ColumnWidth = (*columns)[i]->Width();
      width.Write(FWriter);
      TdxDocCommandNotEvenlyColumnsSpace space;
      space.ColumnIndex = static_cast<uint8_t>(i);
      space.ColumnSpace = (*columns)[i]->Space();
      space.Write(FWriter);
    }
  }
  WriteValue<TdxDocCommandDrawVerticalSeparator>(FWriter, FColumns.DrawVerticalSeparator());
  WriteValue<TdxDocCommandEqualWidthColumns>(FWriter, FColumns.EqualWidthColumns());
  WriteValue<TdxDocCommandColumnSpace>(FWriter, FColumns.Space());
}

void TdxDocMarginsActions::CreateMarginsPropertyModifiers() {
  WriteValue<TdxDocCommandLeftMargin>(FWriter, ToTwips(FMargins.Left()));
  WriteValue<TdxDocCommandRightMargin>(FWriter, ToTwips(FMargins.Right()));
  WriteValue<TdxDocCommandTopMargin>(FWriter, ToTwips(FMargins.Top()));
  WriteValue<TdxDocCommandBottomMargin>(FWriter, ToTwips(FMargins.Bottom()));
  WriteValue<TdxDocCommandGutter>(FWriter, ToTwips(FMargins.Gutter()));
  // A top or bottom gutter goes into the document properties.
  const TdxSectionGutterAlignment alignment = FMargins.GutterAlignment();
  if (alignment == TdxSectionGutterAlignment::Left || alignment == TdxSectionGutterAlignment::Right)
    WriteSet<TdxDocCommandRTLGutter>(FWriter, &TdxDocCommandRTLGutter::SetGutterAlignment,
                                     alignment);
  WriteValue<TdxDocCommandHeaderOffset>(FWriter, ToTwips(FMargins.HeaderOffset()));
  WriteValue<TdxDocCommandFooterOffset>(FWriter, ToTwips(FMargins.FooterOffset()));
}

void TdxDocPageActions::CreatePagePropertyModifiers() {
  WriteValue<TdxDocCommandPageHeight>(FWriter, ToTwips(FPage.Height()));
  WriteSet<TdxDocCommandPageOrientation>(FWriter, &TdxDocCommandPageOrientation::SetLandscape,
                                         FPage.Landscape());
  WriteValue<TdxDocCommandPageWidth>(FWriter, ToTwips(FPage.Width()));
}

void TdxDocGeneralSettingsActions::CreateGeneralSettingsPropertyModifiers() {
  WriteValue<TdxDocCommandDifferentFirstPage>(FWriter, FGeneralSettings.DifferentFirstPage());
  WriteValue<TdxDocCommandFirstPagePaperSource>(FWriter, FGeneralSettings.FirstPagePaperSource());
  WriteValue<TdxDocCommandOnlyAllowEditingOfFormFields>(
      FWriter, FGeneralSettings.OnlyAllowEditingOfFormFields());
  WriteValue<TdxDocCommandOtherPagePaperSource>(FWriter, FGeneralSettings.OtherPagePaperSource());
  WriteSet<TdxDocCommandStartType>(FWriter, &TdxDocCommandStartType::SetStartType,
                                   FGeneralSettings.StartType());
  WriteSet<TdxDocCommandTextDirection>(FWriter, &TdxDocCommandTextDirection::SetTextDirection,
                                       FGeneralSettings.TextDirection());
  WriteSet<TdxDocCommandVerticalTextAlignment>(
      FWriter, &TdxDocCommandVerticalTextAlignment::SetVerticalTextAlignment,
      FGeneralSettings.VerticalTextAlignment());
}

void TdxDocPageNumberingActions::CreatePageNumberingPropertyModifiers() {
  WriteValue<TdxDocCommandChapterHeaderStyle>(FWriter, FPageNumbering.ChapterHeaderStyle());
  WriteSet<TdxDocCommandChapterSeparator>(FWriter,
                                          &TdxDocCommandChapterSeparator::SetChapterSeparator,
                                          FPageNumbering.ChapterSeparator());
  WriteSet<TdxDocCommandNumberingFormat>(FWriter, &TdxDocCommandNumberingFormat::SetNumberingFormat,
                                         FPageNumbering.NumberingFormat());
  if (!FPageNumbering.ContinueNumbering()) {
    WriteValue<TdxDocCommandUseStartingPageNumber>(FWriter, true);
    WriteValue<TdxDocCommandStartingPageNumber>(FWriter, FPageNumbering.FirstPageNumber());
  }
}

void TdxDocLineNumberingActions::CreateLineNumberingPropertyModifiers() {
  WriteValue<TdxDocCommandLineNumberingDistance>(FWriter, FLineNumbering.Distance());
  WriteSet<TdxDocCommandNumberingRestartType>(
      FWriter, &TdxDocCommandNumberingRestartType::SetNumberingRestartType,
      FLineNumbering.NumberingRestartType());
  WriteValue<TdxDocCommandStartLineNumber>(FWriter, FLineNumbering.StartingLineNumber());
  WriteValue<TdxDocCommandStep>(FWriter, FLineNumbering.Step());
}

void TdxDocFootNoteActions::CreateFootNotePropertyModifiers() {
  if (FIsFootNote) {
    WriteSet<TdxDocCommandFootNoteNumberingFormat>(
        FWriter, &TdxDocCommandFootNoteNumberingFormat::SetNumberingFormat,
        FFootNote.NumberingFormat());
    WriteSet<TdxDocCommandFootNoteNumberingRestartType>(
        FWriter, &TdxDocCommandFootNoteNumberingRestartType::SetNumberingRestartType,
        FFootNote.NumberingRestartType());
    WriteValue<TdxDocCommandFootNoteStartingNumber>(FWriter, FFootNote.StartingNumber());
  } else {
    WriteSet<TdxDocCommandEndNoteNumberingFormat>(
        FWriter, &TdxDocCommandEndNoteNumberingFormat::SetNumberingFormat,
        FFootNote.NumberingFormat());
    WriteSet<TdxDocCommandEndNoteNumberingRestartType>(
        FWriter, &TdxDocCommandEndNoteNumberingRestartType::SetNumberingRestartType,
        FFootNote.NumberingRestartType());
    WriteValue<TdxDocCommandEndNoteStartingNumber>(FWriter, FFootNote.StartingNumber());
  }
}

std::vector<uint8_t> TdxDocSectionPropertiesActions::CreateSectionPropertiesModifiers() const {
  MemoryStream stream;
  BinaryWriter writer(stream);
  TdxDocumentModelUnitConverter& converter = *FSection.FullModel()->UnitConverter();
  TdxDocColumnsActions(writer, converter, *FSection.Columns()).CreateColumnsPropertyModifiers();
  TdxDocMarginsActions(writer, converter, *FSection.Margins()).CreateMarginsPropertyModifiers();
  TdxDocPageActions(writer, converter, *FSection.Page()).CreatePagePropertyModifiers();
  TdxDocGeneralSettingsActions(writer, converter, *FSection.GeneralSettings())
      .CreateGeneralSettingsPropertyModifiers();
  TdxDocPageNumberingActions(writer, converter, *FSection.PageNumbering())
      .CreatePageNumberingPropertyModifiers();
  TdxDocLineNumberingActions(writer, converter, *FSection.LineNumbering())
      .CreateLineNumberingPropertyModifiers();
  TdxDocFootNoteActions(writer, converter, *FSection.FootNote(), true)
      .CreateFootNotePropertyModifiers();
  TdxDocFootNoteActions(writer, converter, *FSection.EndNote(), false)
      .CreateFootNotePropertyModifiers();
  return std::move(stream.Data());
}

TdxSectionPropertiesWriter::TdxSectionPropertiesWriter(Stream& ASectionRecords)
    : FWriter(ASectionRecords), FSectionHelper(std::make_unique<TdxSectionPropertiesHelper>()) {}

TdxSectionPropertiesWriter::~TdxSectionPropertiesWriter() = default;

void TdxSectionPropertiesWriter::WriteSection(int32_t ACharacterPosition,
                                              const TdxSection& ASection) {
  const std::vector<uint8_t> modifiers =
      TdxDocSectionPropertiesActions(ASection).CreateSectionPropertiesModifiers();
  if (modifiers.empty()) {
    FSectionHelper->AddEntry(ACharacterPosition, TdxSectionPropertiesHelper::NoPropertyList);
    return;
  }
  const auto offset = static_cast<int32_t>(FWriter.BaseStream().Position());
  FWriter.WriteUInt16(static_cast<uint16_t>(modifiers.size()));
  FWriter.WriteBytes(modifiers);
  FSectionHelper->AddEntry(ACharacterPosition, offset);
}

void TdxSectionPropertiesWriter::Finish(int32_t ALastCharacterPosition) {
  FSectionHelper->AddLastPosition(ALastCharacterPosition);
}

} // namespace zendrel

/*
 * Turns a section's formatting into a list of modifiers and appends it as a record to the stream
 * of section records. WriteSection has the list built in memory, where the groups of settings
 * write through one shared writer, then stores the byte count and the list and enters the record's
 * offset in the section table. Sections have to be written in rising character position, with
 * Finish called once after the last, because the table refuses to be written otherwise.
 */
#include "formats/doc/DocSectionPropertiesWriter.h"

#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocSectionCommands.h"
#include "formats/doc/DocSectionTable.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// For values that the model and the command hold in the same form. The caller names only TCommand;
// AValue converts implicitly to the type of the command's Value.
template <class TCommand, class TValue>
void WriteSectionValue(BinaryWriter& AWriter, TValue AValue) {
  TCommand command;
  command.Value = AValue;
  command.Write(AWriter);
}

// For values that need encoding: the setter turns an enumerator, a character or a flag into the
// stored code before Write.
template <class TCommand, class TValue, class TSetter>
void WriteSectionSetting(BinaryWriter& AWriter, TSetter ASetter, TValue AValue) {
  TCommand command;
  (command.*ASetter)(AValue);
  command.Write(AWriter);
}

} // namespace

int32_t TdxDocSectionActionsBase::ToTwips(int32_t AValue) const {
  return FConverter.ModelUnitsToTwips(AValue);
}

void TdxDocColumnsActions::CreateColumnsPropertyModifiers() {
  // Comes before the widths because they are matched to existing columns by index on reading. The
  // count is passed whole, since Write subtracts the one.
  WriteSectionValue<TdxDocCommandColumnCount>(FWriter, FColumns.ColumnCount());
  // Equal columns are described by the count and one common space, so the pairs go out only for
  // unequal ones. Two unequal columns give width 0, space 0, width 1, space 1.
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
  WriteSectionValue<TdxDocCommandDrawVerticalSeparator>(FWriter, FColumns.DrawVerticalSeparator());
  WriteSectionValue<TdxDocCommandEqualWidthColumns>(FWriter, FColumns.EqualWidthColumns());
  // Not sent through ToTwips, as TdxDocCommandColumnSpace applies the number as read.
  WriteSectionValue<TdxDocCommandColumnSpace>(FWriter, FColumns.Space());
}

void TdxDocMarginsActions::CreateMarginsPropertyModifiers() {
  // ToTwips is the counterpart of the conversion that the margin commands make when the list is
  // read.
  WriteSectionValue<TdxDocCommandLeftMargin>(FWriter, ToTwips(FMargins.Left()));
  WriteSectionValue<TdxDocCommandRightMargin>(FWriter, ToTwips(FMargins.Right()));
  WriteSectionValue<TdxDocCommandTopMargin>(FWriter, ToTwips(FMargins.Top()));
  WriteSectionValue<TdxDocCommandBottomMargin>(FWriter, ToTwips(FMargins.Bottom()));
  WriteSectionValue<TdxDocCommandGutter>(FWriter, ToTwips(FMargins.Gutter()));
  // A top or bottom gutter goes into the document properties.
  const TdxSectionGutterAlignment alignment = FMargins.GutterAlignment();
  // The stored byte tells only right from not right, so a top gutter written here would read back
  // as left.
  if (alignment == TdxSectionGutterAlignment::Left || alignment == TdxSectionGutterAlignment::Right)
    WriteSectionSetting<TdxDocCommandRTLGutter>(
        FWriter, &TdxDocCommandRTLGutter::SetGutterAlignment, alignment);
  WriteSectionValue<TdxDocCommandHeaderOffset>(FWriter, ToTwips(FMargins.HeaderOffset()));
  WriteSectionValue<TdxDocCommandFooterOffset>(FWriter, ToTwips(FMargins.FooterOffset()));
}

void TdxDocPageActions::CreatePagePropertyModifiers() {
  // Height and width go out as the model holds them, for landscape too, with no swap.
  WriteSectionValue<TdxDocCommandPageHeight>(FWriter, ToTwips(FPage.Height()));
  // Portrait is the default and goes unwritten: other readers take any
  // orientation value as landscape.
  if (FPage.Landscape())
    WriteSectionSetting<TdxDocCommandPageOrientation>(
        FWriter, &TdxDocCommandPageOrientation::SetLandscape, true);
  WriteSectionValue<TdxDocCommandPageWidth>(FWriter, ToTwips(FPage.Width()));
}

void TdxDocGeneralSettingsActions::CreateGeneralSettingsPropertyModifiers() {
  WriteSectionValue<TdxDocCommandDifferentFirstPage>(FWriter,
                                                     FGeneralSettings.DifferentFirstPage());
  WriteSectionValue<TdxDocCommandFirstPagePaperSource>(FWriter,
                                                       FGeneralSettings.FirstPagePaperSource());
  WriteSectionValue<TdxDocCommandOnlyAllowEditingOfFormFields>(
      FWriter, FGeneralSettings.OnlyAllowEditingOfFormFields());
  WriteSectionValue<TdxDocCommandOtherPagePaperSource>(FWriter,
                                                       FGeneralSettings.OtherPagePaperSource());
  WriteSectionSetting<TdxDocCommandStartType>(FWriter, &TdxDocCommandStartType::SetStartType,
                                              FGeneralSettings.StartType());
  WriteSectionSetting<TdxDocCommandTextDirection>(
      FWriter, &TdxDocCommandTextDirection::SetTextDirection, FGeneralSettings.TextDirection());
  WriteSectionSetting<TdxDocCommandVerticalTextAlignment>(
      FWriter, &TdxDocCommandVerticalTextAlignment::SetVerticalTextAlignment,
      FGeneralSettings.VerticalTextAlignment());
}

void TdxDocPageNumberingActions::CreatePageNumberingPropertyModifiers() {
  WriteSectionValue<TdxDocCommandChapterHeaderStyle>(FWriter, FPageNumbering.ChapterHeaderStyle());
  WriteSectionSetting<TdxDocCommandChapterSeparator>(
      FWriter, &TdxDocCommandChapterSeparator::SetChapterSeparator,
      FPageNumbering.ChapterSeparator());
  WriteSectionSetting<TdxDocCommandNumberingFormat>(
      FWriter, &TdxDocCommandNumberingFormat::SetNumberingFormat, FPageNumbering.NumberingFormat());
  // A continuing section gets neither modifier. Otherwise both are needed: the flag, which reads
  // back as not continuing, and the number to start from.
  if (!FPageNumbering.ContinueNumbering()) {
    WriteSectionValue<TdxDocCommandUseStartingPageNumber>(FWriter, true);
    WriteSectionValue<TdxDocCommandStartingPageNumber>(FWriter, FPageNumbering.FirstPageNumber());
  }
}

void TdxDocLineNumberingActions::CreateLineNumberingPropertyModifiers() {
  WriteSectionValue<TdxDocCommandLineNumberingDistance>(FWriter, FLineNumbering.Distance());
  WriteSectionSetting<TdxDocCommandNumberingRestartType>(
      FWriter, &TdxDocCommandNumberingRestartType::SetNumberingRestartType,
      FLineNumbering.NumberingRestartType());
  WriteSectionValue<TdxDocCommandStartLineNumber>(FWriter, FLineNumbering.StartingLineNumber());
  WriteSectionValue<TdxDocCommandStep>(FWriter, FLineNumbering.Step());
}

void TdxDocFootNoteActions::CreateFootNotePropertyModifiers() {
  // Footnotes and endnotes share one settings type, so the flag alone picks the commands. A
  // setting added to one branch needs its counterpart in the other.
  if (FIsFootNote) {
    WriteSectionSetting<TdxDocCommandFootNoteNumberingFormat>(
        FWriter, &TdxDocCommandFootNoteNumberingFormat::SetNumberingFormat,
        FFootNote.NumberingFormat());
    WriteSectionSetting<TdxDocCommandFootNoteNumberingRestartType>(
        FWriter, &TdxDocCommandFootNoteNumberingRestartType::SetNumberingRestartType,
        FFootNote.NumberingRestartType());
    WriteSectionValue<TdxDocCommandFootNoteStartingNumber>(FWriter, FFootNote.StartingNumber());
  } else {
    WriteSectionSetting<TdxDocCommandEndNoteNumberingFormat>(
        FWriter, &TdxDocCommandEndNoteNumberingFormat::SetNumberingFormat,
        FFootNote.NumberingFormat());
    WriteSectionSetting<TdxDocCommandEndNoteNumberingRestartType>(
        FWriter, &TdxDocCommandEndNoteNumberingRestartType::SetNumberingRestartType,
        FFootNote.NumberingRestartType());
    WriteSectionValue<TdxDocCommandEndNoteStartingNumber>(FWriter, FFootNote.StartingNumber());
  }
}

std::vector<uint8_t> TdxDocSectionPropertiesActions::CreateSectionPropertiesModifiers() const {
  MemoryStream stream;
  // The groups append to this one writer, so the order of the calls is the order of the modifiers
  // in the list.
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
  // The flag has to match the object passed: swapping the two would store footnote settings as
  // endnote settings without any error.
  TdxDocFootNoteActions(writer, converter, *FSection.FootNote(), true)
      .CreateFootNotePropertyModifiers();
  TdxDocFootNoteActions(writer, converter, *FSection.EndNote(), false)
      .CreateFootNotePropertyModifiers();
  return std::move(stream.Data());
}

TdxSectionPropertiesWriter::TdxSectionPropertiesWriter(Stream& ASectionRecords)
    : FWriter(ASectionRecords), FSectionHelper(std::make_unique<TdxSectionPropertiesHelper>()) {}

// Defined here because deleting the helper needs its full type, which the header only declares.
TdxSectionPropertiesWriter::~TdxSectionPropertiesWriter() = default;

void TdxSectionPropertiesWriter::WriteSection(int32_t ACharacterPosition,
                                              const TdxSection& ASection) {
  const std::vector<uint8_t> modifiers =
      TdxDocSectionPropertiesActions(ASection).CreateSectionPropertiesModifiers();
  // Without modifiers no record is written; the marker makes the reader leave the section's
  // properties as they are.
  if (modifiers.empty()) {
    FSectionHelper->AddEntry(ACharacterPosition, TdxSectionPropertiesHelper::NoPropertyList);
    return;
  }
  // Taken before the count is written, since the reader expects the 16-bit count at this offset. A
  // 30-byte list at position 40 takes 32 bytes with its count, so the next record starts at 72.
  const auto offset = static_cast<int32_t>(FWriter.BaseStream().Position());
  // The count has 16 bits, so a list may be at most 65535 bytes long.
  FWriter.WriteUInt16(static_cast<uint16_t>(modifiers.size()));
  FWriter.WriteBytes(modifiers);
  FSectionHelper->AddEntry(ACharacterPosition, offset);
}

void TdxSectionPropertiesWriter::Finish(int32_t ALastCharacterPosition) {
  // Ends the last section: the table needs one position more than it has offsets.
  FSectionHelper->AddLastPosition(ALastCharacterPosition);
}

} // namespace zendrel

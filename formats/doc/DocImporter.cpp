/*
 * Turns the parsed objects of a .doc file into the document model. ImportCore lets the content
 * builder read the stream, then ImportContent creates lists and styles, inserts the main text and
 * after it the headers and footers. InsertDocObjects is the common path of the stories: it pushes
 * an import state, sends the objects through InsertDocObject and closes the story with
 * FinishPieceTable. Notes and text boxes call it again from inside their host story, so the states
 * form a stack. Work that needs a finished context is put off: formatting relative to a style,
 * merged cells and cut fields.
 */
#include "formats/doc/DocImporter.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/units/UnitConverter.h"
#include "formats/ImportInfos.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocContentIterator.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocDocumentVariables.h"
#include "formats/doc/DocFloatingObjects.h"
#include "formats/doc/DocListsImportHelper.h"
#include "formats/doc/DocLoadDamage.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/DocStylesImportHelper.h"
#include "formats/doc/DocTablesImporter.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

const ResourceString sdxRichEditExceptionInvalidDocFile{"sdxRichEditExceptionInvalidDocFile",
                                                        u"Invalid Doc file"};

void TdxDocImporter::ThrowInvalidDocFile() {
  throw EdxRichEditArgumentException(GetResString(sdxRichEditExceptionInvalidDocFile));
}

// ---- Piece table state ----

TdxDocImportPieceTableInfo::TdxDocImportPieceTableInfo(TdxDocImporter& AImporter,
                                                       TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable),
      FPieceTableInfo(std::make_unique<TdxImportPieceTableInfo>(APieceTable)),
      FFieldsImporter(
          std::make_unique<TdxDocFieldsImporter>(APieceTable, FPieceTableInfo->FieldInfoStack())),
      FTablesImporter(std::make_unique<TdxDocTablesImporter>(AImporter, *APieceTable)) {}

TdxDocImportPieceTableInfo::~TdxDocImportPieceTableInfo() = default;

// ---- Importer ----

TdxDocImporter::TdxDocImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions)
    : TdxDocumentModelImporter(ADocumentModel, AOptions) {
  SetUpdateFields(true);
}

TdxDocImporter::~TdxDocImporter() = default;

TdxDocumentModel* TdxDocImporter::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(TdxDocumentModelImporter::DocumentModel());
}

TdxDocDocumentImporterOptions* TdxDocImporter::Options() const {
  return dynamic_cast<TdxDocDocumentImporterOptions*>(TdxDocumentModelImporter::Options());
}

void TdxDocImporter::ImportCore(Stream& AStream) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginSetContent();
  // Closes the update on an exception too. InsertDocObjects pops its state only when it finishes
  // normally, so the stack is emptied here, and the maps are emptied because they are keyed by
  // pointers to runs and rows. EndSetContent comes last and is given the callback that drops the
  // cut fields from the model.
  ScopeClose endSetContent([this, model] {
    FStylesImportHelper.reset();
    FContentBuilder.reset();
    FImportInfoStack.clear();
    FDelayedFormatting.clear();
    FCellsHorizontalMerging.clear();
    TdxDocDocumentImporterOptions* options = Options();
    std::unique_ptr<TdxFieldUpdateOnLoadOptions> updateOptions =
        options && options->UpdateField() ? options->UpdateField()->GetNativeOptions() : nullptr;
    // The damage noted already says what became of a dropped field.
    model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, true, false,
                         updateOptions.get(), [this, model] { FCutFields.Drop(*model); });
  });
  // Has to run before ImportContent, or it would overwrite what SetDocumentDefaults takes from the
  // file.
  ResetDefaultProperties();
  FContentBuilder = std::make_unique<TdxDocContentBuilder>(*model, Options());
  FContentBuilder->BuildDocumentContent(AStream);
  ImportContent();
  model->NormalizeZOrder();
  // A body of nothing but lost characters leaves nothing to open.
  if (FContentBuilder->Damage().Contains(TdxDocDamagedPart::LostText) &&
      model->MainPieceTable()->IsEmpty())
    ThrowInvalidDocFile();
  // A file with damaged parts opens with the rest; the user hears what
  // was left out.
  if (const String warning = FContentBuilder->Damage().Warning(); !warning.empty())
    model->InternalAPI()->AddLoadWarning(warning);
}

// Needs the content builder, so it may be called only between its creation in ImportCore and the
// cleanup at the end.
void TdxDocImporter::NoteDamage(TdxDocDamagedPart APart) {
  FContentBuilder->Damage().Note(APart);
}

void TdxDocImporter::ResetDefaultProperties() {
  TdxDocumentModel* model = DocumentModel();
  TdxCharacterProperties* character = model->DefaultCharacterProperties();
  character->BeginUpdate();
  // The value is twice the font size: 20 sets 10 points.
  character->SetDoubleFontSize(20);
  character->SetFontName(u"Times New Roman");
  character->EndUpdate();
  TdxParagraphProperties* paragraph = model->DefaultParagraphProperties();
  paragraph->BeginUpdate();
  paragraph->SetLineSpacing(0);
  paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  paragraph->SetSpacingBefore(0);
  paragraph->SetSpacingAfter(0);
  paragraph->EndUpdate();
}

// The order matters. Lists come first, since LinkNumberingListStyles and ApplyListInfo need them;
// styles must exist before text, whose style indexes are translated through the helper. The main
// text creates the sections that the headers and footers are then hung on, and merged cells wait
// until both are in.
void TdxDocImporter::ImportContent() {
  TdxDocumentModel* model = DocumentModel();
  TdxDocContentIterator& iterator = FContentBuilder->Iterator();
  TdxDocListsImportHelper lists(*FContentBuilder, *model);
  lists.InitializeAbstractLists();
  lists.InitializeLists();
  FStylesImportHelper = std::make_unique<TdxDocStylesImportHelper>(*FContentBuilder, *model);
  FStylesImportHelper->SetDocumentDefaults();
  FStylesImportHelper->InitializeStyles();
  lists.LinkNumberingListStyles(*FStylesImportHelper);
  FCurrentSectionIndex = 0;
  TdxDocObjectCollection& main = iterator.MainTextDocObjects();
  InsertDocObjects(*model->MainPieceTable(), &main);
  // A section mark holds the properties of the section it ends. The section left after the last
  // mark takes its properties from the last object of the main text, and FCurrentSectionIndex
  // already points at it.
  ApplySectionInfo(main.Last()->PropertyContainer());
  ImportHeadersFooters();
  ApplyHorizontalMerging();
  ImportDocumentSettings();
}

// Walks the model's sections, which the main text has already created, and asks each slot for the
// story of that section. A story with objects gets a header or footer of its own; a missing or
// empty one links to the previous section's where that is possible.
void TdxDocImporter::ImportHeadersFooters() {
  TdxDocumentModel* model = DocumentModel();
  TdxDocDocumentProperties& properties = FContentBuilder->DocProperties();
  model->DocumentSettings()->SetDifferentOddAndEvenPages(properties.FDifferentOddAndEvenPage);
  TdxDocHeadersFooters& stories = FContentBuilder->Iterator().DocumentHeadersFooters();
  using H = TdxRichEditHeaderFooterType;
  using TGetter = TdxDocObjectCollection* (TdxDocHeadersFooters::*)(int32_t) const;
  struct TSlot {
    TGetter Get;
    H Type;
    bool Header;
  };
  static constexpr TSlot Slots[] = {
      {&TdxDocHeadersFooters::GetEvenPageHeaderObjects, H::Even, true},
      {&TdxDocHeadersFooters::GetOddPageHeaderObjects, H::Odd, true},
      {&TdxDocHeadersFooters::GetEvenPageFooterObjects, H::Even, false},
      {&TdxDocHeadersFooters::GetOddPageFooterObjects, H::Odd, false},
      {&TdxDocHeadersFooters::GetFirstPageHeaderObjects, H::First, true},
      {&TdxDocHeadersFooters::GetFirstPageFooterObjects, H::First, false}};
  TdxSectionCollection* sections = model->Sections();
  for (int32_t i = 0; i < sections->Count(); ++i) {
    TdxSection* section = sections->GetItem(i);
    for (const TSlot& slot : Slots) {
      TdxDocObjectCollection* collection = (stories.*slot.Get)(i);
      TdxSectionHeadersFootersBase* owner =
          slot.Header ? static_cast<TdxSectionHeadersFootersBase*>(section->Headers())
                      : static_cast<TdxSectionHeadersFootersBase*>(section->Footers());
      if (collection && !collection->Empty()) {
        owner->Add(slot.Type);
        InsertDocObjects(
            *static_cast<TdxPieceTable*>(owner->GetObjectCore(slot.Type)->PieceTable()),
            collection);
      } else if (owner->CanLinkToPrevious(slot.Type)) {
        owner->LinkToPrevious(slot.Type);
      }
    }
  }
}

void TdxDocImporter::ImportDocumentSettings() {
  TdxDocumentModel* model = DocumentModel();
  TdxDocDocumentProperties& properties = FContentBuilder->DocProperties();
  model->DocumentSettings()->SetDisplayBackgroundShape(properties.FDisplayBackgroundShape);
  TdxDocumentProtectionProperties* protection = model->ProtectionProperties();
  protection->BeginInit();
  protection->SetEnforceProtection(properties.FEnforceProtection);
  protection->SetProtectionType(properties.FProtectionType);
  protection->SetWord2003PasswordHash(properties.FPasswordHash);
  protection->EndInit();
  FContentBuilder->DocVariables().SetVariables(*model->Variables(), *model->DocumentSettings());
}

// Fills one story. A null or empty collection is left alone, which lets callers pass the result of
// a lookup unchecked. The call nests: a footnote in the main text runs a whole further
// InsertDocObjects on its own piece table before the main text goes on.
void TdxDocImporter::InsertDocObjects(TdxPieceTable& APieceTable,
                                      TdxDocObjectCollection* ACollection) {
  if (!ACollection || ACollection->Empty())
    return;
  FContentBuilder->BeginEmbeddedContent(*ACollection);
  ScopeClose endEmbedded([this] { FContentBuilder->EndEmbeddedContent(); });
  FImportInfoStack.push_back(std::make_unique<TdxDocImportPieceTableInfo>(*this, &APieceTable));
  // The state is held by pointer, so this reference stays valid while nested stories push states
  // of their own.
  TdxInputPosition& position = *GetCurrentImportInfo().PieceTableInfo().Position();
  for (IdxDocObject* object : *ACollection)
    InsertDocObject(*object, APieceTable, position);
  FinishPieceTable(APieceTable);
  FImportInfoStack.pop_back();
}

// Closes a story whose objects are all in. The steps build on one another: open tables and fields
// are ended first, bookmarks are inserted into the text as it then stands, the table repairs
// follow, and runs are joined last, when no delayed formatting is keyed by them any more.
void TdxDocImporter::FinishPieceTable(TdxPieceTable& APieceTable) {
  // Runs after the story's last paragraph mark wait for their formatting:
  // the story's end may remove or join them.
  ApplyDelayedFormatting();
  const bool tableOpen = GetCurrentImportInfo().TablesImporter().Finish();
  // A field whose end mark was lost ends with its story: a field still in
  // its code keeps it, one whose result had begun goes once the document is
  // read, the result staying as ordinary text. The user hears of it.
  TdxImportPieceTableInfo& info = GetCurrentImportInfo().PieceTableInfo();
  // The stack is shared with the fields importer, which was built on it, and ProcessFieldEnd is
  // relied on to take off the innermost field; otherwise the loop would not end.
  if (!info.FieldInfoStack().empty()) {
    NoteDamage(TdxDocDamagedPart::Field);
    while (!info.FieldInfoStack().empty()) {
      const TdxImportFieldInfo& open = *info.FieldInfoStack().back();
      // A code end behind the code start means the separator was reached. The field is noted
      // before ProcessFieldEnd, because open refers to the stack's entry.
      if (open.FCodeEndIndex > open.FCodeStartIndex)
        FCutFields.Add(open.Field());
      GetCurrentImportInfo().FieldsImporter().ProcessFieldEnd(*info.Position(), nullptr);
    }
  }
  FContentBuilder->Iterator().InsertBookmarks(APieceTable);
  if (APieceTable.ShouldFixLastParagraph())
    APieceTable.FixLastParagraphCore();
  if (EndMergesOverText(APieceTable))
    DocumentModel()->InternalAPI()->AddLoadWarning(CellMergeLeftOutWarning());
  APieceTable.FixTables();
  if (tableOpen)
    HideStoryEndAfterTable(APieceTable);
  if (FIsContainsParagraphFrame || FStylesImportHelper->IsContainsParagraphFrame())
    APieceTable.FixParagraphFramesInTables();
  // Empties the map before runs are joined, as its keys are run pointers and joining does away
  // with runs.
  ApplyDelayedFormatting();
  JoinRunsOfOneFormatting(APieceTable);
}

// Joins neighbouring runs that CanJoinWith accepts. The paragraph's last run, its mark, is left
// out. Going backwards keeps the indexes still to be visited right: with runs 4 to 8 the pairs are
// 6-7, 5-6 and 4-5.
void TdxDocImporter::JoinRunsOfOneFormatting(TdxPieceTable& APieceTable) {
  TdxTextRunCollection& runs = *APieceTable.Runs();
  for (int32_t p = 0; p < APieceTable.Paragraphs()->Count(); ++p) {
    const TdxSimpleParagraph* paragraph = APieceTable.Paragraphs()->GetItem(p);
    for (int32_t i = paragraph->LastRunIndex() - 1; i > paragraph->FirstRunIndex(); --i)
      if (runs[i - 1]->CanJoinWith(runs[i]))
        APieceTable.JoinTextRuns(p, i - 1);
  }
  DocumentModel()->ResetMerging();
}

// Only notes the merge. The cells stay in place until ApplyHorizontalMerging, so the indexes given
// here must be those of the row with its cells still unmerged.
void TdxDocImporter::AddCellsHorizontalMerging(TdxTableRow* ARow, int32_t AFirstCellIndex,
                                               int32_t ACount) {
  FCellsHorizontalMerging[ARow].push_back({AFirstCellIndex, ACount});
}

// A row that is deleted must be forgotten, or the map would keep a dangling key that
// ApplyHorizontalMerging follows. The cast only suits the key type; the row is not changed.
void TdxDocImporter::ForgetCellsHorizontalMerging(const TdxTableRow* ARow) {
  FCellsHorizontalMerging.erase(const_cast<TdxTableRow*>(ARow));
}

// Makes one cell of each noted group of cells. The first cell takes the summed column spans and
// widths and the paragraphs of the others. Three cells with spans 1, 2, 1 and widths 1000, 500,
// 700 in model units become one with span 4 and width 2200.
void TdxDocImporter::ApplyHorizontalMerging() {
  std::vector<TdxTable*> tables;
  for (auto& [row, merges] : FCellsHorizontalMerging) {
    // From right to left, so that deleting cells does not shift the indexes of merges still to
    // come. With (0, 2) and (3, 3), cells 5 and 4 go first and cell 1 after them; cell 0 stays
    // where it was.
    std::sort(merges.begin(), merges.end(),
              [](const auto& A, const auto& B) { return A.first > B.first; });
    auto* pieceTable = static_cast<TdxPieceTable*>(row->PieceTable());
    for (const auto& [first, count] : merges) {
      auto& cells = row->Cells();
      // A count past the end of the row is cut to its last cell; a group that comes to one cell or
      // starts below zero is skipped.
      const int32_t last = std::min(first + count - 1, cells.Count() - 1);
      if (first < 0 || last <= first)
        continue;
      TdxTableCell* target = cells[first];
      int32_t span = target->ColumnSpan();
      int32_t width = 0;
      // Read before the loop deletes that cell.
      const int32_t end = cells[last]->EndParagraphIndex();
      for (int32_t i = last; i > first; --i) {
        TdxTableCell* cell = cells[i];
        span += cell->ColumnSpan();
        TdxPreferredWidth* preferred = cell->Properties()->PreferredWidth();
        // Widths of another type, such as a percentage, cannot be added to these.
        if (preferred->Type() == TdxWidthUnitType::ModelUnits)
          width += preferred->Value();
        pieceTable->TableCellsManager()->RemoveTableCell(cell);
        cells.DeleteInternal(cell);
      }
      // The merged cells' paragraphs follow the first cell's: it takes
      // them over, so no text is lost.
      const int32_t start = target->StartParagraphIndex();
      // The manager was given the cell with its old range, so it is taken out and entered again
      // with the wider one.
      pieceTable->TableCellsManager()->RemoveTableCell(target);
      target->SetStartParagraphIndex(start);
      target->SetEndParagraphIndex(end);
      (void)pieceTable->TableCellsManager()->InitializeTableCell(target, start, end);
      target->SetColumnSpan(span);
      TdxPreferredWidth* preferred = target->Properties()->PreferredWidth();
      if (preferred->Type() == TdxWidthUnitType::ModelUnits)
        preferred->SetValue(preferred->Value() + width);
    }
    if (std::find(tables.begin(), tables.end(), row->Table()) == tables.end())
      tables.push_back(row->Table());
  }
  for (TdxTable* table : tables)
    table->NormalizeCellColumnSpans();
  FCellsHorizontalMerging.clear();
}

namespace {

// Null when the object has no container or the container no character properties;
// ApplyCharacterInfo and RegisterDelayedFormatting accept that.
const TdxCharacterInfo* CharacterInfoOf(const IdxDocObject& AObject) {
  TdxDocPropertyContainer* container = AObject.PropertyContainer();
  return container ? container->CharacterInfo.get() : nullptr;
}

} // namespace

// Puts one object into the piece table at the input position. The shared work is done first:
// objects that leave no trace return before the position is touched, then the position is advanced
// and the font name set in the container that the branches read. Character formatting goes to the
// position before an insertion, since the inserted run takes it from there.
void TdxDocImporter::InsertDocObject(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                     TdxInputPosition& APosition) {
  using T = TdxDocObjectType;
  const T type = AObject.DocObjectType();
  switch (type) {
  case T::ImageCollection:
  case T::UnsupportedObject:
  case T::CheckBoxFieldData:
    return;
  default:
    break;
  }
  FContentBuilder->Iterator().AdvancePosition(APosition.LogPosition(), AObject.Position(),
                                              AObject.Length());
  if (TdxDocPropertyContainer* container = AObject.PropertyContainer())
    FContentBuilder->FontManager().SetFontName(*container);
  TdxDocFieldsImporter& fields = GetCurrentImportInfo().FieldsImporter();
  switch (type) {
  case T::TextRun:
    InsertDocText(static_cast<TdxDocTextRun&>(AObject).Text, AObject, APieceTable, APosition);
    break;
  case T::ExpectedFieldBegin:
  case T::ExpectedFieldSeparator:
  case T::ExpectedFieldEnd:
    InsertDocText(static_cast<TdxExpectedDocObject&>(AObject).Text(), AObject, APieceTable,
                  APosition);
    break;
  case T::Paragraph:
    InsertParagraphMark(AObject, APieceTable, APosition);
    break;
  case T::TableCell:
    InsertCellMark(AObject, APieceTable, APosition);
    break;
  case T::TableRow:
    InsertRowMark(AObject);
    break;
  case T::Section:
    InsertSectionMark(AObject, APieceTable, APosition);
    break;
  case T::FieldBegin:
  case T::FieldSeparator:
  case T::FieldEnd: {
    // A field mark has formatting of its own, as any character has.
    const TdxCharacterInfo* info = CharacterInfoOf(AObject);
    ApplyCharacterInfo(info, APosition);
    const int32_t run = type == T::FieldBegin ? fields.ProcessFieldBegin(APosition)
                        : type == T::FieldSeparator
                            ? fields.ProcessFieldSeparator(APosition)
                            : fields.ProcessFieldEnd(APosition, AObject.PropertyContainer());
    if (run >= 0)
      RegisterDelayedFormatting(APieceTable.Runs()->GetItem(run), info);
    break;
  }
  case T::HyperlinkFieldData:
    fields.ProcessHyperlinkData(static_cast<TdxDocHyperlinkFieldData&>(AObject));
    break;
  case T::AutoNumberedFootnoteReference:
    InsertNote(AObject, APieceTable, APosition, false);
    break;
  case T::EndnoteReference:
    InsertNote(AObject, APieceTable, APosition, true);
    break;
  case T::NoteNumber:
    InsertNoteNumber(AObject, APieceTable, APosition);
    break;
  case T::InlineImage:
    InsertInlineImage(AObject, APieceTable, APosition);
    break;
  case T::PictureFloatingObject:
  case T::TextBoxFloatingObject:
    InsertFloatingObject(AObject, APieceTable, APosition);
    break;
  default:
    // Comment marks: comments are read, not imported.
    break;
  }
}

namespace {

// Line ends become line breaks (a CR LF or LF CR pair one), the
// non-breaking hyphen U+2011 (a plain one would let a line break there and
// a save lose it); optional hyphens are dropped, and so are the marks of a
// picture or drawn object whose run lost the properties that make it one:
// the object is not there to show. AZeros tells whether the text held
// zeros: characters a damaged file lost.
String NormalizeText(const String& AText, bool& AZeros) {
  AZeros = false;
  String result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    // CR LF gives one break, as does LF CR, while CR CR gives two: the second character is
    // swallowed only if it differs from the first.
    if (c == 13 || c == 10) {
      result.push_back(11);
      if (i + 1 < AText.size() && (AText[i + 1] == 13 || AText[i + 1] == 10) && AText[i + 1] != c)
        ++i;
    } else if (c == NonBreakingHyphenMark) {
      result.push_back(u'\u2011');
    } else if (!IsStrayControlCharacter(c)) {
      result.push_back(c);
    } else if (c == 0) {
      AZeros = true;
    }
  }
  return result;
}

} // namespace

std::unique_ptr<TdxCharacterFormattingInfo>
TdxDocImporter::GetCharacterFormattingInfo(const TdxCharacterInfo& AInfo) const {
  return FStylesImportHelper->GetCharacterFormattingInfo(*AInfo.FormattingInfo);
}

// Sets the style and formatting the next run will take. Without character properties both go back
// to the defaults, so that nothing carries over from the previous run. Inverted properties cannot
// be resolved yet, as they depend on the run's base; the position then keeps its old formatting,
// and RegisterDelayedFormatting must follow the insertion to give the run its own.
void TdxDocImporter::ApplyCharacterInfo(const TdxCharacterInfo* AInfo,
                                        TdxInputPosition& APosition) {
  TdxDocumentModel* model = DocumentModel();
  if (!AInfo) {
    APosition.CharacterFormatting()->ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
    APosition.SetCharacterStyleIndex(0);
    return;
  }
  APosition.SetCharacterStyleIndex(FStylesImportHelper->GetStyleIndex(
      AInfo->FormattingInfo->StyleIndex, TdxStyleType::CharacterStyle));
  if (AInfo->FormattingInfo->ContainsInvertedProperties()) {
    model->ResetMerging();
    return;
  }
  std::unique_ptr<TdxCharacterFormattingInfo> info = GetCharacterFormattingInfo(*AInfo);
  APosition.CharacterFormatting()->CopyFrom(info.get(), AInfo->FormattingOptions);
}

// Goes after the insertion, when the run exists. Calls with a null run or without inverted
// properties do nothing, so callers need not check. The map keeps the pointer to AInfo and no
// copy: the object that owns it must live until ApplyDelayedFormatting.
void TdxDocImporter::RegisterDelayedFormatting(TdxTextRunBase* ARun,
                                               const TdxCharacterInfo* AInfo) {
  if (!ARun || !AInfo || !AInfo->FormattingInfo->ContainsInvertedProperties())
    return;
  FDelayedFormatting[ARun] = AInfo;
  DocumentModel()->ResetMerging();
}

// Resolves inverted properties against what the run gets from its surroundings, so the run must
// already be in its paragraph and the paragraph have its style. A run that inverts bold comes out
// plain under a bold style and bold under a plain one.
void TdxDocImporter::ApplyDelayedFormatting() {
  TdxDocumentModel* model = DocumentModel();
  for (const auto& [run, info] : FDelayedFormatting) {
    std::unique_ptr<TdxMergedCharacterProperties> parent =
        run->GetParentMergedCharacterProperties();
    std::unique_ptr<TdxCharacterFormattingInfo> resolved =
        info->FormattingInfo->MergeWithBase(*parent->Info(), model);
    TdxMergedCharacterProperties merged(resolved.get(), info->FormattingOptions);
    run->CharacterProperties()->CopyFrom(merged);
  }
  FDelayedFormatting.clear();
}

void TdxDocImporter::InsertDocText(const String& AText, IdxDocObject& AObject,
                                   TdxPieceTable& APieceTable, TdxInputPosition& APosition) {
  const TdxCharacterInfo* info = CharacterInfoOf(AObject);
  ApplyCharacterInfo(info, APosition);
  bool zeros = false;
  const String text = NormalizeText(AText, zeros);
  // Noted before the empty-text return, so a text of nothing but zeros is reported too; ImportCore
  // rejects the file if text was lost and the main text is empty.
  if (zeros)
    NoteDamage(TdxDocDamagedPart::LostText);
  // With nothing inserted, LastInsertedRunInfo would name an earlier run, which would then get
  // this object's formatting.
  if (text.empty())
    return;
  APieceTable.InsertTextCore(APosition, text, false);
  RegisterDelayedFormatting(APieceTable.LastInsertedRunInfo()->Run(), info);
}

void TdxDocImporter::InsertParagraphMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                         TdxInputPosition& APosition) {
  // Taken before the insertion, which moves the position to the next paragraph; the properties
  // belong to the paragraph that the mark ends.
  const int32_t index = APosition.ParagraphIndex();
  if (const TdxCharacterInfo* info = CharacterInfoOf(AObject)) {
    std::unique_ptr<TdxCharacterFormattingInfo> formatting = GetCharacterFormattingInfo(*info);
    APosition.CharacterFormatting()->CopyFrom(formatting.get(), info->FormattingOptions);
    APosition.SetCharacterStyleIndex(FStylesImportHelper->GetStyleIndex(
        info->FormattingInfo->StyleIndex, TdxStyleType::CharacterStyle));
  } else {
    APosition.CharacterFormatting()->ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
  }
  APieceTable.InsertParagraphCore(APosition);
  ApplyParagraphInfo(APieceTable, index, AObject.PropertyContainer());
}

// The mark also ends the cell's last paragraph, which has to be added before the tables importer
// closes the cell.
void TdxDocImporter::InsertCellMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                    TdxInputPosition& APosition) {
  InsertParagraphMark(AObject, APieceTable, APosition);
  GetCurrentImportInfo().TablesImporter().CellEndReached(AObject.PropertyContainer());
}

void TdxDocImporter::InsertRowMark(IdxDocObject& AObject) {
  TdxDocPropertyContainer* container = AObject.PropertyContainer();
  if (container) {
    container->Update({TdxChangeActionType::Table});
    int32_t& style = container->TableInfo->TableStyleIndex;
    // A negative index means no table style; others are turned from the file's numbering into the
    // model's.
    style = style < 0 ? -1 : FStylesImportHelper->GetStyleIndex(style, TdxStyleType::TableStyle);
  }
  GetCurrentImportInfo().TablesImporter().RowEndReached(container);
}

// Gives a finished paragraph its properties, tabs, style, list and frame. The style is set before
// ApplyListInfo, which asks it for its list, and before ApplyDelayedFormatting, which resolves
// runs against it. For a section mark the tables importer is not told of the paragraph, as
// InsertSectionMark has already called BeforeSectionAdded.
void TdxDocImporter::ApplyParagraphInfo(TdxPieceTable& APieceTable, int32_t AParagraphIndex,
                                        TdxDocPropertyContainer* AContainer, bool ASectionMark) {
  if (AContainer && AContainer->ParagraphInfo) {
    const TdxParagraphInfo& info = *AContainer->ParagraphInfo;
    TdxSimpleParagraph* paragraph = APieceTable.Paragraphs()->GetItem(AParagraphIndex);
    TdxMergedParagraphProperties merged(info.FormattingInfo.get(), info.FormattingOptions);
    paragraph->ParagraphProperties()->CopyFrom(merged);
    if (info.Tabs)
      paragraph->SetOwnTabs(*info.Tabs);
    paragraph->SetParagraphStyleIndex(
        FStylesImportHelper->GetStyleIndex(info.ParagraphStyleIndex, TdxStyleType::ParagraphStyle));
    ApplyListInfo(APieceTable, AParagraphIndex, info);
    const TdxFrameInfo* frame = AContainer->FrameInfo.get();
    if (frame && frame->IsFrame() &&
        DocumentModel()->DocumentCapabilities()->ParagraphFramesAllowed()) {
      FIsContainsParagraphFrame = true;
      paragraph->CreateFrameProperties();
      frame->ApplyTo(*paragraph->FrameProperties(), *DocumentModel());
    }
  }
  if (!ASectionMark)
    GetCurrentImportInfo().TablesImporter().ParagraphAdded(AParagraphIndex, AContainer);
  if (!FDelayedFormatting.empty())
    ApplyDelayedFormatting();
}

// Distinguishes three cases by ListInfoIndex: above zero it is a list counted from 1, so 3 means
// list 2 in the model; zero takes the paragraph out of its style's list; a negative index, or one
// past the lists, changes nothing.
void TdxDocImporter::ApplyListInfo(TdxPieceTable& APieceTable, int32_t AParagraphIndex,
                                   const TdxParagraphInfo& AInfo) {
  // Level 12: the paragraph says nothing of lists.
  if (AInfo.ListLevel == 12)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxSimpleParagraph* paragraph = APieceTable.Paragraphs()->GetItem(AParagraphIndex);
  if (AInfo.ListInfoIndex == 0) {
    // Explicitly not numbered, also where the style is.
    const int32_t styleList = paragraph->ParagraphStyle()->GetNumberingListIndex();
    if (styleList < 0)
      return;
    const int32_t levels = styleList < model->NumberingLists()->Count()
                               ? model->NumberingLists()->GetItem(styleList)->Levels()->Count()
                               : 0;
    // The index -2 stands for no list and overrides the style's. The level is kept where the
    // style's list has it: with 9 levels, level 4 stays 4 and level 10 becomes 0.
    APieceTable.AddNumberingListToParagraph(paragraph, -2,
                                            AInfo.ListLevel < levels ? AInfo.ListLevel : 0);
    return;
  }
  const int32_t index = AInfo.ListInfoIndex - 1;
  if (AInfo.ListInfoIndex > 0 && index < model->NumberingLists()->Count())
    APieceTable.AddNumberingListToParagraph(paragraph, index, AInfo.ListLevel);
}

void TdxDocImporter::InsertSectionMark(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                       TdxInputPosition& APosition) {
  TdxDocumentModel* model = DocumentModel();
  const int32_t index = APosition.ParagraphIndex();
  if (const TdxCharacterInfo* info = CharacterInfoOf(AObject)) {
    std::unique_ptr<TdxCharacterFormattingInfo> formatting = GetCharacterFormattingInfo(*info);
    APosition.CharacterFormatting()->CopyFrom(formatting.get(), info->FormattingOptions);
  }
  // A section mark outside the main text is a page break there.
  if (&APieceTable != model->MainPieceTable()) {
    APieceTable.InsertParagraphCore(APosition);
    ApplyParagraphInfo(APieceTable, index, AObject.PropertyContainer());
    return;
  }
  GetCurrentImportInfo().TablesImporter().BeforeSectionAdded();
  APieceTable.InsertSectionParagraphCore(APosition);
  model->SafeEditor()->PerformInsertSectionCore(index);
  ApplyParagraphInfo(APieceTable, index, AObject.PropertyContainer(), true);
  // The mark's properties belong to the section it ends, so they are applied before the index
  // moves on. With two marks they go to sections 0 and 1, and ImportContent fills section 2.
  ApplySectionInfo(AObject.PropertyContainer());
  ++FCurrentSectionIndex;
}

void TdxDocImporter::ApplySectionInfo(TdxDocPropertyContainer* AContainer) {
  TdxDocumentModel* model = DocumentModel();
  if (!AContainer || !AContainer->SectionInfo || FCurrentSectionIndex >= model->Sections()->Count())
    return;
  TdxSectionInfo& info = *AContainer->SectionInfo;
  TdxSection* section = model->Sections()->GetItem(FCurrentSectionIndex);
  section->Columns()->CopyFrom(info.SectionColumns.get());
  info.SectionMargins->ClearNegativeSides();
  // Has to come before the gutter alignment below, which the copy would overwrite.
  section->Margins()->CopyFrom(info.SectionMargins.get());
  // The top bit of the view word puts the gutter at the top.
  if (FContentBuilder->DocProperties().FGutterPosition & 0x8000)
    section->Margins()->SetGutterAlignment(TdxSectionGutterAlignment::Top);
  info.SectionPage->ValidatePaperKind(*model->UnitConverter());
  section->Page()->CopyFrom(info.SectionPage.get());
  section->GeneralSettings()->CopyFrom(info.SectionGeneralSettings.get());
  section->PageNumbering()->CopyFrom(info.SectionPageNumbering.get());
  section->LineNumbering()->CopyFrom(info.SectionLineNumbering.get());
  section->FootNote()->CopyFrom(info.FootNote.get());
  section->EndNote()->CopyFrom(info.EndNote.get());
}

// Creates the note, anchors it at the position and then fills it with its story, found by the
// position of the reference in the file. If the lookup yields nothing, the note keeps just its
// first paragraph.
void TdxDocImporter::InsertNote(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                TdxInputPosition& APosition, bool AEndNote) {
  TdxDocumentModel* model = DocumentModel();
  TdxFootNoteBase* note =
      AEndNote ? static_cast<TdxFootNoteBase*>(TdxContentTypeBase::Create<TdxEndNote>(model))
               : TdxContentTypeBase::Create<TdxFootNote>(model);
  auto* pieceTable = static_cast<TdxPieceTable*>(note->PieceTable());
  model->UnsafeEditor()->InsertFirstParagraph(pieceTable);
  // The count before the note is added is its index afterwards, which the reference run is given.
  const int32_t index = AEndNote ? model->EndNotes()->Count() : model->FootNotes()->Count();
  if (AEndNote)
    model->EndNotes()->Add(static_cast<TdxEndNote*>(note));
  else
    model->FootNotes()->Add(static_cast<TdxFootNote*>(note));
  const TdxCharacterInfo* info = CharacterInfoOf(AObject);
  ApplyCharacterInfo(info, APosition);
  TdxTextRunBase* run = AEndNote ? APieceTable.InsertEndNoteRun(APosition, index)
                                 : APieceTable.InsertFootNoteRun(APosition, index);
  RegisterDelayedFormatting(run, info);
  note->SetReferenceRun(run);
  TdxDocNotesIterator& notes = FContentBuilder->Iterator().NotesIterator();
  InsertDocObjects(*pieceTable, AEndNote ? notes.GetEndNoteObjects(AObject.Position())
                                         : notes.GetFootNoteObjects(AObject.Position()));
}

// The number inside a note's own text refers to the note added last, since InsertNote fills a note
// right after adding it. In other stories no run is made, and the null run is ignored by
// RegisterDelayedFormatting.
void TdxDocImporter::InsertNoteNumber(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                      TdxInputPosition& APosition) {
  TdxDocumentModel* model = DocumentModel();
  const TdxCharacterInfo* info = CharacterInfoOf(AObject);
  ApplyCharacterInfo(info, APosition);
  TdxTextRunBase* run = nullptr;
  if (APieceTable.IsFootNote() && model->FootNotes()->Count() > 0)
    run = APieceTable.InsertFootNoteRun(APosition, model->FootNotes()->Count() - 1);
  else if (APieceTable.IsEndNote() && model->EndNotes()->Count() > 0)
    run = APieceTable.InsertEndNoteRun(APosition, model->EndNotes()->Count() - 1);
  RegisterDelayedFormatting(run, info);
}

void TdxDocImporter::InsertInlineImage(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                       TdxInputPosition& APosition) {
  auto* image = dynamic_cast<TdxDocImage*>(&AObject);
  // An object without an image, or a picture the document does not allow, leaves nothing in the
  // text.
  if (!image || !image->Image() ||
      !DocumentModel()->DocumentCapabilities()->InlinePicturesAllowed())
    return;
  const TdxCharacterInfo* info = CharacterInfoOf(AObject);
  ApplyCharacterInfo(info, APosition);
  APieceTable.AppendImage(APosition, image->Image(), image->ScaleX, image->ScaleY, false);
  RegisterDelayedFormatting(APieceTable.LastInsertedInlinePictureRunInfo()->Run(), info);
}

} // namespace zendrel

namespace zendrel {

// Inserts an anchor run, copies formatting and shape properties to it, and gives it a picture or a
// text box as content. A text box then gets its story through a nested InsertDocObjects.
void TdxDocImporter::InsertFloatingObject(IdxDocObject& AObject, TdxPieceTable& APieceTable,
                                          TdxInputPosition& APosition) {
  TdxDocumentModel* model = DocumentModel();
  auto& object = static_cast<TdxDocFloatingObjectBase&>(AObject);
  // A text box holds no floating objects of its own.
  if (!model->DocumentCapabilities()->FloatingObjectsAllowed() || APieceTable.IsTextBox())
    return;
  auto* textBox = dynamic_cast<TdxDocTextBoxFloatingObject*>(&object);
  auto* picture = dynamic_cast<TdxDocPictureFloatingObject*>(&object);
  // A picture needs an image. A text box whose story is being inserted further up the call chain
  // is skipped, or a box reached again from its own text would recurse without end.
  if ((!textBox && (!picture || !picture->Image())) ||
      (textBox && std::find(FTextBoxesBeingInserted.begin(), FTextBoxesBeingInserted.end(),
                            textBox->ShapeId) != FTextBoxesBeingInserted.end()))
    return;
  const TdxCharacterInfo* info = CharacterInfoOf(AObject);
  ApplyCharacterInfo(info, APosition);
  TdxFloatingObjectAnchorRun* anchor = APieceTable.InsertFloatingObjectAnchorCore(APosition);
  if (object.Formatting())
    anchor->FloatingObjectProperties()->CopyFrom(object.Formatting());
  object.ApplyShapeProperties(*anchor->Shape());
  anchor->SetName(object.Name);
  if (!textBox) {
    anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, picture->Image()));
    return;
  }
  RegisterDelayedFormatting(anchor, info);
  TdxTextBoxContentType* contentType = TdxTextBoxContentType::Create(model);
  auto content = std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, contentType);
  textBox->ApplyTextBoxProperties(*content->TextBoxProperties());
  anchor->SetContent(std::move(content));
  TdxDocFloatingObjectsIterator& boxes = FContentBuilder->Iterator().FloatingObjectsIterator();
  // Stories are looked up by shape identifier: boxes of the main text in one table, those of other
  // stories in the header table. A null or empty result leaves the box without imported text.
  TdxDocObjectCollection* story = &APieceTable == model->MainPieceTable()
                                      ? boxes.GetMainTextBoxObjects(textBox->ShapeId)
                                      : boxes.GetHeaderTextBoxObjects(textBox->ShapeId);
  // Marks the box as under way; the scope takes it off again even if its story throws.
  FTextBoxesBeingInserted.push_back(textBox->ShapeId);
  ScopeClose done([this] { FTextBoxesBeingInserted.pop_back(); });
  InsertDocObjects(*static_cast<TdxPieceTable*>(contentType->PieceTable()), story);
}

} // namespace zendrel

/*
 * Runs paste operations and auto-correct replacement against a piece table. A paste first turns
 * the source's text into a separate temporary document model, then inserts that model into the
 * target, so parsing and insertion are distinct stages. The base command fixes this sequence,
 * while the text and RTF layers supply the content and fill the temporary model. Sizes for
 * pictures marked as not stored travel beside the content as a text list and are applied to the
 * temporary model before insertion. Auto-correct needs no temporary model and edits the target
 * directly.
 */
#include "engine/model/PasteCommands.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/AutoCorrectHistoryItem.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InsertContentCommand.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

// ---- TdxPieceTableCommand ----------------------------------------------------

TdxPieceTableCommand::TdxPieceTableCommand(TdxPieceTable* APieceTable)
    : TdxCustomPieceTableCommand(APieceTable) {}

TdxDocumentModel* TdxPieceTableCommand::DocumentModel() const {
  return PieceTable()->DocumentModel();
}

// The downcast is unchecked. It holds because the constructor accepts only a TdxPieceTable and
// hands that same pointer to the base.
TdxPieceTable* TdxPieceTableCommand::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxCustomPieceTableCommand::PieceTable());
}

// ---- TdxPieceTablePasteContentCommand ----------------------------------------

TdxPieceTablePasteContentCommand::TdxPieceTablePasteContentCommand(TdxPieceTable* APieceTable)
    : TdxPieceTableCommand(APieceTable), FPasteSource(new TdxEmptyPasteSource) {}

TdxPieceTablePasteContentCommand::~TdxPieceTablePasteContentCommand() = default;

// Null is replaced by an empty source, as in the constructor, so the paste commands can call
// PasteSource() without a null check.
void TdxPieceTablePasteContentCommand::SetPasteSource(IdxPasteSource* AValue) {
  FPasteSource =
      AValue ? IntfPtr<IdxPasteSource>(AValue) : IntfPtr<IdxPasteSource>(new TdxEmptyPasteSource);
}

// ---- TdxPieceTablePasteContentConvertedToDocumentModelCommandBase -------------

TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::
    TdxPieceTablePasteContentConvertedToDocumentModelCommandBase(TdxPieceTable* APieceTable)
    : TdxPieceTablePasteContentConvertedToDocumentModelCommandBase(
          APieceTable, APieceTable->DocumentModel()->CopyPasteOptions()->InsertOptions()) {}

// The shorter constructor delegates here with the insert options of the target's CopyPasteOptions,
// read once at construction. Use this one to override them for a single command.
TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::
    TdxPieceTablePasteContentConvertedToDocumentModelCommandBase(
        TdxPieceTable* APieceTable, TdxRichEditInsertOptions AInsertOptions)
    : TdxPieceTablePasteContentCommand(APieceTable), FInsertOptions(AInsertOptions) {}

void TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::ExecuteCore() {
  const String sizeList = GetSizeListText();
  // Read completely before the target changes: a reader error leaves it
  // as it was.
  std::unique_ptr<TdxDocumentModel> source = CreateSourceModel(sizeList);
  // The insert position is the end of the selection. The source model stays owned by this
  // function, so it outlives the insert command, which gets only a raw pointer to it.
  PasteContent(source.get(), DocumentModel()->Selection()->End());
}

// Builds the insert command without running it. ASourceModel must stay alive until the returned
// command has executed, since ownership is not passed along.
std::unique_ptr<TdxPieceTableInsertContentConvertedToDocumentModelCommand>
TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::CreateInsertCommand(
    int32_t ALogPosition, TdxDocumentModel* ASourceModel, bool ASuppressFieldsUpdate,
    bool APasteFromIE) {
  auto result = std::make_unique<TdxPieceTableInsertContentConvertedToDocumentModelCommand>(
      PieceTable(), ASourceModel, ALogPosition, FInsertOptions, false);
  result->SetSuppressFieldsUpdate(ASuppressFieldsUpdate);
  result->SetPasteFromIE(APasteFromIE);
  result->SetCopyBetweenInternalModels(FCopyBetweenInternalModels);
  result->SetSuppressCopySectionProperties(ShouldSuppressCopySectionProperties(ASourceModel));
  return result;
}

// A null model means there was nothing to paste, and the target is left alone.
// CreateModelFromContent returns null for missing or empty content, so callers need not test for
// it.
void TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::PasteContent(
    TdxDocumentModel* ASourceModel, int32_t ALogPosition) {
  if (!ASourceModel)
    return;
  int32_t position = ALogPosition;
  if (ForceInsertFloatingObjectAtParagraphStart())
    position = PlaceSingleFloatingObject(ASourceModel, position);
  // Preprocessing takes the insert position, so it has to follow the floating object step, which
  // may move that position to the start of a paragraph.
  ASourceModel->PreprocessContentBeforeInsert(PieceTable(), position);
  CreateInsertCommand(position, ASourceModel, false, FPasteFromIE)->Execute();
}

// Handles a source that is just one floating object: returns the start of the target paragraph as
// insert position and shifts the pasted object until it no longer coincides with one already
// anchored there. Only the source model's properties are changed. Any other source gets
// ALogPosition back unchanged.
int32_t TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::PlaceSingleFloatingObject(
    TdxDocumentModel* ASourceModel, int32_t ALogPosition) {
  TdxPieceTable* source = ASourceModel->MainPieceTable();
  // A lone object shows up as exactly two runs with the anchor first. With more runs there is
  // other content, which must stay at the requested position.
  if (source->Runs()->Count() != 2)
    return ALogPosition;
  auto pasted = dynamic_cast<TdxFloatingObjectAnchorRun*>(source->Runs()->GetItem(0));
  if (!pasted)
    return ALogPosition;
  TdxFloatingObjectProperties* properties = pasted->FloatingObjectProperties();
  TdxPieceTable* target = PieceTable();
  auto* paragraph = target->Paragraphs()->GetItem(
      target->FindParagraphIndex(DocumentModel()->Selection()->End()));
  const int32_t shift = DocumentModel()->UnitConverter()->DocumentsToModelUnits(50);
  const int32_t last = paragraph->LastRunIndex();
  for (int32_t i = paragraph->FirstRunIndex(); i < last;) {
    auto existing = dynamic_cast<TdxFloatingObjectAnchorRun*>(target->Runs()->GetItem(i));
    // Only the unbroken series of anchors at the front of the paragraph is compared; the first run
    // of another kind ends the scan.
    if (!existing)
      break;
    TdxFloatingObjectProperties* other = existing->FloatingObjectProperties();
    // Equal offsets count as a collision only when both position types match too, because the same
    // numbers measured from different origins are different places.
    if (other->Offset() == properties->Offset() &&
        other->HorizontalPositionType() == properties->HorizontalPositionType() &&
        other->VerticalPositionType() == properties->VerticalPositionType()) {
      const TPoint offset = properties->Offset();
      properties->SetOffset(TPoint{offset.X + shift, offset.Y + shift});
      // Puts the pasted object above the one it collided with, but never lowers it: with 3 against
      // an existing 7 it becomes 8, while 12 stays 12.
      properties->SetZOrder(std::max(properties->ZOrder(), other->ZOrder() + 1));
      // Starts over because the shifted object may now coincide with an anchor already passed.
      // With a shift of 50, anchors at 150,150 and then 100,100, an object pasted at 100,100
      // passes the first, hits the second and moves to 150,150; the restart then finds the first
      // and moves it to 200,200.
      i = paragraph->FirstRunIndex();
      continue;
    }
    ++i;
  }
  return paragraph->LogPosition();
}

// Section properties of the source are left out when any one of three things holds: its last but
// one paragraph is in a table cell, its last paragraph has content, or the target is set to keep
// its own section settings.
bool TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::
    ShouldSuppressCopySectionProperties(TdxDocumentModel* ASourceModel) {
  auto paragraphs = ASourceModel->MainPieceTable()->Paragraphs();
  const int32_t count = paragraphs->Count();
  // The count test comes first so that a source with a single paragraph never asks for index -1.
  return (count > 1 && paragraphs->GetItem(count - 2)->IsInCell()) ||
         !paragraphs->Last()->IsEmpty() ||
         DocumentModel()->CopyPasteOptions()->MaintainDocumentSectionSettings();
}

void TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::ApplySuppressedImageSizes(
    TdxDocumentModel* ASourceModel, const String& ASizeListText) {
  ApplySuppressedImageSizesTo(ASourceModel, ASizeListText);
}

namespace {

// Scales are written with a "." whatever the user's locale, so that a
// decimal comma never breaks the list apart.
const FormatSettings& ScaleFormat() {
  static const FormatSettings settings{u'.', u','};
  return settings;
}

// Splits on commas and semicolons alike and keeps empty entries, so positions in the list stay
// aligned. "80, 120;50" gives 80, 120 and 50; a trailing separator adds an empty entry.
std::vector<String> SplitSizeList(const String& AText) {
  std::vector<String> result;
  size_t start = 0;
  // Runs one step past the last character so that the end of the text closes the final entry. The
  // size test must stay first, as it guards the index.
  for (size_t i = 0; i <= AText.size(); ++i)
    if (i == AText.size() || AText[i] == u',' || AText[i] == u';') {
      result.push_back(Trim(StringView(AText).substr(start, i - start)));
      start = i + 1;
    }
  return result;
}

// A positive percentage; anything else keeps the picture's scale.
bool TryReadScale(const String& AEntry, float& AValue) {
  double value = 0;
  // Written as !(value > 0) so that NaN is rejected along with zero and negatives; the upper bound
  // also stops infinity.
  if (!TryStrToFloat(AEntry, value, ScaleFormat()) || !(value > 0) || value > 1e6)
    return false;
  AValue = static_cast<float>(value);
  return true;
}

} // namespace

// Hands out entries in pairs, X then Y, to inline pictures with SuppressStore set, in run order
// within the main piece table. Other runs and pictures use up no entries. "80,120;50" scales the
// first such picture to 80 by 120 and then stops, since 50 has no partner.
void TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::ApplySuppressedImageSizesTo(
    TdxDocumentModel* AModel, const String& ASizeListText) {
  if (ASizeListText.empty())
    return;
  const std::vector<String> entries = SplitSizeList(ASizeListText);
  size_t next = 0;
  TdxPieceTable* main = AModel->MainPieceTable();
  const int32_t count = main->Runs()->Count();
  for (int32_t i = 0; i < count && next + 1 < entries.size(); ++i) {
    auto picture = dynamic_cast<TdxInlinePictureRun*>(main->Runs()->GetItem(i));
    if (!picture || !picture->Image()->SuppressStore())
      continue;
    float value = 0;
    if (TryReadScale(entries[next], value))
      picture->SetScaleX(value);
    if (TryReadScale(entries[next + 1], value))
      picture->SetScaleY(value);
    // Advances even when an entry was unreadable, so one bad value does not shift the sizes of
    // later pictures.
    next += 2;
  }
}

// ---- TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase ----------

std::unique_ptr<TdxDocumentModel>
TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase::CreateSourceModel(
    const String& ASizeListText) {
  std::unique_ptr<TdxClipboardStringContent> content = GetPasteContent();
  return CreateModelFromContent(content.get(), ASizeListText);
}

std::unique_ptr<TdxDocumentModel>
TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase::CreateModelFromContent(
    TdxClipboardStringContent* AContent, const String& ASizeListText) {
  if (!AContent || AContent->StringContent().empty())
    return nullptr;
  TdxDocumentModel* target = DocumentModel();
  std::unique_ptr<TdxDocumentModel> result = target->CreateNew();
  result->FieldOptions()->CopyFrom(target->FieldOptions());
  // The reader updates the pasted fields as the target's option says.
  result->FieldOptions()->SetUpdateFieldsOnPaste(target->FieldOptions()->UpdateFieldsOnPaste());
  // This and the capability limits below are set before the content is read, so that they are in
  // force during the import.
  result->SetIntermediateModel(true);
  // When pasting into a piece table other than the main one, the temporary model has headers,
  // footers and sections disabled.
  if (PieceTable() != target->MainPieceTable()) {
    result->DocumentCapabilities()->SetHeadersFooters(TdxDocumentCapability::Disabled);
    result->DocumentCapabilities()->SetSections(TdxDocumentCapability::Disabled);
  }
  PopulateModelFromContent(result.get(), AContent, ASizeListText);
  return result;
}

// Same route as ExecuteCore, but with content, size list and position given by the caller instead
// of the paste source and selection.
void TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase::PasteContentFromText(
    TdxClipboardStringContent* AContent, int32_t ALogPosition, const String& ASizeListText) {
  std::unique_ptr<TdxDocumentModel> source = CreateModelFromContent(AContent, ASizeListText);
  PasteContent(source.get(), ALogPosition);
}

namespace {

// Returning a reference to the local static lets the setter and getter share one slot. It is
// created on first use, so registration during static initialization works in any order, and it
// reads as null until a factory is set.
TdxPieceTablePasteHtmlCommandFactory& HtmlPasteFactory() {
  static TdxPieceTablePasteHtmlCommandFactory factory = nullptr;
  return factory;
}

} // namespace

void SetPieceTablePasteHtmlCommandClass(TdxPieceTablePasteHtmlCommandFactory AFactory) {
  HtmlPasteFactory() = AFactory;
}

TdxPieceTablePasteHtmlCommandFactory PieceTablePasteHtmlCommandClass() {
  return HtmlPasteFactory();
}

// ---- TdxPieceTablePasteRtfTextCommand ------------------------------------------

bool TdxPieceTablePasteRtfTextCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::Rtf);
}

String TdxPieceTablePasteRtfTextCommand::GetSizeListText() {
  return PasteSource()->GetDataAsText(ClipboardFormat::SuppressStoreImageSize);
}

// Empty text still yields a content object here; CreateModelFromContent then turns it into no
// model at all.
std::unique_ptr<TdxClipboardStringContent> TdxPieceTablePasteRtfTextCommand::GetPasteContent() {
  return std::make_unique<TdxClipboardStringContent>(
      PasteSource()->GetDataAsText(ClipboardFormat::Rtf));
}

void TdxPieceTablePasteRtfTextCommand::PopulateModelFromContent(TdxDocumentModel* AModel,
                                                                TdxClipboardStringContent* AContent,
                                                                const String& ASizeListText) {
  AModel->DeleteDefaultNumberingList(AModel->NumberingLists());
  std::unique_ptr<TdxRtfDocumentImporterOptions> options =
      Construct<TdxRtfDocumentImporterOptions>();
  TdxRichEditBehaviorOptions* behavior = DocumentModel()->BehaviorOptions();
  options->SetSuppressLastParagraphDelete(true);
  options->SetCopySingleCellAsText(behavior->PasteSingleCellAsText());
  options->SetLineBreakSubstitute(behavior->PasteLineBreakSubstitution());
  // Presence of the source URL format is what marks the paste as coming from IE. The flag is set
  // before the next line copies it into the importer options.
  SetPasteFromIE(PasteSource()->ContainsData(ClipboardFormat::MsSourceUrl));
  options->SetPasteFromIE(PasteFromIE());
  IdxDocumentFormats* formats = DocumentFormats();
  MemoryStream stream(
      TdxDocumentImporterOptions::DefaultAnsiEncoding().GetBytes(AContent->StringContent()));
  // A missing formats service and a failed import end the same way. This happens while only the
  // temporary model has been filled, before PasteContent touches the target.
  if (!formats ||
      !formats->ImportContent(*AModel, TdxRichEditDocumentFormat::Rtf, stream, options.get()))
    RaiseUnsupportedFormat();
  // Has to follow the import, since it walks the picture runs the import created.
  ApplySuppressedImageSizes(AModel, ASizeListText);
}

// ---- TdxPieceTableApplyAutoCorrectCommand ---------------------------------------

TdxPieceTableApplyAutoCorrectCommand::TdxPieceTableApplyAutoCorrectCommand(
    TdxPieceTable* APieceTable, int32_t ALogPosition, int32_t ALength, const String& AText,
    IdxSpellCheckerAutoCorrectCustomRule* ARule)
    : TdxPieceTableCommand(APieceTable), FLogPosition(ALogPosition), FLength(ALength), FText(AText),
      FRule(ARule) {
  if (ALogPosition < 0)
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

TdxPieceTableApplyAutoCorrectCommand::~TdxPieceTableApplyAutoCorrectCommand() = default;

void TdxPieceTableApplyAutoCorrectCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = PieceTable();
  // The history item carrying the rule is added and executed ahead of the text edits, so it
  // precedes them in the history.
  DocumentModel()
      ->AddHistoryItem(std::make_unique<TdxRichEditAutoCorrectHistoryItem>(pieceTable, FRule.Get()))
      ->Execute();
  // Deletion comes before insertion because both use the same position. Replacing 3 characters at
  // 10 removes 10 to 12 and then inserts at 10; reversed, the delete would eat the new text. A
  // length of zero or less makes this a pure insertion, and empty text a pure deletion.
  if (FLength > 0)
    TdxPieceTableDeleteTextCommand(pieceTable, FLogPosition, FLength).Execute();
  if (!FText.empty())
    pieceTable->InsertPlainText(FLogPosition, FText, false);
  // Done last, so the start cell is set from the selection start as it stands after the edits.
  if (TdxSelection* selection = DocumentModel()->Selection())
    selection->SetStartCell(selection->Start());
}

void TdxPieceTable::ApplyAutoCorrect(int32_t ALogPosition, int32_t ALength, const String& AText,
                                     IdxSpellCheckerAutoCorrectCustomRule* ARule) {
  TdxPieceTableApplyAutoCorrectCommand(this, ALogPosition, ALength, AText, ARule).Execute();
}

} // namespace zendrel

#include "engine/model/PieceTableCommands.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Section.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlineCustomObjectRun.h"
#include "engine/objects/OfficeImage.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// Calls AInsertLine for every line of AText and AInsertBreak for every line
// break: CR, LF and CR LF are one break each, LF CR two.
template <class TLine, class TBreak>
void ForEachLine(const String& AText, TLine AInsertLine, TBreak AInsertBreak) {
  const size_t count = AText.size();
  size_t i = 0;
  while (i < count) {
    size_t j = i;
    while (j < count && AText[j] != 13 && AText[j] != 10)
      ++j;
    if (j > i)
      AInsertLine(AText.substr(i, j - i));
    if (j < count) {
      if (AText[j] == 13)
        ++j;
      if (j < count && AText[j] == 10)
        ++j;
      AInsertBreak();
    }
    i = j;
  }
}

} // namespace

// ---- TdxCustomPieceTableCommand ----

TdxCustomPieceTableCommand::TdxCustomPieceTableCommand(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
}

TdxCustomPieceTableCommand::~TdxCustomPieceTableCommand() = default;

TdxSimpleDocumentModel* TdxCustomPieceTableCommand::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

void TdxCustomPieceTableCommand::Execute() {
  try {
    BeforeExecute();
    try {
      ExecuteCore();
    } catch (...) {
      AfterExecute();
      throw;
    }
    AfterExecute();
  } catch (...) {
    // Whatever a failed edit left behind, typing must not continue the run
    // it last inserted.
    DocumentModel()->ResetMerging();
    throw;
  }
}

void TdxCustomPieceTableCommand::BeforeExecute() {
  DocumentModel()->BeginUpdate();
  try {
    DocumentModel()->History()->BeginTransaction();
  } catch (...) {
    DocumentModel()->EndUpdate();
    throw;
  }
  // A position that fails here must not leave the update open.
  try {
    PrepareExecution();
    PrepareChangeRange();
  } catch (...) {
    CloseUpdate();
    throw;
  }
}

void TdxCustomPieceTableCommand::AfterExecute() {
  try {
    ReportChanges();
  } catch (...) {
    CloseUpdate();
    throw;
  }
  CloseUpdate();
}

void TdxCustomPieceTableCommand::CloseUpdate() {
  try {
    DocumentModel()->History()->EndTransaction();
  } catch (...) {
    DocumentModel()->EndUpdate();
    throw;
  }
  DocumentModel()->EndUpdate();
}

// ---- TdxPieceTableInsertObjectCommand ----

void TdxPieceTableInsertObjectCommand::PrepareExecution() {
  FParagraphIndex = FindInsertParagraphIndex();
}

void TdxPieceTableInsertObjectCommand::PrepareChangeRange() {
  TdxSimplePieceTable* table = PieceTable();
  const int32_t sectionIndex = table->LookupSectionIndexByParagraphIndex(FParagraphIndex);
  TdxCustomSectionCollection* sections = DocumentModel()->Sections();
  FApplyChangesParagraphIndex = FParagraphIndex;
  if (sectionIndex > 0 && sectionIndex < sections->Count() &&
      (*sections)[sectionIndex]->LastParagraphIndex() == FParagraphIndex && FParagraphIndex > 0)
    FApplyChangesParagraphIndex = FParagraphIndex - 1;
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  table->ApplyChanges(GetChangeType(),
                      paragraphs->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      paragraphs->GetItem(FParagraphIndex)->LastRunIndex() + 1);
}

void TdxPieceTableInsertObjectCommand::ReportChanges() {
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  table->ApplyChanges(GetChangeType(),
                      paragraphs->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      paragraphs->GetItem(FParagraphIndex)->LastRunIndex());
}

// ---- At a log position ----

TdxPieceTableInsertObjectAtLogPositionCommand::TdxPieceTableInsertObjectAtLogPositionCommand(
    TdxSimplePieceTable* APieceTable, int32_t ALogPosition, bool AForceVisible)
    : TdxPieceTableInsertObjectCommand(APieceTable), FForceVisible(AForceVisible),
      FLogPosition(ALogPosition) {
  if (ALogPosition < 0 || ALogPosition > APieceTable->DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

int32_t TdxPieceTableInsertObjectAtLogPositionCommand::FindInsertParagraphIndex() {
  return PieceTable()->FindParagraphIndex(FLogPosition, true);
}

TdxPieceTableInsertTextAtLogPositionCommand::TdxPieceTableInsertTextAtLogPositionCommand(
    TdxSimplePieceTable* APieceTable, int32_t ALogPosition, const String& AText, bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertTextAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertTextCore(ParagraphIndex(), LogPosition(), FText, ForceVisible());
}

void TdxPieceTableInsertPlainTextAtLogPositionCommand::ExecuteCore() {
  InsertLines(LogPosition(), Text());
}

void TdxPieceTableInsertPlainTextAtLogPositionCommand::InsertLines(int32_t APosition,
                                                                   const String& AText) {
  TdxSimplePieceTable* table = PieceTable();
  int32_t position = APosition;
  TdxTextRunBase* firstRun = nullptr;
  ForEachLine(
      AText,
      [&](const String& ALine) {
        table->InsertText(position, ALine, ForceVisible());
        TdxTextRunBase* run = table->LastInsertedRunInfo()->Run();
        if (!firstRun)
          firstRun = run;
        else {
          // All lines look like the first one.
          const TdxCharacterFormattingBase* formatting = firstRun->CharacterProperties()->Info();
          run->ApplyFormatting(formatting->Info(), formatting->Options(),
                               firstRun->CharacterStyleIndex(), ForceVisible());
        }
        position += int32_t(ALine.size());
      },
      [&] {
        table->InsertParagraph(position, ForceVisible());
        ++position;
      });
}

void TdxPieceTableInsertParagraphAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  PieceTable()->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

TdxPieceTableInsertParagraphAtInputPositionCommand::
    TdxPieceTableInsertParagraphAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                       int32_t ALogPosition, bool AForceVisible,
                                                       TdxInputPosition* AInputPosition)
    : TdxPieceTableInsertParagraphAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FInputPosition(AInputPosition) {
  if (!AInputPosition)
    RaiseArgumentNil(u"AInputPosition");
}

void TdxPieceTableInsertParagraphAtInputPositionCommand::ExecuteCore() {
  TdxSimplePieceTable* table = PieceTable();
  const int32_t runIndex =
      table->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  table->Runs()->GetItem(runIndex)->ApplyFormatting(*FInputPosition, false);
  table->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

TdxPieceTableInsertInlinePictureAtLogPositionCommand::
    TdxPieceTableInsertInlinePictureAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                         int32_t ALogPosition,
                                                         const TdxOfficeImageReference* AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FScaleX(AScaleX), FScaleY(AScaleY) {
  if (!AImage)
    RaiseArgumentNil(u"AImage");
  FImage = AImage->Clone(DocumentModel()->ImageCache());
}

TdxPieceTableInsertInlinePictureAtLogPositionCommand::
    ~TdxPieceTableInsertInlinePictureAtLogPositionCommand() = default;

void TdxPieceTableInsertInlinePictureAtLogPositionCommand::ExecuteCore() {
  FResult = PieceTable()->InsertInlineImageCore(ParagraphIndex(), LogPosition(), FImage.get(),
                                                ForceVisible(), float(FScaleX), float(FScaleY));
}

TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::
    TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                              int32_t ALogPosition,
                                                              IdxInlineCustomObject* ACustomObject,
                                                              int32_t AScaleX, int32_t AScaleY,
                                                              bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FCustomObject(ACustomObject), FScaleX(AScaleX), FScaleY(AScaleY) {
  if (!ACustomObject)
    RaiseArgumentNil(u"ACustomObject");
}

TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::
    ~TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand() = default;

void TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertInlineCustomObjectCore(ParagraphIndex(), LogPosition(), FCustomObject.Get(),
                                             float(FScaleX), float(FScaleY), ForceVisible());
}

// ---- At an input position ----

TdxPieceTableInsertObjectAtInputPositionCommand::TdxPieceTableInsertObjectAtInputPositionCommand(
    TdxSimplePieceTable* APieceTable, TdxInputPosition* APosition, bool AForceVisible)
    : TdxPieceTableInsertObjectCommand(APieceTable), FForceVisible(AForceVisible),
      FPosition(APosition) {
  if (!APosition)
    RaiseArgumentNil(u"APosition");
  APieceTable->CheckInsertPosition(APosition->ParagraphIndex(), APosition->LogPosition());
}

int32_t TdxPieceTableInsertObjectAtInputPositionCommand::FindInsertParagraphIndex() {
  return FPosition->ParagraphIndex();
}

TdxPieceTableInsertTextAtInputPositionCommand::TdxPieceTableInsertTextAtInputPositionCommand(
    TdxSimplePieceTable* APieceTable, TdxInputPosition* AInputPosition, const String& AText,
    bool AForceVisible)
    : TdxPieceTableInsertObjectAtInputPositionCommand(APieceTable, AInputPosition, AForceVisible),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertTextAtInputPositionCommand::ExecuteCore() {
  PieceTable()->InsertTextCore(*Position(), FText, ForceVisible());
}

TdxPieceTableInsertPlainTextAtInputPositionCommand::
    TdxPieceTableInsertPlainTextAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                       TdxInputPosition* AInputPosition,
                                                       const String& AText)
    : TdxPieceTableInsertObjectAtInputPositionCommand(APieceTable, AInputPosition, false),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertPlainTextAtInputPositionCommand::ExecuteCore() {
  InsertLines(*Position(), FText);
}

void TdxPieceTableInsertPlainTextAtInputPositionCommand::InsertLines(TdxInputPosition& APosition,
                                                                     const String& AText) {
  TdxSimplePieceTable* table = PieceTable();
  ForEachLine(
      AText, [&](const String& ALine) { table->InsertTextCore(APosition, ALine, false); },
      [&] { table->InsertParagraphCore(APosition); });
}

// ---- TdxPieceTableDeleteTextCommand ----

TdxPieceTableDeleteTextCommand::TdxPieceTableDeleteTextCommand(TdxSimplePieceTable* APieceTable,
                                                               int32_t ALogPosition,
                                                               int32_t ALength)
    : TdxCustomPieceTableCommand(APieceTable), FLogPosition(ALogPosition), FLength(ALength) {
  if (ALogPosition < 0)
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

void TdxPieceTableDeleteTextCommand::PrepareChangeRange() {
  FParagraphIndex = PieceTable()->FindParagraphIndex(FLogPosition);
}

TdxPieceTableDeleteTextCommand::~TdxPieceTableDeleteTextCommand() = default;

void TdxPieceTableDeleteTextCommand::SetOperation(
    std::unique_ptr<TdxCustomDeleteContentOperation> AOperation) {
  FOperation = std::move(AOperation);
}

void TdxPieceTableDeleteTextCommand::ExecuteCore() {
  std::unique_ptr<TdxCustomDeleteContentOperation> operation =
      FOperation ? std::move(FOperation) : PieceTable()->CreateDeleteContentOperation();
  operation->SetAllowPartiallyDeletingField(FAllowPartiallyDeletingField);
  operation->SetBackspacePressed(FBackspacePressed);
  operation->SetForceRemoveInnerFields(FForceRemoveInnerFields);
  operation->SetLeaveFieldIfResultIsRemoved(FLeaveFieldIfResultIsRemoved);
  FSectionBreakDeleted = operation->Execute(FLogPosition, FLength, FDocumentLastParagraphSelected);
}

void TdxPieceTableDeleteTextCommand::ReportChanges() {
  TdxSimplePieceTable* table = PieceTable();
  if (FSectionBreakDeleted) {
    const int32_t sectionIndex = table->LookupSectionIndexByParagraphIndex(FParagraphIndex);
    FParagraphIndex = (*DocumentModel()->Sections())[sectionIndex]->FirstParagraphIndex();
  }
  FParagraphIndex = std::min(FParagraphIndex, table->Paragraphs()->Count() - 1);
  table->ApplyChanges(TdxDocumentModelChangeType::DeleteContent,
                      table->Paragraphs()->GetItem(FParagraphIndex)->FirstRunIndex(), MaxInt);
}

// ---- TdxSimplePieceTable: the edits as commands ----

void TdxSimplePieceTable::InsertText(int32_t ALogPosition, const String& AText,
                                     bool AForceVisible) {
  TdxPieceTableInsertTextAtLogPositionCommand command(this, ALogPosition, AText, AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertText(TdxInputPosition& APosition, const String& AText,
                                     bool AForceVisible) {
  TdxPieceTableInsertTextAtInputPositionCommand command(this, &APosition, AText, AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertPlainText(int32_t ALogPosition, const String& AText,
                                          bool AForceVisible) {
  TdxPieceTableInsertPlainTextAtLogPositionCommand command(this, ALogPosition, AText,
                                                           AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertPlainText(TdxInputPosition& APosition, const String& AText) {
  TdxPieceTableInsertPlainTextAtInputPositionCommand command(this, &APosition, AText);
  command.Execute();
}

TdxSimpleParagraph* TdxSimplePieceTable::InsertParagraph(int32_t ALogPosition, bool AForceVisible) {
  TdxPieceTableInsertParagraphAtLogPositionCommand command(this, ALogPosition, AForceVisible);
  command.Execute();
  return Paragraphs()->GetItem(command.ParagraphIndex());
}

TdxSimpleParagraph* TdxSimplePieceTable::InsertParagraph(TdxInputPosition& AInputPosition,
                                                         int32_t ALogPosition, bool AForceVisible) {
  TdxPieceTableInsertParagraphAtInputPositionCommand command(this, ALogPosition, AForceVisible,
                                                             &AInputPosition);
  command.Execute();
  return Paragraphs()->GetItem(command.ParagraphIndex());
}

TdxTextRunBase* TdxSimplePieceTable::InsertInlinePicture(int32_t ALogPosition,
                                                         const TdxOfficeImageReference* AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible) {
  TdxPieceTableInsertInlinePictureAtLogPositionCommand command(this, ALogPosition, AImage, AScaleX,
                                                               AScaleY, AForceVisible);
  command.Execute();
  return command.Result();
}

TdxTextRunBase* TdxSimplePieceTable::InsertInlinePicture(int32_t ALogPosition,
                                                         std::unique_ptr<TdxOfficeImage>& AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible) {
  std::unique_ptr<TdxOfficeImageReference> image = DocumentModel()->CreateImage(AImage);
  return InsertInlinePicture(ALogPosition, image.get(), AScaleX, AScaleY, AForceVisible);
}

void TdxSimplePieceTable::InsertInlineCustomObject(int32_t ALogPosition,
                                                   IdxInlineCustomObject* ACustomObject,
                                                   int32_t AScaleX, int32_t AScaleY,
                                                   bool AForceVisible) {
  TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand command(
      this, ALogPosition, ACustomObject, AScaleX, AScaleY, AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::ReplaceText(int32_t APosition, int32_t ALength, const String& AText) {
  if (APosition < 0)
    throw Exception(Format(u"position %d", {APosition}));
  // The new text goes to APosition + ALength: a negative length would put
  // it in front of the range, a huge one past every position.
  const int64_t rangeEnd = int64_t(APosition) + ALength;
  if (ALength < 0 || rangeEnd > MaxInt)
    RaiseInvalidArgumentInt(u"length", ALength);
  const bool lastSelected = rangeEnd > DocumentEndLogPosition();
  // Made before the insertion: a piece table that cannot delete refuses the
  // replacement while the document is still untouched.
  std::unique_ptr<TdxCustomDeleteContentOperation> deletion = CreateDeleteContentOperation();
  DocumentModel()->BeginUpdate();
  try {
    TdxHistoryTransaction transaction(DocumentModel()->History());
    if (!AText.empty())
      InsertPlainText(APosition + ALength, AText, false);
    TdxPieceTableDeleteTextCommand command(this, APosition, ALength);
    command.SetOperation(std::move(deletion));
    command.SetDocumentLastParagraphSelected(lastSelected);
    command.SetLeaveFieldIfResultIsRemoved(true);
    command.Execute();
  } catch (...) {
    DocumentModel()->EndUpdate();
    throw;
  }
  DocumentModel()->EndUpdate();
}

} // namespace zendrel

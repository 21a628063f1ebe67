/*
 * Renders selected ranges of a piece table as RTF, plain text, OpenXml bytes or a list of picture
 * scales, and puts all but the OpenXml bytes on the clipboard. Each getter first has
 * CreateDocumentModel copy the ranges into a temporary model, then exports or scans that model, so
 * the source is not what gets exported. CopyDocumentRange runs three of the getters in turn, each
 * with its own temporary model, and stores the results that are not empty. The calls share two
 * members that steer the copy command: the default-properties option, which CopyDocumentRange
 * changes for its own duration, and the whole-field-result flag, which narrowing the ranges
 * clears.
 */
#include "engine/model/CopySelectionManager.h"

#include <algorithm>
#include <charconv>

#include "engine/fields/Field.h"
#include "engine/fields/FieldsOperation.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DataObject.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

using P = TdxParagraphNumerationCopyOptions;
using Fmt = TdxFormattingCopyOptions;

// The events of a temporary model pass to the document server's model while
// it exports.
class TExportEventForwarding {
public:
  // A null server, or a server without a model, leaves FConnected false: nothing is forwarded and
  // the destructor has nothing to detach.
  TExportEventForwarding(IdxRichEditDocumentServer* AServer, TdxDocumentModel* AModel)
      : FModel(AModel) {
    TdxDocumentModel* target = AServer ? AServer->DocumentModel() : nullptr;
    if (!target)
      return;
    FBefore = AModel->BeforeExport().Add([target](void*, TdxBeforeExportEventArgs& AArgs) {
      target->RaiseBeforeExport(AArgs.Format(), AArgs.Options());
    });
    FAfter =
        AModel->AfterExport().Add([target](void*, TdxEventArgs&) { target->RaiseAfterExport(); });
    FVariable = AModel->CalculateDocumentVariable().Add(
        [target](void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
          target->RaiseCalculateDocumentVariable(AArgs);
        });
    FConnected = true;
  }
  // A copy would hold the same three handler ids and remove them a second time.
  TExportEventForwarding(const TExportEventForwarding&) = delete;
  TExportEventForwarding& operator=(const TExportEventForwarding&) = delete;
  // Detaches through FModel, so the temporary model must still exist. The getters declare the
  // model first and this object after it, which makes this one go first, also when an export
  // throws.
  ~TExportEventForwarding() {
    if (!FConnected)
      return;
    FModel->BeforeExport().Remove(FBefore);
    FModel->AfterExport().Remove(FAfter);
    FModel->CalculateDocumentVariable().Remove(FVariable);
  }

private:
  TdxDocumentModel* FModel;
  bool FConnected = false;
  uint64_t FBefore = 0;
  uint64_t FAfter = 0;
  uint64_t FVariable = 0;
};

// A scale as "%g" would write it, but always with a ".".
std::string ScaleText(float AValue) {
  // to_chars ignores the locale, which matters because the caller puts a comma between two scales.
  // Six significant digits without trailing zeros: 50.5 gives "50.5", 33.333333 gives "33.3333".
  // No terminating null is written, so the string is built from the end pointer.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), AValue, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

} // namespace

// Default properties are not copied unless CopyDocumentRange switches this to Always while it
// fills the clipboard.
TdxCopySelectionManager::TdxCopySelectionManager(IdxRichEditDocumentServer* ADocumentServer)
    : FDocumentServer(ADocumentServer),
      FDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Never) {}

TdxCopySelectionManager::~TdxCopySelectionManager() = default;

// ---- The temporary model -----------------------------------------------------------

std::unique_ptr<TdxDocumentModel> TdxCopySelectionManager::CreateDocumentModel(
    TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
    TdxFormattingCopyOptions AFormattingCopyOptions, TdxPieceTable* ASourcePieceTable,
    TdxSelectionRangeCollection* ASelectionRanges, bool ASuppressFieldsUpdate,
    const TdxRichEditTextFragmentOptions* ATextFragmentOptions) {
  TdxDocumentModel* source = ASourcePieceTable->DocumentModel();
  std::unique_ptr<TdxDocumentModel> result = source->CreateNew();
  const TdxRichEditTextFragmentOptions fragment =
      ATextFragmentOptions ? *ATextFragmentOptions : TdxRichEditTextFragmentOptions::Create();
  // Set before the command runs, so the store is already in place while content is copied.
  if (fragment.PreserveOriginalNumbering)
    result->MainPieceTable()->SetPreCalculatedNumberingListTexts(
        std::make_unique<TdxPieceTable::TdxPreCalculatedNumberingListTexts>());
  // Owns the narrowed collection that ranges may point to, so it has to stay in scope until the
  // command has executed. The caller's own collection is never altered.
  std::unique_ptr<TdxSelectionRangeCollection> narrowed;
  TdxSelectionRangeCollection* ranges = ASelectionRanges;
  if (!fragment.AllowExtendingDocumentRange) {
    narrowed = ExcludePartialFieldCodes(ASourcePieceTable, ASelectionRanges);
    ranges = narrowed.get();
  }
  result->FieldOptions()->SetUpdateFieldsOnPaste(source->FieldOptions()->UpdateFieldsOnPaste());
  // Factories set from outside go with the content; the default ones make
  // the same readers and writers for any model.
  auto* sourceApi = dynamic_cast<TdxInternalAPI*>(source->InternalAPI());
  auto* resultApi = dynamic_cast<TdxInternalAPI*>(result->InternalAPI());
  // Either cast gives null when the API object is of another class; the factories are then left as
  // CreateNew made them.
  if (sourceApi && resultApi) {
    resultApi->SetImporterFactory(sourceApi->ImporterFactorySet());
    resultApi->SetExporterFactory(sourceApi->ExporterFactorySet());
  }
  TdxDocumentModel* server = FDocumentServer ? FDocumentServer->DocumentModel() : nullptr;
  uint64_t variableHandler = 0;
  // Fields calculated during the copy ask the server's model for document variables. This handler
  // lives only as long as this method; the getters attach a TExportEventForwarding afterwards for
  // the export, so one request is not passed on twice.
  if (server)
    variableHandler = result->CalculateDocumentVariable().Add(
        [server](void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
          server->RaiseCalculateDocumentVariable(AArgs);
        });
  // The two guards below run after the return statement has handed over result, so they work on
  // the raw pointer and not on the unique_ptr.
  TdxDocumentModel* model = result.get();
  ScopeClose disconnect([model, server, variableHandler] {
    if (server)
      model->CalculateDocumentVariable().Remove(variableHandler);
  });
  model->BeginUpdate();
  // Guards are destroyed in reverse order: the update ends first and the variable handler goes
  // second, so a request raised by EndUpdate still reaches the server. Both also run if the
  // command throws.
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxDocumentModelCopyOptions options(ranges);
  options.SetParagraphNumerationCopyOptions(AParagraphNumerationCopyOptions);
  options.SetFormattingCopyOptions(AFormattingCopyOptions);
  options.SetDefaultPropertiesCopyOptions(FDefaultPropertiesCopyOptions);
  std::unique_ptr<TdxDocumentModelCopyCommand> command =
      source->CreateDocumentModelCopyCommand(ASourcePieceTable, model, &options);
  // These settings come partly from members and partly from arguments, and must all be made before
  // Execute.
  command->SetFixLastParagraph(FFixLastParagraph);
  command->SetSuppressFieldsUpdate(ASuppressFieldsUpdate);
  command->SetAllowCopyWholeFieldResult(FAllowCopyWholeFieldResult);
  command->Execute();
  return result;
}

std::unique_ptr<TdxSelectionRangeCollection>
TdxCopySelectionManager::ExcludePartialFieldCodes(TdxPieceTable* APieceTable,
                                                  TdxSelectionRangeCollection* ASelectionRanges) {
  // Read back in CreateDocumentModel when the command is set up, which happens after the ranges
  // are narrowed.
  FAllowCopyWholeFieldResult = false;
  auto result = std::make_unique<TdxSelectionRangeCollection>();
  const auto add = [&result](int32_t AFrom, int32_t AEnd) {
    result->Add(std::make_unique<TdxSelectionRange>(AFrom, AEnd - AFrom));
  };
  // True for a range that cuts across a field: it stays neither within the code nor within the
  // result, and does not cover the whole field. A position outside any field gives null and counts
  // as not cut.
  const auto partly = [](const TdxRunInfo& AInfo, const TdxField* AField) {
    return AField && !TdxFieldsOperation::IsFieldCodeTextAffectedOnly(AInfo, AField) &&
           !TdxFieldsOperation::IsFieldResultTextAffectedOnly(AInfo, AField) &&
           !TdxFieldsOperation::IsEntireFieldAffected(AInfo, AField);
  };
  for (int32_t i = 0; i < ASelectionRanges->Count(); ++i) {
    const TdxSelectionRange* range = (*ASelectionRanges)[i];
    int32_t start = range->From();
    int32_t end = range->From() + range->Length();
    std::unique_ptr<TdxRunInfo> info = APieceTable->FindRunInfo(range->From(), range->Length());
    const TdxField* first = APieceTable->FindFieldByRunIndex(info->NormalizedStart().RunIndex());
    if (partly(*info, first)) {
      // Keeps just the part of the result the range covers. With code from 10, result from 20 and
      // result end at 30, a range 15 to 40 adds 20 to 30.
      start = std::max(start, APieceTable->GetRunLogPosition(first->Result().Start()));
      end = std::min(end, APieceTable->GetRunLogPosition(first->Result().End()));
      if (start < end)
        add(start, end);
      // Goes on one position past the piece just handled: in the example 31, so a range ending
      // outside any field adds 31 to 40 as its second piece.
      start = end + 1;
    }
    const TdxField* last = APieceTable->FindFieldByRunIndex(info->NormalizedEnd().RunIndex());
    // The test uses the original range again, so one field can be cut at both ends. For 15 to 25
    // the first step added 20 to 25 and moved start to 26; end now becomes 10, start is not below
    // it, and nothing is added twice.
    if (partly(*info, last)) {
      end = APieceTable->GetRunLogPosition(last->Code().Start());
      if (start < end) {
        add(start, end);
        // The field's code is dropped but the selected part of its result is kept. With the same
        // field, 0 to 25 gives 0 to 10 and 20 to 25, while 0 to 15 stops before the result and
        // gives only 0 to 10.
        const int32_t resultStart = APieceTable->GetRunLogPosition(last->Result().Start());
        if (resultStart < range->End())
          add(resultStart, range->End());
      }
    } else {
      add(start, range->End());
    }
  }
  return result;
}

bool TdxCopySelectionManager::IsLastParagraphRunSelected(
    TdxPieceTable* APieceTable, TdxSelectionRangeCollection* ASelectionRanges) {
  // Searches from the back for the last range that is not empty; with none, the answer is false.
  const TdxSelectionRange* last = nullptr;
  for (int32_t i = ASelectionRanges->Count() - 1; i >= 0 && !last; --i)
    if ((*ASelectionRanges)[i]->Length() != 0)
      last = (*ASelectionRanges)[i];
  if (!last)
    return false;
  // The larger of the two ends, so a range with a negative length is measured by its later
  // position too.
  const int32_t position = std::max(last->From(), last->From() + last->Length());
  const int32_t index = APieceTable->FindParagraphIndexCore(position);
  const int32_t count = APieceTable->Paragraphs()->Count();
  // A negative index is a miss, and ~count is the miss beyond the last paragraph: with 5
  // paragraphs that is -6. Any other miss counts as not selected.
  if (index == ~count)
    return true;
  if (index < 0)
    return false;
  auto* paragraph = APieceTable->Paragraphs()->GetItem(index);
  // The end of the selection must fall on a paragraph boundary. If a paragraph covers 0 to 9, a
  // selection of 0 to 10 ends at the start of the next one and so includes the mark; one of 0 to 7
  // does not.
  return position == paragraph->LogPosition() || position == paragraph->EndLogPosition() + 1;
}

// ---- Formats ------------------------------------------------------------------------

String TdxCopySelectionManager::GetRtfText(TdxPieceTable* APieceTable,
                                           TdxSelectionRangeCollection* ASelectionRanges,
                                           TdxRtfDocumentExporterOptions* AOptions,
                                           bool AForceRaiseBeforeExport,
                                           bool AForceRaiseAfterExport) {
  try {
    // Asked of the source and the original ranges, before the copy, because the exporter sees only
    // the temporary model and has to be told.
    const bool notSelected = !IsLastParagraphRunSelected(APieceTable, ASelectionRanges);
    std::unique_ptr<TdxDocumentModel> model =
        CreateDocumentModel(P::CopyIfWholeSelected, Fmt::UseDestinationStyles, APieceTable,
                            ASelectionRanges, true, nullptr);
    TExportEventForwarding forwarding(FDocumentServer.Get(), model.get());
    return model->InternalAPI()->GetDocumentContentText(
        TdxRichEditDocumentFormat::Rtf, AOptions,
        {notSelected, FKeepFieldCodeViewState, AForceRaiseBeforeExport, AForceRaiseAfterExport});
  } catch (const std::exception&) {
    // A failed copy or export looks the same as empty content, and CopyDocumentRange then leaves
    // this format out and goes on with the others.
    return String();
  }
}

String
TdxCopySelectionManager::GetPlainText(TdxPieceTable* APieceTable,
                                      TdxSelectionRangeCollection* ASelectionRanges,
                                      TdxPlainTextDocumentExporterOptions* AOptions,
                                      const TdxRichEditTextFragmentOptions* ATextFragmentOptions) {
  try {
    // Unlike the RTF path, numbering is copied even for partly selected paragraphs, and the
    // caller's fragment options decide whether the ranges are narrowed.
    std::unique_ptr<TdxDocumentModel> model =
        CreateDocumentModel(P::CopyAlways, Fmt::UseDestinationStyles, APieceTable, ASelectionRanges,
                            true, ATextFragmentOptions);
    TExportEventForwarding forwarding(FDocumentServer.Get(), model.get());
    return model->InternalAPI()->GetDocumentContentText(TdxRichEditDocumentFormat::PlainText,
                                                        AOptions);
  } catch (const std::exception&) {
    return String();
  }
}

std::vector<uint8_t>
TdxCopySelectionManager::GetOpenXmlBytes(TdxPieceTable* APieceTable,
                                         TdxSelectionRangeCollection* ASelectionRanges,
                                         TdxOpenXmlDocumentExporterOptions* AOptions) {
  // Fields may update during this copy, and nothing is caught here: a failure reaches the caller
  // as an exception, not as an empty result.
  std::unique_ptr<TdxDocumentModel> model = CreateDocumentModel(
      P::CopyAlways, Fmt::UseDestinationStyles, APieceTable, ASelectionRanges, false, nullptr);
  TExportEventForwarding forwarding(FDocumentServer.Get(), model.get());
  return model->InternalAPI()->GetDocumentContentBytes(TdxRichEditDocumentFormat::OpenXml,
                                                       AOptions);
}

String TdxCopySelectionManager::GetSuppressStoreImageSizeCollection(
    TdxPieceTable* APieceTable, TdxSelectionRangeCollection* ASelectionRanges) {
  std::unique_ptr<TdxDocumentModel> model =
      CreateDocumentModel(P::CopyIfWholeSelected, Fmt::UseDestinationStyles, APieceTable,
                          ASelectionRanges, false, nullptr);
  TdxPieceTable* pieceTable = model->ActivePieceTable();
  std::string result;
  for (int32_t i = 0; i < pieceTable->Runs()->Count(); ++i) {
    auto picture = dynamic_cast<TdxInlinePictureRun*>(pieceTable->Runs()->GetItem(i));
    // Only pictures whose image is marked SuppressStore are listed, in run order. The list carries
    // no run index, so a reader can match entries by order alone.
    if (!picture || !picture->Image()->SuppressStore())
      continue;
    // The separator goes in front of every entry but the first. Two pictures scaled 50 by 50 and
    // 100 by 75 give "50,50;100,75".
    if (!result.empty())
      result += ';';
    result += ScaleText(picture->ScaleX()) + ',' + ScaleText(picture->ScaleY());
  }
  return FromAscii(result);
}

// ---- The clipboard -------------------------------------------------------------------

void TdxCopySelectionManager::CopyDocumentRange(TdxPieceTable* APieceTable,
                                                TdxSelectionRangeCollection* ASelectionRanges) {
  // Tests the first range only, and returns before the data object is opened.
  if (!ASelectionRanges || ASelectionRanges->Count() == 0 || (*ASelectionRanges)[0]->Length() <= 0)
    return;
  TdxDataObject dataObject;
  const TdxDefaultPropertiesCopyOptions remembered = FDefaultPropertiesCopyOptions;
  // Puts the member back on every way out, including an exception from the picture-size step,
  // which unlike the two text getters does not catch its own.
  ScopeClose restore([this, remembered] { FDefaultPropertiesCopyOptions = remembered; });
  dataObject.Open();
  ScopeClose close([&dataObject] { dataObject.Close(); });
  // Has to precede the getters, since CreateDocumentModel reads the member each time it builds a
  // model.
  FDefaultPropertiesCopyOptions = TdxDefaultPropertiesCopyOptions::Always;
  {
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    // A selection that stops inside its last paragraph leaves that
    // paragraph's mark out, so pasting does not add a paragraph.
    options->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::SelectedOnly);
    const String rtf = GetRtfText(APieceTable, ASelectionRanges, options.get(), true, true);
    if (!rtf.empty()) {
      // RTF goes out as bytes in the default ANSI encoding, and the same bytes serve both RTF
      // formats.
      const std::vector<uint8_t> bytes =
          TdxDocumentImporterOptions::DefaultAnsiEncoding().GetBytes(rtf);
      dataObject.SetData(ClipboardFormat::Rtf, bytes);
      dataObject.SetData(ClipboardFormat::RtfWithoutObjects, bytes);
    }
  }
  const String text = GetPlainText(APieceTable, ASelectionRanges, nullptr, nullptr);
  if (!text.empty())
    dataObject.SetData(ClipboardFormat::UnicodeText, text);
  // Empty when no copied picture has its storing suppressed, and the format is then not offered at
  // all.
  const String sizes = GetSuppressStoreImageSizeCollection(APieceTable, ASelectionRanges);
  if (!sizes.empty())
    dataObject.SetData(ClipboardFormat::SuppressStoreImageSize, sizes);
}

} // namespace zendrel

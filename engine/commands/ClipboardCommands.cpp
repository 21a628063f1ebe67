#include "engine/commands/ClipboardCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/commands/DeleteCommands.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/server/DocumentServer.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "platform/text/Uri.h"

namespace zendrel {

// ---- Copy ----

void TdxCopySelectionCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      model->Selection()->GetSortedSelectionCollection();
  TdxCopySelectionManager manager(dynamic_cast<IdxRichEditDocumentServer*>(InnerControl()));
  manager.CopyDocumentRange(ActivePieceTable(), ranges.get());
}

void TdxCopySelectionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetChecked(false);
  ApplyCommandsRestriction(AState, Options()->Behavior()->Copy(),
                           DocumentModel()->Selection()->Length() >= 1);
}

// ---- Cut ----

void TdxCutSelectionCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxCopySelectionCommand>(Control()));
  Commands().Add(std::make_unique<TdxDeleteNonEmptySelectionCommand>(Control()));
}

void TdxCutSelectionCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxMultiCommand::UpdateUIState(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->Cut(), AState->Enabled());
}

// ---- Saved content ----

void TdxCopyAndSaveContentCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      model->Selection()->GetSortedSelectionCollection();
  TdxCopySelectionManager manager(dynamic_cast<IdxRichEditDocumentServer*>(InnerControl()));
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  // As a copy: the last paragraph's mark comes along only when selected.
  options->SetExportFinalParagraphMark(TdxExportFinalParagraphMark::SelectedOnly);
  FRtfText = manager.GetRtfText(ActivePieceTable(), ranges.get(), options.get(), true, true);
  FSuppressStoreImageSizeCollection =
      manager.GetSuppressStoreImageSizeCollection(ActivePieceTable(), ranges.get());
}

void TdxCopyAndSaveContentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(true);
  AState->SetVisible(true);
  AState->SetChecked(false);
}

namespace {

// Reads what a copy-and-save command kept instead of the clipboard.
class TdxPieceTablePasteSavedContentCommand : public TdxPieceTablePasteRtfTextCommand {
public:
  TdxPieceTablePasteSavedContentCommand(TdxPieceTable* APieceTable,
                                        TdxCopyAndSaveContentCommand* ACopyCommand)
      : TdxPieceTablePasteRtfTextCommand(APieceTable), FCopyCommand(ACopyCommand) {}
  bool IsDataAvailable() override { return FCopyCommand && !FCopyCommand->RtfText().empty(); }

protected:
  String GetSizeListText() override {
    return FCopyCommand ? FCopyCommand->SuppressStoreImageSizeCollection() : String();
  }
  std::unique_ptr<TdxClipboardStringContent> GetPasteContent() override {
    if (!IsDataAvailable())
      return nullptr;
    return std::make_unique<TdxClipboardStringContent>(FCopyCommand->RtfText());
  }

private:
  TdxCopyAndSaveContentCommand* FCopyCommand;
};

} // namespace

bool TdxPasteSavedContentCommand::IsDataAvailable() {
  return FCopyCommand && !FCopyCommand->RtfText().empty();
}

std::unique_ptr<TdxPieceTablePasteRtfTextCommand>
TdxPasteSavedContentCommand::CreateInnerCommand() {
  return std::make_unique<TdxPieceTablePasteSavedContentCommand>(ActivePieceTable(), FCopyCommand);
}

// ---- One format ----

TdxPasteContentCommandBase::TdxPasteContentCommandBase(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl), FPasteSource(new TdxEmptyPasteSource) {}

TdxPasteContentCommandBase::~TdxPasteContentCommandBase() = default;

void TdxPasteContentCommandBase::SetPasteSource(IdxPasteSource* AValue) {
  FPasteSource =
      AValue ? IntfPtr<IdxPasteSource>(AValue) : IntfPtr<IdxPasteSource>(new TdxEmptyPasteSource);
}

void TdxPasteContentCommandBase::ExecuteCore() {
  CheckExecutedAtUIThread();
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([model] { model->EndUpdate(); });
  ChangeModel();
}

void TdxPasteContentCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetEnabled(IsContentEditable() && IsDataAvailable());
  AState->SetVisible(true);
  AState->SetChecked(false);
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

bool TdxPasteRtfTextCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::Rtf);
}

std::unique_ptr<TdxPieceTablePasteRtfTextCommand> TdxPasteRtfTextCommand::CreateInnerCommand() {
  return std::make_unique<TdxPieceTablePasteRtfTextCommand>(ActivePieceTable());
}

void TdxPasteRtfTextCommand::ChangeModel() {
  std::unique_ptr<TdxPieceTablePasteRtfTextCommand> command = CreateInnerCommand();
  command->SetPasteSource(PasteSource());
  command->SetForceInsertFloatingObjectAtParagraphStart(true);
  command->Execute();
}

bool TdxPasteHtmlTextCommand::IsDataAvailable() {
  return PieceTablePasteHtmlCommandClass() && PasteSource()->ContainsData(ClipboardFormat::Html);
}

void TdxPasteHtmlTextCommand::ChangeModel() {
  const TdxPieceTablePasteHtmlCommandFactory factory = PieceTablePasteHtmlCommandClass();
  if (!factory)
    return;
  std::unique_ptr<TdxPieceTablePasteContentConvertedToDocumentModelCommandBase> command =
      factory(ActivePieceTable());
  command->SetPasteSource(PasteSource());
  command->Execute();
}

bool TdxPastePlainTextCommand::IsDataAvailable() {
  IdxPasteSource* source = PasteSource();
  return source->ContainsData(ClipboardFormat::UnicodeText) ||
         source->ContainsData(ClipboardFormat::Text) ||
         source->ContainsData(ClipboardFormat::OemText);
}

void TdxPastePlainTextCommand::ChangeModel() {
  IdxPasteSource* source = PasteSource();
  String text = source->ContainsData(ClipboardFormat::UnicodeText)
                    ? source->GetDataAsText(ClipboardFormat::UnicodeText)
                    : source->GetDataAsText(ClipboardFormat::Text);
  if (text.empty())
    return;
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t position = selection->End();
  ActivePieceTable()->InsertPlainText(position, text, false);
  // The caret goes after what was pasted.
  const int32_t end = position + static_cast<int32_t>(text.size());
  selection->SetStart(end);
  selection->SetEnd(end);
}

// ---- Pictures ----

bool TdxPasteImageCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::Bitmap);
}

std::unique_ptr<TdxOfficeImage> TdxPasteImageCommand::GetImage() {
  std::vector<uint8_t> bytes = PasteSource()->GetData(ClipboardFormat::Bitmap);
  if (bytes.empty())
    return nullptr;
  MemoryStream stream(std::move(bytes));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  // A picture whose pixels do not read is no picture.
  if (image && (image->SizeInPixels().cx <= 0 || image->SizeInPixels().cy <= 0))
    return nullptr;
  return image;
}

int32_t TdxPasteImageCommand::CalculateScale(TSize ASize, const TRect& ABounds) {
  auto side = [](int32_t ALength, int32_t ABound) {
    return ALength <= ABound || ALength <= 0 ? 1.0 : static_cast<double>(ABound) / ALength;
  };
  const double scale = std::min(side(ASize.cx, ABounds.Width()), side(ASize.cy, ABounds.Height()));
  return std::max(1, static_cast<int32_t>(std::trunc(100.0 * scale)));
}

int32_t TdxPasteImageCommand::CalculateImageScale(TdxOfficeImage* AImage, const TRect& ABounds) {
  const TSize pixels = AImage->SizeInPixels();
  const bool emf = AImage->RawFormat() == TdxOfficeImageFormat::Emf;
  const float dpiX = emf ? 96.0f : AImage->HorizontalResolution();
  const float dpiY = emf ? 96.0f : AImage->VerticalResolution();
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  const TSize size{converter->PixelsToLayoutUnits(pixels.cx, dpiX),
                   converter->PixelsToLayoutUnits(pixels.cy, dpiY)};
  return CalculateScale(size, ABounds);
}

TRect TdxPasteImageCommand::GetCaretColumnBounds() {
  const TRect unbounded{0, 0, 2147483647, 2147483647};
  TdxRichEditView* view = InnerControl() ? InnerControl()->ActiveView() : nullptr;
  TdxCaretPosition* caret = view ? view->CaretPosition() : nullptr;
  if (!caret || !caret->Update(TdxDocumentLayoutDetailsLevel::Column))
    return unbounded;
  TdxColumn* column = caret->LayoutPosition()->Column();
  return column ? column->Bounds() : unbounded;
}

bool TdxPasteImageCommand::InsertImageInBounds(std::unique_ptr<TdxOfficeImage>& AImage,
                                               const TRect& ABounds) {
  if (!AImage || !IsCapabilityAllowed(DocumentModel()->DocumentCapabilities()->InlinePictures()))
    return false;
  const int32_t scale = CalculateImageScale(AImage.get(), ABounds);
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t position = selection->End();
  ActivePieceTable()->InsertInlinePicture(position, AImage, scale, scale, false);
  selection->SetStart(position + 1);
  selection->SetEnd(position + 1);
  return true;
}

void TdxPasteImageCommand::ChangeModel() {
  std::unique_ptr<TdxOfficeImage> image = GetImage();
  InsertImageInBounds(image, GetCaretColumnBounds());
}

bool TdxPasteMetafileCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::EnhancedMetafile);
}

// ---- Dropped files ----

std::vector<String> GetDroppedFileNames(IdxPasteSource* APasteSource) {
  std::vector<String> result;
  const std::vector<uint8_t> bytes = APasteSource->GetData(ClipboardFormat::FileDrop);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
      ++end;
    const uint8_t* lineStart = bytes.data() + start;
    const size_t lineLength = end - start;
    start = end + 1;
    // Comments and blank lines carry no file.
    if (lineLength == 0 || *lineStart == '#')
      continue;
    // Another program may put any bytes on the clipboard: a line that is not
    // UTF-8 names no file we could open, and the others still count.
    String line;
    try {
      line = TextEncoding::UTF8().GetString(lineStart, lineLength);
    } catch (const EEncodingError&) {
      continue;
    }
    const Uri uri(line);
    if (uri.Scheme() != u"file")
      continue;
    const String fileName = uri.LocalPath();
    if (!fileName.empty() && IsRegularFile(fileName))
      result.push_back(fileName);
  }
  return result;
}

bool TdxPasteImagesFromFilesCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::FileDrop);
}

void TdxPasteImagesFromFilesCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxPasteContentCommandBase::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, DocumentModel()->DocumentCapabilities()->InlinePictures(), AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

void TdxPasteImagesFromFilesCommand::ChangeModel() {
  TdxPasteImageCommand inserter(Control());
  const TRect bounds = inserter.GetCaretColumnBounds();
  for (const String& fileName : GetDroppedFileNames(PasteSource())) {
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(fileName, ReaderLimits::DroppedFileBytes, bytes))
      continue;
    MemoryStream stream(std::move(bytes));
    std::unique_ptr<TdxOfficeImage> image;
    try {
      image = TdxOfficeImage::CreateImage(stream);
    } catch (const Exception&) {
      continue;
    }
    if (!image || image->SizeInPixels().cx <= 0 || image->SizeInPixels().cy <= 0)
      continue;
    image->SetUri(fileName);
    inserter.InsertImageInBounds(image, bounds);
  }
}

bool TdxPasteLoadDocumentFromFileCommand::CanLoadFile(const String& AFileName) {
  return DocumentModel()->AutodetectDocumentFormat(AFileName, false) !=
         TdxRichEditDocumentFormat::Undefined;
}

bool TdxPasteLoadDocumentFromFileCommand::IsDataAvailable() {
  if (!PasteSource()->ContainsData(ClipboardFormat::FileDrop))
    return false;
  const std::vector<String> files = GetDroppedFileNames(PasteSource());
  return files.size() == 1 && CanLoadFile(files[0]);
}

void TdxPasteLoadDocumentFromFileCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  ChangeModel();
}

void TdxPasteLoadDocumentFromFileCommand::ChangeModel() {
  const std::vector<String> files = GetDroppedFileNames(PasteSource());
  auto* server = dynamic_cast<TdxInnerRichEditDocumentServer*>(InnerControl());
  if (files.size() != 1 || !server || !InnerControl()->CanCloseExistingDocument())
    return;
  try {
    // The server keeps the document it had when the file does not read.
    server->LoadDocument(files[0]);
  } catch (const Exception& AError) {
    if (IdxFileDialogService* service = FileDialogService())
      service->ShowErrorMessage(files[0] + u": " + AError.Message());
  }
}

// ---- HTML ----

namespace {

TdxPasteHtmlTextCommandFactory& HtmlCommandFactory() {
  static TdxPasteHtmlTextCommandFactory factory;
  return factory;
}

} // namespace

void SetPasteHtmlTextCommandClass(TdxPasteHtmlTextCommandFactory AFactory) {
  HtmlCommandFactory() = std::move(AFactory);
}

const TdxPasteHtmlTextCommandFactory& PasteHtmlTextCommandClass() {
  return HtmlCommandFactory();
}

// ---- The first format that pastes ----

TdxPasteSelectionCoreCommand::TdxPasteSelectionCoreCommand(IdxRichEditControl* AControl,
                                                           IdxPasteSource* APasteSource)
    : TdxMultiCommand(AControl), FPasteSource(APasteSource) {
  if (!FPasteSource)
    FPasteSource = IntfPtr<IdxPasteSource>(new TdxEmptyPasteSource);
}

TdxPasteSelectionCoreCommand::~TdxPasteSelectionCoreCommand() = default;

void TdxPasteSelectionCoreCommand::SetFormat(TdxRichEditDocumentFormat AValue) {
  if (FFormat == AValue)
    return;
  FFormat = AValue;
  Commands().Clear();
  CreateCommands();
}

void TdxPasteSelectionCoreCommand::AddCommand(
    std::unique_ptr<TdxPasteContentCommandBase> ACommand) {
  if (FFormat != TdxRichEditDocumentFormat::Undefined && ACommand->GetFormat() != FFormat)
    return;
  ACommand->SetPasteSource(FPasteSource.Get());
  Commands().Add(std::unique_ptr<TdxCommand>(ACommand.release()));
}

void TdxPasteSelectionCoreCommand::AddHtmlCommand() {
  if (const TdxPasteHtmlTextCommandFactory& factory = PasteHtmlTextCommandClass()) {
    if (std::unique_ptr<TdxPasteContentCommandBase> command = factory(Control()))
      AddCommand(std::move(command));
  } else if (PieceTablePasteHtmlCommandClass()) {
    AddCommand(std::make_unique<TdxPasteHtmlTextCommand>(Control()));
  }
}

void TdxPasteSelectionCoreCommand::CreateCommands() {
  // Content copied from a browser or a spreadsheet reads best as HTML.
  if (FPasteSource->ContainsData(ClipboardFormat::XmlSpreadsheet) ||
      FPasteSource->ContainsData(ClipboardFormat::MsSourceUrl)) {
    AddHtmlCommand();
    AddCommand(std::make_unique<TdxPasteRtfTextCommand>(Control()));
  } else {
    AddCommand(std::make_unique<TdxPasteRtfTextCommand>(Control()));
    AddHtmlCommand();
  }
  AddCommand(std::make_unique<TdxPastePlainTextCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteImageCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteMetafileCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteImagesFromFilesCommand>(Control()));
}

bool TdxPasteSelectionCoreCommand::ExecuteSubCommand(TdxCommand* ACommand,
                                                     IdxCommandUIState* AState) {
  try {
    ACommand->ForceExecute(AState);
    return true;
  } catch (const Exception&) {
    // Content that does not read changes nothing: the next format is tried.
    return false;
  }
}

TdxPasteDataObjectCoreCommand::TdxPasteDataObjectCoreCommand(IdxRichEditControl* AControl,
                                                             IdxDataObject* ADataObject)
    : TdxPasteSelectionCoreCommand(AControl, new TdxDataObjectPasteSource(ADataObject)) {}

IdxDataObject* TdxPasteDataObjectCoreCommand::DataObject() const {
  return static_cast<TdxDataObjectPasteSource*>(PasteSource())->DataObject();
}

void TdxPasteDataObjectCoreCommand::CreateCommands() {
  AddCommand(std::make_unique<TdxPasteLoadDocumentFromFileCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteRtfTextCommand>(Control()));
  AddCommand(std::make_unique<TdxPastePlainTextCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteImageCommand>(Control()));
  AddCommand(std::make_unique<TdxPasteImagesFromFilesCommand>(Control()));
}

// ---- Paste ----

TdxPasteSelectionCommand::TdxPasteSelectionCommand(IdxRichEditControl* AControl)
    : TdxRichEditMenuItemSimpleCommand(AControl),
      FCore(std::make_unique<TdxPasteSelectionCoreCommand>(AControl, new TdxClipboardPasteSource)) {
}

TdxPasteSelectionCommand::~TdxPasteSelectionCommand() = default;

TdxRichEditDocumentFormat TdxPasteSelectionCommand::Format() const {
  return FCore->Format();
}

void TdxPasteSelectionCommand::SetFormat(TdxRichEditDocumentFormat AValue) {
  FCore->SetFormat(AValue);
}

void TdxPasteSelectionCommand::UpdateUIState(IdxCommandUIState* AState) {
  std::unique_ptr<IdxCommandUIState> core = FCore->CreateDefaultCommandUIState();
  FCore->UpdateUIState(core.get());
  if (core->Enabled() && core->Visible()) {
    AState->SetEnabled(true);
    AState->SetVisible(true);
    ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->Paste(), true);
    ApplyDocumentProtectionToSelectedCharacters(AState);
  } else {
    AState->SetEnabled(false);
    ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->Paste(), false);
  }
  AState->SetChecked(core->Checked());
}

void TdxPasteSelectionCommand::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  ScopeClose notifyEnd([&] { NotifyEndCommandExecution(AState); });
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  TdxDocumentModel* model = DocumentModel();
  TdxHistoryTransaction transaction(model->History());
  TdxSelection* selection = model->Selection();
  if (selection->Length() > 0) {
    model->BeginUpdate();
    ScopeClose end([model] { model->EndUpdate(); });
    TdxPieceTable* pieceTable = ActivePieceTable();
    const int32_t start = selection->NormalizedStart();
    const int32_t length = selection->NormalizedEnd() - start;
    const bool last = selection->NormalizedEnd() > pieceTable->DocumentEndLogPosition();
    pieceTable->DeleteContent(start, length, last);
    selection->ClearMultiSelection(0);
    selection->SetStart(start);
    selection->SetEnd(start);
  }
  FCore->ForceExecute(AState);
}

} // namespace zendrel

// Copy, cut and paste through the clipboard: the copy command puts the
// selection on it (RTF under both RTF names, plain text, the image sizes);
// paste tries the formats in a fixed order and takes the first one that
// is there and inserts without error, in one undo step with the deletion
// of a selection it replaces. The per-format commands (RTF, HTML once its
// reader registers its command, plain text, pictures, picture files and a
// dropped document file) also read a dropped data object through the paste
// source they are given; the saved-content pair carries a drag's selection
// as RTF from before its deletion to the drop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxDataObject;
class IdxPasteSource;
class TdxOfficeImage;
class TdxPieceTablePasteRtfTextCommand;

class TdxCopySelectionCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxCopySelectionCommand, CopySelection, CopySelection, u"Edit\\Copy.png")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Copy, then delete the selection.
class TdxCutSelectionCommand : public TdxMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxCutSelectionCommand, CutSelection, CutSelection, u"Edit\\Cut.png")

public:
  using TdxMultiCommand::TdxMultiCommand;
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void CreateCommands() override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable;
  }
};

// The selection saved as RTF (with its final paragraph mark) and its image
// sizes, for a paste later in the same command.
class TdxCopyAndSaveContentCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxCopyAndSaveContentCommand, None, InternalError, u"")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;
  const String& RtfText() const { return FRtfText; }
  const String& SuppressStoreImageSizeCollection() const {
    return FSuppressStoreImageSizeCollection;
  }

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  String FRtfText;
  String FSuppressStoreImageSizeCollection;
};

// One clipboard format pasted at the selection's end, in one model update.
class TdxPasteContentCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  explicit TdxPasteContentCommandBase(IdxRichEditControl* AControl);
  ~TdxPasteContentCommandBase() override;

  IdxPasteSource* PasteSource() const { return FPasteSource.Get(); }
  // Nil goes back to an empty source.
  void SetPasteSource(IdxPasteSource* AValue);
  virtual TdxRichEditDocumentFormat GetFormat() const = 0;
  virtual bool IsDataAvailable() = 0;

protected:
  virtual void ChangeModel() = 0;
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  IntfPtr<IdxPasteSource> FPasteSource;
};

class TdxPasteRtfTextCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteRtfTextCommand, None, PasteRtfText, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override { return TdxRichEditDocumentFormat::Rtf; }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
  // The piece-table paste that reads the RTF.
  virtual std::unique_ptr<TdxPieceTablePasteRtfTextCommand> CreateInnerCommand();
};

// The content a copy-and-save command saved, not the clipboard's.
class TdxPasteSavedContentCommand : public TdxPasteRtfTextCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteSavedContentCommand, None, InternalError, u"")

public:
  // ACopyCommand stays the caller's.
  TdxPasteSavedContentCommand(IdxRichEditControl* AControl,
                              TdxCopyAndSaveContentCommand* ACopyCommand)
      : TdxPasteRtfTextCommand(AControl), FCopyCommand(ACopyCommand) {}
  bool IsDataAvailable() override;

protected:
  std::unique_ptr<TdxPieceTablePasteRtfTextCommand> CreateInnerCommand() override;

private:
  TdxCopyAndSaveContentCommand* FCopyCommand;
};

class TdxPastePlainTextCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPastePlainTextCommand, None, PastePlainText, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override {
    return TdxRichEditDocumentFormat::PlainText;
  }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
};

// A picture ("Bitmap": its encoded bytes), shrunk to fit the caret's
// column, never enlarged.
class TdxPasteImageCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteImageCommand, None, PasteImage, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override {
    return TdxRichEditDocumentFormat::Undefined;
  }
  bool IsDataAvailable() override;
  // The percentage that fits ASize into ABounds: 100 when it fits, else
  // the whole percentage of the tighter side.
  static int32_t CalculateScale(TSize ASize, const TRect& ABounds);
  // The caret's column in layout units; unbounded when the caret is on no
  // column.
  TRect GetCaretColumnBounds();
  // False, and nothing inserted, without a picture or where inline
  // pictures are not allowed.
  bool InsertImageInBounds(std::unique_ptr<TdxOfficeImage>& AImage, const TRect& ABounds);

protected:
  void ChangeModel() override;
  // Nil when the source holds no picture that reads.
  virtual std::unique_ptr<TdxOfficeImage> GetImage();
  int32_t CalculateImageScale(TdxOfficeImage* AImage, const TRect& ABounds);
};

// The window system offers no metafiles: never available here.
class TdxPasteMetafileCommand : public TdxPasteImageCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteMetafileCommand, None, PasteMetafile, u"")

public:
  using TdxPasteImageCommand::TdxPasteImageCommand;
  bool IsDataAvailable() override;
};

// The local regular files of a dropped URI list ("FileDrop"), one per line;
// other URIs, folders and devices are left out.
std::vector<String> GetDroppedFileNames(IdxPasteSource* APasteSource);

// Each dropped file that is a picture, in the caret's column.
class TdxPasteImagesFromFilesCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteImagesFromFilesCommand, None, PasteImagesFromFiles, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override {
    return TdxRichEditDocumentFormat::Undefined;
  }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// One dropped document file opens in place of the document, through the
// server's load (the document stays as it was when the file does not
// read); a failure is shown to the user.
class TdxPasteLoadDocumentFromFileCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteLoadDocumentFromFileCommand, None, PasteImagesFromFiles, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override {
    return TdxRichEditDocumentFormat::Undefined;
  }
  bool IsDataAvailable() override;
  bool CanLoadFile(const String& AFileName);

protected:
  // Outside a model update: the load replaces the document.
  void ExecuteCore() override;
  void ChangeModel() override;
};

// "HTML Format": the clipboard's HTML through the piece-table paste the
// HTML reader registers; never available without one.
class TdxPasteHtmlTextCommand : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxPasteHtmlTextCommand, None, PasteHtmlText, u"")

public:
  using TdxPasteContentCommandBase::TdxPasteContentCommandBase;
  TdxRichEditDocumentFormat GetFormat() const override { return TdxRichEditDocumentFormat::Html; }
  bool IsDataAvailable() override;

protected:
  void ChangeModel() override;
};

// Makes the HTML paste command; unset, the general paste uses
// TdxPasteHtmlTextCommand when the HTML reader registered its piece-table
// paste.
using TdxPasteHtmlTextCommandFactory =
    std::function<std::unique_ptr<TdxPasteContentCommandBase>(IdxRichEditControl*)>;
void SetPasteHtmlTextCommandClass(TdxPasteHtmlTextCommandFactory AFactory);
const TdxPasteHtmlTextCommandFactory& PasteHtmlTextCommandClass();

// The first format of the source that pastes.
class TdxPasteSelectionCoreCommand : public TdxMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteSelectionCoreCommand, None, PasteSelection, u"")

public:
  TdxPasteSelectionCoreCommand(IdxRichEditControl* AControl, IdxPasteSource* APasteSource);
  ~TdxPasteSelectionCoreCommand() override;

  IdxPasteSource* PasteSource() const { return FPasteSource.Get(); }
  TdxRichEditDocumentFormat Format() const { return FFormat; }
  // Limits the paste to one format (Undefined: any).
  void SetFormat(TdxRichEditDocumentFormat AValue);

protected:
  void CreateCommands() override;
  // A format that raises gives way to the next one.
  bool ExecuteSubCommand(TdxCommand* ACommand, IdxCommandUIState* AState) override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteFirstAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
  void AddCommand(std::unique_ptr<TdxPasteContentCommandBase> ACommand);
  // The HTML paste, when one is registered.
  void AddHtmlCommand();

private:
  IntfPtr<IdxPasteSource> FPasteSource;
  TdxRichEditDocumentFormat FFormat = TdxRichEditDocumentFormat::Undefined;
};

// A drop: the formats of a data object (no HTML: a drop from a browser
// comes as RTF or text).
class TdxPasteDataObjectCoreCommand : public TdxPasteSelectionCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteDataObjectCoreCommand, None, PasteSelection, u"")

public:
  TdxPasteDataObjectCoreCommand(IdxRichEditControl* AControl, IdxDataObject* ADataObject);
  IdxDataObject* DataObject() const;

protected:
  void CreateCommands() override;
};

// Paste from the clipboard: a selection it replaces is deleted first, both
// in one undo step.
class TdxPasteSelectionCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxPasteSelectionCommand, PasteSelection, PasteSelection,
                        u"Edit\\Paste.png")

public:
  explicit TdxPasteSelectionCommand(IdxRichEditControl* AControl);
  ~TdxPasteSelectionCommand() override;

  TdxRichEditDocumentFormat Format() const;
  void SetFormat(TdxRichEditDocumentFormat AValue);
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState*) override {}

private:
  std::unique_ptr<TdxPasteSelectionCoreCommand> FCore;
};

} // namespace zendrel

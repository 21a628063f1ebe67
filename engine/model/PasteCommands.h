// Pasting: clipboard content of one format is read into an intermediate
// document model, which is then inserted at the selection's end of the
// target piece table through the copy machinery. The base classes carry the
// steps every pasted format shares; the RTF paste reads its text through the
// registered RTF reader. Also the command that applies an autocorrect
// replacement.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/model/PieceTableCommands.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxPasteSource;
class IdxSpellCheckerAutoCorrectCustomRule;
class TdxClipboardStringContent;
class TdxDocumentModel;
class TdxPieceTable;
class TdxPieceTableInsertContentConvertedToDocumentModelCommand;
enum class TdxRichEditInsertOptions : uint8_t;

// A command on a piece table of the full model.
class TdxPieceTableCommand : public TdxCustomPieceTableCommand {
public:
  explicit TdxPieceTableCommand(TdxPieceTable* APieceTable);

  TdxDocumentModel* DocumentModel() const;
  TdxPieceTable* PieceTable() const;
};

// Reads one clipboard format from its paste source (an empty source until
// the caller sets one).
class TdxPieceTablePasteContentCommand : public TdxPieceTableCommand {
public:
  explicit TdxPieceTablePasteContentCommand(TdxPieceTable* APieceTable);
  ~TdxPieceTablePasteContentCommand() override;

  IdxPasteSource* PasteSource() const { return FPasteSource.Get(); }
  // Nil goes back to the empty source.
  void SetPasteSource(IdxPasteSource* AValue);

  virtual TdxRichEditDocumentFormat Format() const = 0;
  // Whether the paste source holds the command's format.
  virtual bool IsDataAvailable() = 0;

protected:
  // The insertion the paste runs reports its own changes.
  void PrepareExecution() override {}
  void PrepareChangeRange() override {}
  void ReportChanges() override {}

private:
  IntfPtr<IdxPasteSource> FPasteSource;
};

class TdxPieceTablePasteContentConvertedToDocumentModelCommandBase
    : public TdxPieceTablePasteContentCommand {
public:
  // With the model's copy-and-paste insert options.
  explicit TdxPieceTablePasteContentConvertedToDocumentModelCommandBase(TdxPieceTable* APieceTable);
  TdxPieceTablePasteContentConvertedToDocumentModelCommandBase(
      TdxPieceTable* APieceTable, TdxRichEditInsertOptions AInsertOptions);

  bool CopyBetweenInternalModels() const { return FCopyBetweenInternalModels; }
  void SetCopyBetweenInternalModels(bool AValue) { FCopyBetweenInternalModels = AValue; }
  bool ForceInsertFloatingObjectAtParagraphStart() const {
    return FForceInsertFloatingObjectAtParagraphStart;
  }
  void SetForceInsertFloatingObjectAtParagraphStart(bool AValue) {
    FForceInsertFloatingObjectAtParagraphStart = AValue;
  }
  bool PasteFromIE() const { return FPasteFromIE; }
  void SetPasteFromIE(bool AValue) { FPasteFromIE = AValue; }
  TdxRichEditInsertOptions InsertOptions() const { return FInsertOptions; }

  // Reads the scales of pictures whose data was not stored (pairs "x,y"
  // separated by ";", see TdxCopySelectionManager) into the not-stored
  // inline pictures of AModel, in run order. An entry that is not a number
  // leaves that scale as it is; pictures beyond the list keep theirs.
  static void ApplySuppressedImageSizesTo(TdxDocumentModel* AModel, const String& ASizeListText);

protected:
  void ExecuteCore() override;

  // Nil when the source holds nothing to paste.
  virtual std::unique_ptr<TdxDocumentModel> CreateSourceModel(const String& ASizeListText) = 0;
  virtual std::unique_ptr<TdxPieceTableInsertContentConvertedToDocumentModelCommand>
  CreateInsertCommand(int32_t ALogPosition, TdxDocumentModel* ASourceModel,
                      bool ASuppressFieldsUpdate, bool APasteFromIE);
  virtual String GetSizeListText() { return String(); }
  virtual void PasteContent(TdxDocumentModel* ASourceModel, int32_t ALogPosition);
  virtual void ApplySuppressedImageSizes(TdxDocumentModel* ASourceModel,
                                         const String& ASizeListText);
  // Section properties come along only when the pasted content ends with an
  // empty paragraph outside a table and the target does not keep its own.
  virtual bool ShouldSuppressCopySectionProperties(TdxDocumentModel* ASourceModel);

private:
  // A single pasted floating object goes to the start of the target
  // paragraph, shifted off and above same-placed objects already there.
  int32_t PlaceSingleFloatingObject(TdxDocumentModel* ASourceModel, int32_t ALogPosition);

  bool FCopyBetweenInternalModels = false;
  bool FForceInsertFloatingObjectAtParagraphStart = false;
  bool FPasteFromIE = false;
  TdxRichEditInsertOptions FInsertOptions;
};

// Makes the piece-table paste of "HTML Format" clipboard data; the HTML
// reader registers it when it starts, and until then no HTML is pasted.
using TdxPieceTablePasteHtmlCommandFactory =
    std::unique_ptr<TdxPieceTablePasteContentConvertedToDocumentModelCommandBase> (*)(
        TdxPieceTable* APieceTable);
void SetPieceTablePasteHtmlCommandClass(TdxPieceTablePasteHtmlCommandFactory AFactory);
TdxPieceTablePasteHtmlCommandFactory PieceTablePasteHtmlCommandClass();

// Formats whose clipboard content is one string.
class TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase
    : public TdxPieceTablePasteContentConvertedToDocumentModelCommandBase {
public:
  using TdxPieceTablePasteContentConvertedToDocumentModelCommandBase::
      TdxPieceTablePasteContentConvertedToDocumentModelCommandBase;

  // Pastes AContent at ALogPosition, without reading the paste source.
  virtual void PasteContentFromText(TdxClipboardStringContent* AContent, int32_t ALogPosition,
                                    const String& ASizeListText);

protected:
  std::unique_ptr<TdxDocumentModel> CreateSourceModel(const String& ASizeListText) override;
  // Nil for no content or an empty text; otherwise a new intermediate model
  // of the target's kind with the target's field options, filled by
  // PopulateModelFromContent.
  virtual std::unique_ptr<TdxDocumentModel>
  CreateModelFromContent(TdxClipboardStringContent* AContent, const String& ASizeListText);
  virtual std::unique_ptr<TdxClipboardStringContent> GetPasteContent() = 0;
  virtual void PopulateModelFromContent(TdxDocumentModel* AModel,
                                        TdxClipboardStringContent* AContent,
                                        const String& ASizeListText) = 0;
};

// "Rich Text Format" through the registered RTF reader. A reader error
// passes on and leaves the target as it was.
class TdxPieceTablePasteRtfTextCommand
    : public TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase {
public:
  using TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase::
      TdxPieceTablePasteTextContentConvertedToDocumentModelCommandBase;

  TdxRichEditDocumentFormat Format() const override { return TdxRichEditDocumentFormat::Rtf; }
  bool IsDataAvailable() override;

protected:
  String GetSizeListText() override;
  std::unique_ptr<TdxClipboardStringContent> GetPasteContent() override;
  void PopulateModelFromContent(TdxDocumentModel* AModel, TdxClipboardStringContent* AContent,
                                const String& ASizeListText) override;
};

// Replaces a range by the corrected text as one undo step, with a history
// item that lets the spell checker's rule hear of the undo.
class TdxPieceTableApplyAutoCorrectCommand : public TdxPieceTableCommand {
public:
  TdxPieceTableApplyAutoCorrectCommand(TdxPieceTable* APieceTable, int32_t ALogPosition,
                                       int32_t ALength, const String& AText,
                                       IdxSpellCheckerAutoCorrectCustomRule* ARule);
  ~TdxPieceTableApplyAutoCorrectCommand() override;

  int32_t LogPosition() const { return FLogPosition; }
  int32_t Length() const { return FLength; }
  const String& Text() const { return FText; }

protected:
  void ExecuteCore() override;
  void PrepareExecution() override {}
  void PrepareChangeRange() override {}
  void ReportChanges() override {}

private:
  int32_t FLogPosition;
  int32_t FLength;
  String FText;
  IntfPtr<IdxSpellCheckerAutoCorrectCustomRule> FRule;
};

} // namespace zendrel

// Turns a selection into the formats that leave the editor: the selected
// content is copied into a temporary model, whose content interface writes
// it as RTF, plain text or OpenXML through the registered writers, beside
// the scales of pictures whose data was not stored. CopyDocumentRange puts
// them on the clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditDocumentServer;
class TdxDocumentModel;
class TdxOpenXmlDocumentExporterOptions;
class TdxPieceTable;
class TdxPlainTextDocumentExporterOptions;
class TdxRtfDocumentExporterOptions;
class TdxSelectionRangeCollection;
enum class TdxDefaultPropertiesCopyOptions : uint8_t;
enum class TdxFormattingCopyOptions : uint8_t;
enum class TdxParagraphNumerationCopyOptions : uint8_t;

struct TdxRichEditTextFragmentOptions {
  // Off: the codes of fields the selection only partly covers stay out.
  bool AllowExtendingDocumentRange = true;
  // On: copied list paragraphs keep the list texts they showed.
  bool PreserveOriginalNumbering = false;

  static constexpr TdxRichEditTextFragmentOptions Create() { return {}; }
};

class TdxCopySelectionManager {
public:
  // The server (may be nil) hears the temporary models' export and
  // document-variable events through its own model.
  explicit TdxCopySelectionManager(IdxRichEditDocumentServer* ADocumentServer);
  TdxCopySelectionManager(const TdxCopySelectionManager&) = delete;
  TdxCopySelectionManager& operator=(const TdxCopySelectionManager&) = delete;
  ~TdxCopySelectionManager();

  bool FixLastParagraph() const { return FFixLastParagraph; }
  void SetFixLastParagraph(bool AValue) { FFixLastParagraph = AValue; }
  bool AllowCopyWholeFieldResult() const { return FAllowCopyWholeFieldResult; }
  void SetAllowCopyWholeFieldResult(bool AValue) { FAllowCopyWholeFieldResult = AValue; }
  bool KeepFieldCodeViewState() const { return FKeepFieldCodeViewState; }
  void SetKeepFieldCodeViewState(bool AValue) { FKeepFieldCodeViewState = AValue; }
  TdxDefaultPropertiesCopyOptions DefaultPropertiesCopyOptions() const {
    return FDefaultPropertiesCopyOptions;
  }
  void SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions AValue) {
    FDefaultPropertiesCopyOptions = AValue;
  }

  // RTF (twice: with and without objects), plain text and the size list on
  // the clipboard; nothing unless the first range has a length.
  void CopyDocumentRange(TdxPieceTable* APieceTable, TdxSelectionRangeCollection* ASelectionRanges);
  // Empty when copying or writing fails, or no writer is registered.
  String GetRtfText(TdxPieceTable* APieceTable, TdxSelectionRangeCollection* ASelectionRanges,
                    TdxRtfDocumentExporterOptions* AOptions, bool AForceRaiseBeforeExport,
                    bool AForceRaiseAfterExport);
  String GetPlainText(TdxPieceTable* APieceTable, TdxSelectionRangeCollection* ASelectionRanges,
                      TdxPlainTextDocumentExporterOptions* AOptions,
                      const TdxRichEditTextFragmentOptions* ATextFragmentOptions);
  // Errors pass on.
  std::vector<uint8_t> GetOpenXmlBytes(TdxPieceTable* APieceTable,
                                       TdxSelectionRangeCollection* ASelectionRanges,
                                       TdxOpenXmlDocumentExporterOptions* AOptions);
  // "x,y" per picture whose data is not stored, in run order, joined by
  // ";"; the scales are written with a "." whatever the user's locale.
  // Errors pass on.
  String GetSuppressStoreImageSizeCollection(TdxPieceTable* APieceTable,
                                             TdxSelectionRangeCollection* ASelectionRanges);
  // A new model, the caller's, holding a copy of the ranges.
  std::unique_ptr<TdxDocumentModel>
  CreateDocumentModel(TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
                      TdxFormattingCopyOptions AFormattingCopyOptions,
                      TdxPieceTable* ASourcePieceTable,
                      TdxSelectionRangeCollection* ASelectionRanges, bool ASuppressFieldsUpdate,
                      const TdxRichEditTextFragmentOptions* ATextFragmentOptions);

  // Whether the selection ends at a paragraph's end (or the next one's
  // start), so that the last paragraph mark belongs to it.
  static bool IsLastParagraphRunSelected(TdxPieceTable* APieceTable,
                                         TdxSelectionRangeCollection* ASelectionRanges);
  // The ranges without the codes of fields they only partly cover; clears
  // AllowCopyWholeFieldResult.
  std::unique_ptr<TdxSelectionRangeCollection>
  ExcludePartialFieldCodes(TdxPieceTable* APieceTable,
                           TdxSelectionRangeCollection* ASelectionRanges);

private:
  IntfPtr<IdxRichEditDocumentServer> FDocumentServer;
  bool FFixLastParagraph = false;
  bool FAllowCopyWholeFieldResult = false;
  bool FKeepFieldCodeViewState = false;
  TdxDefaultPropertiesCopyOptions FDefaultPropertiesCopyOptions;
};

} // namespace zendrel

// The full document model. Every edit runs inside a batch update: the edits
// report their changes (ApplyChanges), the deferred changes gather them, and
// the last EndUpdate finishes pending run splits, closes the undo
// transaction, resets the paragraph layout over the gathered range and
// announces the batch to the views, the editor control and the commands.
//
// The model owns everything a document consists of: the main text and the
// texts of headers, footers, notes and text boxes (each a TdxPieceTable),
// the sections, styles, defaults, settings, options, the selection, the
// undo history and its services. It passes every structural change of its
// piece tables on to the objects that follow the text.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/StructureChangedListenerCall.h"
#include "engine/tables/TableStylesContainer.h"

namespace zendrel {

class IdxDocumentExportManagerService;
class IdxDocumentImportManagerService;
class IdxExporterOptions;
class IdxImporterOptions;
class TdxObtainAffectedRangeEventArgs;
class TdxAbstractNumberingList;
class TdxAbstractNumberingListCollection;
class TdxAbstractNumberingListIdProvider;
class TdxCopySectionOperation;
class TdxCustomTableCell;
class TdxCustomDocumentModelCopyManager;
class TdxDocumentModelCopyManager;
class TdxDocumentModelCopyCommand;
class TdxDocumentModelCopyOptions;
class TdxFieldUpdateOnLoadOptions;
enum class TdxUpdateFieldOperationType : uint8_t;
class TdxFooterCollection;
class TdxHeaderCollection;
class TdxNumberingList;
class TdxNumberingListCollection;
class TdxNumberingListCountersCalculator;
class TdxNumberingListStyle;
class TdxNumberingListIdProvider;
class TdxNumberingListStyleCollection;
class TdxSectionCollection;
class TdxSimpleParagraph;
class TdxSelectionBasedOperation;

class TdxAuthenticationOptions;
class TdxAutoCorrectOptions;
class TdxBookmarkOptions;
class TdxBorderInfoRepository;
class TdxBorderLineRepository;
class TdxBottomBorder;
class TdxCopyPasteOptions;
class TdxCustomInternalAPI;
class TdxDataFormatOptions;
class TdxDocumentCache;
class TdxDocumentCapabilitiesOptions;
class TdxDocumentProtectionProperties;
class TdxDocumentSaveOptions;
class TdxDocumentSearchOptions;
class TdxDocumentSettings;
class TdxDocumentVariableCollection;
class TdxEndNoteCollection;
class TdxFieldOptions;
class TdxFootNoteCollection;
class TdxHyphenationService;
class IdxHyphenator;
class TdxLastInsertedFloatingObjectAnchorRunInfo;
class TdxLineNumberCommonRun;
class TdxMailMergeProperties;
class TdxPieceTable;
class TdxPrintingOptions;
class TdxRangePermissionOptions;
class TdxRichEditBehaviorOptions;
class TdxRichEditCommandsCreationStrategy;
class TdxRichEditDataControllerAdapterBase;
class TdxMergeFieldName;
enum class TdxMailMergeDataMode : uint8_t;
class TdxRichEditDocumentExportOptions;
class TdxRichEditDocumentImportOptions;
class TdxRichEditEditingOptions;
class TdxRichEditLayoutOptions;
class TdxRichEditMailMergeOptions;
class TdxSafeDocumentModelEditor;
class TdxSearchContext;
class TdxSearchParameters;
class TdxSection;
class TdxSelection;
class TdxSpellCheckerOptions;
class TdxStrikeoutRepository;
class TdxTableCellProperties;
class TdxTableOptions;
class TdxTableProperties;
class TdxTableRowProperties;
class IdxCellPropertiesOwner;
class Stream;
class TextEncoding;
class TdxTopBorder;
class TdxUnderlineRepository;

// The page count the layout found, copied whole into a model made for
// export.
struct TdxExtendedDocumentProperties {
  int32_t FPages = 0;
};

class TdxDocumentModel : public TdxSimpleDocumentModel,
                         public IdxDocumentEncryptionPropertiesContainer,
                         public IdxDefaultTablePropertiesContainer,
                         public IdxTableStylesContainer {
public:
  // At the given DPI, or at the program's screen DPI.
  TdxDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY);
  explicit TdxDocumentModel(ConstructKey AKey);
  ~TdxDocumentModel() override;

  // The base set-up, the mail-merge data controller, the services, then
  // Initialize.
  void AfterConstruction() override;
  // A new model at the program's screen DPI.
  virtual std::unique_ptr<TdxDocumentModel> CreateNew();
  // Frees what Initialize builds, then builds it anew: an empty document.
  void Reinitialize();

  // ---- Owned objects ----
  TdxDocumentCache* Cache() const;
  TdxPieceTable* MainPieceTable() const;
  TdxPieceTable* ActivePieceTable() const { return FActivePieceTable; }
  int32_t ActiveSectionIndex() const { return FActiveSectionIndex; }
  TdxDocumentCapabilitiesOptions* DocumentCapabilities() const;
  bool Modified() const;
  void SetModified(bool AValue);
  // The main text is empty, there is at most one section and the first has
  // no header or footer with content.
  bool IsEmpty() const;
  bool SeparateModelForApiExport() const { return false; }
  // Shared borders without a line: what a nested table draws where its
  // parent cell already draws one.
  TdxTopBorder* EmptyTopBorder() const { return FEmptyTopBorder.get(); }
  TdxBottomBorder* EmptyBottomBorder() const { return FEmptyBottomBorder.get(); }
  TdxUnderlineRepository* UnderlineRepository() const { return FUnderlineRepository.get(); }
  TdxBorderLineRepository* BorderLineRepository() const { return FBorderLineRepository.get(); }
  TdxStrikeoutRepository* StrikeoutRepository() const { return FStrikeoutRepository.get(); }
  bool FieldResultModel() const { return FFieldResultModel; }
  void SetFieldResultModel(bool AValue) { FFieldResultModel = AValue; }
  bool IntermediateModel() const { return FIntermediateModel; }
  void SetIntermediateModel(bool AValue) { FIntermediateModel = AValue; }
  bool ShouldApplyAppearanceProperties() const { return FShouldApplyAppearanceProperties; }
  void SetShouldApplyAppearanceProperties(bool AValue) {
    FShouldApplyAppearanceProperties = AValue;
  }
  // Document defaults of tables, bound to the main piece table.
  TdxTableProperties* DefaultTableProperties() const { return FDefaultTableProperties.get(); }
  TdxTableRowProperties* DefaultTableRowProperties() const {
    return FDefaultTableRowProperties.get();
  }
  TdxTableCellProperties* DefaultTableCellProperties() const {
    return FDefaultTableCellProperties.get();
  }
  TdxTableProperties* GetDefaultTableProperties() override { return DefaultTableProperties(); }
  TdxTableCellProperties* GetDefaultTableCellProperties() override {
    return DefaultTableCellProperties();
  }
  TdxTableRowProperties* GetDefaultTableRowProperties() override {
    return DefaultTableRowProperties();
  }
  // Each hands its collection out: a clear then makes both collections
  // again (see MayKeepStylesAtClear).
  TdxTableStyleCollection* TableStyles() const override {
    NoteTableStylesHandedOut();
    return FTableStyles.get();
  }
  TdxTableCellStyleCollection* TableCellStyles() const override {
    NoteTableStylesHandedOut();
    return FTableCellStyles.get();
  }
  // Makes the undo items of the default cell properties.
  IdxCellPropertiesOwner* CellPropertiesOwner() const { return FCellPropertiesOwner.get(); }
  const String& NumberDecimalSeparator() const { return FNumberDecimalSeparator; }
  const String& NumberGroupSeparator() const { return FNumberGroupSeparator; }
  TdxLineNumberCommonRun* LineNumberRun() const { return FLineNumberRun.get(); }
  // Rebinds the record to APieceTable when it belongs to another one.
  TdxLastInsertedFloatingObjectAnchorRunInfo*
  GetLastInsertedFloatingObjectAnchorRunInfo(TdxPieceTable* APieceTable);
  TdxCopyPasteOptions* CopyPasteOptions() const { return FCopyPasteOptions.get(); }
  TdxDataFormatOptions* ClipboardFormats() const { return FDataFormatOptions.get(); }
  TdxRichEditEditingOptions* EditingOptions() const { return FEditingOptions.get(); }
  TdxDocumentSaveOptions* DocumentSaveOptions() const { return FDocumentSaveOptions.get(); }
  TdxRichEditLayoutOptions* LayoutOptions() const { return FLayoutOptions.get(); }
  TdxFieldOptions* FieldOptions() const { return FFieldOptions.get(); }
  TdxRichEditMailMergeOptions* MailMergeOptions() const { return FMailMergeOptions.get(); }
  TdxRichEditDocumentImportOptions* DocumentImportOptions() const {
    return FDocumentImportOptions.get();
  }
  TdxRichEditDocumentExportOptions* DocumentExportOptions() const {
    return FDocumentExportOptions.get();
  }
  TdxBookmarkOptions* BookmarkOptions() const { return FBookmarkOptions.get(); }
  TdxRangePermissionOptions* RangePermissionOptions() const {
    return FRangePermissionOptions.get();
  }
  TdxDocumentSearchOptions* SearchOptions() const { return FSearchOptions.get(); }
  TdxSpellCheckerOptions* SpellCheckerOptions() const { return FSpellCheckerOptions.get(); }
  TdxAuthenticationOptions* AuthenticationOptions() const { return FAuthenticationOptions.get(); }
  TdxTableOptions* TableOptions() const { return FTableOptions.get(); }
  TdxAutoCorrectOptions* AutoCorrectOptions() const { return FAutoCorrectOptions.get(); }
  TdxRichEditBehaviorOptions* BehaviorOptions() const { return FBehaviorOptions.get(); }
  TdxPrintingOptions* PrintingOptions() const { return FPrintingOptions.get(); }
  TdxDocumentSettings* DocumentSettings() const { return FDocumentSettings.get(); }
  TdxExtendedDocumentProperties& ExtendedDocumentProperties() {
    return FExtendedDocumentProperties;
  }
  TdxSafeDocumentModelEditor* SafeEditor() const { return FSafeEditor.get(); }
  TdxCustomInternalAPI* InternalAPI() const { return FInternalAPI.get(); }
  TdxRichEditCommandsCreationStrategy* CommandsCreationStrategy() const {
    return FCommandsCreationStrategy.get();
  }
  const String& DocumentFileName() const { return FDocumentFileName; }
  void SetDocumentFileName(const String& AValue) { FDocumentFileName = AValue; }
  TdxRichEditDocumentFormat DocumentFormat() const { return FDocumentFormat; }
  void SetDocumentFormat(TdxRichEditDocumentFormat AValue) { FDocumentFormat = AValue; }
  TdxMailMergeProperties* MailMergeProperties() const { return FMailMergeProperties.get(); }
  TdxDocumentProtectionProperties* ProtectionProperties() const {
    return FProtectionProperties.get();
  }
  TdxDocumentEncryptionProperties* GetEncryptionProperties() override {
    return FEncryptionProperties.get();
  }
  TdxSearchParameters* SearchParameters() const { return FSearchParameters.get(); }
  TdxSearchContext* SearchContext() const { return FSearchContext.get(); }
  TdxRichEditDataControllerAdapterBase* MailMergeDataController() const {
    return FMailMergeDataController.get();
  }
  // The columns of the data source, empty while it is not ready.
  std::vector<std::unique_ptr<TdxMergeFieldName>> GetDatabaseFieldNames() const;
  TdxMailMergeDataMode GetMailMergeDataMode() const;
  TdxBorderInfoRepository* TableBorderInfoRepository() const {
    return FTableBorderInfoRepository.get();
  }
  // The border styles offered for floating objects, kept apart from the
  // tables' choice; no command offers them yet.
  TdxBorderInfoRepository* FloatingObjectBorderInfoRepository() const {
    return FFloatingObjectBorderInfoRepository.get();
  }
  TdxDocumentVariableCollection* Variables() const { return FVariables.get(); }
  TdxFootNoteCollection* FootNotes() const { return FFootNotes.get(); }
  TdxEndNoteCollection* EndNotes() const { return FEndNotes.get(); }
  bool SuppressFieldsChangeNotification() const { return FSuppressFieldsChangeNotification; }
  TdxWebSettings* WebSettings() const { return FHtmlSettings.get(); }
  bool DisableCheckDocumentModelIntegrity() const { return FDisableCheckDocumentModelIntegrity; }
  void SetDisableCheckDocumentModelIntegrity(bool AValue) {
    FDisableCheckDocumentModelIntegrity = AValue;
  }
  // The one handler that supplies the password of an encrypted document.
  const TdxEncryptionPasswordQueryEvent& OnEncryptionPasswordQuery() const {
    return FOnEncryptionPasswordQuery;
  }
  void SetOnEncryptionPasswordQuery(TdxEncryptionPasswordQueryEvent AValue) {
    FOnEncryptionPasswordQuery = std::move(AValue);
  }

  // ---- Services ----
  // Registers the model's own services (the first registration of an
  // identifier wins).
  void AddServices();
  virtual void AddDataServices();
  IdxDocumentImportManagerService* GetImportManagerService() override;
  IdxDocumentExportManagerService* GetExportManagerService() override;
  // Hooks for models that take services over from another model.
  virtual void InheritDataServices(TdxDocumentModel*) {}
  virtual void InheritUriProviderService(TdxDocumentModel*) {}
  // The model whose content goes into ADestination takes over the
  // destination model's data services.
  void PreprocessContentBeforeInsert(TdxPieceTable* ADestination, int32_t APos);
  virtual void ClearDataSources() {}
  virtual void UpdateTableOfContents() {}

  // ---- Operations of the lower levels ----
  std::unique_ptr<TdxDocumentImportHelper> CreateDocumentImportHelper() override;
  std::unique_ptr<TdxDocumentExportHelper>
  CreateDocumentExportHelper(TdxRichEditDocumentFormat ADocumentFormat) override;
  std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateEmptySpellCheckerManager(TdxCustomPieceTable* APieceTable) override;
  TdxHistoryItem* AddHistoryItem(std::unique_ptr<TdxHistoryItem> AItem) override;
  TdxRichEditDocumentFormat AutodetectDocumentFormat(const String& AFileName,
                                                     bool AUseFormatFallback) override;
  // Reads the stream in the format through the registered import manager and
  // answers whether it loaded; a null encoding keeps the format's own.
  bool LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                    const TextEncoding* AEncoding = nullptr);
  // Writes the document in the format through the registered export manager.
  bool SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat, const String& ATargetUri,
                    const TextEncoding* AEncoding = nullptr);
  // ---- Content replacement ----
  // The bracket every load runs in: BeginSetContent empties the model inside
  // a batch in set-content mode, with a history that records nothing and an
  // empty selection; EndSetContent finishes fields, tables and intervals,
  // installs a fresh history (not modified) and a selection at 0 and closes
  // the batch with AChangeType. A second BeginSetContent before the end
  // raises the internal error.
  void BeginSetContent();
  void EndSetContent(TdxDocumentModelChangeType AChangeType, bool AUpdateFields,
                     TdxFieldUpdateOnLoadOptions* AUpdateOptions);
  void EndSetContent(TdxDocumentModelChangeType AChangeType, bool AUpdateFields, bool APasteFromIe,
                     TdxFieldUpdateOnLoadOptions* AUpdateOptions,
                     const std::function<void()>& AAfterPieceTablesEndSetContentAction);
  void BeginSetContentForExport();
  void EndSetContentForExport(TdxDocumentModelChangeType AChangeType, bool AUpdateFields);
  // Set-content mode is off while the fields update at the end of a load.
  void BeginFieldsUpdate();
  void EndFieldsUpdate();
  void UpdateFields(TdxUpdateFieldOperationType AUpdateType, TdxFieldUpdateOnLoadOptions* AOptions);
  // A copy of the main text for a writer, not modified, with this model's
  // variables and options; its variable and export events are answered by
  // this model until either model is destroyed.
  std::unique_ptr<TdxDocumentModel> CreateDocumentModelForExport(
      const std::function<void(TdxDocumentModel*)>& AInitializeEmptyDocumentModel);
  // Waits for the pictures still downloading, all of them together at most
  // AMaxWait milliseconds (the downloads' own time-out by default); one
  // that has not arrived by then keeps its placeholder.
  void EnsureImagesLoadComplete(uint32_t AMaxWait = DefaultImagesLoadWait);
  static constexpr uint32_t DefaultImagesLoadWait = 30000;
  // An empty model for the result of a field, owned by the caller.
  std::unique_ptr<TdxDocumentModel> GetFieldResultModel();
  // Gives AModel, an empty model this one made, the settings a new field
  // result model takes from this document.
  void PrepareFieldResultModel(TdxDocumentModel& AModel) const;
  // With the Fields capability disabled, fields give way to their results.
  virtual void PreprocessContentBeforeExport(TdxRichEditDocumentFormat AFormat);
  // The stored password, changed and answered by the handler when one is set;
  // True without a handler.
  virtual bool QueryEncryptionPassword(String& APassword);
  void SubscribeEventsForExport(TdxDocumentModel* AModelForExport);
  void InheritServicesForExport(TdxDocumentModel* ADocumentModel);
  // The command that copies ranges of a piece table into another model.
  virtual std::unique_ptr<TdxDocumentModelCopyCommand>
  CreateDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable, TdxDocumentModel* ATarget,
                                 TdxDocumentModelCopyOptions* AOptions);
  // Raises the invalid-argument error for a negative start ("logPositionStart")
  // or an empty range ("length"); otherwise each section of the range, in
  // one undo step.
  void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                              TdxSectionPropertyModifierBase* AModifier) override;
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override;
  // The main piece table and those it owns, the headers and footers of each
  // section, then the footnotes and endnotes.
  std::vector<TdxCustomPieceTable*> GetPieceTables(bool AIncludeUnreferenced) override;
  void
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType AResetFormattingCacheType) override;
  std::unique_ptr<TdxCustomSection> CreateSection() override;
  bool UseFontSubstitution() const override;
  // Protection is enforced as read-only.
  bool IsDocumentProtectionEnabled() const override;

  // ---- Document protection (DocumentModelProtection.cpp) ----
  // Inside one batch: read-only protection. A non-empty password stores its
  // salted SHA-1 hash (100000 iterations, a fresh random salt), its legacy
  // key and its unsalted hash; an empty one stores no hash.
  void EnforceDocumentProtection(const String& APassword);
  // False, changing nothing, when the password does not match.
  bool RemoveDocumentProtection(const String& APassword);
  // Inside one batch: protection is no longer enforced.
  void ForceRemoveDocumentProtection();
  // Any password matches when no hash is stored; otherwise the form the
  // current format prefers, or when that is not stored another stored form,
  // decides, each checked against its own hash. A salted hash whose stored
  // iteration count is out of range matches nothing.
  virtual bool CheckDocumentProtectionPassword(const String& APassword);
  // The same non-empty bytes.
  virtual bool CheckPasswordHash(const std::vector<uint8_t>& AHash,
                                 const std::vector<uint8_t>& AExpectedHash);
  // The whole paragraph range of the section may be edited.
  bool CanEditSection(const TdxCustomSection* ASection);

protected:
  // With the floating-object anchor's record.
  void AddLastInsertionHistoryItems(std::vector<const TdxHistoryItem*>& AItems) const override;
  // The steps of the check: the core check prefers the unsalted form, the
  // RTF check the legacy key, the OpenXml check the salted hash.
  bool CheckDocumentProtectionPasswordCore(const String& APassword);
  bool CheckRtfDocumentProtectionPassword(const String& APassword);
  bool CheckOpenXmlDocumentProtectionPassword(const String& APassword);
  bool CheckOpenOfficeDocumentProtectionPassword(const String& APassword);
  bool CheckLegacyDocumentProtectionPassword(const String& APassword);

public:
  // The first section whose last paragraph index is at least
  // AParagraphIndex; the section count when there is none.
  int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) override;
  void OnSectionInserted(int32_t ASectionIndex) override;
  void OnSectionRemoved(int32_t ASectionIndex) override;
  void RaiseHyperlinkInfoInserted(TdxSimplePieceTable* APieceTable, int32_t AFieldIndex) override;
  void RaiseHyperlinkInfoDeleted(TdxSimplePieceTable* APieceTable, int32_t AFieldIndex) override;

  // ---- Active piece table and selection ----
  // Inside one batch. The main piece table takes no section ("section"); a
  // header or footer needs the section that shows it ("pieceTable").
  void SetActivePieceTable(TdxCustomPieceTable* APieceTable) override;
  void SetActivePieceTable(TdxPieceTable* APieceTable, TdxCustomSection* ASection);
  // Nil without an active header or footer.
  TdxCustomSection* GetActiveSection() const;
  // A new selection on the active piece table.
  void SwitchToNormalSelection();
  // A selection that selects nothing, on the main piece table.
  void SwitchToEmptySelection();
  // A new selection on the active piece table, not installed.
  std::unique_ptr<TdxSelection> CreateNormalSelection() const;

  // ---- Queries ----
  // The first position at or before APosition that starts a stretch of
  // paragraphs whose marks hidden text hides, when APosition's paragraph
  // follows such a stretch; APosition otherwise.
  TdxDocumentModelPosition
  EnsurePositionVisibleWhenHiddenTextNotShown(const TdxDocumentModelPosition& APosition) const;
  // The selected characters the visible-text filter shows, without list
  // numbers; empty for a caret.
  String GetSelectionText() const;
  // Whether every selected run the visible-text filter shows holds text
  // (no picture, object, field mark or paragraph mark); a caret selects none.
  bool IsTextSelectedOnly() const;
  // Every piece table, unreferenced ones included.
  void ResetParagraphs();
  // In one update, every field of every piece table that does not show its
  // code (AShowCodes) or its result switches, then the paragraphs reset.
  void ToggleAllFieldCodes(bool AShowCodes);
  // Drops the layout that field updates lay the document out in, so that
  // the next page-number field sees the document as it is now.
  void ResetTemporaryLayout();
  // Inside a batch: the whole layout, or (From) the layout of the runs from
  // ARunIndex on; nothing asks for the second yet, the layout being reset
  // through the change actions of each edit.
  void InvalidateDocumentLayout();
  void InvalidateDocumentLayoutFrom(int32_t ARunIndex);
  // A new run carrying the "Line Number" style (style 0 without one).
  void RecreateLineNumberRun();
  void SuspendSyntaxHighlight() { ++FSyntaxHighlightSuspendCount; }
  void ResumeSyntaxHighlight() {
    if (FSyntaxHighlightSuspendCount > 0)
      --FSyntaxHighlightSuspendCount;
  }
  bool SyntaxHighlightSuspended() const { return FSyntaxHighlightSuspendCount > 0; }
  // No highlighter exists, so nothing calls it: it raises "Not
  // implemented".
  void PerformSyntaxHighlight(bool AForced);
  // Section AFrom's last paragraph and both of every later section move by
  // ADeltaIndex.
  void RecalcSectionIndices(int32_t AFrom, int32_t ADeltaIndex);
  // The floating objects of every referenced piece table renumbered as one
  // stack (after a load).
  void NormalizeZOrder();

  // ---- Event raisers ----
  bool RaiseCalculateDocumentVariable(TdxCalculateDocumentVariableEventArgs& AArgs);
  void RaiseBeforeExport(TdxRichEditDocumentFormat AFormat, IdxExporterOptions* AOptions);
  void RaiseAfterExport();
  void RaiseBeforeImport(TdxRichEditDocumentFormat AFormat, IdxImporterOptions* AOptions);
  void RaiseInvalidFormatException(const std::exception& AException);
  void RaisePageBackgroundChanged();
  // True without handlers, else not Cancel.
  bool RaiseMailMergeStarted(TdxMailMergeStartedEventArgs& AArgs);
  bool RaiseMailMergeRecordStarted(TdxMailMergeRecordStartedEventArgs& AArgs);
  bool RaiseMailMergeRecordFinished(TdxMailMergeRecordFinishedEventArgs& AArgs);
  void RaiseMailMergeFinished(TdxMailMergeFinishedEventArgs& AArgs);
  void RaiseMailMergeGetTargetDocument(TdxMailMergeGetTargetDocumentEventArgs& AArgs);

  // Null while no batch is open (and after its last end has been announced).
  TdxDocumentModelDeferredChanges* DeferredChanges() const;
  // Null until a selection is installed.
  TdxSelection* Selection() const;

  // ---- Document events ----
  TdxBeforeExportEvent& BeforeExport() { return FOnBeforeExport; }
  TdxEvent& AfterExport() { return FOnAfterExport; }
  TdxBeforeImportEvent& BeforeImport() { return FOnBeforeImport; }
  TdxCalculateDocumentVariableEvent& CalculateDocumentVariable() {
    return FOnCalculateDocumentVariable;
  }
  TdxEvent& DocumentCleared() { return FOnDocumentCleared; }
  TdxEvent& InnerDocumentCleared() { return FOnInnerDocumentCleared; }
  TdxRichEditInvalidFormatExceptionEvent& InvalidFormatException() {
    return FOnInvalidFormatException;
  }
  TdxEvent& PageBackgroundChanged() { return FOnPageBackgroundChanged; }
  TdxSectionEvent& SectionInserted() { return FOnSectionInserted; }
  TdxSectionEvent& SectionRemoved() { return FOnSectionRemoved; }
  TdxHyperlinkInfoEvent& HyperlinkInfoDeleted() { return FOnHyperlinkInfoDeleted; }
  TdxHyperlinkInfoEvent& HyperlinkInfoInserted() { return FOnHyperlinkInfoInserted; }
  TdxMailMergeFinishedEvent& MailMergeFinished() { return FOnMailMergeFinished; }
  TdxMailMergeRecordStartedEvent& MailMergeRecordStarted() { return FOnMailMergeRecordStarted; }
  TdxMailMergeRecordFinishedEvent& MailMergeRecordFinished() { return FOnMailMergeRecordFinished; }
  TdxMailMergeStartedEvent& MailMergeStarted() { return FOnMailMergeStarted; }
  TdxMailMergeGetTargetDocumentEvent& MailMergeGetTargetDocument() {
    return FOnMailMergeGetTargetDocument;
  }

  // ---- Sections with their headers and footers, numbering lists ----
  TdxSectionCollection* Sections() const;
  // A section mark at a log position of the main piece table, as one
  // command (DocumentModelCommands.cpp).
  void InsertSection(int32_t ALogPosition, bool AForceVisible);
  TdxHeaderCollection* Headers() const { return FHeaders.get(); }
  TdxFooterCollection* Footers() const { return FFooters.get(); }
  TdxAbstractNumberingListCollection* AbstractNumberingLists() const {
    return FAbstractNumberingLists.get();
  }
  TdxNumberingListCollection* NumberingLists() const { return FNumberingLists.get(); }
  TdxNumberingListStyleCollection* NumberingListStyles() const {
    return FNumberingListStyles.get();
  }
  TdxAbstractNumberingListIdProvider* AbstractNumberingListIdProvider() const {
    return FAbstractNumberingListIdProvider.get();
  }
  TdxNumberingListIdProvider* NumberingListIdProvider() const {
    return FNumberingListIdProvider.get();
  }
  // Undoable appends; undoing an abstract list marks it Deleted.
  void AddAbstractNumberingListUsingHistory(std::unique_ptr<TdxAbstractNumberingList> AList);
  void AddNumberingListUsingHistory(std::unique_ptr<TdxNumberingList> AList);
  // The index in ATarget of a numbering list like this model's list
  // ASourceListIndex: the first of ATarget's lists up to
  // AMaxNumberingListIndex over an abstract list of the same identifier and
  // with the same restart values, else a copy added undoably whose Id is
  // ATarget's new list count.
  int32_t GetNumberingListIndex(TdxCustomDocumentModel* ATarget, int32_t ASourceListIndex,
                                int32_t AMaxNumberingListIndex) override;
  // While the whole model is copied into ATarget with its lists in order,
  // each list ends on its own copy, AIndexes[list] in ATarget, whatever
  // list before it looks the same; a nil ATarget ends that.
  void SetNumberingListCopies(TdxDocumentModel* ATarget, std::vector<int32_t> AIndexes);
  // The same for the notes: while set, a note reference copied into ATarget
  // fills the note at ANotePlaces[note] there rather than a new one.
  void SetNoteCopies(TdxDocumentModel* ATarget, std::vector<int32_t> AFootNotePlaces,
                     std::vector<int32_t> AEndNotePlaces);
  // ATarget's place for note ANoteIndex of this model (an endnote with
  // AEndNote), or -1 when the copy into ATarget keeps none.
  int32_t NoteCopyPlace(const TdxDocumentModel* ATarget, bool AEndNote, int32_t ANoteIndex) const;
  // ATarget's first abstract list of the same identifier (refilled from
  // this model when it is marked deleted), else a copy appended undoably.
  int32_t GetAbstractNumberingListIndex(TdxDocumentModel* ATarget, int32_t ASourceListIndex);
  // Fills ATargetList (a new list appended undoably when nil) from the
  // abstract list of this model's list ASourceListIndex, with the Id
  // ANumberingListId. A list ATarget holds already stays where it is.
  void CreateAbstractNumberingList(TdxDocumentModel* ATarget, TdxAbstractNumberingList* ATargetList,
                                   int32_t ANumberingListId, int32_t ASourceListIndex);
  // Same level count and, level by level, the same restart values.
  static bool CheckIsOverrideEquals(TdxNumberingList* ATargetNumberingList,
                                    TdxNumberingList* ASourceNumberingList);
  // Frees the model's first numbering list when ANumberingLists has any.
  void DeleteDefaultNumberingList(TdxNumberingListCollection* ANumberingLists);
  // Counts the paragraphs that refer to list AIndex; a negative index is none.
  void NotifyNumberingListParagraphAdded(int32_t AIndex) override;
  void NotifyNumberingListParagraphRemoved(int32_t AIndex) override;
  std::unique_ptr<TdxNumberingListCountersCalculator>
  CreateNumberingListCountersCalculator(TdxAbstractNumberingList* AList);
  // A chain of numbering styles that comes back to an abstract list it met
  // ends there: that list takes its levels from its own style link.
  void CheckNumberingStyleLinks();
  void CheckNumberingStyleLinkChain(TdxNumberingListStyle* AStyle, int32_t AMaxNumberingListIndex);
  // The operation that copies a range of the copy manager's source piece
  // table into its target.
  virtual std::unique_ptr<TdxCopySectionOperation>
  CreateCopySectionOperation(TdxDocumentModelCopyManager* ACopyManager);

  // ---- Events of the batch ----
  // At the first BeginUpdate, before the deferred changes exist.
  TdxEvent& BeginDocumentUpdate() { return FOnBeginDocumentUpdate; }
  // At the last EndUpdate or CancelUpdate, with the deferred changes.
  TdxDocumentUpdateCompleteEvent& BeforeEndDocumentUpdate() { return FOnBeforeEndDocumentUpdate; }
  TdxDocumentUpdateCompleteEvent& EndDocumentUpdate() { return FOnEndDocumentUpdate; }
  TdxDocumentUpdateCompleteEvent& AfterEndDocumentUpdate() { return FOnAfterEndDocumentUpdate; }
  // From the undo history: every completed operation raises
  // InnerContentChanged; ContentChanged and ModifiedChanged come at once
  // outside a batch and as change actions inside one.
  TdxEvent& InnerContentChanged() { return FOnInnerContentChanged; }
  TdxEvent& ContentChanged() { return FOnContentChanged; }
  TdxEvent& ModifiedChanged() { return FOnModifiedChanged; }

  // ---- Changes ----
  // Valid only while a batch is open or its last end is being processed:
  // a non-empty set of actions outside that raises the internal error.
  void ApplyChanges(TdxCustomPieceTable* APieceTable, TdxDocumentModelChangeType AChangeType,
                    int32_t AStartRunIndex, int32_t AEndRunIndex) override;
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override;
  // One batch that asks the views to highlight the syntax again; on its own
  // it announces no content change.
  virtual void ForceSyntaxHighlight();
  // The caret stands in the empty paragraph that closes a table cell right
  // after an inner table: its layout depends on where the caret is.
  bool ShouldFormatSpecialEmptyParagraph() const;
  // AParagraph is empty, closes ACell and follows a table nested in ACell:
  // the layout gives it no height unless the caret stands in it.
  bool IsSpecialEmptyParagraphAfterInnerTable(const TdxSimpleParagraph* AParagraph,
                                              const TdxCustomTableCell* ACell) const;
  // The selection is one caret inside AParagraph, its ends included.
  bool IsCursorInParagraph(const TdxSimpleParagraph* AParagraph) const;

  // ---- Batch call-backs ----
  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  void OnCancelUpdate() override;

  // The full model holds a TdxSelection; another kind raises the internal
  // error.
  void SwitchToSelectionCore(std::unique_ptr<TdxSimpleSelection> ANewSelection) override;

  // ---- Structure changes of the piece tables ----
  // Passed on to the deferred changes, the internal content interface, the
  // selection and the search context, in that order, none while content is
  // being set; paragraph edits of the main text move the sections.
  // (Last in the section: declarations after a preprocessor line are
  // formatted apart.)
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;
#include "engine/model/StructureReports.def"

protected:
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() override;
  std::unique_ptr<TdxCustomSectionCollection> CreateSectionCollection() override;
  void OnLayoutUnitChanged() override;
  void DisposeCore() override;
  void Dispose() override;
  void CreateDocumentObjects() override;
  void DestroyDocumentObjects() override;
  void Initialize() override;
  void CreateOptions() override;
  void SubscribeOptionsEvents() override;
  void SubscribeDocumentObjectsEvents() override;
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override;
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override;
  void BeforeClearDocument() override;
  void AfterClearDocument() override;
  void ClearDocumentContent() override;
  // An undo history when the capabilities allow undo, else the disabled one.
  std::unique_ptr<TdxDocumentHistory> CreateDocumentHistory() override;
  TdxCustomPieceTable* GetActivePieceTableCore() override;
  std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions>
  CreateFormattingMarkVisibilityOptions() override;
  void CreateDocumentProperties() override;
  void CreateStyles() override;
  // The table and table-cell styles, the costliest part of the default
  // styles, stay as they were made when nobody has had either collection
  // since: nothing can have changed them, and they equal new ones.
  bool MayKeepStylesAtClear() const override;
  void CreateDefaultProperties() override;
  void InitializeDefaultProperties() override;
  // The main text fixes its last section when its last paragraph goes.
  TdxContentTypeBase* CreateMainContentType() override;

  // Factories used while the model is built.
  virtual std::unique_ptr<TdxRichEditDataControllerAdapterBase> CreateMailMergeDataController();
  virtual std::unique_ptr<TdxCustomInternalAPI> CreateInternalAPI();
  virtual std::unique_ptr<TdxRichEditCommandsCreationStrategy> CreateCommandCreationStrategy();
  virtual IntfPtr<TdxHyphenationService> CreateHyphenationService();
  virtual IntfPtr<IdxHyphenator> CreateHyphenator();
  virtual IntfPtr<IdxDocumentImportManagerService> CreateDocumentImportManagerService();
  virtual IntfPtr<IdxDocumentExportManagerService> CreateDocumentExportManagerService();
  // Checks the arguments of SetActivePieceTable, then switches.
  void SetActivePieceTableCore(TdxPieceTable* APieceTable, TdxCustomSection* ASection);
  void RecalcSectionIndicesCore(int32_t AFrom, int32_t ADeltaIndex);
  void OnHistoryOperationCompleted(void* ASender, TdxEventArgs& AArgs) override;
  void OnHistoryModifiedChanged(void* ASender, TdxEventArgs& AArgs) override;
  // Replaces the base work: the end-of-batch steps in their fixed order.
  void OnLastEndUpdateCore() override;
  // Called after the layout reset of the last end of a batch.
  virtual void NotifyContentChanged() {}
  // Asks the registered autocorrect service to correct the word just
  // finished.
  void PerformAutoCorrect();

private:
  // The active piece table, which must exist.
  TdxCustomPieceTable* CheckedActivePieceTable();
  // Re-lays-out the special empty paragraph when the caret enters or
  // leaves it.
  void FormatSpecialEmptyParagraph();
  // Resets the paragraph layout the gathered actions ask for.
  void ResetParagraphsOfChanges(TdxDocumentModelDeferredChanges& AChanges);
  void RaiseDocumentUpdateComplete(TdxDocumentUpdateCompleteEvent& AEvent,
                                   TdxDocumentModelDeferredChanges* AChanges);
  void RaiseEvent(TdxEvent& AEvent);
  // The objects Initialize builds after the content.
  void FreeInitializedObjects();
  void FreeDefaultTableProperties();
  void DestroyOptions();
  void UnsubscribeDocumentSettingsEvents();
  void SubscribeDocumentSettingsEvents();
  void OnWholeDocumentAffected(void* ASender, TdxObtainAffectedRangeEventArgs& AArgs);
  void OnDocumentSettingsPageBackgroundChanged(void* ASender, TdxEventArgs& AArgs);
  void OnLayoutOptionsChanged(void* ASender,
                              const TdxRichEditNotificationOptionsChangedArgs& AArgs);
  void OnTableOptionsChanged(void* ASender, const TdxRichEditNotificationOptionsChangedArgs& AArgs);
  void OnMailMergeViewMergedDataChanged(void* ASender, TdxEventArgs& AArgs);
  void OnMailMergeDataSourceChanged(void* ASender, TdxEventArgs& AArgs);
  void OnDataControllerCurrentRowChanged(void* ASender, TdxEventArgs& AArgs);
  void UnsubscribeMailMergeEvents();
  void FreeDataController();
  // Who hears a structure report besides the sections: everyone (deferred
  // changes, internal content interface, selection, search context), the
  // same for paragraph reports but the interface only while field changes
  // are announced, only that interface for fields, only the selection for
  // multiple run splits. Nobody while content is being set.
  enum class TdxReportRoute : uint8_t { Everyone, Paragraphs, Fields, SelectionOnly };
  void PassOnReport(TdxReportRoute ARoute, const TdxStructureChangedListenerCall& ACall);

  std::unique_ptr<TdxUnderlineRepository> FUnderlineRepository;
  std::unique_ptr<TdxBorderLineRepository> FBorderLineRepository;
  std::unique_ptr<TdxStrikeoutRepository> FStrikeoutRepository;
  bool FFieldResultModel = false;
  bool FIntermediateModel = false;
  bool FShouldApplyAppearanceProperties = false;
  std::unique_ptr<TdxNumberingListStyleCollection> FNumberingListStyles;
  std::unique_ptr<TdxTableStyleCollection> FTableStyles;
  std::unique_ptr<TdxTableCellStyleCollection> FTableCellStyles;
  // Whether either table style collection was handed out since it was made
  // (or kept by a clear). The layout worker asks for them too.
  mutable std::atomic<bool> FTableStylesHandedOut{true};
  void NoteTableStylesHandedOut() const {
    if (!FTableStylesHandedOut.load(std::memory_order_relaxed))
      FTableStylesHandedOut.store(true, std::memory_order_relaxed);
  }
  std::unique_ptr<TdxTopBorder> FEmptyTopBorder;
  std::unique_ptr<TdxBottomBorder> FEmptyBottomBorder;
  std::unique_ptr<TdxTableProperties> FDefaultTableProperties;
  std::unique_ptr<TdxTableRowProperties> FDefaultTableRowProperties;
  std::unique_ptr<TdxTableCellProperties> FDefaultTableCellProperties;
  // The model's answer as IdxCellPropertiesOwner, kept apart so that this
  // header needs no table header.
  std::unique_ptr<IdxCellPropertiesOwner> FCellPropertiesOwner;
  String FNumberDecimalSeparator;
  String FNumberGroupSeparator;
  TdxPieceTable* FActivePieceTable = nullptr;
  int32_t FActiveSectionIndex = -1;
  std::unique_ptr<TdxLineNumberCommonRun> FLineNumberRun;
  std::unique_ptr<TdxHeaderCollection> FHeaders;
  std::unique_ptr<TdxFooterCollection> FFooters;
  std::unique_ptr<TdxAbstractNumberingListIdProvider> FAbstractNumberingListIdProvider;
  std::unique_ptr<TdxAbstractNumberingListCollection> FAbstractNumberingLists;
  std::unique_ptr<TdxNumberingListIdProvider> FNumberingListIdProvider;
  std::unique_ptr<TdxNumberingListCollection> FNumberingLists;
  TdxDocumentModel* FNumberingListCopiesTarget = nullptr;
  std::vector<int32_t> FNumberingListCopies;
  TdxDocumentModel* FNoteCopiesTarget = nullptr;
  std::vector<int32_t> FFootNoteCopies;
  std::vector<int32_t> FEndNoteCopies;
  std::unique_ptr<TdxLastInsertedFloatingObjectAnchorRunInfo>
      FLastInsertedFloatingObjectAnchorRunInfo;
  std::unique_ptr<TdxCopyPasteOptions> FCopyPasteOptions;
  std::unique_ptr<TdxDataFormatOptions> FDataFormatOptions;
  std::unique_ptr<TdxRichEditEditingOptions> FEditingOptions;
  std::unique_ptr<TdxDocumentSaveOptions> FDocumentSaveOptions;
  std::unique_ptr<TdxRichEditLayoutOptions> FLayoutOptions;
  std::unique_ptr<TdxFieldOptions> FFieldOptions;
  std::unique_ptr<TdxRichEditMailMergeOptions> FMailMergeOptions;
  std::unique_ptr<TdxRichEditDocumentImportOptions> FDocumentImportOptions;
  std::unique_ptr<TdxRichEditDocumentExportOptions> FDocumentExportOptions;
  std::unique_ptr<TdxBookmarkOptions> FBookmarkOptions;
  std::unique_ptr<TdxRangePermissionOptions> FRangePermissionOptions;
  std::unique_ptr<TdxDocumentSearchOptions> FSearchOptions;
  std::unique_ptr<TdxSpellCheckerOptions> FSpellCheckerOptions;
  std::unique_ptr<TdxAuthenticationOptions> FAuthenticationOptions;
  std::unique_ptr<TdxTableOptions> FTableOptions;
  std::unique_ptr<TdxAutoCorrectOptions> FAutoCorrectOptions;
  std::unique_ptr<TdxRichEditBehaviorOptions> FBehaviorOptions;
  std::unique_ptr<TdxPrintingOptions> FPrintingOptions;
  std::unique_ptr<TdxDocumentSettings> FDocumentSettings;
  TdxExtendedDocumentProperties FExtendedDocumentProperties;
  std::unique_ptr<TdxSafeDocumentModelEditor> FSafeEditor;
  std::unique_ptr<TdxCustomInternalAPI> FInternalAPI;
  std::unique_ptr<TdxRichEditCommandsCreationStrategy> FCommandsCreationStrategy;
  String FDocumentFileName;
  TdxRichEditDocumentFormat FDocumentFormat = TdxRichEditDocumentFormat::Undefined;
  std::unique_ptr<TdxMailMergeProperties> FMailMergeProperties;
  std::unique_ptr<TdxDocumentProtectionProperties> FProtectionProperties;
  std::unique_ptr<TdxDocumentEncryptionProperties> FEncryptionProperties;
  std::unique_ptr<TdxSearchParameters> FSearchParameters;
  std::unique_ptr<TdxSearchContext> FSearchContext;
  std::unique_ptr<TdxRichEditDataControllerAdapterBase> FMailMergeDataController;
  std::unique_ptr<TdxBorderInfoRepository> FTableBorderInfoRepository;
  std::unique_ptr<TdxBorderInfoRepository> FFloatingObjectBorderInfoRepository;
  std::unique_ptr<TdxDocumentVariableCollection> FVariables;
  std::unique_ptr<TdxFootNoteCollection> FFootNotes;
  std::unique_ptr<TdxEndNoteCollection> FEndNotes;
  int32_t FSyntaxHighlightSuspendCount = 0;
  bool FSuppressFieldsChangeNotification = false;
  bool FIsLastSelectionInEmptySpecialParagraph = false;
  int32_t FSpecialEmptyParagraphRunIndex = 0;
  TdxBeforeExportEvent FOnBeforeExport;
  TdxEvent FOnAfterExport;
  TdxBeforeImportEvent FOnBeforeImport;
  TdxEvent FOnBeginDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnBeforeEndDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnEndDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnAfterEndDocumentUpdate;
  TdxEvent FOnInnerContentChanged;
  TdxEvent FOnContentChanged;
  TdxEvent FOnModifiedChanged;
  TdxCalculateDocumentVariableEvent FOnCalculateDocumentVariable;
  TdxEvent FOnDocumentCleared;
  TdxEvent FOnInnerDocumentCleared;
  TdxRichEditInvalidFormatExceptionEvent FOnInvalidFormatException;
  TdxEvent FOnPageBackgroundChanged;
  TdxSectionEvent FOnSectionInserted;
  TdxSectionEvent FOnSectionRemoved;
  TdxHyperlinkInfoEvent FOnHyperlinkInfoDeleted;
  TdxHyperlinkInfoEvent FOnHyperlinkInfoInserted;
  TdxMailMergeFinishedEvent FOnMailMergeFinished;
  TdxMailMergeRecordStartedEvent FOnMailMergeRecordStarted;
  TdxMailMergeRecordFinishedEvent FOnMailMergeRecordFinished;
  TdxMailMergeStartedEvent FOnMailMergeStarted;
  TdxMailMergeGetTargetDocumentEvent FOnMailMergeGetTargetDocument;
  TdxEncryptionPasswordQueryEvent FOnEncryptionPasswordQuery;
  std::unique_ptr<TdxWebSettings> FHtmlSettings;
  bool FDisableCheckDocumentModelIntegrity = false;
  // The models made for export from this one, whose events this one answers,
  // and the model this one was made from; either side's destruction cuts the
  // link.
  std::vector<TdxDocumentModel*> FModelsForExport;
  TdxDocumentModel* FExportSource = nullptr;
  void DetachFromExportModels();
  void OnExportModelCalculateDocumentVariable(void* ASender,
                                              TdxCalculateDocumentVariableEventArgs& AArgs);
  void OnExportModelBeforeExport(void* ASender, TdxBeforeExportEventArgs& AArgs);
  void OnExportModelAfterExport(void* ASender, TdxEventArgs& AArgs);
};

} // namespace zendrel

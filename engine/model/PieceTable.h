// The piece table of the full model: the text of one content part with what
// only the full model keeps beside it: tables and their cells manager,
// bookmarks, range permissions, custom marks, the text boxes anchored here,
// the spell-checker manager, the list counter cache, the navigation filter
// and the field updater. Every structural edit reaches them through the
// hooks of the simple piece table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "platform/core/DebugVisualizer.h"

namespace zendrel {

class TdxBookmark;
class TdxBookmarkBase;
class TdxBookmarkCollection;
class IdxToken;
class TdxCalculateFieldResult;
class TdxComment;
class TdxCustomMark;
class TdxField;
enum class TdxMailMergeDataMode : uint8_t;
enum class TdxUpdateFieldOperationType : uint8_t;
class TdxFieldResultFormatting;
class TdxFloatingObjectAnchorRun;
class TdxFootNoteRunInserterBase;
class TdxLayoutDependentTextInserter;
class TdxOfficeImageReference;
class TdxParagraph;
class TdxParagraphRun;
class IdxZOrderedObject;
class ObjectWriter;
class TdxCustomDeleteContentOperation;
class TdxCustomMarkCollection;
class TdxDocumentModel;
class TdxDocumentModelCopyManager;
class TdxDocumentModelPosition;
class TdxFieldUpdater;
class TdxMergedParagraphProperties;
template <class T>
class TdxMergedParagraphPropertyModifier;
class TdxParagraph;
class TdxParagraphPropertyModifierBase;
class TdxNumberingListCalculatorCache;
class TdxRangeEditableChecker;
class TdxRangePermission;
class TdxRangePermissionCollection;
class TdxRangePermissionCollectionEx;
class TdxRangePermissionInfo;
class TdxRunInfo;
class TdxRichEditSpellCheckerManager;
class TdxSelectionItemList;
class IdxInnerRichEditDocumentServerOwner;
class IdxSpellCheckerAutoCorrectCustomRule;
class TdxSelectedCellsCollection;
class TdxSelectedTableStructureBase;
class TdxTable;
enum class TdxTableCollectionChange : uint8_t;
class TdxTableCell;
class TdxTableCellNode;
class TdxTableCellsManager;
class TdxTableCollection;
class TdxTableRow;
enum class TdxTableAutoFitBehaviorType : uint8_t;
class TdxTabFormattingInfo;
class TFont;
enum class TdxRichEditInsertOptions : uint8_t;

// Created with Construct<TdxPieceTable>(model, content type) by the model's
// CreatePieceTable.
class TdxPieceTable : public TdxSimplePieceTable, public IdxDebugVisualizer {
public:
  // Texts of list numbers computed ahead for paragraphs copied in.
  using TdxPreCalculatedNumberingListTexts = std::unordered_map<const TdxSimpleParagraph*, String>;
  using TdxRunPredicate = std::function<bool(int32_t)>;

  TdxPieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                TdxContentTypeBase* AContentType);
  ~TdxPieceTable() override;

  // The simple piece table's set-up, then the owned collections, the
  // model's empty spell-checker manager, the navigation filter, an empty
  // content and the field updater.
  void AfterConstruction() override;

  // ---- Properties ----
  TdxDocumentModel* DocumentModel() const;
  bool IsHeaderFooter() const;
  bool IsFooter() const;
  bool IsHeader() const;
  bool IsNote() const;
  bool IsFootNote() const;
  bool IsEndNote() const;
  bool IsTextBox() const;
  bool IsComment() const;
  bool IsReferenced() const;
  TdxTableCollection* Tables() const { return FTables.get(); }
  TdxBookmarkCollection* Bookmarks() const { return FBookmarks.get(); }
  TdxRangePermissionCollection* RangePermissions() const { return FRangePermissions.get(); }
  TdxTableCellsManager* TableCellsManager() const { return FMyTables.get(); }
  TdxCustomMarkCollection* CustomMarks() const { return FCustomMarks.get(); }
  TdxTextBoxContentTypeList& TextBoxes() { return FTextBoxes; }
  TdxVisibleTextFilterBase* NavigationVisibleTextFilter() const {
    return FNavigationVisibleTextFilter.get();
  }
  TdxFieldUpdater* FieldUpdater() const { return FFieldUpdater.get(); }
  TdxNumberingListCalculatorCache* CalculatorCache() const { return FCalculatorCache.get(); }
  TdxPreCalculatedNumberingListTexts* PreCalculatedNumberingListTexts() const {
    return FPreCalculatedNumberingListTexts.get();
  }
  void
  SetPreCalculatedNumberingListTexts(std::unique_ptr<TdxPreCalculatedNumberingListTexts> AValue);
  TdxRichEditSpellCheckerManager* SpellCheckerManager() const { return FSpellCheckerManager.get(); }
  // The previous manager is freed.
  void SetSpellCheckerManager(std::unique_ptr<TdxRichEditSpellCheckerManager> AValue);
  bool SuppressTableIntegrityCheck() const { return FSuppressTableIntegrityCheck; }
  void SetSuppressTableIntegrityCheck(bool AValue) { FSuppressTableIntegrityCheck = AValue; }
  // The model's record of the last floating-object anchor run inserted into
  // this piece table (the model keeps one record, bound to one table).
  TdxLastInsertedFloatingObjectAnchorRunInfo* LastInsertedFloatingObjectAnchorRunInfo() const;

  // ---- The piece table's extent ----
  int32_t DocumentStartLogPosition() const override { return 0; }
  // The final paragraph mark.
  int32_t DocumentEndLogPosition() const override;
  // Nothing but the final paragraph mark.
  bool IsEmpty() const override;

  // This piece table unless listed already (or unreferenced without
  // AIncludeUnreferenced), then the text boxes anchored here, recursively.
  void AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                      bool AIncludeUnreferenced) override;
  // The simple piece table's content, then tables, bookmarks, permissions,
  // cells, text boxes; the spell checker starts over.
  void Clear() override;
  bool CanEditRange(int32_t AStart, int32_t AEnd) override;
  bool CanEditRangeLength(int32_t AStart, int32_t ALength) {
    return CanEditRange(AStart, AStart + ALength);
  }
  bool CanEditSelection();
  bool CanEditSelectionItems(const TdxSelectionItemList& AItems);
  bool CanContainCompositeContent() const { return !IsComment(); }
  using TdxCustomPieceTable::ResetParagraphs;
  // From the first paragraph visible without hidden text at or after AFrom
  // to ATo: layout boxes and cached table layout dropped; the list counters
  // are forgotten.
  void ResetParagraphs(int32_t AFrom, int32_t ATo) override;
  // Re-creates the navigation filter too.
  void SetShowHiddenText(bool AValue) override;
  std::unique_ptr<TdxSimpleParagraph> CreateParagraph() override;
  void InitializeUncheckedSpellInterval() override;
  TdxCustomTable* GetTableCore(int32_t AIndex) override;
  TdxCustomTableCell* GetParagraphCell(const TdxParagraphBase* AParagraph) const override;
  bool IsParagraphInCell(const TdxParagraphBase* AParagraph) const override;
  void ClearFontCacheIndices();
  void ClearRunFontCacheIndex(TdxRunBase* ARun);
  // The cells manager keeps the tables whole as they change: nothing is
  // left to check.
  virtual void ForceCheckTablesIntegrity() {}

  // ---- Positions and ranges ----
  // APos moves on AOffset characters; nothing for AOffset <= 0.
  void MovePositionToNext(TdxDocumentModelPosition& APos, int32_t AOffset) const;
  // No language is kept with the text: always empty.
  std::optional<String> GetLanguageInfo(const TdxDocumentModelPosition& AStart,
                                        const TdxDocumentModelPosition& AEnd) const;
  // A run from the range's first run up to (not including) its last one is
  // an inline picture.
  bool HasInlinePicture(const TdxRunInfo& ARunInfo) const;
  // The cell's paragraphs, marks included.
  std::unique_ptr<TdxRunInfo> GetRunInfoByTableCell(const TdxTableCell* ACell);

  // ---- Debugging ----
  // Every run's debug data as one list, in a new file of the temporary
  // folder named by a fresh identifier; empty without runs.
  String CreateDebugVisualizerFile() override;
  void WriteDebugVisualizerData(ObjectWriter& AWriter);

  // ---- Not built ----
  // Comments, custom marks made through the piece table, the list of the
  // fields inside a range, splitting many runs at once and the second plain
  // text form have no implementation: each raises "Not implemented" and
  // changes nothing. No command or window reaches them.
  String GetPlainText2(const TdxDocumentModelPosition& AStart,
                       const TdxDocumentModelPosition& AEnd) const;
  String GetPlainText2(const TdxFormatterPosition& AStart, const TdxFormatterPosition& AEnd) const;
  TdxComment* CreateComment(int32_t APosition, int32_t ALength, const String& AName);
  TdxComment* CreateCommentCore(int32_t APosition, int32_t ALength, const String& AName);
  void DeleteComment(TdxComment* AComment);
  void DeleteCommentCore(int32_t ACommentIndex);
  std::vector<TdxComment*> GetEntireComments(int32_t AStart, int32_t ALength) const;
  TdxCustomMark* CreateCustomMark(int32_t APosition, void* AUserData);
  TdxCustomMark* CreateCustomMarkCore(int32_t APosition, void* AUserData);
  void InsertCustomMark(int32_t AIndex, TdxCustomMark* AMark);
  void DeleteCustomMark(TdxCustomMark* AMark);
  void DeleteCustomMarkCore(int32_t AIndex);
  std::vector<TdxField*> GetFieldsInsideInterval(int32_t AFirstRunIndex,
                                                 int32_t ALastRunIndex) const;
  void MultipleSplitTextRun(const std::vector<int32_t>& ARunIndices);

  // ---- Text ----
  // [AStartPos, AEndPos): a numbered paragraph's list text goes in front of
  // its first run, except inside a single run.
  String GetPlainText(const TdxDocumentModelPosition& AStartPos,
                      const TdxDocumentModelPosition& AEndPos) const;
  // The same without list texts, taking only the runs APredicate accepts.
  String GetFilteredPlainText(const TdxDocumentModelPosition& AStart,
                              const TdxDocumentModelPosition& AEnd,
                              const TdxRunPredicate& APredicate) const;
  // The list text of the run's paragraph when the run starts a numbered
  // paragraph.
  void GetNumberingListText(int32_t ARunIndex, String& ASb) const;
  // The paragraph's list counters, through the counter cache.
  std::vector<int32_t> GetRangeListCounters(TdxSimpleParagraph* AParagraph) const;

  // ---- Character-set split ----
  // Every text run from the last to the first, where the model substitutes
  // fonts.
  void SplitTextRunsByCharset();
  // The queued runs from the last to the first, skipping indexes that are no
  // longer runs.
  void PerformTextRunSplit(TdxSortedRunIndexCollection* ARunIndices) override;

  // ---- Inserting ----
  // Each insertion checks its position before its characters enter the
  // buffer; at an input position the inserted run takes the position's
  // formatting and the position moves after it.
  // A text inserter that never continues a layout-dependent run.
  std::unique_ptr<TdxObjectInserter> CreateTextInserter() override;
  using TdxSimplePieceTable::InsertParagraph;
  TdxParagraph* InsertParagraph(int32_t ALogPosition, bool AForceVisible);
  // ACount paragraph marks in a row from ALogPosition; none for ACount <= 0.
  void InsertParagraphs(int32_t ALogPosition, int32_t ACount, bool AForceVisible);
  using TdxSimplePieceTable::InsertParagraphCore;
  // The new mark takes the position's formatting; the position moves into
  // the next paragraph.
  int32_t InsertParagraphCore(TdxInputPosition& APos) override;
  int32_t InsertParagraphCoreNoInheritParagraphRunStyle(TdxInputPosition& APos);
  // The core, then the position moves past the mark into the next paragraph.
  void InheritParagraphRunStyle(TdxInputPosition& APos, TdxParagraphRun* AParagraphRun);
  // The mark takes the position's character formatting and style.
  void InheritParagraphRunStyleCore(const TdxInputPosition& APos, TdxParagraphRun* AParagraphRun);
  int32_t InsertSectionParagraphCore(TdxInputPosition& APos);
  void AppendText(TdxInputPosition& APos, Char ACh);
  void AppendText(TdxInputPosition& APos, const String& AText);
  // Neither a new run for a formatting change nor the position's formatting;
  // the character-set split waits for the end of a load.
  void InsertTextCoreNoResetMergeNoApplyFormatting(TdxInputPosition& APos, const String& AText,
                                                   bool AForceVisible);
  void AppendImage(TdxInputPosition& APos, const TdxOfficeImageReference* AImage, float AScaleX,
                   float AScaleY, bool AUseScreenDpi);
  void AppendImage(TdxInputPosition& APos, const TdxOfficeImageReference* AImage, float AScaleX,
                   float AScaleY, TdxAlphaColor AFillColor, bool AUseScreenDpi);
  // "#" through AInserter (one of the piece table's note inserters), which
  // owns AFormatting from now on; the new run.
  TdxTextRunBase* InsertFootNoteRunCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                        std::unique_ptr<TdxFieldResultFormatting> AFormatting,
                                        int32_t ANoteIndex, TdxFootNoteRunInserterBase* AInserter);
  // One undo step each: a symbol field's result character, a separator.
  void InsertFieldSymbolResult(int32_t ALogPosition, Char ASymbol) override;
  void InsertInsertFieldSymbolResultCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                         Char ASymbol, bool AForceVisible);
  void InsertSeparator(int32_t ALogPosition, bool AForceVisible = false);
  // One undo step: the range goes, then the text (the picture at 100 %)
  // takes its place; the selection's start cell follows its start.
  void ReplaceTextWithMultilineText(int32_t APosition, int32_t ALength, const String& AText);
  void ReplaceTextWithPicture(int32_t APosition, int32_t ALength,
                              const TdxOfficeImageReference* AImage);

  // ---- Runs the layout and the floating objects depend on ----
  // Each appends its character(s) to the buffer and inserts the run through
  // its undo item; a position outside the paragraph raises the
  // invalid-argument error. Typing never continues these runs.
  // "#" whose text the layout supplies; the run owns AFormatting.
  TdxTextRunBase*
  InsertLayoutDependentTextRun(int32_t AParagraphIndex, int32_t ALogPosition,
                               std::unique_ptr<TdxFieldResultFormatting> AFormatting);
  // A note reference ("#") to note ANoteIndex of the model's foot notes
  // (end notes); -1 inside a note.
  TdxTextRunBase* InsertFootNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                    int32_t ANoteIndex);
  TdxTextRunBase* InsertEndNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                   int32_t ANoteIndex);
  // The same at the input position, with its formatting; it moves after the
  // run.
  TdxTextRunBase* InsertFootNoteRun(TdxInputPosition& APos, int32_t ANoteIndex);
  TdxTextRunBase* InsertEndNoteRun(TdxInputPosition& APos, int32_t ANoteIndex);
  // A section mark (U+001D) ending the paragraph; the run index of the mark.
  int32_t InsertSectionParagraphCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                     bool AForceVisible);
  // One undo step: an anchor (U+0008) with an empty floating object; right
  // at a field's result end mark it goes after the field. A text box holds
  // no anchors: the internal error.
  TdxFloatingObjectAnchorRun* InsertFloatingObjectAnchor(int32_t ALogPosition,
                                                         bool AForceVisible = false);
  TdxFloatingObjectAnchorRun* InsertFloatingObjectAnchorCore(int32_t AParagraphIndex,
                                                             int32_t ALogPosition,
                                                             bool AForceVisible = false);
  TdxFloatingObjectAnchorRun* InsertFloatingObjectAnchorCore(TdxInputPosition& APos);
  // The stacking values of this piece table's floating objects, by
  // ascending z-order; the caller owns the list, not the objects.
  std::vector<IdxZOrderedObject*> GetFloatingObjectList() const;

  // ---- Formatting and numbering ----
  // The operations that take ALogPositionStart and ALength raise the
  // invalid-argument error naming "logPositionStart" for a negative start
  // and "length" for a length below 1, before anything changes. Each runs
  // in one batch update and one history transaction; the caller owns the
  // modifier it passes.
  // The runs at both ends are split so that the modifier gets exactly the
  // range's runs; afterwards neighbours inside the range that became
  // joinable are joined.
  void ApplyCharacterFormatting(int32_t ALogPositionStart, int32_t ALength,
                                TdxRunPropertyModifierBase* AModifier);
  void ApplyCharacterStyle(int32_t ALogPositionStart, int32_t ALength, int32_t AStyleIndex,
                           bool AResetProperties = true);
  // Without the checks; a range without runs changes nothing.
  void ApplyCharacterStyleCore(int32_t ALogPositionStart, int32_t ALength,
                               TdxRunPropertyModifierBase* AModifier);
  // AFont is read while the call runs.
  void SetFont(int32_t ALogPositionStart, int32_t ALength, const TFont& AFont);
  void SetForeColor(int32_t ALogPositionStart, int32_t ALength, TdxAlphaColor AForeColor);
  void SetBackColor(int32_t ALogPositionStart, int32_t ALength, TdxAlphaColor ABackColor);
  // The run goes back to the default character style, its own properties
  // reset.
  void ResetCharacterStyle(TdxTextRunBase* ARun, int32_t ARunIndex);
  // The target's mark takes the style and the properties of the source's.
  void CopyCharacterPropertiesToParagraphMark(TdxSimpleParagraph* ASourceParagraph,
                                              TdxSimpleParagraph* ATargetParagraph);
  // Every paragraph the range touches, whole; no run is split.
  void ApplyParagraphFormatting(int32_t ALogPositionStart, int32_t ALength,
                                TdxParagraphPropertyModifierBase* AModifier);
  void ApplyParagraphFormattingCore(int32_t ALogPositionStart, int32_t ALength,
                                    TdxParagraphPropertyModifierBase* AModifier);
  // The character style AStyleIndex, with the runs' own properties reset:
  // on every run of the paragraphs, marks included, when the range covers
  // whole paragraphs or crosses one (ShouldApplyStyleToParagraphs), else on
  // the selected runs only.
  void ApplyParagraphStyle(int32_t ALogPositionStart, int32_t ALength, int32_t AStyleIndex);
  void ApplyParagraphStyleCore(int32_t ALogPositionStart, int32_t ALength,
                               TdxRunPropertyModifierBase* AModifier);
  // Every run of the paragraph, its mark included.
  void ChangeParagraphStyle(TdxSimpleParagraph* AParagraph, TdxRunPropertyModifierBase* AModifier);
  // True when the range crosses paragraphs, or runs from a paragraph's start
  // to its mark (or to the character before it).
  bool ShouldApplyStyleToParagraphs(int32_t ALogPositionStart, int32_t ALength);
  // The modifier's values of the paragraphs the range touches, merged by
  // its rule; new values the caller owns.
  std::unique_ptr<TdxMergedParagraphProperties> ObtainMergedParagraphsProperties(
      int32_t ALogPositionStart, int32_t ALength,
      TdxMergedParagraphPropertyModifier<const TdxMergedParagraphProperties*>* AModifier);
  std::unique_ptr<TdxTabFormattingInfo> ObtainMergedParagraphsTabFormattingInfo(
      int32_t ALogPositionStart, int32_t ALength,
      TdxMergedParagraphPropertyModifier<TdxTabFormattingInfo*>* AModifier);
  // AddParagraphToList for the paragraph, then the layout is invalidated.
  void AddNumberingListToParagraph(TdxSimpleParagraph* AParagraph, int32_t ANumberingListIndex,
                                   int32_t AListLevelIndex);
  // An own list is left (-1: the style decides again); a list of the style
  // is switched off here (-2), the paragraph keeping the indent it shows. A
  // paragraph in no list raises the invalid-argument error "paragraph".
  void RemoveNumberingFromParagraph(TdxSimpleParagraph* AParagraph) override;
  // Moves a paragraph of a list to another level of the list it shows (one
  // undo step; the same level changes nothing); a paragraph in no list, or
  // a level the list lacks, raises the invalid-argument error.
  void ApplyListLevelIndexToParagraph(TdxSimpleParagraph* AParagraph, int32_t ALevelIndex);
  // Takes the level's indent out of the paragraph's own indents, then
  // removes its numbering; the same error outside lists.
  void DeleteNumerationFromParagraph(TdxSimpleParagraph* AParagraph);
  // Runs lose their own character formatting, the paragraph takes the style
  // and leaves any list; -2 becomes -1 and the own left and first-line
  // indents go, so that the style gives them.
  void DeleteNumerationFromParagraphAndChangeParagraphStyle(TdxSimpleParagraph* AParagraph,
                                                            int32_t AParagraphStyleIndex);
  // After a mark was inserted: the new paragraph AParagraphIndex continues
  // the list and level of the split paragraph after it; when both are
  // empty, numbering ends for both. A -2 of the split one is passed on.
  void ApplyNumberingToInsertedParagraph(int32_t AParagraphIndex) override;
  // The own left indent loses the list level's indent (never below 0); the
  // first line becomes plain.
  void WriteParagraphLeftIndent(TdxSimpleParagraph* AParagraph);
  // 0 or more, or -2.
  bool IsValidNumberingListIndex(int32_t ANumberingListIndex) const;
  bool IsNumberingListLevelIndexValid(TdxSimpleParagraph* AParagraph, int32_t ANumberingListIndex,
                                      int32_t AListLevelIndex) const;

  // ---- List membership and the last paragraph (undoable) ----
  void AddParagraphToList(int32_t AParagraphIndex, int32_t ANumberingListIndex,
                          int32_t AListLevelIndex) override;
  void RemoveParagraphFromList(int32_t AParagraphIndex);
  // The last paragraph (of AOriginalParagraphCount) and its mark go.
  void RemoveLastParagraph(int32_t AOriginalParagraphCount);
  // What the content type does after that (the main text fixes its last
  // section).
  void FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount);

  // ---- Content loading ----
  void OnBeginSetContent() { FShouldForceUpdateIntervals = true; }
  void OnEndSetContent();
  bool ShouldForceUpdateIntervals() const { return FShouldForceUpdateIntervals; }
  void UpdateIntervals();

  // ---- Copying ----
  // A manager copying ASourcePieceTable into this piece table: keeping the
  // source's look copies numbering always, matching the target's takes the
  // target's styles and numbering only of whole paragraphs.
  std::unique_ptr<TdxDocumentModelCopyManager>
  GetCopyManager(TdxPieceTable* ASourcePieceTable, TdxRichEditInsertOptions AInsertOptions);
  // The whole main text of ADocumentModel at APos, in one undo step.
  void InsertDocumentModelContent(TdxDocumentModel* ADocumentModel, int32_t APos,
                                  bool ASuppressParentFieldsUpdate = false,
                                  bool ASuppressFieldsUpdate = false,
                                  bool ACopyBetweenInternalModels = false);
  // Replaces the range by AText as one undo step; ARule (may be nil) hears
  // of its undo.
  void ApplyAutoCorrect(int32_t ALogPosition, int32_t ALength, const String& AText,
                        IdxSpellCheckerAutoCorrectCustomRule* ARule);

  // ---- Fields ----
  // One undo step: the field object enters the collection at AIndex as it
  // is (its runs are there already).
  void AddFieldToTable(std::unique_ptr<TdxField> AField, int32_t AIndex);
  // In collection order, the fields between the run indexes; the walk ends
  // at the first field starting in the range that reaches past AEnd.
  std::vector<TdxField*> GetEntireFieldsFromInterval(int32_t AStart, int32_t AEnd) const;
  // The fields whose parent is AParent (nil: the top level), in order.
  std::vector<TdxField*> GetChildFields(const TdxField* AParent) const;
  // In a batch update: the field object, its result end mark and its code
  // go; the result stays as ordinary text.
  void DeleteFieldKeepResult(TdxField* AField);
  // Walks the fields under AParent (the top level for nil): a field
  // AValidateField accepts is walked in turn, any other gives way to its
  // result, until a pass removes none. A field marked DisableUpdate is left
  // alone with everything inside it.
  // BeforeProcessFields runs first on every level.
  void ProcessFieldsRecursive(TdxField* AParent,
                              const std::function<bool(const TdxField*)>& AValidateField);
  // The first token of the field's code: its type name.
  IntfPtr<IdxToken> GetFieldToken(TdxField* AField);
  // The scanned keyword is "TOC", in that case.
  bool IsTocField(TdxField* AField);
  std::vector<TdxField*> GetTocFields();
  // The model's field calculator's answer; without one the null value, to
  // be updated normally.
  std::unique_ptr<TdxCalculateFieldResult>
  CalculateFieldResult(TdxField* AField, TdxMailMergeDataMode AMailMergeDataMode,
                       TdxUpdateFieldOperationType AUpdateType);
  void ToggleFieldCodesFromCommandOrApi(TdxField* AField) { ToggleFieldCodes(AField); }

  // ---- Bookmarks and range permissions ----
  // In a batch update: the bookmark through CreateBookmarkCore, then a
  // redraw of its runs.
  TdxBookmark* CreateBookmark(int32_t APosition, int32_t ALength, const String& AName);
  // One undo step with the validated name (none while a content is set,
  // which is never undone); the new bookmark.
  // A reader passes a name it no longer needs by value: the bookmark keeps
  // that string instead of a copy.
  TdxBookmark* CreateBookmarkCore(int32_t APosition, int32_t ALength, String AName,
                                  bool AForceUpdateInterval);
  // With name resolution on and the name taken (letter case ignored), the
  // first free "name_n" (n = 1, 2, ...); otherwise AName.
  String ValidateBookmarkName(String AName) const;
  void DeleteBookmark(int32_t ABookmarkIndex);
  void DeleteBookmarkCore(int32_t ABookmarkIndex);
  // In collection order; the hidden ones only when asked.
  std::vector<TdxBookmark*> GetBookmarks(bool AIncludeHiddenBookmarks) const;
  std::vector<TdxBookmarkBase*> GetEntireBookmarks(int32_t AStart, int32_t ALength) const;
  // Nothing when AEnd < AStart; otherwise one undo step that merges (cuts)
  // the range into (out of) the ranges with AInfo's user and group.
  void ApplyDocumentPermission(int32_t AStart, int32_t AEnd, const TdxRangePermissionInfo* AInfo);
  void RemoveDocumentPermission(int32_t AStart, int32_t AEnd, const TdxRangePermissionInfo* AInfo);
  // Puts every range back into RangePermissions; AMergedRanges ends empty.
  void AppendMergedRanges(TdxRangePermissionCollectionEx& AMergedRanges);
  std::unique_ptr<TdxRangePermission> CreateRangePermission(int32_t AStart, int32_t AEnd,
                                                            int32_t ARangePermissionInfoIndex);
  // One undo step taking APermission (or, for a copy, the first equal
  // permission) out of RangePermissions; nothing when there is none.
  void DeleteRangePermission(const TdxRangePermission* APermission);
  // The same for the permission at AIndex of RangePermissions, found by the
  // caller: taking thousands out, last first, then costs no search each.
  void DeleteRangePermissionAt(int32_t AIndex);
  // One undo step that adds the range for AInfo's user and group as it is,
  // without looking for ranges to merge it with: only for a user and group
  // that hold none (granting one range each to thousands of users would
  // otherwise look through every range once per user).
  void AddRangePermissionOfNewHolder(int32_t AStart, int32_t AEnd,
                                     const TdxRangePermissionInfo* AInfo);
  std::vector<TdxBookmarkBase*> GetEntireRangePermissions(int32_t AStart, int32_t ALength) const;
  // By the authentication options: the user name or e-mail address equals
  // the permission's user, the group is "Everyone", or the groups match
  // (letter case ignored throughout).
  bool IsPermissionGranted(const TdxRangePermission* ARangePermission) const;
  // Copies of the permissions matching (containing) a selection item.
  std::unique_ptr<TdxRangePermissionCollection> ObtainRangePermissionsMatchSelection();
  std::unique_ptr<TdxRangePermissionCollection> ObtainRangePermissionsWithSelectionInside();
  // Keeps the bookmarks and permissions the deletion touches.
  std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> CreateRunsDeletedHistoryItem() override;
  // The collection with the SEQ counter manager.
  std::unique_ptr<TdxFieldCollectionBase> CreateFieldCollection() override;

  // ---- Deleting ----
  // Every deletion of a range runs the piece table's delete command (one
  // batch update and one undo step). ADocumentLastParagraphSelected says the
  // range reaches the end of the text; the final paragraph mark always
  // stays. A negative position raises the invalid-argument error
  // "logPosition" and changes nothing.
  void DeleteContent(int32_t ALogPosition, int32_t ALength, bool ADocumentLastParagraphSelected,
                     bool AAllowPartiallyDeletingField = false,
                     bool AForceRemoveInnerFields = false,
                     bool ALeaveFieldIfResultIsRemoved = false, bool ABackspacePressed = false);
  void DeleteBackContent(int32_t ALogPosition, int32_t ALength,
                         bool ADocumentLastParagraphSelected);
  std::unique_ptr<TdxCustomDeleteContentOperation> CreateDeleteContentOperation() override;
  // The table objects the range covers go (nested ones first); their
  // paragraphs stay. Nothing for a range inside one position unless the
  // last paragraph is selected.
  void DeleteSelectedTables(const TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected);
  void DeleteTablesByNestedLevel(TdxTableCellNode* ACurrent, const TdxRunInfo& ARunInfo,
                                 bool ADocumentLastParagraphSelected);
  // The range starts at or before the table's first run and reaches its
  // last run or the end of the text.
  bool ShouldDeleteTable(const TdxTable* ATable, const TdxRunInfo& ARunInfo,
                         bool ADocumentLastParagraphSelected) const;
  // Undoable: the table object leaves the tables and the cells manager.
  void DeleteTableCore(TdxTable* ADeletedTable);
  // The table object, then its paragraphs, in one history transaction.
  void DeleteTableWithContent(TdxTable* ADeletedTable);
  // The row, then its paragraphs, in one history transaction. A table's
  // only row goes with its table.
  void DeleteTableRowWithContent(TdxTableRow* ADeletedRow);
  // The row's cells (vertical merges through it repaired), then the empty
  // row; its paragraphs stay.
  void DeleteEmptyTableRowCore(int32_t ATableIndex, int32_t ARowIndex);
  void DeleteEmptyTableCellCore(int32_t ATableIndex, int32_t ARowIndex, int32_t ACellIndex);
  // The tables nested in the cell, then the cell; its paragraphs stay.
  void DeleteTableCellWithNestedTables(int32_t ATableIndex, int32_t ARowIndex, int32_t ACellIndex);
  // An empty last paragraph after text (not after a table) goes; the last
  // section shrinks or, when it held only that paragraph, goes too. A model
  // without paragraphs then loses the trailing space of its text.
  void FixLastParagraph();
  bool ShouldFixLastParagraph() const;
  void FixLastParagraphCore();
  void UnsafeRemoveLastSpaceSymbolRun();

  // ---- Table structure ----
  // Joins two adjacent tables into the top one; nothing for the same table.
  void JoinTables(TdxTable* ATopTable, TdxTable* ABottomTable);
  // Undoable: appends the row to the target table.
  void MoveTableRowToOtherTable(TdxTable* ATargetTable, TdxTableRow* ARow);
  // Undoable: takes the table out of Tables; the undo item then owns it.
  void DeleteTableFromTableCollection(TdxTable* ADeletedTable);

  // ---- Tables (PieceTableTables.cpp) ----
  // A new table of ARowCount x ACellCount empty one-paragraph cells at a
  // paragraph start (a position inside a paragraph splits it first); the
  // paragraph that held the position follows the table. Counts below 1
  // raise the argument-nil error "ARowCount" / "ACellCount" before anything
  // changes. Widths are in model units, MinInt for none.
  TdxTable* InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount);
  TdxTable* InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                        int32_t AFixedColumnWidths);
  TdxTable* InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                        TdxTableAutoFitBehaviorType AAutoFitBehavior, int32_t AFixedColumnWidths);
  TdxTable* InsertTable(int32_t ALogPosition, int32_t ARowCount, int32_t ACellCount,
                        TdxTableAutoFitBehaviorType AAutoFitBehavior, int32_t AFixedColumnWidths,
                        int32_t AOuterColumnWidth, bool AForceVisible,
                        bool AMatchHorizontalTableIndentsToTextEdge = false);
  // Each runs one undoable command and answers what it created.
  TdxTable* CreateTableCore(TdxTableCell* ASourceCell);
  TdxTableRow* CreateTableRowCore(TdxTable* ATable);
  TdxTableRow* CreateTableRowCore(TdxTable* ATable, int32_t ARowIndex);
  TdxTableCell* CreateTableCellCore(TdxTableRow* ARow, int32_t AStart, int32_t AEnd);
  TdxTableCell* CreateTableCellCore(TdxTableRow* ARow, int32_t AInsertedIndex, int32_t AStart,
                                    int32_t AEnd);
  // The ARowCount x ACellCount paragraphs from AFirstParagraphIndex become
  // the cells of a new table, one paragraph a cell, row by row.
  void ConvertParagraphsToTable(int32_t AFirstParagraphIndex, int32_t ARowCount,
                                int32_t ACellCount);
  void ConvertParagraphsIntoTableRow(TdxTableRow* ARow, int32_t AIndex, int32_t AParagraphCount);
  void ChangeCellStartParagraphIndex(TdxTableCell* ATableCell, int32_t AIndex);
  void ChangeCellEndParagraphIndex(TdxTableCell* ATableCell, int32_t AIndex);
  // The structure commands, one undo step each.
  void InsertTableRowAbove(TdxTableRow* APatternRow, bool AForceVisible);
  void InsertTableRowBelow(TdxTableRow* APatternRow, bool AForceVisible);
  void InsertColumnToTheLeft(TdxTableCell* APatternCell, bool AForceVisible);
  void InsertColumnToTheRight(TdxTableCell* APatternCell, bool AForceVisible);
  void InsertTableCellToTheLeft(TdxTableCell* APatternCell, bool AForceVisible,
                                IdxInnerRichEditDocumentServerOwner* AServer);
  void InsertTableCellToTheRight(TdxTableCell* APatternCell, bool AForceVisible,
                                 IdxInnerRichEditDocumentServerOwner* AServer);
  void InsertTableCellWithShiftToTheDown(TdxTableCell* APatternCell, bool AForceVisible,
                                         IdxInnerRichEditDocumentServerOwner* AServer);
  void DeleteTableCellWithContent(TdxTableCell* ADeletedCell,
                                  IdxInnerRichEditDocumentServerOwner* AServer);
  void DeleteTableCellWithContent(TdxTableCell* ADeletedCell, bool ACanNormalizeCellVerticalMerging,
                                  IdxInnerRichEditDocumentServerOwner* AServer);
  void DeleteTableCellsWithShiftToTheUp(TdxSelectedCellsCollection* ASelectedCells);
  void DeleteTableColumns(TdxSelectedCellsCollection* ASelectedCells,
                          IdxInnerRichEditDocumentServerOwner* AServer);
  void SplitTable(int32_t ATableIndex, int32_t ARowIndex, bool AForceVisible);
  void SplitTableCellsHorizontally(TdxTableCell* ACell, int32_t APartsCount,
                                   IdxInnerRichEditDocumentServerOwner* AServer);
  void SplitTableCellsHorizontally(TdxTableCell* ACell, int32_t APartsCount, bool AForceVisible,
                                   IdxInnerRichEditDocumentServerOwner* AServer);
  void SplitTableCellsVertically(TdxTableCell* APatternCell, int32_t APartsCount,
                                 int32_t AColumnsCount, bool AForceVisible);
  void MergeTableCellsHorizontally(TdxTableCell* ACell, int32_t ACount);
  void MergeTableCellsVertically(TdxTableCell* ACell, int32_t ACount);
  // The selection's rows merged horizontally, then its rows vertically.
  void MergeCells(TdxSelectedTableStructureBase* ASelectedCellsCollectionInstance);
  void MergeCellsHorizontally(TdxSelectedCellsCollection* ASelectedCellsInstance);
  // The rows below AStartCell that continue its vertical merge, merged
  // horizontally; answers how many there were.
  int32_t MergeCellsHorizontallyCore(TdxTableCell* AStartCell, int32_t AMergedCellsColumnSpan);
  // The table joined to a table of its level right above it; answers the
  // table that holds ATable's rows afterwards.
  TdxTable* JoinTableWithPrevious(TdxTable* ATable);
  // One undo step: each table's direct formatting reset, then its style set.
  void ApplyTableStyleCore(const std::vector<TdxTable*>& ATables, int32_t AStyleIndex);
  // Every direct table and cell formatting but the preferred widths and the
  // look goes.
  void ResetTableAllUse(TdxTable* ATable);
  // The repair the readers run after reading a part.
  void FixTables();
  // After a load that met paragraph frames: a table whose paragraphs do not
  // all share one frame drops the frames of its paragraphs.
  void FixParagraphFramesInTables();
  virtual void FixParagraphFramesInTablesCore();
  // A first paragraph's left indent becomes the table's indent; the table's
  // paragraphs lose their indents.
  void ValidateTableIndent(TdxTable* ATable);

  // ---- Hooks ----
  // Each hook of the simple piece table goes to the cells manager (tables)
  // or to the bookmarks, the range permissions and the spell checker in
  // that order (intervals).
  // (Last in the section: declarations after a preprocessor line are
  // formatted apart.)
protected:
  // Before a walk over fields; a piece table of another kind prepares its
  // fields here.
  virtual void BeforeProcessFields() {}
  void NotifyTablesOnFieldInserted(int32_t AFieldIndex) override;
  void NotifyTablesOnFieldRemoved(int32_t AFieldIndex) override;
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void NotifyTablesOn##Name Params override;                                                       \
  void NotifyIntervalsOn##Name Params override;
#include "engine/model/StructureReports.def"

private:
  std::unique_ptr<TdxVisibleTextFilterBase> CreateNavigationVisibleTextFilter(bool AShowHiddenText);
  // The run's paragraph when it is numbered and the run is its first; nil
  // otherwise.
  TdxSimpleParagraph* NumberedParagraphStartingAt(int32_t ARunIndex) const;
  String GetRunPlainTextPart(int32_t ARunIndex, int32_t AFrom, int32_t ATo) const;
  String GetPlainTextCore(const TdxDocumentModelPosition& AStart,
                          const TdxDocumentModelPosition& AEnd, bool AWithListTexts,
                          const TdxRunPredicate* APredicate) const;

  std::unique_ptr<TdxPreCalculatedNumberingListTexts> FPreCalculatedNumberingListTexts;
  std::unique_ptr<TdxTableCollection> FTables;
  void OnTablesChanged(TdxTable* ATable, TdxTableCollectionChange AChange);
  std::unique_ptr<TdxBookmarkCollection> FBookmarks;
  std::unique_ptr<TdxTableCellsManager> FMyTables;
  std::unique_ptr<TdxRangeEditableChecker> FRangeEditableChecker;
  std::unique_ptr<TdxRangePermissionCollection> FRangePermissions;
  std::unique_ptr<TdxCustomMarkCollection> FCustomMarks;
  TdxTextBoxContentTypeList FTextBoxes;
  std::unique_ptr<TdxNumberingListCalculatorCache> FCalculatorCache;
  std::unique_ptr<TdxVisibleTextFilterBase> FNavigationVisibleTextFilter;
  std::unique_ptr<TdxFieldUpdater> FFieldUpdater;
  std::unique_ptr<TdxRichEditSpellCheckerManager> FSpellCheckerManager;
  std::unique_ptr<TdxLayoutDependentTextInserter> FLayoutDependentTextInserter;
  std::unique_ptr<TdxFootNoteRunInserterBase> FFootNoteRunInserter;
  std::unique_ptr<TdxFootNoteRunInserterBase> FEndNoteRunInserter;
  bool FSuppressTableIntegrityCheck = false;
  bool FShouldForceUpdateIntervals = true;
};

} // namespace zendrel

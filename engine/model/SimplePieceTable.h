// The editable text store of one content part: the append-only text buffer,
// the runs and the paragraph tree, the fields with their hyperlink data. It
// hears every structural edit, brings its paragraphs and fields up to date
// and passes the report on to its interval and table hooks and the model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/StructureChangedListener.h"

namespace zendrel {

class TdxChunkedStringBuilder;
class TdxCustomDeleteContentOperation;
class TdxCustomTable;
class TdxField;
class TdxFieldCollectionBase;
class TdxHyperlinkInfo;
class TdxHyperlinkInfoCollection;
class TdxInputPosition;
class IdxInlineCustomObject;
class TdxMergedCharacterProperties;
class TdxSimpleDocumentModel;
class TdxObjectInserter;
class TdxOfficeImage;
class TdxOfficeImageReference;
class TdxParagraphInserter;
class TdxRunInfo;
class TdxRunPropertyModifierBase;
class TdxSimpleParagraph;
class TdxSimpleParagraphCollection;
class TdxSimplePieceTable;
class TdxSimpleTextRunsDeletedHistoryItem;
class TdxSortedRunIndexCollection;
class TdxTextRunBase;
class TdxTextRunCollection;
class TdxVisibleTextFilterBase;
enum class TdxResetFormattingCacheType : uint8_t;
struct TdxFormatterPosition;

// Where the last insertion of one kind left its run, so that typing can go
// on in the same run. The model keeps one record of each kind.
class TdxLastInsertedRunInfoBase {
public:
  TdxLastInsertedRunInfoBase() = default;
  TdxLastInsertedRunInfoBase(const TdxLastInsertedRunInfoBase&) = delete;
  TdxLastInsertedRunInfoBase& operator=(const TdxLastInsertedRunInfoBase&) = delete;
  virtual ~TdxLastInsertedRunInfoBase();

  // Binds the record to APieceTable with no run; the history item stays.
  virtual void Reset(TdxSimplePieceTable* APieceTable);

  // The insertion item that created the run.
  TdxHistoryItem* HistoryItem() const { return FHistoryItem; }
  void SetHistoryItem(TdxHistoryItem* AValue) { FHistoryItem = AValue; }
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxSimplePieceTable* AValue) { FPieceTable = AValue; }
  TdxTextRunBase* Run() const { return FRun; }
  void SetRun(TdxTextRunBase* AValue) { FRun = AValue; }
  int32_t RunIndex() const { return FRunIndex; }
  void SetRunIndex(int32_t AValue) { FRunIndex = AValue; }

private:
  TdxHistoryItem* FHistoryItem = nullptr;
  TdxSimplePieceTable* FPieceTable = nullptr;
  TdxTextRunBase* FRun = nullptr;
  int32_t FRunIndex = -1;
};

class TdxLastInsertedRunInfo : public TdxLastInsertedRunInfoBase {
public:
  void Reset(TdxSimplePieceTable* APieceTable) override;

  // Just after the last inserted text run: where typing may continue it.
  int32_t LogPosition() const { return FLogPosition; }
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }

private:
  int32_t FLogPosition = -1;
};

class TdxLastInsertedInlinePictureRunInfo : public TdxLastInsertedRunInfoBase {};
class TdxLastInsertedSeparatorRunInfo : public TdxLastInsertedRunInfoBase {};
// Kept by the full model for floating-object anchors.
class TdxLastInsertedFloatingObjectAnchorRunInfo : public TdxLastInsertedRunInfoBase {};

// The base of the engine's history items, on a simple piece table.
class TdxRichEditHistoryItem : public TdxHistoryItem {
public:
  explicit TdxRichEditHistoryItem(TdxSimplePieceTable* APieceTable);

  TdxSimplePieceTable* PieceTable() const;
  TdxSimpleDocumentModel* DocumentModel() const;
};

// Only the full piece table is instantiated; it is created with
// Construct<T>(model, content type) by its content type.
class TdxSimplePieceTable : public TdxCustomPieceTable,
                            public IdxDocumentModelStructureChangedListener {
public:
  TdxSimplePieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                      TdxContentTypeBase* AContentType);
  ~TdxSimplePieceTable() override;

  // The runs and paragraphs, then the text buffer, the fields and the
  // hyperlink infos.
  void AfterConstruction() override;

  // The owning model; a piece table of this kind lives in a simple model.
  TdxSimpleDocumentModel* DocumentModel() const;
  TdxSimpleParagraphCollection* Paragraphs() const;
  TdxTextRunCollection* Runs() const;
  TdxFieldCollectionBase* Fields() const { return FFields.get(); }
  TdxHyperlinkInfoCollection* HyperlinkInfos() const { return FHyperlinkInfos.get(); }
  TdxChunkedStringBuilder* TextBuffer() const override { return FTextBuffer.get(); }
  // Decides which runs are visible; nil until SetShowHiddenText first runs.
  TdxVisibleTextFilterBase* VisibleTextFilter() const { return FVisibleTextFilter.get(); }
  // The model's records, bound to this piece table first when they belong
  // to another one.
  TdxLastInsertedRunInfo* LastInsertedRunInfo() const;
  TdxLastInsertedInlinePictureRunInfo* LastInsertedInlinePictureRunInfo() const;
  TdxLastInsertedSeparatorRunInfo* LastInsertedSeparatorRunInfo() const;

  // Runs and paragraphs, then fields, hyperlink infos and the text buffer.
  void Clear() override;
  // Every paragraph drops its cached formatting indexes of that kind.
  void ResetFormattingCaches(TdxResetFormattingCacheType AResetFormattingCacheType);
  // A new filter: nothing filtered when hidden text is shown, else the
  // visible-text filter.
  virtual void SetShowHiddenText(bool AValue);
  // A new paragraph of this piece table, not yet in the tree.
  virtual std::unique_ptr<TdxSimpleParagraph> CreateParagraph();

  // ---- Text of runs ----
  // The run's text (empty for mark runs).
  String GetRunText(int32_t ARunIndex) const;
  // The run's plain text (a paragraph mark gives CR LF).
  String GetRunPlainText(int32_t ARunIndex) const;
  // The run's own characters in the buffer, for every kind of run.
  String GetRunNonEmptyText(int32_t ARunIndex) const;
  // From AStartPos.Offset to AEndPos.Offset, both inclusive, of the run
  // AStartPos.RunIndex; positions in two runs raise the internal error.
  String GetTextFromSingleRun(const TdxFormatterPosition& AStartPos,
                              const TdxFormatterPosition& AEndPos) const;

  // ---- Operations the full piece table fills in ----
  // Re-initialises the spell checker's unchecked interval.
  virtual void InitializeUncheckedSpellInterval() {}
  // The inserter of text, made once and reused for every text insertion.
  virtual std::unique_ptr<TdxObjectInserter> CreateTextInserter();
  // Numbering exists only in the full model.
  virtual void AddParagraphToList(int32_t, int32_t, int32_t) {}
  virtual void ApplyNumberingToInsertedParagraph(int32_t) {}
  virtual void RemoveNumberingFromParagraph(TdxSimpleParagraph*) {}
  // No tables at this level.
  virtual TdxCustomTable* GetTableCore(int32_t) { return nullptr; }
  virtual void InsertFieldSymbolResult(int32_t, Char) {}
  virtual bool SupportFieldCommonStringFormat() const { return false; }
  // Deleting content needs the full piece table: "Not implemented".
  virtual std::unique_ptr<TdxCustomDeleteContentOperation> CreateDeleteContentOperation();
  // The item that deletes runs; the full piece table's also keeps the
  // bookmarks and permissions the deletion touches.
  virtual std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> CreateRunsDeletedHistoryItem();

  // ---- Inserting, splitting and joining runs (inside a batch update) ----
  // An insertion at ALogPosition goes into paragraph AParagraphIndex (in
  // front of its mark at the latest); otherwise the invalid-argument error
  // names "paragraphIndex" or "logPosition". The insertions check it before
  // their characters enter the buffer, and a failed insertion resets the
  // typing merge.
  void CheckInsertPosition(int32_t AParagraphIndex, int32_t ALogPosition) const;
  // The object's characters are already in the buffer; the object lands in
  // front of the run starting at ALogPosition, or between the halves of the
  // run it splits. The run index of the object.
  int32_t InsertObjectCore(TdxObjectInserter* AInserter, int32_t AParagraphIndex,
                           int32_t ALogPosition, bool AForceVisible);
  // Text at a known paragraph and position; it continues the last inserted
  // run when it starts where that run ends.
  void InsertTextCore(int32_t AParagraphIndex, int32_t ALogPosition, const String& AText,
                      bool AForceVisible);
  void InsertTextCore(int32_t AParagraphIndex, int32_t ALogPosition, Char AText,
                      bool AForceVisible);
  void InsertTextCoreWithoutSplit(int32_t AParagraphIndex, int32_t ALogPosition,
                                  const String& AText, bool AForceVisible);
  // Typing: the text continues the last inserted run only when that run
  // carries exactly the position's formatting and style (and, with
  // AForceVisible, the position is not hidden); the run then takes the
  // position's formatting, and the position moves after the text.
  void InsertTextCore(TdxInputPosition& APos, const String& AText, bool AForceVisible);
  // The run index of the new paragraph mark, which ends the paragraph now at
  // AParagraphIndex; the split paragraph object keeps the tail.
  int32_t InsertParagraphCore(int32_t AParagraphIndex, int32_t ALogPosition, bool AForceVisible);
  // At the position's paragraph and log position; the position moves after
  // the new mark. The full piece table also formats the mark.
  virtual int32_t InsertParagraphCore(TdxInputPosition& APos);
  // A field mark ("{", "}", U+203A) or a separator ("|") at the position;
  // the run index of the mark.
  int32_t InsertFieldCodeStartRunCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                      bool AForceVisible);
  int32_t InsertFieldCodeEndRunCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                    bool AForceVisible);
  int32_t InsertFieldResultEndRunCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                      bool AForceVisible);
  int32_t InsertSeparatorTextRunCore(int32_t AParagraphIndex, int32_t ALogPosition);
  // The same at an input position: the mark takes the position's
  // formatting and the position moves after it.
  int32_t InsertFieldCodeStartRunCore(TdxInputPosition& APos);
  int32_t InsertFieldCodeEndRunCore(TdxInputPosition& APos);
  int32_t InsertFieldResultEndRunCore(TdxInputPosition& APos);
  int32_t InsertSeparatorTextRunCore(TdxInputPosition& APos);
  // A picture run (U+FFFC) over its own reference to AImage's picture in the
  // model's image cache, with those scales and fill colour; the new run.
  TdxTextRunBase* InsertInlineImageCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                        const TdxOfficeImageReference* AImage, bool AForceVisible,
                                        float AScaleX = 100, float AScaleY = 100,
                                        TdxAlphaColor AFillColor = 0, bool AUseScreenDpi = false);
  // A custom object run (U+FFFC) holding its own reference to the object.
  void InsertInlineCustomObjectCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                    IdxInlineCustomObject* ACustomObject, float AScaleX,
                                    float AScaleY, bool AForceVisible);
  // Offsets must lie inside the run and indexes inside the piece table;
  // otherwise the internal error is raised and nothing changes.
  void SplitTextRun(int32_t AParagraphIndex, int32_t ARunIndex, int32_t AOffset);
  void JoinTextRuns(int32_t AParagraphIndex, int32_t AFirstRunIndex);
  // Only where the model substitutes fonts: the core below.
  void SplitTextRunByCharset(int32_t ARunIndex, int32_t AScanFrom = 0);
  // The run becomes one run per font: its own font where that font shows
  // the characters, the font cache's substitute elsewhere. Each split and
  // each font change is undoable. Only the characters from offset
  // AScanFrom on are checked: the caller knows the run's own font shows
  // those before it (they were split when they came).
  void SplitTextRunByCharsetCore(int32_t ARunIndex, int32_t AScanFrom = 0);
  // Whether the core above would change the run, with nothing changed.
  bool TextRunChangesByCharset(int32_t ARunIndex, int32_t AScanFrom);
  // Splits the runs a batch queued for the character-set split, when the
  // batch ends. Only the full piece table does it ("Not implemented" here).
  virtual void PerformTextRunSplit(TdxSortedRunIndexCollection* ARunIndices);
  // Splits runs so that whole runs cover the range; the caller owns it. A
  // start outside the document or a negative length raises the
  // invalid-argument error ("logPosition", "length") before any split.
  std::unique_ptr<TdxRunInfo> ObtainAffectedRunInfo(int32_t ALogPositionStart, int32_t ALength);
  void ModifyRuns(const TdxRunInfo& ARunInfo, TdxRunPropertyModifierBase* AModifier);
  // Joins the joinable neighbours inside each paragraph of the range.
  void TryJoinRuns(const TdxRunInfo& ARunInfo);

  // ---- Edits as commands: one batch update and one undo step each ----
  // A log position outside the document (before 0 or after the final mark)
  // raises the invalid-argument error "logPosition", an empty text the one
  // of "text"; nothing changes then.
  void InsertText(int32_t ALogPosition, const String& AText, bool AForceVisible);
  void InsertText(TdxInputPosition& APosition, const String& AText, bool AForceVisible);
  // CR, LF and CR LF each become a paragraph mark.
  void InsertPlainText(int32_t ALogPosition, const String& AText, bool AForceVisible);
  void InsertPlainText(TdxInputPosition& APosition, const String& AText);
  // The paragraph that ends with the new mark.
  TdxSimpleParagraph* InsertParagraph(int32_t ALogPosition, bool AForceVisible);
  // The new mark takes the input position's formatting.
  TdxSimpleParagraph* InsertParagraph(TdxInputPosition& AInputPosition, int32_t ALogPosition,
                                      bool AForceVisible);
  // The new picture run. Scales are in percent.
  TdxTextRunBase* InsertInlinePicture(int32_t ALogPosition, const TdxOfficeImageReference* AImage,
                                      int32_t AScaleX, int32_t AScaleY, bool AForceVisible);
  // The picture enters the model's image cache first (see the model's
  // CreateImage for who keeps AImage).
  TdxTextRunBase* InsertInlinePicture(int32_t ALogPosition, std::unique_ptr<TdxOfficeImage>& AImage,
                                      int32_t AScaleX, int32_t AScaleY, bool AForceVisible);
  void InsertInlineCustomObject(int32_t ALogPosition, IdxInlineCustomObject* ACustomObject,
                                int32_t AScaleX, int32_t AScaleY, bool AForceVisible);
  // The new text goes right after the range, then the range is deleted, in
  // one undo step; it takes the formatting of the range's last run. A
  // negative position raises "position %d".
  void ReplaceText(int32_t APosition, int32_t ALength, const String& AText);

  // ---- Fields (a field is { code } result over three mark runs) ----
  // The text from ALogPosition of ALength becomes the code of a new field
  // with an empty result; the new field, owned by the collection.
  TdxField* CreateField(int32_t ALogPosition, int32_t ALength, bool AForceVisible);
  // Code [AStartCode, AEndCode), result the AResultLength characters after
  // it; a mark that would go past the document end lands at the end.
  TdxField* CreateFieldWithResult(int32_t AStartCode, int32_t AEndCode, int32_t AResultLength,
                                  bool AForceVisible);
  // Takes the field object out of the collection (with its hyperlink info);
  // its runs stay.
  void RemoveField(TdxField* AField);
  // The field object, its code and its marks go; the result stays as text.
  void DeleteFieldWithoutResult(TdxField* AField);
  // Binary search on LastRunIndex: the first field that ends at or after
  // the run, or the complement of the count when none does.
  int32_t FindFieldIndexByRunIndexCore(int32_t ARunIndex) const;
  // The index of the first field ending at or after ARunIndex (the count
  // when none does): the fields before it lie wholly before the run.
  int32_t FirstFieldEndingFrom(int32_t ARunIndex) const;
  // The innermost field holding the run that APredicate accepts; a negative
  // number when none does.
  int32_t FindFieldIndexByRunIndex(int32_t ARunIndex,
                                   const std::function<bool(const TdxField*)>& APredicate) const;
  int32_t FindFieldIndexByRunIndex(int32_t ARunIndex) const;
  // Nil when no field holds the run.
  TdxField* FindFieldByRunIndex(int32_t ARunIndex) const;
  // Whether a new field with the code [AStart, AResultStart) and the result
  // [AResultStart, AEnd), log positions before its marks go in, would take
  // in part of an existing field (or cut one with its code end). Its marks
  // would then interleave with that field's: the collection's order by last
  // run breaks and deleting either field deletes marks of the other.
  bool OverlapsFieldPartly(int32_t AStart, int32_t AResultStart, int32_t AEnd) const;
  // Where a new field object goes: the position of the field it lies in,
  // or the complement of the position it goes in front of.
  int32_t GetInsertIndex(const TdxField* AField) const;
  // The positions of the fields inside AField, at every depth.
  std::vector<int32_t> GetChildFieldIndexes(const TdxField* AField) const;
  // From the code start mark to the start of the result end mark.
  std::unique_ptr<TdxRunInfo> GetFieldRunInfo(const TdxField* AField);
  // The result without its end mark; End lies before Start when empty.
  std::unique_ptr<TdxRunInfo> GetFieldResultRunInfo(const TdxField* AField);
  // Each in one batch update with one undoable step per field.
  void ToggleFieldCodes(TdxField* AField);
  void ToggleAllFieldCodes(bool AShowCodes);
  void ToggleFieldLocked(TdxField* AField);
  // The text between the marks replaced; the view flag is set for the time
  // of the change (code view for the code) and restored afterwards.
  void ReplaceFieldCode(TdxField* AField, const String& AText);
  void ReplaceFieldResult(TdxField* AField, const String& AText);

  // ---- Hyperlinks (fields with an entry in HyperlinkInfos) ----
  bool IsHyperlinkField(const TdxField* AField) const;
  // The field's info, or the shared empty info.
  const TdxHyperlinkInfo* GetHyperlinkInfo(const TdxField* AField) const;
  // The innermost field of the run when it is a hyperlink; else nil.
  TdxField* GetHyperlinkField(int32_t ARunIndex) const;
  // The hyperlinks among the fields touching the run range, in collection
  // order; the caller owns the list, not the fields.
  std::vector<TdxField*> GetHyperlinkFields(int32_t AStart, int32_t AEnd) const;
  // Undoable; the collection owns the info from now on.
  TdxHyperlinkInfo* InsertHyperlinkInfo(int32_t AFieldIndex,
                                        std::unique_ptr<TdxHyperlinkInfo> AInfo);
  void RemoveHyperlinkInfo(int32_t AFieldIndex);
  void ReplaceHyperlinkInfo(int32_t AFieldIndex, std::unique_ptr<TdxHyperlinkInfo> ANewInfo);
  // The HYPERLINK code goes in front of the ALength characters that become
  // the result.
  TdxField* CreateHyperlinkField(int32_t AStart, int32_t ALength,
                                 std::unique_ptr<TdxHyperlinkInfo> AInfo, bool AForceVisible);
  // The same, styled and showing its result.
  void CreateHyperlink(int32_t APosition, int32_t ALength, std::unique_ptr<TdxHyperlinkInfo> AInfo,
                       bool AForceVisible);
  // The result stays as text with the look of the code start mark.
  void DeleteHyperlink(TdxField* AField);
  void ModifyHyperlinkCode(TdxField* AField, std::unique_ptr<TdxHyperlinkInfo> AInfo);
  void ModifyHyperlinkResult(TdxField* AField, const String& AResult);
  void UpdateHyperlinkFieldCode(TdxField* AField);
  // The "Hyperlink" character style over the runs; nothing when the
  // document has no such style.
  void ApplyHyperlinkStyle(const TdxRunInfo* ARunInfo, bool AApplyDefaultHyperlinkStyle);
  void ApplyHyperlinkStyle(TdxField* AHyperlink, bool AApplyDefaultHyperlinkStyle);
  // Runs of the "Hyperlink" style go back to the default style, taking
  // ASource's values where the style set properties.
  void ApplyEmptyStyle(const TdxMergedCharacterProperties& ASource, const TdxRunInfo& ARunInfo);

  // Nesting depth of the multiple run split.
  int32_t MultipleRunSplitCount() const { return FMultipleRunSplitCount; }

  // ---- Structure changes (IdxDocumentModelStructureChangedListener) ----
  // The incoming piece table is not used: the piece table reports itself.
  // (Last in the section: declarations after a preprocessor line are
  // formatted apart.)
#define ZENDREL_STRUCTURE_REPORT ZENDREL_OVERRIDDEN_REPORT
#include "engine/model/StructureReports.def"

protected:
  std::unique_ptr<TdxParagraphBaseCollection> CreateParagraphCollection() override;
  std::unique_ptr<TdxRunCollection> CreateRunCollection() override;
  virtual std::unique_ptr<TdxFieldCollectionBase> CreateFieldCollection();

  // Hooks of the tables and of the intervals (bookmarks, range permissions,
  // spell checking) of the full piece table; they take the arguments of the
  // call-back of the same name. The tables hear of every report but the
  // multiple run splits, the intervals of the text-moving ones.
  virtual void NotifyTablesOnFieldInserted(int32_t) {}
  virtual void NotifyTablesOnFieldRemoved(int32_t) {}
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  virtual void NotifyTablesOn##Name Params {                                                       \
    IgnoreReportArguments Args;                                                                    \
  }                                                                                                \
  virtual void NotifyIntervalsOn##Name Params {                                                    \
    IgnoreReportArguments Args;                                                                    \
  }
#include "engine/model/StructureReports.def"

  // The paragraph's length and last run index take the deltas, the later
  // paragraphs move with them (at once, or at the end of a multiple run
  // split).
  void ApplyParagraphDelta(int32_t AParagraphIndex, int32_t ADeltaLength, int32_t ADeltaRunIndex);
  void ShiftParagraphs(int32_t AFrom, int32_t ATo, int32_t ADeltaLength, int32_t ADeltaRunIndex);
  void ShiftFollowingParagraphs(int32_t AFrom, int32_t ADeltaLength, int32_t ADeltaRunIndex);
  void ShiftFieldsRunIndexes(int32_t ARunIndex, int32_t ADelta);
  void ShiftFieldIndexes(int32_t AFrom, int32_t ADelta);

private:
  // SplitTextRunByCharsetCore when AApply, else TextRunChangesByCharset.
  bool CharsetSplitCore(int32_t ARunIndex, int32_t AScanFrom, bool AApply);
  // Interval hooks are held back while content is replaced, unless the
  // model asks for them.
  bool ShouldNotifyIntervals() const;
  TdxSimpleDocumentModel* ModelOrRaise() const;
  // A field of this piece table's collection, else the invalid-argument
  // error ("AField").
  void CheckField(const TdxField* AField) const;
  TdxTextRunBase* TextRun(int32_t ARunIndex) const;

  std::unique_ptr<TdxFieldCollectionBase> FFields;
  // The fields holding the run of the current shift (kept to reuse its
  // storage).
  std::vector<TdxField*> FShiftHolders;
  std::unique_ptr<TdxHyperlinkInfoCollection> FHyperlinkInfos;
  int32_t FLastDeltaLength = 0;
  int32_t FLastDeltaRunIndex = 0;
  int32_t FLastShiftedParagraphIndex = -1;
  int32_t FMultipleRunSplitCount = 0;
  std::unique_ptr<TdxChunkedStringBuilder> FTextBuffer;
  std::unique_ptr<TdxVisibleTextFilterBase> FVisibleTextFilter;
  std::unique_ptr<TdxObjectInserter> FTextInserter;
  std::unique_ptr<TdxParagraphInserter> FParagraphInserter;
};

} // namespace zendrel

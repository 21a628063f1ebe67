// The formatted runs a piece table stores: the base with the run's own
// character properties, character style and text access, and the run kinds
// of the core (text, special text, separator, paragraph and section marks,
// line numbers). Field mark runs, inline objects and anchors derive from the
// same bases elsewhere.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RowProcessingFlags.h"
#include "engine/model/RunBase.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRectangularObject;
class TdxBoxInfo;
class IdxObjectMeasurer;
class TdxFontInfo;
class TdxChunkedStringBuilder;
class TdxCharacterStyle;
class TdxCustomDocumentModelCopyManager;
class TdxInputPosition;
class TdxSimpleParagraph;
class TdxTextRunBase;
class ObjectWriter;
enum class TdxResetFormattingCacheType : uint8_t;

class IdxHighlightableTextRun : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A172E5B6-98ED-4709-B8BE-D0211367EDD7}");

  virtual TdxAlphaColor BackColor() = 0;
};

// A document exporter as the runs see it: each run exports itself by handing
// itself to the exporter's dispatcher, which calls the operation of its kind.
class IdxSimpleDocumentModelExporter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{AFF2F3F0-4C16-493C-BA79-72639C444E7C}");

  virtual void DispatchRun(TdxTextRunBase* ARun) = 0;
};

class TdxTextRunBase : public TdxRunBase,
                       public IdxObtainAffectedRangeListener,
                       public IdxCharacterPropertiesContainer {
public:
  // The paragraph must belong to a piece table: the character properties
  // live in its model.
  TdxTextRunBase(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength);
  ~TdxTextRunBase() override;

  // The run's own holder, made on first use (by whichever thread asks
  // first): most runs of a large text never need one, and the holder is
  // about half the run.
  TdxCharacterProperties* CharacterProperties() const;
  // The index of the run's own formatting in the model's cache, and that
  // value (inside a batch of the holder its working copy); neither makes
  // the holder, so readers of the formatting (the layout, the merge) leave
  // it unmade.
  int32_t CharacterPropertiesIndex() const;
  // Asks the processor to fetch the run's properties holder, if it has one:
  // a walk over many runs does so a few runs ahead.
  void PrefetchCharacterProperties() const {
    if (const TdxCharacterProperties* holder = FCharacterProperties.load(std::memory_order_relaxed))
      __builtin_prefetch(holder);
  }
  const TdxCharacterFormattingBase* OwnCharacterFormatting() const;
  TdxCustomPieceTable* PieceTable() const override { return TdxRunBase::PieceTable(); }
  TdxCustomDocumentModel* DocumentModel() const;

  // ---- Character style ----
  int32_t CharacterStyleIndex() const { return FCharacterStyleIndex; }
  // Undoable (one history item inside a batch update of the model); nothing
  // when the index is the current one. A negative index raises the internal
  // error.
  void SetCharacterStyleIndex(int32_t AValue);
  // Without history: stores the index, drops the cached indexes and reports
  // the change for the run when it is in its paragraph's runs.
  void SetCharacterStyleIndexCore(int32_t AValue);
  // The model's character style at the index; nil for a model without
  // styles. An index outside the styles raises the list index error.
  TdxCharacterStyle* CharacterStyle() const;

  // The run's paragraph when it is a simple paragraph (every paragraph of a
  // document is); nil otherwise.
  TdxSimpleParagraph* SimpleParagraph() const;

  // ---- Formatting ----
  // Readers give the merged value (computed on first use), except
  // StrikeoutColor, which is the value of the run's own properties. Writers
  // set the run's own properties (undoable), whatever is merged.
  bool AllCaps();
  void SetAllCaps(bool AValue);
  TdxAlphaColor BackColor();
  void SetBackColor(TdxAlphaColor AValue);
  int32_t DoubleFontSize();
  void SetDoubleFontSize(int32_t AValue);
  bool FontBold();
  void SetFontBold(bool AValue);
  bool FontItalic();
  void SetFontItalic(bool AValue);
  String FontName();
  void SetFontName(const String& AValue);
  TdxRichEditStrikeoutType FontStrikeoutType();
  void SetFontStrikeoutType(TdxRichEditStrikeoutType AValue);
  TdxRichEditUnderlineType FontUnderlineType();
  void SetFontUnderlineType(TdxRichEditUnderlineType AValue);
  TdxAlphaColor ForeColor();
  void SetForeColor(TdxAlphaColor AValue);
  bool Hidden();
  void SetHidden(bool AValue);
  bool NoProof();
  void SetNoProof(bool AValue);
  TdxCharacterFormattingScript Script();
  void SetScript(TdxCharacterFormattingScript AValue);
  TdxAlphaColor StrikeoutColor() const;
  void SetStrikeoutColor(TdxAlphaColor AValue);
  bool StrikeoutWordsOnly();
  void SetStrikeoutWordsOnly(bool AValue);
  TdxAlphaColor UnderlineColor();
  void SetUnderlineColor(TdxAlphaColor AValue);
  bool UnderlineWordsOnly();
  void SetUnderlineWordsOnly(bool AValue);

  // The run's characters in its piece table's text buffer (GetTextFast); a
  // piece table without a buffer raises the internal error.
  String Text() const;

  // ---- Applying formatting ----
  // The run takes the formatting and the character style. With
  // AForceVisible, formatting that makes the run hidden does not: the run's
  // own properties then leave Hidden unused. A nil AInfo raises
  // EArgumentNilException.
  void ApplyFormatting(const TdxCharacterFormattingInfo* AInfo,
                       const TdxCharacterFormattingOptions& AOptions, int32_t AStyleIndex,
                       bool AForceVisible);
  // The same with the input position's character formatting and style.
  void ApplyFormatting(const TdxInputPosition& APos, bool AForceVisible);
  // The default value with nothing used (undoable).
  void ResetCharacterProperties();
  // The source run's own properties (undoable) and its character style,
  // copied into the copy manager's target model when that lacks it.
  void CopyCharacterPropertiesFrom(TdxCustomDocumentModelCopyManager* ACopyManager,
                                   TdxTextRunBase* ASourceRun);

  // ---- Merged formatting ----
  // A new merge of the run's own properties over its parent's.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  // The merge kept in ACachedResult while its keys (paragraph style,
  // character style, own properties) are the run's; otherwise a new merge
  // that ACachedResult keeps from then on. ACachedResult owns the result.
  TdxMergedCharacterProperties*
  GetMergedCharacterProperties(TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) const;
  // Whether ACachedResult holds the parent merge of this run (same character
  // style, no own properties, same paragraph style); when it does not, its
  // keys become the run's parent keys.
  bool
  TryUseParentMergedCachedResult(TdxRunMergedCharacterPropertiesCachedResult& ACachedResult) const;
  // The formatting the run's own properties inherit: its character style
  // over the paragraph's merged character properties (the model's defaults
  // outside a simple paragraph).
  virtual std::unique_ptr<TdxMergedCharacterProperties> GetParentMergedCharacterProperties() const;
  // The resolved value, interned in the model's merged cache on first use.
  const TdxCharacterFormattingInfo* MergedCharacterFormatting();
  // The same for a caller that knows the run's model: once the merged index
  // is known the run's paragraph is not read, which a walk over many runs
  // would wait for at every paragraph.
  const TdxCharacterFormattingInfo*
  MergedCharacterFormatting(const TdxCustomDocumentModel* ADocumentModel);
  // Computes the merged index (and the row flags) when it is not known, with
  // ACachedResult serving runs of one paragraph in turn.
  void EnsureMergedCharacterFormattingCacheIndexCalculated();
  void EnsureMergedCharacterFormattingCacheIndexCalculated(
      TdxRunMergedCharacterPropertiesCachedResult& ACachedResult);
  // The same with ACachedResult keeping the parent merge only, for the runs
  // of one paragraph in turn: runs of one character style share their
  // parent whatever their own properties.
  void EnsureMergedCharacterFormattingCacheIndexCalculatedOverParent(
      TdxRunMergedCharacterPropertiesCachedResult& ACachedResult);
  // The merged index; -1 while it is not computed.
  int32_t MergedCharacterFormattingCacheIndex() const {
    return FMergedCharacterFormattingCacheIndex.Get();
  }
  void ResetMergedCharacterFormattingIndex();
  void InvalidateCachedIndices() override;
  void ResetCachedIndices(TdxResetFormattingCacheType AResetFormattingCacheType);

  // ---- Row processing ----
  // Computed together with the merged formatting (MergedCharacterFormatting)
  // and dropped with it; empty until then.
  virtual TdxRowProcessingFlags RowProcessingFlags();
  virtual void SetRowProcessingFlags(TdxRowProcessingFlags AValue);
  virtual TdxRowProcessingFlags CalculateRowProcessingFlags();
  // ARun's flags without ProcessLayoutDependentText.
  virtual void InheritRowProcessingFlags(TdxTextRunBase* ARun);

  // ---- Text (ABuffer is the piece table's text buffer) ----
  // The run's characters; mark runs answer their own forms.
  virtual String GetTextFast(const TdxChunkedStringBuilder& ABuffer) const;
  // The characters from offset AFrom to offset ATo, both inclusive (ATo =
  // AFrom - 1 is the empty range). Offsets outside the run raise the
  // internal error.
  virtual String GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom, int32_t ATo) const;
  virtual String GetPlainText(const TdxChunkedStringBuilder& ABuffer) const;
  virtual String GetPlainText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                              int32_t ATo) const;
  // One visible character per mark.
  virtual String GetTextWithMarks(const TdxChunkedStringBuilder& ABuffer) const;
  // What the field-code reader sees of the run.
  virtual String GetFieldCodeText(const TdxChunkedStringBuilder& ABuffer) const;
  // The raw characters in the buffer, also for mark runs.
  String GetNonEmptyText(const TdxChunkedStringBuilder& ABuffer) const;

  // ---- Debugging ----
  // The run's kind, start index, length, font name, fore and back colours
  // ("A:255;R:0;G:0;B:0"), hidden flag and text, in that order.
  void WriteDebugVisualizerData(ObjectWriter& AWriter);

  // ---- Kind-specific behaviour ----
  // Whether ANextRun may become one run with this one.
  virtual bool CanJoinWith(TdxTextRunBase* ANextRun) = 0;
  virtual bool CanPlaceCaretBefore() = 0;
  // Inserts a copy at the copy manager's target position and returns it.
  virtual TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) = 0;
  virtual void Export(IdxSimpleDocumentModelExporter* AExporter);
  virtual void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) = 0;
  virtual bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth,
                                         IdxObjectMeasurer* AMeasurer) = 0;
  // Whether typed text with this formatting and style may extend the run.
  virtual bool MatchFormatting(const TdxCharacterFormattingInfo* AFormatting,
                               const TdxCharacterFormattingOptions& AOptions, int32_t AStyleIndex);
  virtual IdxRectangularObject* GetRectangularObject();
  virtual void AfterRunInserted() {}
  virtual void BeforeRunRemoved() {}
  // Style and formatting of ARun without history; with AForceVisible a
  // hidden ARun gives a run that is not hidden by its own properties.
  virtual void InheritStyleAndFormattingFromCore(TdxTextRunBase* ARun, bool AForceVisible);

  // ---- IdxCharacterPropertiesContainer, IdxObtainAffectedRangeListener ----
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;
  // The run's index in its piece table (0 when it is not in the list).
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override;
  IdxObtainAffectedRangeListener* AffectedRangeListener() override { return this; }

protected:
  // The font of the merged formatting with AFontName.
  int32_t CalculateFontIndex() override;
  virtual int32_t CalculateFontIndexCore(const String& AFontName);

private:
  void ApplyFormattingCore(const TdxCharacterFormattingBase& AFormatting, int32_t AStyleIndex,
                           bool AForceVisible);
  // Interns AMerged, stores the row flags it gives and answers its index.
  int32_t InternMergedCharacterFormatting(const TdxMergedCharacterProperties& AMerged);
  static TdxRowProcessingFlags
  CalculateRowProcessingFlagsOf(const TdxCharacterFormattingInfo& AMerged);

  // Before the properties: with the run's kind, paragraph and length they
  // lie in the run's first cache line or two, which walks over every run
  // (the search, the visibility filter, the layout) wait for run after run.
  TdxLazyCacheIndex FMergedCharacterFormattingCacheIndex;
  int32_t FCharacterStyleIndex = 0;
  // Made by the first CharacterProperties call, from then on the index's
  // keeper; until then the run has the cache's default formatting (index
  // 0). Handed out from const runs, as the formatting is the holder's
  // business.
  mutable std::atomic<TdxCharacterProperties*> FCharacterProperties{nullptr};
};

// A run of visible characters.
class TdxTextRun : public TdxTextRunBase, public IdxHighlightableTextRun {
public:
  using TdxTextRunBase::TdxTextRunBase;

  // Upper-cased when the run is all caps.
  String GetText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom, int32_t ATo) const override;
  // Adjacent text of one kind, in one paragraph, with the same style and
  // character properties; never a field mark. A nil run raises the invalid-
  // argument error "nextRun".
  bool CanJoinWith(TdxTextRunBase* ANextRun) override;
  bool CanPlaceCaretBefore() override { return true; }
  // The content (CopyContent), then the formatting (CopyFormattingTo) of
  // the run that lands at the target position.
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // The text between the box's first and last character in the run's font.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth,
                                 IdxObjectMeasurer* AMeasurer) override;
  // The same style, the same use mask and equal values wherever the mask
  // is set.
  bool MatchFormatting(const TdxCharacterFormattingInfo* AFormatting,
                       const TdxCharacterFormattingOptions& AOptions, int32_t AStyleIndex) override;

  virtual bool IsFieldMarkRun() const { return false; }
  // Inserts the run's content into the copy manager's target piece table.
  virtual void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager);
  // ATarget takes this run's character formatting as far as the target
  // model allows character formatting.
  virtual void CopyFormattingTo(TdxTextRunBase* ATarget,
                                TdxCustomDocumentModelCopyManager* ACopyManager);
  // A run of this kind over a part of the buffer (splitting). A negative
  // start index or a length the kind rejects raises the internal error.
  virtual std::unique_ptr<TdxTextRun> CreateRun(TdxParagraphBase* AParagraph, int32_t AStartIndex,
                                                int32_t ALength);
  virtual bool IsFieldSymbolRun() const { return false; }

  // IdxHighlightableTextRun: the merged back colour.
  TdxAlphaColor BackColor() override { return TdxTextRunBase::BackColor(); }

private:
  String GetMeasuredText(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) const;
  TdxFontInfo* MeasuringFont();
};

// Text the layout treats specially (text boxes and the like).
class TdxSpecialTextRun : public TdxTextRun {
public:
  using TdxTextRun::TdxTextRun;

  TdxRowProcessingFlags RowProcessingFlags() override;
};

// A separator mark; its text is never read from the buffer.
class TdxSeparatorTextRun : public TdxTextRun {
public:
  // Length 1 at start index 0.
  explicit TdxSeparatorTextRun(TdxParagraphBase* AParagraph);

  String GetTextFast(const TdxChunkedStringBuilder& ABuffer) const override;
  String GetPlainText(const TdxChunkedStringBuilder& ABuffer) const override;
  String GetPlainText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                      int32_t ATo) const override;
  String GetTextWithMarks(const TdxChunkedStringBuilder& ABuffer) const override;
  bool CanJoinWith(TdxTextRunBase* ANextRun) override;
  // A separator takes no width; measuring it needs the layout's box.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
  // A separator is copied as a separator (then formatted like any text).
  void CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) override;
};

// A paragraph mark: always one position.
class TdxParagraphRun : public TdxTextRunBase {
public:
  using TdxTextRunBase::TdxTextRunBase;

  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  String GetTextFast(const TdxChunkedStringBuilder& ABuffer) const override;
  String GetPlainText(const TdxChunkedStringBuilder& ABuffer) const override;
  String GetPlainText(const TdxChunkedStringBuilder& ABuffer, int32_t AFrom,
                      int32_t ATo) const override;
  String GetTextWithMarks(const TdxChunkedStringBuilder& ABuffer) const override;
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  // Layout and copying handle paragraph marks themselves: a mark run that
  // reaches these is a broken invariant.
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
};

// A section mark: a paragraph mark that also ends its section.
class TdxSectionRun : public TdxParagraphRun {
public:
  using TdxParagraphRun::TdxParagraphRun;

  // Raises an exception "TdxSectionRun.Measure".
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  // A paragraph mark over the same characters with this run's style and
  // formatting.
  std::unique_ptr<TdxParagraphRun> CreateParagraphRun();
};

// The run that carries the formatting of line numbers.
class TdxLineNumberCommonRun : public TdxTextRunBase {
public:
  using TdxTextRunBase::TdxTextRunBase;

  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return false; }
  // Its character style over the document defaults: the numbers do not
  // take the look of the paragraph the run happens to sit in (a title).
  std::unique_ptr<TdxMergedCharacterProperties> GetParentMergedCharacterProperties() const override;
  // Raises the engine's not-implemented exception.
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void Export(IdxSimpleDocumentModelExporter*) override {}
  void Measure(TdxBoxInfo*, IdxObjectMeasurer*) override {}
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
};

// The model's default character properties as a merge: its holder of them
// when the model has styles, otherwise the cache's default item.
std::unique_ptr<TdxMergedCharacterProperties>
DefaultMergedCharacterProperties(TdxCustomDocumentModel* ADocumentModel);

// The runs of a simple piece table: the typed view of a run list that holds
// only formatted runs.
class TdxTextRunCollection : public TdxRunCollection {
public:
  TdxTextRunBase* First() const { return static_cast<TdxTextRunBase*>(TdxRunCollection::First()); }
  TdxTextRunBase* Last() const { return static_cast<TdxTextRunBase*>(TdxRunCollection::Last()); }
  TdxTextRunBase* GetItem(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(TdxRunCollection::GetItem(AIndex));
  }
  TdxTextRunBase* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  int32_t Add(std::unique_ptr<TdxTextRunBase> AItem);
  void Insert(int32_t AIndex, std::unique_ptr<TdxTextRunBase> AItem);
  // Frees the run it replaces.
  void SetItem(int32_t AIndex, std::unique_ptr<TdxTextRunBase> AValue);
  // Takes the run out without freeing it.
  std::unique_ptr<TdxTextRunBase> Extract(int32_t AIndex);
};

// What range formatting applies to each run of the range.
class TdxRunPropertyModifierBase {
public:
  TdxRunPropertyModifierBase() = default;
  TdxRunPropertyModifierBase(const TdxRunPropertyModifierBase&) = delete;
  TdxRunPropertyModifierBase& operator=(const TdxRunPropertyModifierBase&) = delete;
  virtual ~TdxRunPropertyModifierBase() = default;

  virtual void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) = 0;
};

// The undo item of an index change of a run's properties: it finds the run
// by its index at every replay, so it outlives the run object itself.
class TdxRunPropertiesChangedHistoryItemBase : public TdxIndexChangedHistoryItemCore {
public:
  TdxRunPropertiesChangedHistoryItemBase(TdxCustomPieceTable* APieceTable, int32_t ARunIndex)
      : TdxIndexChangedHistoryItemCore(APieceTable), FRunIndex(ARunIndex) {}

  int32_t RunIndex() const { return FRunIndex; }
  // The properties of the run at RunIndex; the internal error when there is
  // no formatted run there.
  TdxIndexBasedObject* GetObject() const override;

protected:
  virtual TdxIndexBasedObject* GetRunProperties(TdxTextRunBase* ARun) const = 0;

private:
  int32_t FRunIndex;
};

class TdxRunCharacterPropertiesChangedHistoryItem : public TdxRunPropertiesChangedHistoryItemBase {
public:
  using TdxRunPropertiesChangedHistoryItemBase::TdxRunPropertiesChangedHistoryItemBase;

protected:
  TdxIndexBasedObject* GetRunProperties(TdxTextRunBase* ARun) const override {
    return ARun->CharacterProperties();
  }
};

// The undo item of a run's character style change.
class TdxChangeCharacterStyleIndexHistoryItem : public TdxChangeStyleIndexHistoryItemBase {
public:
  TdxChangeCharacterStyleIndexHistoryItem(TdxCustomPieceTable* APieceTable, int32_t ARunIndex,
                                          int32_t AOldIndex, int32_t ANewIndex)
      : TdxChangeStyleIndexHistoryItemBase(APieceTable, AOldIndex, ANewIndex),
        FRunIndex(ARunIndex) {}

  int32_t RunIndex() const { return FRunIndex; }

protected:
  void ApplyStyleIndex(int32_t AStyleIndex) override;

private:
  int32_t FRunIndex;
};

} // namespace zendrel

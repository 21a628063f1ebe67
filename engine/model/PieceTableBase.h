// The base of every piece table: the runs and paragraphs of one text of a
// document, and the lookups from log positions to paragraphs and runs that
// editing and layout build on.
//
// A log position is a character offset in the piece table, counted from 0 at
// the start of its first paragraph; every character, each paragraph mark
// included, occupies one position.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxChunkedStringBuilder;
class TdxContentTypeBase;
class TdxCustomTableCell;
class TdxCustomDocumentModel;
class TdxDocumentModelPosition;
class TdxParagraphBase;
class TdxParagraphBaseCollection;
class TdxRunBase;
class TdxRunInfo;
class TdxSectionPropertyModifierBase;

enum class TdxDocumentModelChangeType : uint8_t;

// The runs of a piece table in document order; the collection owns them.
// The slots keep a gap of free room where the last insertion or removal
// happened: edits come in clusters (typing, deleting a range from its end,
// undoing it from its start), and each one then moves only the runs between
// it and the previous one instead of every run behind it.
class TdxRunCollection {
public:
  TdxRunCollection();
  TdxRunCollection(const TdxRunCollection&) = delete;
  TdxRunCollection& operator=(const TdxRunCollection&) = delete;
  virtual ~TdxRunCollection();

  // Returns the index of the new run.
  int32_t Add(std::unique_ptr<TdxRunBase> AItem);
  void Insert(int32_t AIndex, std::unique_ptr<TdxRunBase> AItem);
  // Frees the run.
  void Delete(int32_t AIndex);
  // Removes the run without freeing it.
  std::unique_ptr<TdxRunBase> Extract(int32_t AIndex);
  // Searches from the last run backwards (edits happen mostly near the end);
  // -1 when absent.
  int32_t IndexOf(const TdxRunBase* AItem) const;
  TdxRunBase* First() const;
  TdxRunBase* Last() const;
  // Inline: walks over the runs ask for every run in turn.
  TdxRunBase* GetItem(int32_t AIndex) const {
    if (static_cast<uint32_t>(AIndex) >= static_cast<uint32_t>(Count()))
      RaiseIndexError(AIndex);
    return FList[SlotOf(static_cast<size_t>(AIndex))].get();
  }
  // Asks the processor to fetch run AIndex (nothing outside the list). A
  // walk over many runs does so a few runs ahead: each run is an allocation
  // of its own, which it would otherwise wait for one after the other.
  // The fields a walk reads (kind, paragraph, length, formatting index) lie
  // in a run's first 56 bytes: the lines of both ends.
  void Prefetch(int32_t AIndex) const {
    if (static_cast<uint32_t>(AIndex) >= static_cast<uint32_t>(Count()))
      return;
    const char* run =
        reinterpret_cast<const char*>(FList[SlotOf(static_cast<size_t>(AIndex))].get());
    __builtin_prefetch(run);
    __builtin_prefetch(run + 55);
  }
  TdxRunBase* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // Frees the run it replaces.
  void SetItem(int32_t AIndex, std::unique_ptr<TdxRunBase> AValue);
  // Frees the run and leaves its slot empty (GetItem answers null there):
  // only for a piece table that is read no more before it is destroyed.
  void Release(int32_t AIndex);
  // Room for ACount more runs without growing, for a fill whose size is
  // known ahead.
  void Reserve(int32_t ACount);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(FList.size() - FGapLength); }

private:
  [[noreturn]] static void RaiseIndexError(int32_t AIndex);
  // The slot of a checked run index.
  size_t CheckedIndex(int32_t AIndex) const;
  size_t SlotOf(size_t AIndex) const { return AIndex < FGapStart ? AIndex : AIndex + FGapLength; }
  // Makes the gap start before run AIndex (0 .. Count).
  void MoveGapTo(size_t AIndex);
  // At least one free slot in the gap.
  void EnsureGap();
  // A gap of AGrow more slots where the gap is.
  void Grow(size_t AGrow);

  // Count() runs with FGapLength empty slots from FGapStart on.
  std::vector<std::unique_ptr<TdxRunBase>> FList;
  size_t FGapStart = 0;
  size_t FGapLength = 0;
};

// Piece tables are created with Construct<T>(model, content type) and owned by
// their content type; interface references do not count.
class TdxCustomPieceTable : public NonCountedObject {
public:
  TdxCustomPieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                      TdxContentTypeBase* AContentType);
  TdxCustomPieceTable(const TdxCustomPieceTable&) = delete;
  TdxCustomPieceTable& operator=(const TdxCustomPieceTable&) = delete;
  // Frees the runs, then the paragraphs.
  ~TdxCustomPieceTable() override;

  // Creates the runs, then the paragraphs.
  virtual void AfterConstruction();

  TdxContentTypeBase* ContentType() const { return FContentType; }
  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxParagraphBaseCollection* Paragraphs() const { return FParagraphs.get(); }
  TdxRunCollection* Runs() const { return FRuns.get(); }
  // The text the runs refer to; it comes with the derived piece tables
  // (none here).
  virtual TdxChunkedStringBuilder* TextBuffer() const { return nullptr; }
  virtual int32_t DocumentStartLogPosition() const = 0;
  // The log position of the last paragraph mark.
  virtual int32_t DocumentEndLogPosition() const = 0;
  virtual bool IsEmpty() const = 0;
  bool IsMain() const;

  // Appends this piece table and those it references.
  virtual void AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                              bool AIncludeUnreferenced) = 0;
  // Clears the paragraphs, then the runs.
  virtual void Clear();
  virtual bool CanEditRange(int32_t AStart, int32_t AEnd) = 0;
  // An override hides the whole-table form; bring it in with a using
  // declaration.
  virtual void ResetParagraphs(int32_t AFrom, int32_t ATo) = 0;
  void ResetParagraphs();
  // The innermost table cell holding the paragraph, and whether any does;
  // piece tables without tables hold none.
  virtual TdxCustomTableCell* GetParagraphCell(const TdxParagraphBase*) const { return nullptr; }
  virtual bool IsParagraphInCell(const TdxParagraphBase*) const { return false; }

  // The paragraph holding the position; a position after the last paragraph
  // gives the last one. Any other position outside raises the invalid-
  // argument error "logPosition". AStrictSearch has no effect.
  int32_t FindParagraphIndex(int32_t ALogPosition, bool AStrictSearch = false) const;
  int32_t FindParagraphIndexCore(int32_t ALogPosition) const;
  // The start of the run of AParagraph holding the position, with its index
  // in ARunIndex; the paragraph's end position maps to its last run. A
  // position outside the paragraph gives -1 for both.
  int32_t FindRunStartLogPosition(const TdxParagraphBase* AParagraph, int32_t ALogPosition,
                                  int32_t& ARunIndex) const;
  int32_t GetRunLogPosition(int32_t ARunIndex) const;
  // A run its paragraph does not cover gives the paragraph's end.
  int32_t GetRunLogPosition(const TdxRunBase* ARun) const;
  int32_t CalculateRunIndex(const TdxRunBase* ARun, int32_t ADefaultResultWhenNotFound) const;
  // Store the position in the run info's Start (End) with the paragraph and
  // run of that position, clamped to the document end; the stored log
  // position itself stays unclamped.
  void CalculateRunInfoStart(int32_t ALogPosition, TdxRunInfo& AResult) const;
  void CalculateRunInfoEnd(int32_t ALogPosition, TdxRunInfo& AResult) const;
  // From the first to the last character of the span: End lies one
  // position before Start for an empty span.
  std::unique_ptr<TdxRunInfo> FindRunInfo(int32_t ALogPositionStart, int32_t ALength);

  // How every edit reports what changed: through the content type to the
  // model.
  void ApplyChanges(TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                    int32_t AEndRunIndex);
  void ApplyChangesCore(const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex);
  void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                              TdxSectionPropertyModifierBase* AModifier);
  int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex);

protected:
  virtual std::unique_ptr<TdxParagraphBaseCollection> CreateParagraphCollection() = 0;
  virtual std::unique_ptr<TdxRunCollection> CreateRunCollection() = 0;

private:
  TdxContentTypeBase* ContentTypeOrRaise() const;
  void CalculateRunInfoPosition(int32_t ALogPosition, TdxDocumentModelPosition& APosition) const;

  TdxContentTypeBase* FContentType;
  TdxCustomDocumentModel* FDocumentModel;
  // Declared before the runs, so that the runs go first.
  std::unique_ptr<TdxParagraphBaseCollection> FParagraphs;
  std::unique_ptr<TdxRunCollection> FRuns;
  // Where CalculateRunIndex last found a run: edits look up the runs they
  // have just inserted, which lie at or next to it. Only a guess, checked
  // against the run itself; atomic because layout reads from other threads.
  mutable std::atomic<int32_t> FRunIndexHint{-1};
};

} // namespace zendrel

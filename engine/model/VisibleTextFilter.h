// Which runs of a piece table the user sees, run by run, and how positions
// move over the runs that are not seen: hidden text, the part of a field
// that is not displayed (its code or its result), field result end marks,
// hidden separators, paragraph marks of cells that continue a vertical merge
// and, in two variants, floating-object anchors. Caret movement, selection,
// iterators and the layout ask the piece table's current filter.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxField;
class TdxParagraphBase;
class TdxRunBase;
class TdxSimpleFormattingMarkVisibilityOptions;

enum class TdxRunVisibility : uint8_t {
  Hidden,
  Visible,
  // A paragraph mark that stays although normal rules would let it go with
  // its paragraph.
  ForceVisible
};

class IdxVisibleTextFilter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{EBBEB161-192E-4594-AA24-040ED26BAF59}");

  // A new filter of the same class for APieceTable; the caller owns it.
  virtual std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const = 0;
  virtual bool IsRunVisible(int32_t ARunIndex) const = 0;
  virtual int32_t GetPrevVisibleRunIndex(int32_t ARunIndex) const = 0;
  virtual TdxRunVisibility GetRunVisibilityInField(int32_t ARunIndex) const = 0;
  virtual int32_t GetNextVisibleRunIndex(int32_t ARunIndex) const = 0;
  virtual int32_t FindVisibleRunForward(int32_t ARunIndex) const = 0;
  virtual int32_t FindVisibleParagraphRunForward(int32_t ARunIndex) const = 0;
  virtual int32_t GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                            bool ASkipFieldBoundaryRanges) const = 0;
  virtual int32_t GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                            bool ASkipFieldBoundaryRanges,
                                            bool AInsureNextLogPositionVisible) const = 0;
  virtual int32_t GetPrevVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                            bool ASkipFieldBoundaryRanges) const = 0;
  virtual int32_t GetVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                        bool ASkipFieldBoundaryRanges) const = 0;
  virtual int32_t GetNextVisibleLogPosition(int32_t ALogPosition,
                                            bool ASkipFieldResultEnd) const = 0;
  virtual int32_t GetNextVisibleLogPosition(int32_t ALogPosition, bool ASkipFieldResultEnd,
                                            bool AInsureNextLogPositionVisible) const = 0;
  virtual int32_t GetPrevVisibleLogPosition(int32_t ALogPosition,
                                            bool ASkipFieldBoundaryRanges) const = 0;
  virtual int32_t GetVisibleLogPosition(const TdxDocumentModelPosition& APosition) const = 0;
};

// The rules every filter shares. A filter keeps no cache: each answer comes
// from the current runs, fields, cells and options. Run indexes outside the
// run list raise the list index error.
class TdxVisibleTextFilterBase : public NonCountedObject, public IdxVisibleTextFilter {
public:
  explicit TdxVisibleTextFilterBase(TdxCustomPieceTable* APieceTable);

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }

  // Whether the core rules do not hide the run.
  bool IsRunVisible(int32_t ARunIndex) const override;
  // Field result end marks and hidden separators are hidden; then the
  // field's answer; then, for a paragraph mark, the table cell rules.
  virtual TdxRunVisibility IsRunVisibleCore(int32_t ARunIndex) const;
  // Hidden unless every field from AField out to the top-level one shows
  // the part holding the run.
  virtual TdxRunVisibility IsFieldRunVisible(int32_t ARunIndex, const TdxField& AField) const;
  // The first visible paragraph mark at or after the run (the last run when
  // there is none).
  int32_t FindVisibleParagraphRunForward(int32_t ARunIndex) const override;
  // The first visible run after the run (the last run when there is none).
  int32_t GetNextVisibleRunIndex(int32_t ARunIndex) const override;
  // The last visible run before the run (0 when there is none).
  int32_t GetPrevVisibleRunIndex(int32_t ARunIndex) const override;
  // The first visible run at or after the run (the last run when there is
  // none).
  int32_t FindVisibleRunForward(int32_t ARunIndex) const override;
  virtual bool IsPositionAfterFieldCodeEndRun(const TdxDocumentModelPosition& APosition) const;
  // Tests for a code start mark, exactly as IsPositionBeforeInvisibleFieldCodeStartRun.
  virtual bool
  IsPositionBeforeInvisibleFieldCodeEndRun(const TdxDocumentModelPosition& APosition) const;
  // Whether the field that starts at the run sits in the part of its direct
  // parent that the parent shows.
  virtual bool IsPositionVisible(int32_t AFieldCodeStartRunIndex) const;
  virtual bool
  IsPositionBeforeInvisibleFieldCodeStartRun(const TdxDocumentModelPosition& APosition) const;
  virtual bool IsPositionBeforeFieldResultEndRun(const TdxDocumentModelPosition& APosition) const;
  // Moves back over invisible text; moving back from 0 stays at 0.
  int32_t GetPrevVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                    bool ASkipFieldBoundaryRanges) const override;
  // Moves back from a position that must not hold the caret.
  int32_t GetVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                bool ASkipFieldBoundaryRanges) const override;
  // The position itself when its run is visible, else the start of the next
  // visible run, else the end of the runs.
  int32_t GetVisibleLogPosition(const TdxDocumentModelPosition& APosition) const override;
  int32_t GetNextVisibleLogPosition(int32_t ALogPosition, bool ASkipFieldResultEnd) const override;
  int32_t GetPrevVisibleLogPosition(int32_t ALogPosition,
                                    bool ASkipFieldBoundaryRanges) const override;
  virtual TdxDocumentModelPosition GetModelPosition(int32_t ALogPosition) const;

  TdxRunVisibility GetRunVisibilityInField(int32_t ARunIndex) const override;
  bool IsFieldRunVisibleCore(int32_t ARunIndex, const TdxField& AField) const;
  // Whether the last visible run before ALastParagraphRun is not a paragraph
  // mark.
  bool HasVisibleRunInParagraph(int32_t ALastParagraphRun) const;
  bool IsPositionOnInvisibleCellParagraph(const TdxDocumentModelPosition& APosition) const;
  // One step forward; the position stays consistent (its run start is the
  // start of its run) also at the end of the runs.
  TdxDocumentModelPosition& GetNextVisibleLogPositionCore(TdxDocumentModelPosition& APosition,
                                                          bool ABreakAfterFieldResultEndRun,
                                                          bool& AVisibleCharSkipped) const;
  TdxDocumentModelPosition& GetPrevVisiblePositionCore(TdxDocumentModelPosition& APosition,
                                                       bool ABreakOnFieldCodeStart,
                                                       bool& AVisibleCharSkipped) const;
  // Moves forward over invisible text; it stops at the end of the runs when
  // no visible run follows.
  int32_t GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                    bool ASkipFieldBoundaryRanges) const override;
  int32_t GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                    bool ASkipFieldBoundaryRanges,
                                    bool AInsureNextLogPositionVisible) const override;
  int32_t GetNextVisibleLogPosition(int32_t ALogPosition, bool ASkipFieldResultEnd,
                                    bool AInsureNextLogPositionVisible) const override;

protected:
  // The innermost field of the piece table holding the run; nil when there
  // is none. Piece tables without fields have none.
  virtual TdxField* FindFieldByRunIndex(int32_t ARunIndex) const;
  // The model's formatting-mark visibility options; nil for a model without
  // them, which shows no hidden text.
  virtual const TdxSimpleFormattingMarkVisibilityOptions* FormattingMarkVisibilityOptions() const;

  int32_t RunCount() const;
  TdxRunBase* Run(int32_t ARunIndex) const;
  int32_t RunLength(int32_t ARunIndex) const;
  // The run is a text run whose merged formatting is hidden.
  bool IsRunHidden(int32_t ARunIndex) const;
  bool IsLastRun(int32_t ARunIndex) const { return ARunIndex == RunCount() - 1; }

private:
  // The position is past the last character of the last run.
  bool IsAtEndOfRuns(const TdxDocumentModelPosition& APosition) const;

  TdxCustomPieceTable* FPieceTable;
};

// The filter of a simple piece table; hidden text counts as text.
class TdxSimpleVisibleTextFilter : public TdxVisibleTextFilterBase {
public:
  using TdxVisibleTextFilterBase::TdxVisibleTextFilterBase;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
};

// Shows hidden text; only fields, their marks and cells filter.
class TdxEmptyTextFilter : public TdxSimpleVisibleTextFilter {
public:
  using TdxSimpleVisibleTextFilter::TdxSimpleVisibleTextFilter;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
};

// Hides hidden text unless the formatting-mark options show it; the last run
// (the final paragraph mark) is always visible.
class TdxVisibleTextFilter : public TdxSimpleVisibleTextFilter {
public:
  using TdxSimpleVisibleTextFilter::TdxSimpleVisibleTextFilter;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
  bool IsRunVisible(int32_t ARunIndex) const override;
  TdxRunVisibility IsRunVisibleCore(int32_t ARunIndex) const override;
};

// Never shows hidden text, whatever the options say; the last run is always
// visible.
class TdxVisibleOnlyTextFilter : public TdxSimpleVisibleTextFilter {
public:
  using TdxSimpleVisibleTextFilter::TdxSimpleVisibleTextFilter;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
  bool IsRunVisible(int32_t ARunIndex) const override;
  TdxRunVisibility IsRunVisibleCore(int32_t ARunIndex) const override;
};

// Navigation filters: as their bases, and floating-object anchors are
// invisible.
class TdxEmptyTextFilterSkipFloatingObjects : public TdxEmptyTextFilter {
public:
  using TdxEmptyTextFilter::TdxEmptyTextFilter;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
  bool IsRunVisible(int32_t ARunIndex) const override;
};

class TdxVisibleTextFilterSkipFloatingObjects : public TdxVisibleTextFilter {
public:
  using TdxVisibleTextFilter::TdxVisibleTextFilter;

  std::unique_ptr<IdxVisibleTextFilter> Clone(TdxCustomPieceTable* APieceTable) const override;
  bool IsRunVisible(int32_t ARunIndex) const override;
};

} // namespace zendrel

// The free horizontal intervals of a row (text areas) and the controller
// that keeps the current position inside the row being filled and answers
// whether a box or the row still fits.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBoxInfo;
class TdxColumn;
class TdxRow;

// Whether the current row fits its column, and why not.
enum class TdxCanFitCurrentRowToColumnResult : uint8_t {
  RowFitted,
  PlainRowNotFitted,
  FirstCellRowNotFitted,
  TextAreasRecreated,
  RestartDueFloatingObject
};

// The interval Start..End of a row, in layout units.
struct TdxTextArea {
  int32_t Start = 0;
  int32_t End = 0;

  static TdxTextArea Create(int32_t AStart, int32_t AEnd) { return TdxTextArea{AStart, AEnd}; }
  static TdxTextArea Empty() { return TdxTextArea{}; }
  int32_t GetWidth() const { return End - Start; }
  int32_t Width() const { return GetWidth(); }
  // "[start - end]".
  String ToString() const;
  // The closed intervals meet; touching ends count.
  bool IntersectsWith(const TdxTextArea& AOther) const {
    return AOther.End >= Start && AOther.Start <= End;
  }
  // They share more than a point.
  bool IntersectsWithExcludingBounds(const TdxTextArea& AOther) const {
    return Start < AOther.End && AOther.Start < End;
  }
  bool Contains(const TdxTextArea& AOther) const {
    return AOther.Start >= Start && AOther.End <= End;
  }
  TdxTextArea Union(const TdxTextArea& AOther) const;
  // The pieces of this area AOther does not cover, left to right.
  std::vector<TdxTextArea> Subtract(const TdxTextArea& AOther) const;
  bool operator==(const TdxTextArea& AOther) const {
    return Start == AOther.Start && End == AOther.End;
  }
};

// Orders text areas by their start.
struct TdxTextAreaStartComparer {
  int32_t Compare(const TdxTextArea& ALeft, const TdxTextArea& ARight) const;
};

class TdxTextAreaCollectionEx {
public:
  int32_t Count() const { return static_cast<int32_t>(FInnerList.size()); }
  const TdxTextArea& operator[](int32_t AIndex) const;
  const std::vector<TdxTextArea>& InnerList() const { return FInnerList; }

  // Merges AInterval with every area it touches; nothing when an area holds
  // it already. Answers the index of the last area (0 when nothing was
  // added).
  int32_t Add(const TdxTextArea& AInterval);
  // Deletes an equal area, or cuts AInterval out of the areas it overlaps;
  // their pieces go to the end of the list until Sort.
  bool Remove(const TdxTextArea& AInterval);
  bool Contains(const TdxTextArea& AInterval) const;
  void Sort();

private:
  std::vector<TdxTextArea> FInnerList;
};

// What the horizontal position controller reads of the rows controller
// that owns it; the rows controller implements it.
class IdxHorizontalPositionControllerOwner : public virtual IInterface {
public:
  // The column's left plus the paragraph's left indent.
  virtual int32_t ParagraphLeft() const = 0;
  // The current row's indent from the paragraph's left.
  virtual int32_t CurrentRowIndent() const = 0;
  virtual TdxRow* CurrentRow() const = 0;
  virtual TdxColumn* CurrentColumn() const = 0;
  // A tab pushed the position past the paragraph's right edge.
  virtual bool SuppressHorizontalOverfull() const = 0;
  // The tables controller's answer for a row ending at ALastTextRowBottom.
  virtual TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                              TdxColumn* AColumn) = 0;
};

// The plain controller, for rows beside no floating object or frame.
class TdxCurrentHorizontalPositionController {
public:
  explicit TdxCurrentHorizontalPositionController(
      IdxHorizontalPositionControllerOwner* ARowsController, int32_t APosition = 0)
      : FRowsController(ARowsController), FCurrentHorizontalPosition(APosition) {}
  virtual ~TdxCurrentHorizontalPositionController() = default;

  IdxHorizontalPositionControllerOwner* RowsController() const { return FRowsController; }
  int32_t CurrentHorizontalPosition() const { return FCurrentHorizontalPosition; }

  virtual void IncrementCurrentHorizontalPosition(int32_t ADelta);
  virtual void RollbackCurrentHorizontalPositionTo(int32_t AValue);
  virtual void SetCurrentRowInitialHorizontalPosition();
  virtual void OnCurrentRowHeightChanged(bool) {}
  // At the position, top 0, the box's size.
  virtual TRect CalculateBoxBounds(const TdxBoxInfo& ABoxInfo);
  virtual TdxCanFitCurrentRowToColumnResult CanFitCurrentRowToColumn(int32_t ANewRowHeight);
  virtual bool CanFitBoxToCurrentRow(const TSize& ABoxSize);
  virtual bool CanFitNumberingListBoxToCurrentRow(const TSize&) { return true; }
  // Unlimited (0x3FFFFFFF) while overfull is suppressed, else the room left
  // and at least 1.
  virtual int32_t GetMaxBoxWidth();
  virtual void SetCurrentHorizontalPosition(int32_t AValue);
  virtual void OnCurrentRowFinished() {}
  virtual int32_t MoveCurrentRowDownToFitTable(int32_t, int32_t ATableTop) { return ATableTop; }
  // Moves the current row down to the first top where a text area holds a
  // box of ABoxSize that cannot be broken; false (the row stays) when an
  // area at the row's top holds it already or no top in the column has
  // one. Only rows narrowed by objects can move.
  virtual bool MoveCurrentRowDownToFitBox(const TSize&) { return false; }
  virtual TRect GetColumnBoundsForFloatingObjects(TdxColumn* AColumn);
  virtual TdxTextArea GetTextAreaForTable();

protected:
  IdxHorizontalPositionControllerOwner* FRowsController;
  int32_t FCurrentHorizontalPosition;
};

} // namespace zendrel

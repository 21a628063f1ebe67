// The horizontal position controller of rows beside floating objects and
// paragraph frames: each row is cut into text areas between the objects,
// and the position moves from area to area.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/layout/HorizontalPositionController.h"

namespace zendrel {

class TdxBoxBase;
class TdxFloatingObjectBox;
class TdxFloatingObjectBoxList;
class TdxParagraphFrameBoxList;
class TdxRowsController;

class TdxFloatingObjectsCurrentHorizontalPositionController
    : public TdxCurrentHorizontalPositionController {
public:
  explicit TdxFloatingObjectsCurrentHorizontalPositionController(TdxRowsController* ARowsController,
                                                                 int32_t APosition = 0);

  const std::vector<TdxTextArea>& TextAreas() const { return FTextAreas; }
  int32_t CurrentTextAreaIndex() const { return FCurrentTextAreaIndex; }

  void IncrementCurrentHorizontalPosition(int32_t ADelta) override;
  void RollbackCurrentHorizontalPositionTo(int32_t AValue) override;
  void SetCurrentRowInitialHorizontalPosition() override;
  void OnCurrentRowHeightChanged(bool AKeepTextAreas) override;
  TRect CalculateBoxBounds(const TdxBoxInfo& ABoxInfo) override;
  // A row without any text area moves down to the first top where it finds
  // one; at the bottom of an empty column it is laid out over the objects.
  TdxCanFitCurrentRowToColumnResult CanFitCurrentRowToColumn(int32_t ANewRowHeight) override;
  bool CanFitBoxToCurrentRow(const TSize& ABoxSize) override;
  bool CanFitNumberingListBoxToCurrentRow(const TSize& ABoxSize) override;
  int32_t GetMaxBoxWidth() override;
  void SetCurrentHorizontalPosition(int32_t AValue) override;
  // Groups the row's boxes into ranges, one per text area they sit in.
  void OnCurrentRowFinished() override;
  int32_t MoveCurrentRowDownToFitTable(int32_t ATableWidth, int32_t ATableTop) override;
  bool MoveCurrentRowDownToFitBox(const TSize& ABoxSize) override;
  TdxTextArea GetTextAreaForTable() override;
  virtual bool ShouldMoveBoxToNextTextArea(const TdxBoxBase* ABox) const;

  // The free intervals of ABounds beside the frames and objects, sorted,
  // without those too narrow for text.
  std::vector<TdxTextArea> CalculateTextAreas(const TdxParagraphFrameBoxList& AParagraphFrameItems,
                                              const TdxFloatingObjectBoxList& AFloatingObjectItems,
                                              const TRect& ABounds) const;
  bool AdvanceHorizontalPositionToNextTextArea();
  // Moves to the area holding the position (or the next one right of it);
  // false when the area stays or there is none.
  bool UpdateCurrentTextAreaIndex();

private:
  TdxRowsController* Rows() const;
  bool RecalculateTextAreas(int32_t AHeight, const TRect& ARowBounds, bool AKeepTextAreas,
                            bool AIgnoreObjects);
  void RemoveNarrowTextAreas(std::vector<TdxTextArea>& AAreas, int32_t ALeft, int32_t AWidth) const;
  // CalculateTextAreas for the objects and frames meeting ABounds (none
  // with AIgnoreObjects).
  const std::vector<TdxTextArea>& TextAreasBeside(const TRect& ABounds, bool AIgnoreObjects);
  // The first top below AProbe's at which a probe of its size meets other
  // objects or frames than at its own top (the int64_t maximum when none).
  int64_t NextTopWhereObjectsChange(const TRect& AProbe) const;
  int32_t GetTextAreaIndent(int32_t AIndex) const;
  int32_t GetTextAreaStart(int32_t AIndex) const {
    return FTextAreas[AIndex].Start + GetTextAreaIndent(AIndex);
  }
  // The first area from AIndex on wider than its indent (the last one when
  // none is).
  int32_t FindFirstTextArea(int32_t AIndex, int32_t& AStart) const;
  void AddBoxRange(int32_t AFirstBox, int32_t ALastBox, int32_t AAreaIndex);
  int32_t FindTextAreaIndex(int32_t APosition) const;

  std::vector<TdxTextArea> FTextAreas;
  int32_t FCurrentTextAreaIndex = 0;
  int32_t FMaxRowHeight = -1;
  int32_t FMaxRowHeightTop = MinInt;
  int32_t FMinLeftArea;
  int32_t FMinArea;
  // What TextAreasBeside worked out last; with FLastAreasKeyed, for the
  // row's sides and the objects' sides and flags in FLastAreasKey.
  std::vector<TdxTextArea> FLastAreas;
  std::vector<int32_t> FLastAreasKey;
  bool FLastAreasKeyed = false;
  // Kept to spare allocations: the key being made, the objects it reads.
  std::vector<int32_t> FAreasKey;
  std::vector<TdxFloatingObjectBox*> FMeetingObjects;
};

} // namespace zendrel

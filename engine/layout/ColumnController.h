// Hands out the text columns of the current page area from the section's
// column settings; each return to the first column asks for a new area.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/ReferencedObject.h"
#include "engine/layout/PageAreaController.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxColumn;
class TdxColumnCollection;
class TdxPage;
class TdxRow;
class TdxSection;
class TdxTableViewInfo;

// The base of the page's column controller and of a table cell's. A nested
// controller adds itself to its parent's children.
class TdxCustomColumnController : public TdxReferencedObject {
public:
  TdxCustomColumnController();
  ~TdxCustomColumnController() override;

  TdxReferencedObjectList<TdxCustomColumnController>* Children() const { return FChildren.get(); }

  virtual TRect GetCurrentPageBounds(TdxPage* APage) = 0;
  virtual TRect GetCurrentPageClientBounds(TdxPage* APage) = 0;
  virtual TdxBoxMeasurer* Measurer() = 0;
  virtual TdxPageAreaController* PageAreaController() = 0;
  virtual int32_t PageLastRunIndex() = 0;
  virtual bool ShouldZeroSpacingBeforeWhenMoveRowToNextColumn() = 0;
  virtual int32_t TopLevelColumnsCount() = 0;
  virtual void AddInnerTable(TdxTableViewInfo* ATableViewInfo) = 0;
  virtual TdxCompleteFormattingResult CompleteCurrentColumnFormatting(TdxColumn* AColumn) = 0;
  virtual TdxRow* CreateRow() = 0;
  virtual TdxColumn* GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) = 0;
  virtual TdxColumn* GetPreviousColumn(TdxColumn* AColumn) = 0;
  // ResetToFirstColumn and no children.
  virtual void Reset(TdxSection* ASection);
  virtual void ResetToFirstColumn() = 0;

private:
  std::unique_ptr<TdxReferencedObjectList<TdxCustomColumnController>> FChildren;
};

class TdxColumnController : public TdxCustomColumnController {
public:
  explicit TdxColumnController(TdxPageAreaController* APageAreaController);
  ~TdxColumnController() override;

  const TdxRectList& ColumnsBounds() const { return FColumnsBounds; }
  int32_t NextColumnIndex() const { return FNextColumnIndex; }
  // The columns of the last area of the last page.
  TdxColumnCollection* Columns() const;
  Event<void*>& GenerateNewColumn() { return FOnGenerateNewColumn; }

  // The page's bounds and client bounds.
  TRect GetCurrentPageBounds(TdxPage* APage) override;
  TRect GetCurrentPageClientBounds(TdxPage* APage) override;
  // The document layout's measurer.
  TdxBoxMeasurer* Measurer() override;
  TdxPageAreaController* PageAreaController() override { return FPageAreaController; }
  int32_t PageLastRunIndex() override;
  bool ShouldZeroSpacingBeforeWhenMoveRowToNextColumn() override { return true; }
  int32_t TopLevelColumnsCount() override { return static_cast<int32_t>(FColumnsBounds.size()); }
  void AddInnerTable(TdxTableViewInfo*) override {}
  TdxCompleteFormattingResult CompleteCurrentColumnFormatting(TdxColumn* AColumn) override;
  TdxRow* CreateRow() override;
  TdxColumn* GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) override;
  TdxColumn* GetPreviousColumn(TdxColumn* AColumn) override;
  void Reset(TdxSection* ASection) override;
  void ResetToFirstColumn() override { FNextColumnIndex = 0; }

  virtual void RaiseGenerateNewColumn();
  virtual void ClearInvalidatedContent(const TdxFormatterPosition& APos);
  virtual void CleanupEmptyBoxes(TdxColumn*) {}
  virtual void BeginSectionFormatting(TdxSection* ASection);
  virtual void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                                      int32_t ACurrentColumnIndex);
  virtual void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                                       int32_t ACurrentColumnIndex);
  virtual void RestartFormattingFromTheStartOfRowAtCurrentPage() {}
  virtual void AddColumn(TdxColumn* AColumn);
  // A new column, not yet in Columns; the caller adds it.
  virtual TdxColumn* GetNextColumnCore(TdxColumn* AColumn);
  // The rectangle of column AColumnIndex; each view supplies it.
  virtual TRect CalculateColumnBoundsCore(int32_t AColumnIndex) = 0;
  virtual void ApplySectionStart(TdxSection* ASection);
  virtual void CreateColumnBounds();
  virtual std::unique_ptr<TdxColumnsBoundsCalculator> CreateColumnBoundsCalculator();

  // CalculateColumnBoundsCore with the current area's top and height.
  TRect CalculateColumnBounds(int32_t AColumnIndex);
  void RemoveGeneratedColumn(TdxColumn* AColumn);
  void ClearInvalidatedContentCore(const TdxFormatterPosition& APos, TdxColumnCollection* AColumns);

private:
  int32_t NextIndexAfter(int32_t AIndex) const;

  TdxPageAreaController* FPageAreaController;
  TdxRectList FColumnsBounds;
  int32_t FNextColumnIndex = 0;
  Event<void*> FOnGenerateNewColumn;
};

} // namespace zendrel

// Each page's own header and footer: the section's header (footer) for the
// page is laid out into a page area of its own with a private formatting
// controller, sized to its content, and the page's client bounds shrink so
// that the body starts below the header and ends above the footer.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/RowsController.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxColumn;
class TdxDocumentLayout;
class TdxFloatingObjectBox;
class TdxFloatingObjectsLayout;
class TdxHeaderFooterPageAreaBase;
class TdxPage;
class TdxPageArea;
class TdxPageCollection;
class TdxParagraphFramesLayout;
class TdxPieceTable;
class TdxRow;
class TdxSection;
class TdxSectionHeaderFooterBase;

// A private list of pages, so that the body's pages stay untouched.
class TdxHeaderFooterPageController : public TdxPageController {
public:
  TdxHeaderFooterPageController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout,
                                TdxFloatingObjectsLayout* AFloatingObjectsLayout,
                                TdxParagraphFramesLayout* AParagraphFramesLayout,
                                TdxPieceTable* APieceTable);
  ~TdxHeaderFooterPageController() override;
  TdxPageCollection* Pages() const override { return FPages.get(); }
  TdxPieceTable* GetPieceTable() const override { return FPieceTable; }
  TdxPage* PageNumberSource() const { return FPageNumberSource; }
  void SetPageNumberSource(TdxPage* AValue) { FPageNumberSource = AValue; }
  void SetFixedSectionIndex(int32_t AValue) { FSectionIndex = AValue; }
  // The section whose header or footer this is, whatever section start the
  // formatting passes through: a page number in it takes that section's
  // format (a preface's i, ii, iii).
  TdxSection* CurrentSection() const override;
  int32_t CurrentSectionIndex() const override { return FSectionIndex; }
  void SetCurrentSectionIndex(int32_t) override {}
  // Its page numbers count as the body page's.
  TdxPage* GetNextPageCore() override;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;
  // The floating objects and frames layouts are the page's, shared by the
  // body, the header and the footer: formatting the footer must not drop
  // the header's pictures or frames, so a header or footer never clears
  // them.
  void ClearFloatingObjectsLayout() override {}
  void ClearParagraphFramesLayout() override {}

private:
  std::unique_ptr<TdxPageCollection> FPages;
  TdxPieceTable* FPieceTable;
  TdxPage* FPageNumberSource = nullptr;
  int32_t FSectionIndex = 0;
};

// One area: the header's (footer's) own.
class TdxHeaderFooterPageAreaController : public TdxPageAreaController {
public:
  TdxHeaderFooterPageAreaController(ConstructKey AKey, TdxPageController* APageController);
  ~TdxHeaderFooterPageAreaController() override;
  TdxPageAreaCollection* Areas() const override { return FAreas.get(); }
  TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) override;
  TdxCompleteFormattingResult CompleteCurrentAreaFormatting() override;

private:
  std::unique_ptr<TdxPageAreaCollection> FAreas;
};

// One column over the whole area.
class TdxHeaderFooterColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  TdxColumn* GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) override;
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override;
};

// A header or footer is laid out again for every page, with the page's
// floating objects already placed: its text is never laid out a second
// time for a wrapped picture or frame anchored in it. Text after the anchor
// still keeps out of the object.
class TdxHeaderFooterRowsController : public TdxRowsController {
public:
  using TdxRowsController::TdxRowsController;
  bool CanRestartDueFloatingObject() override { return false; }
};

class TdxHeaderFooterDocumentFormattingController : public TdxDocumentFormattingController {
public:
  // Takes AArea as its only area; the page-number source is the real page.
  TdxHeaderFooterDocumentFormattingController(ConstructKey AKey, TdxDocumentLayout* ALayout,
                                              TdxFloatingObjectsLayout* AFloatingObjectsLayout,
                                              TdxParagraphFramesLayout* AParagraphFramesLayout,
                                              TdxPieceTable* APieceTable, TdxPageArea* AArea,
                                              int32_t ASectionIndex, TdxPage* APageNumberSource);
  void AfterConstruction() override;
  void NotifyDocumentFormattingComplete() override {}
  // Gives the area back to its page.
  void ReleaseArea();

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
  std::unique_ptr<TdxPageAreaController> CreatePageAreaController() override;
  RefPtr<TdxColumnController> CreateColumnController() override;
  std::unique_ptr<TdxRowsController> CreateRowController() override;

private:
  TdxFloatingObjectsLayout* FObjects;
  TdxParagraphFramesLayout* FFrames;
  TdxPageArea* FArea;
  int32_t FSectionIndex;
  TdxPage* FPageNumberSource;
};

// Runs the formatting loop of a header or footer and answers where its
// content ends.
struct TdxContentHeightFormatter {
  TdxPieceTable* PieceTable = nullptr;
  TdxRowsController* RowsController = nullptr;
  TdxPage* Page = nullptr;
  // Nil: the formatting's own current section.
  TdxSection* NumberingSection = nullptr;

  int32_t Format(int32_t AMaxHeight, TdxDocumentFormattingController* AController);
};

class TdxPageHeaderFooterFormatterBase {
public:
  TdxPageHeaderFooterFormatterBase(TdxDocumentLayout* ADocumentLayout,
                                   TdxFloatingObjectsLayout* AFloatingObjectsLayout,
                                   TdxParagraphFramesLayout* AParagraphFramesLayout, TdxPage* APage,
                                   int32_t ASectionIndex);
  TdxPageHeaderFooterFormatterBase(const TdxPageHeaderFooterFormatterBase&) = delete;
  TdxPageHeaderFooterFormatterBase& operator=(const TdxPageHeaderFooterFormatterBase&) = delete;
  virtual ~TdxPageHeaderFooterFormatterBase() = default;

  // Nothing when the section has no header (footer) for the page.
  void Format(bool AFirstPageOfSection);
  // The client bounds an existing area leaves the page.
  void ApplyExistingAreaBounds();

protected:
  virtual int32_t CalculateMarginShift(const TRect& AOldClientBounds, const TRect& ANewClientBounds,
                                       const TRect& AContentColumnBounds) = 0;
  virtual TdxHeaderFooterPageAreaBase* GetPageArea(TdxPage* APage) = 0;
  virtual void MoveParagraphFrames(TdxPieceTable* APieceTable, int32_t ADeltaY);
  virtual void
  MoveFloatingObjects(TdxPieceTable* APieceTable, int32_t ADeltaY,
                      bool (TdxPageHeaderFooterFormatterBase::*APredicate)(TdxFloatingObjectBox*));
  bool IsContentRelativeFloatingObject(TdxFloatingObjectBox* ABox);
  virtual bool IsMarginRelativeFloatingObject(TdxFloatingObjectBox* ABox) = 0;
  int32_t FormatContent(TdxSectionHeaderFooterBase* AModelObject, TdxPageArea* AArea,
                        const TRect& ABounds);
  virtual TdxSectionHeaderFooterBase* GetActualModelObject(bool AFirstPageOfSection) = 0;
  virtual RefPtr<TdxHeaderFooterPageAreaBase>
  CreatePageArea(TdxSectionHeaderFooterBase* AModelObject) = 0;
  virtual void SetPageArea(TdxHeaderFooterPageAreaBase* AArea) = 0;
  virtual TRect CalculateDefaultAreaBounds() = 0;
  virtual TRect CalculateContentBounds(TdxPageArea* AArea, int32_t AContentBottom) = 0;
  virtual TRect CalculatePageClientBounds(TdxPageArea* AArea) = 0;
  virtual TRect ExtendBoundsForFloatingObjects(TdxPieceTable* APieceTable,
                                               const TRect& ABounds) = 0;
  virtual void MoveMarginRelativeFloatingObjects(TdxPieceTable* APieceTable, int32_t ADeltaY);

  // The bottom of the content that fits the area: the row crossing the
  // area's bottom ends it.
  int32_t CalculateContentBottom(TdxPageArea* AArea, int32_t AContentBottom) const;
  static TdxRow* FindRow(TdxColumn* AColumn, int32_t AY);
  int32_t ToLayout(int32_t AModelValue) const;

  TdxDocumentLayout* FDocumentLayout;
  TdxFloatingObjectsLayout* FFloatingObjectsLayout;
  TdxParagraphFramesLayout* FParagraphFramesLayout;
  TdxPage* FPage;
  int32_t FSectionIndex;
  TdxSection* FSection;
};

class TdxPageHeaderFormatter : public TdxPageHeaderFooterFormatterBase {
public:
  using TdxPageHeaderFooterFormatterBase::TdxPageHeaderFooterFormatterBase;

protected:
  int32_t CalculateMarginShift(const TRect& AOldClientBounds, const TRect& ANewClientBounds,
                               const TRect& AContentColumnBounds) override;
  TdxHeaderFooterPageAreaBase* GetPageArea(TdxPage* APage) override;
  bool IsMarginRelativeFloatingObject(TdxFloatingObjectBox* ABox) override;
  TdxSectionHeaderFooterBase* GetActualModelObject(bool AFirstPageOfSection) override;
  RefPtr<TdxHeaderFooterPageAreaBase>
  CreatePageArea(TdxSectionHeaderFooterBase* AModelObject) override;
  void SetPageArea(TdxHeaderFooterPageAreaBase* AArea) override;
  TRect CalculateDefaultAreaBounds() override;
  TRect CalculateContentBounds(TdxPageArea* AArea, int32_t AContentBottom) override;
  TRect CalculatePageClientBounds(TdxPageArea* AArea) override;
  TRect ExtendBoundsForFloatingObjects(TdxPieceTable* APieceTable, const TRect& ABounds) override;
};

class TdxPageFooterFormatter : public TdxPageHeaderFooterFormatterBase {
public:
  using TdxPageHeaderFooterFormatterBase::TdxPageHeaderFooterFormatterBase;

protected:
  int32_t CalculateMarginShift(const TRect& AOldClientBounds, const TRect& ANewClientBounds,
                               const TRect& AContentColumnBounds) override;
  TdxHeaderFooterPageAreaBase* GetPageArea(TdxPage* APage) override;
  // Never below the page's bottom edge.
  void MoveFloatingObjects(
      TdxPieceTable* APieceTable, int32_t ADeltaY,
      bool (TdxPageHeaderFooterFormatterBase::*APredicate)(TdxFloatingObjectBox*)) override;
  bool IsMarginRelativeFloatingObject(TdxFloatingObjectBox* ABox) override;
  TdxSectionHeaderFooterBase* GetActualModelObject(bool AFirstPageOfSection) override;
  RefPtr<TdxHeaderFooterPageAreaBase>
  CreatePageArea(TdxSectionHeaderFooterBase* AModelObject) override;
  void SetPageArea(TdxHeaderFooterPageAreaBase* AArea) override;
  TRect CalculateDefaultAreaBounds() override;
  TRect CalculateContentBounds(TdxPageArea* AArea, int32_t AContentBottom) override;
  TRect CalculatePageClientBounds(TdxPageArea* AArea) override;
  TRect ExtendBoundsForFloatingObjects(TdxPieceTable* APieceTable, const TRect& ABounds) override;
  void MoveMarginRelativeFloatingObjects(TdxPieceTable* APieceTable, int32_t ADeltaY) override;
};

} // namespace zendrel

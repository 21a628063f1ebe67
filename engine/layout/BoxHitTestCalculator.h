// How boxes take part in hit testing: each box asks the calculator for the
// manager of its kind, the manager records its box in the result and walks
// down to the nested boxes, and each collection reports the item it found.
// Every level is a binary search over boxes sorted along one axis. The
// views derive their calculators from TdxBoxHitTestCalculator.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/RichEditHitTestResult.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxBox;
class TdxBoxBase;
class TdxBoxCollection;
class TdxCharacterBox;
class TdxCharacterBoxCollection;
class TdxColumn;
class TdxDocumentLayoutPosition;
class TdxPage;
class TdxPageArea;
class TdxSimpleRow;
class TdxBoxHitTestCustomManager;
class TdxColumnCollection;
class TdxCustomBoxCollection;
class TdxPageAreaCollection;
class TdxPageCollection;
class TdxRow;
class TdxRowCollection;
class TdxTableViewInfo;

class IdxBoxHitTestCustomCalculator : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{8F910E69-A9F9-4106-B398-322ED3398F63}");

  // Each returns a new manager for the box, owned by the caller.
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateCharacterBoxHitTestManager(TdxCharacterBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHyphenBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateRowHitTestManager(TdxSimpleRow* ARow) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager> CreateTextBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateInlinePictureBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateSeparatorMarkBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateSpaceBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateLineBreakBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateParagraphMarkBoxHitTestManager(TdxBox* ABox) = 0;
  // Search the collection for the item under the requested point.
  virtual void ProcessBoxCollection(TdxBoxCollection* ACollection) = 0;
  virtual void ProcessCharacterBoxCollection(TdxCharacterBoxCollection* ACollection) = 0;
};

// The calculator the editor derives from; interface references do not keep
// it alive.
class TdxBoxHitTestCustomCalculator : public NonCountedObject,
                                      public virtual IdxBoxHitTestCustomCalculator {
public:
  // Record the box (character) found at the box (character) level; none
  // records a miss.
  virtual void RegisterBoxHitTest(TdxBox* ABox) = 0;
  virtual void RegisterCharacterHitTest(TdxCharacterBox* ABox) = 0;
  // Where the rows, columns, page areas and pages found are recorded.
  virtual TdxDocumentLayoutPosition* HitTestResult() const = 0;
};

// The editor's wider calculator: managers for the structural boxes.
class IdxBoxHitTestCalculator : public virtual IdxBoxHitTestCustomCalculator {
public:
  virtual std::unique_ptr<TdxBoxHitTestCustomManager> CreatePageHitTestManager(TdxPage* APage) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreatePageAreaHitTestManager(TdxPageArea* APageArea) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateColumnHitTestManager(TdxColumn* AColumn) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateNumberingListBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreatePageBreakBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateColumnBreakBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateSectionMarkBoxHitTestManager(TdxBox* ABox) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateTabSpaceBoxHitTestManager(TdxBox* ABox) = 0;
  virtual void ProcessPageCollection(TdxPageCollection* ACollection) = 0;
  virtual void ProcessPageAreaCollection(TdxPageAreaCollection* ACollection) = 0;
  virtual void ProcessColumnCollection(TdxColumnCollection* ACollection) = 0;
  virtual void ProcessRowCollection(TdxRowCollection* ACollection) = 0;
};

// The calculator's wider face; a calculator without it raises the
// invalid-cast error.
IdxBoxHitTestCalculator* FullCalculator(IdxBoxHitTestCustomCalculator* ACalculator);

// The base of the editor's hit-test managers: a calculator and the box it
// tests, which it keeps alive while it exists.
class TdxBoxHitTestCustomManager {
public:
  TdxBoxHitTestCustomManager(IdxBoxHitTestCustomCalculator* ACalculator, TdxBoxBase* ABox);
  TdxBoxHitTestCustomManager(const TdxBoxHitTestCustomManager&) = delete;
  TdxBoxHitTestCustomManager& operator=(const TdxBoxHitTestCustomManager&) = delete;
  virtual ~TdxBoxHitTestCustomManager();

  IdxBoxHitTestCustomCalculator* Calculator() const { return FCalculator; }
  TdxBoxBase* Box() const { return FBox; }

private:
  IdxBoxHitTestCustomCalculator* FCalculator;
  TdxBoxBase* FBox;
};

// The layout's calculator over one request and one result (not owned). It
// keeps its own copy of the request.
class TdxBoxHitTestCalculator : public TdxBoxHitTestCustomCalculator,
                                public IdxBoxHitTestCalculator {
public:
  TdxBoxHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult);

  const TdxRichEditHitTestRequest& HitTestRequest() const { return FHitTestRequest; }
  TdxRichEditHitTestResultCore* HitTestResult() const override { return FHitTestResult; }

  // Walks down from ABox (a page, or a row for the characters of one row).
  void CalcHitTest(TdxBox* ABox, bool AForceStrictHitTest = false);

  void RegisterBoxHitTest(TdxBox* ABox) override;
  void RegisterCharacterHitTest(TdxCharacterBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateCharacterBoxHitTestManager(TdxCharacterBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager> CreateHyphenBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager> CreateRowHitTestManager(TdxSimpleRow* ARow) override;
  std::unique_ptr<TdxBoxHitTestCustomManager> CreateTextBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateInlinePictureBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateSeparatorMarkBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager> CreateSpaceBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateLineBreakBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateParagraphMarkBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager> CreatePageHitTestManager(TdxPage* APage) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreatePageAreaHitTestManager(TdxPageArea* APageArea) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateColumnHitTestManager(TdxColumn* AColumn) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateNumberingListBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreatePageBreakBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateColumnBreakBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateSectionMarkBoxHitTestManager(TdxBox* ABox) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateTabSpaceBoxHitTestManager(TdxBox* ABox) override;

  void ProcessBoxCollection(TdxBoxCollection* ACollection) override;
  void ProcessCharacterBoxCollection(TdxCharacterBoxCollection* ACollection) override;
  // The views find the page themselves, so nothing hands a calculator a
  // page collection; it finds nothing there.
  void ProcessPageCollection(TdxPageCollection*) override {}
  void ProcessPageAreaCollection(TdxPageAreaCollection* ACollection) override;
  void ProcessColumnCollection(TdxColumnCollection* ACollection) override;
  void ProcessRowCollection(TdxRowCollection* ACollection) override;

  // The index of the item the point lies on (by X, by Y), or of the nearest
  // one unless strict; -1 for none. The found item is walked into and
  // registered, a miss is registered as a miss.
  int32_t FastHitTestAssumingArrangedHorizontally(TdxCustomBoxCollection* ACollection,
                                                  bool AStrictHitTest);
  int32_t FastHitTestAssumingArrangedVertically(TdxCustomBoxCollection* ACollection,
                                                bool AStrictHitTest);
  // Only the index of the row by Y, strict with ExactRow.
  int32_t FastHitTestRowIndex(TdxRowCollection* ARows);
  // The character under the point; a point in a character's right half
  // moves to the next one and is no longer exact.
  void FastHitTestCharacter(TdxCharacterBoxCollection* ACollection, bool AStrictHitTest);
  // The binary search with the miss rules: -1 for an empty list or a strict
  // miss, else the first item after the point (the last or the first past
  // either end).
  template <class TCompare>
  static int32_t FastHitTestIndexCore(int32_t ACount, TCompare ACompare, bool AStrictHitTest);

private:
  template <class TCompare>
  int32_t FastHitTestCore(TdxCustomBoxCollection* ACollection, TCompare ACompare,
                          bool AStrictHitTest);
  bool HasAccuracy(uint32_t ABit) const { return (FHitTestRequest.Accuracy & ABit) != 0; }

  TdxRichEditHitTestRequest FHitTestRequest;
  TdxRichEditHitTestResultCore* FHitTestResult;
};

template <class TCompare>
int32_t TdxBoxHitTestCalculator::FastHitTestIndexCore(int32_t ACount, TCompare ACompare,
                                                      bool AStrictHitTest) {
  if (ACount <= 0)
    return -1;
  int32_t low = 0;
  int32_t high = ACount - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t compare = ACompare(middle);
    if (compare == 0)
      return middle;
    if (compare < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  if (AStrictHitTest)
    return -1;
  if (low < ACount)
    return low;
  return ACompare(0) <= 0 ? ACount - 1 : 0;
}

// The manager of a box: records it in the result, raises the level and
// sets its accuracy bit when the point lies inside, then walks its nested
// boxes when a deeper level is wanted.
class TdxBoxHitTestManager : public TdxBoxHitTestCustomManager {
public:
  using TdxBoxHitTestCustomManager::TdxBoxHitTestCustomManager;

  TdxBoxHitTestCalculator* HitTestCalculator() const;
  const TdxRichEditHitTestRequest& HitTestRequest() const;
  TdxRichEditHitTestResultCore* HitTestResult() const;

  virtual void CalcHitTest(bool AForceStrictHitTest);
  virtual void CalcHitTestAmongNestedBoxes() {}
  virtual void RegisterSuccessfulHitTest(bool AStrictMatch);
  virtual void RegisterFailedHitTest();

protected:
  bool PointInside() const;
  void RegisterLevel(TdxDocumentLayoutDetailsLevel ALevel, uint32_t ABit, bool AStrictMatch);
};

class TdxPageHitTestManager : public TdxBoxHitTestManager {
public:
  using TdxBoxHitTestManager::TdxBoxHitTestManager;
  TdxPage* Page() const;
  void CalcHitTestAmongNestedBoxes() override;
  void RegisterSuccessfulHitTest(bool AStrictMatch) override;
  void RegisterFailedHitTest() override;
};

class TdxPageAreaHitTestManager : public TdxBoxHitTestManager {
public:
  enum class TPageAreaKind : uint8_t { Autodetect, Main, Header, Footer, TextBox };

  using TdxBoxHitTestManager::TdxBoxHitTestManager;
  TdxPageArea* PageArea() const;
  // Autodetect answers the kind of the request's piece table.
  TPageAreaKind AreaKind() const;
  void SetAreaKind(TPageAreaKind AValue) { FPageAreaKind = AValue; }
  void CalcHitTest(bool AForceStrictHitTest) override;
  void CalcHitTestAmongNestedBoxes() override;
  void RegisterSuccessfulHitTest(bool AStrictMatch) override;
  void RegisterFailedHitTest() override;

private:
  TPageAreaKind DetectAreaKind() const;
  bool IsFloatingObjectInRequestedPieceTable() const;
  // The rules that reject a point above or below the area.
  bool IsValidPoint() const;

  TPageAreaKind FPageAreaKind = TPageAreaKind::Autodetect;
};

class TdxColumnHitTestManager : public TdxBoxHitTestManager {
public:
  using TdxBoxHitTestManager::TdxBoxHitTestManager;
  TdxColumn* Column() const;
  void CalcHitTestAmongNestedBoxes() override;
  void RegisterSuccessfulHitTest(bool AStrictMatch) override;
  void RegisterFailedHitTest() override;
  // True when the point was placed in a cell of ATableViewInfo (or of a
  // table nested in it).
  bool CalcHitTestAmongNestedBoxesCore(TdxTableViewInfo* ATableViewInfo, bool AStrict);
  bool CalcHitTestAmongNestedBoxesCore(TdxTableViewInfo* ATableViewInfo, bool AStrict,
                                       bool AStrictRow, bool AStrictCell);

private:
  TdxTableViewInfo* FindTableAtPoint() const;
};

class TdxRowHitTestManager : public TdxBoxHitTestManager {
public:
  using TdxBoxHitTestManager::TdxBoxHitTestManager;
  TdxRow* Row() const;
  void CalcHitTestAmongNestedBoxes() override;
  void RegisterSuccessfulHitTest(bool AStrictMatch) override;
  void RegisterFailedHitTest() override;
};

class TdxCharacterBoxHitTestManager : public TdxBoxHitTestManager {
public:
  using TdxBoxHitTestManager::TdxBoxHitTestManager;
  TdxCharacterBox* Character() const;
  void RegisterSuccessfulHitTest(bool AStrictMatch) override;
  void RegisterFailedHitTest() override;
};

// The page layout's calculator, which tests a page's header and footer
// before its main text, belongs to the views; the layout's header and
// footer pages make theirs through the maker the views register. Until one
// is registered the plain calculator stands in.
using TdxHitTestCalculatorFactory = std::unique_ptr<TdxBoxHitTestCalculator> (*)(
    const TdxRichEditHitTestRequest& ARequest, TdxRichEditHitTestResultCore* AResult);
void RegisterPageLayoutHitTestCalculatorFactory(TdxHitTestCalculatorFactory AFactory);
std::unique_ptr<TdxBoxHitTestCalculator>
CreatePageLayoutHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                  TdxRichEditHitTestResultCore* AResult);

} // namespace zendrel

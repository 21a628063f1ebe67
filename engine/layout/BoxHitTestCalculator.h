// How boxes take part in hit testing: each box asks the calculator for the
// manager of its kind, and each collection reports the item it found. The
// editor's hit testing implements the calculators.
#pragma once

#include <memory>

#include "platform/Interface.h"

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

} // namespace zendrel

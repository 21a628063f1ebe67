// What the table widths calculators ask of the layout that measures cell
// content: the measured boxes of a paragraph, the character pass that makes
// them, and the editor's drawing strategy that supplies a measurer. The
// layout and the editor implement these; the tables never include them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentContainer.h"
#include "platform/core/Interface.h"
#include "platform/core/Rect.h"

namespace zendrel {

class TdxDocumentModel;
class TdxFloatingObjectAnchorRun;
class TdxParagraph;
class TdxPieceTable;
class TdxVisibleTextFilterBase;

// One measured box of a paragraph.
class IdxBox : public virtual IInterface {
public:
  // Paragraph, section, line, page and column breaks.
  virtual bool IsLineBreak() const = 0;
  virtual bool IsNotWhiteSpaceBox() const = 0;
  virtual TRect Bounds() const = 0;
};

// The box that anchors a floating object in its paragraph.
class IdxFloatingObjectAnchorBox : public virtual IdxBox {
public:
  virtual TdxFloatingObjectAnchorRun* GetFloatingObjectRun(TdxPieceTable* APieceTable) const = 0;
  virtual TRect ShapeBounds() const = 0;
};

// The boxes of a paragraph. The layout's box collection implements it
// beside the model's TdxSimpleParagraphBoxCollection, which keeps the count
// and whether the boxes are up to date.
class IdxParagraphBoxCollection : public virtual IInterface {
public:
  virtual IdxBox* GetItem(int32_t AIndex) const = 0;
};

// Positioned at the first visible run of a paragraph.
class IdxParagraphCharacterIterator : public virtual IInterface {
public:
  virtual int32_t RunIndex() const = 0;
};

// Formats a paragraph's characters into its box collection.
class IdxParagraphCharacterFormatter : public virtual IInterface {
public:
  virtual void Format(std::unique_ptr<IdxParagraphCharacterIterator> AIterator) = 0;
};

// Brings a floating object's shape bounds up to date.
class IdxFloatingObjectSizeController : public virtual IInterface {
public:
  virtual void UpdateFloatingObjectBox(IdxFloatingObjectAnchorBox* ABox) = 0;
};

// The layout's box measurer, with the objects of the character pass made
// for it.
class IdxBoxMeasurer : public virtual IInterface {
public:
  virtual TdxPieceTable* PieceTable() const = 0;
  virtual void SetPieceTable(TdxPieceTable* AValue) = 0;

  virtual std::unique_ptr<IdxParagraphCharacterIterator>
  CreateParagraphCharacterIterator(TdxParagraph* AParagraph, TdxPieceTable* APieceTable,
                                   TdxVisibleTextFilterBase* AVisibleTextFilter) = 0;
  virtual std::unique_ptr<IdxParagraphCharacterFormatter>
  CreateParagraphCharacterFormatter(TdxPieceTable* APieceTable) = 0;
  virtual std::unique_ptr<IdxFloatingObjectSizeController>
  CreateFloatingObjectSizeController(TdxPieceTable* APieceTable) = 0;
};

// The editor's measuring and drawing strategy: initialised, it supplies a
// measurer.
class IdxMeasurementAndDrawingStrategy : public virtual IInterface {
public:
  virtual void Initialize() = 0;
  virtual IdxBoxMeasurer* Measurer() = 0;
};

// The editor side that owns the document server.
class IdxInnerRichEditDocumentServerOwner : public virtual IdxInnerRichEditDocumentContainerOwner {
public:
  virtual std::unique_ptr<IdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) = 0;
};

} // namespace zendrel

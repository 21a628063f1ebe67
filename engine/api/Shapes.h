// The document API's shapes: the floating objects of a sub-document, each
// standing for its anchor run (a one-character range), with its position,
// wrapping, size, drawing and, by content, its picture or its text box,
// whose text is a sub-document of its own. Lengths are in the
// sub-document's unit, line thickness in points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ApiTypes.h"
#include "engine/api/SubDocument.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectProperties;
class TdxOfficeImage;
class TdxShape;
class TdxTextBoxFloatingObjectContent;
class TdxTextBoxProperties;
enum class TdxRichEditShapeHorizontalAlignment : uint8_t;
enum class TdxRichEditShapeRelativeHorizontalPosition : uint8_t;
enum class TdxRichEditShapeRelativeVerticalPosition : uint8_t;
enum class TdxRichEditShapeVerticalAlignment : uint8_t;

class IdxRichEditShapeFill : public virtual IInterface {
public:
  virtual TdxAlphaColor Color() = 0;
  virtual void SetColor(TdxAlphaColor AValue) = 0;
};

class IdxRichEditShapeLine : public virtual IInterface {
public:
  virtual TdxAlphaColor Color() = 0;
  // In points; set rounded to whole model units, halves to the even one.
  virtual float Thickness() = 0;
  virtual void SetColor(TdxAlphaColor AValue) = 0;
  virtual void SetThickness(float AValue) = 0;
};

class IdxRichEditTextBox : public virtual IInterface {
public:
  // The text box's text; it takes no shapes.
  virtual IntfPtr<IdxRichEditSubDocument> Document() = 0;
  virtual TdxRichEditTextBoxSizeRule HeightRule() = 0;
  virtual float MarginBottom() = 0;
  virtual float MarginLeft() = 0;
  virtual float MarginRight() = 0;
  virtual float MarginTop() = 0;
  virtual void SetHeightRule(TdxRichEditTextBoxSizeRule AValue) = 0;
  virtual void SetMarginBottom(float AValue) = 0;
  virtual void SetMarginLeft(float AValue) = 0;
  virtual void SetMarginRight(float AValue) = 0;
  virtual void SetMarginTop(float AValue) = 0;
};

// Once its anchor run is gone every use raises "Error: using deleted shape".
// Its fill, line and text box hold the shape: each call hands out a new one.
class IdxRichEditShape : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditShapeFill> Fill() = 0;
  virtual TdxRichEditShapeHorizontalAlignment HorizontalAlignment() = 0;
  virtual IntfPtr<IdxRichEditShapeLine> Line() = 0;
  virtual bool LockAspectRatio() = 0;
  virtual float MarginBottom() = 0;
  virtual float MarginLeft() = 0;
  virtual float MarginRight() = 0;
  virtual float MarginTop() = 0;
  virtual String Name() = 0;
  virtual TPointF Offset() = 0;
  virtual TSizeF OriginalSize() = 0;
  // Nil unless the shape shows a picture; the document owns it.
  virtual TdxOfficeImage* Picture() = 0;
  virtual String PictureUri() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual TdxRichEditShapeRelativeHorizontalPosition RelativeHorizontalPosition() = 0;
  virtual TdxRichEditShapeRelativeVerticalPosition RelativeVerticalPosition() = 0;
  // In degrees.
  virtual float RotationAngle() = 0;
  virtual float ScaleX() = 0;
  virtual float ScaleY() = 0;
  virtual TSizeF Size() = 0;
  // Nil unless the shape is a text box.
  virtual IntfPtr<IdxRichEditTextBox> TextBox() = 0;
  virtual TdxRichEditTextWrappingType TextWrapping() = 0;
  virtual TdxRichEditShapeVerticalAlignment VerticalAlignment() = 0;
  virtual int32_t ZOrder() = 0;
  virtual void SetHorizontalAlignment(TdxRichEditShapeHorizontalAlignment AValue) = 0;
  virtual void SetLockAspectRatio(bool AValue) = 0;
  virtual void SetMarginBottom(float AValue) = 0;
  virtual void SetMarginLeft(float AValue) = 0;
  virtual void SetMarginRight(float AValue) = 0;
  virtual void SetMarginTop(float AValue) = 0;
  virtual void SetName(const String& AValue) = 0;
  // Each coordinate at least one model unit away from 0.
  virtual void SetOffset(const TPointF& AValue) = 0;
  // Nothing without a picture.
  virtual void SetPictureUri(const String& AValue) = 0;
  virtual void SetRelativeHorizontalPosition(TdxRichEditShapeRelativeHorizontalPosition AValue) = 0;
  virtual void SetRelativeVerticalPosition(TdxRichEditShapeRelativeVerticalPosition AValue) = 0;
  virtual void SetRotationAngle(float AValue) = 0;
  virtual void SetScaleX(float AValue) = 0;
  virtual void SetScaleY(float AValue) = 0;
  // Each side at least one model unit.
  virtual void SetSize(const TSizeF& AValue) = 0;
  virtual void SetTextWrapping(TdxRichEditTextWrappingType AValue) = 0;
  virtual void SetVerticalAlignment(TdxRichEditShapeVerticalAlignment AValue) = 0;
  virtual void SetZOrder(int32_t AValue) = 0;
};

class IdxRichEditReadOnlyShapeCollection : public virtual IdxReadOnlyList<IdxRichEditShape> {
public:
  // The shapes whose anchor lies in the range.
  virtual IntfPtr<IdxRichEditReadOnlyShapeCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The first shape of exactly that name (letter case counts); nil when none.
  virtual IntfPtr<IdxRichEditShape> GetItem(const String& AName) = 0;
  using IdxReadOnlyList<IdxRichEditShape>::GetItem;
};

class IdxRichEditShapeCollection : public virtual IdxRichEditReadOnlyShapeCollection {
public:
  // A text box of 3 x 2 inches anchored at the position.
  virtual IntfPtr<IdxRichEditShape>
  InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
  // A floating picture of the picture's size; nil for an empty picture.
  virtual IntfPtr<IdxRichEditShape> InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                  const Bitmap& AImage) = 0;
};

// ---- Implementation ----

class TdxNativeShape : public InterfacedObject, public IdxRichEditShape {
public:
  // Over the anchor run that starts at ALogPosition.
  TdxNativeShape(TdxNativeSubDocument* ADocument, int32_t ALogPosition);
  // Over the anchor run ARunIndex, which starts at ALogPosition now.
  TdxNativeShape(TdxNativeSubDocument* ADocument, int32_t ARunIndex, int32_t ALogPosition);

  // The anchor run now, checked.
  TdxFloatingObjectAnchorRun* AnchorRun() const;
  TdxNativeSubDocument* Document() const { return FDocument.Get(); }
  TdxShape* Shape() const;
  TdxFloatingObjectProperties* Properties() const;

  IntfPtr<IdxRichEditShapeFill> Fill() override;
  TdxRichEditShapeHorizontalAlignment HorizontalAlignment() override;
  IntfPtr<IdxRichEditShapeLine> Line() override;
  bool LockAspectRatio() override;
  float MarginBottom() override;
  float MarginLeft() override;
  float MarginRight() override;
  float MarginTop() override;
  String Name() override;
  TPointF Offset() override;
  TSizeF OriginalSize() override;
  TdxOfficeImage* Picture() override;
  String PictureUri() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override { return FRange; }
  TdxRichEditShapeRelativeHorizontalPosition RelativeHorizontalPosition() override;
  TdxRichEditShapeRelativeVerticalPosition RelativeVerticalPosition() override;
  float RotationAngle() override;
  float ScaleX() override;
  float ScaleY() override;
  TSizeF Size() override;
  IntfPtr<IdxRichEditTextBox> TextBox() override;
  TdxRichEditTextWrappingType TextWrapping() override;
  TdxRichEditShapeVerticalAlignment VerticalAlignment() override;
  int32_t ZOrder() override;
  void SetHorizontalAlignment(TdxRichEditShapeHorizontalAlignment AValue) override;
  void SetLockAspectRatio(bool AValue) override;
  void SetMarginBottom(float AValue) override;
  void SetMarginLeft(float AValue) override;
  void SetMarginRight(float AValue) override;
  void SetMarginTop(float AValue) override;
  void SetName(const String& AValue) override;
  void SetOffset(const TPointF& AValue) override;
  void SetPictureUri(const String& AValue) override;
  void SetRelativeHorizontalPosition(TdxRichEditShapeRelativeHorizontalPosition AValue) override;
  void SetRelativeVerticalPosition(TdxRichEditShapeRelativeVerticalPosition AValue) override;
  void SetRotationAngle(float AValue) override;
  void SetScaleX(float AValue) override;
  void SetScaleY(float AValue) override;
  void SetSize(const TSizeF& AValue) override;
  void SetTextWrapping(TdxRichEditTextWrappingType AValue) override;
  void SetVerticalAlignment(TdxRichEditShapeVerticalAlignment AValue) override;
  void SetZOrder(int32_t AValue) override;

private:
  RefPtr<TdxNativeSubDocument> FDocument;
  IntfPtr<IdxRichEditDocumentRange> FRange;
};

// The sub-document of a text box's text: it takes no shapes.
class TdxNativeTextBoxSubDocument : public TdxNativeSubDocument {
public:
  using TdxNativeSubDocument::TdxNativeSubDocument;
  ~TdxNativeTextBoxSubDocument() override;
  static IntfPtr<TdxNativeSubDocument> Create(TdxPieceTable* APieceTable,
                                              TdxInnerRichEditDocumentServer* AServer);

  IntfPtr<IdxRichEditShape> InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                          const Bitmap& AImage) override;
  IntfPtr<IdxRichEditShape>
  InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
};

// Walks the piece table's anchor runs; what it read is kept until the
// structure of any piece table changes.
class TdxNativeShapeCollection : public InterfacedObject, public IdxRichEditShapeCollection {
public:
  // ARange nil: every shape of the sub-document. The sub-document's own
  // collection (AHoldsDocument false) refers back to it without holding it.
  TdxNativeShapeCollection(TdxNativeSubDocument* ADocument,
                           const IntfPtr<IdxRichEditDocumentRange>& ARange,
                           bool AHoldsDocument = true)
      : FDocument(ADocument, AHoldsDocument), FRange(ARange) {}

  IntfPtr<IdxRichEditShape> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditReadOnlyShapeCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditShape> GetItem(const String& AName) override;
  IntfPtr<IdxRichEditShape>
  InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditShape> InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                          const Bitmap& AImage) override;
  // The sub-document let go of its own collection: from now on every use
  // raises "Error: this document is no longer valid".
  void Detach() { FDocument.Detach(); }

private:
  // The sub-document; the invalid-document error once detached.
  TdxNativeSubDocument* Document() const { return FDocument.Get(); }
  struct TAnchor {
    int32_t RunIndex;
    int32_t LogPosition;
  };
  // The anchors in range, in run order.
  const std::vector<TAnchor>& AnchorRuns();

  TdxSubDocumentLink FDocument;
  IntfPtr<IdxRichEditDocumentRange> FRange;
  std::vector<TAnchor> FAnchorRuns;
  uint64_t FVersion = 0;
  int32_t FRunCount = -1;
  bool FCached = false;
};

} // namespace zendrel

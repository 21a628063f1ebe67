// The floating object an anchor run owns: its placement properties, its
// shape and its content, which is a picture, a text box with a piece table
// of its own, or nothing. Every change of the properties or the shape is
// reported as a change of the anchor run.
#pragma once

#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun;
class TdxTextBoxContentType;
enum class TdxFormattingCopyOptions : uint8_t;
enum class TdxRichEditInsertOptions : uint8_t;

// The base of the contents only floating objects hold.
class TdxFloatingObjectContent : public TdxCustomObjectContent {
public:
  using TdxCustomObjectContent::TdxCustomObjectContent;

protected:
  TdxFloatingObjectContent() = default;
};

// Nothing: no run, size (0, 0). One shared instance serves every floating
// object without content; nobody frees it.
class TdxEmptyFloatingObjectContent : public TdxFloatingObjectContent {
public:
  static TdxEmptyFloatingObjectContent* Instance();

  TSize GetOriginalSize() const override { return {0, 0}; }
  void SetOriginalSize(TSize) override {}
  // Nil: the taking floating object falls back to the shared instance.
  std::unique_ptr<TdxCustomObjectContent> Clone(TdxTextRunBase*,
                                                TdxCustomDocumentModelCopyManager*) const override;

private:
  TdxEmptyFloatingObjectContent() = default;
};

// A text box: the model owns the text box part; the content owns the text
// box's own values. Changes of those values are reported as changes of the
// anchor run.
class TdxTextBoxFloatingObjectContent : public TdxFloatingObjectContent,
                                        public IdxTextBoxPropertiesContainer,
                                        public IdxObtainAffectedRangeListener {
public:
  // Does not anchor the text box: that happens when the floating object
  // takes the content.
  TdxTextBoxFloatingObjectContent(TdxFloatingObjectAnchorRun* AAnchor,
                                  TdxTextBoxContentType* AContent);
  ~TdxTextBoxFloatingObjectContent() override;

  TdxTextBoxContentType* TextBox() const { return FTextBox; }
  TdxTextBoxProperties* TextBoxProperties() const { return FTextBoxProperties.get(); }
  // The anchor run's piece table, not the text box's.
  TdxCustomPieceTable* PieceTable() const { return RunPieceTable(); }

  TSize GetOriginalSize() const override { return {1000, 1000}; }
  void SetOriginalSize(TSize) override {}
  // The text box's anchor becomes ARun.
  virtual void SetAnchorRun(TdxFloatingObjectAnchorRun* ARun);
  // A new text box in ARun's model with a copy of this one's text (a piece
  // table of its own) and values.
  std::unique_ptr<TdxCustomObjectContent>
  Clone(TdxTextRunBase* ARun, TdxCustomDocumentModelCopyManager* ACopyManager) const override;
  static TdxRichEditInsertOptions GetInsertOptions(TdxFormattingCopyOptions AFormattingCopyOptions);

  // IdxTextBoxPropertiesContainer, IdxObtainAffectedRangeListener.
  TdxCustomPieceTable* GetPieceTable() override { return PieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateTextBoxChangedHistoryItem() override;
  void OnTextBoxChanged() override {}
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override;

private:
  TdxTextBoxContentType* FTextBox;
  std::unique_ptr<TdxTextBoxProperties> FTextBoxProperties;
};

class TdxFloatingObject : public NonCountedObject,
                          public IdxFloatingObjectPropertiesContainer,
                          public IdxShapeContainer,
                          public IdxObtainAffectedRangeListener {
public:
  // Default properties and shape, the empty content.
  explicit TdxFloatingObject(TdxFloatingObjectAnchorRun* AAnchorRun);
  TdxFloatingObject(const TdxFloatingObject&) = delete;
  TdxFloatingObject& operator=(const TdxFloatingObject&) = delete;
  ~TdxFloatingObject() override;

  TdxFloatingObjectAnchorRun* AnchorRun() const { return FAnchorRun; }
  TdxFloatingObjectProperties* Properties() const { return FProperties.get(); }
  TdxShape* Shape() const { return FShape.get(); }
  TdxCustomObjectContent* Content() const { return FContent; }
  TdxCustomPieceTable* PieceTable() const;
  TdxCustomDocumentModel* DocumentModel() const;

  // The old content is detached and freed, the new one (nil: the empty
  // content) attached; a new text box joins the anchor piece table's text
  // boxes.
  void SetContent(std::unique_ptr<TdxCustomObjectContent> AContent);
  // Properties, shape and a copy of the content; the fields of a copied
  // text box are updated.
  virtual void CopyFrom(const TdxFloatingObject* AFloatingObject,
                        TdxCustomDocumentModelCopyManager* ACopyManager);

  // A text box is anchored again.
  virtual void AfterAnchorRunInserted();
  // While the user edits inside the text box, the anchor's part becomes
  // active with the caret at the anchor; the text box is then unanchored.
  virtual void BeforeAnchorRunRemoved();

  // IdxFloatingObjectPropertiesContainer, IdxShapeContainer: changes are
  // recorded in the anchor's piece table and reported for the anchor run.
  TdxCustomPieceTable* GetPieceTable() override { return PieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateFloatingObjectPropertiesChangedHistoryItem() override;
  void OnFloatingObjectPropertiesChanged() override {}
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateShapeChangedHistoryItem() override;
  void OnShapeChanged() override {}
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override;

private:
  void DetachContent();

  TdxFloatingObjectAnchorRun* FAnchorRun;
  std::unique_ptr<TdxFloatingObjectProperties> FProperties;
  std::unique_ptr<TdxShape> FShape;
  // Owned unless it is the shared empty content.
  TdxCustomObjectContent* FContent;
};

// A placement the layout fills from a floating object's properties (with
// the bounding box of a rotated object) and hands to placement.
class TdxExplicitFloatingDrawingObjectPlacement : public InterfacedObject,
                                                  public IdxFloatingDrawingObjectPlacement {
public:
  // The Single sizes rounded to the nearest integer, halves to even.
  int32_t ActualHeight() const override;
  int32_t ActualWidth() const override;
  int32_t HorizontalOffset() const override { return FHorizontalOffset; }
  TdxRichEditShapeHorizontalAlignment HorizontalPositionAlignment() const override {
    return FHorizontalPositionAlignment;
  }
  TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionType() const override {
    return FHorizontalPositionType;
  }
  bool LayoutInTableCell() const override { return FLayoutInTableCell; }
  int32_t PercentHorizontalOffset() const override { return FPercentHorizontalOffset; }
  int32_t PercentVerticalOffset() const override { return FPercentVerticalOffset; }
  TdxDrawingObjectRelativeHorizontalSize RelativeHorizontalSize() const override {
    return FRelativeHorizontalSize;
  }
  TdxDrawingObjectRelativeVerticalSize RelativeVerticalSize() const override {
    return FRelativeVerticalSize;
  }
  TdxDrawingObjectTextWrapType TextWrapType() const override { return FTextWrapType; }
  bool UseRelativeHorizontalSize() const override { return FUseRelativeHorizontalSize; }
  bool UseRelativeVerticalSize() const override { return FUseRelativeVerticalSize; }
  int32_t VerticalOffset() const override { return FVerticalOffset; }
  TdxRichEditShapeVerticalAlignment VerticalPositionAlignment() const override {
    return FVerticalPositionAlignment;
  }
  TdxRichEditShapeRelativeVerticalPosition VerticalPositionType() const override {
    return FVerticalPositionType;
  }

  float FActualHeightF = 0;
  float FActualWidthF = 0;
  int32_t FHorizontalOffset = 0;
  TdxRichEditShapeHorizontalAlignment FHorizontalPositionAlignment{};
  TdxRichEditShapeRelativeHorizontalPosition FHorizontalPositionType{};
  bool FLayoutInTableCell = false;
  int32_t FPercentHorizontalOffset = 0;
  int32_t FPercentVerticalOffset = 0;
  TdxDrawingObjectRelativeHorizontalSize FRelativeHorizontalSize;
  TdxDrawingObjectRelativeVerticalSize FRelativeVerticalSize;
  TdxDrawingObjectTextWrapType FTextWrapType{};
  bool FUseRelativeHorizontalSize = false;
  bool FUseRelativeVerticalSize = false;
  int32_t FVerticalOffset = 0;
  TdxRichEditShapeVerticalAlignment FVerticalPositionAlignment{};
  TdxRichEditShapeRelativeVerticalPosition FVerticalPositionType{};
};

} // namespace zendrel

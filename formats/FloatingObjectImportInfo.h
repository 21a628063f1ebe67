// What a reader collects of one floating object (a picture or a text box)
// before it becomes an anchor run: its placement, shape and text box
// values, its picture or text, its name.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxInputPosition;
class TdxOfficeImageReference;
class TdxPieceTable;
class TdxTextBoxContentType;

class TdxFloatingObjectImportInfo : public NonCountedObject,
                                    public IdxFloatingObjectPropertiesContainer,
                                    public IdxShapeContainer,
                                    public IdxTextBoxPropertiesContainer {
public:
  explicit TdxFloatingObjectImportInfo(TdxPieceTable* APieceTable);
  ~TdxFloatingObjectImportInfo() override;

  TdxFloatingObjectProperties* FloatingObjectProperties() const {
    return FFloatingObjectProperties.get();
  }
  TdxShape* Shape() const { return FShape.get(); }
  TdxTextBoxProperties* TextBoxProperties() const { return FTextBoxProperties.get(); }
  // Set when the object came as floating, the document allows floating
  // objects and the piece table is not a text box's.
  bool IsFloatingObject() const;
  // An anchor run at APos with a text box (shape type 202) or a picture;
  // false when nothing was inserted.
  bool InsertFloatingObject(TdxInputPosition& APos);

  // The text of a text box; the model owns it.
  TdxTextBoxContentType* FTextBoxContent = nullptr;
  // The picture; the info owns its reference.
  std::unique_ptr<TdxOfficeImageReference> FImage;
  String FName;
  int32_t FWidth = MinInt;
  int32_t FHeight = MinInt;
  bool FIsFloatingObject = false;
  int16_t FShapeType = 0;
  bool FShouldIgnore = false;

  // ---- Containers: the info's piece table; changes are not reported ----
  TdxCustomPieceTable* GetPieceTable() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateFloatingObjectPropertiesChangedHistoryItem() override;
  void OnFloatingObjectPropertiesChanged() override {}
  void OnShapeChanged() override {}
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateShapeChangedHistoryItem() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateTextBoxChangedHistoryItem() override;
  void OnTextBoxChanged() override {}

private:
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxFloatingObjectProperties> FFloatingObjectProperties;
  std::unique_ptr<TdxShape> FShape;
  std::unique_ptr<TdxTextBoxProperties> FTextBoxProperties;
};

} // namespace zendrel

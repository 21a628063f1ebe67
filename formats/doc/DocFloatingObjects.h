// Floating pictures and text boxes of a .doc file as the reader meets them
// in the text: their shape address, their shape's property tables and
// picture gathered into a floating-object formatting of the model and the
// shape values the reader applies to the object it inserts.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/doc/DocObjects.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBlipBase;
class TdxFileShapeAddress;
class TdxFloatingObjectFormatting;
class TdxOfficeArtProperties;
class TdxOfficeArtTertiaryProperties;
class TdxOfficeImageReference;
class TdxShape;
class TdxTextBoxProperties;

class TdxDocFloatingObjectBase : public TdxDocObjectBase {
public:
  using TdxDocObjectBase::TdxDocObjectBase;
  ~TdxDocFloatingObjectBase() override;

  virtual bool IsTextBox() const = 0;
  // The anchor rectangle, references and wrapping, in model units.
  void ApplyFileShapeAddress(const TdxFileShapeAddress& AAddress);
  virtual void SetOfficeArtProperties(const TdxOfficeArtProperties& AProperties);
  void SetOfficeArtTertiaryProperties(const TdxOfficeArtTertiaryProperties& AProperties);
  // Each value that differs from the shape's.
  void ApplyShapeProperties(TdxShape& AShape) const;

  TdxFloatingObjectFormatting* Formatting() const { return FFormatting.get(); }
  void SetFormatting(std::unique_ptr<TdxFloatingObjectFormatting> AValue);

  int32_t Rotation = 0;
  int32_t LineWidth = 0;
  TdxAlphaColor FillColor = 0;
  TdxAlphaColor LineColor = 0;
  String Name;

private:
  std::unique_ptr<TdxFloatingObjectFormatting> FFormatting;
};

class TdxDocPictureFloatingObject : public TdxDocFloatingObjectBase {
public:
  // Keeps a copy of the blip's picture.
  TdxDocPictureFloatingObject(const TdxDocObjectInfo& AInfo,
                              TdxDocPropertyContainer* APropertyContainer,
                              const TdxBlipBase& ABlip);
  ~TdxDocPictureFloatingObject() override;
  TdxDocObjectType DocObjectType() const override {
    return TdxDocObjectType::PictureFloatingObject;
  }
  bool IsTextBox() const override { return false; }
  TdxOfficeImageReference* Image() const { return FImage.get(); }

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
};

class TdxDocTextBoxFloatingObject : public TdxDocFloatingObjectBase {
public:
  TdxDocTextBoxFloatingObject(const TdxDocObjectInfo& AInfo,
                              TdxDocPropertyContainer* APropertyContainer, int32_t AShapeId)
      : TdxDocFloatingObjectBase(AInfo, APropertyContainer), ShapeId(AShapeId) {}
  TdxDocObjectType DocObjectType() const override {
    return TdxDocObjectType::TextBoxFloatingObject;
  }
  bool IsTextBox() const override { return true; }
  // Also the text margins and the fit-to-text flag.
  void SetOfficeArtProperties(const TdxOfficeArtProperties& AProperties) override;
  // Each value whose use flag is set.
  void ApplyTextBoxProperties(TdxTextBoxProperties& AProperties) const;

  int32_t ShapeId;
  bool UseTextTop = false;
  bool UseTextBottom = false;
  bool UseTextRight = false;
  bool UseTextLeft = false;
  bool UseFitShapeToText = false;
  bool FitShapeToText = false;
  int32_t TextTop = 0;
  int32_t TextBottom = 0;
  int32_t TextLeft = 0;
  int32_t TextRight = 0;
};

} // namespace zendrel

#include "formats/rtf/RtfShapeExporter.h"

#include <cmath>
#include <utility>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"
#include "formats/rtf/RtfPictureExporter.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor ShapeEmptyColor = 0x00000000;
constexpr TdxAlphaColor ShapeTransparentColor = 0x00FFFFFF;
constexpr int32_t DefaultSideDistanceEmu = 114305;

bool ShapeEmptyOrTransparent(TdxAlphaColor AColor) {
  return AColor == ShapeEmptyColor || AColor == ShapeTransparentColor;
}

template <size_t N, class E>
int32_t ShapeLookup(const int32_t (&ATable)[N], E AValue) {
  const auto index = static_cast<size_t>(AValue);
  return index < N ? ATable[index] : 0;
}

constexpr int32_t WrapTypes[] = {3, 1, 4, 5, 2, 3};
constexpr int32_t ExportedHorizontalPositionTypes[] = {1, 3, 2, 0, 4, 5, 6, 7};
constexpr int32_t ExportedVerticalPositionTypes[] = {1, 3, 2, 0, 4, 5, 6, 7};

// Whether the box stands about a quarter turn from upright.
bool IsQuarterTurn(int32_t ARotationModel) {
  const double degrees = std::fmod(std::fmod(ARotationModel / 60000.0, 360.0) + 360.0, 360.0);
  return (degrees >= 45 && degrees < 135) || (degrees >= 225 && degrees < 315);
}

class TShapeWriter {
public:
  TShapeWriter(TdxRtfContentExporter& AExporter, TdxFloatingObjectAnchorRun& ARun)
      : FExporter(AExporter), FRun(ARun), FBuilder(*AExporter.RtfBuilder()),
        FConverter(*AExporter.DocumentModel()->UnitConverter()),
        FProperties(*ARun.FloatingObjectProperties()), FShape(*ARun.Shape()) {}

  void Write() {
    FBuilder.OpenGroup();
    ScopeClose closeShape([this] { FBuilder.CloseGroup(); });
    FBuilder.WriteCommand(u"\\shp");
    FBuilder.OpenGroup();
    ScopeClose closeInstance([this] { FBuilder.CloseGroup(); });
    FBuilder.WriteCommand(u"\\*\\shpinst");
    WriteLayout();
    WriteShapeProperties();
    WriteFloatingObjectProperties();
    if (!Trim(FRun.Name()).empty())
      FBuilder.WriteShapeProperty(u"wzName", FRun.Name());
    TdxCustomObjectContent* content = FRun.Content();
    if (dynamic_cast<TdxPictureFloatingObjectContent*>(content)) {
      if (auto picture = dynamic_cast<IdxPictureContainerRun*>(&FRun))
        ExportRtfPicture(FBuilder, *FExporter.DocumentModel(), *picture,
                         TdxRtfPicturePlace::FloatingObject,
                         FExporter.RtfOptions()->Compatibility()->DuplicateObjectAsMetafile());
    } else if (auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(content)) {
      WriteTextBox(*textBox);
    }
  }

private:
  int32_t Twips(int32_t AValue) const { return FConverter.ModelUnitsToTwips(AValue); }
  int32_t Emu(int32_t AValue) const { return FConverter.ModelUnitsToEmu(AValue); }

  void WriteLayout() {
    const int32_t rotation = FShape.UseRotation() ? FShape.Rotation() : 0;
    int32_t left = Twips(FProperties.Offset().X);
    int32_t top = Twips(FProperties.Offset().Y);
    int32_t width = Twips(FProperties.ActualSize().cx);
    int32_t height = Twips(FProperties.ActualSize().cy);
    if (IsQuarterTurn(rotation)) {
      // The turned box is written about the same centre, as readers place
      // it back; moving it by its height shifted the shape at every save.
      const int32_t centreX = left + width / 2;
      const int32_t centreY = top + height / 2;
      std::swap(width, height);
      left = centreX - width / 2;
      top = centreY - height / 2;
    }
    FBuilder.WriteCommand(u"\\shpleft", left);
    FBuilder.WriteCommand(u"\\shptop", top);
    FBuilder.WriteCommand(u"\\shpright", left + width);
    FBuilder.WriteCommand(u"\\shpbottom", top + height);
    if (FProperties.TextWrapType() == TdxDrawingObjectTextWrapType::None) {
      FBuilder.WriteCommand(u"\\shpwr", u"3");
      FBuilder.WriteCommand(u"\\shpfblwtxt", FProperties.IsBehindDoc() ? 1 : 0);
    } else {
      FBuilder.WriteCommand(u"\\shpwr", ShapeLookup(WrapTypes, FProperties.TextWrapType()));
    }
    using H = TdxRichEditShapeRelativeHorizontalPosition;
    if (FProperties.UseHorizontalPositionType()) {
      const H type = FProperties.HorizontalPositionType();
      FBuilder.WriteCommand(type == H::Page     ? u"\\shpbxpage"
                            : type == H::Column ? u"\\shpbxcolumn"
                                                : u"\\shpbxmargin");
      FBuilder.WriteCommand(u"\\shpbxignore");
    }
    using V = TdxRichEditShapeRelativeVerticalPosition;
    if (FProperties.UseVerticalPositionType()) {
      const V type = FProperties.VerticalPositionType();
      FBuilder.WriteCommand(type == V::Page     ? u"\\shpbypage"
                            : type == V::Margin ? u"\\shpbymargin"
                                                : u"\\shpbypara");
      FBuilder.WriteCommand(u"\\shpbyignore");
    }
    if (FProperties.ZOrder() != 0)
      FBuilder.WriteCommand(u"\\shpz", FProperties.ZOrder());
    if (FProperties.UseTextWrapSide())
      FBuilder.WriteCommand(u"\\shpwrk", static_cast<int32_t>(FProperties.TextWrapSide()));
    if (FProperties.UseLocked() && FProperties.Locked())
      FBuilder.WriteCommand(u"\\shplockanchor");
  }

  void WriteShapeProperties() {
    if (FShape.UseRotation())
      FBuilder.WriteShapeIntegerProperty(u"rotation", FConverter.ModelUnitsToFD(FShape.Rotation()));
    if (ShapeEmptyOrTransparent(FShape.OutlineColor()))
      FBuilder.WriteShapeBoolProperty(u"fLine", false);
    if (FShape.UseOutlineWidth() && FShape.OutlineWidth() > 0) {
      FBuilder.WriteShapeIntegerProperty(u"lineWidth", Emu(FShape.OutlineWidth()));
      if (FShape.UseOutlineColor() && !ShapeEmptyOrTransparent(FShape.OutlineColor()))
        FBuilder.WriteShapeColorProperty(u"lineColor", FShape.OutlineColor());
    }
    if (FShape.UseFillColor() && !ShapeEmptyOrTransparent(FShape.FillColor())) {
      FBuilder.WriteShapeBoolProperty(u"fFilled", true);
      FBuilder.WriteShapeColorProperty(u"fillColor", FShape.FillColor());
    } else {
      FBuilder.WriteShapeBoolProperty(u"fFilled", false);
    }
  }

  void WriteFloatingObjectProperties() {
    TdxFloatingObjectProperties& p = FProperties;
    if (p.UseHorizontalPositionAlignment())
      FBuilder.WriteShapeIntegerProperty(u"posh",
                                         static_cast<int32_t>(p.HorizontalPositionAlignment()));
    if (p.UseHorizontalPositionType())
      FBuilder.WriteShapeIntegerProperty(
          u"posrelh", ShapeLookup(ExportedHorizontalPositionTypes, p.HorizontalPositionType()));
    if (p.UseVerticalPositionAlignment())
      FBuilder.WriteShapeIntegerProperty(u"posv",
                                         static_cast<int32_t>(p.VerticalPositionAlignment()));
    if (p.UseVerticalPositionType())
      FBuilder.WriteShapeIntegerProperty(
          u"posrelv", ShapeLookup(ExportedVerticalPositionTypes, p.VerticalPositionType()));
    if (p.UseLayoutInTableCell())
      FBuilder.WriteShapeBoolProperty(u"fLayoutInCell", p.LayoutInTableCell());
    if (p.UseAllowOverlap())
      FBuilder.WriteShapeBoolProperty(u"fAllowOverlap", p.AllowOverlap());
    if (p.UseLockAspectRatio())
      FBuilder.WriteShapeBoolProperty(u"fLockAspectRatio", p.LockAspectRatio());
    if (p.UseHidden())
      FBuilder.WriteShapeBoolProperty(u"fHidden", p.Hidden());
    FBuilder.WriteShapeBoolProperty(u"fBehindDocument", p.IsBehindDoc());
    if (p.UseLeftDistance() && Emu(p.LeftDistance()) != DefaultSideDistanceEmu)
      FBuilder.WriteShapeIntegerProperty(u"dxWrapDistLeft", Emu(p.LeftDistance()));
    if (p.UseRightDistance() && Emu(p.RightDistance()) != DefaultSideDistanceEmu)
      FBuilder.WriteShapeIntegerProperty(u"dxWrapDistRight", Emu(p.RightDistance()));
    if (p.UseTopDistance())
      FBuilder.WriteShapeIntegerProperty(u"dyWrapDistTop", Emu(p.TopDistance()));
    if (p.UseBottomDistance())
      FBuilder.WriteShapeIntegerProperty(u"dyWrapDistBottom", Emu(p.BottomDistance()));
    if (p.UseRelativeHorizontalSize()) {
      FBuilder.WriteShapeIntegerProperty(u"sizerelh",
                                         static_cast<int32_t>(p.RelativeHorizontalSize().FFrom));
      FBuilder.WriteShapeIntegerProperty(u"pctHoriz", p.RelativeHorizontalSize().FWidth / 100);
    }
    if (p.UseRelativeVerticalSize()) {
      FBuilder.WriteShapeIntegerProperty(u"sizerelv",
                                         static_cast<int32_t>(p.RelativeVerticalSize().FFrom));
      FBuilder.WriteShapeIntegerProperty(u"pctVert", p.RelativeVerticalSize().FHeight / 100);
    }
    if (p.UsePercentOffset()) {
      if (p.PercentOffset().X != 0)
        FBuilder.WriteShapeIntegerProperty(u"pctHorizPos", p.PercentOffset().X / 100);
      if (p.PercentOffset().Y != 0)
        FBuilder.WriteShapeIntegerProperty(u"pctVertPos", p.PercentOffset().Y / 100);
    }
  }

  void WriteTextBox(TdxTextBoxFloatingObjectContent& AContent) {
    const TdxTextBoxProperties& p = *AContent.TextBoxProperties();
    if (p.UseLeftMargin())
      FBuilder.WriteShapeIntegerProperty(u"dxTextLeft", Emu(p.LeftMargin()));
    if (p.UseRightMargin())
      FBuilder.WriteShapeIntegerProperty(u"dxTextRight", Emu(p.RightMargin()));
    if (p.UseTopMargin())
      FBuilder.WriteShapeIntegerProperty(u"dyTextTop", Emu(p.TopMargin()));
    if (p.UseBottomMargin())
      FBuilder.WriteShapeIntegerProperty(u"dyTextBottom", Emu(p.BottomMargin()));
    if (p.UseResizeShapeToFitText())
      FBuilder.WriteShapeBoolProperty(u"fFitShapeToText", p.ResizeShapeToFitText());
    if (p.UseWrapText() && !p.WrapText())
      FBuilder.WriteShapeIntegerProperty(u"WrapText", 2);
    FBuilder.OpenGroup();
    ScopeClose close([this] { FBuilder.CloseGroup(); });
    FBuilder.WriteCommand(u"\\shptxt");
    FExporter.PerformExportPieceTable(static_cast<TdxPieceTable*>(AContent.TextBox()->PieceTable()),
                                      &TdxDocumentModelExporter::ExportPieceTableContent);
  }

  TdxRtfContentExporter& FExporter;
  TdxFloatingObjectAnchorRun& FRun;
  TdxRtfBuilder& FBuilder;
  TdxDocumentModelUnitConverter& FConverter;
  TdxFloatingObjectProperties& FProperties;
  const TdxShape& FShape;
};

} // namespace

void ExportRtfShape(TdxRtfContentExporter& AExporter, TdxFloatingObjectAnchorRun& ARun) {
  TShapeWriter(AExporter, ARun).Write();
}

} // namespace zendrel

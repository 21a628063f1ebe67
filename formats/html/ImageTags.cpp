/*
 * Turns a picture tag into document content. The tag's size attributes and CSS go into a private
 * copy of the formatting state, from which come a pixel size for the image request, a percentage
 * scale for each side and a size in model units. An inline picture is placed by the percentages, a
 * floating one by the model units through an anchor run. The image must be requested before
 * scaling, since the scales compare the wanted size with the size of the loaded picture.
 */
#include "formats/html/ImageTags.h"

#include <algorithm>
#include <cmath>

#include "engine/model/DocumentModel.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlNames.h"
#include "platform/text/Uri.h"

namespace zendrel {

namespace {

// In percent, so a side grows at most ten thousand times.
constexpr float MaxScale = 1.0e6f;

// A width or height attribute: a whole number is pixels; any CSS length
// counts, em, ex and rem of the text's size AFontSize (whole points) or the
// root's. What does not read is no size; a percentage is one in fiftieths,
// which scales nothing (a scale from it would hide the picture).
TdxHtmlWidthUnit ReadSize(TdxHtmlImporter* AImporter, const TdxAttribute* AAttribute,
                          int32_t AFontSize) {
  if (!AAttribute || AAttribute->Value.empty())
    return {};
  TdxDocumentModel* model = static_cast<TdxDocumentModel*>(AImporter->DocumentModel());
  String text = AAttribute->Value;
  // "120" is read as "120px", while "12.5" or "+12" goes to the parser unchanged. The empty value
  // has already returned; all_of holds for it too and would make a bare "px".
  if (std::all_of(text.begin(), text.end(), [](Char ACh) { return ACh >= u'0' && ACh <= u'9'; }))
    text += u"px";
  const TdxLengthValueParser parser(text, 96.0f);
  if (parser.Success() && parser.IsRelativeUnit())
    return TdxTagBase::GetRelativeWidth(model->UnitConverter(), parser.ValueInfo().FUnit,
                                        parser.ValueInfo().FValue, AFontSize,
                                        AImporter->RootDoubleFontSize());
  // NaN must stop here: clamp lets it through, and casting it to an integer is undefined.
  if (!parser.Success() || !std::isfinite(parser.PointsValue()))
    return {};
  // A negative length becomes 0 but still counts as a given size.
  const double units =
      model->UnitConverter()->PointsToModelUnitsF(std::clamp(parser.PointsValue(), 0.0f, 1.0e7f));
  return {TdxWidthUnitType::ModelUnits,
          static_cast<int32_t>(std::clamp<double>(std::nearbyint(units), 0, INT32_MAX))};
}

// Percentage of AOriginal that gives AWanted: 1440 over 2880 is 50. AOriginal must not be 0, which
// both callers check first. The result stays from 1 to MaxScale, so a wanted size of 0 gives 1.
float Scale(int64_t AWanted, int64_t AOriginal) {
  return static_cast<float>(std::clamp<double>(
      static_cast<double>(AWanted) * 100.0 / static_cast<double>(AOriginal), 1.0, MaxScale));
}

} // namespace

String TdxImageTag::GetUri() const {
  const TdxAttribute* source = FindAttribute(u"SRC");
  if (!source || source->Value.empty())
    return {};
  const String value = TdxHtmlImporter::DecodeAttributeValue(source->Value);
  // The scheme matches in any case, and a value shorter than five characters simply fails to
  // match. This return comes before unescaping, which would change percent sequences inside the
  // data.
  if (AsciiLowerCase(StringView(value).substr(0, 5)) == u"data:")
    return value;
  const String unescaped = Uri::Unescape(value);
  const String& base = Importer()->BaseUri();
  return base.empty() ? unescaped : Uri::Resolve(base, unescaped);
}

void TdxImageTag::FunctionalTagProcess() {
  TdxHtmlImporter* importer = Importer();
  TdxDocumentModel* model = DocumentModel();
  if (importer->Current().Hidden)
    return;
  // A copy, so that the picture's size and float do not reach the text after it.
  TdxHtmlFormattingState state = importer->Current();
  // DoubleFontSize counts half points: 24 gives 12, and an odd 21 gives 10. The attributes are
  // stored before the CSS is applied, so that a CSS size can replace them.
  state.ImageWidth = ReadSize(importer, FindAttribute(u"WIDTH"), state.DoubleFontSize / 2);
  state.ImageHeight = ReadSize(importer, FindAttribute(u"HEIGHT"), state.DoubleFontSize / 2);
  // Only the picture's own CSS makes it float.
  state.CssFloat = TdxHtmlCssFloat::NotSet;
  importer->ApplyCss(*this, state);
  if (!ImportAllowsInlinePictures(model)) {
    // The space keeps the words on either side of the missing picture apart.
    importer->AppendText(u" ");
    return;
  }
  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  // Any other unit type, such as a percentage, counts here as no size given.
  const bool useWidth = state.ImageWidth.Type == TdxWidthUnitType::ModelUnits;
  const bool useHeight = state.ImageHeight.Type == TdxWidthUnitType::ModelUnits;
  int32_t width = useWidth ? state.ImageWidth.Value : 0;
  int32_t height = useHeight ? state.ImageHeight.Value : 0;
  // Model units go through twips, 1440 to the inch: 1440 twips at 96 dpi are 96 pixels. The upper
  // bound keeps the cast within range.
  const auto pixels = [&](int32_t AValue, float ADpi) {
    return static_cast<int32_t>(std::min<double>(
        std::lround(static_cast<double>(units->ModelUnitsToTwipsF(static_cast<float>(AValue))) *
                    ADpi / 1440.0),
        INT32_MAX / 4));
  };
  // A side without a size is passed as 0.
  TdxOfficeImageReference* image = importer->CreateUriBasedRichEditImage(
      GetUri(), pixels(width, TdxCustomDocumentModel::GetDpiX()),
      pixels(height, TdxCustomDocumentModel::GetDpiY()));
  if (!image)
    return;
  float scaleX = 100;
  float scaleY = 100;
  // Without a loaded picture there is no original size to compare with, so both scales stay at
  // 100.
  if (image->IsLoaded()) {
    const TSize twips = image->SizeInTwips();
    if (twips.cx > 0 && useWidth)
      scaleX = Scale(units->ModelUnitsToTwips(width), twips.cx);
    if (twips.cy > 0 && useHeight)
      scaleY = Scale(units->ModelUnitsToTwips(height), twips.cy);
    // One size given: the other follows it.
    if (!useHeight && scaleX != 100) {
      // A picture of 2880 by 1440 twips with only a width of 1440 gets scaleX 50; scaleY becomes
      // 50 too, and height the model units of 720 twips.
      scaleY = scaleX;
      height = static_cast<int32_t>(std::min<double>(
          static_cast<double>(units->TwipsToModelUnits(twips.cy)) * scaleY / 100.0, INT32_MAX));
    } else if (!useWidth && scaleY != 100) {
      scaleX = scaleY;
      width = static_cast<int32_t>(std::min<double>(
          static_cast<double>(units->TwipsToModelUnits(twips.cx)) * scaleX / 100.0, INT32_MAX));
    }
  }
  TdxHtmlCssFloat floating = state.CssFloat;
  // ALIGN counts only when the CSS sets no float; a CSS float of none is a setting too and keeps
  // the picture inline. Words other than left and right, such as "middle", also mean inline.
  if (floating == TdxHtmlCssFloat::NotSet) {
    const TdxAttribute* align = FindAttribute(u"ALIGN");
    const String word = align ? AsciiLowerCase(align->Value) : String();
    floating = word == u"left"    ? TdxHtmlCssFloat::Left
               : word == u"right" ? TdxHtmlCssFloat::Right
                                  : TdxHtmlCssFloat::None;
  }
  TdxHtmlDocumentImporterOptions* options = importer->HtmlOptions();
  // The option overrides a float from ALIGN as well as one from CSS.
  if ((options && options->IgnoreFloatProperty()) ||
      (floating != TdxHtmlCssFloat::Left && floating != TdxHtmlCssFloat::Right)) {
    importer->AppendInlineImage(image, scaleX, scaleY);
    return;
  }
  AppendFloatingImage(*image, floating == TdxHtmlCssFloat::Right, width, height);
}

// Sizes are in model units; 0 for both means the picture's original size.
void TdxImageTag::AppendFloatingImage(const TdxOfficeImageReference& AImage, bool ARight,
                                      int32_t AWidth, int32_t AHeight) {
  TdxDocumentModel* model = DocumentModel();
  TdxFloatingObjectAnchorRun* anchor = Importer()->AppendFloatingObjectAnchor();
  TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
  properties->SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
  properties->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Line);
  // Text runs on the side opposite the picture: a picture at the right has its text at the left.
  properties->SetTextWrapSide(ARight ? TdxDrawingObjectTextWrapSide::Left
                                     : TdxDrawingObjectTextWrapSide::Right);
  properties->SetHorizontalPositionAlignment(ARight ? TdxRichEditShapeHorizontalAlignment::Right
                                                    : TdxRichEditShapeHorizontalAlignment::Left);
  properties->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Column);
  auto content = std::make_unique<TdxPictureFloatingObjectContent>(anchor, &AImage);
  // Taken before the move, which leaves content empty; the size is set through this pointer once
  // the anchor has the content.
  TdxPictureFloatingObjectContent* picture = content.get();
  anchor->SetContent(std::move(content));
  const TSize twips = const_cast<TdxOfficeImageReference&>(AImage).SizeInTwips();
  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  const TSize original{units->TwipsToModelUnits(twips.cx), units->TwipsToModelUnits(twips.cy)};
  picture->SetOriginalSize(original);
  properties->SetActualSize(AWidth == 0 && AHeight == 0 ? original : TSize{AWidth, AHeight});
  // The mark depends on loading alone, so it is set even when the tag gave both sizes.
  if (!AImage.IsLoaded())
    picture->SetInvalidActualSize(true);
}

} // namespace zendrel

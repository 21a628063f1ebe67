/*
 * Turns an RTF picture group into an image with a model size and a scale. Keyword handlers from
 * one static table write what they read into an info record shared by the group's destinations,
 * while data bytes are appended to that record's stream. After the group has closed, GetImageInfo
 * rewinds the stream, LoadImage picks a loader by source type, and ComputeSize or
 * ComputeMetafileSize folds the wanted size into the scale. Sizes in the record change as this
 * runs, so loading, filling in missing sizes and computing must keep their order.
 */
#include "formats/rtf/RtfPictureDestination.h"

#include <cmath>

#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/objects/OfficeImage.h"
#include "engine/units/UnitConverter.h"
#include "formats/ReaderWarnings.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPictureInfo.h"
#include "formats/rtf/RtfShapeDestination.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;

// Halves go to the even neighbour; results beyond 32 bits are clamped.
int32_t Round(double AValue) {
  // NaN would pass both range tests below, as its comparisons are false, and converting it to an
  // integer is undefined.
  if (!std::isfinite(AValue))
    return 0;
  const double rounded = std::nearbyint(AValue);
  // The range is tested before the cast because converting a double outside the 32-bit range is
  // undefined.
  if (rounded >= MaxInt)
    return MaxInt;
  if (rounded <= MinInt)
    return MinInt;
  return static_cast<int32_t>(rounded);
}

// A product the picture arithmetic takes in 32 bits: computed in 64 and
// wrapped, never overflowing.
int32_t Product32(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(A) * B));
}

const TdxRtfPixelsToTwipsConverter& PixelsConverter() {
  static const TdxRtfPixelsToTwipsConverter converter(96);
  return converter;
}

const TdxRtfHundredthsOfMillimeterConverter& HundredthsConverter() {
  static const TdxRtfHundredthsOfMillimeterConverter converter;
  return converter;
}

// Null when the importer's current destination is not a picture; the handlers then leave the
// keyword without effect.
TdxPictureDestinationInfo* CurrentInfo(TImporter& AImporter) {
  auto destination = dynamic_cast<TdxPictureDestination*>(AImporter.Destination());
  return destination ? &destination->Info() : nullptr;
}

// Each source type gets its own instantiation, so the table can hold a plain function pointer.
// When a group names several types, the last one read wins.
template <TdxPictureSourceType Type>
void SourceTypeKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter))
    info->FPictureSourceType = Type;
}

// A keyword that must come with a number.
int32_t RequiredParameter(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  if (!AHasParameter)
    AImporter.ThrowInvalidRtfFile();
  return AValue;
}

// Sizes from -128 to -1 are unsigned 16-bit values written as signed ones.
int32_t PictureSize(int32_t AValue) {
  // For example, -1 becomes 65535 and -128 becomes 65408, while -129 stays negative and later
  // counts as a missing size.
  return AValue >= -128 && AValue <= -1 ? AValue + 65536 : AValue;
}

// Field names the member to set, and Size tells whether the value goes through PictureSize. The
// number is checked before the destination is looked up, so a missing one is an error even outside
// a picture.
template <int32_t TdxPictureDestinationInfo::*Field, bool Size>
void RequiredValueKeywordHandler(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  const int32_t value = RequiredParameter(AImporter, AValue, AHasParameter);
  if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter))
    info->*Field = Size ? PictureSize(value) : value;
}

void IgnorePictureKeyword(TImporter&, int32_t, bool) {}

bool IsMetafile(const TdxOfficeImage& AImage) {
  // The answer comes from the loaded image, not from the source type keyword, so the two may
  // differ.
  const TdxOfficeImageFormat format = const_cast<TdxOfficeImage&>(AImage).RawFormat();
  return format == TdxOfficeImageFormat::Emf || format == TdxOfficeImageFormat::Wmf;
}

} // namespace

// ---- Units --------------------------------------------------------------------------------

int32_t TdxRtfPixelsToTwipsConverter::UnitsToTwips(int32_t AValue) const {
  // 1440 twips make an inch: at 96 dpi, 100 pixels give 144000 / 96 = 1500 twips.
  return Round(static_cast<double>(Product32(AValue, 1440)) / FDpi);
}

int32_t TdxRtfPixelsToTwipsConverter::UnitsToModelUnits(
    int32_t AValue, TdxDocumentModelUnitConverter& AUnitConverter) const {
  return AUnitConverter.PixelsToModelUnits(AValue, static_cast<float>(FDpi));
}

int32_t TdxRtfHundredthsOfMillimeterConverter::UnitsToTwips(int32_t AValue) const {
  // An inch is 2540 hundredths of a millimetre, so 1000 of them give 1440000 / 2540 = 566.9,
  // rounded to 567 twips.
  return Round(Product32(AValue, 1440) / 2540.0);
}

int32_t TdxRtfHundredthsOfMillimeterConverter::UnitsToModelUnits(
    int32_t AValue, TdxDocumentModelUnitConverter& AUnitConverter) const {
  return AUnitConverter.HundredthsOfMillimeterToModelUnitsRound(AValue);
}

// ---- Info ---------------------------------------------------------------------------------

TdxPictureDestinationInfo::TdxPictureDestinationInfo()
    : FPictureStream(std::make_unique<MemoryStream>()),
      FProperties(std::make_unique<TdxRtfShapeProperties>()) {}

// Defined here because the header only forward-declares the stream and the properties, and
// unique_ptr needs complete types to delete them.
TdxPictureDestinationInfo::~TdxPictureDestinationInfo() = default;

// ---- Destination ------------------------------------------------------------------------

TdxPictureDestination::TdxPictureDestination(TdxRtfImporter& AImporter)
    : TdxHexContentDestination(AImporter), FInfo(std::make_shared<TdxPictureDestinationInfo>()) {
  // While the group is read, an empty decoder with the same code page stands in for the current
  // one. The replaced decoder is kept until BeforePopRtfState puts it back.
  const std::shared_ptr<TdxRtfFormattingInfo>& formatting =
      AImporter.Position().RtfFormattingInfo();
  FOldDecoder =
      formatting->SetDecoder(std::make_unique<TdxEmptyCharacterDecoder>(formatting->CodePage()));
}

TdxPictureDestination::TdxPictureDestination(TdxRtfImporter& AImporter,
                                             std::shared_ptr<TdxPictureDestinationInfo> AInfo)
    : TdxPictureDestination(AImporter) {
  // The delegated constructor has already swapped the decoder and made a fresh record; that record
  // is dropped here for the shared one.
  FInfo = std::move(AInfo);
}

TdxPictureDestination::~TdxPictureDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxPictureDestination::CreateClone() {
  // The clone writes to the same record, so keywords and data in a nested group add to the same
  // picture.
  return std::make_unique<TdxPictureDestination>(Importer(), FInfo);
}

void TdxPictureDestination::BeforePopRtfState() {
  // The move leaves FOldDecoder null, so a second call changes nothing.
  if (FOldDecoder)
    Importer().Position().RtfFormattingInfo()->SetDecoder(std::move(FOldDecoder));
}

void TdxPictureDestination::ProcessBinCharCore(Char ACh) {
  // Keeps the low eight bits of the character, as each one carries a single data byte.
  const uint8_t byte = static_cast<uint8_t>(ACh);
  FInfo->PictureStream().Write(&byte, 1);
}

const TdxKeywordTranslatorTable* TdxPictureDestination::GetKeywordHT() const {
  return &PictureKeywordHT();
}

std::unique_ptr<TdxRtfImageInfo> TdxPictureDestination::GetImageInfo() {
  MemoryStream& stream = FInfo->PictureStream();
  if (stream.Size() == 0)
    return nullptr;
  // Writing left the position at the end of the data, and the loaders read from the current
  // position.
  stream.SetPosition(0);
  std::unique_ptr<TdxRtfImageInfo> result = CreateImageInfo();
  // Data that gives no picture is left out, and the user hears it.
  if (!result)
    Importer().DocumentModel()->InternalAPI()->AddLoadWarning(PictureLeftOutWarning());
  TdxRtfShapeProperties& properties = FInfo->Properties();
  if (result && properties.HasIntegerProperty(u"fPseudoInline"))
    result->SetPseudoInline(properties.GetBoolPropertyValue(u"fPseudoInline"));
  // The record may outlive this call through its other owners, so the buffer is emptied and asked
  // to return its memory now. A second call finds no data and returns null.
  stream.Clear();
  stream.Data().shrink_to_fit();
  return result;
}

std::unique_ptr<TdxRtfImageInfo> TdxPictureDestination::CreateImageInfo() {
  auto result = std::make_unique<TdxRtfImageInfo>(Importer().DocumentModel());
  LoadImage(*result);
  // The loaders report failure only by leaving the image unset.
  if (!result->RtfImage())
    return nullptr;
  // An address the image already has wins over the one from \dximageuri.
  if (result->RtfImage()->Uri().empty())
    result->RtfImage()->SetUri(FInfo->FImageUri);
  return result;
}

bool TdxPictureDestination::BitmapFitsData() const {
  const int64_t width = FInfo->FPictureWidth;
  const int64_t height = FInfo->FPictureHeight;
  // Both sizes start at -1, so a bitmap without \picw or \pich ends here.
  if (width <= 0 || height <= 0)
    return false;
  // Both sides are below 2^31, so their product fits 64 bits; the cap comes
  // first so that the byte count fits too.
  if (width * height > ReaderLimits::PicturePixelBytes / 4)
    return false;
  // Two demands are checked: the bare pixels and the rows at their declared length. At 24 bits,
  // 100 x 10 pixels need 3000 bytes; with 302 bytes in a line the rows need 3020, and the stream
  // must hold both. With no line length given, rows is 0 and the pixels alone decide. The cap
  // divides by 4 because the deepest accepted depth, 32 bits, takes 4 bytes a pixel.
  const int64_t bytes = width * height * FInfo->FBmpBitsPerPixel / 8;
  const int64_t rows = height * FInfo->FBmpBytesInLine;
  const int64_t available = FInfo->PictureStream().Size();
  return bytes <= available && rows <= available;
}

void TdxPictureDestination::LoadImage(TdxRtfImageInfo& AImageInfo) {
  MemoryStream& stream = FInfo->PictureStream();
  switch (FInfo->FPictureSourceType) {
  case TdxPictureSourceType::Emf:
  case TdxPictureSourceType::Wmf:
    // For metafiles the keyword sizes are hundredths of a millimetre; sizes that are not positive
    // make the loader measure the metafile.
    AImageInfo.LoadMetafileFromStream(stream, FInfo->FWmfMapMode, FInfo->FPictureWidth,
                                      FInfo->FPictureHeight);
    if (!AImageInfo.RtfImage())
      return;
    // Must come before the size is computed, which would otherwise work from the -1 of a missing
    // \picw or \pich.
    FillPictureSizeFromImage(AImageInfo);
    if (IsMetafile(*AImageInfo.RtfImage()))
      ComputeMetafileSize(AImageInfo, HundredthsConverter());
    else
      ComputeSize(AImageInfo, PixelsConverter());
    return;
  case TdxPictureSourceType::WindowsDib:
    // No sizes are filled in first, as ComputeSize overwrites the picture size with the image's
    // own.
    AImageInfo.LoadDibFromStream(stream, FInfo->FPictureWidth, FInfo->FPictureHeight,
                                 FInfo->FBmpBytesInLine);
    if (AImageInfo.RtfImage())
      ComputeSize(AImageInfo, PixelsConverter());
    return;
  // This is also the initial source type, so a group that names none is read as a bitmap.
  case TdxPictureSourceType::WindowsBmp:
    // Rows the keywords promise but the data does not hold make no picture.
    if (!BitmapFitsData())
      return;
    AImageInfo.LoadBitmapFromStream(stream, FInfo->FPictureWidth, FInfo->FPictureHeight,
                                    FInfo->FBmpColorPlanes, FInfo->FBmpBitsPerPixel,
                                    FInfo->FBmpBytesInLine);
    if (AImageInfo.RtfImage())
      ComputeSize(AImageInfo, PixelsConverter());
    return;
  default:
    // PNG, JPEG and the remaining types share this path; the source type is not passed on, so the
    // data itself decides the format.
    AImageInfo.LoadImageFromStream(stream);
    if (!AImageInfo.RtfImage())
      return;
    FillPictureSizeFromImage(AImageInfo);
    ComputeSize(AImageInfo, HundredthsConverter());
    return;
  }
}

void TdxPictureDestination::FillPictureSizeFromImage(TdxRtfImageInfo& AImageInfo) {
  if (FInfo->FPictureWidth > 0 && FInfo->FPictureHeight > 0)
    return;
  const TSize size = AImageInfo.RtfImage()->SizeInHundredthsOfMillimeter();
  // Each side is filled on its own: with \picw given and \pich missing, the width stays and only
  // the height comes from the image.
  if (FInfo->FPictureWidth <= 0)
    FInfo->FPictureWidth = size.cx;
  if (FInfo->FPictureHeight <= 0)
    FInfo->FPictureHeight = size.cy;
}

// For images other than metafiles the converter is not used: the size comes from the image in
// twips and replaces the keyword sizes in the record. Metafiles are handed on with the converter,
// since their keyword sizes still count.
void TdxPictureDestination::ComputeSize(TdxRtfImageInfo& AImageInfo,
                                        const TdxRtfPictureUnitsConverter& AConverter) {
  if (IsMetafile(*AImageInfo.RtfImage())) {
    ComputeMetafileSize(AImageInfo, AConverter);
    return;
  }
  const TSize twips = AImageInfo.RtfImage()->SizeInTwips();
  FInfo->FPictureWidth = twips.cx;
  FInfo->FPictureHeight = twips.cy;
  // Without a goal the picture's own size is the goal, so the scale below comes out as the
  // \picscalex value.
  if (FInfo->FDesiredPictureWidth < 1)
    FInfo->FDesiredPictureWidth = FInfo->FPictureWidth;
  if (FInfo->FDesiredPictureHeight < 1)
    FInfo->FDesiredPictureHeight = FInfo->FPictureHeight;
  if (FInfo->FScaleX < 1)
    FInfo->FScaleX = 100;
  if (FInfo->FScaleY < 1)
    FInfo->FScaleY = 100;
  // The goal is folded into the scale while the size stays natural: an image 1440 twips wide with
  // \picwgoal2880 and \picscalex50 gets 50 * 2880 / 1440 = 100 percent. A width that is not
  // positive is never a divisor, and the scale then keeps its initial 100.
  if (FInfo->FPictureWidth > 0 && FInfo->FDesiredPictureWidth > 0)
    AImageInfo.SetScaleX(
        Round(static_cast<double>(Product32(FInfo->FScaleX, FInfo->FDesiredPictureWidth)) /
              FInfo->FPictureWidth));
  if (FInfo->FPictureHeight > 0 && FInfo->FDesiredPictureHeight > 0)
    AImageInfo.SetScaleY(
        Round(static_cast<double>(Product32(FInfo->FScaleY, FInfo->FDesiredPictureHeight)) /
              FInfo->FPictureHeight));
  TdxDocumentModelUnitConverter& units = *Importer().DocumentModel()->UnitConverter();
  // At least one unit a side, so a tiny picture cannot round down to an empty size.
  AImageInfo.SetSizeInModelUnits(
      TSize{std::max(1, units.TwipsToModelUnits(FInfo->FPictureWidth)),
            std::max(1, units.TwipsToModelUnits(FInfo->FPictureHeight))});
}

// Unlike ComputeSize, this leaves the picture size in source units and converts it where needed.
// With hundredths of a millimetre, \picw2540 is 1440 twips, so \picwgoal720 at scale 100 gives 100
// * 720 / 1440 = 50 percent.
void TdxPictureDestination::ComputeMetafileSize(TdxRtfImageInfo& AImageInfo,
                                                const TdxRtfPictureUnitsConverter& AConverter) {
  if (FInfo->FDesiredPictureWidth < 1)
    FInfo->FDesiredPictureWidth = AConverter.UnitsToTwips(FInfo->FPictureWidth);
  if (FInfo->FDesiredPictureHeight < 1)
    FInfo->FDesiredPictureHeight = AConverter.UnitsToTwips(FInfo->FPictureHeight);
  if (FInfo->FScaleX < 1)
    FInfo->FScaleX = 100;
  if (FInfo->FScaleY < 1)
    FInfo->FScaleY = 100;
  const int32_t widthTwips = AConverter.UnitsToTwips(FInfo->FPictureWidth);
  const int32_t heightTwips = AConverter.UnitsToTwips(FInfo->FPictureHeight);
  // The twips width is the divisor, so it is tested for zero as well as the source width.
  if (FInfo->FPictureWidth > 0 && FInfo->FDesiredPictureWidth > 0 && widthTwips != 0)
    AImageInfo.SetScaleX(Round(
        static_cast<double>(Product32(FInfo->FScaleX, FInfo->FDesiredPictureWidth)) / widthTwips));
  if (FInfo->FPictureHeight > 0 && FInfo->FDesiredPictureHeight > 0 && heightTwips != 0)
    AImageInfo.SetScaleY(
        Round(static_cast<double>(Product32(FInfo->FScaleY, FInfo->FDesiredPictureHeight)) /
              heightTwips));
  TdxDocumentModelUnitConverter& units = *Importer().DocumentModel()->UnitConverter();
  // Converted straight from source units, not from the twips above, which avoids rounding twice.
  AImageInfo.SetSizeInModelUnits(
      TSize{std::max(1, AConverter.UnitsToModelUnits(FInfo->FPictureWidth, units)),
            std::max(1, AConverter.UnitsToModelUnits(FInfo->FPictureHeight, units))});
}

const TdxKeywordTranslatorTable& TdxPictureDestination::PictureKeywordHT() {
  // Built on the first call and then shared by every picture destination, so the handlers keep no
  // state and find their picture through the importer.
  static const TdxKeywordTranslatorTable table = [] {
    using S = TdxPictureSourceType;
    using I = TdxPictureDestinationInfo;
    TdxKeywordTranslatorTable result;
    result.Add("emfblip", &SourceTypeKeywordHandler<S::Emf>);
    result.Add("pngblip", &SourceTypeKeywordHandler<S::Png>);
    result.Add("jpegblip", &SourceTypeKeywordHandler<S::Jpeg>);
    result.Add("macpict", &SourceTypeKeywordHandler<S::Mac>);
    result.Add("wmetafile", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter)) {
        info->FPictureSourceType = S::Wmf;
        // Without a number the map mode stays as it was, initially 1; with one, only the low byte
        // is kept.
        if (AHasParameter)
          info->FWmfMapMode = static_cast<uint8_t>(AValue & 0xFF);
      }
    });
    result.Add("dibitmap", [](TImporter& AImporter, int32_t AValue, bool) {
      if (AValue != 0)
        AImporter.ThrowInvalidRtfFile();
      SourceTypeKeywordHandler<S::WindowsDib>(AImporter, AValue, true);
    });
    result.Add("wbitmap", [](TImporter& AImporter, int32_t AValue, bool) {
      if (AValue != 0)
        AImporter.ThrowInvalidRtfFile();
      SourceTypeKeywordHandler<S::WindowsBmp>(AImporter, AValue, true);
    });
    result.Add("wbmbitspixel", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      // A missing number means 1 bit. The size check in BitmapFitsData relies on no depth above 32
      // getting through.
      const int32_t bits = AHasParameter ? AValue : 1;
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        AImporter.ThrowInvalidRtfFile();
      if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter))
        info->FBmpBitsPerPixel = bits;
    });
    result.Add("wbmplanes", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      if (RequiredParameter(AImporter, AValue, AHasParameter) != 1)
        AImporter.ThrowInvalidRtfFile();
      if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter))
        info->FBmpColorPlanes = 1;
    });
    result.Add("wbmwidthbytes", &RequiredValueKeywordHandler<&I::FBmpBytesInLine, false>);
    // Only \picw and \pich have small negative values turned into large sizes. A negative goal or
    // scale stays negative and is replaced by its default when the size is computed.
    result.Add("picw", &RequiredValueKeywordHandler<&I::FPictureWidth, true>);
    result.Add("pich", &RequiredValueKeywordHandler<&I::FPictureHeight, true>);
    result.Add("picwgoal", &RequiredValueKeywordHandler<&I::FDesiredPictureWidth, false>);
    result.Add("pichgoal", &RequiredValueKeywordHandler<&I::FDesiredPictureHeight, false>);
    result.Add("picscalex", &RequiredValueKeywordHandler<&I::FScaleX, false>);
    result.Add("picscaley", &RequiredValueKeywordHandler<&I::FScaleY, false>);
    // These are accepted and dropped, so cropping changes neither the size nor the scale.
    for (const char* keyword :
         {"picscaled", "piccropt", "piccropb", "piccropr", "piccropl", "picbmp", "picbpp"})
      result.Add(keyword, &IgnorePictureKeyword);
    // Outside a picture the address is still read, with a null record, and then discarded.
    result.Add("dximageuri", [](TImporter& AImporter, int32_t, bool) {
      auto destination = dynamic_cast<TdxPictureDestination*>(AImporter.Destination());
      AImporter.SetDestination(std::make_unique<TdxDxImageUriDestination>(
          AImporter, destination ? destination->SharedInfo() : nullptr));
    });
    // GetImageInfo later looks up fPseudoInline among the properties collected here.
    result.Add("picprop", [](TImporter& AImporter, int32_t, bool) {
      if (TdxPictureDestinationInfo* info = CurrentInfo(AImporter))
        AImporter.SetDestination(
            std::make_unique<TdxShapePropertyDestination>(AImporter, &info->Properties()));
    });
    return result;
  }();
  return table;
}

// ---- Picture address ------------------------------------------------------------------------

std::unique_ptr<TdxStringValueDestination> TdxDxImageUriDestination::CreateEmptyClone() {
  return std::make_unique<TdxDxImageUriDestination>(Importer(), FInfo);
}

void TdxDxImageUriDestination::AfterPopRtfState() {
  // Replaces any earlier address, so the last address group to close decides.
  if (FInfo)
    FInfo->FImageUri = GetValue();
}

} // namespace zendrel

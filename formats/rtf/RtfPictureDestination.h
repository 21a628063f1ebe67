// A \pict group: the keywords that describe a picture and its data as
// hexadecimal digits or \bin bytes. Once the group has closed, the
// enclosing destination takes the picture with GetImageInfo.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfValueDestinations.h"
#include "platform/core/Types.h"

namespace zendrel {

class MemoryStream;
class TdxCharacterDecoder;
class TdxDocumentModelUnitConverter;
class TdxRtfImageInfo;
class TdxRtfShapeProperties;

enum class TdxPictureSourceType : uint8_t {
  Emf,
  Png,
  Jpeg,
  Mac,
  PmmMetafile,
  Wmf,
  WindowsDib,
  WindowsBmp
};

// Source units to twips and to model units.
class TdxRtfPictureUnitsConverter {
public:
  virtual ~TdxRtfPictureUnitsConverter() = default;
  virtual int32_t UnitsToTwips(int32_t AValue) const = 0;
  virtual int32_t UnitsToModelUnits(int32_t AValue,
                                    TdxDocumentModelUnitConverter& AUnitConverter) const = 0;
};

class TdxRtfPixelsToTwipsConverter : public TdxRtfPictureUnitsConverter {
public:
  explicit TdxRtfPixelsToTwipsConverter(int32_t ADpi) : FDpi(ADpi) {}
  int32_t UnitsToTwips(int32_t AValue) const override;
  int32_t UnitsToModelUnits(int32_t AValue,
                            TdxDocumentModelUnitConverter& AUnitConverter) const override;

private:
  int32_t FDpi;
};

class TdxRtfHundredthsOfMillimeterConverter : public TdxRtfPictureUnitsConverter {
public:
  int32_t UnitsToTwips(int32_t AValue) const override;
  int32_t UnitsToModelUnits(int32_t AValue,
                            TdxDocumentModelUnitConverter& AUnitConverter) const override;
};

// What the keywords and the data of one picture group give. The data goes
// into one buffer that grows as bytes come; no keyword sizes it.
class TdxPictureDestinationInfo {
public:
  TdxPictureDestinationInfo();
  ~TdxPictureDestinationInfo();

  MemoryStream& PictureStream() { return *FPictureStream; }
  TdxRtfShapeProperties& Properties() { return *FProperties; }

  TdxPictureSourceType FPictureSourceType = TdxPictureSourceType::WindowsBmp;
  int32_t FPictureWidth = -1;
  int32_t FPictureHeight = -1;
  int32_t FDesiredPictureWidth = -1;
  int32_t FDesiredPictureHeight = -1;
  int32_t FBmpBitsPerPixel = 1;
  int32_t FBmpColorPlanes = 1;
  int32_t FBmpBytesInLine = 0;
  int32_t FScaleX = 100;
  int32_t FScaleY = 100;
  String FImageUri;
  uint8_t FWmfMapMode = 1;

private:
  std::unique_ptr<MemoryStream> FPictureStream;
  std::unique_ptr<TdxRtfShapeProperties> FProperties;
};

class TdxPictureDestination : public TdxHexContentDestination {
public:
  // The picture's digits reach the destination undecoded.
  explicit TdxPictureDestination(TdxRtfImporter& AImporter);
  // Shares AInfo with the destination it was cloned from.
  TdxPictureDestination(TdxRtfImporter& AImporter,
                        std::shared_ptr<TdxPictureDestinationInfo> AInfo);
  ~TdxPictureDestination() override;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // The decoder comes back.
  void BeforePopRtfState() override;

  // The picture, or null when the group held no data or no picture that
  // can be read. Releases the data: call it once, after the group closed.
  std::unique_ptr<TdxRtfImageInfo> GetImageInfo();
  TdxPictureDestinationInfo& Info() const { return *FInfo; }
  const std::shared_ptr<TdxPictureDestinationInfo>& SharedInfo() const { return FInfo; }

  static const TdxKeywordTranslatorTable& PictureKeywordHT();

protected:
  void ProcessBinCharCore(Char ACh) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  std::unique_ptr<TdxRtfImageInfo> CreateImageInfo();
  void LoadImage(TdxRtfImageInfo& AImageInfo);
  void FillPictureSizeFromImage(TdxRtfImageInfo& AImageInfo);
  void ComputeSize(TdxRtfImageInfo& AImageInfo, const TdxRtfPictureUnitsConverter& AConverter);
  void ComputeMetafileSize(TdxRtfImageInfo& AImageInfo,
                           const TdxRtfPictureUnitsConverter& AConverter);
  // Whether the rows \picw, \pich and the bit depth promise fit the data
  // and the picture size limit.
  bool BitmapFitsData() const;

  // Shared by the picture's destination, its clones in nested groups and
  // the address destination, which writes into it when its group closes,
  // after the destination it replaced may be gone.
  std::shared_ptr<TdxPictureDestinationInfo> FInfo;
  std::unique_ptr<TdxCharacterDecoder> FOldDecoder;
};

// \dximageuri: the address of a picture, every character kept.
class TdxDxImageUriDestination : public TdxStringValueDestination {
public:
  // AInfo: the picture's, or null outside a picture.
  TdxDxImageUriDestination(TdxRtfImporter& AImporter,
                           std::shared_ptr<TdxPictureDestinationInfo> AInfo)
      : TdxStringValueDestination(AImporter), FInfo(std::move(AInfo)) {}

  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  String GetValue() const override { return FValue; }
  void AfterPopRtfState() override;

protected:
  bool ProcessKeywordCore(std::string_view, int32_t, bool) override { return false; }

private:
  std::shared_ptr<TdxPictureDestinationInfo> FInfo;
};

} // namespace zendrel

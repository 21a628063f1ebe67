// RTF shapes: a \shp group with a \shpinst instance whose keywords give the
// anchor rectangle and placement and whose \sp groups give named
// properties. When the instance closes, a picture ("pib") or a text box
// (shape type 202) is inserted; other drawing shapes are read and dropped.
// The page background (\background) reads the same kind of shape.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "formats/FloatingObjectImportInfo.h"
#include "formats/rtf/RtfPictureInfo.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfValueDestinations.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxTextBoxContentType;

// One property value: an integer, a string or a picture.
class TdxRtfShapePropertyValue {
public:
  explicit TdxRtfShapePropertyValue(int32_t AValue)
      : FHasIntegerValue(true), FIntegerValue(AValue) {}
  explicit TdxRtfShapePropertyValue(String AValue)
      : FHasStringValue(true), FStringValue(std::move(AValue)) {}
  // The value owns the picture: replacing or dropping the property frees it.
  explicit TdxRtfShapePropertyValue(std::unique_ptr<TdxRtfImageInfo> AValue);
  ~TdxRtfShapePropertyValue();

  bool FHasIntegerValue = false;
  bool FHasObjectValue = false;
  bool FHasStringValue = false;
  int32_t FIntegerValue = 0;
  std::unique_ptr<TdxRtfImageInfo> FObjectValue;
  String FStringValue;
};

// Property name (exact, letter case included) to value; adding a name that
// exists replaces its value.
class TdxRtfShapeProperties {
public:
  TdxRtfShapeProperties();
  ~TdxRtfShapeProperties();

  void Add(const String& AName, std::unique_ptr<TdxRtfShapePropertyValue> AValue);
  bool HasIntegerProperty(const String& AName) const;
  bool HasBoolProperty(const String& AName) const { return HasIntegerProperty(AName); }
  bool HasColorProperty(const String& AName) const { return HasIntegerProperty(AName); }
  bool HasStringProperty(const String& AName) const;
  // The name must be present.
  int32_t GetIntegerPropertyValue(const String& AName) const;
  const String& GetStringPropertyValue(const String& AName) const;
  bool GetBoolPropertyValue(const String& AName) const;
  // 0x00BBGGRR, opaque.
  TdxAlphaColor GetColorPropertyValue(const String& AName) const;
  // The picture of a property; null when it holds none.
  TdxRtfImageInfo* GetImageInfo(const String& AName) const;

private:
  const TdxRtfShapePropertyValue* Find(const String& AName) const;

  std::map<String, std::unique_ptr<TdxRtfShapePropertyValue>> FItems;
};

// A floating object as an RTF shape gives it, with its anchor rectangle in
// twips.
class TdxRtfFloatingObjectImportInfo : public TdxFloatingObjectImportInfo {
public:
  using TdxFloatingObjectImportInfo::TdxFloatingObjectImportInfo;

  int32_t FLeft = 0;
  int32_t FRight = 0;
  int32_t FTop = 0;
  int32_t FBottom = 0;
};

class TdxShapeInstanceDestination : public TdxRichEditRtfDestinationBase {
public:
  // A new import info, text box and property set, which this destination
  // owns.
  explicit TdxShapeInstanceDestination(TdxRtfImporter& AImporter);
  // Shares those of another destination.
  TdxShapeInstanceDestination(TdxRtfImporter& AImporter,
                              TdxRtfFloatingObjectImportInfo* AImportInfo,
                              TdxRtfShapeProperties* AProperties);
  ~TdxShapeInstanceDestination() override;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // Maps the properties and inserts the picture or the text box.
  void BeforePopRtfState() override;
  // The text of a text box is completed when its group closes.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  TdxRtfFloatingObjectImportInfo& ImportInfo() const { return *FFloatingObjectImportInfo; }
  TdxRtfShapeProperties& Properties() const { return *FProperties; }

  // Whether a turn by the angle (1/65536 degree) swaps width and height:
  // 45° up to 135° and 225° up to 315°.
  static bool ShouldSwapSize(int32_t ARtfAngle);
  static const TdxKeywordTranslatorTable& ShapeInstanceKeywordHT();

protected:
  void ProcessControlCharCore(Char) override {}
  // Only the destination's own table.
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  void ApplyProperties();
  void ApplyAnchorRectangle(int32_t AAngle);
  void FinishShape();

  std::unique_ptr<TdxRtfFloatingObjectImportInfo> FOwnedImportInfo;
  std::unique_ptr<TdxRtfShapeProperties> FOwnedProperties;
  TdxRtfFloatingObjectImportInfo* FFloatingObjectImportInfo;
  TdxRtfShapeProperties* FProperties;
};

// The \shp group: the instance keywords and \shpinst.
class TdxShapeDestination : public TdxShapeInstanceDestination {
public:
  using TdxShapeInstanceDestination::TdxShapeInstanceDestination;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& ShapeKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

// One \sp group: a \sn name and a \sv value.
class TdxShapePropertyDestination : public TdxRichEditRtfDestinationBase {
public:
  TdxShapePropertyDestination(TdxRtfImporter& AImporter, TdxRtfShapeProperties* AProperties)
      : TdxRichEditRtfDestinationBase(AImporter), FProperties(AProperties) {}

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  static const TdxKeywordTranslatorTable& ShapePropertyKeywordHT();
  // The properties read as integers (compared without regard to case).
  static bool IsIntegerProperty(const String& AName);

  TdxRtfShapeProperties* FProperties;
  String FPropertyName;

protected:
  void ProcessControlCharCore(Char) override {}
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

class TdxShapePropertyNameDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

// A number, decimal or hexadecimal ("$" or "0x"); anything else reads 0.
class TdxShapePropertyIntegerValueDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void BeforePopRtfState() override;

  int32_t FValue = 0;
  String FStrValue;

protected:
  void ProcessCharCore(Char ACh) override;
};

class TdxShapePropertyStringValueDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;

  String FValue;

protected:
  void ProcessCharCore(Char ACh) override { FValue += ACh; }
};

// The value of "pib": a \pict group. Of several pictures the last stays;
// the destination owns the picture until the property takes it.
class TdxShapePropertyPIBDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;
  ~TdxShapePropertyPIBDestination() override;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;
  std::unique_ptr<TdxRtfImageInfo> TakeImageInfo();

protected:
  void ProcessControlCharCore(Char) override {}
  // Only \pict.
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;

private:
  std::unique_ptr<TdxRtfImageInfo> FImageInfo;
};

// The text of a text box, written into the text box's piece table.
class TdxShapeTextDestination : public TdxDestinationPieceTable {
public:
  TdxShapeTextDestination(TdxRtfImporter& AImporter, TdxTextBoxContentType* AContent);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& ShapeTextKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  TdxTextBoxContentType* FContent;
};

// \background: a shape whose fill colour becomes the page colour.
class TdxPageBackgroundDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& PageBackgroundKeywordHT();

protected:
  void BeforeNestedGroupFinishedCore(TdxRichEditRtfDestinationBase& ANestedDestination) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

} // namespace zendrel

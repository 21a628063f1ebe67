// The character property writer: a model character formatting and its used
// options become the list of character modifiers, in a fixed order.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class MemoryStream;
class TdxCharacterProperties;
class TdxCustomDocumentModel;
class TdxDocParagraphStyleInfo;
class TdxListLevel;

class TdxDocCharacterPropertiesActions {
public:
  static constexpr int32_t DefaultCharacterStyleIndex = 10;
  // The paragraph style index of a style's own list: the list is in no
  // paragraph, so it takes no default font size, which would hide the size
  // its base style gives.
  static constexpr int32_t NoParagraphStyleIndex = -1;

  // No formatting: only the style, the special mark and a picture bullet
  // can be written.
  TdxDocCharacterPropertiesActions(MemoryStream& AOutput, int32_t AFontNameIndex);
  TdxDocCharacterPropertiesActions(MemoryStream& AOutput, const TdxCharacterFormattingInfo* AInfo,
                                   TdxCharacterFormattingOptions AOptions,
                                   TdxCustomDocumentModel* ADocumentModel, int32_t AFontNameIndex);
  // The holder's value and used options, and its model; nil writes no
  // formatting.
  TdxDocCharacterPropertiesActions(MemoryStream& AOutput, const TdxCharacterProperties* AProperties,
                                   int32_t AFontNameIndex);
  // A paragraph style's character formatting and font.
  TdxDocCharacterPropertiesActions(MemoryStream& AOutput,
                                   const TdxDocParagraphStyleInfo& AParagraphStyleInfo);
  virtual ~TdxDocCharacterPropertiesActions();

  void CreateCharacterPropertiesModifiers(int32_t ACharacterStyleIndex = DefaultCharacterStyleIndex,
                                          int32_t AParagraphStyleIndex = 0,
                                          bool ASpecialSymbol = false);
  // The list of an inline picture's character, then its "Data" offset;
  // for a field's data character (AFieldData) also the flag that the data
  // is a field's.
  void CreateInlinePicturePropertiesModifiers(int32_t ACharacterStyleIndex,
                                              int32_t AParagraphStyleIndex,
                                              int32_t ADataStreamOffset, bool AFieldData);

  std::unique_ptr<TdxDocPictureBulletInformation> PictureBulletInformation;
  int32_t FontNameIndex;
  bool UseDefaultFontSize = false;

protected:
  virtual void WriteCharacterStyleIndex(int32_t ACharacterStyleIndex, int32_t AParagraphStyleIndex);

private:
  bool Uses(TdxRichEditUsedCharacterFormattingOption AOption) const {
    return FOptions.GetValue(AOption);
  }
  void FormattingActions();
  void BackColorAction();
  void FontSizeAction();
  void StrikeoutAction();
  int32_t DefaultDoubleFontSize() const;

  BinaryWriter FWriter;
  const TdxCharacterFormattingInfo* FInfo;
  TdxCharacterFormattingOptions FOptions;
  TdxCustomDocumentModel* FDocumentModel;
};

// A list level's characters: no style, always a picture-bullet record.
class TdxDocListCharacterPropertiesActions : public TdxDocCharacterPropertiesActions {
public:
  TdxDocListCharacterPropertiesActions(MemoryStream& AOutput,
                                       const TdxCharacterFormattingInfo* AInfo,
                                       TdxCharacterFormattingOptions AOptions,
                                       TdxCustomDocumentModel* ADocumentModel,
                                       int32_t AFontNameIndex, bool ASuppressBulletResize);
  // The level's character properties and its bullet-resize flag.
  TdxDocListCharacterPropertiesActions(MemoryStream& AOutput, const TdxListLevel& AListLevel,
                                       int32_t AFontNameIndex);

protected:
  void WriteCharacterStyleIndex(int32_t, int32_t) override {}
};

} // namespace zendrel

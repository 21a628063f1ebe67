// The stylesheet of the table stream: a header of sheet-wide values, then
// one entry per style slot with the style's identifiers, its base, next and
// linked styles, its name and its formatting as property-modifier lists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxCharacterStyle;
class TdxDocParagraphStyleInfo;
class TdxDocLoadDamage;
class TdxDocStyleCursor;
class TdxNumberingListStyle;
class TdxTableStyle;
enum class TdxStyleType : uint8_t;

class TdxStyleSheetInformation {
public:
  static constexpr int32_t WrittenSize = 386;
  static constexpr int32_t ExtendedBaseSize = 18;

  static std::unique_ptr<TdxStyleSheetInformation> CreateDefault();
  void Write(BinaryWriter& AWriter) const;
  bool ContainsStdfPost2000() const { return BaseStyleDescriptionSize == ExtendedBaseSize; }

  int32_t StylesCount = 0;
  int32_t BaseStyleDescriptionSize = ExtendedBaseSize;
  bool IsBuiltInStyleNamesStored = true;
  int32_t MaxStyleIdentifier = 91;
  int32_t FixedIndexStylesCount = 0;
  int32_t BuiltInStyleNameVersion = 0;
  int32_t DefaultASCIIFont = 0;
  int32_t DefaultEastAsianFont = 0;
  int32_t DefaultOthersFont = 0;
};

// One entry; the kinds differ in the modifier lists they carry.
class TdxStyleDescriptionBase {
public:
  static constexpr int32_t NoStyle = 4095;
  static constexpr int32_t UserDefinedStyleIdentifier = 4094;

  TdxStyleDescriptionBase(TdxStyleType AStyleType, int32_t AUpxCount);
  virtual ~TdxStyleDescriptionBase() = default;

  void Write(BinaryWriter& AWriter, bool AIsExtended);

  TdxStyleType StyleType;
  int32_t UpxCount;
  int32_t BaseSize = TdxStyleSheetInformation::ExtendedBaseSize;
  int32_t StyleIdentifier = UserDefinedStyleIdentifier;
  bool Hidden = false;
  bool QFormat = false;
  int32_t StyleIndex = 0;
  int32_t Priority = 0;
  int32_t BaseStyleIndex = NoStyle;
  int32_t NextStyleIndex = 0;
  int32_t LinkedStyleIndex = 0;
  String StyleName;
  // The modifier lists, without their sizes and the paragraph list's style
  // index; a kind uses those it carries.
  std::vector<uint8_t> TableUPX;
  std::vector<uint8_t> ParagraphUPX;
  std::vector<uint8_t> CharacterUPX;

private:
  friend class TdxDocStyleSheet;
  void Read(TdxDocStyleCursor& AReader, int32_t ABaseSize, bool AIsExtended);
};

// The kinds: created empty for reading, or from a model style for writing,
// their lists built by the property writers.
class TdxParagraphStyleDescription : public TdxStyleDescriptionBase {
public:
  TdxParagraphStyleDescription();
  // The paragraph list from the bundle's paragraph formatting, tabs and
  // list; the character list in the default character style.
  explicit TdxParagraphStyleDescription(const TdxDocParagraphStyleInfo& AParagraphStyleInfo);
};
class TdxCharacterStyleDescription : public TdxStyleDescriptionBase {
public:
  TdxCharacterStyleDescription();
  // The character list opens with the style's own index unless it is the
  // default character style.
  TdxCharacterStyleDescription(const TdxCharacterStyle& ACharacterStyle,
                               int32_t ACharacterStyleIndex, int32_t AFontNameIndex);
};
class TdxTableStyleDescription : public TdxStyleDescriptionBase {
public:
  TdxTableStyleDescription();
  TdxTableStyleDescription(const TdxTableStyle& ATableStyle, int32_t AFontNameIndex);
};
// Its paragraph list is the list override index: 0B 46 and the index + 1.
class TdxListStyleDescription : public TdxStyleDescriptionBase {
public:
  TdxListStyleDescription();
  // Without a list (a negative index) the paragraph list stays empty.
  explicit TdxListStyleDescription(int32_t ANumberingListIndex);
  explicit TdxListStyleDescription(const TdxNumberingListStyle& AListStyle);
};

// The order in which styles are imported: every style after its base. Base
// links that form a cycle are cut where the walk meets them again.
class TdxStyleDescriptionTopologicalComparer {
public:
  // The slot indexes of the non-empty entries in import order.
  static std::vector<int32_t> Order(const ObjectList<TdxStyleDescriptionBase>& AStyles);
};

class TdxDocStyleSheet {
public:
  static std::unique_ptr<TdxDocStyleSheet> CreateDefault();
  // A kind code outside 1 to 4 or more than 4095 slots is "Invalid Doc
  // file". An entry running past the sheet ends it as an empty slot, noted
  // in ADamage; a base, next or linked index that is neither a slot nor
  // "none" is none.
  static std::unique_ptr<TdxDocStyleSheet> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                      int64_t ASize,
                                                      TdxDocLoadDamage* ADamage = nullptr);
  void Write(BinaryWriter& AWriter);

  std::unique_ptr<TdxStyleSheetInformation> StyleSheetInformation;
  // In slot order; an empty slot is null.
  ObjectList<TdxStyleDescriptionBase> Styles;
};

} // namespace zendrel

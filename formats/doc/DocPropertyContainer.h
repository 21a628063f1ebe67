// What the modifiers of one property list set: the property container and
// its info records, each created when a modifier of its kind first needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "formats/doc/DocOperands.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

// Forward declarations are enough for the pointers and references below. A class that owns one of
// these types through unique_ptr has to declare its destructor here and define it where the type
// is complete.
class TdxColumnsInfo;
class TdxDocCharacterFormattingInfo;
class TdxDocCommandFactoryBase;
class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxFootNoteInfo;
class TdxFrameProperties;
class TdxGeneralSectionInfo;
class TdxLineNumberingInfo;
class TdxMarginsInfo;
class TdxPageInfo;
class TdxPageNumberingInfo;
class TdxTabFormattingInfo;
class TdxTableCellProperties;
class TdxTableProperties;
class TdxTableRowProperties;

// The set type below is sized 8 to match these eight values, so a ninth value needs a larger size
// there as well.
enum class TdxChangeActionType : uint8_t {
  None,
  Character,
  Paragraph,
  Section,
  TableCell,
  TableRow,
  Table,
  Frame
};
using TdxChangeActionTypes = EnumSet<TdxChangeActionType, 8>;

struct TdxDocPictureBulletInformation {
  bool PictureBullet = false;
  bool SuppressBulletResize = false;
  bool DefaultPicture = false;
  int32_t PictureCharacterPosition = 0;
};

// Run settings collected from the modifiers. FormattingInfo is null after plain construction, so
// records are to be made with CreateDefault.
class TdxCharacterInfo {
public:
  // The default run formatting, with the options of the model's default
  // character formatting.
  static std::unique_ptr<TdxCharacterInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxCharacterInfo();

  std::unique_ptr<TdxDocCharacterFormattingInfo> FormattingInfo;
  TdxCharacterFormattingOptions FormattingOptions;
  TdxDocPictureBulletInformation PictureBulletInformation;
  bool Special = false;
  bool BinaryData = false;
  bool EmbeddedObject = false;
  bool Ole2Object = false;
  char16_t Symbol = 0;
  int16_t SpecialCharactersFontFamilyNameIndex = 0;
};

class TdxParagraphInfo {
public:
  static std::unique_ptr<TdxParagraphInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxParagraphInfo();

  // At least 1 in a table.
  int32_t TableDepth() const { return InTable ? std::max(1, FTableDepth) : FTableDepth; }
  // Stores the depth as given; TableDepth corrects it when read, so InTable and the depth may be
  // set in either order. With InTable set, a stored 0 reads as 1 and a stored 2 as 2; without it
  // the stored value is returned unchanged.
  void SetTableDepth(int32_t AValue) { FTableDepth = AValue; }

  std::unique_ptr<TdxParagraphFormattingInfo> FormattingInfo;
  TdxParagraphFormattingOptions FormattingOptions;
  std::unique_ptr<TdxTabFormattingInfo> Tabs;
  int32_t ParagraphStyleIndex = 0;
  uint8_t ListLevel = 0;
  // Starts at -1 so that an index of 0 can be told from one that was not set.
  int32_t ListInfoIndex = -1;
  bool InTable = false;
  bool InnerTableCell = false;
  bool NestedTableTrailer = false;
  bool TableTrailer = false;

private:
  // The raw value, which can be 0 even inside a table; read it through TableDepth.
  int32_t FTableDepth = 0;
};

class TdxFrameInfo {
public:
  static std::unique_ptr<TdxFrameInfo> CreateDefault(TdxDocumentModel& AModel);

  // Whether the modifiers set any frame value (the record is also made
  // for every table modifier).
  bool IsFrame() const {
    // FormattingInfo holds default values from the start and cannot show what was set, so the
    // options are compared instead. A value equal to the default still counts once its option is
    // set.
    return FormattingOptions.Value() != TdxParagraphFrameFormattingOptions::EmptyOptions().Value();
  }
  // The frame of a paragraph or a paragraph style becomes these values and
  // options.
  void ApplyTo(TdxFrameProperties& AProperties, TdxDocumentModel& AModel) const;

  std::unique_ptr<TdxParagraphFrameFormattingInfo> FormattingInfo;
  TdxParagraphFrameFormattingOptions FormattingOptions;
};

// Unlike the character, paragraph and frame records, this one carries no options, so a setting
// left at its default looks the same as one set to that value.
class TdxSectionInfo {
public:
  static std::unique_ptr<TdxSectionInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxSectionInfo();

  std::unique_ptr<TdxMarginsInfo> SectionMargins;
  std::unique_ptr<TdxColumnsInfo> SectionColumns;
  std::unique_ptr<TdxPageInfo> SectionPage;
  std::unique_ptr<TdxGeneralSectionInfo> SectionGeneralSettings;
  std::unique_ptr<TdxPageNumberingInfo> SectionPageNumbering;
  std::unique_ptr<TdxLineNumberingInfo> SectionLineNumbering;
  std::unique_ptr<TdxFootNoteInfo> FootNote;
  std::unique_ptr<TdxFootNoteInfo> EndNote;
};

class TdxDocTableInfo {
public:
  static std::unique_ptr<TdxDocTableInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxDocTableInfo();

  // The reference points into the record's own copy and dangles after the next SetTableDefinition,
  // which destroys that copy.
  const TdxTableDefinitionOperand& TableDefinition() const { return *FTableDefinition; }
  // Keeps a copy.
  void SetTableDefinition(const TdxTableDefinitionOperand& AValue) {
    // The clone is made before the old definition is released, so passing the record's own
    // TableDefinition() works too.
    FTableDefinition = AValue.Clone();
  }

  // Starts at -1 because 0 could be a real index.
  int32_t TableStyleIndex = -1;
  std::unique_ptr<TdxTableProperties> TableProperties;

private:
  // Created with the record, so TableDefinition can dereference it even when no modifier supplied
  // a definition.
  std::unique_ptr<TdxTableDefinitionOperand> FTableDefinition =
      std::make_unique<TdxTableDefinitionOperand>();
};

// The cell index is a single byte, so it can address cells 0 to 255.
struct TdxVerticalMergeInfo {
  uint8_t CellIndex = 0;
  TdxMergingState MergingState{};
};
using TdxVerticalMergeInfoList = std::vector<TdxVerticalMergeInfo>;

// A merge of the cells, or a split when Split is set.
struct TdxHorizontalMergeInfo {
  // Both indexes are single bytes starting at 0, so a default entry names cell 0 as first and
  // last.
  uint8_t FirstCellIndex = 0;
  uint8_t LastCellIndex = 0;
  bool Split = false;
};

// Collects row settings and lists of cell operations. The class applies none of them itself; it
// keeps them in the order they were added, for the code that builds the row.
class TdxTableRowInfo {
public:
  static std::unique_ptr<TdxTableRowInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxTableRowInfo();

  // Null until a specifier is set. The record keeps ownership, and the pointer becomes invalid
  // when another one is set.
  const TLP* TableAutoFormatLookSpecifier() const { return FTableAutoFormatLookSpecifier.get(); }
  void SetTableAutoFormatLookSpecifier(std::unique_ptr<TLP> AValue) {
    FTableAutoFormatLookSpecifier = std::move(AValue);
  }

  bool WidthBeforeAssign = false;
  int32_t RowLeft = 0;
  // Tells a row left of 0 that was set from the initial 0. Nothing links the two fields, so code
  // that writes RowLeft must set this flag too; RowLeftOffset and its flag work the same way.
  bool RowLeftAssigned = false;
  int32_t RowLeftOffset = 0;
  bool RowLeftOffsetAssigned = false;
  std::vector<TdxHorizontalMergeInfo> HorizontalMerging;
  TdxVerticalMergeInfoList VerticalMerging;
  TdxTableCellWidthOperandList PreferredCellWidths;
  TdxColumnWidthOperandList ColumnWidthActions;
  TdxInsertOperandList InsertActions;
  TdxCellSpacingOperandList CellMarginsActions;
  TdxTableBordersOverrideOperandList OverrideCellBordersActions;
  TdxCellRangeVerticalAlignmentOperandList CellRangeVerticalAlignmentActions;
  TdxCellHideMarkOperandList CellHideMarkActions;
  TdxDocTableBorderColorReferenceList TopBorders;
  TdxDocTableBorderColorReferenceList LeftBorders;
  TdxDocTableBorderColorReferenceList RightBorders;
  TdxDocTableBorderColorReferenceList BottomBorders;
  std::vector<TdxAlphaColor> CellShading1;
  std::vector<TdxAlphaColor> CellShading2;
  std::vector<TdxAlphaColor> CellShading3;
  std::vector<TdxAlphaColor> DefaultCellsShading;
  // Null unless the record came from CreateDefault, which ties the properties to the model's main
  // piece table.
  std::unique_ptr<TdxTableRowProperties> TableRowProperties;

private:
  std::unique_ptr<TLP> FTableAutoFormatLookSpecifier;
};

class TdxTableCellInfo {
public:
  static std::unique_ptr<TdxTableCellInfo> CreateDefault(TdxDocumentModel& AModel);
  ~TdxTableCellInfo();

  std::unique_ptr<TdxTableCellProperties> TableCellProperties;
  std::vector<TdxAlphaColor> CellColors;
};

// One container gathers the results of a whole property list. A null record means that nothing has
// asked for that kind of setting yet, so readers must test the pointer before using it.
class TdxDocPropertyContainer {
public:
  TdxDocPropertyContainer(TdxDocCommandFactoryBase* AFactory,
                          TdxDocumentModelUnitConverter* AUnitConverter);
  ~TdxDocPropertyContainer();
  // The records have a single owner, so copying is ruled out; with the copy operations and
  // destructor declared, there is no implicit move either, and the container is passed by
  // reference.
  TdxDocPropertyContainer(const TdxDocPropertyContainer&) = delete;
  TdxDocPropertyContainer& operator=(const TdxDocPropertyContainer&) = delete;

  // Creates the records the changes need through the factory.
  void Update(TdxChangeActionTypes AChangeTypes);

  TdxDocCommandFactoryBase* Factory() const { return FFactory; }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }

  bool IsDeleted = false;
  int16_t FontFamilyNameIndex = 0;
  int32_t DataStreamOffset = 0;
  std::unique_ptr<TdxCharacterInfo> CharacterInfo;
  std::unique_ptr<TdxParagraphInfo> ParagraphInfo;
  std::unique_ptr<TdxFrameInfo> FrameInfo;
  std::unique_ptr<TdxSectionInfo> SectionInfo;
  std::unique_ptr<TdxDocTableInfo> TableInfo;
  std::unique_ptr<TdxTableRowInfo> TableRowInfo;
  std::unique_ptr<TdxTableCellInfo> TableCellInfo;
  // The field import's own; the modifiers leave it.
  uint8_t FieldProperties = 0;

private:
  // Neither pointer is owned: the destructor does not delete them, so both objects must outlive
  // their use through the container.
  TdxDocCommandFactoryBase* FFactory;
  TdxDocumentModelUnitConverter* FUnitConverter;
};

} // namespace zendrel

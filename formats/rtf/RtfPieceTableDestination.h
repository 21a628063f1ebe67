// The destinations that write text into a piece table: the shared base with
// the keyword table of running text (character, paragraph, symbol, tab and
// list keywords) and the body destination of the document.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "formats/rtf/RtfDestination.h"

namespace zendrel {

class TdxKeywordTranslatorTable;
class TdxPieceTable;
class TdxRtfImageInfo;
class TdxTable;
class TdxTableRow;
class TdxTableStyle;
enum class TdxShadingPattern : uint8_t;

class TdxDestinationPieceTable : public TdxRichEditRtfDestinationBase {
public:
  TdxDestinationPieceTable(TdxRtfImporter& AImporter, TdxPieceTable* APieceTable);

  bool CanAppendText() const override { return true; }
  // A group nested in a plain piece-table destination is skipped up to its
  // next \par.
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;

  // \field: a new field on the importer's field stack, read by a field
  // destination.
  virtual void StartNewField();
  static void FieldKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter);

  // Completes the piece table once its content has been read: tables, the
  // last paragraph, and the direct formatting reduced to what differs from
  // the styles.
  virtual void FinalizePieceTableCreation();
  // Finished pictures are inserted; old-style numbering text goes to its
  // list level.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  // The keyword groups every destination of running text shares.
  static void AddCommonCharacterKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddCharacterPropertiesKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddCommonParagraphKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddParagraphPropertiesKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddCommonSymbolsAndObjectsKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddCommonTabKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddCommonNumberingListsKeywords(TdxKeywordTranslatorTable& ATable);
  // All five groups above and the ignored groups: what notes, shape text and
  // other piece tables read.
  static void AddRunningTextKeywords(TdxKeywordTranslatorTable& ATable);
  // Groups that other programs write without "\\*" although no reader need
  // know them (generator, theme and data stores, tables of their own):
  // their content is dropped rather than read as text. AInBody: the
  // document body, which reads the list tables itself.
  static void AddIgnoredGroupKeywords(TdxKeywordTranslatorTable& ATable, bool AInBody);
  // The structural table keywords and then the property keywords; the
  // property keywords alone (table style definitions use them too).
  static void AppendTableKeywords(TdxKeywordTranslatorTable& ATable);
  static void AppendTablePropertiesKeywords(TdxKeywordTranslatorTable& ATable);
  // An RTF shading value in hundredths of a percent and its pattern; a value
  // not in the table reads Clear, a pattern not in it 0.
  static TdxShadingPattern GetShadingPattern(int32_t AValue);
  static int32_t GetShadingValue(TdxShadingPattern APattern);
  // The picture inline at the input position, or a space when the document
  // takes no inline pictures or there is no picture.
  static void InsertImage(TdxRtfImporter& AImporter, TdxRtfImageInfo* AImageInfo);
  // \pard.
  static void ResetParagraphPropertiesKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue,
                                                     bool AHasParameter);

  static const TdxKeywordTranslatorTable& KeywordHT();
  static const TdxControlCharTranslatorTable& ControlCharHT();

  // A list index (-1: inherited, -2: explicitly none) as what it adds to
  // its parent's: -1 where it is the parent's.
  static int32_t MergeNumberingListIndex(int32_t AOwnIndex, int32_t AParentIndex);

protected:
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String& AText) override;
  TdxPieceTable* GetPieceTable() const override { return FPieceTable; }
  const TdxControlCharTranslatorTable* GetControlCharHT() const override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  virtual void FinalizeLastParagraph();
  void InsertOldNumberingText(TdxRichEditRtfDestinationBase& ANestedDestination);

private:
  static const std::vector<std::pair<int32_t, TdxShadingPattern>>& ShadingPatternTable();
  void AppendTextWithAssociatedFonts(StringView AText);
  void NormalizeProperties();
  // Each paragraph style's list as the difference from its parent's.
  void NormalizeParagraphStyles();
  const TdxTableStyle* GetTableStyle(int32_t AIndex) const;
  void NormalizeTablesProperties();
  void NormalizeTableRowsProperties(TdxTable& ATable);
  void NormalizeTableCellsProperties(TdxTableRow& ARow);
  void FixFieldCodeMarksFormatting();
  // The bookmarks and range permissions recorded while reading.
  void InsertBookmarks();
  void InsertRangePermissions();

  TdxPieceTable* FPieceTable;
};

// The body of the document.
class TdxDefaultDestination : public TdxDestinationPieceTable {
public:
  using TdxDestinationPieceTable::TdxDestinationPieceTable;

  // Over the same piece table as this one.
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  static const TdxKeywordTranslatorTable& DefaultDestinationKeywordHT();
  // Sections, and the document as a whole: page, margins, notes, facing
  // pages and protection.
  static void AddSectionKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddDocumentPropertiesKeywords(TdxKeywordTranslatorTable& ATable);
  static void AddDocumentProtectionKeywords(TdxKeywordTranslatorTable& ATable);

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  void FinalizeLastParagraph() override;
};

} // namespace zendrel

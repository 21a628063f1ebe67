// The destinations that write text into a piece table: the shared base with
// the keyword table of running text (character, paragraph, symbol, tab and
// list keywords) and the body destination of the document.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfDestination.h"

namespace zendrel {

class TdxKeywordTranslatorTable;
class TdxPieceTable;
class TdxRtfImageInfo;

class TdxDestinationPieceTable : public TdxRichEditRtfDestinationBase {
public:
  TdxDestinationPieceTable(TdxRtfImporter& AImporter, TdxPieceTable* APieceTable);

  bool CanAppendText() const override { return true; }
  // A group nested in a plain piece-table destination is skipped up to its
  // next \par.
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;

  // Completes the piece table once its content has been read: tables, the
  // last paragraph, and the direct formatting reduced to what differs from
  // the styles.
  void FinalizePieceTableCreation();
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
  // The picture inline at the input position, or a space when the document
  // takes no inline pictures or there is no picture.
  static void InsertImage(TdxRtfImporter& AImporter, TdxRtfImageInfo* AImageInfo);
  // \pard.
  static void ResetParagraphPropertiesKeywordHandler(TdxRtfImporter& AImporter, int32_t AValue,
                                                     bool AHasParameter);

  static const TdxKeywordTranslatorTable& KeywordHT();
  static const TdxControlCharTranslatorTable& ControlCharHT();

protected:
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String& AText) override;
  TdxPieceTable* GetPieceTable() const override { return FPieceTable; }
  const TdxControlCharTranslatorTable* GetControlCharHT() const override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  virtual void FinalizeLastParagraph();
  void InsertOldNumberingText(TdxRichEditRtfDestinationBase& ANestedDestination);

private:
  void AppendCharWithAssociatedFont(Char ACh);
  void NormalizeProperties();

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

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  void FinalizeLastParagraph() override;
};

} // namespace zendrel

// The TOC field: a table of contents (or of figures) built from the document
// it stands in. The generator walks the paragraphs, takes headings by outline
// level or style, TC entries or paragraphs with a SEQ field, and writes one
// entry paragraph per item into a result model: the text, a separator, a
// PAGEREF to a hidden bookmark at the item, the entry style of its level and,
// on request, a hyperlink to it.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/fields/CalculatedFieldBase.h"

namespace zendrel {

class IdxDocumentLayoutService;
class TdxBookmark;
class TdxInlinePictureRun;
class TdxParagraph;
class TdxPieceTable;
class TdxSequenceField;
class TdxTabFormattingInfo;
class TdxTocEntryField;

struct TdxStyleOutlineLevelInfo {
  String FStyleName;
  int32_t FOutlineLevel = 0;
};

// Outline levels 0 to 9; a range given in a switch is clipped to them.
using TdxTocLevels = std::bitset<10>;

class TdxTocGeneratorOptions {
public:
  std::vector<TdxStyleOutlineLevelInfo>& AdditionalStyles() { return FAdditionalStyles; }
  const std::optional<String>& BookmarkName() const { return FBookmarkName; }
  void SetBookmarkName(std::optional<String> AValue) { FBookmarkName = std::move(AValue); }
  bool CreateHyperlinks() const { return FCreateHyperlinks; }
  void SetCreateHyperlinks(bool AValue) { FCreateHyperlinks = AValue; }
  const std::optional<String>& Delimiter() const { return FDelimiter; }
  void SetDelimiter(std::optional<String> AValue) { FDelimiter = std::move(AValue); }
  const std::optional<String>& EntriesGroupId() const { return FEntriesGroupId; }
  void SetEntriesGroupId(std::optional<String> AValue) { FEntriesGroupId = std::move(AValue); }
  TdxTocLevels& EntriesLevels() { return FEntriesLevels; }
  TdxTocLevels& HeaderLevels() { return FHeaderLevels; }
  TdxTocLevels& NoPageNumberLevels() { return FNoPageNumberLevels; }
  const std::optional<String>& PageNumberSeparator() const { return FPageNumberSeparator; }
  void SetPageNumberSeparator(std::optional<String> AValue) {
    FPageNumberSeparator = std::move(AValue);
  }
  const std::optional<String>& PrefixedSequenceId() const { return FPrefixedSequenceId; }
  void SetPrefixedSequenceId(std::optional<String> AValue) {
    FPrefixedSequenceId = std::move(AValue);
  }
  const std::optional<String>& SequenceId() const { return FSequenceId; }
  void SetSequenceId(std::optional<String> AValue) { FSequenceId = std::move(AValue); }
  bool UseParagraphOutlineLevel() const { return FUseParagraphOutlineLevel; }
  void SetUseParagraphOutlineLevel(bool AValue) { FUseParagraphOutlineLevel = AValue; }

private:
  std::vector<TdxStyleOutlineLevelInfo> FAdditionalStyles;
  std::optional<String> FBookmarkName;
  bool FCreateHyperlinks = false;
  std::optional<String> FDelimiter;
  std::optional<String> FEntriesGroupId;
  TdxTocLevels FEntriesLevels;
  TdxTocLevels FHeaderLevels;
  TdxTocLevels FNoPageNumberLevels;
  std::optional<String> FPageNumberSeparator;
  std::optional<String> FPrefixedSequenceId;
  std::optional<String> FSequenceId;
  bool FUseParagraphOutlineLevel = false;
};

class TdxTocField : public TdxCalculatedFieldBase {
public:
  TdxTocField();
  ~TdxTocField() override;

  String GetFieldTypeName() const override { return u"TOC"; }
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  bool CanPrepare() const override { return true; }
  TdxFieldMailMergeTypes GetMailMergeType() const override;
  bool CanUseSwitchWithoutArgument(const String& ASwitch) const override;
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  void BeforeCalculateFields(TdxCustomPieceTable* ASourcePieceTable,
                             TdxField* ADocumentField) override;
  TdxTocGeneratorOptions* Options() const { return FOptions.get(); }

  // A range "a-b" of integers with a <= b, clipped to 0..9; nothing for any
  // other text.
  static std::optional<TdxTocLevels> ParseLevels(const String& AText);

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  std::unique_ptr<TdxTocGeneratorOptions> FOptions;
  std::unique_ptr<TdxDocumentModel> FTargetModel;
};

// Writes the entries of one TOC field into the target model. Bookmarks the
// entries point to are created in (or reused from) the source.
class TdxTocGenerator {
public:
  TdxTocGenerator(TdxDocumentModel* ADocumentModel, TdxDocumentModel* ATargetDocumentModel,
                  TdxTocGeneratorOptions* AOptions, int32_t ARightTabPosition);
  ~TdxTocGenerator();
  TdxTocGenerator(const TdxTocGenerator&) = delete;
  TdxTocGenerator& operator=(const TdxTocGenerator&) = delete;

  void Export();
  TdxPieceTable* TargetPieceTable() const;

protected:
  virtual String GenerateBookmarkName();

private:
  void DetermineRange();
  void ExportParagraph(TdxParagraph* AParagraph);
  void AnalyzeField(int32_t ARunIndex);
  void AddTocEntryField(TdxTocEntryField* AField);
  void AddSequenceField(TdxSequenceField* AField);
  int32_t GetParagraphOutlineLevel(TdxParagraph* AParagraph) const;
  void AppendNumberingListText(TdxParagraph* AParagraph);
  TdxBookmark* GetOrCreateParagraphBookmark(TdxParagraph* AParagraph);
  TdxBookmark* GetOrCreateEntryBookmark(int32_t AStart, int32_t ALength);
  TdxBookmark* FindBookmark(int32_t AStart, int32_t AEnd) const;
  void ExportInlinePicture(TdxInlinePictureRun* ARun);
  void WriteEntry(const String& AText, TdxBookmark* ABookmark, int32_t ALevel);
  void ApplyEntryStyle(TdxParagraph* AParagraph, int32_t ALevel);
  void ApplyEntryTabs(TdxParagraph* AParagraph, TdxTabFormattingInfo& ATabs);
  bool IsInsideTocField(TdxParagraph* AParagraph) const;

  TdxDocumentModel* FDocumentModel;
  TdxDocumentModel* FTargetDocumentModel;
  TdxPieceTable* FPieceTable;
  String FParagraphText;
  TdxTocGeneratorOptions* FOptions;
  std::vector<TdxField*> FTocFields;
  int32_t FRightTabPosition;
  int32_t FStartParagraph = 0;
  int32_t FEndParagraph = -1;
  int32_t FStartRun = 0;
  int32_t FEndRun = -1;
  int32_t FCurrentRunIndex = -1;
  int32_t FCurrentParagraphOutlineLevel = -1;
  String FPageNumberPrefix;
  int32_t FNumberingListIndent = -1;
  int64_t FNextBookmarkNumber = 1;
};

} // namespace zendrel

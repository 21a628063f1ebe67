// The state of one copy of a range from a source piece table into a target
// piece table (possibly of another model): the runs, paragraphs and sections
// being copied report to it and insert at its target position.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterProperties;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxDocumentModel;
class TdxPieceTable;
class TdxParagraph;
class TdxParagraphProperties;
class TdxSection;
class TdxSelectionRangeCollection;
class TdxStyleBase;
class TdxTableCopyHelper;
class TdxTextRunBase;
enum class TdxUpdateFieldOperationType : uint8_t;

enum class TdxParagraphNumerationCopyOptions : uint8_t { CopyAlways, CopyIfWholeSelected };
enum class TdxFormattingCopyOptions : uint8_t { KeepSourceFormatting, UseDestinationStyles };
enum class TdxDefaultPropertiesCopyOptions : uint8_t { Always, Never };

// Which styles of a model held the formatting of another model's
// same-named styles when ReplaceDefaultStyles last compared them, by the
// style's kind and place. A mail merge replaces the styles of a record model
// emptied for each record, whose new styles are the same each time, by the
// letter's, which stay as they are: it keeps one of these for the merge, so
// that the styles are compared for its first record only. A style whose
// name is not the one known at its place is compared anew.
class TdxHeldStylesMemo {
public:
  struct TStyle {
    String Name;
    bool Held = false;
  };
  // The kinds: character, paragraph, table, table cell, list styles.
  static constexpr int KindCount = 5;
  std::vector<TStyle>& Kind(int AKind) { return FKinds[AKind]; }

private:
  std::vector<TStyle> FKinds[KindCount];
};

// What a copy from one model into another takes along: the ranges, numbering,
// formatting, the default properties and the document variables.
class TdxDocumentModelCopyOptions {
public:
  // The ranges stay the caller's.
  explicit TdxDocumentModelCopyOptions(TdxSelectionRangeCollection* ASelectionRanges);
  // One range, owned.
  TdxDocumentModelCopyOptions(int32_t AFrom, int32_t ALength);
  TdxDocumentModelCopyOptions(const TdxDocumentModelCopyOptions&) = delete;
  TdxDocumentModelCopyOptions& operator=(const TdxDocumentModelCopyOptions&) = delete;
  ~TdxDocumentModelCopyOptions();

  bool CopyDocumentVariables() const { return FCopyDocumentVariables; }
  void SetCopyDocumentVariables(bool AValue) { FCopyDocumentVariables = AValue; }
  TdxSelectionRangeCollection* SelectionRanges() const { return FSelectionRanges; }
  TdxParagraphNumerationCopyOptions ParagraphNumerationCopyOptions() const {
    return FParagraphNumerationCopyOptions;
  }
  void SetParagraphNumerationCopyOptions(TdxParagraphNumerationCopyOptions AValue) {
    FParagraphNumerationCopyOptions = AValue;
  }
  TdxDefaultPropertiesCopyOptions DefaultPropertiesCopyOptions() const {
    return FDefaultPropertiesCopyOptions;
  }
  void SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions AValue) {
    FDefaultPropertiesCopyOptions = AValue;
  }
  TdxFormattingCopyOptions FormattingCopyOptions() const { return FFormattingCopyOptions; }
  void SetFormattingCopyOptions(TdxFormattingCopyOptions AValue) {
    FFormattingCopyOptions = AValue;
  }
  // A load's copy into a document whose content is being set: the target's
  // history keeps every edit until the content is set, so the copy lets it
  // go every so many paragraphs.
  bool ReleaseLoadHistory() const { return FReleaseLoadHistory; }
  void SetReleaseLoadHistory(bool AValue) { FReleaseLoadHistory = AValue; }
  // The source is thrown away after the copy (a load's read model): the
  // copy frees each run of the main text once it has copied its paragraph,
  // so the source shrinks while the target grows and the two never stand
  // whole side by side. The source's runs are gone afterwards; nothing but
  // destroying it may follow.
  bool ReleaseCopiedSource() const { return FReleaseCopiedSource; }
  void SetReleaseCopiedSource(bool AValue) { FReleaseCopiedSource = AValue; }
  // A load's copy takes every list and style of the source, used or not,
  // in the source's order, before the content: they keep the numbers the
  // reader gave them, as in a document read directly. A paste takes only
  // the lists and styles its text uses, as they come.
  bool CopyAllStylesInOrder() const { return FCopyAllStylesInOrder; }
  void SetCopyAllStylesInOrder(bool AValue) { FCopyAllStylesInOrder = AValue; }
  // The caller's memo of which target styles held the source's formatting
  // already (nil: every style is compared).
  TdxHeldStylesMemo* HeldStylesMemo() const { return FHeldStylesMemo; }
  void SetHeldStylesMemo(TdxHeldStylesMemo* AValue) { FHeldStylesMemo = AValue; }
  // Of the first range.
  int32_t From() const;
  void SetFrom(int32_t AValue);
  int32_t Length() const;
  void SetLength(int32_t AValue);

private:
  bool FCopyDocumentVariables = false;
  bool FReleaseLoadHistory = false;
  bool FReleaseCopiedSource = false;
  bool FCopyAllStylesInOrder = false;
  TdxSelectionRangeCollection* FSelectionRanges;
  std::unique_ptr<TdxSelectionRangeCollection> FOwnSelectionRanges;
  TdxHeldStylesMemo* FHeldStylesMemo = nullptr;
  TdxParagraphNumerationCopyOptions FParagraphNumerationCopyOptions =
      TdxParagraphNumerationCopyOptions::CopyAlways;
  TdxDefaultPropertiesCopyOptions FDefaultPropertiesCopyOptions =
      TdxDefaultPropertiesCopyOptions::Never;
  TdxFormattingCopyOptions FFormattingCopyOptions = TdxFormattingCopyOptions::UseDestinationStyles;
};

// Copies the ranges of the options from a piece table into another model,
// with its default properties, same-named styles and, when asked, its
// document variables; the model's CreateDocumentModelCopyCommand makes it.
// Ranges land one after the other from the start of the target's main text.
class TdxCopyBookmarksOperation;
class TdxDocumentModelCopyManager;

class TdxDocumentModelCopyCommand {
public:
  TdxDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable, TdxDocumentModel* ATargetModel,
                              TdxDocumentModelCopyOptions* AOptions);
  TdxDocumentModelCopyCommand(const TdxDocumentModelCopyCommand&) = delete;
  TdxDocumentModelCopyCommand& operator=(const TdxDocumentModelCopyCommand&) = delete;
  virtual ~TdxDocumentModelCopyCommand();

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxDocumentModel* DocumentModel() const;
  TdxDocumentModel* TargetModel() const { return FTargetModel; }
  TdxDocumentModelCopyOptions* Options() const { return FOptions; }
  TdxUpdateFieldOperationType UpdateFieldOperationType() const { return FUpdateFieldOperationType; }
  void SetUpdateFieldOperationType(TdxUpdateFieldOperationType AValue) {
    FUpdateFieldOperationType = AValue;
  }
  bool UpdateIntervals() const { return FUpdateIntervals; }
  void SetUpdateIntervals(bool AValue) { FUpdateIntervals = AValue; }
  int32_t TableCopyFromNestedLevel() const { return FTableCopyFromNestedLevel; }
  void SetTableCopyFromNestedLevel(int32_t AValue) { FTableCopyFromNestedLevel = AValue; }
  bool AllowCopyWholeFieldResult() const { return FAllowCopyWholeFieldResult; }
  void SetAllowCopyWholeFieldResult(bool AValue) { FAllowCopyWholeFieldResult = AValue; }
  bool FixLastParagraph() const { return FFixLastParagraph; }
  void SetFixLastParagraph(bool AValue) { FFixLastParagraph = AValue; }
  bool SuppressFieldsUpdate() const { return FSuppressFieldsUpdate; }
  void SetSuppressFieldsUpdate(bool AValue) { FSuppressFieldsUpdate = AValue; }
  bool RemoveLeadingPageBreak() const { return FRemoveLeadingPageBreak; }
  void SetRemoveLeadingPageBreak(bool AValue) { FRemoveLeadingPageBreak = AValue; }

  // In one batch update of the source model and one history transaction.
  void Execute();

  // The target's default character, paragraph and table properties and its
  // document settings take the source's.
  static void ReplaceDefaultProperties(TdxDocumentModel* ATargetModel,
                                       TdxDocumentModel* ASourceModel);
  // Each target style with a same-named source style of its kind takes that
  // style's properties; no style is added. AMemo, when given, answers for
  // the styles it knows whether they hold those properties already, and
  // learns the others.
  static void ReplaceDefaultStyles(TdxDocumentModel* ATargetModel, TdxDocumentModel* ASourceModel,
                                   TdxHeldStylesMemo* AMemo = nullptr);

protected:
  virtual void ExecuteCore();
  virtual std::unique_ptr<TdxCopyBookmarksOperation>
  CreateCopyBookmarksOperation(TdxDocumentModelCopyManager* ACopyManager);

private:
  void NormalizeTables();

  TdxPieceTable* FPieceTable;
  TdxDocumentModel* FTargetModel;
  TdxDocumentModelCopyOptions* FOptions;
  int32_t FTableCopyFromNestedLevel = -1;
  bool FAllowCopyWholeFieldResult = false;
  bool FFixLastParagraph = false;
  bool FSuppressFieldsUpdate = false;
  bool FRemoveLeadingPageBreak = false;
  bool FUpdateIntervals = false;
  TdxUpdateFieldOperationType FUpdateFieldOperationType;
};

// Keys and values of the formatting maps: what a source run or paragraph
// carried and what its copy ended with, so that repeated formatting costs
// one lookup.
struct TdxRunCharacterFormatting {
  int32_t FCharacterStyleIndex = 0;
  int32_t FCharacterPropertiesIndex = 0;
  friend auto operator<=>(const TdxRunCharacterFormatting&,
                          const TdxRunCharacterFormatting&) = default;
};

struct TdxRunParagraphFormattingKey {
  int32_t FParagraphStyleIndex = 0;
  int32_t FParagraphPropertiesIndex = 0;
  int32_t FNumberingListIndex = 0;
  int32_t FNumberingListLevel = 0;
  friend auto operator<=>(const TdxRunParagraphFormattingKey&,
                          const TdxRunParagraphFormattingKey&) = default;
};

struct TdxRunParagraphFormatting {
  int32_t FParagraphStyleIndex = 0;
  int32_t FParagraphPropertiesIndex = 0;
};

class TdxCustomDocumentModelCopyManager {
public:
  // The target position starts at the start of the target piece table.
  TdxCustomDocumentModelCopyManager(
      TdxCustomPieceTable* ASourcePieceTable, TdxCustomPieceTable* ATargetPieceTable,
      TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
      TdxFormattingCopyOptions AFormattingCopyOptions);
  TdxCustomDocumentModelCopyManager(const TdxCustomDocumentModelCopyManager&) = delete;
  TdxCustomDocumentModelCopyManager& operator=(const TdxCustomDocumentModelCopyManager&) = delete;
  virtual ~TdxCustomDocumentModelCopyManager();

  TdxCustomPieceTable* SourcePieceTable() const { return FSourcePieceTable; }
  TdxCustomPieceTable* TargetPieceTable() const { return FTargetPieceTable; }
  TdxCustomDocumentModel* SourceModel() const;
  TdxCustomDocumentModel* TargetModel() const;
  TdxParagraphNumerationCopyOptions ParagraphNumerationCopyOptions() const {
    return FParagraphNumerationCopyOptions;
  }
  TdxFormattingCopyOptions FormattingCopyOptions() const { return FFormattingCopyOptions; }
  bool ParagraphWasInsertedBeforeTable() const { return FParagraphWasInsertedBeforeTable; }
  void SetParagraphWasInsertedBeforeTable(bool AValue) {
    FParagraphWasInsertedBeforeTable = AValue;
  }
  bool IsInserted() const { return FIsInserted; }
  void SetIsInserted(bool AValue) { FIsInserted = AValue; }
  // Where the next copied item goes; the copy moves it on.
  TdxDocumentModelPosition& TargetPosition() { return FTargetPosition; }
  const TdxDocumentModelPosition& TargetPosition() const { return FTargetPosition; }

  virtual void CopyAdditionalInfo(bool ACopyBetweenInternalModels) {
    (void)ACopyBetweenInternalModels;
  }

  // The target's index of the source style AStyle, copied into the target
  // model the first time it is met: every run and paragraph of a load asks
  // for its style, and a document has few. Nothing removes a target style
  // while a copy runs, so an index once found stays right.
  int32_t CopiedStyleIndex(TdxStyleBase* AStyle);
  // ATarget takes ASource's formatting by value (the models' caches differ).
  // A value met before moves the target straight to the index it got then,
  // without making and looking up the value again.
  void CopyFormatting(const TdxCharacterProperties& ASource, TdxCharacterProperties& ATarget);
  void CopyFormatting(const TdxParagraphProperties& ASource, TdxParagraphProperties& ATarget);
  // The target's index a copy gave the source's character formatting index
  // ASourceIndex, or -1 when the copy has not met it yet.
  int32_t CopiedCharacterFormattingIndex(int32_t ASourceIndex) const;

private:
  std::unordered_map<const TdxStyleBase*, int32_t> FCopiedStyles;
  // By the source's cache index: the target's cache index.
  std::unordered_map<int32_t, int32_t> FCopiedCharacterFormatting;
  std::unordered_map<int32_t, int32_t> FCopiedParagraphFormatting;
  TdxCustomPieceTable* FSourcePieceTable;
  TdxCustomPieceTable* FTargetPieceTable;
  TdxParagraphNumerationCopyOptions FParagraphNumerationCopyOptions;
  TdxFormattingCopyOptions FFormattingCopyOptions;
  bool FParagraphWasInsertedBeforeTable = false;
  bool FIsInserted = false;
  TdxDocumentModelPosition FTargetPosition;

protected:
  std::map<TdxRunCharacterFormatting, TdxRunCharacterFormatting>
      FMapSourceToTargetCharacterFormatting;
  std::map<TdxRunParagraphFormattingKey, TdxRunParagraphFormatting>
      FMapSourceToTargetParagraphFormatting;
};

// Moves the target position over what was copied and, when the source's
// look is kept, writes the source's resolved formatting on the copy.
class TdxSimpleDocumentModelCopyManager : public TdxCustomDocumentModelCopyManager {
public:
  using TdxCustomDocumentModelCopyManager::TdxCustomDocumentModelCopyManager;

  void OnTargetRunInserted(TdxTextRunBase* ASourceRun, TdxTextRunBase* ATargetRun);
  void OnTargetParagraphInserted(TdxParagraph* ASourceParagraph, TdxParagraph* ATargetParagraph,
                                 TdxTextRunBase* ASourceRun, TdxTextRunBase* ATargetRun);

private:
  void ApplySourceCharacterFormatting(TdxTextRunBase* ASourceRun, TdxTextRunBase* ATargetRun);
  void ApplySourceParagraphFormatting(TdxParagraph* ASourceParagraph,
                                      TdxParagraph* ATargetParagraph);
};

class TdxDocumentModelCopyManager : public TdxSimpleDocumentModelCopyManager {
public:
  TdxDocumentModelCopyManager(TdxCustomPieceTable* ASourcePieceTable,
                              TdxCustomPieceTable* ATargetPieceTable,
                              TdxParagraphNumerationCopyOptions AParagraphNumerationCopyOptions,
                              TdxFormattingCopyOptions AFormattingCopyOptions);
  ~TdxDocumentModelCopyManager() override;

  TdxPieceTable* SourcePieceTable() const;
  TdxPieceTable* TargetPieceTable() const;
  TdxDocumentModel* SourceModel() const;
  TdxDocumentModel* TargetModel() const;
  TdxTableCopyHelper* TableCopyHelper() const { return FTableCopyHelper.get(); }

  void OnTargetSectionInserted(TdxSection* ASourceSection, TdxSection* ATargetSection);

  // See TdxDocumentModelCopyOptions::ReleaseLoadHistory.
  bool ReleasesLoadHistory() const { return FReleasesLoadHistory; }
  void SetReleasesLoadHistory(bool AValue) { FReleasesLoadHistory = AValue; }
  // See TdxDocumentModelCopyOptions::ReleaseCopiedSource.
  bool ReleasesCopiedSource() const { return FReleasesCopiedSource; }
  void SetReleasesCopiedSource(bool AValue) { FReleasesCopiedSource = AValue; }
  // Frees the runs of the source's paragraph AParagraphIndex, which has been
  // copied whole, and each chunk of the source's text that no run left
  // reads.
  void ReleaseCopiedSourceParagraph(int32_t AParagraphIndex);

private:
  std::unique_ptr<TdxTableCopyHelper> FTableCopyHelper;
  bool FReleasesLoadHistory = false;
  bool FReleasesCopiedSource = false;
  // Per chunk of the source's text, how many runs not yet freed read from
  // it; counted at the first paragraph freed (empty when the chunks cannot
  // be told by division).
  std::vector<int32_t> FSourceChunkReaders;
  bool FSourceChunkReadersCounted = false;
};

} // namespace zendrel

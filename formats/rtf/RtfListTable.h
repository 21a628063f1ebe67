// The numbering an RTF document defines: the list table (\listtable, lists
// of up to nine \listlevel groups) and the list override table
// (\listoverridetable, the instances paragraphs name with \ls) are
// collected into records here; the list converter turns them into the
// model's lists once both tables have been read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingFormat.h"
#include "formats/rtf/RtfValueDestinations.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxListLevelInfo;

// A list level as read: its level text with the leading length character
// and its level numbers, one character per placeholder whose code is the
// placeholder's position in the text.
class TdxRtfListLevel : public TdxListLevel {
public:
  // Start 1, a tab after the number, "%0:s.", restart after level 0.
  explicit TdxRtfListLevel(TdxCustomDocumentModel* ADocumentModel);

  // The model's pattern: "%0:s." for a text U+0002 U+0000 "." with numbers
  // U+0001; a literal "%" is doubled; empty without text.
  String CreateDisplayFormatString() const;
  // The first character of the text that is not a placeholder, or "0"
  // (a number's digits) when there is none.
  Char LabelCharacter() const;
  void CopyFrom(const TdxListLevel* AListLevel) override;

  String FText;
  String FNumber;

private:
  std::vector<int32_t> CreatePlaceholderIndices() const;
};

enum class TdxRtfNumberingListType : uint8_t { Unknown, Hybrid, Simple };

class TdxRtfNumberingList {
public:
  int32_t FID = 0;
  // Not owned: the importer's RtfLevels owns every level.
  std::vector<TdxRtfListLevel*> FLevels;
  String FName;
  TdxRtfNumberingListType FNumberingListType = TdxRtfNumberingListType::Unknown;
  int32_t FParentStyleID = 0;
  String FStyleName;
};

class TdxRtfListOverrideLevel {
public:
  // The level of the override's own definition, or none (not owned).
  TdxRtfListLevel* FLevel = nullptr;
  bool FOverrideFormat = false;
  bool FOverrideStartAt = false;
  int32_t FStartAt = MinInt;
};

class TdxRtfNumberingListOverride {
public:
  int32_t FID = 0;
  int32_t FListId = 0;
  std::vector<std::unique_ptr<TdxRtfListOverrideLevel>> FLevels;
};

// ---- Destinations -----------------------------------------------------------------------

class TdxListTableDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // Names and finished levels go to the current list.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;
  static const TdxKeywordTranslatorTable& ListTableKeywordHT();

  TdxRtfNumberingList* FCurrentList = nullptr;

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

class TdxListOverrideTableDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& ListOverrideTableKeywordHT();

  TdxRtfNumberingListOverride* FCurrentOverride = nullptr;

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

class TdxListNameDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

class TdxListStyleNameDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

// One \listlevel group and its nested groups, which share its level.
class TdxListLevelDestination : public TdxRichEditRtfDestinationBase {
public:
  // A new level, owned by the importer's RtfLevels.
  explicit TdxListLevelDestination(TdxRtfImporter& AImporter);
  TdxListLevelDestination(TdxRtfImporter& AImporter, TdxRtfListLevel* ALevel);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // The level takes the paragraph and character formatting of the group.
  void BeforePopRtfState() override;
  // Level text and numbers come in groups of their own.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  TdxRtfListLevel* Level() const { return FLevel; }
  // The RTF numbering format number of a model format (the first one), or -1.
  static const TdxKeywordTranslatorTable& ListLevelKeywordHT();

protected:
  void ProcessControlCharCore(Char) override {}
  // Only the level's own table.
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  TdxRtfListLevel* FLevel;
};

class TdxListLevelTextDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  static const TdxKeywordTranslatorTable& LevelTextKeywordHT();

  int32_t FLevelTemplateId = 0;

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

class TdxListLevelNumbersDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

// One \lfolevel group; its clones share its override level.
class TdxListOverrideLevelDestination : public TdxRichEditRtfDestinationBase {
public:
  // A new override level, which the destination keeps until an override
  // takes it (TakeOverrideLevel).
  explicit TdxListOverrideLevelDestination(TdxRtfImporter& AImporter);
  // Shares AOverrideLevel.
  TdxListOverrideLevelDestination(TdxRtfImporter& AImporter,
                                  TdxRtfListOverrideLevel* AOverrideLevel);
  ~TdxListOverrideLevelDestination() override;

  std::unique_ptr<TdxRtfListOverrideLevel> TakeOverrideLevel() { return std::move(FOwnedLevel); }

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& OverrideLevelKeywordHT();

  TdxRtfListOverrideLevel* FOverrideLevel;

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  std::unique_ptr<TdxRtfListOverrideLevel> FOwnedLevel;
};

} // namespace zendrel

// Old-style paragraph numbering: a \pn group in a paragraph's properties
// continues the current old-style list or starts one, and leaves list and
// level in the paragraph formatting of its enclosing group; \pnseclvl
// groups describe levels for later \pn groups.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/rtf/RtfValueDestinations.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxCustomDocumentModel;
class TdxListLevelInfo;
class TdxPieceTable;

// One level of old-style numbering.
class TdxRtfOldListLevelInfo {
public:
  // The number in "Times New Roman" at 12 points, nothing marked as used.
  TdxRtfOldListLevelInfo(TdxPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel);
  ~TdxRtfOldListLevelInfo();

  void CopyFrom(const TdxRtfOldListLevelInfo* ASource);
  std::unique_ptr<TdxRtfOldListLevelInfo> Clone() const;

  std::unique_ptr<TdxCharacterFormattingBase> FCharacterProperties;
  std::unique_ptr<TdxListLevelInfo> FListLevelProperties;
  bool FIncludeInformationFromPreviousLevel = false;
  int32_t FIndent = 0;
  bool FSkipNumbering = false;
  String FTextBefore;
  String FTextAfter;

private:
  TdxPieceTable* FPieceTable;
  TdxCustomDocumentModel* FDocumentModel;
};

// Level descriptions by level number. Level numbers come from the document
// and are 1 to 10 (10 the simple list): others are refused by the keyword
// handlers, so the collection never holds more than MaxLevelNumber + 1.
class TdxRtfOldListLevelInfoCollection {
public:
  static constexpr int32_t MaxLevelNumber = 10;

  TdxRtfOldListLevelInfoCollection(TdxPieceTable* APieceTable,
                                   TdxCustomDocumentModel* ADocumentModel);
  ~TdxRtfOldListLevelInfoCollection();

  // Grows to AIndex + 1; an index outside 0 to MaxLevelNumber raises the
  // list index error.
  TdxRtfOldListLevelInfo& GetItem(int32_t AIndex);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
  TdxPieceTable* FPieceTable;
  TdxCustomDocumentModel* FDocumentModel;
  std::vector<std::unique_ptr<TdxRtfOldListLevelInfo>> FItems;
};

class TdxTextBeforeDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

class TdxTextAfterDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

class TdxDestinationOldParagraphNumberingBase : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;
  // The texts go into the position's level info.
  void BeforePopRtfState() override;

  static void AppendParagraphNumberingDescKeywords(TdxKeywordTranslatorTable& ATable);

protected:
  String FTextAfter;
  String FTextBefore;
};

// One \pn group.
class TdxDestinationOldParagraphNumbering : public TdxDestinationOldParagraphNumberingBase {
public:
  explicit TdxDestinationOldParagraphNumbering(TdxRtfImporter& AImporter);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void BeforePopRtfState() override;
  void AfterPopRtfState() override;

  static const TdxKeywordTranslatorTable& OldParagraphNumberingKeywordHT();

  bool FIsOldNumberingListCreated = false;
  int32_t FListLevelIndex = 0;
  int32_t FMultiLevelListIndex = -1;
  int32_t FOldLevelNumber = -1;
  bool FSimpleList = false;
  int32_t FSimpleListIndex = -1;
  bool FSkipNumbering = false;
  bool FExplicitNumberingListIndex = false;
  bool FExplicitListLevelIndex = false;
  int32_t FNumberingListIndex = 0;

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  bool HasList() const;
  bool ShouldCreateNewList() const;
  void CreateNewList();
  void CreateBulletList();
  void CreateMultiLevelList();
  void CreateSimpleList();
  // The numbering list a simple list continues, or -1.
  int32_t FindContinuedSimpleList() const;
  // The bullet list an earlier old-style bullet of the same kind (texts,
  // character formatting, indent) made, or -1.
  int32_t FindContinuedBulletList() const;
  // The bullet as a bullet list records it: the level info with the
  // position's character formatting and first-line indent.
  std::unique_ptr<TdxRtfOldListLevelInfo> CurrentBullet() const;
};

// One \pnseclvl N group.
class TdxDestinationOldSectionNumberingLevel : public TdxDestinationOldParagraphNumberingBase {
public:
  TdxDestinationOldSectionNumberingLevel(TdxRtfImporter& AImporter, int32_t ALevelNumber);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void BeforePopRtfState() override;

  static const TdxKeywordTranslatorTable& OldSectionNumberingKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  int32_t FLevelNumber;
};

} // namespace zendrel

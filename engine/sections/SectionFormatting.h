// The page set-up values of a section, one value class per group, and the
// caches that keep them. Lengths are model units.
//
// Equality: columns and note options compare by value, so equal values share
// one cache item. Page, margins, general settings, page numbering and line
// numbering compare by identity: a cache finds only the very object it
// holds, so every accepted change of one of them appends a new item.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Cloneable.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/sections/PaperSize.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentModelUnitConverter;

enum class TdxSectionGutterAlignment : uint8_t { Left, Right, Top, Bottom };
enum class TdxRichEditSectionStartType : uint8_t {
  NextPage,
  OddPage,
  EvenPage,
  Continuous,
  Column
};
enum class TdxRichEditLineNumberingRestart : uint8_t { NewPage, NewSection, Continuous };
enum class TdxFootNotePosition : uint8_t { BottomOfPage, BelowText, EndOfDocument, EndOfSection };

// A value class that only equals itself.
class TdxIdentityInfo : public TdxCloneable {
public:
  bool Equals(const TdxCloneable* AObj) const { return AObj == this; }
  int64_t GetHashCode() const { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(this)); }
};

// The paper: Width and Height as laid out, so a landscape page is wider than
// high.
class TdxPageInfo : public TdxIdentityInfo {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t AValue) { FHeight = AValue; }
  bool Landscape() const { return FLandscape; }
  void SetLandscape(bool AValue) { FLandscape = AValue; }
  TdxRichEditPaperKind PaperKind() const { return FPaperKind; }
  void SetPaperKind(TdxRichEditPaperKind AValue) { FPaperKind = AValue; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t AValue) { FWidth = AValue; }

  // Completes a page read from outside: a missing side comes from the size
  // of PaperKind (turned for landscape), and PaperKind follows the size
  // (within 240 twips, else Custom).
  void ValidatePaperKind(IdxDocumentModelUnitConverter& AUnitConverter);

private:
  int32_t FHeight = 0;
  bool FLandscape = false;
  TdxRichEditPaperKind FPaperKind = TdxRichEditPaperKind::Letter;
  int32_t FWidth = 0;
};

class TdxMarginsInfo : public TdxIdentityInfo {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // A file may give any margin a negative value; a section holds none but
  // the top and bottom ones (a negative one there is an exact distance).
  // The readers that copy margins past the section's checks drop the sign
  // here: a section with such a margin saved as a file the readers refuse.
  void ClearNegativeSides();

  int32_t Bottom() const { return FBottom; }
  void SetBottom(int32_t AValue) { FBottom = AValue; }
  int32_t FooterOffset() const { return FFooterOffset; }
  void SetFooterOffset(int32_t AValue) { FFooterOffset = AValue; }
  int32_t Gutter() const { return FGutter; }
  void SetGutter(int32_t AValue) { FGutter = AValue; }
  TdxSectionGutterAlignment GutterAlignment() const { return FGutterAlignment; }
  void SetGutterAlignment(TdxSectionGutterAlignment AValue) { FGutterAlignment = AValue; }
  int32_t HeaderOffset() const { return FHeaderOffset; }
  void SetHeaderOffset(int32_t AValue) { FHeaderOffset = AValue; }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t AValue) { FLeft = AValue; }
  int32_t Right() const { return FRight; }
  void SetRight(int32_t AValue) { FRight = AValue; }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t AValue) { FTop = AValue; }

private:
  int32_t FBottom = 0;
  int32_t FFooterOffset = 0;
  int32_t FGutter = 0;
  TdxSectionGutterAlignment FGutterAlignment = TdxSectionGutterAlignment::Left;
  int32_t FHeaderOffset = 0;
  int32_t FLeft = 0;
  int32_t FRight = 0;
  int32_t FTop = 0;
};

// One text column of a layout whose columns differ in width.
class TdxColumnInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;

  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t AValue) { FWidth = AValue; }
  // The space after the column.
  int32_t Space() const { return FSpace; }
  void SetSpace(int32_t AValue) { FSpace = AValue; }

private:
  int32_t FWidth = 0;
  int32_t FSpace = 0;
};

// Columns in order; whether the list owns them is chosen at creation.
class TdxColumnInfoCollection {
public:
  explicit TdxColumnInfoCollection(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  TdxColumnInfoCollection(const TdxColumnInfoCollection&) = delete;
  TdxColumnInfoCollection& operator=(const TdxColumnInfoCollection&) = delete;
  ~TdxColumnInfoCollection();

  bool OwnsObjects() const { return FOwnsObjects; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // An index outside 0..Count-1 raises the list index error.
  TdxColumnInfo* operator[](int32_t AIndex) const;
  // An owning list takes the column over.
  void Add(TdxColumnInfo* AItem) { FItems.push_back(AItem); }
  void Add(std::unique_ptr<TdxColumnInfo> AItem) { FItems.push_back(AItem.release()); }
  // Frees the columns when the list owns them.
  void Clear();
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  bool FOwnsObjects;
  std::vector<TdxColumnInfo*> FItems;
};

// The highest number of text columns: layout divides by the count, and the
// readers accept no more.
constexpr int32_t MaxSectionColumnCount = 63;

class TdxColumnsInfo : public TdxCloneable {
public:
  TdxColumnsInfo();
  ~TdxColumnsInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  // The scalars, then clones of the source's columns in place of its own.
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int64_t GetHashCode() const;

  int32_t ColumnCount() const { return FColumnCount; }
  void SetColumnCount(int32_t AValue) { FColumnCount = AValue; }
  bool DrawVerticalSeparator() const { return FDrawVerticalSeparator; }
  void SetDrawVerticalSeparator(bool AValue) { FDrawVerticalSeparator = AValue; }
  bool EqualWidthColumns() const { return FEqualWidthColumns; }
  void SetEqualWidthColumns(bool AValue) { FEqualWidthColumns = AValue; }
  // Owning.
  TdxColumnInfoCollection* Columns() const { return FColumns.get(); }
  int32_t Space() const { return FSpace; }
  void SetSpace(int32_t AValue) { FSpace = AValue; }

private:
  int32_t FColumnCount = 0;
  bool FDrawVerticalSeparator = false;
  bool FEqualWidthColumns = false;
  std::unique_ptr<TdxColumnInfoCollection> FColumns;
  int32_t FSpace = 0;
};

class TdxGeneralSectionInfo : public TdxIdentityInfo {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  bool DifferentFirstPage() const { return FDifferentFirstPage; }
  void SetDifferentFirstPage(bool AValue) { FDifferentFirstPage = AValue; }
  int32_t FirstPagePaperSource() const { return FFirstPagePaperSource; }
  void SetFirstPagePaperSource(int32_t AValue) { FFirstPagePaperSource = AValue; }
  bool OnlyAllowEditingOfFormFields() const { return FOnlyAllowEditingOfFormFields; }
  void SetOnlyAllowEditingOfFormFields(bool AValue) { FOnlyAllowEditingOfFormFields = AValue; }
  int32_t OtherPagePaperSource() const { return FOtherPagePaperSource; }
  void SetOtherPagePaperSource(int32_t AValue) { FOtherPagePaperSource = AValue; }
  TdxRichEditSectionStartType StartType() const { return FStartType; }
  void SetStartType(TdxRichEditSectionStartType AValue) { FStartType = AValue; }
  TdxTextDirection TextDirection() const { return FTextDirection; }
  void SetTextDirection(TdxTextDirection AValue) { FTextDirection = AValue; }
  TdxVerticalAlignment VerticalTextAlignment() const { return FVerticalTextAlignment; }
  void SetVerticalTextAlignment(TdxVerticalAlignment AValue) { FVerticalTextAlignment = AValue; }

private:
  bool FDifferentFirstPage = false;
  int32_t FFirstPagePaperSource = 0;
  bool FOnlyAllowEditingOfFormFields = false;
  int32_t FOtherPagePaperSource = 0;
  TdxRichEditSectionStartType FStartType = TdxRichEditSectionStartType::NextPage;
  TdxTextDirection FTextDirection = TdxTextDirection::LeftToRightTopToBottom;
  TdxVerticalAlignment FVerticalTextAlignment = TdxVerticalAlignment::Top;
};

class TdxPageNumberingInfo : public TdxIdentityInfo {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  Char ChapterSeparator() const { return FChapterSeparator; }
  void SetChapterSeparator(Char AValue) { FChapterSeparator = AValue; }
  int32_t ChapterHeaderStyle() const { return FChapterHeaderStyle; }
  void SetChapterHeaderStyle(int32_t AValue) { FChapterHeaderStyle = AValue; }
  TdxRichEditNumberingFormat NumberingFormat() const { return FNumberingFormat; }
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue) { FNumberingFormat = AValue; }
  // -1: not set.
  int32_t FirstPageNumber() const { return FFirstPageNumber; }
  void SetFirstPageNumber(int32_t AValue) { FFirstPageNumber = AValue; }
  bool ContinueNumbering() const { return FContinueNumbering; }
  // Turning numbering into a restart gives a page number that is not set
  // the value 1.
  void SetContinueNumbering(bool AValue);

private:
  Char FChapterSeparator = 0;
  int32_t FChapterHeaderStyle = 0;
  TdxRichEditNumberingFormat FNumberingFormat = TdxRichEditNumberingFormat::Decimal;
  int32_t FFirstPageNumber = 0;
  bool FContinueNumbering = true;
};

class TdxLineNumberingInfo : public TdxIdentityInfo {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  int32_t Distance() const { return FDistance; }
  void SetDistance(int32_t AValue) { FDistance = AValue; }
  TdxRichEditLineNumberingRestart NumberingRestartType() const { return FNumberingRestartType; }
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue) {
    FNumberingRestartType = AValue;
  }
  int32_t StartingLineNumber() const { return FStartingLineNumber; }
  void SetStartingLineNumber(int32_t AValue) { FStartingLineNumber = AValue; }
  // 0: no line numbers.
  int32_t Step() const { return FStep; }
  void SetStep(int32_t AValue) { FStep = AValue; }

private:
  int32_t FDistance = 0;
  TdxRichEditLineNumberingRestart FNumberingRestartType = TdxRichEditLineNumberingRestart::NewPage;
  int32_t FStartingLineNumber = 0;
  int32_t FStep = 0;
};

// Options of footnotes or of endnotes.
class TdxFootNoteInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // All five fields; the custom mark with letter case.
  bool Equals(const TdxCloneable* AObj) const;
  int64_t GetHashCode() const;

  TdxFootNotePosition Position() const { return FPosition; }
  void SetPosition(TdxFootNotePosition AValue) { FPosition = AValue; }
  TdxRichEditNumberingFormat NumberingFormat() const { return FNumberingFormat; }
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue) { FNumberingFormat = AValue; }
  TdxRichEditLineNumberingRestart NumberingRestartType() const { return FNumberingRestartType; }
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue) {
    FNumberingRestartType = AValue;
  }
  int32_t StartingNumber() const { return FStartingNumber; }
  void SetStartingNumber(int32_t AValue) { FStartingNumber = AValue; }
  // Empty for automatic numbering.
  const String& CustomMark() const { return FCustomMark; }
  void SetCustomMark(const String& AValue) { FCustomMark = AValue; }

private:
  TdxFootNotePosition FPosition = TdxFootNotePosition::BottomOfPage;
  TdxRichEditNumberingFormat FNumberingFormat = TdxRichEditNumberingFormat::Decimal;
  TdxRichEditLineNumberingRestart FNumberingRestartType = TdxRichEditLineNumberingRestart::NewPage;
  int32_t FStartingNumber = 0;
  String FCustomMark;
};

// ---- Caches: item 0 is the value of a new section ----

// The defaults of a section follow no setting (and a value that equals only
// itself could not be compared with a new default): such a cache's initial
// items are always current.
#define ZENDREL_SECTION_CACHE(Name, Info)                                                          \
  class Name : public TdxUniqueItemsCache<Info> {                                                  \
  public:                                                                                          \
    Name(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,                         \
         TdxCustomDocumentModel* ADocumentModel)                                                   \
        : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}                             \
                                                                                                   \
    bool DefaultItemFollowsSettings() const override { return false; }                             \
                                                                                                   \
  protected:                                                                                       \
    std::unique_ptr<Info>                                                                          \
    CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;                     \
  };
ZENDREL_SECTION_CACHE(TdxPageInfoCache, TdxPageInfo)
ZENDREL_SECTION_CACHE(TdxMarginsInfoCache, TdxMarginsInfo)
ZENDREL_SECTION_CACHE(TdxColumnsInfoCache, TdxColumnsInfo)
ZENDREL_SECTION_CACHE(TdxGeneralSectionInfoCache, TdxGeneralSectionInfo)
ZENDREL_SECTION_CACHE(TdxPageNumberingInfoCache, TdxPageNumberingInfo)
ZENDREL_SECTION_CACHE(TdxLineNumberingInfoCache, TdxLineNumberingInfo)
#undef ZENDREL_SECTION_CACHE

// Item 0 holds the footnote options of a new section, item 1 its endnote
// options.
class TdxFootNoteInfoCache : public TdxUniqueItemsCache<TdxFootNoteInfo> {
public:
  TdxFootNoteInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                       TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

  static constexpr int32_t DefaultFootNoteItemIndex() { return 0; }
  static constexpr int32_t DefaultEndNoteItemIndex() { return 1; }

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override;
  std::unique_ptr<TdxFootNoteInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

} // namespace zendrel

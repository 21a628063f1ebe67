#include "engine/sections/SectionFormatting.h"

#include <algorithm>

#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ObjectList.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The source as the caller's class; another class copies nothing.
template <class T>
const T* SourceAs(const TdxCloneable* ASource) {
  return dynamic_cast<const T*>(ASource);
}

TdxDocumentModelUnitConverter& CheckedConverter(TdxDocumentModelUnitConverter* AUnitConverter) {
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  return *AUnitConverter;
}

} // namespace

// ---- TdxPageInfo -----------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxPageInfo::CreateInstance() const {
  return std::make_unique<TdxPageInfo>();
}

void TdxPageInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxPageInfo>(ASource)) {
    FHeight = source->FHeight;
    FLandscape = source->FLandscape;
    FPaperKind = source->FPaperKind;
    FWidth = source->FWidth;
  }
}

void TdxPageInfo::ValidatePaperKind(IdxDocumentModelUnitConverter& AUnitConverter) {
  TSize size = TdxPaperSizeCalculator::CalculatePaperSize(FPaperKind);
  if (FWidth <= 0)
    FWidth = AUnitConverter.TwipsToModelUnits(FLandscape ? size.cy : size.cx);
  if (FHeight <= 0)
    FHeight = AUnitConverter.TwipsToModelUnits(FLandscape ? size.cx : size.cy);
  TSize portrait = FLandscape ? TSize{FHeight, FWidth} : TSize{FWidth, FHeight};
  portrait = AUnitConverter.ModelUnitsToTwips(portrait);
  FPaperKind = TdxPaperSizeCalculator::CalculatePaperKind(portrait, TdxRichEditPaperKind::Custom,
                                                          240, TdxRichEditPaperKind::Letter);
}

// ---- TdxMarginsInfo --------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxMarginsInfo::CreateInstance() const {
  return std::make_unique<TdxMarginsInfo>();
}

void TdxMarginsInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxMarginsInfo>(ASource)) {
    FBottom = source->FBottom;
    FFooterOffset = source->FFooterOffset;
    FGutter = source->FGutter;
    FGutterAlignment = source->FGutterAlignment;
    FHeaderOffset = source->FHeaderOffset;
    FLeft = source->FLeft;
    FRight = source->FRight;
    FTop = source->FTop;
  }
}

void TdxMarginsInfo::ClearNegativeSides() {
  for (int32_t* side : {&FLeft, &FRight, &FGutter, &FHeaderOffset, &FFooterOffset})
    *side = std::max(*side, 0);
}

// ---- Columns ---------------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxColumnInfo::CreateInstance() const {
  return std::make_unique<TdxColumnInfo>();
}

void TdxColumnInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxColumnInfo>(ASource)) {
    FWidth = source->FWidth;
    FSpace = source->FSpace;
  }
}

bool TdxColumnInfo::Equals(const TdxCloneable* AObj) const {
  auto other = SourceAs<TdxColumnInfo>(AObj);
  return other && FWidth == other->FWidth && FSpace == other->FSpace;
}

TdxColumnInfoCollection::~TdxColumnInfoCollection() {
  Clear();
}

TdxColumnInfo* TdxColumnInfoCollection::operator[](int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

void TdxColumnInfoCollection::Clear() {
  if (FOwnsObjects)
    for (TdxColumnInfo* item : FItems)
      delete item;
  FItems.clear();
}

TdxColumnsInfo::TdxColumnsInfo() : FColumns(std::make_unique<TdxColumnInfoCollection>(true)) {}

TdxColumnsInfo::~TdxColumnsInfo() = default;

std::unique_ptr<TdxCloneable> TdxColumnsInfo::CreateInstance() const {
  return std::make_unique<TdxColumnsInfo>();
}

void TdxColumnsInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = SourceAs<TdxColumnsInfo>(ASource);
  if (!source || source == this)
    return;
  FColumnCount = source->FColumnCount;
  FDrawVerticalSeparator = source->FDrawVerticalSeparator;
  FEqualWidthColumns = source->FEqualWidthColumns;
  FSpace = source->FSpace;
  FColumns->Clear();
  for (TdxColumnInfo* column : *source->FColumns)
    FColumns->Add(CloneOf(column));
}

bool TdxColumnsInfo::Equals(const TdxCloneable* AObj) const {
  auto other = SourceAs<TdxColumnsInfo>(AObj);
  if (!other || FEqualWidthColumns != other->FEqualWidthColumns ||
      FDrawVerticalSeparator != other->FDrawVerticalSeparator || FSpace != other->FSpace ||
      FColumnCount != other->FColumnCount || FColumns->Count() != other->FColumns->Count())
    return false;
  for (int32_t i = 0; i < FColumns->Count(); ++i)
    if (!(*FColumns)[i]->Equals((*other->FColumns)[i]))
      return false;
  return true;
}

int64_t TdxColumnsInfo::GetHashCode() const {
  // Unsigned, so that many columns wrap the hash instead of overflowing it.
  uint64_t result = static_cast<uint64_t>(FColumnCount);
  result = result * 31 + static_cast<uint64_t>(FSpace);
  result = result * 31 + (FEqualWidthColumns ? 1 : 0) + (FDrawVerticalSeparator ? 2 : 0);
  for (TdxColumnInfo* column : *FColumns)
    result = result * 31 + static_cast<uint64_t>(column->Width()) * 7 +
             static_cast<uint64_t>(column->Space());
  return static_cast<int64_t>(result);
}

// ---- TdxGeneralSectionInfo -------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxGeneralSectionInfo::CreateInstance() const {
  return std::make_unique<TdxGeneralSectionInfo>();
}

void TdxGeneralSectionInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxGeneralSectionInfo>(ASource)) {
    FDifferentFirstPage = source->FDifferentFirstPage;
    FFirstPagePaperSource = source->FFirstPagePaperSource;
    FOnlyAllowEditingOfFormFields = source->FOnlyAllowEditingOfFormFields;
    FOtherPagePaperSource = source->FOtherPagePaperSource;
    FStartType = source->FStartType;
    FTextDirection = source->FTextDirection;
    FVerticalTextAlignment = source->FVerticalTextAlignment;
  }
}

// ---- TdxPageNumberingInfo --------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxPageNumberingInfo::CreateInstance() const {
  return std::make_unique<TdxPageNumberingInfo>();
}

void TdxPageNumberingInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxPageNumberingInfo>(ASource)) {
    FChapterSeparator = source->FChapterSeparator;
    FChapterHeaderStyle = source->FChapterHeaderStyle;
    FNumberingFormat = source->FNumberingFormat;
    FFirstPageNumber = source->FFirstPageNumber;
    FContinueNumbering = source->FContinueNumbering;
  }
}

void TdxPageNumberingInfo::SetContinueNumbering(bool AValue) {
  if (FContinueNumbering == AValue)
    return;
  FContinueNumbering = AValue;
  if (!AValue && FFirstPageNumber == -1)
    FFirstPageNumber = 1;
}

// ---- TdxLineNumberingInfo --------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxLineNumberingInfo::CreateInstance() const {
  return std::make_unique<TdxLineNumberingInfo>();
}

void TdxLineNumberingInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxLineNumberingInfo>(ASource)) {
    FDistance = source->FDistance;
    FNumberingRestartType = source->FNumberingRestartType;
    FStartingLineNumber = source->FStartingLineNumber;
    FStep = source->FStep;
  }
}

// ---- TdxFootNoteInfo -------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxFootNoteInfo::CreateInstance() const {
  return std::make_unique<TdxFootNoteInfo>();
}

void TdxFootNoteInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = SourceAs<TdxFootNoteInfo>(ASource)) {
    FPosition = source->FPosition;
    FNumberingFormat = source->FNumberingFormat;
    FNumberingRestartType = source->FNumberingRestartType;
    FStartingNumber = source->FStartingNumber;
    FCustomMark = source->FCustomMark;
  }
}

bool TdxFootNoteInfo::Equals(const TdxCloneable* AObj) const {
  auto other = SourceAs<TdxFootNoteInfo>(AObj);
  return other && FPosition == other->FPosition && FNumberingFormat == other->FNumberingFormat &&
         FNumberingRestartType == other->FNumberingRestartType &&
         FStartingNumber == other->FStartingNumber && FCustomMark == other->FCustomMark;
}

int64_t TdxFootNoteInfo::GetHashCode() const {
  int32_t result = static_cast<int32_t>(FPosition) ^ static_cast<int32_t>(FNumberingFormat) ^
                   static_cast<int32_t>(FNumberingRestartType) ^ FStartingNumber;
  if (!FCustomMark.empty())
    result ^= static_cast<int32_t>(CaseInsensitiveElfHash(FCustomMark));
  return result;
}

// ---- Caches ----------------------------------------------------------------------

std::unique_ptr<TdxPageInfo>
TdxPageInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxDocumentModelUnitConverter& converter = CheckedConverter(AUnitConverter);
  auto result = std::make_unique<TdxPageInfo>();
  result->SetWidth(converter.TwipsToModelUnits(12240));
  result->SetHeight(converter.TwipsToModelUnits(15840));
  return result;
}

std::unique_ptr<TdxMarginsInfo>
TdxMarginsInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxDocumentModelUnitConverter& converter = CheckedConverter(AUnitConverter);
  auto result = std::make_unique<TdxMarginsInfo>();
  result->SetLeft(converter.HundredthsOfMillimeterToModelUnits(3000));
  result->SetRight(converter.HundredthsOfMillimeterToModelUnits(1500));
  result->SetTop(converter.HundredthsOfMillimeterToModelUnits(2000));
  result->SetBottom(converter.HundredthsOfMillimeterToModelUnits(2000));
  result->SetHeaderOffset(converter.HundredthsOfMillimeterToModelUnits(1250));
  result->SetFooterOffset(converter.HundredthsOfMillimeterToModelUnits(1250));
  return result;
}

std::unique_ptr<TdxColumnsInfo>
TdxColumnsInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxDocumentModelUnitConverter& converter = CheckedConverter(AUnitConverter);
  auto result = std::make_unique<TdxColumnsInfo>();
  result->SetColumnCount(1);
  result->SetEqualWidthColumns(true);
  result->SetSpace(converter.HundredthsOfMillimeterToModelUnits(1250));
  return result;
}

std::unique_ptr<TdxGeneralSectionInfo>
TdxGeneralSectionInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return std::make_unique<TdxGeneralSectionInfo>();
}

std::unique_ptr<TdxPageNumberingInfo>
TdxPageNumberingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto result = std::make_unique<TdxPageNumberingInfo>();
  result->SetFirstPageNumber(-1);
  return result;
}

std::unique_ptr<TdxLineNumberingInfo>
TdxLineNumberingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto result = std::make_unique<TdxLineNumberingInfo>();
  result->SetStartingLineNumber(1);
  return result;
}

std::unique_ptr<TdxFootNoteInfo>
TdxFootNoteInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto result = std::make_unique<TdxFootNoteInfo>();
  result->SetNumberingRestartType(TdxRichEditLineNumberingRestart::Continuous);
  result->SetStartingNumber(1);
  return result;
}

int32_t TdxFootNoteInfoCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  int32_t result = TdxUniqueItemsCache::InitItems(AUnitConverter);
  std::unique_ptr<TdxFootNoteInfo> endNote = CreateDefaultItem(AUnitConverter);
  endNote->SetPosition(TdxFootNotePosition::EndOfDocument);
  endNote->SetNumberingFormat(TdxRichEditNumberingFormat::LowerRoman);
  AppendItem(std::move(endNote));
  return result;
}

} // namespace zendrel

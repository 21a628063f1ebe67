/*
 * Sizes box infos in layout units for the text formatter. Most methods read the info's start
 * position, find that run's font through the current piece table and the model's font cache, and
 * write the size back into the info. Text takes a longer way: the run is asked to measure itself
 * and is handed this measurer to call back into. So the start position must be set, and the piece
 * table must be the one it indexes, before anything is measured.
 */
#include "engine/layout/BoxMeasurer.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/RectangularObject.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

TdxBoxMeasurer::TdxBoxMeasurer(TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel), FPieceTable(nullptr) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  // The cast gives null when the main part is no simple piece table. Construction still succeeds,
  // but font lookups and run measuring raise an internal error until SetPieceTable supplies one.
  FPieceTable = dynamic_cast<TdxSimplePieceTable*>(ADocumentModel->MainPart());
}

TdxBoxMeasurer::~TdxBoxMeasurer() = default;

std::unique_ptr<TdxTextViewInfo> TdxBoxMeasurer::CreateTextViewInfo(const String& AText,
                                                                    TdxFontInfo* AFontInfo) {
  return ShapeText(AText, AFontInfo);
}

TdxFontInfo* TdxBoxMeasurer::GetFontInfo(const TdxFormatterPosition& APos) {
  if (!FPieceTable)
    RaiseInternalError();
  TdxRunBase* run = FPieceTable->Runs()->GetItem(APos.RunIndex);
  return FDocumentModel->FontCache()->GetItem(run->FontCacheIndex());
}

TdxFontInfo* TdxBoxMeasurer::GetFontInfo(const TdxBoxInfo* ABoxInfo) {
  return GetFontInfo(ABoxInfo->StartPos());
}

// False tells the caller that no shorter end position was found; the box info is left untouched.
bool TdxBoxMeasurer::TryAdjustEndPositionToFit(TdxBoxInfo*, const String&, TdxFontInfo*, int32_t) {
  return false;
}

bool TdxBoxMeasurer::TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t) {
  return false;
}

void TdxBoxMeasurer::MeasureText(TdxBoxInfo* ABoxInfo) {
  if (!FPieceTable)
    RaiseInternalError();
  // AsTextRun answers null for a run that is not text, so such a run ends in an internal error
  // here instead of being measured as text.
  TdxTextRunBase* run = AsTextRun(ABoxInfo->GetRun(FPieceTable));
  if (!run)
    RaiseInternalError();
  run->Measure(ABoxInfo, this);
}

void TdxBoxMeasurer::SetMarkSize(TdxBoxInfo* ABoxInfo, int32_t AWidth) {
  ABoxInfo->SetSize(TSize{AWidth, GetFontInfo(ABoxInfo)->LineSpacing()});
}

void TdxBoxMeasurer::MeasureColumnBreakMark(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, 1);
}

void TdxBoxMeasurer::MeasurePageBreakMark(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, 1);
}

void TdxBoxMeasurer::MeasureLineBreakMark(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, GetFontInfo(ABoxInfo)->PilcrowSignWidth());
}

void TdxBoxMeasurer::MeasureParagraphMark(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, GetFontInfo(ABoxInfo)->PilcrowSignWidth());
}

void TdxBoxMeasurer::MeasureSectionMark(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, GetFontInfo(ABoxInfo)->PilcrowSignWidth());
}

// Every space between two words is measured: its font is looked up once.
void TdxBoxMeasurer::MeasureSingleSpace(TdxBoxInfo* ABoxInfo) {
  const TdxFontInfo* font = GetFontInfo(ABoxInfo);
  ABoxInfo->SetSize(TSize{font->SpaceWidth(), font->LineSpacing()});
}

void TdxBoxMeasurer::MeasureSpaces(TdxBoxInfo* ABoxInfo) {
  const TdxFontInfo* font = GetFontInfo(ABoxInfo);
  // Both ends are inclusive, hence the + 1: offsets 3 to 7 are 5 spaces, 20 wide when a space is
  // 4. Only offsets are compared, so both ends must lie in the same run.
  const int64_t count = int64_t(ABoxInfo->EndPos().Offset) - ABoxInfo->StartPos().Offset + 1;
  const int64_t width = count * font->SpaceWidth();
  // The product is kept in 64 bits so that a very long range stops at MaxInt instead of wrapping
  // to a negative width.
  ABoxInfo->SetSize(TSize{int32_t(std::clamp<int64_t>(width, 0, MaxInt)), font->LineSpacing()});
}

void TdxBoxMeasurer::MeasureTab(TdxBoxInfo* ABoxInfo) {
  SetMarkSize(ABoxInfo, 0);
}

TSize TdxBoxMeasurer::MeasureHyphen(const TdxFormatterPosition& APrevCharacterPos, TdxBoxInfo*) {
  TdxFontInfo* font = GetFontInfo(APrevCharacterPos);
  // The view info is a temporary that dies with this statement; its size is copied out first.
  return CreateTextViewInfo(u"-", font)->Size;
}

void TdxBoxMeasurer::OnLayoutUnitChanged() {
  TextViewInfoCache().Clear();
}

void TdxBoxMeasurer::MeasureText(TdxBoxInfo* ABoxInfo, const String& AText,
                                 TdxFontInfo* AFontInfo) {
  ABoxInfo->SetSize(MeasureText(AText, AFontInfo));
}

void TdxBoxMeasurer::MeasureTextView(TdxBoxInfo* ABoxInfo, StringView AText,
                                     TdxFontInfo* AFontInfo) {
  ABoxInfo->SetSize(GetTextViewInfo(AText, AFontInfo)->Size);
}

TSize TdxBoxMeasurer::MeasureRectangularObject(IdxRectangularObject* AObject) {
  if (!AObject)
    RaiseArgumentNil(u"AObject");
  // The object's size is in model units and is converted for the layout. Each side is at least 1,
  // so an object that converts to 0 by 40 is measured as 1 by 40 and still takes up room.
  const TSize size = AObject->ActualSize();
  const TdxDocumentModelUnitToLayoutUnitConverter* converter =
      FDocumentModel->ToDocumentLayoutUnitConverter();
  return TSize{std::max(1, converter->ToLayoutUnits(size.cx)),
               std::max(1, converter->ToLayoutUnits(size.cy))};
}

// This and the next three methods let a caller that knows only IdxObjectMeasurer read and size a
// box info.
TdxFormatterPosition TdxBoxMeasurer::BoxInfoStartPos(const TdxBoxInfo* ABoxInfo) const {
  return ABoxInfo->StartPos();
}

TdxFormatterPosition TdxBoxMeasurer::BoxInfoEndPos(const TdxBoxInfo* ABoxInfo) const {
  return ABoxInfo->EndPos();
}

TSize TdxBoxMeasurer::BoxInfoSize(const TdxBoxInfo* ABoxInfo) const {
  return ABoxInfo->Size();
}

void TdxBoxMeasurer::SetBoxInfoSize(TdxBoxInfo* ABoxInfo, const TSize& ASize) {
  ABoxInfo->SetSize(ASize);
}

} // namespace zendrel

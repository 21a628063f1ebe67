/*
 * Gives layout boxes their link back to the document and out to exporters and hit testing. The
 * positioned boxes keep run indices and offsets instead of run pointers, so queries take the piece
 * table and look the run up through the virtual GetRun; fonts, metrics, colours and document
 * positions all build on that lookup. The concrete boxes mostly add dispatch: each hands itself to
 * the exporter or calculator method for its kind. Memory for the boxes comes from TdxBoxStorage.
 */
#include "engine/layout/Box.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxStorage.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

// Must stay paired with the operator delete below: memory taken from the storage has to go back to
// it, not to the global heap.
void* TdxBoxBase::operator new(size_t ASize) {
  return TdxBoxStorage::AllocateObject(ASize);
}

// The sized form tells the storage how large the block was. For a derived box deleted through a
// base pointer, the size is right only with a virtual destructor.
void TdxBoxBase::operator delete(void* AObject, size_t ASize) noexcept {
  TdxBoxStorage::FreeObject(AObject, ASize);
}

namespace {

// Makes an empty box of the given class, already held by a RefPtr. The CreateBox overrides use it
// to give a fresh box of their own kind, with no position or bounds carried over.
template <class T>
RefPtr<TdxBox> MakeBox() {
  return RefPtr<TdxBox>(new T());
}

} // namespace

// Raises EInvalidCast when the exporter lacks the full interface, so callers can use the result
// without a null check.
IdxDocumentLayoutExporter* FullExporter(IdxSimpleDocumentLayoutExporter* AExporter) {
  auto* result = Supports<IdxDocumentLayoutExporter>(AExporter);
  if (!result)
    throw EInvalidCast(u"Invalid class typecast");
  return result;
}

// The hit test counterpart of FullExporter, with the same promise of a result that is not null.
IdxBoxHitTestCalculator* FullCalculator(IdxBoxHitTestCustomCalculator* ACalculator) {
  auto* result = Supports<IdxBoxHitTestCalculator>(ACalculator);
  if (!result)
    throw EInvalidCast(u"Invalid class typecast");
  return result;
}

// The manager holds a reference to its box from here to its destructor, so the box cannot be freed
// while the manager lives. The two calls must stay balanced, or the box leaks or goes too early.
TdxBoxHitTestCustomManager::TdxBoxHitTestCustomManager(IdxBoxHitTestCustomCalculator* ACalculator,
                                                       TdxBoxBase* ABox)
    : FCalculator(ACalculator), FBox(ABox) {
  TdxReferencedObject::AddReference(FBox);
}

TdxBoxHitTestCustomManager::~TdxBoxHitTestCustomManager() {
  TdxReferencedObject::Release(FBox);
}

// ---- TdxBoxBase, TdxBox --------------------------------------------------------------

void TdxBoxBase::MoveVertically(int32_t ADeltaY) {
  // Moves FBounds alone; a box that keeps further rectangles has to override this and move them as
  // well.
  FBounds.Offset(0, ADeltaY);
}

TdxDocumentModelPosition TdxBox::GetDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                     const TdxFormatterPosition& APos) const {
  return RunDocumentPosition(APieceTable, GetRun(APieceTable), APos);
}

TdxDocumentModelPosition TdxBox::RunDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                     int32_t ARunIndex,
                                                     const TdxFormatterPosition& APos) {
  return RunDocumentPosition(APieceTable, APieceTable->Runs()->GetItem(ARunIndex), APos);
}

// Rebuilds a full document position from a run index and an offset in that run. The log position
// is the paragraph's start plus the lengths of its runs before APos.RunIndex plus the offset. For
// a paragraph at 100 whose first run is 5, with runs 5 and 6 of lengths 4 and 6, run 7 at offset 3
// gives 100 + 4 + 6 + 3 = 113. The cost grows with the number of runs before the position in the
// paragraph.
TdxDocumentModelPosition TdxBox::RunDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                     TdxRunBase* ARun,
                                                     const TdxFormatterPosition& APos) {
  TdxDocumentModelPosition result(APieceTable);
  TdxParagraphBase* paragraph = ARun->Paragraph();
  // The runs are those of the paragraph's own piece table, so APos.RunIndex must be an index into
  // that table.
  TdxRunCollection* runs = paragraph->PieceTable()->Runs();
  int32_t offset = APos.Offset;
  for (int32_t i = paragraph->FirstRunIndex(); i < APos.RunIndex; ++i)
    offset += runs->GetItem(i)->Length();
  result.SetLogPosition(paragraph->LogPosition() + offset);
  result.SetParagraphIndex(paragraph->Index());
  result.SetRunIndex(APos.RunIndex);
  // Reads the log position set above, so it has to come after it; in the example the run starts at
  // 113 - 3 = 110.
  result.SetRunStartLogPosition(result.LogPosition() - APos.Offset);
  return result;
}

TdxFontInfo* TdxBox::GetFontInfo(TdxSimplePieceTable* APieceTable) const {
  TdxRunBase* run = GetRun(APieceTable);
  return APieceTable->DocumentModel()->FontCache()->GetItem(run->FontCacheIndex());
}

namespace {

// The font a mark glyph of ABox is drawn in: the run's, or the run's at the
// document's default font name when the run's font would draw another
// glyph or none.
TdxFontInfo* MarkFontInfo(const TdxBox* ABox, TdxFontInfo* AFontInfo,
                          TdxSimplePieceTable* APieceTable, Char AMark) {
  TdxFontCache* fonts = APieceTable->DocumentModel()->FontCache();
  if (!fonts->ShouldUseDefaultFontToDrawInvisibleCharacter(AFontInfo, AMark))
    return AFontInfo;
  // Only a text run has the merged character formatting needed to look up another font; other runs
  // keep the font they came with.
  auto* run = dynamic_cast<TdxTextRunBase*>(ABox->GetRun(APieceTable));
  if (!run)
    return AFontInfo;
  const String name =
      APieceTable->DocumentModel()->DefaultCharacterProperties()->Info()->FontName();
  return fonts->GetItem(CalcFontCacheIndex(fonts, name, *run->MergedCharacterFormatting()));
}

} // namespace

// The base method is called by its qualified name to get the run's own font; an unqualified call
// would come back here without end.
TdxFontInfo* TdxSingleCharacterMarkBox::GetFontInfo(TdxSimplePieceTable* APieceTable) const {
  return MarkFontInfo(this, TdxBox::GetFontInfo(APieceTable), APieceTable, GetMarkCharacter());
}

TdxFontInfo* TdxCharacterMarkBox::GetFontInfo(TdxSimplePieceTable* APieceTable) const {
  return MarkFontInfo(this, TdxBox::GetFontInfo(APieceTable), APieceTable, GetMarkCharacter());
}

// This and the metrics below go through the virtual GetFontInfo, so a mark box drawn in the
// default font is also measured in it.
int32_t TdxBox::CalcAscentAndFree(TdxSimplePieceTable* APieceTable) const {
  return GetFontInfo(APieceTable)->AscentAndFree();
}

int32_t TdxBox::CalcBaseAscentAndFree(TdxSimplePieceTable* APieceTable) const {
  return GetFontInfo(APieceTable)->GetBaseAscentAndFree(APieceTable->DocumentModel()->FontCache());
}

int32_t TdxBox::CalcDescent(TdxSimplePieceTable* APieceTable) const {
  return GetFontInfo(APieceTable)->Descent();
}

int32_t TdxBox::CalcBaseDescent(TdxSimplePieceTable* APieceTable) const {
  return GetFontInfo(APieceTable)->GetBaseDescent(APieceTable->DocumentModel()->FontCache());
}

// Raises an internal error when the run is not a text run. The colour, underline and strikeout
// getters below rely on this, so they may be called only for boxes over text runs.
TdxTextRunBase* TdxBox::GetTextRun(TdxSimplePieceTable* APieceTable) const {
  TdxTextRunBase* run = AsTextRun(GetRun(APieceTable));
  if (!run)
    RaiseInternalError();
  return run;
}

TdxAlphaColor TdxBox::GetUnderlineColorCore(TdxSimplePieceTable* APieceTable) const {
  return GetTextRun(APieceTable)->UnderlineColor();
}

TdxAlphaColor TdxBox::GetStrikeoutColorCore(TdxSimplePieceTable* APieceTable) const {
  return GetTextRun(APieceTable)->StrikeoutColor();
}

TdxRichEditUnderlineType TdxBox::GetFontUnderlineType(TdxSimplePieceTable* APieceTable) const {
  return GetTextRun(APieceTable)->FontUnderlineType();
}

TdxRichEditStrikeoutType TdxBox::GetFontStrikeoutType(TdxSimplePieceTable* APieceTable) const {
  return GetTextRun(APieceTable)->FontStrikeoutType();
}

// The run's own back colour wins over ABackColor, which the caller gives as the colour behind the
// box. The back colour matters because the final text colour is worked out against it.
TdxAlphaColor TdxBox::GetActualForeColor(TdxSimplePieceTable* APieceTable,
                                         const TdxTextColors& ATextColors,
                                         TdxAlphaColor ABackColor) const {
  constexpr TdxAlphaColor Transparent = 0x00FFFFFF;
  TdxTextRunBase* run = GetTextRun(APieceTable);
  TdxAlphaColor back = run->BackColor();
  // Both 0 and Transparent mean that the run has no back colour of its own.
  if (back == 0 || back == Transparent)
    back = ABackColor;
  return CalculateActualTextColor(back, run->ForeColor(), ATextColors);
}

TdxAlphaColor TdxBox::GetActualUnderlineColor(TdxSimplePieceTable* APieceTable,
                                              const TdxTextColors& ATextColors,
                                              TdxAlphaColor ABackColor) const {
  const TdxAlphaColor color = GetUnderlineColorCore(APieceTable);
  // A colour of 0 means none was set for the line, so it takes the text's actual colour, worked
  // out against the same background.
  return color != 0 ? color : GetActualForeColor(APieceTable, ATextColors, ABackColor);
}

TdxAlphaColor TdxBox::GetActualStrikeoutColor(TdxSimplePieceTable* APieceTable,
                                              const TdxTextColors& ATextColors,
                                              TdxAlphaColor ABackColor) const {
  const TdxAlphaColor color = GetStrikeoutColorCore(APieceTable);
  return color != 0 ? color : GetActualForeColor(APieceTable, ATextColors, ABackColor);
}

// ---- Position families --------------------------------------------------------------

TdxDocumentModelPosition
TdxSinglePositionBox::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  return GetDocumentPosition(APieceTable, FPos);
}

TdxDocumentModelPosition
TdxSinglePositionBox::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  return GetDocumentPosition(APieceTable, FPos);
}

// The run is looked up by index on each call. Once runs are inserted or removed before it, a
// stored index that was not shifted would find a different run.
TdxRunBase* TdxSinglePositionBox::GetRun(TdxSimplePieceTable* APieceTable) const {
  return APieceTable->Runs()->GetItem(FPos.RunIndex);
}

String TdxSinglePositionBox::GetText(TdxSimplePieceTable* APieceTable) const {
  return APieceTable->GetTextFromSingleRun(FPos, FPos);
}

TdxDocumentModelPosition
TdxMultiPositionBox::GetFirstPosition(TdxSimplePieceTable* APieceTable) const {
  return GetDocumentPosition(APieceTable, StartPos());
}

TdxDocumentModelPosition
TdxMultiPositionBox::GetLastPosition(TdxSimplePieceTable* APieceTable) const {
  return GetDocumentPosition(APieceTable, EndPos());
}

// The start position alone decides the run. Since GetText reads from a single run, both ends of
// the box must lie in the same one.
TdxRunBase* TdxMultiPositionBox::GetRun(TdxSimplePieceTable* APieceTable) const {
  return APieceTable->Runs()->GetItem(StartPos().RunIndex);
}

String TdxMultiPositionBox::GetText(TdxSimplePieceTable* APieceTable) const {
  return APieceTable->GetTextFromSingleRun(StartPos(), EndPos());
}

// Shifts both ends by the same amount, so they stay in one run; the offsets inside the run are
// untouched. With a delta of 2, a box from run 4 offset 1 to run 4 offset 5 ends up in run 6 with
// offsets 1 and 5.
void TdxMultiPositionBox::OffsetRunIndices(int32_t ADelta) {
  FStartPos.OffsetRunIndex(ADelta);
  FEndPos.OffsetRunIndex(ADelta);
}

// ---- Simple boxes -------------------------------------------------------------------

RefPtr<TdxBox> TdxTextBox::CreateBox() const {
  return MakeBox<TdxTextBox>();
}
// The box picks the exporter method for its own class, so a caller can export a row of mixed boxes
// without testing their types. CreateHitTestManager works the same way with the calculator.
void TdxTextBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportTextBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxTextBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateTextBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxSpecialTextBox::CreateBox() const {
  return MakeBox<TdxSpecialTextBox>();
}
void TdxSpecialTextBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportSpecialTextBox(this);
}

RefPtr<TdxBox> TdxHyphenBox::CreateBox() const {
  return MakeBox<TdxHyphenBox>();
}
void TdxHyphenBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportHyphenBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxHyphenBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateHyphenBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxInlinePictureBox::CreateBox() const {
  return MakeBox<TdxInlinePictureBox>();
}
void TdxInlinePictureBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportInlinePictureBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxInlinePictureBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateInlinePictureBoxHitTestManager(this);
}

// Works through the picture container interface, so any run that implements it can supply the
// image. Returns null when the run is no container or holds no content, so callers must check. The
// flag has no effect here.
TdxOfficeImageReference* TdxInlinePictureBox::GetImageCore(TdxRunBase* ARun, bool) const {
  auto* container = dynamic_cast<IdxPictureContainerRun*>(ARun);
  if (!container)
    return nullptr;
  TdxPictureFloatingObjectContent* content = container->PictureContainerRunGetPictureContent();
  return content ? content->Image() : nullptr;
}

TdxOfficeImageReference* TdxInlinePictureBox::GetImage(TdxSimplePieceTable* APieceTable,
                                                       bool AReadOnly) const {
  return GetImageCore(GetRun(APieceTable), AReadOnly);
}

// A picture container need not be a TdxInlinePictureRun; a run of another class has no sizing to
// ask for and gets StretchImage.
TdxImageSizeMode TdxInlinePictureBox::GetSizing(TdxSimplePieceTable* APieceTable) const {
  auto* run = dynamic_cast<TdxInlinePictureRun*>(GetRun(APieceTable));
  return run ? run->Sizing() : TdxImageSizeMode::StretchImage;
}

// Falls back to Content for the same reason.
TdxResizingShadowDisplayMode
TdxInlinePictureBox::GetResizingShadowDisplayMode(TdxSimplePieceTable* APieceTable) const {
  auto* run = dynamic_cast<TdxInlinePictureRun*>(GetRun(APieceTable));
  return run ? run->ResizingShadowDisplayMode() : TdxResizingShadowDisplayMode::Content;
}

RefPtr<TdxBox> TdxLineBreakBox::CreateBox() const {
  return MakeBox<TdxLineBreakBox>();
}
void TdxLineBreakBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportLineBreakBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxLineBreakBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateLineBreakBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxSeparatorBox::CreateBox() const {
  return MakeBox<TdxSeparatorBox>();
}
void TdxSeparatorBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportSeparatorBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxSeparatorBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateSeparatorMarkBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxParagraphMarkBox::CreateBox() const {
  return MakeBox<TdxParagraphMarkBox>();
}
void TdxParagraphMarkBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportParagraphMarkBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxParagraphMarkBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateParagraphMarkBoxHitTestManager(this);
}

RefPtr<TdxBox> TdxSingleSpaceBox::CreateBox() const {
  return MakeBox<TdxSingleSpaceBox>();
}
// Exported through the same method as TdxSpaceBoxa, so exporters treat both kinds of space alike.
void TdxSingleSpaceBox::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportSpaceBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxSingleSpaceBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  // Passes Box() where the other boxes pass themselves.
  return ACalculator->CreateSpaceBoxHitTestManager(Box());
}

// The tight bounds are a second rectangle in the same coordinates, so both must move together.
// With tops at 100 and 104, a delta of 20 gives 120 and 124; moving only one would break the
// distance between them.
void TdxSpaceBoxa::MoveVertically(int32_t ADeltaY) {
  TdxCharacterMarkBox::MoveVertically(ADeltaY);
  FTightBounds.Offset(0, ADeltaY);
}
RefPtr<TdxBox> TdxSpaceBoxa::CreateBox() const {
  return MakeBox<TdxSpaceBoxa>();
}
void TdxSpaceBoxa::ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) {
  AExporter->ExportSpaceBox(this);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxSpaceBoxa::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateSpaceBoxHitTestManager(this);
}

// Keeps the tight bounds in step with the bounds, as in TdxSpaceBoxa.
void TdxCharacterBox::MoveVertically(int32_t ADeltaY) {
  TdxMultiPositionBox::MoveVertically(ADeltaY);
  FTightBounds.Offset(0, ADeltaY);
}
RefPtr<TdxBox> TdxCharacterBox::CreateBox() const {
  return MakeBox<TdxCharacterBox>();
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxCharacterBox::CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) {
  return ACalculator->CreateCharacterBoxHitTestManager(this);
}

// Copies the two rectangles and both positions one by one into a new box, so moving the copy
// leaves the source alone. Null gives null. A field added to the class later has to be copied here
// too.
RefPtr<TdxCharacterBox> TdxCharacterBox::Clone(const TdxCharacterBox* ABox) {
  if (!ABox)
    return nullptr;
  RefPtr<TdxCharacterBox> result(new TdxCharacterBox());
  result->SetTightBounds(ABox->TightBounds());
  result->SetStartPos(ABox->StartPos());
  result->SetEndPos(ABox->EndPos());
  result->SetBounds(ABox->Bounds());
  return result;
}

// A box without a position has no run to look up, so this and the two methods below raise an
// internal error instead of returning something. Inherited queries that go through GetRun, such as
// those for font or colour, fail the same way unless a subclass overrides them.
RefPtr<TdxBox> TdxNoPositionBox::CreateBox() const {
  RaiseInternalError();
}

TdxRunBase* TdxNoPositionBox::GetRun(TdxSimplePieceTable*) const {
  RaiseInternalError();
}

String TdxNoPositionBox::GetText(TdxSimplePieceTable*) const {
  RaiseInternalError();
}

} // namespace zendrel

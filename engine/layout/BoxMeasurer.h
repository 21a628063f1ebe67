// The engine's measurer base: text sizes through the platform's cache, the
// sizes of marks, spaces, tabs and hyphens from font metrics, and objects
// from their own sizes. Runs measure themselves through it (as
// IdxObjectMeasurer); the character pass asks it for everything else.
#pragma once

#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ObjectMeasurer.h"
#include "platform/core/Interface.h"
#include "platform/drawing/TextMeasurer.h"

namespace zendrel {

class TdxBoxInfo;
class TdxCustomDocumentModel;
class TdxSimplePieceTable;

class TdxBoxMeasurer : public TdxCustomBoxMeasurer, public IdxObjectMeasurer {
public:
  // Measures the model's main piece table until told otherwise.
  explicit TdxBoxMeasurer(TdxCustomDocumentModel* ADocumentModel);
  ~TdxBoxMeasurer() override;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  // The piece table whose runs the positions name (headers, footers and
  // text boxes switch it).
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxSimplePieceTable* AValue) { FPieceTable = AValue; }

  // The font's own shaping.
  std::unique_ptr<TdxTextViewInfo> CreateTextViewInfo(const String& AText,
                                                      TdxFontInfo* AFontInfo) override;
  using TdxCustomBoxMeasurer::MeasureCharactersBounds;
  using TdxCustomBoxMeasurer::MeasureText;

  // The font of run APos.RunIndex of the piece table.
  virtual TdxFontInfo* GetFontInfo(const TdxFormatterPosition& APos);
  // The font of the box's first character.
  TdxFontInfo* GetFontInfo(const TdxBoxInfo* ABoxInfo);
  // Fitting needs a measurer that can fit; the base fits nothing.
  bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, const String& AText, TdxFontInfo* AFontInfo,
                                 int32_t AMaxWidth) override;
  virtual bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth);

  // The run of the box's first character measures itself.
  void MeasureText(TdxBoxInfo* ABoxInfo);
  // Marks and spaces: widths from the font, the height its line spacing.
  void MeasureColumnBreakMark(TdxBoxInfo* ABoxInfo);
  void MeasurePageBreakMark(TdxBoxInfo* ABoxInfo);
  void MeasureLineBreakMark(TdxBoxInfo* ABoxInfo);
  void MeasureParagraphMark(TdxBoxInfo* ABoxInfo);
  void MeasureSectionMark(TdxBoxInfo* ABoxInfo);
  void MeasureSingleSpace(TdxBoxInfo* ABoxInfo);
  void MeasureSpaces(TdxBoxInfo* ABoxInfo);
  // Width 0: the tabs logic sets it.
  void MeasureTab(TdxBoxInfo* ABoxInfo);
  // "-" in the font of the character before, past the cache.
  TSize MeasureHyphen(const TdxFormatterPosition& APrevCharacterPos, TdxBoxInfo* AHyphenBoxInfo);
  // Text sizes of the old unit no longer hold.
  virtual void OnLayoutUnitChanged();

  // ---- IdxObjectMeasurer ----
  void MeasureText(TdxBoxInfo* ABoxInfo, const String& AText, TdxFontInfo* AFontInfo) override;
  void MeasureTextView(TdxBoxInfo* ABoxInfo, StringView AText, TdxFontInfo* AFontInfo) override;
  TSize MeasureRectangularObject(IdxRectangularObject* AObject) override;
  void BeginTextMeasure() override {}
  void EndTextMeasure() override {}
  TdxFormatterPosition BoxInfoStartPos(const TdxBoxInfo* ABoxInfo) const override;
  TdxFormatterPosition BoxInfoEndPos(const TdxBoxInfo* ABoxInfo) const override;
  TSize BoxInfoSize(const TdxBoxInfo* ABoxInfo) const override;
  void SetBoxInfoSize(TdxBoxInfo* ABoxInfo, const TSize& ASize) override;

private:
  void SetMarkSize(TdxBoxInfo* ABoxInfo, int32_t AWidth);

  TdxCustomDocumentModel* FDocumentModel;
  TdxSimplePieceTable* FPieceTable;
};

// Where the layout gets its current measurer.
class IdxBoxMeasurerProvider : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A3A85BFF-3408-453D-BB4E-FDC4A2219859}");
  virtual TdxBoxMeasurer* Measurer() = 0;
};

// A provider that hands out the measurer it was given.
class TdxExplicitBoxMeasurerProvider : public InterfacedObject, public IdxBoxMeasurerProvider {
public:
  explicit TdxExplicitBoxMeasurerProvider(TdxBoxMeasurer* AMeasurer) : FMeasurer(AMeasurer) {}
  TdxBoxMeasurer* Measurer() override { return FMeasurer; }

private:
  TdxBoxMeasurer* FMeasurer;
};

} // namespace zendrel

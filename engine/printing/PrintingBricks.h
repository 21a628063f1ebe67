// The items a printed report is made of: cells that hold other items, and
// filled rectangles, pictures, shaped text runs and underline, strikeout and
// border lines. Every item's bounds are in report units (document units,
// 1/300 inch, while the report is built) relative to its parent cell; the
// items draw themselves through the drawing surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class ObjectReader;
class ObjectWriter;
class TdxFontInfo;
class TdxGraphics;
class TdxReportCell;
enum class TdxRichEditStrikeoutType : uint8_t;
enum class TdxRichEditUnderlineType : uint8_t;

// The colour of an item that has none.
constexpr TdxAlphaColor ReportNoColor = 0;

// The fonts of a report, by index: each entry is a font of the shared
// document-unit font cache, so a report outlives the document it was made
// from.
class TdxReportFontPool {
public:
  // The index of the font of AFont's family, style and script at its size
  // times AScale (added when new).
  int32_t Add(const TdxFontInfo* AFont, double AScale);
  TdxFontInfo* Font(int32_t AIndex) const;
  int32_t Count() const { return int32_t(FFonts.size()); }
  // "family size style" of the entry, for dumps.
  std::string Describe(int32_t AIndex) const;

private:
  struct TEntry {
    String Name;
    uint64_t Style;
    int32_t DoubleFontSize;
    int32_t Script;
    TdxFontInfo* Font;
  };
  std::vector<TEntry> FFonts;
};

// What drawing a report needs besides the surface, which maps report units
// to its device.
struct TdxReportRenderContext {
  TdxGraphics* Graphics = nullptr;
  const TdxReportFontPool* Fonts = nullptr;
  // Report units per inch.
  int32_t UnitsPerInch = 300;
  // The thinnest line, in report units.
  float LineThickness = 1;
};

class TdxReportItem {
public:
  TdxReportItem() = default;
  TdxReportItem(const TdxReportItem&) = delete;
  TdxReportItem& operator=(const TdxReportItem&) = delete;
  virtual ~TdxReportItem();

  TdxReportCell* Parent() const { return FParent; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue) { FTransparent = AValue; }
  // -1: none.
  int32_t FontIndex() const { return FFontIndex; }
  void SetFontIndex(int32_t AValue) { FFontIndex = AValue; }
  bool HasCellSides() const { return FHasCellSides; }
  void SetHasCellSides(bool AValue) { FHasCellSides = AValue; }

  virtual const char* KindName() const = 0;
  // Draws the item in its parent's coordinates.
  virtual void DrawContent(const TdxReportRenderContext& AContext) = 0;
  // One line per item: kind, bounds, colour, font and what the kind adds;
  // children indented below.
  virtual void Dump(std::string& AOut, const TdxReportFontPool* AFonts, int32_t ADepth) const;
  // Report storage: the bounds, colour, font index, transparency and cell
  // sides, then what a kind adds; reading takes the same order and raises
  // the stream's format error for values that do not fit.
  virtual void WriteData(ObjectWriter& AWriter) const;
  virtual void ReadData(ObjectReader& AReader);

protected:
  virtual void DumpDetails(std::string&) const {}

private:
  friend class TdxReportCell;
  TdxReportCell* FParent = nullptr;
  TRect FBounds;
  TdxAlphaColor FColor = ReportNoColor;
  bool FTransparent = false;
  bool FHasCellSides = false;
  int32_t FFontIndex = -1;
};

// A container: its items are placed from its top-left corner and drawn in
// order, so a later one paints over an earlier one.
class TdxReportCell : public TdxReportItem {
public:
  TdxReportCell();
  ~TdxReportCell() override;
  const char* KindName() const override { return "Cell"; }

  template <class T, class... TArgs>
  T* Add(TArgs&&... AArgs) {
    auto item = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
    T* result = item.get();
    AddItem(std::move(item));
    return result;
  }
  void AddItem(std::unique_ptr<TdxReportItem> AItem);
  int32_t Count() const { return int32_t(FItems.size()); }
  TdxReportItem* Item(int32_t AIndex) const { return FItems[size_t(AIndex)].get(); }
  TdxReportItem* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  void Clear() { FItems.clear(); }
  bool ClipChildren() const { return FClipChildren; }
  void SetClipChildren(bool AValue) { FClipChildren = AValue; }
  // Moves every item by the offset.
  void OffsetItems(int32_t ADX, int32_t ADY);
  // The union of the items' bounds; empty without items.
  TRect ItemsBounds() const;

  void DrawContent(const TdxReportRenderContext& AContext) override;
  void DrawNestedDataItems(const TdxReportRenderContext& AContext);
  void Dump(std::string& AOut, const TdxReportFontPool* AFonts, int32_t ADepth) const override;

private:
  std::vector<std::unique_ptr<TdxReportItem>> FItems;
  bool FClipChildren = true;
};

// The page and table-cell containers: no sides, transparent.
class TdxOfficeBrick : public TdxReportCell {
public:
  TdxOfficeBrick();
  const char* KindName() const override { return "Brick"; }
};

// A rectangle filled with its colour.
class TdxOfficeRectBrick : public TdxReportItem {
public:
  const char* KindName() const override { return "Rect"; }
  void DrawContent(const TdxReportRenderContext& AContext) override;
};

// A picture stretched over the bounds.
class TdxOfficeImageBrick : public TdxReportItem {
public:
  explicit TdxOfficeImageBrick(std::shared_ptr<const Bitmap> AImage = nullptr);
  ~TdxOfficeImageBrick() override;
  const char* KindName() const override { return "Image"; }
  const Bitmap* Image() const { return FImage.get(); }
  void SetImage(std::shared_ptr<const Bitmap> AValue) { FImage = std::move(AValue); }
  void DrawContent(const TdxReportRenderContext& AContext) override;

protected:
  void DumpDetails(std::string& AOut) const override;

private:
  std::shared_ptr<const Bitmap> FImage;
};

// A run of shaped text: the glyphs and their advances as measured while
// formatting, drawn without shaping again.
class TdxOfficeTextBrick : public TdxReportItem {
public:
  const char* KindName() const override { return "Text"; }
  // Copies the text and the first AGlyphCount glyphs and advances.
  void SetText(const String& AText, const uint32_t* AGlyphs, const int32_t* AGlyphWidths,
               int32_t AGlyphCount);
  // The text alone: no glyphs, nothing drawn.
  void SetText(const String& AText);
  const String& Text() const { return FText; }
  const std::vector<uint32_t>& Glyphs() const { return FGlyphs; }
  const std::vector<int32_t>& GlyphWidths() const { return FGlyphWidths; }
  bool HasText() const { return !FGlyphs.empty(); }
  // Scales the bounds and every advance by ANumerator / ADenominator.
  void Scale(int32_t ANumerator, int32_t ADenominator);
  void DrawContent(const TdxReportRenderContext& AContext) override;
  void DrawText(const TdxReportRenderContext& AContext);
  // After the base data: the glyph count, every glyph, every advance, then
  // the text.
  void WriteData(ObjectWriter& AWriter) const override;
  void ReadData(ObjectReader& AReader) override;

protected:
  void DumpDetails(std::string& AOut) const override;

private:
  String FText;
  std::vector<uint32_t> FGlyphs;
  std::vector<int32_t> FGlyphWidths;
};

// Underline, strikeout and border lines. The base draws nothing.
class TdxLineBrick : public TdxReportItem {
public:
  TdxLineBrick();
  const char* KindName() const override { return "Line"; }
  // How many of the thinnest lines make up its height.
  virtual int32_t GetPatternSize() const { return 0; }
  void DrawContent(const TdxReportRenderContext&) override {}
  bool PreventAutoIndents() const { return true; }

  // The brick of the underline (strikeout) type, added to AParent.
  static TdxLineBrick* CreateUnderlineBrick(TdxReportCell* AParent, TdxRichEditUnderlineType AType,
                                            bool AHorizontal);
  static TdxLineBrick* CreateStrikeoutBrick(TdxReportCell* AParent, TdxRichEditStrikeoutType AType);
};

// ALineCount stripes, each one stripe apart.
class TdxSolidLineBrick : public TdxLineBrick {
public:
  explicit TdxSolidLineBrick(int32_t ALineCount) : FLineCount(ALineCount) {}
  const char* KindName() const override { return "SolidLine"; }
  int32_t LineCount() const { return FLineCount; }
  int32_t GetPatternSize() const override { return 2 * FLineCount - 1; }
  void DrawContent(const TdxReportRenderContext& AContext) override;

protected:
  void DumpDetails(std::string& AOut) const override;

private:
  int32_t FLineCount;
};

// Dashes and gaps in 1/96 inch, repeated along the line.
class TdxPatternLineBrick : public TdxLineBrick {
public:
  TdxPatternLineBrick(std::vector<uint16_t> APattern, int32_t AThickness, bool AHorizontal)
      : FHorizontal(AHorizontal), FPattern(std::move(APattern)), FThickness(AThickness) {}
  const char* KindName() const override { return "PatternLine"; }
  const std::vector<uint16_t>& Pattern() const { return FPattern; }
  int32_t Thickness() const { return FThickness; }
  bool Horizontal() const { return FHorizontal; }
  int32_t GetPatternSize() const override { return FThickness; }
  void DrawContent(const TdxReportRenderContext& AContext) override;
  // The dashes drawn, in the brick's coordinates.
  std::vector<TRect> Dashes(int32_t AUnitsPerInch) const;

protected:
  void DumpDetails(std::string& AOut) const override;

private:
  bool FHorizontal;
  std::vector<uint16_t> FPattern;
  int32_t FThickness;
};

// A zig-zag between the edges.
class TdxWavyLineBrick : public TdxLineBrick {
public:
  TdxWavyLineBrick(int32_t ALineWidth, bool AHorizontal)
      : FHorizontal(AHorizontal), FLineWidth(ALineWidth) {}
  const char* KindName() const override { return "WavyLine"; }
  int32_t LineWidth() const { return FLineWidth; }
  bool Horizontal() const { return FHorizontal; }
  int32_t GetPatternSize() const override { return 3; }
  void DrawContent(const TdxReportRenderContext& AContext) override;
  // The zig-zag over ABounds.
  std::vector<TPoint> ZigZag(const TRect& ABounds) const;

protected:
  void DumpDetails(std::string& AOut) const override;

private:
  bool FHorizontal;
  int32_t FLineWidth;
};

// Two zig-zags, one in each half.
class TdxDoubleWavyLineBrick : public TdxWavyLineBrick {
public:
  using TdxWavyLineBrick::TdxWavyLineBrick;
  const char* KindName() const override { return "DoubleWavyLine"; }
  int32_t GetPatternSize() const override { return 5; }
  void DrawContent(const TdxReportRenderContext& AContext) override;
};

// The report's root and fonts.
class TdxReport {
public:
  TdxReport();
  ~TdxReport();
  TdxReportCell* Root() const { return FRoot.get(); }
  TdxReportFontPool& Fonts() { return FFonts; }
  const TdxReportFontPool& Fonts() const { return FFonts; }
  std::string Dump() const;
  void Clear();

private:
  std::unique_ptr<TdxReportCell> FRoot;
  TdxReportFontPool FFonts;
};

} // namespace zendrel

// The root of the layout tree and the boxes that stand for text, spaces,
// marks and inline pictures. Every box is counted: each list or field that
// holds it takes a reference, and the last release frees it. Coordinates
// are integers in the model's layout unit; a box refers to the model by
// formatter positions and is handed its piece table by every operation
// that reads the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/ReferencedObject.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxBoxHitTestCustomCalculator;
class IdxDocumentLayoutExporter;
class IdxSimpleDocumentLayoutExporter;
class TdxBoxHitTestCustomManager;
class TdxFontInfo;
class TdxOfficeImageReference;
class TdxRunBase;
class TdxSimplePieceTable;
class TdxTextColors;
class TdxTextRunBase;
enum class TdxImageSizeMode : uint8_t;
enum class TdxResizingShadowDisplayMode : uint8_t;
enum class TdxRichEditStrikeoutType : uint8_t;
enum class TdxRichEditUnderlineType : uint8_t;

// How deep a layout position or a hit test reached.
enum class TdxDocumentLayoutDetailsLevel : int32_t {
  None = -1,
  Page = 0,
  PageArea = 1,
  Column = 2,
  TableRow = 3,
  TableCell = 4,
  Row = 5,
  Box = 6,
  Character = 7
};

// The bits of a hit-test request that ask for an exact hit at one level.
namespace TdxHitTestAccuracy {
constexpr uint32_t ExactPage = 1;
constexpr uint32_t ExactPageArea = 2;
constexpr uint32_t ExactColumn = 4;
constexpr uint32_t ExactRow = 8;
constexpr uint32_t ExactBox = 16;
constexpr uint32_t ExactCharacter = 32;
constexpr uint32_t ExactTableRow = 64;
constexpr uint32_t ExactTableCell = 128;
} // namespace TdxHitTestAccuracy

class TdxBoxBase : public TdxReferencedObject {
public:
  TdxBoxBase() = default;

  // Boxes, rows and the other small layout objects live in the box storage
  // (see BoxStorage.h); under the address and thread checkers on the heap,
  // so that the checkers see each of them.
  static void* operator new(size_t ASize);
  static void operator delete(void* AObject, size_t ASize) noexcept;

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  // Floating objects and frames have bounds of their own here.
  virtual TRect ActualSizeBounds() const { return FBounds; }
  virtual TdxDocumentLayoutDetailsLevel GetDetailsLevel() const = 0;
  virtual TdxFormatterPosition EndPos() const = 0;
  virtual uint32_t HitTestAccuracy() const = 0;
  virtual TdxFormatterPosition StartPos() const = 0;
  virtual void SetEndPos(const TdxFormatterPosition& AValue) = 0;
  virtual void SetStartPos(const TdxFormatterPosition& AValue) = 0;
  virtual TdxFormatterPosition GetFirstFormatterPosition() const = 0;
  virtual TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const = 0;
  virtual TdxFormatterPosition GetLastFormatterPosition() const = 0;
  virtual TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const = 0;
  // Down by ADeltaY (up when negative), with whatever the box holds.
  virtual void MoveVertically(int32_t ADeltaY);
  virtual TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const = 0;
  virtual bool IsLineBreak() const = 0;
  virtual bool IsSpaceBox() const = 0;
  virtual bool IsNotWhiteSpaceBox() const = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsInlinePicture() const { return false; }
  virtual bool IsHyperlinkSupported() const { return true; }

protected:
  TRect FBounds;
};

class TdxBox : public TdxBoxBase {
public:
  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::Box;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactBox; }
  bool IsSpaceBox() const override { return false; }

  // Justification stretches exactly the boxes that answer true.
  virtual bool HasSpaceBox() const { return false; }
  // The width a space has before justification; other boxes have none.
  virtual int32_t GetMinWidth() const { return 0; }
  virtual void SetMinWidth(int32_t) {}
  virtual bool IsColumnBreakBox() const { return false; }
  virtual bool IsPageBreakBox() const { return false; }
  virtual bool IsSectionMarkBox() const { return false; }
  virtual bool IsTabSpaceBox() const { return false; }
  // A new, empty box of the same class; none for a class that makes none.
  virtual RefPtr<TdxBox> CreateBox() const { return nullptr; }
  virtual void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) = 0;
  virtual std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) = 0;
  virtual String GetText(TdxSimplePieceTable* APieceTable) const = 0;
  // Adds ADelta to the run index of every position the box holds.
  virtual void OffsetRunIndices(int32_t ADelta) = 0;
  // The model position of a formatter position of this box's paragraph.
  virtual TdxDocumentModelPosition GetDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                       const TdxFormatterPosition& APos) const;
  // The same for a box of the run ARunIndex, without the box: rows whose
  // boxes are packed answer their first and last positions by it.
  static TdxDocumentModelPosition RunDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                      int32_t ARunIndex,
                                                      const TdxFormatterPosition& APos);
  virtual TdxAlphaColor GetUnderlineColorCore(TdxSimplePieceTable* APieceTable) const;
  virtual TdxAlphaColor GetStrikeoutColorCore(TdxSimplePieceTable* APieceTable) const;
  virtual TdxRichEditUnderlineType GetFontUnderlineType(TdxSimplePieceTable* APieceTable) const;
  virtual TdxRichEditStrikeoutType GetFontStrikeoutType(TdxSimplePieceTable* APieceTable) const;
  // The colours to paint with: automatic text by the back colour, which is
  // the run's own unless empty or transparent, then ABackColor's.
  virtual TdxAlphaColor GetActualForeColor(TdxSimplePieceTable* APieceTable,
                                           const TdxTextColors& ATextColors,
                                           TdxAlphaColor ABackColor) const;
  TdxAlphaColor GetActualUnderlineColor(TdxSimplePieceTable* APieceTable,
                                        const TdxTextColors& ATextColors,
                                        TdxAlphaColor ABackColor) const;
  TdxAlphaColor GetActualStrikeoutColor(TdxSimplePieceTable* APieceTable,
                                        const TdxTextColors& ATextColors,
                                        TdxAlphaColor ABackColor) const;
  virtual bool UseAscentAndDescentFromFontInfo() const { return true; }
  // The font the box is measured and drawn with: its run's from the model's
  // font cache.
  virtual TdxFontInfo* GetFontInfo(TdxSimplePieceTable* APieceTable) const;
  // The font's metrics; the base ones are those of the font before
  // subscript or superscript scaling.
  virtual int32_t CalcAscentAndFree(TdxSimplePieceTable* APieceTable) const;
  virtual int32_t CalcBaseAscentAndFree(TdxSimplePieceTable* APieceTable) const;
  virtual int32_t CalcDescent(TdxSimplePieceTable* APieceTable) const;
  virtual int32_t CalcBaseDescent(TdxSimplePieceTable* APieceTable) const;

protected:
  static TdxDocumentModelPosition RunDocumentPosition(TdxSimplePieceTable* APieceTable,
                                                      TdxRunBase* ARun,
                                                      const TdxFormatterPosition& APos);
  // The box's run as a text run; the internal error for any other run.
  TdxTextRunBase* GetTextRun(TdxSimplePieceTable* APieceTable) const;
};

// A box of one character.
class TdxSinglePositionBox : public TdxBox {
public:
  TdxFormatterPosition StartPos() const override { return FPos; }
  TdxFormatterPosition EndPos() const override { return FPos; }
  void SetStartPos(const TdxFormatterPosition& AValue) override { FPos = AValue; }
  void SetEndPos(const TdxFormatterPosition& AValue) override { FPos = AValue; }
  TdxFormatterPosition GetFirstFormatterPosition() const override { return FPos; }
  TdxFormatterPosition GetLastFormatterPosition() const override { return FPos; }
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable* APieceTable) const override;
  void OffsetRunIndices(int32_t ADelta) override { FPos.OffsetRunIndex(ADelta); }

protected:
  TdxFormatterPosition FPos;
};

// A box of consecutive characters of one run (never two runs).
class TdxMultiPositionBox : public TdxBox {
public:
  TdxFormatterPosition StartPos() const override { return FStartPos; }
  TdxFormatterPosition EndPos() const override { return FEndPos; }
  void SetStartPos(const TdxFormatterPosition& AValue) override { FStartPos = AValue; }
  void SetEndPos(const TdxFormatterPosition& AValue) override { FEndPos = AValue; }
  TdxFormatterPosition GetFirstFormatterPosition() const override { return StartPos(); }
  TdxFormatterPosition GetLastFormatterPosition() const override { return EndPos(); }
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable* APieceTable) const override;
  void OffsetRunIndices(int32_t ADelta) override;

protected:
  TdxFormatterPosition FEndPos;
  TdxFormatterPosition FStartPos;
};

// The base of rows, columns, page areas and pages, which take their
// positions from what they hold. Such a container is a visible,
// non-blank box and has no text of its own: making a box like it or asking
// for its run or text is an internal error.
class TdxNoPositionBox : public TdxBox {
public:
  TdxFormatterPosition StartPos() const override { return {}; }
  TdxFormatterPosition EndPos() const override { return {}; }
  void SetStartPos(const TdxFormatterPosition&) override {}
  void SetEndPos(const TdxFormatterPosition&) override {}
  void OffsetRunIndices(int32_t) override {}
  bool IsVisible() const override { return true; }
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  RefPtr<TdxBox> CreateBox() const override;
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable* APieceTable) const override;
};

// ---- Text --------------------------------------------------------------------------

class TdxTextBox : public TdxMultiPositionBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxSpecialTextBox : public TdxTextBox {
public:
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
};

// The hyphen the row pass adds where it breaks a word.
class TdxHyphenBox : public TdxTextBox {
public:
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
  String GetText(TdxSimplePieceTable*) const override { return u"-"; }
};

class TdxInlinePictureBox : public TdxSinglePositionBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  bool IsInlinePicture() const override { return true; }
  // A picture stands on the base line: all of it is ascent.
  int32_t CalcAscentAndFree(TdxSimplePieceTable*) const override { return FBounds.Height(); }
  int32_t CalcBaseAscentAndFree(TdxSimplePieceTable*) const override { return FBounds.Height(); }
  int32_t CalcDescent(TdxSimplePieceTable*) const override { return 0; }
  int32_t CalcBaseDescent(TdxSimplePieceTable*) const override { return 0; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

  // The picture of the run; none when the run holds no picture.
  virtual TdxOfficeImageReference* GetImageCore(TdxRunBase* ARun, bool AReadOnly) const;
  TdxOfficeImageReference* GetImage(TdxSimplePieceTable* APieceTable, bool AReadOnly) const;
  // StretchImage and Content for runs that are not inline pictures.
  TdxImageSizeMode GetSizing(TdxSimplePieceTable* APieceTable) const;
  TdxResizingShadowDisplayMode GetResizingShadowDisplayMode(TdxSimplePieceTable* APieceTable) const;
};

// ---- Marks -------------------------------------------------------------------------

// One character shown by a mark glyph when formatting marks are displayed.
class TdxSingleCharacterMarkBox : public TdxSinglePositionBox {
public:
  virtual Char GetMarkCharacter() const = 0;
  // The run's font, or the document's default font when the run's font
  // cannot draw the mark glyph.
  TdxFontInfo* GetFontInfo(TdxSimplePieceTable* APieceTable) const override;
};

// A run of characters shown by a mark glyph each.
class TdxCharacterMarkBox : public TdxMultiPositionBox {
public:
  bool IsVisible() const override { return true; }
  virtual Char GetMarkCharacter() const = 0;
  // As a single mark's.
  TdxFontInfo* GetFontInfo(TdxSimplePieceTable* APieceTable) const override;

protected:
  TRect FTightBounds;
};

class TdxLineBreakBox : public TdxSingleCharacterMarkBox {
public:
  bool IsLineBreak() const override { return true; }
  bool IsSpaceBox() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return false; }
  Char GetMarkCharacter() const override { return u'\x2190'; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxSeparatorBox : public TdxSingleCharacterMarkBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return false; }
  bool IsVisible() const override { return false; }
  Char GetMarkCharacter() const override { return u'|'; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxParagraphMarkBox : public TdxSingleCharacterMarkBox {
public:
  bool IsLineBreak() const override { return true; }
  bool IsSpaceBox() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return false; }
  Char GetMarkCharacter() const override { return u'\x00B6'; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
};

// A single space.
class TdxSingleSpaceBox : public TdxSingleCharacterMarkBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsSpaceBox() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return false; }
  bool IsVisible() const override { return false; }
  bool HasSpaceBox() const override { return true; }
  int32_t GetMinWidth() const override { return FMinWidth; }
  void SetMinWidth(int32_t AValue) override { FMinWidth = AValue; }
  Char GetMarkCharacter() const override { return u'\x00B7'; }
  TdxSingleSpaceBox* Box() { return this; }
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  int32_t FMinWidth = 0;
};

// Consecutive spaces.
class TdxSpaceBoxa : public TdxCharacterMarkBox {
public:
  bool IsLineBreak() const override { return false; }
  bool IsSpaceBox() const override { return true; }
  bool IsNotWhiteSpaceBox() const override { return false; }
  bool IsVisible() const override { return false; }
  bool HasSpaceBox() const override { return true; }
  int32_t GetMinWidth() const override { return FMinWidth; }
  void SetMinWidth(int32_t AValue) override { FMinWidth = AValue; }
  Char GetMarkCharacter() const override { return u'\x00B7'; }
  const TRect& TightBounds() const { return FTightBounds; }
  void SetTightBounds(const TRect& AValue) { FTightBounds = AValue; }
  void MoveVertically(int32_t ADeltaY) override;
  RefPtr<TdxBox> CreateBox() const override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  int32_t FMinWidth = 0;
};

// One character of a detail row, built on demand for the caret and for hit
// tests down to characters.
class TdxCharacterBox : public TdxMultiPositionBox {
public:
  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::Character;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactCharacter; }
  bool IsLineBreak() const override { return false; }
  bool IsNotWhiteSpaceBox() const override { return true; }
  bool IsVisible() const override { return true; }
  const TRect& TightBounds() const { return FTightBounds; }
  void SetTightBounds(const TRect& AValue) { FTightBounds = AValue; }
  void MoveVertically(int32_t ADeltaY) override;
  RefPtr<TdxBox> CreateBox() const override;
  // Detail rows draw nothing of their own.
  void ExportTo(IdxSimpleDocumentLayoutExporter*) override {}
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
  // A new box with the same bounds, tight bounds and positions; none for
  // none.
  static RefPtr<TdxCharacterBox> Clone(const TdxCharacterBox* ABox);

private:
  TRect FTightBounds;
};

} // namespace zendrel

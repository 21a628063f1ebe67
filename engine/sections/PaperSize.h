// Paper kinds and their fixed sizes, and the conversion between a kind and a
// page size in both directions. Sizes are twips, portrait (width first).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;

// Ordinals are stored in documents: append only. Custom and the two
// reserved kinds have no size.
enum class TdxRichEditPaperKind : uint8_t {
  Custom,
  Letter,
  LetterSmall,
  Tabloid,
  Ledger,
  Legal,
  Statement,
  Executive,
  A3,
  A4,
  A4Small,
  A5,
  B4,
  B5,
  Folio,
  Quarto,
  Standard10x14,
  Standard11x17,
  Note,
  Number9Envelope,
  Number10Envelope,
  Number11Envelope,
  Number12Envelope,
  Number14Envelope,
  CSheet,
  DSheet,
  ESheet,
  DLEnvelope,
  C5Envelope,
  C3Envelope,
  C4Envelope,
  C6Envelope,
  C65Envelope,
  B4Envelope,
  B5Envelope,
  B6Envelope,
  ItalyEnvelope,
  MonarchEnvelope,
  PersonalEnvelope,
  USStandardFanfold,
  GermanStandardFanfold,
  GermanLegalFanfold,
  IsoB4,
  JapanesePostcard,
  Standard9x11,
  Standard10x11,
  Standard15x11,
  InviteEnvelope,
  Reserved_48,
  Reserved_49,
  LetterExtra,
  LegalExtra,
  TabloidExtra,
  A4Extra,
  LetterTransverse,
  A4Transverse,
  LetterExtraTransverse,
  APlus,
  BPlus,
  LetterPlus,
  A4Plus,
  A5Transverse,
  B5Transverse,
  A3Extra,
  A5Extra,
  B5Extra,
  A2,
  A3Transverse,
  A3ExtraTransverse,
  JapaneseDoublePostcard,
  A6,
  JapaneseEnvelopeKakuNumber2,
  JapaneseEnvelopeKakuNumber3,
  JapaneseEnvelopeChouNumber3,
  JapaneseEnvelopeChouNumber4,
  LetterRotated,
  A3Rotated,
  A4Rotated,
  A5Rotated,
  B4JisRotated,
  B5JisRotated,
  JapanesePostcardRotated,
  JapaneseDoublePostcardRotated,
  A6Rotated,
  JapaneseEnvelopeKakuNumber2Rotated,
  JapaneseEnvelopeKakuNumber3Rotated,
  JapaneseEnvelopeChouNumber3Rotated,
  JapaneseEnvelopeChouNumber4Rotated,
  B6Jis,
  B6JisRotated,
  Standard12x11,
  JapaneseEnvelopeYouNumber4,
  JapaneseEnvelopeYouNumber4Rotated,
  Prc16K,
  Prc32K,
  Prc32KBig,
  PrcEnvelopeNumber1,
  PrcEnvelopeNumber2,
  PrcEnvelopeNumber3,
  PrcEnvelopeNumber4,
  PrcEnvelopeNumber5,
  PrcEnvelopeNumber6,
  PrcEnvelopeNumber7,
  PrcEnvelopeNumber8,
  PrcEnvelopeNumber9,
  PrcEnvelopeNumber10,
  Prc16KRotated,
  Prc32KRotated,
  Prc32KBigRotated,
  PrcEnvelopeNumber1Rotated,
  PrcEnvelopeNumber2Rotated,
  PrcEnvelopeNumber3Rotated,
  PrcEnvelopeNumber4Rotated,
  PrcEnvelopeNumber5Rotated,
  PrcEnvelopeNumber6Rotated,
  PrcEnvelopeNumber7Rotated,
  PrcEnvelopeNumber8Rotated,
  PrcEnvelopeNumber9Rotated,
  PrcEnvelopeNumber10Rotated,
};

// The kinds a command or dialog offers, in the order offered.
using TdxPaperKindList = std::vector<TdxRichEditPaperKind>;

// Stateless: class functions only.
class TdxPaperSizeCalculator {
public:
  TdxPaperSizeCalculator() = delete;

  // The size of the kind; the kinds without a size (and values outside the
  // enumeration) give the Letter size.
  static TSize CalculatePaperSize(TdxRichEditPaperKind APaperKind);
  // The first kind, in ascending order, whose size matches ASize within
  // ATolerance on each side; ADefaultValue when none does. A zero side
  // gives ABadSizeDefaultValue. Sides are not swapped: pass the portrait
  // size.
  static TdxRichEditPaperKind CalculatePaperKind(TSize ASize, TdxRichEditPaperKind ADefaultValue,
                                                 int32_t ATolerance,
                                                 TdxRichEditPaperKind ABadSizeDefaultValue);
  // Exact match; ADefaultValue also for a zero side.
  static TdxRichEditPaperKind CalculatePaperKind(TSize ASize, TdxRichEditPaperKind ADefaultValue);
};

} // namespace zendrel

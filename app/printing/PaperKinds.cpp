/*
 * Turns a paper-kind code and a measured sheet into a Qt page size. The code picks a candidate
 * from a table kept in code order, and the candidate's own measures are then checked against the
 * sheet in 1/300 inch. Its id is returned when both sides agree within the tolerance. A code
 * outside the table, an entry without a standard size or a mismatch ends in a custom size built
 * from the sheet's measures.
 */
#include "app/printing/PaperKinds.h"

#include <QtCore/QSizeF>
#include <QtGui/QPageSize>
#include <array>
#include <cstdlib>

namespace zendrel {

namespace {

using P = QPageSize::PageSizeId;
// No standard size: the sheet's own measures.
constexpr P NoPaperSize = QPageSize::Custom;

// Codes 1-118 in order; rotated and transverse codes name their upright sheet.
constexpr std::array<P, 118> PaperKindPageSizes = {
    P::Letter,
    P::LetterSmall,
    P::Tabloid,
    P::Ledger,
    P::Legal,
    P::Statement,
    P::Executive,
    P::A3,
    P::A4,
    P::A4Small,
    P::A5,
    P::JisB4,
    P::JisB5,
    P::Folio,
    P::Quarto,
    P::Imperial10x14,
    P::Tabloid,
    P::Note,
    P::Envelope9,
    P::Envelope10,
    P::Envelope11,
    P::Envelope12,
    P::Envelope14,
    P::AnsiC,
    P::AnsiD,
    P::AnsiE,
    P::EnvelopeDL,
    P::EnvelopeC5,
    P::EnvelopeC3,
    P::EnvelopeC4,
    P::EnvelopeC6,
    P::EnvelopeC65,
    P::EnvelopeB4,
    P::EnvelopeB5,
    P::EnvelopeB6,
    P::EnvelopeItalian,
    P::EnvelopeMonarch,
    P::EnvelopePersonal,
    P::FanFoldUS,
    P::FanFoldGerman,
    P::FanFoldGermanLegal,
    P::B4,
    P::Postcard,
    P::Imperial9x11,
    P::Imperial10x11,
    P::Imperial15x11,
    P::EnvelopeInvite,
    NoPaperSize,
    NoPaperSize,
    P::LetterExtra,
    P::LegalExtra,
    P::TabloidExtra,
    P::A4Extra,
    P::Letter,
    P::A4,
    P::LetterExtra,
    P::SuperA,
    P::SuperB,
    P::LetterPlus,
    P::A4Plus,
    P::A5,
    P::JisB5,
    P::A3Extra,
    P::A5Extra,
    P::B5Extra,
    P::A2,
    P::A3,
    P::A3Extra,
    P::DoublePostcard,
    P::A6,
    P::EnvelopeKaku2,
    P::EnvelopeKaku3,
    P::EnvelopeChou3,
    P::EnvelopeChou4,
    P::Letter,
    P::A3,
    P::A4,
    P::A5,
    P::JisB4,
    P::JisB5,
    P::Postcard,
    P::DoublePostcard,
    P::A6,
    P::EnvelopeKaku2,
    P::EnvelopeKaku3,
    P::EnvelopeChou3,
    P::EnvelopeChou4,
    P::JisB6,
    P::JisB6,
    P::Imperial12x11,
    P::EnvelopeYou4,
    P::EnvelopeYou4,
    P::Prc16K,
    P::Prc32K,
    P::Prc32KBig,
    P::EnvelopePrc1,
    P::EnvelopePrc2,
    P::EnvelopePrc3,
    P::EnvelopePrc4,
    P::EnvelopePrc5,
    P::EnvelopePrc6,
    P::EnvelopePrc7,
    P::EnvelopePrc8,
    P::EnvelopePrc9,
    P::EnvelopePrc10,
    P::Prc16K,
    P::Prc32K,
    P::Prc32KBig,
    P::EnvelopePrc1,
    P::EnvelopePrc2,
    P::EnvelopePrc3,
    P::EnvelopePrc4,
    P::EnvelopePrc5,
    P::EnvelopePrc6,
    P::EnvelopePrc7,
    P::EnvelopePrc8,
    P::EnvelopePrc9,
    P::EnvelopePrc10,
};

// A millimetre in 1/300 inch, about: a sheet stored in twips and
// converted back differs from the standard by a fraction of it.
constexpr int32_t SizeTolerance = 12;

} // namespace

QPageSize PageSizeOfPaperKind(int32_t APaperKind, int32_t AWidth, int32_t AHeight) {
  const QSizeF inches(AWidth / 300.0, AHeight / 300.0);
  // Codes start at 1 and the array at 0, so code 9 reads element 8, which is A4. Zero, negative
  // codes and codes above 118 skip the table.
  if (APaperKind >= 1 && APaperKind <= int32_t(PaperKindPageSizes.size())) {
    const P id = PaperKindPageSizes[size_t(APaperKind - 1)];
    if (id != NoPaperSize) {
      const QSizeF standard = QPageSize::size(id, QPageSize::Inch);
      // The standard size is rounded to whole 1/300 inch before comparing. Letter, 8.5 x 11
      // inches, becomes 2550 x 3300, so a 2540 x 3310 sheet still counts as Letter, while a width
      // of 2530 is 20 off and gets a custom size.
      if (std::abs(int32_t(standard.width() * 300 + 0.5) - AWidth) <= SizeTolerance &&
          std::abs(int32_t(standard.height() * 300 + 0.5) - AHeight) <= SizeTolerance)
        return QPageSize(id);
    }
  }
  // ExactMatch keeps Qt from snapping a nearly standard sheet to the standard size, so the
  // measures passed in are kept.
  return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace zendrel

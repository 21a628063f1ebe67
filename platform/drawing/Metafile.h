// The part of WMF and EMF metafiles a document picture needs to be seen:
// bitmaps, polygons and polylines and text, with the pens, brushes, fonts
// and window mapping they use. Both formats are read into one list of
// records; the player draws that list, and the converter writes it as WMF
// for writers that only take WMF. Every length and count is checked
// against the bytes before it is used; records outside the subset are
// skipped, and a picture with nothing the player can draw (bad bytes
// included) shows a placeholder instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;

struct TMetafileRecord {
  enum class TKind : uint8_t {
    WindowOrg,
    WindowExt,
    CreatePen,
    CreateBrush,
    CreateFont,
    // An object outside the subset that still takes a slot.
    CreateOther,
    Select,
    Delete,
    TextColor,
    // Where a text's reference point lies on it (Style: the text-align
    // flags, horizontal 0 left, 2 right, 6 centre; vertical 0 top, 8
    // bottom, 24 baseline).
    TextAlign,
    Polygon,
    Polyline,
    Text,
    Bitmap,
    // A rectangle (Bounds) filled as a pattern blit fills it: with the
    // selected brush, or with Color for an operation that sets its own
    // (Style 1: black or white).
    PatternFill,
    // A drawing record outside the subset.
    Other
  };
  TKind Kind = TKind::Other;
  // The object's handle for create, select and delete; stock objects of
  // EMF have the top bit set.
  uint32_t Object = 0;
  TPoint Point;
  std::vector<TPoint> Points;
  TdxAlphaColor Color = 0xFF000000;
  // Pen: 5 draws nothing; brush: 1 fills nothing.
  int32_t Style = 0;
  int32_t Width = 0;
  int32_t FontHeight = 0;
  int32_t FontWeight = 400;
  bool FontItalic = false;
  String Text;
  TRect Bounds;
  // A device-independent bitmap: info header, colours, pixels.
  std::vector<uint8_t> Dib;
};

struct TMetafile {
  bool Valid = false;
  // The logical rectangle shown when the records set no window.
  TRect Window;
  // Hundredths of a millimetre; empty when the header states none.
  TSize PhysicalSize;
  std::vector<TMetafileRecord> Records;
};

// The records of WMF (with or without the placeable header) or EMF bytes;
// Valid false when the bytes are neither. Reading stops at the first
// record that does not fit the bytes.
TMetafile ReadMetafile(const std::vector<uint8_t>& ABytes);

// The metafile stretched over a new transparent picture of ASize pixels,
// or the placeholder when nothing of it could be drawn; nil for a size no
// picture can have.
std::unique_ptr<Bitmap> PlayMetafile(const std::vector<uint8_t>& ABytes, TSize ASize);

// A grey frame with a cross: a picture that cannot be shown.
void DrawMetafilePlaceholder(Bitmap& ATarget);

// WMF bytes drawing what the player draws of the EMF bytes (with a
// placeable header giving their size). Coordinates beyond 16 bits are
// clamped. Bytes that are no EMF raise EConvertError.
std::vector<uint8_t> ConvertEmfToWmf(const std::vector<uint8_t>& AEmf);

} // namespace zendrel

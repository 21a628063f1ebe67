/*
 * Turns WMF and EMF bytes into one shared list of drawing records, plays that list onto a bitmap,
 * and writes the records of an EMF out again as a WMF. Both readers fill the same record type, so
 * the player and the writer need not know which format a record came from. Records depend on the
 * ones before them (window, pen position, created and selected objects), so they must be handled
 * in file order. Playing counts what it drew, and a picture from which nothing could be drawn gets
 * a crossed box instead. Sizes and offsets in the input are checked against the bytes at hand
 * before use.
 */
#include "platform/drawing/Metafile.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"

namespace zendrel {

namespace {

// The first four bytes of a placeable WMF, read little-endian. ReadWmf tells the two kinds of WMF
// apart by it and TWmfWriter puts it at the front of its output.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
// The characters " EMF" read as a little-endian number; they stand at offset 40 of an EMF header.
constexpr uint32_t EmfSignature = 0x464D4520;

// A cursor over bytes whose first failure sticks: every read after it
// gives 0.
class TReader {
public:
  // The bytes are not copied, so they must outlive the reader.
  TReader(const uint8_t* AData, size_t ASize) : FData(AData), FSize(ASize) {}
  bool Ok() const { return FOk; }
  size_t Pos() const { return FPos; }
  // This is what makes a failure stick: once FOk is false nothing is left, so any later read of
  // one byte or more fails too and moves nothing.
  size_t Left() const { return FOk ? FSize - FPos : 0; }
  bool Has(size_t ACount) const { return Left() >= ACount; }
  // A position equal to the size is valid and means the end. A failed seek leaves the position
  // where it was, and a good seek after a failure does not clear the failure.
  void Seek(size_t APos) {
    if (APos > FSize)
      FOk = false;
    else
      FPos = APos;
  }
  void Skip(size_t ACount) { Seek(FPos + ACount); }
  uint8_t U8() { return uint8_t(Read(1)); }
  uint16_t U16() { return uint16_t(Read(2)); }
  int16_t I16() { return int16_t(U16()); }
  uint32_t U32() { return uint32_t(Read(4)); }
  int32_t I32() { return int32_t(U32()); }
  // The count is checked before the vector is made, so a huge count from a broken file costs no
  // memory. A count of 0 gives an empty vector and is no failure.
  std::vector<uint8_t> Bytes(size_t ACount) {
    if (!Has(ACount)) {
      FOk = false;
      return {};
    }
    std::vector<uint8_t> result(FData + FPos, FData + FPos + ACount);
    FPos += ACount;
    return result;
  }

private:
  // Puts the bytes together lowest first, whatever the machine's own order: 34 12 becomes 0x1234.
  // A read that does not fit whole takes nothing, rather than giving part of a value.
  uint64_t Read(size_t ACount) {
    if (!Has(ACount)) {
      FOk = false;
      return 0;
    }
    uint64_t result = 0;
    for (size_t i = 0; i < ACount; ++i)
      result |= uint64_t(FData[FPos + i]) << (8 * i);
    FPos += ACount;
    return result;
  }

  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
  bool FOk = true;
};

// A COLORREF holds red in its lowest byte and blue in its third, the reverse of ARGB, so the two
// are swapped: 0x000000FF (red) becomes 0xFFFF0000. The top byte is dropped and the result is
// opaque.
TdxAlphaColor FromColorRef(uint32_t AColorRef) {
  return 0xFF000000u | (AColorRef & 0xFF) << 16 | (AColorRef & 0xFF00) | (AColorRef >> 16 & 0xFF);
}

// The reverse of FromColorRef. The alpha is lost, as a COLORREF has no place for it.
uint32_t ToColorRef(TdxAlphaColor AColor) {
  return (AColor >> 16 & 0xFF) | (AColor & 0xFF00) | (AColor & 0xFF) << 16;
}

using TKind = TMetafileRecord::TKind;

TMetafileRecord Record(TKind AKind) {
  TMetafileRecord result;
  result.Kind = AKind;
  return result;
}

// ---- WMF ----------------------------------------------------------------------------

// WMF objects take the lowest free slot when created.
class TWmfSlots {
public:
  // A WMF create record does not say its object's number; it follows from this rule alone. With 0,
  // 1 and 2 taken and 1 freed, the next object gets 1 and the one after it 3. ReadWmfRecord and
  // TWmfWriter share the class so that both number objects alike.
  uint32_t Take() {
    for (size_t i = 0; i < FUsed.size(); ++i)
      if (!FUsed[i]) {
        FUsed[i] = true;
        return uint32_t(i);
      }
    FUsed.push_back(true);
    return uint32_t(FUsed.size() - 1);
  }
  // A number that was never given out is ignored, as a file may delete any number it likes.
  void Free(uint32_t ASlot) {
    if (ASlot < FUsed.size())
      FUsed[ASlot] = false;
  }

private:
  std::vector<bool> FUsed;
};

// What reading WMF records keeps from one record to the next.
struct TWmfState {
  TWmfSlots Slots;
  // Where MOVETO put the pen and LINETO starts.
  TPoint PenPosition;
};

// Stops at the first zero byte, since font names are padded with zeros. Latin-1 bytes equal their
// Unicode code points, so widening each byte is the whole conversion.
String Latin1(const std::vector<uint8_t>& ABytes) {
  String result;
  for (uint8_t byte : ABytes) {
    if (byte == 0)
      break;
    result += char16_t(byte);
  }
  return result;
}

// All or nothing: when the points do not all fit, none is added and the reader stays where it was
// without failing. This also keeps an overstated count from running a long loop.
void ReadPoints16(TReader& AReader, size_t ACount, std::vector<TPoint>& APoints) {
  if (!AReader.Has(ACount * 4))
    return;
  for (size_t i = 0; i < ACount; ++i) {
    const int32_t x = AReader.I16();
    APoints.push_back(TPoint{x, AReader.I16()});
  }
}

void ReadPoints32(TReader& AReader, size_t ACount, std::vector<TPoint>& APoints) {
  if (!AReader.Has(ACount * 8))
    return;
  for (size_t i = 0; i < ACount; ++i) {
    const int32_t x = AReader.I32();
    APoints.push_back(TPoint{x, AReader.I32()});
  }
}

// A pattern blit's rectangle, or nothing for a raster operation other than
// the brush's copy and the plain black and white fills (the others mix in
// what lies beneath, which a picture drawn on its own does not have).
bool PatternFill(uint32_t AOperation, const TRect& ABounds, std::vector<TMetafileRecord>& AOut) {
  constexpr uint32_t PatCopy = 0x00F00021, Blackness = 0x00000042, Whiteness = 0x00FF0062;
  if (AOperation != PatCopy && AOperation != Blackness && AOperation != Whiteness)
    return false;
  TMetafileRecord r = Record(TKind::PatternFill);
  r.Bounds = ABounds;
  if (AOperation != PatCopy) {
    // Style 1 tells TPlayer and TWmfWriter to take the colour from the record. Without it the
    // brush selected at that moment paints the rectangle.
    r.Style = 1;
    r.Color = AOperation == Blackness ? 0xFF000000 : 0xFFFFFFFF;
  }
  AOut.push_back(r);
  return true;
}

// R covers the parameters of this one record, after its size and function number. WMF stores
// parameters last first, so Y comes before X and height before width. Missing parameters read as
// 0. The result is false for the end record only, which stops ReadWmf.
bool ReadWmfRecord(uint16_t AFunction, TReader& R, TWmfState& AState, TMetafile& AResult) {
  std::vector<TMetafileRecord>& out = AResult.Records;
  switch (AFunction) {
  case 0x020B:   // SETWINDOWORG
  case 0x020C: { // SETWINDOWEXT
    TMetafileRecord r = Record(AFunction == 0x020B ? TKind::WindowOrg : TKind::WindowExt);
    r.Point.Y = R.I16();
    r.Point.X = R.I16();
    out.push_back(r);
    break;
  }
  case 0x02FA: { // CREATEPENINDIRECT
    TMetafileRecord r = Record(TKind::CreatePen);
    r.Style = R.U16();
    r.Width = R.I16();
    // The pen's width is stored as a point whose Y has no meaning; it is read to reach the colour
    // behind it.
    R.I16();
    r.Color = FromColorRef(R.U32());
    r.Object = AState.Slots.Take();
    out.push_back(r);
    break;
  }
  case 0x02FC: { // CREATEBRUSHINDIRECT
    TMetafileRecord r = Record(TKind::CreateBrush);
    r.Style = R.U16();
    r.Color = FromColorRef(R.U32());
    r.Object = AState.Slots.Take();
    out.push_back(r);
    break;
  }
  case 0x02FB: { // CREATEFONTINDIRECT
    TMetafileRecord r = Record(TKind::CreateFont);
    r.FontHeight = R.I16();
    // Passes over width, escapement and orientation, 16 bits each. The seven bytes skipped further
    // down are the single-byte fields between the italic flag and the face name.
    R.Skip(6);
    r.FontWeight = R.I16();
    r.FontItalic = R.U8() != 0;
    R.Skip(7);
    // The name field has 32 bytes, but a record may end earlier. Asking for no more than is left
    // keeps Bytes from failing and losing a short name.
    r.Text = Latin1(R.Bytes(std::min<size_t>(32, R.Left())));
    r.Object = AState.Slots.Take();
    out.push_back(r);
    break;
  }
  case 0x00F7:   // CREATEPALETTE
  case 0x01F9:   // CREATEPATTERNBRUSH
  case 0x0142:   // DIBCREATEPATTERNBRUSH
  case 0x06FF: { // CREATEREGION
    // These objects are not drawn with, yet each must take its slot. If a palette came first and
    // took none, the pen after it would get 0 instead of 1, and the file's SELECTOBJECT 1 would
    // find nothing.
    TMetafileRecord r = Record(TKind::CreateOther);
    r.Object = AState.Slots.Take();
    out.push_back(r);
    break;
  }
  case 0x012D:   // SELECTOBJECT
  case 0x01F0: { // DELETEOBJECT
    TMetafileRecord r = Record(AFunction == 0x012D ? TKind::Select : TKind::Delete);
    r.Object = R.U16();
    // The slot is freed while reading, so that the next create record gets the number the file
    // expects.
    if (AFunction == 0x01F0)
      AState.Slots.Free(r.Object);
    out.push_back(r);
    break;
  }
  case 0x0209: { // SETTEXTCOLOR
    TMetafileRecord r = Record(TKind::TextColor);
    r.Color = FromColorRef(R.U32());
    out.push_back(r);
    break;
  }
  case 0x012E: { // SETTEXTALIGN
    TMetafileRecord r = Record(TKind::TextAlign);
    r.Style = R.U16();
    out.push_back(r);
    break;
  }
  case 0x0324:   // POLYGON
  case 0x0325: { // POLYLINE
    TMetafileRecord r = Record(AFunction == 0x0324 ? TKind::Polygon : TKind::Polyline);
    // A negative count becomes 0. The record is kept even without points; the player passes over
    // lines of fewer than two.
    ReadPoints16(R, size_t(std::max<int16_t>(R.I16(), 0)), r.Points);
    out.push_back(r);
    break;
  }
  case 0x0538: { // POLYPOLYGON
    // The counts of all polygons come first and their points follow in one run, so the counts have
    // to be collected before any point is read. Each polygon then becomes a record of its own.
    const uint16_t polygons = R.U16();
    std::vector<uint16_t> counts;
    // The test of Ok ends the loop soon after the data does, whatever number of polygons the
    // record claims.
    for (uint16_t i = 0; i < polygons && R.Ok(); ++i)
      counts.push_back(R.U16());
    for (uint16_t count : counts) {
      TMetafileRecord r = Record(TKind::Polygon);
      ReadPoints16(R, count, r.Points);
      out.push_back(r);
    }
    break;
  }
  case 0x0521: { // TEXTOUT
    TMetafileRecord r = Record(TKind::Text);
    const int16_t count = std::max<int16_t>(R.I16(), 0);
    r.Text = Latin1(R.Bytes(size_t(count)));
    // The string is padded to a whole 16-bit word: 5 characters take 6 bytes, and without this
    // skip the position behind it would be read one byte off.
    R.Skip(size_t(count) & 1);
    r.Point.Y = R.I16();
    r.Point.X = R.I16();
    out.push_back(r);
    break;
  }
  case 0x0A32: { // EXTTEXTOUT
    TMetafileRecord r = Record(TKind::Text);
    r.Point.Y = R.I16();
    r.Point.X = R.I16();
    const int16_t count = std::max<int16_t>(R.I16(), 0);
    // The flags for an opaque background (2) and for clipping (4) each mean that a rectangle of
    // four 16-bit values stands before the text.
    if (R.U16() & 0x0006)
      R.Skip(8);
    r.Text = Latin1(R.Bytes(size_t(count)));
    out.push_back(r);
    break;
  }
  // Moving the pen draws nothing, so no record is made; the position is kept for the next LINETO.
  case 0x0214: // MOVETO
    AState.PenPosition.Y = R.I16();
    AState.PenPosition.X = R.I16();
    break;
  // Each line becomes a polyline of two points and moves the pen to its end. After MOVETO (10,
  // 20), LINETO (30, 40) gives (10, 20)-(30, 40), and a further LINETO starts at (30, 40).
  case 0x0213: { // LINETO
    TMetafileRecord r = Record(TKind::Polyline);
    r.Points.push_back(AState.PenPosition);
    AState.PenPosition.Y = R.I16();
    AState.PenPosition.X = R.I16();
    r.Points.push_back(AState.PenPosition);
    out.push_back(r);
    break;
  }
  case 0x061D: { // PATBLT
    const uint32_t operation = R.U32();
    const int32_t height = R.I16(), width = R.I16(), top = R.I16(), left = R.I16();
    // Parameters that were cut short add no record at all, while an operation PatternFill does not
    // take is noted as Other.
    if (R.Ok() && !PatternFill(operation, TRect{left, top, left + width, top + height}, out))
      out.push_back(Record(TKind::Other));
    break;
  }
  case 0x0F43:   // STRETCHDIB
  case 0x0B41:   // DIBSTRETCHBLT
  case 0x0940: { // DIBBITBLT: the source's size is the destination's
    TMetafileRecord r = Record(TKind::Bitmap);
    R.U32();
    // Only STRETCHDIB has this extra word, which says how the colour table is meant.
    if (AFunction == 0x0F43)
      R.U16();
    // The source rectangle: DIBBITBLT states just its corner, the other two its size as well.
    R.Skip(AFunction == 0x0940 ? 4 : 8);
    const int32_t height = R.I16();
    const int32_t width = R.I16();
    const int32_t top = R.I16();
    const int32_t left = R.I16();
    r.Bounds = TRect{left, top, left + width, top + height};
    // What is left of the record is the packed DIB: header, colours and pixels in one piece, the
    // form DibToBmpFile takes.
    r.Dib = R.Bytes(R.Left());
    if (!r.Dib.empty())
      out.push_back(r);
    break;
  }
  case 0x0000:
    return false;
  // Most drawing functions have the bit 0x0400, as ELLIPSE (0x0418) does; ARC (0x0817) lacks it
  // and is named on its own. SAVEDC (0x001E) and the like leave no record.
  default:
    // Drawing records outside the subset; state records draw nothing.
    if ((AFunction & 0x0400) || AFunction == 0x0817)
      out.push_back(Record(TKind::Other));
    break;
  }
  return true;
}

// Valid is set once the header is accepted. A broken record later only ends the reading, and the
// records before it are kept. A file that starts with the placeable key has 22 more bytes in front
// of the ordinary header.
TMetafile ReadWmf(const std::vector<uint8_t>& ABytes) {
  TMetafile result;
  TReader R(ABytes.data(), ABytes.size());
  bool placeable = false;
  if (R.U32() == PlaceableKey) {
    placeable = true;
    R.U16();
    const int32_t left = R.I16(), top = R.I16(), right = R.I16(), bottom = R.I16();
    const int32_t inch = R.U16();
    // Four reserved bytes and the checksum.
    R.Skip(6);
    result.Window = TRect{left, top, right, bottom};
    // Hundredths of a millimetre, 2540 to the inch, the unit an EMF frame uses too: 960 units at
    // 96 to the inch give 25400.
    if (inch > 0)
      result.PhysicalSize = TSize{int32_t(int64_t(right - left) * 2540 / inch),
                                  int32_t(int64_t(bottom - top) * 2540 / inch)};
  } else {
    // A plain WMF has no such header; the four bytes just read belong to the ordinary one, which
    // is read again from the start.
    R.Seek(0);
  }
  const uint16_t type = R.U16();
  const uint16_t headerSize = R.U16();
  // Passes over the rest of the 18-byte header: version, file size, object count, largest record
  // and parameter count. Its size is stated in 16-bit words, hence the 9.
  R.Skip(14);
  if (!R.Ok() || (type != 1 && type != 2) || headerSize != 9)
    return result;
  result.Valid = true;
  TWmfState state;
  // A placeable header has already given the window. Otherwise the first SETWINDOWEXT gives it,
  // and later ones do not change it.
  bool windowSet = placeable;
  while (R.Has(6) && result.Records.size() < ReaderLimits::MetafileRecords) {
    const size_t start = R.Pos();
    const uint32_t words = R.U32();
    const uint16_t function = R.U16();
    // Sizes are in words and include the size and function fields, so 3 is the least. A smaller
    // one would keep the loop from moving on. The product is made in 64 bits so that a large size
    // cannot wrap round and pass.
    if (words < 3 || uint64_t(words) * 2 > ABytes.size() - start)
      break;
    const size_t end = start + size_t(words) * 2;
    // The parameters get a reader of their own that ends with the record, so a short record cannot
    // take values from the next one. For a size of 5 words it covers 4 bytes.
    TReader params(ABytes.data() + start + 6, end - start - 6);
    if (!ReadWmfRecord(function, params, state, result))
      break;
    if (!windowSet && !result.Records.empty() && result.Records.back().Kind == TKind::WindowExt) {
      const TMetafileRecord& ext = result.Records.back();
      result.Window = TRect{0, 0, ext.Point.X, ext.Point.Y};
      windowSet = true;
    }
    // Goes on from the stated size and not from what was read, so unknown records and unread
    // parameters are stepped over.
    R.Seek(end);
  }
  return result;
}

// ---- EMF ----------------------------------------------------------------------------

String Utf16(TReader& AReader, size_t ACount) {
  String result;
  if (!AReader.Has(ACount * 2))
    return result;
  for (size_t i = 0; i < ACount; ++i)
    result += char16_t(AReader.U16());
  return result;
}

// A 32-bit DIB whose fourth byte is its alpha (an alpha blend's source),
// given the header that says so to the decoder, which takes such pixels as
// opaque otherwise: an icon's transparent corners would show black.
void MarkDibAlpha(std::vector<uint8_t>& ADib) {
  TReader R(ADib.data(), ADib.size());
  const uint32_t headerSize = R.U32();
  R.Skip(10);
  const uint16_t bitCount = R.U16();
  const uint32_t compression = R.U32();
  // Only the 40-byte header with plain or BI_BITFIELDS pixels is rewritten; any other DIB stays as
  // it is.
  if (!R.Ok() || headerSize != 40 || bitCount != 32 || (compression != 0 && compression != 3))
    return;
  // Red, green and blue as BI_BITFIELDS gives them after the header, or
  // the plain layout's.
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  // Where the pixels start: right behind the header, or 12 bytes further when three colour masks
  // stand between.
  size_t pixels = 40;
  if (compression == 3) {
    R.Seek(40);
    for (uint32_t& mask : masks)
      mask = R.U32();
    if (!R.Ok())
      return;
    pixels = 52;
  }
  // The old fields keep their places in the longer header, so width, height and the rest carry
  // over; the new part starts as zeros.
  std::vector<uint8_t> header(ADib.begin(), ADib.begin() + 40);
  header.resize(108, 0);
  const auto put = [&header](size_t AAt, uint32_t AValue) {
    for (int i = 0; i < 4; ++i)
      header[AAt + i] = uint8_t(AValue >> (8 * i));
  };
  put(0, 108);
  put(16, 3);
  put(40, masks[0]);
  put(44, masks[1]);
  put(48, masks[2]);
  // The alpha mask is made of the bits no colour uses. With the plain layout that is 0xFF000000,
  // the fourth byte.
  put(52, ~(masks[0] | masks[1] | masks[2]));
  put(56, 0x73524742); // sRGB
  // The masks now lie inside the 108-byte header, so the pixels follow it directly. DibToBmpFile
  // relies on this: it allows for separate masks behind a 40-byte header only.
  header.insert(header.end(), ADib.begin() + pixels, ADib.end());
  ADib = std::move(header);
}

// ARecord points at the record's type field and ASize is its whole size, at least 8, which ReadEmf
// has checked. Offsets stored in a record count from that start, so text and bitmaps are read
// through a second reader over the whole record. APen carries the pen position from call to call.
// Coordinates come X first here, unlike in WMF.
void ReadEmfRecord(uint32_t AType, const uint8_t* ARecord, size_t ASize, TPoint& APen,
                   TMetafile& AResult) {
  TReader R(ARecord + 8, ASize - 8);
  std::vector<TMetafileRecord>& out = AResult.Records;
  switch (AType) {
  case 27: // MOVETOEX
    APen.X = R.I32();
    APen.Y = R.I32();
    break;
  case 54: { // LINETO
    TMetafileRecord r = Record(TKind::Polyline);
    r.Points.push_back(APen);
    APen.X = R.I32();
    APen.Y = R.I32();
    r.Points.push_back(APen);
    out.push_back(r);
    break;
  }
  case 76:    // BITBLT
  case 77:    // STRETCHBLT
  case 114: { // ALPHABLEND (an icon's picture): without a source bitmap the
              // first two are pattern blits with the brush
    R.Skip(16);
    const int32_t left = R.I32(), top = R.I32(), width = R.I32(), height = R.I32();
    // For ALPHABLEND this field is no raster operation but the blend function, which is looked at
    // further down for its alpha flag.
    const uint32_t operation = R.U32();
    // Passes over the source corner, the source's transform, and its background colour with the
    // colour table's usage.
    R.Skip(8 + 24 + 8);
    const uint32_t offInfo = R.U32(), sizeInfo = R.U32(), offBits = R.U32(), sizeBits = R.U32();
    if (!R.Ok())
      break;
    const TRect bounds{left, top, left + width, top + height};
    if (sizeInfo == 0) {
      // A blend without a source is sent straight to Other, because its blend function must not be
      // taken for a raster operation.
      if (AType == 114 || !PatternFill(operation, bounds, out))
        out.push_back(Record(TKind::Other));
      break;
    }
    TMetafileRecord r = Record(TKind::Bitmap);
    r.Bounds = bounds;
    // Header and pixels lie in two places of the record. They are joined into one packed DIB, and
    // the picture is dropped when either part reaches outside the record.
    TReader dib(ARecord, ASize);
    dib.Seek(offInfo);
    r.Dib = dib.Bytes(sizeInfo);
    dib.Seek(offBits);
    const std::vector<uint8_t> bits = dib.Bytes(sizeBits);
    if (dib.Ok() && !r.Dib.empty()) {
      r.Dib.insert(r.Dib.end(), bits.begin(), bits.end());
      constexpr uint32_t SourceAlpha = 0x01000000; // the blend's AC_SRC_ALPHA
      if (AType == 114 && (operation & SourceAlpha))
        MarkDibAlpha(r.Dib);
      out.push_back(r);
    }
    break;
  }
  case 9:    // SETWINDOWEXTEX
  case 10: { // SETWINDOWORGEX
    TMetafileRecord r = Record(AType == 10 ? TKind::WindowOrg : TKind::WindowExt);
    r.Point.X = R.I32();
    r.Point.Y = R.I32();
    out.push_back(r);
    break;
  }
  case 38: { // CREATEPEN
    TMetafileRecord r = Record(TKind::CreatePen);
    r.Object = R.U32();
    // The low four bits are the line style, 5 being the null pen; the bits above them tell of line
    // ends, joins and pen type and would spoil that comparison.
    r.Style = int32_t(R.U32() & 0xF);
    r.Width = R.I32();
    R.I32();
    r.Color = FromColorRef(R.U32());
    out.push_back(r);
    break;
  }
  case 95: { // EXTCREATEPEN
    TMetafileRecord r = Record(TKind::CreatePen);
    r.Object = R.U32();
    // Four fields about a pattern bitmap. The value read and dropped between width and colour is
    // the brush style.
    R.Skip(16);
    r.Style = int32_t(R.U32() & 0xF);
    r.Width = int32_t(R.U32());
    R.U32();
    r.Color = FromColorRef(R.U32());
    out.push_back(r);
    break;
  }
  case 39: { // CREATEBRUSHINDIRECT
    TMetafileRecord r = Record(TKind::CreateBrush);
    r.Object = R.U32();
    r.Style = int32_t(R.U32());
    r.Color = FromColorRef(R.U32());
    out.push_back(r);
    break;
  }
  case 82: { // EXTCREATEFONTINDIRECTW
    TMetafileRecord r = Record(TKind::CreateFont);
    r.Object = R.U32();
    r.FontHeight = R.I32();
    R.Skip(12);
    r.FontWeight = R.I32();
    r.FontItalic = R.U8() != 0;
    R.Skip(7);
    r.Text = Utf16(R, 32);
    // Cuts the name at its first zero: "Arial" followed by zeros is cut to 5 characters. When
    // there is none, find gives npos, the largest size, and min keeps the whole name.
    r.Text.resize(std::min(r.Text.size(), r.Text.find(u'\0')));
    out.push_back(r);
    break;
  }
  case 37:   // SELECTOBJECT
  case 40: { // DELETEOBJECT
    TMetafileRecord r = Record(AType == 37 ? TKind::Select : TKind::Delete);
    r.Object = R.U32();
    out.push_back(r);
    break;
  }
  case 22: { // SETTEXTALIGN
    TMetafileRecord r = Record(TKind::TextAlign);
    r.Style = int32_t(R.U32() & 0xFFFF);
    out.push_back(r);
    break;
  }
  case 24: { // SETTEXTCOLOR
    TMetafileRecord r = Record(TKind::TextColor);
    r.Color = FromColorRef(R.U32());
    out.push_back(r);
    break;
  }
  case 3:    // POLYGON
  case 4:    // POLYLINE
  case 86:   // POLYGON16
  case 87: { // POLYLINE16
    TMetafileRecord r = Record(AType == 3 || AType == 86 ? TKind::Polygon : TKind::Polyline);
    // The bounding rectangle, which drawing does not need.
    R.Skip(16);
    const uint32_t count = R.U32();
    if (AType >= 86)
      ReadPoints16(R, count, r.Points);
    else
      ReadPoints32(R, count, r.Points);
    out.push_back(r);
    break;
  }
  case 8:    // POLYPOLYGON
  case 91: { // POLYPOLYGON16
    R.Skip(16);
    const uint32_t polygons = R.U32();
    // The total of all points; the single counts that follow are enough.
    R.U32();
    std::vector<uint32_t> counts;
    // Ends with the data, so an overstated number of polygons adds no counts that were not there.
    for (uint32_t i = 0; i < polygons && R.Has(4); ++i)
      counts.push_back(R.U32());
    for (uint32_t count : counts) {
      TMetafileRecord r = Record(TKind::Polygon);
      if (AType == 91)
        ReadPoints16(R, count, r.Points);
      else
        ReadPoints32(R, count, r.Points);
      out.push_back(r);
    }
    break;
  }
  case 84: { // EXTTEXTOUTW
    TMetafileRecord r = Record(TKind::Text);
    // Passes over the bounds, the graphics mode and the two scales, to the text's reference point.
    R.Skip(28);
    r.Point.X = R.I32();
    r.Point.Y = R.I32();
    const uint32_t count = R.U32();
    const uint32_t offset = R.U32();
    TReader text(ARecord, ASize);
    text.Seek(offset);
    r.Text = Utf16(text, count);
    out.push_back(r);
    break;
  }
  case 81: { // STRETCHDIBITS
    TMetafileRecord r = Record(TKind::Bitmap);
    R.Skip(16);
    const int32_t left = R.I32(), top = R.I32();
    // The source rectangle. The destination's size comes only after the bitmap's offsets, apart
    // from its corner.
    R.Skip(16);
    const uint32_t offInfo = R.U32(), sizeInfo = R.U32(), offBits = R.U32(), sizeBits = R.U32();
    R.Skip(8);
    const int32_t width = R.I32(), height = R.I32();
    r.Bounds = TRect{left, top, left + width, top + height};
    TReader dib(ARecord, ASize);
    dib.Seek(offInfo);
    r.Dib = dib.Bytes(sizeInfo);
    dib.Seek(offBits);
    const std::vector<uint8_t> bits = dib.Bytes(sizeBits);
    if (dib.Ok() && !r.Dib.empty()) {
      r.Dib.insert(r.Dib.end(), bits.begin(), bits.end());
      out.push_back(r);
    }
    break;
  }
  // The ranges include numbers that have a case above, such as 3, 8 or 91; those never get here.
  default:
    // Drawing records outside the subset (shapes, paths, blits).
    if ((AType >= 2 && AType <= 8) || (AType >= 41 && AType <= 47) ||
        (AType >= 78 && AType <= 80) || (AType >= 85 && AType <= 92))
      out.push_back(Record(TKind::Other));
    break;
  }
}

// Valid depends on the header alone, as in ReadWmf: a damaged record ends the list but does not
// discard it.
TMetafile ReadEmf(const std::vector<uint8_t>& ABytes) {
  TMetafile result;
  TReader R(ABytes.data(), ABytes.size());
  const uint32_t type = R.U32();
  const uint32_t headerSize = R.U32();
  const int32_t left = R.I32(), top = R.I32(), right = R.I32(), bottom = R.I32();
  const int32_t frameLeft = R.I32(), frameTop = R.I32(), frameRight = R.I32(),
                frameBottom = R.I32();
  const uint32_t signature = R.U32();
  if (!R.Ok() || type != 1 || signature != EmfSignature || headerSize < 88 ||
      headerSize > ABytes.size())
    return result;
  result.Valid = true;
  // The header's bounds include their last row and column, hence the 1: left 0 and right 99 make a
  // window 100 wide.
  result.Window = TRect{left, top, right + 1, bottom + 1};
  // The frame is stated in hundredths of a millimetre already, so it needs no conversion.
  result.PhysicalSize = TSize{frameRight - frameLeft, frameBottom - frameTop};
  TPoint pen;
  for (size_t pos = headerSize;
       pos + 8 <= ABytes.size() && result.Records.size() < ReaderLimits::MetafileRecords;) {
    TReader header(ABytes.data() + pos, 8);
    const uint32_t recordType = header.U32();
    const uint32_t size = header.U32();
    // Record 14 is the end. A size below 8 would leave no room for type and size, and 0 would keep
    // the loop in place; ReadEmfRecord subtracts 8 from the size without a check of its own.
    if (size < 8 || size % 4 != 0 || size > ABytes.size() - pos || recordType == 14)
      break;
    ReadEmfRecord(recordType, ABytes.data() + pos, size, pen, result);
    pos += size;
  }
  return result;
}

// ---- Playing ------------------------------------------------------------------------

// A BMP file of a DIB, which the decoder reads; empty when the header does
// not fit.
std::vector<uint8_t> DibToBmpFile(const std::vector<uint8_t>& ADib) {
  TReader R(ADib.data(), ADib.size());
  const uint32_t headerSize = R.U32();
  // Width and height. The plane count follows, and further down 12 bytes are passed over: the
  // image size and the two resolutions.
  R.Skip(8);
  R.U16();
  const uint16_t bitCount = R.U16();
  const uint32_t compression = R.U32();
  R.Skip(12);
  const uint32_t colorsUsed = R.U32();
  if (!R.Ok() || headerSize < 12 || headerSize > ADib.size() || colorsUsed > 256)
    return {};
  // A colour count of 0 means the full table for pictures of up to 8 bits, 16 entries at 4 bits
  // and 256 at 8, and no table for deeper ones.
  uint64_t colors = colorsUsed ? colorsUsed : bitCount <= 8 ? (uint64_t(1) << bitCount) : 0;
  // The pixels lie behind the 14-byte file header, the DIB's header and the colours of 4 bytes
  // each. With a 40-byte header that is 54 for a 24-bit picture and 1078 for a full 8-bit table.
  uint64_t offset = 14 + uint64_t(headerSize) + colors * 4;
  if (compression == 3 && headerSize == 40)
    offset += 12;
  const uint64_t fileSize = 14 + ADib.size();
  if (offset > fileSize)
    return {};
  std::vector<uint8_t> file{'B', 'M'};
  // File size, reserved field and pixel offset, four bytes each, complete the 14-byte file header
  // begun with "BM".
  for (uint64_t value : {fileSize, uint64_t(0), offset})
    for (int i = 0; i < 4; ++i)
      file.push_back(uint8_t(value >> (8 * i)));
  file.insert(file.end(), ADib.begin(), ADib.end());
  return file;
}

// An object as its create record described it. Kind decides on selection whether it replaces the
// pen, the brush or the font.
struct TObject {
  TKind Kind = TKind::CreateOther;
  TMetafileRecord Values;
};

// Plays the records on a canvas whose world transform maps the window onto
// the picture.
class TPlayer {
public:
  // Both references are kept and must outlive the player. The window is just the starting value;
  // the file's own window records replace origin and extent while playing.
  TPlayer(TdxGraphics& AGraphics, const TMetafile& AMetafile, TSize ASize)
      : FGraphics(AGraphics), FMetafile(AMetafile),
        FSize(ASize), FOrg{AMetafile.Window.Left, AMetafile.Window.Top},
        FExt{AMetafile.Window.Width(), AMetafile.Window.Height()} {
    FPen.Kind = TKind::CreatePen;
    FBrush.Kind = TKind::CreateBrush;
    FBrush.Values.Color = 0xFFFFFFFF;
  }

  // How many records of the subset were drawn.
  int32_t Play() {
    FGraphics.SetSmoothingMode(TdxGPSmoothingMode::smAntiAlias);
    for (const TMetafileRecord& record : FMetafile.Records)
      PlayRecord(record);
    return FDrawn;
  }

private:
  // An extent of 0 gives scale 1 instead of a division by zero. A picture 500 pixels wide for 1000
  // units has scale 0.5.
  float ScaleX() const { return FExt.X ? float(FSize.cx) / float(FExt.X) : 1.0f; }

  // Builds the transform anew before each drawing, since a window record may have come in between.
  // With origin 100, extent 200 and a picture 400 wide the scale is 2, so x = 150 lands on pixel
  // 100.
  void ApplyWindow() {
    FGraphics.ResetTransform();
    FGraphics.ScaleWorldTransform(ScaleX(), FExt.Y ? float(FSize.cy) / float(FExt.Y) : 1.0f);
    FGraphics.TranslateWorldTransform(-float(FOrg.X), -float(FOrg.Y));
  }

  // None for the null pen; a width of 0 is one pixel.
  std::unique_ptr<TdxGPPen> Pen() const {
    if (FPen.Values.Style == 5)
      return nullptr;
    // The pen is scaled along with everything else, so one pixel has to be given in logical units:
    // at scale 0.5 that is a width of 2. The absolute value is for windows with a negative extent.
    const float width = FPen.Values.Width > 0 ? float(FPen.Values.Width) : 1 / std::abs(ScaleX());
    return std::make_unique<TdxGPPen>(FPen.Values.Color, width);
  }

  // Changes the selected brush or pen in place. The null brush is style 1 and the null pen style
  // 5, the values that drawing tests for. Other stock objects, such as fonts, leave the selection
  // alone.
  void SelectStock(uint32_t AIndex) {
    switch (AIndex) {
    case 0: // WHITE_BRUSH
    case 4: // BLACK_BRUSH
    case 5: // NULL_BRUSH
      FBrush.Values.Style = AIndex == 5 ? 1 : 0;
      FBrush.Values.Color = AIndex == 0 ? 0xFFFFFFFF : 0xFF000000;
      break;
    case 6: // WHITE_PEN
    case 7: // BLACK_PEN
    case 8: // NULL_PEN
      FPen.Values.Style = AIndex == 8 ? 5 : 0;
      FPen.Values.Width = 0;
      FPen.Values.Color = AIndex == 6 ? 0xFFFFFFFF : 0xFF000000;
      break;
    default:
      break;
    }
  }

  static std::vector<TdxPointF> Points(const std::vector<TPoint>& APoints) {
    std::vector<TdxPointF> result;
    for (const TPoint& point : APoints)
      result.push_back(TdxPointF{float(point.X), float(point.Y)});
    return result;
  }

  // Draws polylines too, which are neither filled nor closed. A polygon is filled first so that
  // its outline lies on top.
  void DrawPolygon(const TMetafileRecord& ARecord) {
    ApplyWindow();
    std::vector<TdxPointF> points = Points(ARecord.Points);
    if (ARecord.Kind == TKind::Polygon) {
      if (FBrush.Values.Style != 1) {
        const TdxGPBrush brush(FBrush.Values.Color);
        FGraphics.FillPolygon(&brush, points);
      }
      // Repeats the first point so that DrawLines closes the outline. front needs a point to be
      // there; PlayRecord lets through no record with fewer than two.
      points.push_back(points.front());
    }
    if (std::unique_ptr<TdxGPPen> pen = Pen())
      FGraphics.DrawLines(pen.get(), points);
  }

  void DrawText(const TMetafileRecord& ARecord) {
    ApplyWindow();
    // Logical units are pixels of a 96-dpi surface before the window
    // mapping; the font cache sizes fonts in half points.
    TdxFontCache* fonts = TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit::Pixel, 96);
    const int32_t height = FFont.Values.FontHeight ? std::abs(FFont.Values.FontHeight) : 16;
    // A pixel at 96 dpi is 0.75 point, so 1.5 half points: a height of 16 gives 24, a 12-point
    // font. Heights may be negative in the file, and only their magnitude counts here.
    const int32_t doubleSize = std::clamp(int32_t(std::lround(height * 1.5)), 2, 3276);
    FontStyles style;
    if (FFont.Values.FontWeight >= 600)
      style.Include(FontStyle::Bold);
    if (FFont.Values.FontItalic)
      style.Include(FontStyle::Italic);
    const String face = FFont.Values.Text.empty() ? String(u"Arial") : FFont.Values.Text;
    TdxFontInfo* font =
        fonts->GetItem(fonts->CalcFontIndex(face, doubleSize, style, FontScript::Normal));
    if (!font)
      return;
    TdxGPStringFormat format;
    format.FormatFlags |= TdxGPStringFormat::NoWrap | TdxGPStringFormat::NoClip;
    const float x = float(ARecord.Point.X);
    float y = float(ARecord.Point.Y);
    // The reference point is the text's top left unless the alignment
    // says otherwise; a word processor's pictures put it on the baseline,
    // and drawn from the top such text sits a line below its shading.
    constexpr int32_t AlignRight = 2, AlignCenter = 6, AlignBottom = 8, AlignBaseline = 24;
    // The flags share bits: baseline (24) contains bottom (8), and centre (6) contains right (2).
    // So the masked value is compared whole; a test for the bit 8 alone would take baseline text
    // for bottom text.
    const int32_t vertical = FTextAlign & AlignBaseline;
    if (vertical == AlignBaseline)
      y -= float(font->Ascent());
    else if (vertical == AlignBottom)
      y -= float(font->Ascent() + font->Descent());
    // The box is made far larger than any text, and only its position matters: its left edge,
    // right edge or middle lies at the reference point, depending on the alignment.
    TdxRectF bounds{x, y, x + 1e6f, y + 1e6f};
    const int32_t horizontal = FTextAlign & AlignCenter;
    if (horizontal == AlignRight) {
      format.Alignment = TdxGPStringAlignment::Far;
      bounds = TdxRectF{x - 1e6f, y, x, y + 1e6f};
    } else if (horizontal == AlignCenter) {
      format.Alignment = TdxGPStringAlignment::Center;
      bounds = TdxRectF{x - 1e6f, y, x + 1e6f, y + 1e6f};
    }
    FGraphics.DrawString(ARecord.Text, font, FTextColor, bounds, format);
  }

  // State records change the members that later drawing records use, so the records only make
  // sense in order. FDrawn goes up just for records that reach a drawing call.
  void PlayRecord(const TMetafileRecord& ARecord) {
    switch (ARecord.Kind) {
    case TKind::WindowOrg:
      FOrg = ARecord.Point;
      break;
    case TKind::WindowExt:
      FExt = ARecord.Point;
      break;
    case TKind::CreatePen:
    case TKind::CreateBrush:
    case TKind::CreateFont:
    case TKind::CreateOther:
      // A number used again replaces the object that had it before.
      FObjects[ARecord.Object] = TObject{ARecord.Kind, ARecord};
      break;
    case TKind::Select:
      // EMF marks stock objects with the top bit. WMF numbers have 16 bits and never carry it.
      if (ARecord.Object & 0x80000000u) {
        SelectStock(ARecord.Object & 0x7FFFFFFFu);
      } else if (auto found = FObjects.find(ARecord.Object); found != FObjects.end()) {
        if (found->second.Kind == TKind::CreatePen)
          FPen = found->second;
        else if (found->second.Kind == TKind::CreateBrush)
          FBrush = found->second;
        else if (found->second.Kind == TKind::CreateFont)
          FFont = found->second;
      }
      break;
    // Selecting made a copy, so a pen, brush or font deleted while selected goes on being used
    // until another is selected.
    case TKind::Delete:
      FObjects.erase(ARecord.Object);
      break;
    case TKind::TextColor:
      FTextColor = ARecord.Color;
      break;
    case TKind::TextAlign:
      FTextAlign = ARecord.Style;
      break;
    case TKind::Polygon:
    case TKind::Polyline:
      if (ARecord.Points.size() < 2)
        break;
      DrawPolygon(ARecord);
      ++FDrawn;
      break;
    case TKind::Text:
      if (ARecord.Text.empty())
        break;
      DrawText(ARecord);
      ++FDrawn;
      break;
    case TKind::Bitmap: {
      // A DIB that cannot be wrapped or decoded is passed over and not counted.
      const std::vector<uint8_t> file = DibToBmpFile(ARecord.Dib);
      std::unique_ptr<Bitmap> picture =
          file.empty() ? nullptr : Bitmap::Decode(file.data(), file.size());
      if (!picture)
        break;
      ApplyWindow();
      const TRect& b = ARecord.Bounds;
      FGraphics.DrawImage(*picture,
                          TdxRectF{float(b.Left), float(b.Top), float(b.Right), float(b.Bottom)});
      ++FDrawn;
      break;
    }
    case TKind::PatternFill: {
      // The null brush paints nothing, but the fixed black and white fills do not use the brush
      // and go ahead.
      if (ARecord.Style != 1 && FBrush.Values.Style == 1)
        break;
      ApplyWindow();
      const TRect& b = ARecord.Bounds;
      // Width or height may be negative, so the edges are put in order: left 100 with width -20
      // becomes 80 to 100.
      FGraphics.FillRectangle(
          TdxRectF{float(std::min(b.Left, b.Right)), float(std::min(b.Top, b.Bottom)),
                   float(std::max(b.Left, b.Right)), float(std::max(b.Top, b.Bottom))},
          ARecord.Style == 1 ? ARecord.Color : FBrush.Values.Color);
      ++FDrawn;
      break;
    }
    // Not counted as drawn, so a file made of nothing but such records ends up with the
    // placeholder.
    case TKind::Other:
      break;
    }
  }

  TdxGraphics& FGraphics;
  const TMetafile& FMetafile;
  TSize FSize;
  TPoint FOrg;
  TPoint FExt;
  // The objects by number, a WMF slot or an EMF handle; a number has no entry after it was
  // deleted.
  std::map<uint32_t, TObject> FObjects;
  TObject FPen;
  TObject FBrush;
  TObject FFont;
  TdxAlphaColor FTextColor = 0xFF000000;
  int32_t FTextAlign = 0;
  int32_t FDrawn = 0;
};

} // namespace

// EMF is tried first because its signature leaves little doubt. The result of ReadWmf is returned
// even when it failed too, so callers have to look at Valid.
TMetafile ReadMetafile(const std::vector<uint8_t>& ABytes) {
  TMetafile emf = ReadEmf(ABytes);
  return emf.Valid ? emf : ReadWmf(ABytes);
}

// Draws over whatever the target holds and clears nothing.
void DrawMetafilePlaceholder(Bitmap& ATarget) {
  TdxGraphics graphics(&ATarget);
  const TdxGPPen pen(0xFFA0A0A0, 1);
  // Half a pixel in from each edge is the middle of the outermost pixels, where a line one pixel
  // wide covers them exactly.
  const float right = float(ATarget.Width()) - 0.5f, bottom = float(ATarget.Height()) - 0.5f;
  graphics.DrawLines(
      &pen, std::vector<TdxPointF>{
                {0.5f, 0.5f}, {right, 0.5f}, {right, bottom}, {0.5f, bottom}, {0.5f, 0.5f}});
  graphics.Line(0.5f, 0.5f, right, bottom, &pen);
  graphics.Line(right, 0.5f, 0.5f, bottom, &pen);
}

// Null only when the bitmap cannot be made for this size. Bytes that are no metafile still give a
// picture, the placeholder on a transparent ground.
std::unique_ptr<Bitmap> PlayMetafile(const std::vector<uint8_t>& ABytes, TSize ASize) {
  std::unique_ptr<Bitmap> result = Bitmap::Create(ASize.cx, ASize.cy, 0x00FFFFFF);
  if (!result)
    return nullptr;
  const TMetafile metafile = ReadMetafile(ABytes);
  int32_t drawn = 0;
  if (metafile.Valid) {
    // The block ends this drawing surface before DrawMetafilePlaceholder opens its own on the same
    // bitmap.
    TdxGraphics graphics(result.get());
    drawn = TPlayer(graphics, metafile, ASize).Play();
  }
  if (drawn == 0)
    DrawMetafilePlaceholder(*result);
  return result;
}

// ---- EMF to WMF ---------------------------------------------------------------------

namespace {

// Builds a WMF from records: Write for each in order, then Finish once. A record is put together
// between Begin and End and then joins the body. The file header states totals known only at the
// end, so Finish makes it last and puts it in front. EMF handles are translated to the slots that
// a WMF reader counts out by itself.
class TWmfWriter {
public:
  void Write(const TMetafileRecord& ARecord) {
    switch (ARecord.Kind) {
    case TKind::WindowOrg:
    case TKind::WindowExt:
      Begin(ARecord.Kind == TKind::WindowOrg ? 0x020B : 0x020C);
      I16(ARecord.Point.Y);
      I16(ARecord.Point.X);
      End();
      break;
    case TKind::CreatePen:
      Create(ARecord.Object);
      Begin(0x02FA);
      U16(uint16_t(ARecord.Style));
      I16(ARecord.Width);
      I16(0);
      U32(ToColorRef(ARecord.Color));
      End();
      break;
    case TKind::CreateBrush:
      Create(ARecord.Object);
      Begin(0x02FC);
      U16(uint16_t(ARecord.Style));
      U32(ToColorRef(ARecord.Color));
      U16(0);
      End();
      break;
    case TKind::CreateFont: {
      Create(ARecord.Object);
      Begin(0x02FB);
      I16(ARecord.FontHeight);
      for (int i = 0; i < 3; ++i)
        I16(0);
      I16(ARecord.FontWeight);
      U8(ARecord.FontItalic);
      for (int i = 0; i < 7; ++i)
        U8(0);
      // The name field has a fixed 32 bytes, and at most 31 are used so that a zero always ends
      // it.
      for (size_t i = 0; i < 32; ++i)
        U8(i < ARecord.Text.size() && i < 31 ? Latin1Byte(ARecord.Text[i]) : 0);
      End();
      break;
    }
    // A handle that has no slot writes nothing, so the object selected before stays in force.
    case TKind::Select:
      if (ARecord.Object & 0x80000000u) {
        SelectStock(ARecord.Object & 0x7FFFFFFFu);
      } else if (auto slot = FSlotOf.find(ARecord.Object); slot != FSlotOf.end()) {
        Begin(0x012D);
        U16(uint16_t(slot->second));
        End();
      }
      break;
    case TKind::Delete:
      if (auto slot = FSlotOf.find(ARecord.Object); slot != FSlotOf.end()) {
        Begin(0x01F0);
        U16(uint16_t(slot->second));
        End();
        // Freed only after the delete record was written, so that the next object takes this slot,
        // as it will when the file is read.
        FSlots.Free(slot->second);
        FSlotOf.erase(slot);
      }
      break;
    case TKind::TextColor:
      Begin(0x0209);
      U32(ToColorRef(ARecord.Color));
      End();
      break;
    case TKind::TextAlign:
      Begin(0x012E);
      U16(uint16_t(ARecord.Style));
      U16(0);
      End();
      break;
    case TKind::Polygon:
    case TKind::Polyline: {
      // The count is a signed 16-bit field, so 32767 is the most it can state; points beyond that
      // are left out.
      const size_t count = std::min<size_t>(ARecord.Points.size(), 0x7FFF);
      Begin(ARecord.Kind == TKind::Polygon ? 0x0324 : 0x0325);
      I16(int32_t(count));
      for (size_t i = 0; i < count; ++i) {
        I16(ARecord.Points[i].X);
        I16(ARecord.Points[i].Y);
      }
      End();
      break;
    }
    case TKind::Text: {
      const size_t count = std::min<size_t>(ARecord.Text.size(), 0x7FFF);
      Begin(0x0521);
      I16(int32_t(count));
      for (size_t i = 0; i < count; ++i)
        U8(Latin1Byte(ARecord.Text[i]));
      if (count & 1)
        U8(0);
      I16(ARecord.Point.Y);
      I16(ARecord.Point.X);
      End();
      break;
    }
    case TKind::Bitmap: {
      const TRect& b = ARecord.Bounds;
      // The DIB's own size is written as the source rectangle, so the whole picture is used. The
      // height is negative in a DIB stored from the top down, hence abs.
      TReader info(ARecord.Dib.data(), ARecord.Dib.size());
      info.U32();
      const int32_t width = info.I32();
      const int32_t height = std::abs(info.I32());
      Begin(0x0F43);
      U32(0x00CC0020); // SRCCOPY
      U16(0);          // DIB_RGB_COLORS
      I16(height);
      I16(width);
      I16(0);
      I16(0);
      I16(b.Height());
      I16(b.Width());
      I16(b.Top);
      I16(b.Left);
      FRecord.insert(FRecord.end(), ARecord.Dib.begin(), ARecord.Dib.end());
      // Record sizes count whole words, so an odd number of bytes needs one more.
      if (FRecord.size() & 1)
        U8(0);
      End();
      break;
    }
    case TKind::PatternFill: {
      const TRect& b = ARecord.Bounds;
      Begin(0x061D);
      U32(ARecord.Style != 1             ? 0x00F00021   // PATCOPY
          : ARecord.Color == 0xFF000000u ? 0x00000042   // BLACKNESS
                                         : 0x00FF0062); // WHITENESS
      I16(b.Height());
      I16(b.Width());
      I16(b.Top);
      I16(b.Left);
      End();
      break;
    }
    // Nothing is written and no slot is taken, so the numbering still agrees with the create
    // records in the output.
    case TKind::CreateOther:
    case TKind::Other:
      break;
    }
  }

  // Adds the end record to the body first, so that it counts in the totals; a second call would
  // add another.
  std::vector<uint8_t> Finish(const TMetafile& AMetafile) {
    Begin(0x0000);
    End();
    std::vector<uint8_t> result;
    auto put16 = [&](uint32_t AValue) {
      result.push_back(uint8_t(AValue));
      result.push_back(uint8_t(AValue >> 8));
    };
    auto put32 = [&](uint32_t AValue) {
      put16(AValue & 0xFFFF);
      put16(AValue >> 16);
    };
    // The placeable header: bounds in logical units and their units per
    // inch, from the physical size when the EMF states one.
    const TRect& w = AMetafile.Window;
    uint16_t inch = 96;
    if (AMetafile.PhysicalSize.cx > 0 && w.Width() > 0)
      inch = uint16_t(
          std::clamp<int64_t>(int64_t(w.Width()) * 2540 / AMetafile.PhysicalSize.cx, 1, 0xFFFF));
    put32(PlaceableKey);
    put16(0);
    const int16_t box[4] = {Clamp16(w.Left), Clamp16(w.Top), Clamp16(w.Right), Clamp16(w.Bottom)};
    for (int16_t value : box)
      put16(uint16_t(value));
    put16(inch);
    put32(0);
    // The checksum is the XOR of the ten words before it, so every field of the placeable header
    // must already be in place.
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
      checksum ^= uint16_t(result[i] | result[i + 1] << 8);
    put16(checksum);
    // The ordinary header starts here: file type, its own size in words and the version.
    put16(1);
    put16(9);
    put16(0x0300);
    // The file size in words counts this 18-byte header and the body, but not the 22 placeable
    // bytes in front.
    put32(uint32_t((FBody.size() + 18) / 2));
    put16(uint16_t(std::min<size_t>(FMaxObjects, 0xFFFF)));
    put32(FMaxRecord);
    put16(0);
    result.insert(result.end(), FBody.begin(), FBody.end());
    return result;
  }

private:
  static int16_t Clamp16(int32_t AValue) { return int16_t(std::clamp(AValue, -32768, 32767)); }
  static uint8_t Latin1Byte(char16_t AChar) { return AChar < 256 ? uint8_t(AChar) : uint8_t('?'); }

  // Leaves four bytes for the size, which End fills in, and stores the function number behind
  // them.
  void Begin(uint16_t AFunction) {
    FRecord.assign(6, 0);
    FRecord[4] = uint8_t(AFunction);
    FRecord[5] = uint8_t(AFunction >> 8);
  }
  // The record must have an even number of bytes by now. Its size counts the six header bytes too:
  // a record without parameters has 3 words, a SELECTOBJECT 4.
  void End() {
    const uint32_t words = uint32_t(FRecord.size() / 2);
    for (int i = 0; i < 4; ++i)
      FRecord[size_t(i)] = uint8_t(words >> (8 * i));
    FMaxRecord = std::max(FMaxRecord, words);
    FBody.insert(FBody.end(), FRecord.begin(), FRecord.end());
  }
  void U8(uint8_t AValue) { FRecord.push_back(AValue); }
  void U16(uint16_t AValue) {
    U8(uint8_t(AValue));
    U8(uint8_t(AValue >> 8));
  }
  // A value out of range stops at the limit: 40000 becomes 32767, where plain truncation would
  // give -25536 and throw the point to the other side.
  void I16(int32_t AValue) { U16(uint16_t(Clamp16(AValue))); }
  void U32(uint32_t AValue) {
    U16(uint16_t(AValue));
    U16(uint16_t(AValue >> 16));
  }
  // Gives the EMF handle a slot. A handle still in use gives up its old one first, so it never
  // stands for two.
  void Create(uint32_t AObject) {
    if (auto old = FSlotOf.find(AObject); old != FSlotOf.end()) {
      FSlots.Free(old->second);
      FSlotOf.erase(old);
    }
    const uint32_t slot = FSlots.Take();
    FSlotOf[AObject] = slot;
    // Slots count from 0, so a highest slot of 3 means a table of 4 objects, the number the header
    // has to state.
    FMaxObjects = std::max<size_t>(FMaxObjects, slot + 1);
  }
  // WMF has no stock objects: a stock pen or brush becomes an object of
  // its own, made once.
  void SelectStock(uint32_t AIndex) {
    TMetafileRecord stock;
    // Kept under the same number an EMF selects it by, so it shares the map with ordinary handles
    // and is found again next time.
    stock.Object = 0x80000000u | AIndex;
    switch (AIndex) {
    case 0:
    case 4:
    case 5:
      stock.Kind = TKind::CreateBrush;
      stock.Style = AIndex == 5 ? 1 : 0;
      stock.Color = AIndex == 0 ? 0xFFFFFFFF : 0xFF000000;
      break;
    case 6:
    case 7:
    case 8:
      stock.Kind = TKind::CreatePen;
      stock.Style = AIndex == 8 ? 5 : 0;
      stock.Color = AIndex == 6 ? 0xFFFFFFFF : 0xFF000000;
      break;
    default:
      return;
    }
    // Write makes the create record and enters the slot through Create. It has to be done before
    // the select record begins, because both are built in FRecord.
    if (!FSlotOf.count(stock.Object))
      Write(stock);
    Begin(0x012D);
    U16(uint16_t(FSlotOf[stock.Object]));
    End();
  }

  std::vector<uint8_t> FBody;
  std::vector<uint8_t> FRecord;
  TWmfSlots FSlots;
  // From EMF handle to WMF slot, for the objects that exist at this point of the writing.
  std::map<uint32_t, uint32_t> FSlotOf;
  size_t FMaxObjects = 0;
  uint32_t FMaxRecord = 0;
};

} // namespace

// Throws EConvertError when the EMF header is not accepted; damage further on only shortens the
// result.
std::vector<uint8_t> ConvertEmfToWmf(const std::vector<uint8_t>& AEmf) {
  const TMetafile metafile = ReadEmf(AEmf);
  if (!metafile.Valid)
    throw EConvertError(u"The bytes are no enhanced metafile");
  TWmfWriter writer;
  // The window goes first, so that the WMF has one even when the EMF sets none. Window records of
  // the EMF come later and take over from there.
  TMetafileRecord org = Record(TKind::WindowOrg);
  org.Point = TPoint{metafile.Window.Left, metafile.Window.Top};
  writer.Write(org);
  TMetafileRecord ext = Record(TKind::WindowExt);
  ext.Point = TPoint{metafile.Window.Width(), metafile.Window.Height()};
  writer.Write(ext);
  for (const TMetafileRecord& record : metafile.Records)
    writer.Write(record);
  return writer.Finish(metafile);
}

} // namespace zendrel

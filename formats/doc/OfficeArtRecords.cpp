/*
 * Reads and writes the binary records that make up a .doc drawing: nested parts, each a header
 * with a type code and body length followed by the body. To write, a part states its length first
 * and then emits its body, so the size and write methods have to agree byte for byte. To read, the
 * caller takes the header off the stream and hands it to the FromStream of the matching type,
 * which checks the length before trusting the body. The drawing-group container ties these
 * together: it holds its children in fixed slots, replaces them as records are found, and writes
 * them back in slot order. Malformed input ends in ThrowInvalidOfficeArtContent.
 */
#include "formats/doc/OfficeArtRecords.h"

#include "formats/doc/DocBlips.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The largest shape identifier a drawing group may announce.
constexpr int32_t MaxShapeIdentifier = 0x03FFD7FF;

} // namespace

// Must be called right after the child's header is read, because the body is measured from the
// current position. A child at position 108 with length 20 ends at 128, which is refused if the
// parent ends at 120. The stream's size is tested too, so a parent end beyond the data does not
// let a child through.
int64_t ChildRecordEnd(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                       int64_t AParentEnd) {
  const int64_t end = AReader.BaseStream().Position() + AHeader.Length;
  if (end > AParentEnd || end > AReader.BaseStream().Size())
    ThrowInvalidOfficeArtContent();
  return end;
}

// ---- Record bases -----------------------------------------------------------

void TdxOfficeDrawingPartBase::Write(BinaryWriter& AWriter) {
  if (!ShouldWrite())
    return;
  TdxOfficeArtRecordHeader header;
  header.Version = HeaderVersion();
  header.InstanceInfo = HeaderInstanceInfo();
  header.TypeCode = HeaderTypeCode();
  // The length goes out before the body and is not patched afterwards, so WriteCore must emit
  // exactly this many bytes or a reader loses its place at the next record.
  header.Length = Length();
  header.Write(AWriter);
  WriteCore(AWriter);
}

void TdxCompositeOfficeDrawingPartBase::WriteCore(BinaryWriter& AWriter) {
  for (int32_t i = 0; i < Items.Count(); ++i)
    Items[i]->Write(AWriter);
}

// Counts a header and a body per child, and skips the children whose Write would return at once.
// Dropping the ShouldWrite test would announce bytes that WriteCore does not produce.
int64_t TdxCompositeOfficeDrawingPartBase::GetSize() {
  int64_t result = 0;
  for (int32_t i = 0; i < Items.Count(); ++i)
    if (Items[i]->ShouldWrite())
      result += Items[i]->GetSize() + TdxOfficeArtRecordHeader::Size;
  return result;
}

// The raw pointer is taken before the move empties AItem. Deleting and then inserting at the same
// index leaves the other children in their slots, which the slot accessors rely on. Fetch the part
// again after a replacement instead of keeping an earlier pointer.
TdxOfficeDrawingPartBase*
TdxCompositeOfficeDrawingPartBase::ReplaceItem(int32_t ASlot,
                                               std::unique_ptr<TdxOfficeDrawingPartBase> AItem) {
  TdxOfficeDrawingPartBase* result = AItem.get();
  Items.Delete(ASlot);
  Items.Insert(ASlot, std::move(AItem));
  return result;
}

// ---- Colour record ----------------------------------------------------------

TdxOfficeColorRecord TdxOfficeColorRecord::FromColorIndex(int32_t AColorIndex) {
  TdxOfficeColorRecord result;
  result.SetColorSchemeIndex(AColorIndex);
  return result;
}

TdxOfficeColorRecord TdxOfficeColorRecord::FromColor(TdxAlphaColor AColor) {
  TdxOfficeColorRecord result;
  // Swaps red and blue, since the record keeps red in the lowest byte, and drops alpha: 0xFF112233
  // becomes 0x00332211. The top byte stays clear, so no index flag is set.
  result.FData = ((AColor >> 16) & 0xFF) | (AColor & 0xFF00) | ((AColor & 0xFF) << 16);
  return result;
}

// Packs the use into the low byte, the transform from bit 8 and its value from bit 16. Use 0xF0,
// transform 1 and value 0x80 give 0x8001F0, to which the system-index flag is added. A zero use or
// transform throws, while a zero transform value is accepted.
TdxOfficeColorRecord TdxOfficeColorRecord::FromSystemColor(uint8_t AColorUse, uint16_t ATransform,
                                                           uint8_t ATransformValue) {
  if (AColorUse == 0)
    throw EArgumentException(u"colorUse");
  if (ATransform == 0)
    throw EArgumentException(u"transform");
  TdxOfficeColorRecord result;
  result.FData =
      SystemIndexFlag | (uint32_t{ATransformValue} << 16) | (uint32_t{ATransform} << 8) | AColorUse;
  return result;
}

TdxOfficeColorRecord TdxOfficeColorRecord::FromStream(BinaryReader& AReader) {
  TdxOfficeColorRecord result;
  result.FData = AReader.ReadUInt32();
  return result;
}

TdxOfficeColorRecord TdxOfficeColorRecord::FromBytes(const std::vector<uint8_t>& AData,
                                                     size_t AOffset) {
  TdxOfficeColorRecord result;
  // The loop ORs bytes in, so it has to start from zero whatever a new record holds.
  result.FData = 0;
  // Little-endian, with bytes past the end of AData read as zero: {0x11, 0x22} at offset 0 gives
  // 0x2211, and an offset beyond the data gives 0. The fallback is typed uint8_t because a plain
  // int 0 would make the braced conversion a narrowing one.
  for (size_t i = 0; i < 4; ++i)
    result.FData |= uint32_t{AOffset + i < AData.size() ? AData[AOffset + i] : uint8_t{0}}
                    << (8 * i);
  return result;
}

void TdxOfficeColorRecord::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt32(FData);
}

// Lowest byte first, the order FromBytes expects, so the two round-trip.
std::vector<uint8_t> TdxOfficeColorRecord::GetBytes() const {
  return {static_cast<uint8_t>(FData), static_cast<uint8_t>(FData >> 8),
          static_cast<uint8_t>(FData >> 16), static_cast<uint8_t>(FData >> 24)};
}

// Undoes the swap in FromColor and reports full opacity, as alpha is not stored: 0x00332211
// becomes 0xFF112233.
TdxAlphaColor TdxOfficeColorRecord::Color() const {
  return 0xFF000000u | ((FData & 0xFF) << 16) | (FData & 0xFF00) | ((FData >> 16) & 0xFF);
}

// ---- Drawing group and drawing records -------------------------------------

std::unique_ptr<TdxOfficeArtFileDrawingGroupRecord>
TdxOfficeArtFileDrawingGroupRecord::FromStream(BinaryReader& AReader,
                                               const TdxOfficeArtRecordHeader& AHeader) {
  // At least one cluster: the body holds the four counts and the clusters
  // after the first.
  if (AHeader.Length < 16)
    ThrowInvalidOfficeArtContent();
  const int32_t spidMax = AReader.ReadInt32();
  // Held in 64 bits so that the length check below cannot wrap. In 32 bits, 0x20000001 clusters
  // would come out as 16 bytes and match a one-cluster record.
  const int64_t clusters = AReader.ReadUInt32();
  // The identifier bound is exclusive. The length must fit the count exactly: 2 clusters need 24
  // bytes.
  if (spidMax >= MaxShapeIdentifier || clusters < 1 || AHeader.Length != clusters * 8 + 8)
    ThrowInvalidOfficeArtContent();
  // Passes over the two remaining counts and the cluster entries, which ends the read at the
  // body's end. None of the values are kept; the returned record has its default counts.
  AReader.Skip(8 + (clusters - 1) * 8);
  return std::make_unique<TdxOfficeArtFileDrawingGroupRecord>();
}

void TdxOfficeArtFileDrawingGroupRecord::WriteCore(BinaryWriter& AWriter) {
  const int32_t m = MainDocumentFloatingObjectsCount;
  const int32_t h = HeaderFloatingObjectsCount;
  const bool headers = HasPicturesInHeader();
  // The second value is the cluster count FromStream checks against the length: 2 goes with these
  // six integers (24 bytes), 3 with the eight written when there are headers (32 bytes). The first
  // value is 1024 times the last drawing's number plus that drawing's closing count. With m = 3
  // and no headers the body is 1029, 2, 4, 1, 1, 5.
  for (int32_t value : {headers ? h + 2049 : m + 1026, headers ? 3 : 2, headers ? m + h + 2 : m + 1,
                        headers ? 2 : 1, 1, m + 2})
    AWriter.WriteInt32(value);
  if (headers) {
    AWriter.WriteInt32(2);
    AWriter.WriteInt32(h + 1);
  }
}

std::unique_ptr<TdxOfficeArtFileDrawingRecord>
TdxOfficeArtFileDrawingRecord::FromStream(BinaryReader& AReader,
                                          const TdxOfficeArtRecordHeader& AHeader) {
  if (AHeader.Length != 8)
    ThrowInvalidOfficeArtContent();
  // The drawing's own number travels in the header's instance field, not in the body, so it is
  // passed to the constructor.
  auto result = std::make_unique<TdxOfficeArtFileDrawingRecord>(AHeader.InstanceInfo);
  result->NumberOfShapes = AReader.ReadInt32();
  result->LastShapeIdentifier = AReader.ReadInt32();
  return result;
}

void TdxOfficeArtFileDrawingRecord::WriteCore(BinaryWriter& AWriter) {
  AWriter.WriteInt32(NumberOfShapes);
  AWriter.WriteInt32(LastShapeIdentifier);
}

void TdxOfficeArtShapeGroupCoordinateSystem::WriteCore(BinaryWriter& AWriter) {
  for (int32_t value : {Left, Top, Right, Bottom})
    AWriter.WriteInt32(value);
}

// ---- Shape record -----------------------------------------------------------

TdxOfficeArtShapeRecord::TdxOfficeArtShapeRecord(int32_t AShapeTypeCode)
    : ShapeTypeCode(AShapeTypeCode), Flags(HaveAnchorFlag | HaveShapeTypeFlag) {}

// Reads the body alone. The shape type lives in the record header, so it stays 0 here until the
// overload that has the header fills it in.
std::unique_ptr<TdxOfficeArtShapeRecord>
TdxOfficeArtShapeRecord::FromStream(BinaryReader& AReader) {
  auto result = std::make_unique<TdxOfficeArtShapeRecord>(0);
  result->ShapeIdentifier = AReader.ReadInt32();
  // Replaces the flags the constructor set, so the anchor and shape-type bits are present only if
  // the stream has them.
  result->Flags = AReader.ReadUInt32();
  return result;
}

std::unique_ptr<TdxOfficeArtShapeRecord>
TdxOfficeArtShapeRecord::FromStream(BinaryReader& AReader,
                                    const TdxOfficeArtRecordHeader& AHeader) {
  // A longer body is accepted but only its first 8 bytes are read, so the caller has to move on to
  // the record's end itself.
  if (AHeader.Length < 8)
    ThrowInvalidOfficeArtContent();
  auto result = FromStream(AReader);
  result->ShapeTypeCode = AHeader.InstanceInfo;
  return result;
}

void TdxOfficeArtShapeRecord::WriteCore(BinaryWriter& AWriter) {
  AWriter.WriteInt32(ShapeIdentifier);
  AWriter.WriteUInt32(Flags);
}

void TdxOfficeClientAnchor::WriteCore(BinaryWriter& AWriter) {
  AWriter.WriteInt32(0);
}

void TdxOfficeClientData::WriteCore(BinaryWriter& AWriter) {
  AWriter.WriteInt32(1);
}

void TdxOfficeClientTextbox::WriteCore(BinaryWriter& AWriter) {
  AWriter.WriteInt32(TextIdentifier);
}

// ---- Split-menu colours -----------------------------------------------------

TdxOfficeArtSplitMenuColorContainer::TdxOfficeArtSplitMenuColorContainer()
    : FillColor(TdxOfficeColorRecord::FromColorIndex(0)),
      LineColor(TdxOfficeColorRecord::FromColorIndex(0)),
      ShapeColor(TdxOfficeColorRecord::FromColorIndex(0)),
      Color3D(TdxOfficeColorRecord::FromColorIndex(0)) {}

std::unique_ptr<TdxOfficeArtSplitMenuColorContainer>
TdxOfficeArtSplitMenuColorContainer::FromStream(BinaryReader& AReader,
                                                const TdxOfficeArtRecordHeader& AHeader) {
  // Exactly four colours of 4 bytes each. They are read in the order fill, line, shape, 3D, and
  // WriteCore must keep that order because nothing in the body labels them.
  if (AHeader.Length != 16)
    ThrowInvalidOfficeArtContent();
  auto result = std::make_unique<TdxOfficeArtSplitMenuColorContainer>();
  for (TdxOfficeColorRecord* color :
       {&result->FillColor, &result->LineColor, &result->ShapeColor, &result->Color3D})
    *color = TdxOfficeColorRecord::FromStream(AReader);
  return result;
}

void TdxOfficeArtSplitMenuColorContainer::WriteCore(BinaryWriter& AWriter) {
  for (const TdxOfficeColorRecord* color : {&FillColor, &LineColor, &ShapeColor, &Color3D})
    color->Write(AWriter);
}

// ---- Picture store ----------------------------------------------------------

TdxOfficeArtBlipStoreContainer::TdxOfficeArtBlipStoreContainer() = default;
TdxOfficeArtBlipStoreContainer::~TdxOfficeArtBlipStoreContainer() = default;

std::unique_ptr<TdxOfficeArtBlipStoreContainer>
TdxOfficeArtBlipStoreContainer::FromStream(BinaryReader& AReader,
                                           const TdxOfficeArtRecordHeader& AHeader,
                                           const TdxOfficeArtReadContext& AContext) {
  auto result = std::make_unique<TdxOfficeArtBlipStoreContainer>();
  // The end is counted from the current position, so the store's header must just have been read.
  result->Blips = ReadBlips(AReader, AReader.BaseStream().Position() + AHeader.Length, AContext);
  return result;
}

// Unlike the composite's sum, this adds no header size per item, so a blip's GetSize has to cover
// everything it contributes to the store.
int64_t TdxOfficeArtBlipStoreContainer::GetSize() {
  int64_t result = 0;
  for (int32_t i = 0; i < Blips.Count(); ++i)
    result += Blips[i]->GetSize();
  return result;
}

void TdxOfficeArtBlipStoreContainer::Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter) {
  // The base Write makes the same test but only returns from itself. Without this one, the blips
  // of a skipped store would follow with no store header before them.
  if (!ShouldWrite())
    return;
  TdxOfficeDrawingPartBase::Write(AWriter);
  for (int32_t i = 0; i < Blips.Count(); ++i) {
    // File entries need both writers, so they are picked out by type; the other blips go to the
    // main writer alone.
    if (auto* entry = dynamic_cast<TdxFileBlipStoreEntry*>(Blips[i]))
      entry->Write(AWriter, AEmbeddedWriter);
    else
      Blips[i]->Write(AWriter);
  }
}

// ---- Drawing-group container ------------------------------------------------

TdxOfficeArtDrawingContainer::TdxOfficeArtDrawingContainer() {
  // The order of these calls must match the slot constants, because the accessors below cast by
  // slot without checking the type. The default parts also stand in for records a stream does not
  // contain.
  Items.Add(std::make_unique<TdxOfficeArtFileDrawingGroupRecord>());
  Items.Add(std::make_unique<TdxOfficeArtBlipStoreContainer>());
  Items.Add(std::make_unique<TdxOfficeArtSplitMenuColorContainer>());
}

TdxOfficeArtFileDrawingGroupRecord* TdxOfficeArtDrawingContainer::FileDrawingBlock() const {
  return static_cast<TdxOfficeArtFileDrawingGroupRecord*>(Items[FileDrawingBlockSlot]);
}

TdxOfficeArtBlipStoreContainer* TdxOfficeArtDrawingContainer::BlipContainer() const {
  return static_cast<TdxOfficeArtBlipStoreContainer*>(Items[BlipContainerSlot]);
}

TdxOfficeArtSplitMenuColorContainer* TdxOfficeArtDrawingContainer::SplitMenuColorContainer() const {
  return static_cast<TdxOfficeArtSplitMenuColorContainer*>(Items[SplitMenuColorSlot]);
}

std::unique_ptr<TdxOfficeArtDrawingContainer>
TdxOfficeArtDrawingContainer::FromStream(BinaryReader& AReader,
                                         const TdxOfficeArtReadContext& AContext) {
  auto result = std::make_unique<TdxOfficeArtDrawingContainer>();
  const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(AReader);
  if (header.Version != 15 || header.InstanceInfo != 0 || header.TypeCode != 0xF000)
    ThrowInvalidOfficeArtContent();
  Stream& stream = AReader.BaseStream();
  const int64_t end = ChildRecordEnd(AReader, header, stream.Size());
  while (stream.Position() < end) {
    // Leftover bytes too few for a header are an error, not padding.
    if (end - stream.Position() < TdxOfficeArtRecordHeader::Size)
      ThrowInvalidOfficeArtContent();
    const TdxOfficeArtRecordHeader child = TdxOfficeArtRecordHeader::FromStream(AReader);
    const int64_t childEnd = ChildRecordEnd(AReader, child, end);
    switch (child.TypeCode) {
    case TdxOfficeArtBlipStoreContainer::TypeCode:
      // A repeated record replaces the earlier one, so the last of its kind wins.
      result->ReplaceItem(BlipContainerSlot,
                          TdxOfficeArtBlipStoreContainer::FromStream(AReader, child, AContext));
      break;
    case TdxOfficeArtFileDrawingGroupRecord::TypeCode:
      result->ReplaceItem(FileDrawingBlockSlot,
                          TdxOfficeArtFileDrawingGroupRecord::FromStream(AReader, child));
      break;
    case TdxOfficeArtSplitMenuColorContainer::TypeCode:
      result->ReplaceItem(SplitMenuColorSlot,
                          TdxOfficeArtSplitMenuColorContainer::FromStream(AReader, child));
      break;
    default:
      break;
    }
    // Moves to the announced end however much the child's reader consumed. This skips unknown
    // records and keeps the next header aligned.
    stream.SetPosition(childEnd);
  }
  return result;
}

// Writes the children one by one instead of through WriteCore, because the picture store needs the
// second writer. GetSize and the store's Write both honour ShouldWrite, so a store that is not
// written is not counted in the length either.
void TdxOfficeArtDrawingContainer::Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter) {
  TdxOfficeArtRecordHeader header;
  header.Version = HeaderVersion();
  header.TypeCode = HeaderTypeCode();
  header.Length = static_cast<uint32_t>(GetSize());
  header.Write(AWriter);
  FileDrawingBlock()->Write(AWriter);
  BlipContainer()->Write(AWriter, AEmbeddedWriter);
  SplitMenuColorContainer()->Write(AWriter);
}

} // namespace zendrel

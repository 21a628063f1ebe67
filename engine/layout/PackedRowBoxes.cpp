#include "engine/layout/PackedRowBoxes.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/layout/BoxStorage.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/Row.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

namespace {

// The classes a row packs; any other box keeps the row as it is. A single
// space as wide as the single space before it in the row (most are) is
// written as a kind of its own, without its width.
enum class TPackedKind : uint8_t {
  Text,
  SingleSpace,
  Spaces,
  ParagraphMark,
  LineBreak,
  None,
  RepeatedSpace
};

TPackedKind KindOf(const TdxBox* ABox) {
  const std::type_info& type = typeid(*ABox);
  if (type == typeid(TdxTextBox))
    return TPackedKind::Text;
  if (type == typeid(TdxSingleSpaceBox))
    return TPackedKind::SingleSpace;
  if (type == typeid(TdxSpaceBoxa))
    return TPackedKind::Spaces;
  if (type == typeid(TdxParagraphMarkBox))
    return TPackedKind::ParagraphMark;
  if (type == typeid(TdxLineBreakBox))
    return TPackedKind::LineBreak;
  return TPackedKind::None;
}

bool IsMultiPosition(TPackedKind AKind) {
  return AKind == TPackedKind::Text || AKind == TPackedKind::Spaces;
}

bool IsSingleSpace(TPackedKind AKind) {
  return AKind == TPackedKind::SingleSpace || AKind == TPackedKind::RepeatedSpace;
}

bool HasMinWidth(TPackedKind AKind) {
  return IsSingleSpace(AKind) || AKind == TPackedKind::Spaces;
}

RefPtr<TdxBox> MakeBoxOf(TPackedKind AKind) {
  switch (AKind) {
  case TPackedKind::Text:
    return RefPtr<TdxBox>(new TdxTextBox());
  case TPackedKind::SingleSpace:
  case TPackedKind::RepeatedSpace:
    return RefPtr<TdxBox>(new TdxSingleSpaceBox());
  case TPackedKind::Spaces:
    return RefPtr<TdxBox>(new TdxSpaceBoxa());
  case TPackedKind::ParagraphMark:
    return RefPtr<TdxBox>(new TdxParagraphMarkBox());
  case TPackedKind::LineBreak:
    return RefPtr<TdxBox>(new TdxLineBreakBox());
  case TPackedKind::None:
    break;
  }
  return nullptr;
}

// Signed deltas as zigzag varints: most are 0 or small.
class TWriter {
public:
  void Byte(uint8_t AValue) { FBytes.push_back(AValue); }
  void Delta(int64_t AValue) {
    uint64_t value = (static_cast<uint64_t>(AValue) << 1) ^ static_cast<uint64_t>(AValue >> 63);
    while (value >= 0x80) {
      FBytes.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    FBytes.push_back(static_cast<uint8_t>(value));
  }
  const std::vector<uint8_t>& Bytes() const { return FBytes; }

private:
  std::vector<uint8_t> FBytes;
};

class TReader {
public:
  explicit TReader(const uint8_t* AData) : FNext(AData) {}
  uint8_t Byte() { return *FNext++; }
  int64_t Delta() {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t byte = *FNext++;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80))
        break;
    }
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
  }

private:
  const uint8_t* FNext;
};

void WritePosition(TWriter& AWriter, const TdxFormatterPosition& APos,
                   const TdxFormatterPosition& ABase) {
  AWriter.Delta(int64_t(APos.RunIndex) - ABase.RunIndex);
  AWriter.Delta(int64_t(APos.Offset) - ABase.Offset);
  AWriter.Delta(int64_t(APos.BoxIndex) - ABase.BoxIndex);
}

TdxFormatterPosition ReadPosition(TReader& AReader, const TdxFormatterPosition& ABase) {
  TdxFormatterPosition result;
  result.RunIndex = static_cast<int32_t>(ABase.RunIndex + AReader.Delta());
  result.Offset = static_cast<int32_t>(ABase.Offset + AReader.Delta());
  result.BoxIndex = static_cast<int32_t>(ABase.BoxIndex + AReader.Delta());
  return result;
}

// Each box starts with a byte of its class and of what differs from the
// guess: the first starts where the row does, any other a character and a
// box after the end of the one before,
// in the same run; its left edge is the right edge before, its top and height
// those of the box before; a space is as wide as it measured; a run of
// characters ends in its run and box. Only what differs follows, then the
// width (and the length and tight bounds where the class has them). A line
// of text takes three to four bytes a box.
constexpr uint8_t KindMask = 0x07;
constexpr uint8_t OtherStart = 0x08;
constexpr uint8_t OtherLeft = 0x10;
constexpr uint8_t OtherTopOrHeight = 0x20;
constexpr uint8_t OtherMinWidth = 0x40;
constexpr uint8_t OtherEnd = 0x80;
static_assert(static_cast<uint8_t>(TPackedKind::RepeatedSpace) <= KindMask);

struct TGuess {
  TdxFormatterPosition Start;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Height = 0;
  // The width of the row's last single space; none yet.
  int64_t SpaceWidth = -1;
  bool First = true;

  void Follow(const TdxFormatterPosition& AEnd, const TRect& ABounds) {
    Start = TdxFormatterPosition::Create(AEnd.RunIndex, WrapAdd(AEnd.Offset, 1),
                                         WrapAdd(AEnd.BoxIndex, 1));
    Left = ABounds.Right;
    Top = ABounds.Top;
    Height = static_cast<int32_t>(int64_t(ABounds.Bottom) - ABounds.Top);
    First = false;
  }
};

} // namespace

void* TdxPackedRowBoxes::operator new(size_t ASize, size_t ADataSize) {
  return TdxBoxStorage::AllocateObject(ASize + ADataSize);
}

void TdxPackedRowBoxes::operator delete(TdxPackedRowBoxes* AObject,
                                        std::destroying_delete_t) noexcept {
  const size_t size = sizeof(TdxPackedRowBoxes) + AObject->FSize;
  AObject->~TdxPackedRowBoxes();
  TdxBoxStorage::FreeObject(AObject, size);
}

std::unique_ptr<TdxPackedRowBoxes> TdxPackedRowBoxes::Pack(const TdxBoxCollection& ABoxes,
                                                           int32_t ATop) {
  if (ABoxes.Empty())
    return nullptr;
  TWriter writer;
  TGuess guess;
  guess.Top = ATop;
  // The first box starts where the row does, which the row keeps anyway.
  const TdxFormatterPosition firstPos = ABoxes.First()->GetFirstFormatterPosition();
  guess.Start = firstPos;
  for (int32_t i = 0; i < ABoxes.Count(); ++i) {
    TdxBox* box = ABoxes.GetItem(i);
    TPackedKind kind = KindOf(box);
    // A box somebody else holds (a layout position, the layout API) must
    // stay the row's own.
    if (kind == TPackedKind::None || box->ReferenceCount() != 1)
      return nullptr;
    const TdxFormatterPosition start = box->StartPos();
    const TdxFormatterPosition end = IsMultiPosition(kind) ? box->EndPos() : start;
    const TRect& bounds = box->Bounds();
    const int64_t width = int64_t(bounds.Right) - bounds.Left;
    const int64_t height = int64_t(bounds.Bottom) - bounds.Top;
    if (kind == TPackedKind::SingleSpace && width == guess.SpaceWidth)
      kind = TPackedKind::RepeatedSpace;
    uint8_t head = static_cast<uint8_t>(kind);
    if (start != guess.Start)
      head |= OtherStart;
    if (bounds.Left != guess.Left)
      head |= OtherLeft;
    if (guess.First || bounds.Top != guess.Top || height != guess.Height)
      head |= OtherTopOrHeight;
    if (HasMinWidth(kind) && box->GetMinWidth() != width)
      head |= OtherMinWidth;
    if (IsMultiPosition(kind) && (end.RunIndex != start.RunIndex || end.BoxIndex != start.BoxIndex))
      head |= OtherEnd;
    writer.Byte(head);
    if (head & OtherStart)
      WritePosition(writer, start, guess.Start);
    if (IsMultiPosition(kind)) {
      if (head & OtherEnd)
        WritePosition(writer, end, start);
      else
        writer.Delta(int64_t(end.Offset) - start.Offset);
    }
    if (head & OtherLeft)
      writer.Delta(int64_t(bounds.Left) - guess.Left);
    if (head & OtherTopOrHeight) {
      writer.Delta(int64_t(bounds.Top) - guess.Top);
      writer.Delta(height - guess.Height);
    }
    if (kind != TPackedKind::RepeatedSpace)
      writer.Delta(width);
    if (IsSingleSpace(kind))
      guess.SpaceWidth = width;
    if (head & OtherMinWidth)
      writer.Delta(int64_t(box->GetMinWidth()) - width);
    if (kind == TPackedKind::Spaces) {
      const TRect& tight = static_cast<TdxSpaceBoxa*>(box)->TightBounds();
      writer.Delta(int64_t(tight.Left) - bounds.Left);
      writer.Delta(int64_t(tight.Top) - bounds.Top);
      writer.Delta(int64_t(tight.Right) - bounds.Right);
      writer.Delta(int64_t(tight.Bottom) - bounds.Bottom);
    }
    guess.Follow(end, bounds);
  }
  const size_t size = writer.Bytes().size();
  std::unique_ptr<TdxPackedRowBoxes> result(new (size)
                                                TdxPackedRowBoxes(static_cast<uint32_t>(size)));
  result->FFirstPos = firstPos;
  result->FLastStartRunIndex = ABoxes.Last()->StartPos().RunIndex;
  result->FLastPos = ABoxes.Last()->GetLastFormatterPosition();
  result->FTop = ATop;
  result->FCount = ABoxes.Count();
  std::memcpy(result->Data(), writer.Bytes().data(), size);
  return result;
}

void TdxPackedRowBoxes::Unpack(TdxBoxCollection& ABoxes) const {
  TReader reader(Data());
  TGuess guess;
  guess.Top = FTop;
  guess.Start = FFirstPos;
  ABoxes.SetCapacity(ABoxes.Count() + FCount);
  for (int32_t i = 0; i < FCount; ++i) {
    const uint8_t head = reader.Byte();
    const auto kind = static_cast<TPackedKind>(head & KindMask);
    RefPtr<TdxBox> box = MakeBoxOf(kind);
    const TdxFormatterPosition start =
        (head & OtherStart) ? ReadPosition(reader, guess.Start) : guess.Start;
    TdxFormatterPosition end = start;
    if (IsMultiPosition(kind)) {
      if (head & OtherEnd)
        end = ReadPosition(reader, start);
      else
        end.Offset = static_cast<int32_t>(start.Offset + reader.Delta());
    }
    box->SetStartPos(start);
    box->SetEndPos(end);
    TRect bounds;
    bounds.Left =
        (head & OtherLeft) ? static_cast<int32_t>(guess.Left + reader.Delta()) : guess.Left;
    int64_t height = guess.Height;
    bounds.Top = guess.Top;
    if (head & OtherTopOrHeight) {
      bounds.Top = static_cast<int32_t>(guess.Top + reader.Delta());
      height += reader.Delta();
    }
    const int64_t width = kind == TPackedKind::RepeatedSpace ? guess.SpaceWidth : reader.Delta();
    if (IsSingleSpace(kind))
      guess.SpaceWidth = width;
    bounds.Right = static_cast<int32_t>(bounds.Left + width);
    bounds.Bottom = static_cast<int32_t>(bounds.Top + height);
    box->SetBounds(bounds);
    if (HasMinWidth(kind))
      box->SetMinWidth(
          static_cast<int32_t>((head & OtherMinWidth) ? width + reader.Delta() : width));
    if (kind == TPackedKind::Spaces) {
      TRect tight;
      tight.Left = static_cast<int32_t>(bounds.Left + reader.Delta());
      tight.Top = static_cast<int32_t>(bounds.Top + reader.Delta());
      tight.Right = static_cast<int32_t>(bounds.Right + reader.Delta());
      tight.Bottom = static_cast<int32_t>(bounds.Bottom + reader.Delta());
      static_cast<TdxSpaceBoxa*>(box.Get())->SetTightBounds(tight);
    }
    guess.Follow(end, bounds);
    ABoxes.Add(box.Get());
  }
}

namespace {

// The measured boxes the paragraph keeps for its next layout go when they
// are all of the packed classes: others (objects, frames, fields) are looked
// up in the cache after the layout.
void DropParagraphBoxes(TdxSimpleParagraph* AParagraph, int32_t AParagraphLimit) {
  auto* cache = dynamic_cast<TdxParagraphBoxCollection*>(AParagraph->ExistingBoxCollection());
  if (!cache || cache->Count() == 0 || cache->NumberingListBox() ||
      AParagraph->Index() >= AParagraphLimit)
    return;
  for (int32_t i = 0; i < cache->Count(); ++i)
    if (KindOf((*cache)[i]) == TPackedKind::None)
      return;
  // The cache goes with its boxes: cleared, it would still cost its own
  // hundred bytes for every paragraph of the document.
  AParagraph->ReleaseBoxCollection();
}

} // namespace

int32_t PackPageRowBoxes(TdxPage* APage, int32_t AParagraphLimit) {
  if (APage->InnerFloatingObjects() && !APage->InnerFloatingObjects()->Empty())
    return 0;
  if (APage->InnerParagraphFrames() && !APage->InnerParagraphFrames()->Empty())
    return 0;
  int32_t packed = 0;
  TdxPageAreaCollection* areas = APage->Areas();
  for (int32_t a = 0; a < areas->Count(); ++a) {
    TdxColumnCollection* columns = areas->GetItem(a)->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c) {
      TdxColumn* column = columns->GetItem(c);
      if (column->InnerExtendedBoxes())
        continue;
      TdxRowCollection* rows = column->Rows();
      TdxSimpleParagraph* dropped = nullptr;
      for (int32_t r = 0; r < rows->Count(); ++r) {
        TdxRow* row = rows->GetItem(r);
        if (row->BoxesPacked())
          continue;
        TdxSimpleParagraph* paragraph = row->Paragraph();
        if (paragraph && paragraph != dropped) {
          DropParagraphBoxes(paragraph, AParagraphLimit);
          dropped = paragraph;
        }
        if (row->PackBoxes())
          ++packed;
      }
    }
  }
  return packed;
}

} // namespace zendrel

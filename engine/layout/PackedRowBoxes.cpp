#include "engine/layout/PackedRowBoxes.h"

#include <algorithm>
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
  // The addresses first: a class has one type_info in the program, and an
  // equality test of two that differ compares their names, which every box
  // of a page would pay for each class it is not.
  if (&type == &typeid(TdxTextBox))
    return TPackedKind::Text;
  if (&type == &typeid(TdxSingleSpaceBox))
    return TPackedKind::SingleSpace;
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

// Signed deltas as zigzag varints: most are 0 or small. The bytes go to
// room reserved ahead (Reserve before each box or row), so that writing a
// byte is a store, not a test for room: a page writes over a hundred
// thousand of them.
class TWriter {
public:
  // Room for AMaxSize more bytes.
  void Reserve(size_t AMaxSize) {
    if (FBytes.size() - FSize < AMaxSize)
      FBytes.resize(std::max(FBytes.size() * 2, FSize + AMaxSize));
  }
  void Byte(uint8_t AValue) { FBytes[FSize++] = AValue; }
  void Delta(int64_t AValue) {
    uint64_t value = (static_cast<uint64_t>(AValue) << 1) ^ static_cast<uint64_t>(AValue >> 63);
    uint8_t* next = FBytes.data() + FSize;
    while (value >= 0x80) {
      *next++ = static_cast<uint8_t>(value | 0x80);
      value >>= 7;
    }
    *next++ = static_cast<uint8_t>(value);
    FSize = static_cast<size_t>(next - FBytes.data());
  }
  void Bytes(const uint8_t* AData, size_t ASize) {
    Reserve(ASize);
    if (ASize)
      std::memcpy(FBytes.data() + FSize, AData, ASize);
    FSize += ASize;
  }
  const uint8_t* Data() const { return FBytes.data(); }
  size_t Size() const { return FSize; }
  void Clear() { FSize = 0; }
  uint8_t* LastByte() { return &FBytes[FHeadIndex]; }
  void Head(uint8_t AValue) {
    FHeadIndex = FSize;
    Byte(AValue);
  }

private:
  std::vector<uint8_t> FBytes;
  size_t FSize = 0;
  size_t FHeadIndex = 0;
};

// The most one box writes: its head, two positions, the left edge, the top
// and height, the width, the minimum width and the tight bounds, each delta
// of up to 10 bytes.
constexpr size_t MaxBoxBytes = 1 + 15 * 10;
// The most one row writes before its boxes' bytes.
constexpr size_t MaxRowBytes = 1 + 22 * 10;

class TReader {
public:
  explicit TReader(const uint8_t* AData) : FNext(AData) {}
  uint8_t Byte() { return *FNext++; }
  void Bytes(uint8_t* AData, size_t ASize) {
    std::memcpy(AData, FNext, ASize);
    FNext += ASize;
  }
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
// A word has no minimum width: the bit says a single space follows it as
// guessed, in the next position, from its right edge, as tall, and as wide
// as the row's single space before it, measured so.
constexpr uint8_t FollowedBySpace = OtherMinWidth;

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

bool IsGuessedSpace(const TdxBox* ABox, const TGuess& AGuess) {
  if (KindOf(ABox) != TPackedKind::SingleSpace || ABox->ReferenceCount() != 1 ||
      AGuess.SpaceWidth < 0)
    return false;
  const TRect& bounds = ABox->Bounds();
  const int64_t width = int64_t(bounds.Right) - bounds.Left;
  return ABox->StartPos() == AGuess.Start && bounds.Left == AGuess.Left &&
         bounds.Top == AGuess.Top && int64_t(bounds.Bottom) - bounds.Top == AGuess.Height &&
         width == AGuess.SpaceWidth && ABox->GetMinWidth() == width;
}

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

namespace {

// Appends the bytes of ABoxes (not empty) to AWriter; false, with part of
// them written, when a box is of another class or held by anybody but the
// list.
bool WriteBoxes(TWriter& AWriter, const TdxBoxCollection& ABoxes, int32_t ATop) {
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
      return false;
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
    AWriter.Reserve(MaxBoxBytes);
    AWriter.Head(head);
    if (head & OtherStart)
      WritePosition(AWriter, start, guess.Start);
    if (IsMultiPosition(kind)) {
      if (head & OtherEnd)
        WritePosition(AWriter, end, start);
      else
        AWriter.Delta(int64_t(end.Offset) - start.Offset);
    }
    if (head & OtherLeft)
      AWriter.Delta(int64_t(bounds.Left) - guess.Left);
    if (head & OtherTopOrHeight) {
      AWriter.Delta(int64_t(bounds.Top) - guess.Top);
      AWriter.Delta(height - guess.Height);
    }
    if (kind != TPackedKind::RepeatedSpace)
      AWriter.Delta(width);
    if (IsSingleSpace(kind))
      guess.SpaceWidth = width;
    if (head & OtherMinWidth)
      AWriter.Delta(int64_t(box->GetMinWidth()) - width);
    if (kind == TPackedKind::Spaces) {
      const TRect& tight = static_cast<TdxSpaceBoxa*>(box)->TightBounds();
      AWriter.Delta(int64_t(tight.Left) - bounds.Left);
      AWriter.Delta(int64_t(tight.Top) - bounds.Top);
      AWriter.Delta(int64_t(tight.Right) - bounds.Right);
      AWriter.Delta(int64_t(tight.Bottom) - bounds.Bottom);
    }
    guess.Follow(end, bounds);
    if (kind == TPackedKind::Text && i + 1 < ABoxes.Count() &&
        IsGuessedSpace(ABoxes.GetItem(i + 1), guess)) {
      // Written with the word before it, as a bit of the word's head.
      *AWriter.LastByte() |= FollowedBySpace;
      ++i;
      guess.Follow(ABoxes.GetItem(i)->StartPos(), ABoxes.GetItem(i)->Bounds());
    }
  }
  return true;
}

} // namespace

std::unique_ptr<TdxPackedRowBoxes> TdxPackedRowBoxes::Pack(const TdxBoxCollection& ABoxes,
                                                           int32_t ATop) {
  if (ABoxes.Empty())
    return nullptr;
  TWriter writer;
  if (!WriteBoxes(writer, ABoxes, ATop))
    return nullptr;
  const TdxFormatterPosition firstPos = ABoxes.First()->GetFirstFormatterPosition();
  const size_t size = writer.Size();
  std::unique_ptr<TdxPackedRowBoxes> result(new (size)
                                                TdxPackedRowBoxes(static_cast<uint32_t>(size)));
  result->FFirstPos = firstPos;
  result->FLastStartRunIndex = ABoxes.Last()->StartPos().RunIndex;
  result->FLastPos = ABoxes.Last()->GetLastFormatterPosition();
  result->FTop = ATop;
  result->FCount = ABoxes.Count();
  std::memcpy(result->Data(), writer.Data(), size);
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
    if (kind == TPackedKind::Text && (head & FollowedBySpace)) {
      RefPtr<TdxBox> space = MakeBoxOf(TPackedKind::SingleSpace);
      space->SetStartPos(guess.Start);
      space->SetEndPos(guess.Start);
      const TRect spaceBounds{guess.Left, guess.Top,
                              static_cast<int32_t>(guess.Left + guess.SpaceWidth),
                              static_cast<int32_t>(guess.Top + int64_t(guess.Height))};
      space->SetBounds(spaceBounds);
      space->SetMinWidth(static_cast<int32_t>(guess.SpaceWidth));
      guess.Follow(guess.Start, spaceBounds);
      ABoxes.Add(space.Get());
      ++i;
    }
  }
}

// ---- TdxPackedColumnRows ------------------------------------------------------------

// The last block is only as long as the bytes it holds.
struct TdxPackedColumnRows::TBlock {
  static constexpr size_t Size = TdxBoxStorage::MaxPooledSize;
  static constexpr size_t DataSize = Size - sizeof(TBlock*);
  TBlock* Next;
  uint8_t Data[DataSize];

  // The room of a block that holds the first ALeft bytes left.
  static size_t RoomFor(size_t ALeft) { return std::min(Size, sizeof(TBlock*) + ALeft); }
};

TdxPackedColumnRows::~TdxPackedColumnRows() {
  size_t left = FSize;
  for (TBlock* block = FFirstBlock; block;) {
    TBlock* next = block->Next;
    TdxBoxStorage::FreeObject(block, TBlock::RoomFor(left));
    left -= std::min(left, TBlock::DataSize);
    block = next;
  }
}

namespace {

// What the next row is guessed from: the row before it. A row of a column
// usually starts at its left edge under the row before, as wide and as
// tall, with its metrics and flags, in the same paragraph or the one as far
// from it in memory as the paragraph before was from its own; its boxes
// start after the end of the row before, in the same run or at the start of
// the next. Each row starts with a byte of what differs from the guess, and
// only that follows, then the positions of its first and last box, the
// number and size of its boxes and their bytes.
constexpr uint8_t RowOtherBounds = 0x01;
constexpr uint8_t RowSameParagraph = 0x02;
constexpr uint8_t RowOtherParagraph = 0x04;
constexpr uint8_t RowOtherMetrics = 0x08;
constexpr uint8_t RowOtherFlags = 0x10;
constexpr uint8_t RowFirstPosInNextRun = 0x20;
constexpr uint8_t RowOtherFirstPos = 0x40;
constexpr uint8_t RowOtherLastStartRun = 0x80;

struct TRowGuess {
  TRect Bounds;
  intptr_t Paragraph = 0;
  intptr_t ParagraphStep = 0;
  int32_t SpaceBefore = 0;
  int32_t BaseLineOffset = 0;
  int32_t TextOffset = 0;
  int32_t LineNumber = 0;
  int32_t LastParagraphRowOriginalHeight = 0;
  uint64_t Flags = 0;
  TdxFormatterPosition LastPos;

  TRect GuessBounds() const {
    return TRect{Bounds.Left, Bounds.Bottom, Bounds.Right,
                 static_cast<int32_t>(2 * int64_t(Bounds.Bottom) - Bounds.Top)};
  }
  TdxFormatterPosition InSameRun() const {
    return TdxFormatterPosition::Create(LastPos.RunIndex, WrapAdd(LastPos.Offset, 1),
                                        WrapAdd(LastPos.BoxIndex, 1));
  }
  TdxFormatterPosition InNextRun() const {
    return TdxFormatterPosition::Create(WrapAdd(LastPos.RunIndex, 1), 0, 0);
  }
  void FollowParagraph(intptr_t AParagraph) {
    if (AParagraph != Paragraph)
      ParagraphStep = static_cast<intptr_t>(static_cast<uintptr_t>(AParagraph) -
                                            static_cast<uintptr_t>(Paragraph));
    Paragraph = AParagraph;
  }
  intptr_t NextParagraph() const {
    return static_cast<intptr_t>(static_cast<uintptr_t>(Paragraph) +
                                 static_cast<uintptr_t>(ParagraphStep));
  }
};

} // namespace

std::unique_ptr<TdxPackedColumnRows> TdxPackedColumnRows::Pack(const TdxRowCollection& ARows) {
  if (ARows.Empty())
    return nullptr;
  TWriter writer;
  // The boxes of a row not packed yet are written here first: packed
  // straight into the column, they never take room of their own.
  TWriter boxWriter;
  TRowGuess guess;
  TdxFormatterPosition columnFirstPos;
  for (int32_t i = 0; i < ARows.Count(); ++i) {
    const TdxRow* row = ARows.GetItem(i);
    if (typeid(*row) != typeid(TdxRow) || row->ReferenceCount() != 1 || row->InnerExtendedBoxes() ||
        row->NumberingListBox() || !row->Paragraph())
      return nullptr;
    const TRect& bounds = row->Bounds();
    TdxFormatterPosition firstPos;
    TdxFormatterPosition lastPos;
    int32_t lastStartRunIndex = 0;
    int32_t top = 0;
    int32_t count = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (const TdxPackedRowBoxes* boxes = row->PackedBoxes()) {
      firstPos = boxes->FFirstPos;
      lastPos = boxes->FLastPos;
      lastStartRunIndex = boxes->FLastStartRunIndex;
      top = boxes->FTop;
      count = boxes->FCount;
      data = boxes->Data();
      size = boxes->FSize;
    } else {
      const TdxBoxCollection& unpacked = *row->Boxes();
      boxWriter.Clear();
      if (unpacked.Empty() || !WriteBoxes(boxWriter, unpacked, bounds.Top))
        return nullptr;
      firstPos = unpacked.First()->GetFirstFormatterPosition();
      lastPos = unpacked.Last()->GetLastFormatterPosition();
      lastStartRunIndex = unpacked.Last()->StartPos().RunIndex;
      top = bounds.Top;
      count = unpacked.Count();
      data = boxWriter.Data();
      size = boxWriter.Size();
    }
    if (i == 0)
      columnFirstPos = firstPos;
    // The paragraph as the row keeps it, not cast to the full class.
    const auto paragraph = reinterpret_cast<intptr_t>(row->TdxSimpleRow::Paragraph());
    const uint64_t flags = row->ProcessingFlags().Bits();
    const bool sameMetrics =
        row->SpacingBefore() == guess.SpaceBefore &&
        row->BaseLineOffset() == guess.BaseLineOffset && row->TextOffset() == guess.TextOffset &&
        row->LineNumber() == guess.LineNumber &&
        row->LastParagraphRowOriginalHeight() == guess.LastParagraphRowOriginalHeight &&
        top == bounds.Top;
    uint8_t head = 0;
    if (bounds != guess.GuessBounds())
      head |= RowOtherBounds;
    if (paragraph == guess.Paragraph)
      head |= RowSameParagraph;
    else if (paragraph != guess.NextParagraph())
      head |= RowOtherParagraph;
    if (!sameMetrics)
      head |= RowOtherMetrics;
    if (flags != guess.Flags)
      head |= RowOtherFlags;
    if (firstPos != guess.InSameRun())
      head |= firstPos == guess.InNextRun() ? RowFirstPosInNextRun : RowOtherFirstPos;
    if (lastStartRunIndex != lastPos.RunIndex)
      head |= RowOtherLastStartRun;
    writer.Reserve(MaxRowBytes);
    writer.Byte(head);
    if (head & RowOtherBounds) {
      writer.Delta(int64_t(bounds.Left) - guess.Bounds.Left);
      writer.Delta(int64_t(bounds.Top) - guess.Bounds.Bottom);
      writer.Delta((int64_t(bounds.Right) - bounds.Left) -
                   (int64_t(guess.Bounds.Right) - guess.Bounds.Left));
      writer.Delta((int64_t(bounds.Bottom) - bounds.Top) -
                   (int64_t(guess.Bounds.Bottom) - guess.Bounds.Top));
    }
    if (head & RowOtherParagraph)
      writer.Delta(int64_t(paragraph) - guess.Paragraph);
    if (head & RowOtherMetrics) {
      writer.Delta(int64_t(row->SpacingBefore()) - guess.SpaceBefore);
      writer.Delta(int64_t(row->BaseLineOffset()) - guess.BaseLineOffset);
      writer.Delta(int64_t(row->TextOffset()) - guess.TextOffset);
      writer.Delta(int64_t(row->LineNumber()) - guess.LineNumber);
      writer.Delta(int64_t(row->LastParagraphRowOriginalHeight()) -
                   guess.LastParagraphRowOriginalHeight);
      writer.Delta(int64_t(top) - bounds.Top);
    }
    if (head & RowOtherFlags)
      writer.Delta(static_cast<int64_t>(flags));
    if (head & RowOtherFirstPos)
      WritePosition(writer, firstPos, guess.LastPos);
    WritePosition(writer, lastPos, firstPos);
    if (head & RowOtherLastStartRun)
      writer.Delta(int64_t(lastStartRunIndex) - lastPos.RunIndex);
    writer.Delta(count);
    writer.Delta(static_cast<int64_t>(size));
    writer.Bytes(data, size);
    guess.Bounds = bounds;
    guess.FollowParagraph(paragraph);
    guess.SpaceBefore = row->SpacingBefore();
    guess.BaseLineOffset = row->BaseLineOffset();
    guess.TextOffset = row->TextOffset();
    guess.LineNumber = row->LineNumber();
    guess.LastParagraphRowOriginalHeight = row->LastParagraphRowOriginalHeight();
    guess.Flags = flags;
    guess.LastPos = lastPos;
    if (i == ARows.Count() - 1) {
      std::unique_ptr<TdxPackedColumnRows> result(new TdxPackedColumnRows());
      const uint8_t* bytes = writer.Data();
      const size_t byteCount = writer.Size();
      result->FSize = static_cast<uint32_t>(byteCount);
      TBlock** next = &result->FFirstBlock;
      for (size_t done = 0; done < byteCount; done += TBlock::DataSize) {
        auto* block =
            static_cast<TBlock*>(TdxBoxStorage::AllocateObject(TBlock::RoomFor(byteCount - done)));
        block->Next = nullptr;
        std::memcpy(block->Data, bytes + done, std::min(TBlock::DataSize, byteCount - done));
        *next = block;
        next = &block->Next;
      }
      result->FFirstPos = columnFirstPos;
      result->FLastPos = lastPos;
      result->FLastStartRunIndex = lastStartRunIndex;
      result->FCount = ARows.Count();
      return result;
    }
  }
  return nullptr;
}

void TdxPackedColumnRows::Unpack(TdxRowCollection& ARows) const {
  std::vector<uint8_t> bytes(FSize);
  size_t done = 0;
  for (const TBlock* block = FFirstBlock; block; block = block->Next) {
    const size_t size = std::min(TBlock::DataSize, bytes.size() - done);
    std::memcpy(bytes.data() + done, block->Data, size);
    done += size;
  }
  TReader reader(bytes.data());
  TRowGuess guess;
  ARows.SetCapacity(ARows.Count() + FCount);
  for (int32_t i = 0; i < FCount; ++i) {
    const uint8_t head = reader.Byte();
    TRect bounds = guess.GuessBounds();
    if (head & RowOtherBounds) {
      bounds.Left = static_cast<int32_t>(guess.Bounds.Left + reader.Delta());
      bounds.Top = static_cast<int32_t>(guess.Bounds.Bottom + reader.Delta());
      bounds.Right = static_cast<int32_t>(
          bounds.Left + (int64_t(guess.Bounds.Right) - guess.Bounds.Left) + reader.Delta());
      bounds.Bottom = static_cast<int32_t>(
          bounds.Top + (int64_t(guess.Bounds.Bottom) - guess.Bounds.Top) + reader.Delta());
    }
    intptr_t paragraph = guess.NextParagraph();
    if (head & RowSameParagraph)
      paragraph = guess.Paragraph;
    else if (head & RowOtherParagraph)
      paragraph = static_cast<intptr_t>(guess.Paragraph + reader.Delta());
    int32_t top = bounds.Top;
    if (head & RowOtherMetrics) {
      guess.SpaceBefore = static_cast<int32_t>(guess.SpaceBefore + reader.Delta());
      guess.BaseLineOffset = static_cast<int32_t>(guess.BaseLineOffset + reader.Delta());
      guess.TextOffset = static_cast<int32_t>(guess.TextOffset + reader.Delta());
      guess.LineNumber = static_cast<int32_t>(guess.LineNumber + reader.Delta());
      guess.LastParagraphRowOriginalHeight =
          static_cast<int32_t>(guess.LastParagraphRowOriginalHeight + reader.Delta());
      top = static_cast<int32_t>(bounds.Top + reader.Delta());
    }
    if (head & RowOtherFlags)
      guess.Flags = static_cast<uint64_t>(reader.Delta());
    TdxFormatterPosition firstPos = guess.InSameRun();
    if (head & RowFirstPosInNextRun)
      firstPos = guess.InNextRun();
    else if (head & RowOtherFirstPos)
      firstPos = ReadPosition(reader, guess.LastPos);
    const TdxFormatterPosition lastPos = ReadPosition(reader, firstPos);
    int32_t lastStartRunIndex = lastPos.RunIndex;
    if (head & RowOtherLastStartRun)
      lastStartRunIndex = static_cast<int32_t>(lastPos.RunIndex + reader.Delta());
    const auto count = static_cast<int32_t>(reader.Delta());
    const auto size = static_cast<uint32_t>(reader.Delta());
    RefPtr<TdxRow> row(new TdxRow());
    TRect moved = bounds;
    moved.Offset(0, FDeltaY);
    row->SetBounds(moved);
    row->SetParagraph(reinterpret_cast<TdxCustomParagraph*>(paragraph));
    row->SetSpacingBefore(guess.SpaceBefore);
    row->SetBaseLineOffset(guess.BaseLineOffset);
    row->SetTextOffset(guess.TextOffset);
    row->SetLineNumber(guess.LineNumber);
    row->SetLastParagraphRowOriginalHeight(guess.LastParagraphRowOriginalHeight);
    row->SetProcessingFlags(TdxRowProcessingFlags::FromBits(guess.Flags));
    std::unique_ptr<TdxPackedRowBoxes> boxes(new (size) TdxPackedRowBoxes(size));
    boxes->FFirstPos = firstPos;
    boxes->FLastPos = lastPos;
    boxes->FLastStartRunIndex = lastStartRunIndex;
    boxes->FTop = top + FDeltaY;
    boxes->FCount = count;
    reader.Bytes(boxes->Data(), size);
    row->SetPackedBoxes(std::move(boxes));
    ARows.Add(row.Get());
    guess.Bounds = bounds;
    guess.FollowParagraph(paragraph);
    guess.LastPos = lastPos;
  }
}

namespace {

// The measured boxes the paragraph keeps for its next layout go when they
// are all of the packed classes: others (objects, frames, fields) are looked
// up in the cache after the layout.
void DropParagraphBoxes(TdxSimpleParagraph* AParagraph, int32_t AParagraphLimit) {
  auto* cache = dynamic_cast<TdxParagraphBoxCollection*>(AParagraph->ExistingBoxCollection());
  if (!cache || cache->NumberingListBox() || AParagraph->Index() >= AParagraphLimit)
    return;
  // The boxes kept: a waiting pass is not run on to the paragraph's end.
  const TdxBoxCollection* boxes = cache->InnerCollection();
  if (boxes->Empty())
    return;
  for (int32_t i = 0; i < boxes->Count(); ++i)
    if (KindOf(boxes->GetItem(i)) == TPackedKind::None)
      return;
  // The cache goes with its boxes: cleared, it would still cost its own
  // hundred bytes for every paragraph of the document.
  AParagraph->ReleaseBoxCollection();
}

} // namespace

bool IsPackedBoxClass(const TdxBox* ABox) {
  return KindOf(ABox) != TPackedKind::None;
}

int32_t PackPageRowBoxes(TdxPage* APage, int32_t AParagraphLimit) {
  if (APage->InnerFloatingObjects() && !APage->InnerFloatingObjects()->Empty())
    return 0;
  if (APage->InnerParagraphFrames() && !APage->InnerParagraphFrames()->Empty())
    return 0;
  int32_t packed = 0;
  TdxPageAreaCollection* areas = APage->Areas();
  for (int32_t a = 0; a < areas->Count(); ++a) {
    TdxPageArea* area = areas->GetItem(a);
    // Line numbers point at their rows: an area with them keeps its rows
    // and packs only their boxes.
    const bool keepRows = !area->LineNumbers()->Empty();
    TdxColumnCollection* columns = area->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c) {
      TdxColumn* column = columns->GetItem(c);
      if (column->InnerExtendedBoxes() || column->RowsPacked())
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
      }
      const int32_t count = rows->Count();
      if (!keepRows && column->PackRows()) {
        packed += count;
        continue;
      }
      for (int32_t r = 0; r < rows->Count(); ++r)
        if (rows->GetItem(r)->PackBoxes())
          ++packed;
    }
  }
  return packed;
}

} // namespace zendrel

#include "engine/layout/PackedRowBoxes.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/Row.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

namespace {

// The classes a row packs; any other box keeps the row as it is.
enum class TPackedKind : uint8_t { Text, SingleSpace, Spaces, ParagraphMark, LineBreak, None };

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

bool HasMinWidth(TPackedKind AKind) {
  return AKind == TPackedKind::SingleSpace || AKind == TPackedKind::Spaces;
}

RefPtr<TdxBox> MakeBoxOf(TPackedKind AKind) {
  switch (AKind) {
    case TPackedKind::Text:
      return RefPtr<TdxBox>(new TdxTextBox());
    case TPackedKind::SingleSpace:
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

// Each box against the one before: its start against the end before, its
// end against its start, its left edge against the right edge before, its
// top against the row's top, then its width and height.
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

} // namespace

std::unique_ptr<TdxPackedRowBoxes> TdxPackedRowBoxes::Pack(const TdxBoxCollection& ABoxes,
                                                           int32_t ATop) {
  if (ABoxes.Empty())
    return nullptr;
  TWriter writer;
  TdxFormatterPosition previous;
  int32_t previousRight = 0;
  for (int32_t i = 0; i < ABoxes.Count(); ++i) {
    TdxBox* box = ABoxes.GetItem(i);
    const TPackedKind kind = KindOf(box);
    // A box somebody else holds (a layout position, the layout API) must
    // stay the row's own.
    if (kind == TPackedKind::None || box->ReferenceCount() != 1)
      return nullptr;
    writer.Byte(static_cast<uint8_t>(kind));
    const TdxFormatterPosition start = box->StartPos();
    WritePosition(writer, start, previous);
    previous = start;
    if (IsMultiPosition(kind)) {
      WritePosition(writer, box->EndPos(), start);
      previous = box->EndPos();
    }
    const TRect& bounds = box->Bounds();
    writer.Delta(int64_t(bounds.Left) - previousRight);
    writer.Delta(int64_t(bounds.Top) - ATop);
    writer.Delta(int64_t(bounds.Right) - bounds.Left);
    writer.Delta(int64_t(bounds.Bottom) - bounds.Top);
    previousRight = bounds.Right;
    if (HasMinWidth(kind))
      writer.Delta(int64_t(box->GetMinWidth()) - (int64_t(bounds.Right) - bounds.Left));
    if (kind == TPackedKind::Spaces) {
      const TRect& tight = static_cast<TdxSpaceBoxa*>(box)->TightBounds();
      writer.Delta(int64_t(tight.Left) - bounds.Left);
      writer.Delta(int64_t(tight.Top) - bounds.Top);
      writer.Delta(int64_t(tight.Right) - bounds.Right);
      writer.Delta(int64_t(tight.Bottom) - bounds.Bottom);
    }
  }
  std::unique_ptr<TdxPackedRowBoxes> result(new TdxPackedRowBoxes());
  result->FFirstPos = ABoxes.First()->GetFirstFormatterPosition();
  result->FLastStartPos = ABoxes.Last()->StartPos();
  result->FLastPos = ABoxes.Last()->GetLastFormatterPosition();
  result->FTop = ATop;
  result->FCount = ABoxes.Count();
  result->FSize = static_cast<uint32_t>(writer.Bytes().size());
  result->FData = std::make_unique<uint8_t[]>(result->FSize);
  std::memcpy(result->FData.get(), writer.Bytes().data(), result->FSize);
  return result;
}

void TdxPackedRowBoxes::Unpack(TdxBoxCollection& ABoxes) const {
  TReader reader(FData.get());
  TdxFormatterPosition previous;
  int32_t previousRight = 0;
  ABoxes.SetCapacity(ABoxes.Count() + FCount);
  for (int32_t i = 0; i < FCount; ++i) {
    const auto kind = static_cast<TPackedKind>(reader.Byte());
    RefPtr<TdxBox> box = MakeBoxOf(kind);
    const TdxFormatterPosition start = ReadPosition(reader, previous);
    box->SetStartPos(start);
    previous = start;
    if (IsMultiPosition(kind)) {
      previous = ReadPosition(reader, start);
      box->SetEndPos(previous);
    }
    TRect bounds;
    bounds.Left = static_cast<int32_t>(previousRight + reader.Delta());
    bounds.Top = static_cast<int32_t>(FTop + reader.Delta());
    bounds.Right = static_cast<int32_t>(bounds.Left + reader.Delta());
    bounds.Bottom = static_cast<int32_t>(bounds.Top + reader.Delta());
    box->SetBounds(bounds);
    previousRight = bounds.Right;
    if (HasMinWidth(kind))
      box->SetMinWidth(static_cast<int32_t>(int64_t(bounds.Right) - bounds.Left + reader.Delta()));
    if (kind == TPackedKind::Spaces) {
      TRect tight;
      tight.Left = static_cast<int32_t>(bounds.Left + reader.Delta());
      tight.Top = static_cast<int32_t>(bounds.Top + reader.Delta());
      tight.Right = static_cast<int32_t>(bounds.Right + reader.Delta());
      tight.Bottom = static_cast<int32_t>(bounds.Bottom + reader.Delta());
      static_cast<TdxSpaceBoxa*>(box.Get())->SetTightBounds(tight);
    }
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
  cache->Clear();
  cache->InnerCollection()->ClearAndRelease();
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

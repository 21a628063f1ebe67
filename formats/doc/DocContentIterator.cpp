/*
 * Walks the text of a .doc file by character position, story by story, and decides which
 * collection receives the objects cut from each stretch. Construction reads the reference, drawing
 * and header tables first, because the story states are built from them, and then enters the main
 * text. The caller takes a position with AdvanceNext, appends the objects to Destination(), and
 * then calls UpdateState, which closes a finished note, comment or text box and moves to the next
 * story when the current one ends. A state owns or borrows its collection, judges its field
 * characters by the story's field table, and repairs unbalanced fields when it finishes. Notes end
 * up keyed by reference position and text boxes by shape identifier, so they can be looked up
 * later from their anchors in the text.
 */
#include "formats/doc/DocContentIterator.h"

#include <algorithm>
#include <cstdint>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/options/ImportOptions.h"
#include "formats/doc/DocBookmarks.h"
#include "formats/doc/DocComments.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocFieldDescriptors.h"
#include "formats/doc/DocFloatingObjects.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocRangePermissions.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtProperties.h"
#include "formats/doc/OfficeArtRecords.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using ContentState = TdxDocContentState;

// ACount 32-bit values at AOffset, checked against the stream first.
std::vector<int32_t> ReadInt32Table(BinaryReader& AReader, int64_t AOffset, int64_t ACount) {
  std::vector<int32_t> result;
  // A zero or negative count, as a missing or very short table gives, yields an empty list without
  // touching the stream or checking the offset.
  if (ACount <= 0)
    return result;
  Stream& stream = AReader.BaseStream();
  // The remaining bytes are divided by 4 instead of the count being multiplied, so a huge count
  // cannot overflow the test. It also runs before the reserve below, which keeps a damaged count
  // from asking for more memory than the stream could fill.
  if (AOffset < 0 || AOffset > stream.Size() || ACount > (stream.Size() - AOffset) / 4)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
  result.reserve(static_cast<size_t>(ACount));
  for (int64_t i = 0; i < ACount; ++i)
    result.push_back(AReader.ReadInt32());
  return result;
}

// A PLC of n + 1 positions and n entries of AEntrySize bytes: the n
// positions of its entries.
std::vector<int32_t> ReadPlcPositions(BinaryReader& AReader, int64_t AOffset, int64_t ASize,
                                      int64_t AEntrySize) {
  // The smallest table with an entry holds two positions and that entry; anything shorter counts
  // as empty and is not an error.
  if (ASize < 4 + AEntrySize + 4)
    return {};
  // With 2-byte entries a size of 16 gives (16 - 4) / 6 = 2 entries: three positions take 12 bytes
  // and two entries take 4. The closing position is left unread, since it marks an end and belongs
  // to no entry.
  return ReadInt32Table(AReader, AOffset, (ASize - 4) / (4 + AEntrySize));
}

// Counts real field begins and ends and ignores separators and the expected kinds. An end that
// comes before its begin fails at once, even if the totals would match.
bool FieldsBalance(const TdxDocObjectCollection& ACollection) {
  int32_t depth = 0;
  for (IdxDocObject* object : ACollection) {
    if (object->DocObjectType() == TdxDocObjectType::FieldBegin)
      ++depth;
    else if (object->DocObjectType() == TdxDocObjectType::FieldEnd && --depth < 0)
      return false;
  }
  return depth == 0;
}

// Drops the last object whatever its type, so it must be called once, when the collection is
// complete. An empty collection is left as it is.
void DeleteClosingMark(TdxDocObjectCollection& ACollection) {
  if (!ACollection.Empty())
    ACollection.Delete(ACollection.Count() - 1);
}

// Pointers to the two members of the information block that locate a story's field table. Both are
// null for a story that has none.
struct TStoryTable {
  int32_t TdxFileInformationBlock::*Offset;
  int32_t TdxFileInformationBlock::*Size;
};

// The end of the headers, the macro text and the final state fall to the default and get null
// members, so their states have no field iterator.
TStoryTable FieldTableOf(ContentState AState) {
  using F = TdxFileInformationBlock;
  switch (AState) {
  case ContentState::MainDocument:
    return {&F::FMainDocumentFieldTableOffset, &F::FMainDocumentFieldTableSize};
  case ContentState::Footnotes:
    return {&F::FFootNotesFieldTableOffset, &F::FFootNotesFieldTableSize};
  case ContentState::HeadersFootersStory:
    return {&F::FHeadersFootersFieldTableOffset, &F::FHeadersFootersFieldTableSize};
  case ContentState::Comments:
    return {&F::FCommentsFieldTableOffset, &F::FCommentsFieldTableSize};
  case ContentState::Endnotes:
    return {&F::FEndNotesFieldTableOffset, &F::FEndNotesFieldTableSize};
  case ContentState::TextBoxes:
    return {&F::FMainDocumentTextBoxesFieldTableOffset, &F::FMainDocumentTextBoxesFieldTableSize};
  case ContentState::HeaderTextBoxes:
    return {&F::FHeaderTextBoxesFieldTableOffset, &F::FHeaderTextBoxesFieldTableSize};
  default:
    return {nullptr, nullptr};
  }
}

} // namespace

// ---- Story states ----

// One story of the text: where it ends, where its objects go and which
// field table judges its field characters.
class TdxDocIteratorState {
public:
  // ADestination may be null, in which case the state collects into a collection of its own. A
  // given collection is borrowed and must outlive the state.
  TdxDocIteratorState(TdxDocContentIterator& AIterator, ContentState AKind, int32_t AThreshold,
                      TdxDocObjectCollection* ADestination)
      : FIterator(AIterator), FKind(AKind), FThreshold(AThreshold), FDestination(ADestination) {
    if (!FDestination) {
      FOwnDestination = std::make_unique<TdxDocObjectCollection>();
      FDestination = FOwnDestination.get();
    }
    const TStoryTable table = FieldTableOf(AKind);
    // Every header or footer sub-story gets a new state, so the parsed table is kept on the
    // content iterator and read from the stream once. Each state still has its own cursor over it.
    if (AKind == ContentState::HeadersFootersStory) {
      if (!AIterator.FHeadersFootersFieldTable)
        AIterator.FHeadersFootersFieldTable = TdxDocFieldTable::FromStream(
            AIterator.FTableStreamReader, AIterator.FFib.*table.Offset, AIterator.FFib.*table.Size);
      FFieldIterator = std::make_unique<TdxDocFieldsIterator>(AIterator.FHeadersFootersFieldTable);
    } else if (table.Offset) {
      FFieldIterator = std::make_unique<TdxDocFieldsIterator>(
          AIterator.FTableStreamReader, AIterator.FFib.*table.Offset, AIterator.FFib.*table.Size);
    }
  }
  virtual ~TdxDocIteratorState() = default;

  ContentState Kind() const { return FKind; }
  virtual ContentState NextState() const;
  virtual void AdvanceStory(int32_t) {}
  virtual void UpdateStory() {}
  // The test is for equality, so an advance must stop exactly on the story's end; one that stepped
  // past it would never trigger the change. Final is excluded because its successor is Final
  // again, and a position equal to its threshold would otherwise loop forever.
  bool ShouldChangeState(int32_t APosition) const {
    return FKind != ContentState::Final && APosition == FThreshold;
  }
  virtual void FinishState() { NormalizeFields(); }
  TdxDocObjectCollection& Destination() const { return *FDestination; }
  TdxDocFieldsIterator* FieldIterator() const { return FFieldIterator.get(); }

protected:
  // Rewinds to the first entry of the table. It needs a field iterator, so callers test for one
  // first or belong to a story that has one.
  virtual void ResetFieldIterator() { FFieldIterator->Reset(); }
  // Balanced stories are left alone. Otherwise the table is replayed from the start against the
  // collected objects, to find the field characters that were first taken for ordinary text.
  virtual void NormalizeFields() {
    if (FFieldIterator && !FieldsBalance(*FDestination)) {
      ResetFieldIterator();
      ResolveExpectedFields(*FDestination);
    }
  }
  // Field characters found in ordinary text become real ones where the
  // field table accepts them.
  void ResolveExpectedFields(TdxDocObjectCollection& ACollection) {
    for (IdxDocObject* object : ACollection) {
      switch (object->DocObjectType()) {
      case TdxDocObjectType::FieldBegin:
      case TdxDocObjectType::FieldSeparator:
      case TdxDocObjectType::FieldEnd:
        // A character already known as a field mark still uses up its table entry. Without this
        // step the expected ones after it would be compared with the wrong entries.
        FFieldIterator->MoveNext(nullptr);
        break;
      case TdxDocObjectType::ExpectedFieldBegin:
      case TdxDocObjectType::ExpectedFieldSeparator:
      case TdxDocObjectType::ExpectedFieldEnd:
        // The object is converted in place, so its position in the collection does not change. The
        // cast relies on the three expected types being carried by TdxExpectedDocObject alone.
        if (FFieldIterator->MoveNext(nullptr))
          static_cast<TdxExpectedDocObject*>(object)->SetActualType();
        break;
      default:
        break;
      }
    }
  }
  void SetDestination(std::unique_ptr<TdxDocObjectCollection> ADestination) {
    FOwnDestination = std::move(ADestination);
    FDestination = FOwnDestination.get();
  }
  // Hands over the owned collection and leaves the state without a destination. SetDestination
  // must follow before Destination() is used again, and a state with a borrowed collection would
  // return null here.
  std::unique_ptr<TdxDocObjectCollection> TakeDestination() {
    auto result = std::move(FOwnDestination);
    FDestination = nullptr;
    return result;
  }

  TdxDocContentIterator& FIterator;

private:
  ContentState FKind;
  // The character position, counted from the start of the whole text, at which this story ends.
  int32_t FThreshold;
  // Null while the state writes into a borrowed collection; otherwise FDestination points into it.
  std::unique_ptr<TdxDocObjectCollection> FOwnDestination;
  TdxDocObjectCollection* FDestination;
  std::unique_ptr<TdxDocFieldsIterator> FFieldIterator;
};

// Gives the stories in the order their text lies in the file. Header and footer sub-stories decide
// for themselves in their override, and the last text boxes lead to Final through the default.
ContentState TdxDocIteratorState::NextState() const {
  switch (FKind) {
  case ContentState::MainDocument:
    return ContentState::Footnotes;
  case ContentState::Footnotes:
    // Without header positions there is no sub-story to open, so the header states are skipped
    // altogether.
    return FIterator.FHeadersFootersPositions->IsEmpty() ? ContentState::Macro
                                                         : ContentState::HeadersFootersStory;
  case ContentState::HeadersFootersEnd:
    return ContentState::Macro;
  case ContentState::Macro:
    return ContentState::Comments;
  case ContentState::Comments:
    return ContentState::Endnotes;
  case ContentState::Endnotes:
    return ContentState::TextBoxes;
  case ContentState::TextBoxes:
    return ContentState::HeaderTextBoxes;
  default:
    return ContentState::Final;
  }
}

// Notes, comments and text boxes: one collection per item, keyed by the
// item's reference.
class TdxCompositeObjectIteratorState : public TdxDocIteratorState {
public:
  // APositions holds the item boundaries within the story and AReferences the key of each item,
  // matched by index. The references and the dictionary are held by reference and must outlive the
  // state.
  TdxCompositeObjectIteratorState(TdxDocContentIterator& AIterator, ContentState AKind,
                                  int32_t AThreshold, std::vector<int32_t> APositions,
                                  const std::vector<int32_t>& AReferences,
                                  TdxDocObjectCollectionDictionary& ACompositeObjects)
      : TdxDocIteratorState(AIterator, AKind, AThreshold, nullptr),
        FPositions(std::move(APositions)), FReferences(AReferences),
        FCompositeObjects(ACompositeObjects) {}

  // The base state compares positions in the whole text, while the item boundaries count from the
  // story's start, so a separate count is kept here.
  void AdvanceStory(int32_t ACount) override { FCurrentCharacterPosition += ACount; }
  // Closes the current item when the count reaches the start of the next one. With positions {0,
  // 12, 30} and references {5, 40}, the item keyed 5 closes at 12 and the item keyed 40 at 30. The
  // two size tests stop the walk when either table runs out.
  void UpdateStory() override {
    const size_t index = static_cast<size_t>(FCurrentItemIndex);
    if (index + 1 < FPositions.size() && index < FReferences.size() &&
        FPositions[index + 1] == FCurrentCharacterPosition) {
      // The balance has to be taken before CloseItem moves the collection away. The flag stays set
      // once an item fails, because the items share one field table and a repair has to replay it
      // from the first item.
      FShouldNormalizeFields = FShouldNormalizeFields || !FieldsBalance(Destination());
      CloseItem();
    }
  }
  void FinishState() override {
    NormalizeFields();
    if (!IsTextBoxes())
      DeleteClosingMark(Destination());
  }

protected:
  void NormalizeFields() override {
    if (!FShouldNormalizeFields || !FieldIterator())
      return;
    ResetFieldIterator();
    // The items are visited in reference order, not dictionary order, since the field table
    // follows the text and is rewound once for the whole story. Keys that were not stored are
    // passed over.
    for (int32_t key : FReferences) {
      const auto found = FCompositeObjects.find(key);
      if (found != FCompositeObjects.end())
        ResolveExpectedFields(*found->second);
    }
  }

private:
  bool IsTextBoxes() const {
    return Kind() == ContentState::TextBoxes || Kind() == ContentState::HeaderTextBoxes;
  }
  void CloseItem() {
    const int32_t key = FReferences[static_cast<size_t>(FCurrentItemIndex)];
    std::unique_ptr<TdxDocObjectCollection> item = TakeDestination();
    // The mark has to go before the item is stored, because afterwards the collection belongs to
    // the dictionary.
    if (IsTextBoxes())
      DeleteClosingMark(*item);
    // A text box without a positive shape identifier has no shape to belong to, and its text is
    // discarded here. For notes and comments the key is a text position, so 0 is valid and is
    // kept.
    if (!IsTextBoxes() || key > 0) {
      // emplace does not replace an existing entry, so two items with the same key are reported as
      // an invalid file instead of one silently hiding the other.
      if (!FCompositeObjects.emplace(key, std::move(item)).second)
        TdxDocImporter::ThrowInvalidDocFile();
    }
    // Opens the collection for the next item. Text that follows the last boundary also lands in
    // such a collection, which no key receives and which is destroyed with the state.
    SetDestination(std::make_unique<TdxDocObjectCollection>());
    ++FCurrentItemIndex;
  }

  // Characters passed since the start of this story, not of the whole text.
  int32_t FCurrentCharacterPosition = 0;
  // Set when an item closes with unbalanced fields and never cleared, so one bad item causes the
  // whole story to be resolved again.
  bool FShouldNormalizeFields = false;
  std::vector<int32_t> FPositions;
  const std::vector<int32_t>& FReferences;
  TdxDocObjectCollectionDictionary& FCompositeObjects;
  // Index of the item being filled, shared by FPositions and FReferences.
  int32_t FCurrentItemIndex = 0;
};

// One header or footer sub-story; its fields are those of the shared table
// from the sub-story's start on.
class TdxHeaderFooterIteratorStoryState : public TdxDocIteratorState {
public:
  TdxHeaderFooterIteratorStoryState(TdxDocContentIterator& AIterator, int32_t AThreshold,
                                    TdxDocObjectCollection* ADestination,
                                    TdxDocHeadersFootersPositions& APositions)
      : TdxDocIteratorState(AIterator, ContentState::HeadersFootersStory, AThreshold, ADestination),
        FPositions(APositions) {
    // The base constructor leaves the shared table's new cursor at its beginning, so it is moved
    // to this sub-story here. FPositions is already set by now, and the call resolves to the
    // override below.
    ResetFieldIterator();
  }

  // Asked after FinishState has advanced FPositions, so the test concerns the sub-story that would
  // come next, not the one just finished.
  ContentState NextState() const override {
    return FPositions.IsLastHeaderFooter() ? ContentState::HeadersFootersEnd
                                           : ContentState::HeadersFootersStory;
  }
  void FinishState() override {
    // Fields are repaired before AdvanceNext because the repair seeks to the current sub-story's
    // start; after the advance it would replay the fields of the following one.
    NormalizeFields();
    FPositions.AdvanceNext();
    DeleteClosingMark(Destination());
  }

protected:
  void ResetFieldIterator() override {
    const std::vector<int32_t>& positions = FPositions.CharacterPositions();
    const auto index = static_cast<size_t>(FPositions.CurrentStoryIndex());
    // An index beyond the position list falls back to position 0, the start of the header text.
    FieldIterator()->SeekToPosition(index < positions.size() ? positions[index] : 0);
  }

private:
  TdxDocHeadersFootersPositions& FPositions;
};

// ---- Notes ----

TdxDocNotesIterator::TdxDocNotesIterator(const TdxFileInformationBlock& AFib, BinaryReader& AReader)
    : FootNotesReferences(ReadPlcPositions(AReader, AFib.FFootNotesReferenceOffset,
                                           AFib.FFootNotesReferenceSize, 2)),
      EndNoteReferences(
          ReadPlcPositions(AReader, AFib.FEndNotesReferenceOffset, AFib.FEndNotesReferenceSize, 2)),
      FFootNoteSet(FootNotesReferences.begin(), FootNotesReferences.end()),
      FEndNoteSet(EndNoteReferences.begin(), EndNoteReferences.end()) {}

// Compares the object's position with the reference positions of both note kinds. A position found
// in neither table is the number inside a note's own text, and footnotes win if both tables name
// the same position.
std::unique_ptr<IdxDocObject>
TdxDocNotesIterator::GetNoteObject(const TdxDocObjectInfo& AInfo,
                                   TdxDocPropertyContainer* AContainer) const {
  TdxDocObjectType type = TdxDocObjectType::NoteNumber;
  if (FFootNoteSet.count(AInfo.Position) != 0)
    type = TdxDocObjectType::AutoNumberedFootnoteReference;
  else if (FEndNoteSet.count(AInfo.Position) != 0)
    type = TdxDocObjectType::EndnoteReference;
  return TdxDocObjectFactory::CreateDocObject(type, AInfo, AContainer);
}

namespace {

// Returns a borrowed pointer, or null for an unknown key; the dictionary keeps ownership.
TdxDocObjectCollection* Find(const TdxDocObjectCollectionDictionary& AMap, int32_t AKey) {
  const auto found = AMap.find(AKey);
  return found == AMap.end() ? nullptr : found->second.get();
}

// The shape identifiers of a text-box table (FTXBXS entries of 22 bytes
// behind n + 1 positions).
std::vector<int32_t> ReadTextBoxReferences(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  std::vector<int32_t> result;
  constexpr int64_t EntrySize = 22;
  if (ASize < 4 + EntrySize + 4)
    return result;
  // A table of 56 bytes gives (56 - 4) / 26 = 2 text boxes: three positions take 12 bytes and two
  // entries take 44.
  const int64_t count = (ASize - 4) / (4 + EntrySize);
  Stream& stream = AReader.BaseStream();
  // The whole table is checked here, which covers the unchecked skips and reads in the loop.
  if (AOffset < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  // Jumps over the n + 1 positions to the first entry; with two entries that is 12 bytes.
  stream.SetPosition(AOffset + 4 * count + 4);
  result.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    // 14 bytes before the identifier, 4 for the identifier and 4 after it make up the 22 bytes of
    // an entry, so both skips are needed to stay aligned.
    AReader.Skip(14);
    result.push_back(AReader.ReadInt32());
    AReader.Skip(4);
  }
  return result;
}

} // namespace

TdxDocObjectCollection* TdxDocNotesIterator::GetFootNoteObjects(int32_t APosition) const {
  return Find(FootNotes, APosition);
}

TdxDocObjectCollection* TdxDocNotesIterator::GetEndNoteObjects(int32_t APosition) const {
  return Find(EndNotes, APosition);
}

// ---- Floating objects ----

namespace {

// The address of a group's picture: the group's rectangle in twips scaled
// from the group's coordinates, the picture's part of it.
TdxFileShapeAddress PictureInGroup(const TdxFileShapeAddress& AGroup,
                                   const TdxBlipsWithProperties::TGroupedPicture& APicture) {
  // Starts as a copy, so the picture keeps the group's shape identifier and other settings, and
  // the early returns below give it the group's full rectangle.
  TdxFileShapeAddress result = AGroup;
  const TRect& g = APicture.Group;
  const TRect& c = APicture.Child;
  // A group without extent in its own coordinates cannot be scaled and would cause a division by
  // zero.
  if (g.Width() <= 0 || g.Height() <= 0)
    return result;
  // With a group from 1000 to 3000 twips and a coordinate range of 0 to 400, a child edge at 100
  // becomes 1000 + 100 * 2000 / 400 = 1500. The product is formed in 64 bits, and the clamp
  // catches a child lying far outside its group.
  const auto scaled = [](int32_t AStart, int32_t ASize, int64_t AOffset, int64_t ARange) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(AStart + AOffset * ASize / ARange, INT32_MIN, INT32_MAX));
  };
  // The subtraction is done in 64 bits because two 32-bit edges can lie further apart than 32 bits
  // can hold. A reversed or oversized rectangle is not scaled.
  const int64_t width = int64_t{AGroup.Right} - AGroup.Left;
  const int64_t height = int64_t{AGroup.Bottom} - AGroup.Top;
  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX)
    return result;
  result.Left = scaled(AGroup.Left, int32_t(width), int64_t{c.Left} - g.Left, g.Width());
  result.Right = scaled(AGroup.Left, int32_t(width), int64_t{c.Right} - g.Left, g.Width());
  result.Top = scaled(AGroup.Top, int32_t(height), int64_t{c.Top} - g.Top, g.Height());
  result.Bottom = scaled(AGroup.Top, int32_t(height), int64_t{c.Bottom} - g.Top, g.Height());
  return result;
}

} // namespace

TdxDocFloatingObjectsIterator::TdxDocFloatingObjectsIterator(BinaryReader& AReader,
                                                             const TdxFileInformationBlock& AFib,
                                                             TdxOfficeArtContent* AArtContent,
                                                             TdxDocumentModel& AModel)
    : MainTextBoxReferences(ReadTextBoxReferences(AReader, AFib.FMainDocumentTextBoxesTextOffset,
                                                  AFib.FMainDocumentTextBoxesTextSize)),
      HeaderTextBoxReferences(ReadTextBoxReferences(AReader, AFib.FHeaderTextBoxesTextOffset,
                                                    AFib.FHeaderTextBoxesTextSize)),
      FModel(AModel), FMainTextBoxSet(MainTextBoxReferences.begin(), MainTextBoxReferences.end()),
      FHeaderTextBoxSet(HeaderTextBoxReferences.begin(), HeaderTextBoxReferences.end()),
      FArtContent(AArtContent),
      FMainShapeAddresses(TdxFileShapeAddressTable::FromStream(
          AReader, AFib.FMainDocumentFileShapeTableOffset, AFib.FMainDocumentFileShapeTableSize)),
      FHeaderShapeAddresses(
          TdxFileShapeAddressTable::FromStream(AReader, AFib.FHeadersFootersFileShapeTableOffset,
                                               AFib.FHeadersFootersFileShapeTableSize)) {}

TdxDocFloatingObjectsIterator::~TdxDocFloatingObjectsIterator() = default;

const TdxFileShapeAddressTable& TdxDocFloatingObjectsIterator::CurrentShapeAddresses() const {
  return InMainText() ? *FMainShapeAddresses : *FHeaderShapeAddresses;
}

// APosition counts from the start of the story, while AInfo keeps the position in the whole text.
// The result is empty when the file has no drawings or no shape is anchored at that position.
std::vector<std::unique_ptr<IdxDocObject>>
TdxDocFloatingObjectsIterator::GetFloatingObjects(int32_t APosition, const TdxDocObjectInfo& AInfo,
                                                  TdxDocPropertyContainer* AContainer) {
  std::vector<std::unique_ptr<IdxDocObject>> result;
  if (!FArtContent)
    return result;
  TdxFileShapeAddress* address = CurrentShapeAddresses().GetAddress(APosition);
  if (!address)
    return result;
  const int32_t key = address->ShapeIdentifier;
  const TdxBlipsWithProperties& blips =
      InMainText() ? FArtContent->MainDocumentBlips() : FArtContent->HeadersBlips();
  // Each shape takes the formatting, place and properties of the anchor.
  auto place = [&](std::unique_ptr<TdxDocFloatingObjectBase> AObject,
                   const TdxFileShapeAddress& AAddress) {
    TdxFloatingObjectInfo info;
    AObject->SetFormatting(std::make_unique<TdxFloatingObjectFormatting>(
        FModel.MainPart(), &FModel, &info, TdxFloatingObjectOptions()));
    AObject->ApplyFileShapeAddress(AAddress);
    // Properties are looked up under the anchor's identifier, so the pictures of one group share
    // the group's properties and differ only in their rectangles.
    const auto properties = blips.ShapeArtProperties.find(key);
    if (properties != blips.ShapeArtProperties.end() && properties->second)
      AObject->SetOfficeArtProperties(*properties->second);
    const auto tertiary = blips.ShapeArtTertiaryProperties.find(key);
    if (tertiary != blips.ShapeArtTertiaryProperties.end() && tertiary->second)
      AObject->SetOfficeArtTertiaryProperties(*tertiary->second);
    result.push_back(std::move(AObject));
  };
  const bool textBox = (InMainText() ? FMainTextBoxSet : FHeaderTextBoxSet).count(key) != 0;
  const auto grouped = blips.GroupedPictures.find(key);
  // A group yields one floating object per picture, each in its own part of the rectangle. If the
  // same identifier also names a text box, the group is ignored and the text box handling below
  // applies.
  if (grouped != blips.GroupedPictures.end() && !textBox) {
    for (const TdxBlipsWithProperties::TGroupedPicture& picture : grouped->second)
      place(std::make_unique<TdxDocPictureFloatingObject>(AInfo, AContainer, *picture.Blip),
            PictureInGroup(*address, picture));
    return result;
  }
  std::unique_ptr<TdxDocFloatingObjectBase> object;
  const auto blip = blips.Blips.find(key);
  if (blip != blips.Blips.end() && blip->second)
    object = std::make_unique<TdxDocPictureFloatingObject>(AInfo, AContainer, *blip->second);
  // A text box normally takes the place of a picture found under the same identifier. An OLE shape
  // that has a picture keeps the picture instead.
  if (textBox) {
    const auto record = blips.ShapeRecords.find(key);
    const bool olePicture =
        object && record != blips.ShapeRecords.end() && record->second->IsOleShape();
    if (!olePicture)
      object = std::make_unique<TdxDocTextBoxFloatingObject>(AInfo, AContainer, key);
  }
  // A shape with neither a picture nor a text box produces nothing.
  if (object)
    place(std::move(object), *address);
  return result;
}

// The picture anchored at a position within the story, or null if there are no drawings, no anchor
// or no picture. The caller does not own the result.
TdxBlipBase* TdxDocFloatingObjectsIterator::GetBlip(int32_t APosition) const {
  if (!FArtContent)
    return nullptr;
  TdxFileShapeAddress* address = CurrentShapeAddresses().GetAddress(APosition);
  if (!address)
    return nullptr;
  const TdxBlipsWithProperties& blips =
      InMainText() ? FArtContent->MainDocumentBlips() : FArtContent->HeadersBlips();
  const auto blip = blips.Blips.find(address->ShapeIdentifier);
  return blip == blips.Blips.end() ? nullptr : blip->second;
}

TdxDocObjectCollection*
TdxDocFloatingObjectsIterator::GetMainTextBoxObjects(int32_t AShapeIdentifier) const {
  return Find(MainDocumentTextBoxes, AShapeIdentifier);
}

TdxDocObjectCollection*
TdxDocFloatingObjectsIterator::GetHeaderTextBoxObjects(int32_t AShapeIdentifier) const {
  return Find(HeaderDocumentTextBoxes, AShapeIdentifier);
}

// ---- Content iterator ----

TdxDocContentIterator::TdxDocContentIterator(TdxDocContentBuilder& ABuilder,
                                             TdxDocumentModel& AModel)
    : FBuilder(ABuilder), FFib(ABuilder.Fib()), FTableStreamReader(ABuilder.TableStreamReader()) {
  const TdxDocDocumentImporterOptions* options = AModel.DocumentImportOptions()->Doc();
  // Without import options, bookmarks of removed ranges are kept, and the permissions below follow
  // the same default.
  FBookmarkIterator = std::make_unique<TdxDocBookmarkIterator>(
      FFib, FTableStreamReader, !options || options->KeepBookmarksForRemovedRanges());
  FCommentsIterator = std::make_unique<TdxDocCommentsIterator>(FFib, FTableStreamReader, true);
  FNotesIterator = std::make_unique<TdxDocNotesIterator>(FFib, FTableStreamReader);
  FPermissionsIterator = std::make_unique<TdxDocRangeEditPermissionIterator>(
      FFib, FTableStreamReader, !options || options->KeepPermissionsForRemovedRanges());
  // A file without drawings leaves FArtContent null, and the floating objects iterator then
  // answers every lookup with nothing.
  if (FFib.FDrawingObjectTableSize != 0) {
    TdxOfficeArtReadContext context;
    context.EmbeddedReader = &ABuilder.MainStreamReader();
    context.ImageCreator = &ABuilder;
    context.InflateBudget = &ABuilder.Budget();
    context.Damage = &ABuilder.Damage();
    FArtContent = TdxOfficeArtContent::FromStream(
        FTableStreamReader, FFib.FDrawingObjectTableOffset, FFib.FDrawingObjectTableSize, context);
  }
  // Takes a plain pointer to the drawings, so they have to be read before this and live as long as
  // the iterator.
  FFloatingObjectsIterator = std::make_unique<TdxDocFloatingObjectsIterator>(
      FTableStreamReader, FFib, FArtContent.get(), AModel);
  FHeadersFootersPositions = TdxDocHeadersFootersPositions::FromStream(
      FTableStreamReader, FFib.FHeadersFootersPositionsOffset, FFib.FHeadersFootersPositionsSize);
  if (FArtContent) {
    for (TdxOfficeArtWordDrawing* drawing : FArtContent->Drawings()) {
      TdxOfficeArtShapeContainer* background =
          drawing->DrawingObjectsContainer() ? drawing->DrawingObjectsContainer()->BackgroundShape()
                                             : nullptr;
      // The background counts only if its shape carries the reserved background identifier; other
      // drawings are passed over until one does.
      if (!background || !background->ShapeRecord() ||
          background->ShapeRecord()->ShapeIdentifier !=
              TdxOfficeArtContent::BackgroundShapeIdentifier)
        continue;
      const TdxAlphaColor color =
          background->ArtProperties() ? background->ArtProperties()->FillColor : 0;
      // A colour of 0 is treated as no fill, so the model's page colour stays as it was. The
      // search ends at the first background either way.
      if (color != 0)
        AModel.DocumentSettings()->SetPageBackColor(color);
      break;
    }
  }
  // Comes last because building a state reads the note, comment, shape and header tables loaded
  // above.
  FState = CreateState(ContentState::MainDocument);
  // A file with an empty main text has its first story end at position 0, so it must be left
  // before any text is read.
  ChangeStateWhileNeeded();
}

TdxDocContentIterator::~TdxDocContentIterator() = default;

// Builds the state for a story with its end position, its destination and, for notes, comments and
// text boxes, its boundaries and keys. Referenced tables belong to this iterator's members, so
// they outlive the state.
std::unique_ptr<TdxDocIteratorState> TdxDocContentIterator::CreateState(ContentState AState) {
  const TdxFileInformationBlock& f = FFib;
  auto composite = [this](ContentState AKind, int32_t AEnd, std::vector<int32_t> APositions,
                          const std::vector<int32_t>& AReferences,
                          TdxDocObjectCollectionDictionary& AMap) {
    return std::make_unique<TdxCompositeObjectIteratorState>(
        *this, AKind, AEnd, std::move(APositions), AReferences, AMap);
  };
  auto textBoxPositions = [this](int32_t AOffset, int32_t ASize) {
    // A size of 56 gives (56 - 4) / 26 + 1 = 3 positions for two text boxes. Size 0 needs its own
    // case: -4 / 26 rounds to 0, and the formula would then read one position from a table that is
    // not there.
    return ASize == 0 ? std::vector<int32_t>{}
                      : ReadInt32Table(FTableStreamReader, AOffset, (int64_t{ASize} - 4) / 26 + 1);
  };
  switch (AState) {
  case ContentState::MainDocument:
    return std::make_unique<TdxDocIteratorState>(*this, AState, f.FMainDocumentLength,
                                                 &FMainTextDocObjects);
  case ContentState::Footnotes:
    return composite(
        AState, f.HeadersFootersStart(),
        ReadInt32Table(FTableStreamReader, f.FFootNotesTextOffset, f.FFootNotesTextSize / 4),
        FNotesIterator->FootNotesReferences, FNotesIterator->FootNotes);
  case ContentState::HeadersFootersStory: {
    // The collection is owned by the document's headers and footers, so it survives the state. It
    // is added as soon as the sub-story opens, even if no text follows.
    TdxDocObjectCollection* destination =
        FDocumentHeadersFooters.HeadersFooters().Add(std::make_unique<TdxDocObjectCollection>());
    return std::make_unique<TdxHeaderFooterIteratorStoryState>(
        *this, f.HeadersFootersStart() + FHeadersFootersPositions->GetNextStoryPosition(),
        destination, *FHeadersFootersPositions);
  }
  case ContentState::HeadersFootersEnd:
    // Covers whatever lies between the last sub-story and the macro text. With no destination
    // given, its objects go into the state's own collection and are dropped with it.
    return std::make_unique<TdxDocIteratorState>(*this, AState, f.MacroStart(), nullptr);
  case ContentState::Macro:
    return std::make_unique<TdxDocIteratorState>(*this, AState, f.CommentsStart(), &FMacroObjects);
  case ContentState::Comments:
    return composite(
        AState, f.EndnotesStart(),
        ReadInt32Table(FTableStreamReader, f.FCommentsTextOffset, f.FCommentsTextSize / 4),
        FCommentsIterator->GetCommentsReferences(), FCommentsIterator->FCommentsContent);
  case ContentState::Endnotes:
    return composite(
        AState, f.MainDocumentTextBoxesStart(),
        ReadInt32Table(FTableStreamReader, f.FEndnotesTextOffset, f.FEndnotesTextSize / 4),
        FNotesIterator->EndNoteReferences, FNotesIterator->EndNotes);
  case ContentState::TextBoxes:
    return composite(
        AState, f.HeaderTextBoxesStart(),
        textBoxPositions(f.FMainDocumentTextBoxesTextOffset, f.FMainDocumentTextBoxesTextSize),
        FFloatingObjectsIterator->MainTextBoxReferences,
        FFloatingObjectsIterator->MainDocumentTextBoxes);
  case ContentState::HeaderTextBoxes:
    return composite(AState, f.HeaderTextBoxesStart() + f.FHeaderTextBoxesLength,
                     textBoxPositions(f.FHeaderTextBoxesTextOffset, f.FHeaderTextBoxesTextSize),
                     FFloatingObjectsIterator->HeaderTextBoxReferences,
                     FFloatingObjectsIterator->HeaderDocumentTextBoxes);
  default:
    // The end of the walk: objects that still arrive are collected by the state itself and belong
    // to no story.
    return std::make_unique<TdxDocIteratorState>(*this, ContentState::Final, INT32_MAX, nullptr);
  }
}

void TdxDocContentIterator::ChangeStateWhileNeeded() {
  // A loop, because stories without text end where they begin: if several thresholds equal the
  // current position, they are all passed in one call. It stops at Final at the latest.
  while (FState->ShouldChangeState(FCurrentCharacterPosition)) {
    // Must come before NextState, since finishing a header sub-story advances the positions that
    // NextState then consults.
    FState->FinishState();
    const ContentState next = FState->NextState();
    FState.reset();
    FState = CreateState(next);
    // The floating objects choose between the main and the header shape tables by the current
    // story, so they have to learn of each change.
    FFloatingObjectsIterator->SetState(FState->Kind());
  }
}

TdxDocObjectCollection& TdxDocContentIterator::Destination() const {
  return FState->Destination();
}

ContentState TdxDocContentIterator::CurrentState() const {
  return FState->Kind();
}

// Returns the position before the advance, which is where the run starts: at 100 with a count of
// 20 it returns 100 and moves to 120. The state is not changed here, so the run's objects still go
// to the story they came from; UpdateState has to follow once they are appended.
int32_t TdxDocContentIterator::AdvanceNext(int32_t ACount) {
  const int32_t result = FCurrentCharacterPosition;
  FCurrentCharacterPosition += ACount;
  FState->AdvanceStory(ACount);
  return result;
}

void TdxDocContentIterator::UpdateState() {
  // The open item is closed before the story can end. In the other order, the last note or text
  // box would still be unstored when its state is destroyed.
  FState->UpdateStory();
  ChangeStateWhileNeeded();
}

// Consumes one entry of the story's field table. False means the table does not accept the
// character as a field mark, or the story has no field table.
bool TdxDocContentIterator::AdvanceField(TdxDocPropertyContainer* AContainer) {
  TdxDocFieldsIterator* fields = FState->FieldIterator();
  return fields && fields->MoveNext(AContainer);
}

bool TdxDocContentIterator::ShapeField() const {
  TdxDocFieldsIterator* fields = FState->FieldIterator();
  return fields && fields->ShapeField();
}

TdxFieldType TdxDocContentIterator::GetCurrentFieldType() const {
  TdxDocFieldsIterator* fields = FState->FieldIterator();
  return fields ? fields->GetCurrentFieldType() : TdxFieldType::None;
}

void TdxDocContentIterator::SetShapeField() {
  if (TdxDocFieldsIterator* fields = FState->FieldIterator())
    fields->SetShapeField(Destination());
}

void TdxDocContentIterator::CheckFieldCompatibility() {
  if (TdxDocFieldsIterator* fields = FState->FieldIterator()) {
    // The check works on the objects collected so far and comes before the reset, which ends the
    // shape field state for the next field.
    fields->CheckFieldCompatibility(Destination());
    fields->ResetShapeField();
  }
}

// Where a story starts in the whole text, used to turn file positions into story positions. If the
// headers start at 120 with length 30 and the comments have length 10, the endnotes start at 120 +
// 30 + 10 = 160.
int32_t TdxDocContentIterator::StoryStart(ContentState AState) const {
  const TdxFileInformationBlock& f = FFib;
  // The macro text is not counted here.
  const int32_t comments = f.HeadersFootersStart() + f.FHeadersFootersLength;
  switch (AState) {
  case ContentState::Footnotes:
    return f.FMainDocumentLength;
  case ContentState::HeadersFootersStory:
    return f.HeadersFootersStart();
  case ContentState::Comments:
    return comments;
  case ContentState::Endnotes:
    return comments + f.FCommentsLength;
  case ContentState::TextBoxes:
    return comments + f.FCommentsLength + f.FEndNotesLength;
  case ContentState::HeaderTextBoxes:
    return comments + f.FCommentsLength + f.FEndNotesLength + f.FMainDocumentTextBoxesLength;
  // The main text starts at 0. The remaining states also give 0, so their positions pass through
  // unchanged.
  default:
    return 0;
  }
}

std::vector<std::unique_ptr<IdxDocObject>>
TdxDocContentIterator::GetFloatingObjects(const TdxDocObjectInfo& AInfo,
                                          TdxDocPropertyContainer* AContainer) {
  // Shape anchors count from the start of their story: position 125 in a story that starts at 120
  // is looked up as 5. The lookup depends on the current state, so it must happen before
  // UpdateState leaves the story.
  return FFloatingObjectsIterator->GetFloatingObjects(AInfo.Position - StoryStart(CurrentState()),
                                                      AInfo, AContainer);
}

TdxBlipBase* TdxDocContentIterator::GetBlip(int32_t AFilePosition) const {
  // The shape addresses of a story count from its start, as the floating
  // objects' do.
  return FFloatingObjectsIterator->GetBlip(AFilePosition - StoryStart(CurrentState()));
}

std::unique_ptr<IdxDocObject>
TdxDocContentIterator::GetNoteObject(const TdxDocObjectInfo& AInfo,
                                     TdxDocPropertyContainer* AContainer) const {
  return FNotesIterator->GetNoteObject(AInfo, AContainer);
}

// Keeps bookmarks, comments and permissions in step, relating a position in the model to the one
// in the file. They need the same sequence of calls, or their ranges would drift apart.
void TdxDocContentIterator::AdvancePosition(int32_t ALogPosition, int32_t AFilePosition,
                                            int32_t ALength) {
  FBookmarkIterator->AdvanceNext(ALogPosition, AFilePosition, ALength);
  FCommentsIterator->AdvanceNext(ALogPosition, AFilePosition, ALength);
  FPermissionsIterator->AdvanceNext(ALogPosition, AFilePosition, ALength);
}

// Inserts the edit permissions along with the bookmarks, despite the name.
void TdxDocContentIterator::InsertBookmarks(TdxPieceTable& APieceTable) {
  FBookmarkIterator->InsertBookmarks(APieceTable);
  FPermissionsIterator->InsertRangeEditPermissions(APieceTable);
}

void TdxDocContentIterator::BeginEmbeddedContent(const TdxDocObjectCollection& ACollection) {
  // An empty collection has no first or last object to take a range from.
  if (ACollection.Empty())
    return;
  const int32_t start = ACollection.First()->Position();
  // The end is inclusive: a last object at position 40 with length 3 ends at 42.
  const int32_t end = ACollection.Last()->Position() + ACollection.Last()->Length() - 1;
  FBookmarkIterator->BeginEmbeddedContent(start, end);
  FPermissionsIterator->BeginEmbeddedContent(start, end);
  FCommentsIterator->BeginEmbeddedContent(start, end);
}

void TdxDocContentIterator::EndEmbeddedContent() {
  FBookmarkIterator->EndEmbeddedContent();
  FPermissionsIterator->EndEmbeddedContent();
  FCommentsIterator->EndEmbeddedContent();
}

} // namespace zendrel

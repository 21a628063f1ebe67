// The stories of a .doc file follow each other in one text: main text,
// footnotes, headers and footers, macro text, comments, endnotes, then the
// text boxes of the main text and of the headers. The content iterator
// keeps the running character position, knows which story it is in, and
// gives the content builder the collection the next objects go into; notes,
// comments and text boxes get one collection each, keyed so that the
// importer finds the story of a reference.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "formats/doc/DocHeadersFooters.h"
#include "formats/doc/DocObjects.h"
#include "formats/doc/OfficeArtContent.h"

namespace zendrel {

class BinaryReader;
class TdxBlipBase;
class TdxDocBookmarkIterator;
class TdxDocCommentsIterator;
class TdxDocContentBuilder;
class TdxDocFieldTable;
class TdxDocFieldsIterator;
class TdxDocRangeEditPermissionIterator;
class TdxDocumentModel;
class TdxFileInformationBlock;
class TdxFileShapeAddressTable;
class TdxPieceTable;
enum class TdxFieldType : uint8_t;

// The note stories by the position of their reference mark.
class TdxDocNotesIterator {
public:
  TdxDocNotesIterator(const TdxFileInformationBlock& AFib, BinaryReader& AReader);

  // A footnote or endnote reference at a reference position, else the
  // note's own number mark.
  std::unique_ptr<IdxDocObject> GetNoteObject(const TdxDocObjectInfo& AInfo,
                                              TdxDocPropertyContainer* AContainer) const;
  // The stored story, or null.
  TdxDocObjectCollection* GetFootNoteObjects(int32_t APosition) const;
  TdxDocObjectCollection* GetEndNoteObjects(int32_t APosition) const;

  TdxDocObjectCollectionDictionary FootNotes;
  TdxDocObjectCollectionDictionary EndNotes;
  std::vector<int32_t> FootNotesReferences;
  std::vector<int32_t> EndNoteReferences;

private:
  // The same positions, looked up once per note mark.
  std::unordered_set<int32_t> FFootNoteSet;
  std::unordered_set<int32_t> FEndNoteSet;
};

// Pictures and text boxes anchored in the text, by the shape address
// tables of the main text and of the headers.
class TdxDocFloatingObjectsIterator {
public:
  TdxDocFloatingObjectsIterator(BinaryReader& AReader, const TdxFileInformationBlock& AFib,
                                TdxOfficeArtContent* AArtContent, TdxDocumentModel& AModel);
  ~TdxDocFloatingObjectsIterator();

  void SetState(TdxDocContentState AState) { FState = AState; }
  // The shapes anchored at the story position: none without a shape, the
  // pictures of a group, else the one shape.
  std::vector<std::unique_ptr<IdxDocObject>>
  GetFloatingObjects(int32_t APosition, const TdxDocObjectInfo& AInfo,
                     TdxDocPropertyContainer* AContainer);
  TdxBlipBase* GetBlip(int32_t APosition) const;
  // The stored story, or null.
  TdxDocObjectCollection* GetMainTextBoxObjects(int32_t AShapeIdentifier) const;
  TdxDocObjectCollection* GetHeaderTextBoxObjects(int32_t AShapeIdentifier) const;

  std::vector<int32_t> MainTextBoxReferences;
  std::vector<int32_t> HeaderTextBoxReferences;
  TdxDocObjectCollectionDictionary MainDocumentTextBoxes;
  TdxDocObjectCollectionDictionary HeaderDocumentTextBoxes;

private:
  bool InMainText() const { return FState == TdxDocContentState::MainDocument; }
  const TdxFileShapeAddressTable& CurrentShapeAddresses() const;

  TdxDocContentState FState = TdxDocContentState::MainDocument;
  TdxDocumentModel& FModel;
  std::unordered_set<int32_t> FMainTextBoxSet;
  std::unordered_set<int32_t> FHeaderTextBoxSet;
  TdxOfficeArtContent* FArtContent;
  std::unique_ptr<TdxFileShapeAddressTable> FMainShapeAddresses;
  std::unique_ptr<TdxFileShapeAddressTable> FHeaderShapeAddresses;
};

class TdxDocIteratorState;

class TdxDocContentIterator {
public:
  TdxDocContentIterator(TdxDocContentBuilder& ABuilder, TdxDocumentModel& AModel);
  ~TdxDocContentIterator();

  TdxDocObjectCollection& Destination() const;
  TdxDocContentState CurrentState() const;
  bool ShouldProcessTextRun() const { return CurrentState() != TdxDocContentState::Final; }
  // The position before the call; the story moves on too.
  int32_t AdvanceNext(int32_t ACount);
  // Ends the items and stories the position has reached.
  void UpdateState();

  // False for a field character the story's field table does not accept.
  bool AdvanceField(TdxDocPropertyContainer* AContainer);
  bool ShapeField() const;
  TdxFieldType GetCurrentFieldType() const;
  void SetShapeField();
  // After a field end.
  void CheckFieldCompatibility();

  std::vector<std::unique_ptr<IdxDocObject>>
  GetFloatingObjects(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  // The blip of the shape anchored at the file position of the story.
  TdxBlipBase* GetBlip(int32_t AFilePosition) const;
  std::unique_ptr<IdxDocObject> GetNoteObject(const TdxDocObjectInfo& AInfo,
                                              TdxDocPropertyContainer* AContainer) const;

  void AdvancePosition(int32_t ALogPosition, int32_t AFilePosition, int32_t ALength);
  // Bookmarks, then range permissions.
  void InsertBookmarks(TdxPieceTable& APieceTable);
  void BeginEmbeddedContent(const TdxDocObjectCollection& ACollection);
  void EndEmbeddedContent();

  TdxDocObjectCollection& MainTextDocObjects() { return FMainTextDocObjects; }
  TdxDocHeadersFooters& DocumentHeadersFooters() { return FDocumentHeadersFooters; }
  TdxDocNotesIterator& NotesIterator() const { return *FNotesIterator; }
  TdxDocFloatingObjectsIterator& FloatingObjectsIterator() const {
    return *FFloatingObjectsIterator;
  }
  TdxDocBookmarkIterator& BookmarkIterator() const { return *FBookmarkIterator; }
  TdxOfficeArtContent* ArtContent() const { return FArtContent.get(); }

private:
  friend class TdxDocIteratorState;
  void ChangeStateWhileNeeded();
  std::unique_ptr<TdxDocIteratorState> CreateState(TdxDocContentState AState);
  // The start of the current story in the whole text, as shape address
  // tables count it.
  int32_t StoryStart(TdxDocContentState AState) const;

  TdxDocContentBuilder& FBuilder;
  const TdxFileInformationBlock& FFib;
  BinaryReader& FTableStreamReader;
  std::unique_ptr<TdxOfficeArtContent> FArtContent;
  int32_t FCurrentCharacterPosition = 0;
  std::unique_ptr<TdxDocBookmarkIterator> FBookmarkIterator;
  std::unique_ptr<TdxDocCommentsIterator> FCommentsIterator;
  std::unique_ptr<TdxDocNotesIterator> FNotesIterator;
  std::unique_ptr<TdxDocFloatingObjectsIterator> FFloatingObjectsIterator;
  std::unique_ptr<TdxDocRangeEditPermissionIterator> FPermissionsIterator;
  std::unique_ptr<TdxDocIteratorState> FState;
  std::unique_ptr<TdxDocHeadersFootersPositions> FHeadersFootersPositions;
  // Read once: every header and footer story walks it from its own start.
  std::shared_ptr<const TdxDocFieldTable> FHeadersFootersFieldTable;
  TdxDocObjectCollection FMainTextDocObjects;
  TdxDocObjectCollection FMacroObjects;
  TdxDocHeadersFooters FDocumentHeadersFooters;
};

} // namespace zendrel

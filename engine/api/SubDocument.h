// The document API's object over one piece table of a document (the main
// text, a header, a footer, a text box), and the document root over the
// main piece table, which the document server hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/api/DocumentApi.h"
#include "engine/api/SubDocumentBase.h"

namespace zendrel {

// Names are enough here: the header uses these classes through pointers, references, smart
// pointers and undefined return types. A source file that calls into one, for example through
// NativeFields(), has to include the header that defines it.
class TdxDocumentContentInserter;
class TdxNativeBookmarkCollection;
class TdxNativeDocumentImageCollection;
class TdxNativeDocumentVariableCollection;
class TdxNativeShapeCollection;
class TdxNativeFieldCollection;
class TdxNativeHyperlinkCollection;
class TdxFieldEventArgs;
class TdxEventArgs;
class TdxNativeDocument;
class TdxNativeDocumentPosition;
class TdxNativeDocumentRange;
class TdxNativeParagraphCollection;
class TdxNativeAbstractNumberingListCollection;
class TdxNativeNumberingListCollection;
class TdxNativeSectionCollection;
class TdxNativeSelectionCollection;
class TdxNativeTableCollection;
class TdxTable;
// An enum can be declared ahead of its definition like this because its underlying type is spelled
// out. The definition has to name uint8_t as well, or the two declarations conflict.
enum class TdxTableCollectionChange : uint8_t;
class TdxSectionEventArgs;
class TdxParagraphEventArgs;
// GetSelectionRanges hands one of these out in a unique_ptr, so the caller owns it and needs the
// full class in sight to destroy it. The pointer is nil for an empty range and has to be tested
// before use.
class TdxSelectionRangeCollection;
// CalculateParagraphsRange returns this by value, which a declaration may do with an incomplete
// type, but a caller may not. With paragraphs starting at 0 and 10, a range from 4 with length 6
// ends at 10 and gives the first paragraph alone; length 7 takes in both. An empty range at 10
// gives the second, since the result never ends before its first paragraph.
struct TdxParagraphRange;
class TdxUnitConverter;
class TdxWidthUnit;

// Implements the editing interface over one piece table, handing out collections it holds in
// counted fields and refusing positions that belong to another sub-document or an earlier load.
// The interface is a virtual base, so a class that reaches it by a second virtual path still holds
// a single copy. The price is that a pointer to the interface can't be turned into this class with
// static_cast; it takes a dynamic_cast or another way to the native object.
class TdxNativeSubDocument : public TdxNativeSubDocumentBase,
                             public virtual IdxRichEditSubDocument {
public:
  // Made through Create, which runs the life cycle's hooks.
  TdxNativeSubDocument(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer);
  // Defined out of line: the RefPtr fields hold classes that are just declared in this header, and
  // dropping such a handle generally needs the full class.
  ~TdxNativeSubDocument() override;
  // The hooks can't run from the constructor: while a base constructor runs, a virtual call
  // reaches the base's version, so TdxNativeDocument's overrides would be passed over. An object
  // made with the constructor alone still has null collections and converters.
  static IntfPtr<TdxNativeSubDocument> Create(TdxPieceTable* APieceTable,
                                              TdxInnerRichEditDocumentServer* AServer);

  // Raises "Error: this document is no longer valid" once finalised.
  void CheckValid() const;
  // The document root of the server.
  TdxNativeDocument* GetOwnerDocument() const;
  TdxNativeDocument* MainDocument() const { return GetOwnerDocument(); }

  // ---- Units ----
  TdxRichEditDocumentUnit Unit() const;
  // Not virtual; the document root reaches it through SetUnit. The unit decides what the float
  // values of the API mean, so a number read before the change can't be written back after it
  // without converting.
  void SetUnitValue(TdxRichEditDocumentUnit AValue);
  void UnitsChanged() override;
  // API values are singles: a NaN, an infinity or a value whose model units
  // do not fit an integer raises the invalid-value error for AName before
  // anything is converted.
  int32_t UnitsToModelUnits(float AValue, StringView AName = u"value") const;
  // The F forms carry model units as a float, so a fraction of a model unit can survive the
  // conversion, where UnitsToModelUnits has to give a whole number.
  float UnitsToModelUnitsF(float AValue, StringView AName = u"value") const;
  // Takes whole model units. A float passed here is silently cut to an integer, so 2.7f arrives as
  // 2; use ModelUnitsToUnitsF for fractional values.
  float ModelUnitsToUnits(int32_t AValue) const;
  float ModelUnitsToUnitsF(float AValue) const;
  // Chosen when the argument is itself an optional; a plain integer picks the overload above. The
  // result type can carry the absence of a value, which a bare float can't, so test it before
  // reading.
  std::optional<float> ModelUnitsToUnits(std::optional<int32_t> AValue) const;
  std::optional<float> ModelUnitsToUnitsF(std::optional<float> AValue) const;
  float ModelUnitsToPointsF(float AValue) const;
  // Takes points rather than the document's unit, so the same argument means the same size
  // whatever Unit() returns.
  float PointsToModelUnitsF(float AValue, StringView AName = u"value") const;
  float GetWidthUnitFixedValue(const TdxWidthUnit& AUnitValue) const;
  // AUnitValue is changed in place, so pass the object that is meant to change, not a temporary;
  // the reference to non-const makes the compiler refuse one.
  void SetWidthUnitFixedValue(TdxWidthUnit& AUnitValue, float AValue,
                              StringView AName = u"value") const;
  float GetWidthValue(const TdxWidthUnit& AUnitValue) const;
  void SetWidthValue(TdxWidthUnit& AUnitValue, float AValue, StringView AName = u"value") const;

  // ---- IdxRichEditSubDocument ----
  IntfPtr<IdxRichEditDocumentPosition> CreatePosition(int32_t AStart) override;
  // The second number is a length, not an end. A start of 5 with a length of 3 covers positions 5,
  // 6 and 7 and ends at 8, which is already outside the range.
  IntfPtr<IdxRichEditDocumentRange> CreateRange(int32_t AStart, int32_t ALength) override;
  IntfPtr<IdxRichEditDocumentRange> CreateRange(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                                int32_t ALength) override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  int32_t Length() override;

  IntfPtr<IdxRichEditDocumentRange> InsertText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                               const String& AText) override;
  IntfPtr<IdxRichEditDocumentRange> AppendText(const String& AText) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertSingleLineText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                       const String& AText) override;
  IntfPtr<IdxRichEditDocumentRange> AppendSingleLineText(const String& AText) override;
  IntfPtr<IdxRichEditDocumentRange> InsertRtfText(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                  const String& ARtfText,
                                                  TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange> AppendRtfText(const String& ARtfText,
                                                  TdxRichEditInsertOptions AInsertOptions) override;
  // The stream is passed by reference and stays the caller's: it has to live through the call, and
  // closing it is left to the caller.
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, Stream& AStream,
                        TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, Stream& AStream,
                        TdxRichEditDocumentFormat AFormat,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                        const IntfPtr<IdxRichEditDocumentRange>& ARange,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                        const String& ASourceUri, TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const String& AFileName, TdxRichEditDocumentFormat AFormat) override;
  IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                        const String& ASourceUri, TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                        TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditParagraph> InsertParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                TdxRichEditInsertOptions AInsertOptions) override;
  IntfPtr<IdxRichEditParagraph> AppendParagraph() override;
  void Delete(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  int32_t Replace(const IntfPtr<IdxRichEditDocumentRange>& ARange, const String& AText) override;
  String GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  String GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                 const TdxRichEditTextFragmentOptions& AOptions) override;
  String GetRtfText(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  std::vector<uint8_t> GetOpenXmlBytes(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void SelectAll() override;

  IntfPtr<IdxRichEditParagraphCollection> Paragraphs() override;
  IntfPtr<IdxRichEditParagraph>
  GetParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  GetParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void AddParagraphsToList(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                           const IntfPtr<IdxRichEditNumberingList>& AList,
                           int32_t ALevelIndex) override;
  void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                          const IntfPtr<IdxRichEditNumberingList>& AList,
                          int32_t ALevelIndex) override;
  void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                          int32_t ANumberingListIndex, int32_t ALevelIndex) override;
  void RemoveNumberingFromParagraph(const IntfPtr<IdxRichEditParagraph>& AParagraph) override;
  void RemoveNumberingFromParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  // Opens an editing round: the collection returned here is what EndUpdateRangePermissions or
  // CancelUpdateRangePermissions takes back.
  IntfPtr<IdxRichEditRangePermissionCollection> BeginUpdateRangePermissions() override;
  void EndUpdateRangePermissions(
      const IntfPtr<IdxRichEditRangePermissionCollection>& APermissions) override;
  // Empty, because dropping the collection is all a cancel takes. This holds as long as edits of
  // the collection reach the document through EndUpdateRangePermissions; if they were written
  // through at once, a cancel would need to undo them here.
  void CancelUpdateRangePermissions(const IntfPtr<IdxRichEditRangePermissionCollection>&) override {
  }

  IntfPtr<IdxRichEditTableCollection> Tables() override;
  IntfPtr<IdxRichEditShapeCollection> Shapes() override;
  IntfPtr<IdxRichEditReadOnlyShapeCollection>
  GetShapes(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  // AFixedColumnWidths is an integer, unlike the float sizes of the unit conversions above, so a
  // fractional width is cut on the way in: 1.5 arrives as 1.
  IntfPtr<IdxRichEditTable> InsertTable(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                        int32_t ARowCount, int32_t AColumnCount,
                                        TdxRichEditAutoFitBehaviorType AAutoFitBehavior,
                                        int32_t AFixedColumnWidths) override;
  IntfPtr<IdxRichEditShape> InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                          const Bitmap& AImage) override;
  IntfPtr<IdxRichEditShape>
  InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditDocumentImage> InsertImage(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                const Bitmap& AImage) override;
  IntfPtr<IdxRichEditDocumentImage> AppendImage(const Bitmap& AImage) override;
  IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
  GetImages(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  TdxAlphaColor PageBackColor() override;
  void SetPageBackColor(TdxAlphaColor AValue) override;
  bool DisplayBackgroundShape() override;
  void SetDisplayBackgroundShape(bool AValue) override;
  IntfPtr<IdxRichEditDocumentImageCollection> Images() override;
  IntfPtr<IdxRichEditFieldCollection> Fields() override;
  IntfPtr<IdxRichEditHyperlinkCollection> Hyperlinks() override;
  IntfPtr<IdxRichEditHyperlink> CreateHyperlink(int32_t AStart, int32_t ALength) override;
  IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void RemoveHyperlink(const IntfPtr<IdxRichEditHyperlink>& AHyperlink) override;
  IntfPtr<IdxRichEditBookmarkCollection> Bookmarks() override;
  IntfPtr<IdxRichEditBookmark> CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                              const String& AName) override;
  IntfPtr<IdxRichEditBookmark> CreateBookmark(int32_t AStart, int32_t ALength,
                                              const String& AName) override;
  void SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) override;
  void RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) override;

  IntfPtr<IdxRichEditSearchResult>
  StartSearch(const String& ATextToFind, TdxRichEditSearchOptions AOptions,
              TdxRichEditSearchDirection ADirection,
              const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  // The expression comes as a shared pointer to const, taken by value, so a search result can keep
  // it alive and unchanged while the caller steps through the matches after letting go of its own
  // pointer.
  IntfPtr<IdxRichEditRegexSearchResult>
  StartSearch(std::shared_ptr<const RegularExpression> ARegex,
              const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  TdxDocumentRangeArray FindAll(const String& ATextToFind, TdxRichEditSearchOptions AOptions,
                                const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  TdxDocumentRangeArray FindAll(std::shared_ptr<const RegularExpression> ARegex,
                                const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  int32_t ReplaceAll(std::shared_ptr<const RegularExpression> ARegex, const String& AReplaceWith,
                     const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  // Both texts are of the same type, so swapping them compiles without a word: the text to find
  // comes first, its replacement second. The whole run counts as a single undo step, so one undo
  // brings back all the replaced matches.
  int32_t ReplaceAll(const String& ATextToFind, const String& AReplaceWith,
                     TdxRichEditSearchOptions AOptions,
                     const IntfPtr<IdxRichEditDocumentRange>& ARange) override;

  // EndUpdateParagraphs takes the object returned here, so keep it until then. This pairing is
  // separate from BeginUpdate and EndUpdate, which carry no object.
  IntfPtr<IdxRichEditParagraphProperties>
  BeginUpdateParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditParagraphProperties> BeginUpdateParagraphs(int32_t AStart,
                                                                int32_t ALength) override;
  void EndUpdateParagraphs(const IntfPtr<IdxRichEditParagraphProperties>& AProperties) override;
  // Works like the paragraph pair: the properties object handed out goes back through
  // EndUpdateCharacters. The overloads differ just in how the range is named.
  IntfPtr<IdxRichEditCharacterProperties>
  BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditCharacterProperties>
  BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                        int32_t ALength) override;
  IntfPtr<IdxRichEditCharacterProperties> BeginUpdateCharacters(int32_t AStart,
                                                                int32_t ALength) override;
  void EndUpdateCharacters(const IntfPtr<IdxRichEditCharacterProperties>& AProperties) override;
  // Calls have to be balanced with EndUpdate, also when something in between raises an error;
  // otherwise the update stays open.
  void BeginUpdate() override;
  void EndUpdate() override;
  TdxRichEditSubDocumentType GetSubDocumentType() override;

  // 0 up to the final paragraph mark's position.
  int32_t NormalizeLogPosition(int32_t ALogPosition) const;
  // The start of the first and the end of the last paragraph the range
  // touches, the range kept inside the text.
  void CalculateParagraphsRange(int32_t AStart, int32_t ALength, int32_t& AFrom,
                                int32_t& ALengthOut) const;
  // The paragraphs the range touches: one that ends exactly at a
  // paragraph's start stops before it, but never before its first.
  TdxParagraphRange CalculateParagraphsRange(IdxRichEditDocumentRange* ARange) const;

  // ---- Positions and ranges of this sub-document ----
  // Raised up by every load: positions of an earlier content are stale.
  int32_t Generation() const { return FGeneration; }
  // The position or range as the API's own object of this sub-document,
  // taken since the last load, inside the text; else
  // EdxDocumentRangeException. Both ends of a range are checked.
  TdxNativeDocumentPosition* CheckDocumentPosition(IdxRichEditDocumentPosition* APosition) const;
  // The pointer returned is the same object as the argument, borrowed and not owned, so the
  // caller's own handle has to outlive its use. A range taken from the main text is refused by a
  // header's sub-document, even if its numbers would fit there.
  TdxNativeDocumentRange* CheckDocumentRange(IdxRichEditDocumentRange* ARange) const;
  // No range check: the paragraph and run are those at the clamped place.
  IntfPtr<IdxRichEditDocumentPosition> CreatePositionCore(int32_t APos);
  // Given numbers are taken as they come, so a caller that gets them from outside has to check
  // them first.
  IntfPtr<IdxRichEditDocumentRange> CreateRangeCore(int32_t AStart, int32_t ALength);
  // Behind the final paragraph mark.
  IntfPtr<IdxRichEditDocumentPosition> EndPosition();
  // The one selection range of a checked range inside the text; nil for an
  // empty one.
  std::unique_ptr<TdxSelectionRangeCollection>
  GetSelectionRanges(TdxNativeDocumentRange* ARange) const;
  // Runs the inserter at the position; the inserted range.
  IntfPtr<IdxRichEditDocumentRange>
  InsertContentCore(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                    TdxDocumentContentInserter& AInserter);
  // Takes an end where the range methods take a length: a range from 5 with a length of 3 is
  // passed as 5 and 8.
  void SetSelectionCore(int32_t AStart, int32_t AEnd, bool AForceUpdateTableSelection);
  // Borrowed and null before the API objects are made or after they are released. Fetch it again
  // rather than storing it, since Reinitialize puts a new collection in its place.
  TdxNativeParagraphCollection* NativeParagraphs() const { return FParagraphs.Get(); }
  TdxNativeFieldCollection* NativeFields() const { return FFields.Get(); }

protected:
  // TdxNativeDocument overrides this hook again. An override replaces the version here, so it has
  // to call it explicitly, or the collections of paragraphs, fields, tables and the rest are not
  // made for the main text. The same goes for the other hooks below.
  void CreateApiObjects() override;
  void ReleaseApiObjects() override;
  void InitializeCore() override;
  // Has to mirror UnsubscribeInternalAPIEventsCore: a handler added here and not taken off there
  // could be called on an object that is already destroyed, and one added twice would run twice
  // for the same change.
  void SubscribeInternalAPIEventsCore() override;
  void UnsubscribeInternalAPIEventsCore() override;
  // Makes older positions and ranges stale without having to find them. A position taken at
  // generation 2 is refused once a load raises the count to 3, even when its offset still lies
  // inside the new text, because the text at that offset is no longer the one it was taken from.
  void NextGeneration() { ++FGeneration; }

private:
  // Changes reach the handlers below as events of the model, so the API's collections have to
  // follow them in the order they come. A missed insert or removal would leave later entries out
  // of step with the model.
  void OnParagraphInserted(void* ASender, TdxParagraphEventArgs& AArgs);
  void OnParagraphRemoved(void* ASender, TdxParagraphEventArgs& AArgs);
  void OnContentReplaced(void* ASender, TdxEventArgs& AArgs);
  void OnFieldInserted(void* ASender, TdxFieldEventArgs& AArgs);
  void OnFieldRemoved(void* ASender, TdxFieldEventArgs& AArgs);
  // Unlike its neighbours, this handler gets no sender or argument object: the piece table, the
  // table and the kind of change come as plain arguments, so it can't be registered with an event
  // of the other signature.
  void OnTablesChanged(TdxCustomPieceTable* APieceTable, TdxTable* ATable,
                       TdxTableCollectionChange AChange);
  // Takes no position, as the place follows from the document's end; InsertContentCore is the
  // counterpart for a place the caller picks.
  IntfPtr<IdxRichEditDocumentRange> Append(TdxDocumentContentInserter& AInserter);
  // Replaces every match of the search in one model update and undo step.
  int32_t ReplaceAllCore(IdxRichEditSearchResult* ASearch, const String& AReplaceWith);

  // Plain pointers that start out null, so no conversion may run before they are set. Points have
  // a converter of their own, which keeps their conversions apart from the unit chosen for the
  // document.
  TdxUnitConverter* FUnitConverter = nullptr;
  TdxUnitConverter* FPointsConverter = nullptr;
  // Counted handles: a caller may still hold a collection when ReleaseApiObjects drops it here,
  // and the object then lives on until that last handle goes, though it no longer serves this
  // sub-document.
  RefPtr<TdxNativeParagraphCollection> FParagraphs;
  RefPtr<TdxNativeBookmarkCollection> FBookmarks;
  RefPtr<TdxNativeFieldCollection> FFields;
  RefPtr<TdxNativeHyperlinkCollection> FHyperlinks;
  RefPtr<TdxNativeTableCollection> FTables;
  RefPtr<TdxNativeShapeCollection> FShapes;
  RefPtr<TdxNativeDocumentImageCollection> FImages;
  int32_t FGeneration = 0;
  // A sub-document of a header, footer or text box ends with its content.
  bool FFollowsReplacement = false;
};

// Adds what a document holds once, such as styles, numbering lists, sections, variables and the
// selection, to the text editing inherited for the main piece table. It joins the same life cycle
// by overriding the hooks, so its own objects are made and released along with the inherited
// collections.
class TdxNativeDocument : public TdxNativeSubDocument, public IdxRichEditDocument {
public:
  TdxNativeDocument(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer);
  ~TdxNativeDocument() override;
  // Hides the base's static Create rather than overriding it. Calling TdxNativeSubDocument::Create
  // with the main piece table would give a plain sub-document without sections, styles or loading.
  static IntfPtr<TdxNativeDocument> Create(TdxPieceTable* APieceTable,
                                           TdxInnerRichEditDocumentServer* AServer);

  // Releases every API object and makes them anew from the content; runs
  // whenever the content is replaced or cleared.
  void Reinitialize();
  // False once the model styles the style objects handed out stand for
  // are freed (the content was replaced).
  const std::shared_ptr<bool>& StylesValidFlag() const { return FStylesValid; }

  IntfPtr<IdxRichEditCharacterStyleCollection> CharacterStyles() override;
  IntfPtr<IdxRichEditParagraphStyleCollection> ParagraphStyles() override;
  IntfPtr<IdxRichEditTableStyleCollection> TableStyles() override;
  IntfPtr<IdxRichEditCharacterPropertiesBase> DefaultCharacterProperties() override;
  IntfPtr<IdxRichEditParagraphPropertiesBase> DefaultParagraphProperties() override;
  IntfPtr<IdxRichEditTablePropertiesBase> DefaultTableProperties() override;
  // The qualified name is needed: a bare Unit() would find this same method and call itself
  // without end. The base's version is const and not virtual, so it doesn't implement the
  // interface's method by itself.
  TdxRichEditDocumentUnit Unit() override { return TdxNativeSubDocument::Unit(); }
  void SetUnit(TdxRichEditDocumentUnit AValue) override { SetUnitValue(AValue); }

  String Text() override;
  void SetText(const String& AValue) override;
  String RtfText() override;
  void SetRtfText(const String& AValue) override;
  // Open XML packages are zip archives and DOC files are binary, so both travel as bytes, while
  // RTF is a text format and fits in a String.
  std::vector<uint8_t> OpenXmlBytes() override;
  void SetOpenXmlBytes(const std::vector<uint8_t>& AValue) override;
  std::vector<uint8_t> DocBytes() override;
  void SetDocBytes(const std::vector<uint8_t>& AValue) override;
  bool IsEmpty() override;
  void CreateNewDocument() override;
  // A load makes positions and ranges taken before it stale and releases the API objects, so fetch
  // paragraphs, sections and styles again afterwards instead of reusing those at hand.
  void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) override;
  void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                    const String& ASourceUri) override;
  void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) override;
  void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                    const String& ASourceUri) override;
  void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) override;
  void SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) override;
  IntfPtr<IdxRichEditAbstractNumberingListCollection> AbstractNumberingLists() override;
  IntfPtr<IdxRichEditNumberingListCollection> NumberingLists() override;
  // Borrowed like NativeParagraphs(), and replaced by Reinitialize in the same way.
  TdxNativeNumberingListCollection* NativeNumberingLists() const { return FNumberingLists.Get(); }
  IntfPtr<IdxRichEditDocumentVariableCollection> Variables() override;
  IntfPtr<IdxRichEditSectionCollection> Sections() override;
  IntfPtr<IdxRichEditSection>
  InsertSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditSection> AppendSection() override;
  IntfPtr<IdxRichEditSection> GetSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  // Gives the collection of selections, where Selection() answers with a single range.
  IntfPtr<IdxRichEditSelectionCollection> Selections() override;
  IntfPtr<IdxRichEditDocumentRange> Selection() override;
  void SetSelection(const IntfPtr<IdxRichEditDocumentRange>& AValue) override;
  IntfPtr<IdxRichEditDocumentPosition> CaretPosition() override;
  void SetCaretPosition(const IntfPtr<IdxRichEditDocumentPosition>& AValue) override;
  IntfPtr<IdxRichEditSubDocument> ActiveSubDocument() override;
  void ChangeActiveDocument(const IntfPtr<IdxRichEditSubDocument>& ADocument) override;
  // The sub-document of the active piece table, kept while it stays
  // active: this one for the main text.
  TdxNativeSubDocument* ActiveNativeSubDocument();

  void Copy(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void Cut(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  void Copy() override;
  void Cut() override;
  void Paste() override;
  void Paste(TdxRichEditDocumentFormat AFormat) override;

  bool IsDocumentProtected() override;
  void Protect(const String& APassword) override;
  void Unprotect() override;
  void SetEncryptionPassword(const String& APassword) override;
  // Answers whether a password is set; the class has no getter that hands the password itself
  // back.
  bool HasEncryptionPassword() override;

  IntfPtr<IdxRichEditMailMergeOptions> CreateMailMergeOptions() override;
  void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditDocument* ATargetDocument) override;
  // The forms with AOptions take an object such as CreateMailMergeOptions returns. Options and
  // target document are raw pointers that pass no ownership, so the caller's handles have to keep
  // both alive until the call returns.
  void MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                 TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                 TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditMailMergeOptions* AOptions,
                 IdxRichEditDocument* ATargetDocument) override;

protected:
  // Calls for the inherited version as well, since the virtual call made by the life cycle stops
  // at this override.
  void CreateApiObjects() override;
  void ReleaseApiObjects() override;
  void InitializeCore() override;
  void SubscribeInternalAPIEventsCore() override;
  void UnsubscribeInternalAPIEventsCore() override;

private:
  // Named apart from the base's OnContentReplaced, which is private there and can't be called from
  // here, so the two are separate handlers and neither hides the other.
  void OnDocumentReplaced(void* ASender, TdxEventArgs& AArgs);
  void OnSectionInserted(void* ASender, TdxSectionEventArgs& AArgs);
  void OnSectionRemoved(void* ASender, TdxSectionEventArgs& AArgs);
  // Serves both inserting at a position and appending, told apart by AAppend.
  IntfPtr<IdxRichEditSection> InsertSectionCore(int32_t ALogPosition, bool AAppend);
  // A sub-document over the piece table, a text box's taking no shapes.
  IntfPtr<TdxNativeSubDocument> CreateSubDocument(TdxPieceTable* APieceTable);

  // These are kept as native classes, so the document can call methods beyond the interface on
  // them, as NativeNumberingLists() allows; the style fields below are kept as interfaces.
  RefPtr<TdxNativeSectionCollection> FSections;
  RefPtr<TdxNativeAbstractNumberingListCollection> FAbstractNumberingLists;
  RefPtr<TdxNativeNumberingListCollection> FNumberingLists;
  // Made on first use, released with the other objects.
  RefPtr<TdxNativeSelectionCollection> FSelections;
  RefPtr<TdxNativeDocumentVariableCollection> FVariables;

  // Style objects given out from these can outlive the model styles behind them, which is what
  // FStylesValid is for.
  IntfPtr<IdxRichEditCharacterStyleCollection> FCharacterStyles;
  IntfPtr<IdxRichEditCharacterPropertiesBase> FDefaultCharacterProperties;
  IntfPtr<IdxRichEditParagraphPropertiesBase> FDefaultParagraphProperties;
  IntfPtr<IdxRichEditParagraphStyleCollection> FParagraphStyles;
  IntfPtr<IdxRichEditTablePropertiesBase> FDefaultTableProperties;
  IntfPtr<IdxRichEditTableStyleCollection> FTableStyles;
  // Shared with the style objects, which should copy the pointer: a reference to this field would
  // follow it to a later flag. New content needs a new bool, because setting a cleared one back to
  // true would also revive the style objects whose model styles are gone.
  std::shared_ptr<bool> FStylesValid = std::make_shared<bool>(true);
  // The active header's, footer's or text box's, made on demand.
  RefPtr<TdxNativeSubDocument> FActiveSubDocument;
};

// Registers the document API's factory with the document server: from then
// on every server hands out its API document and merge options.
void RegisterDocumentApi();

} // namespace zendrel

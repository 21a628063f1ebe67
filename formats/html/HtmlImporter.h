// The HTML reader: bytes decoded by their mark, meta charset or the
// detector's pick, split by the tokenizer, the table markup repaired by the
// corrector, then each tag opened and closed on a stack of formatting
// states while text and paragraphs go into the model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/ModelObjectPool.h"
#include "formats/ImportManagerService.h"
#include "formats/html/HtmlParser.h"
#include "formats/html/TagBase.h"
#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class TdxCssElement;
class TdxHtmlCorrector;
class TdxCssProperties;
class TdxHtmlDocumentImporterOptions;
class TdxFloatingObjectAnchorRun;
class TdxHtmlTablesImportHelper;
class TdxOfficeImageReference;
class TdxHyperlinkInfo;
class TdxImportFieldInfo;
class TdxImportInputPosition;
struct TdxSimpleSelector;
class TdxSelector;
class TdxBorderBase;
class TdxTable;

class TdxHtmlImporter : public TdxDocumentModelImporter, public IdxDocumentContentImporter {
public:
  // A relative font size steps at most this many times.
  static constexpr int32_t MaxFontSizeSteps = 6;
  // What the load's history keeps of its edits goes after this many
  // elements: few enough that the items are freed while they are still in
  // the processor's cache and the next ones take their memory again.
  static constexpr int32_t ElementsBetweenHistoryReleases = 256;
  // Runs and paragraphs are carved from the model's pool after this many
  // elements.
  static constexpr int32_t ElementsBeforePool = 64;

  TdxHtmlImporter(TdxCustomDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxHtmlImporter() override;

  // The element texts' character references resolved: named ones of the
  // table (case-sensitive; without ";" only before a non-name character),
  // unknown names with ";" as their bare name, numeric ones as code points
  // (below 256 through code page 1252; past U+FFFF as surrogate pairs;
  // 0, surrogates and values past U+10FFFF as U+FFFD). An "&" at the end
  // or before another "&" goes.
  static String DecodeStringContent(StringView AText);
  // An attribute value's references resolved as a browser resolves them:
  // as in the element texts, but a named reference without ";" before "="
  // stays as written (an address's "&nbsp=1"), and so does a lone "&".
  static String DecodeAttributeValue(StringView AText);
  // The code unit of a named reference, or 0.
  static Char GetSpecialSymbol(StringView AName);
  // The encoding the bytes are read with: the byte-order mark's, else the
  // meta charset's (unless AIgnoreMetaCharset), else the detector's pick for
  // the first bytes, else UTF-8. AMarkLength is the mark's length.
  // AEncoding, when not UTF-8 (the default), comes before the detector,
  // which guesses only when AAutoDetect is set.
  static TextEncoding ChooseEncoding(const std::vector<uint8_t>& ABytes, bool AIgnoreMetaCharset,
                                     size_t& AMarkLength,
                                     const TextEncoding& AEncoding = TextEncoding::UTF8(),
                                     bool AAutoDetect = true);

  // Comments whose text is one of ANames leave their place: where the
  // content after them starts. -1 for a mark that never came.
  void RegisterCommentMarksToCollectPositions(std::vector<String> ANames) override;
  int32_t GetMarkPosition(const String& AName) const override;
  void ImportFrom(Stream& AStream) override { Import(&AStream); }

  // The services of the tag objects.
  TdxHtmlDocumentImporterOptions* HtmlOptions() const;
  // The state of the text inside the innermost open tag.
  const TdxHtmlFormattingState& Current() const;
  // The state of the innermost open tag, to change.
  TdxHtmlFormattingState& CurrentState();
  // The state outside every tag.
  TdxHtmlFormattingState& RootState() { return FRootState; }
  struct TdxOpenHtmlTag {
    std::unique_ptr<TdxTagBase> Tag;
    // The state of the text inside the tag.
    TdxHtmlFormattingState State;
  };
  // Bottom first.
  const std::vector<TdxOpenHtmlTag>& TagsStack() const { return FTagsStack; }
  // Closes the open tag at AIndex of the stack for ATag, a close tag of its
  // kind, whatever lies above it.
  void CloseUnClosedTag(TdxTagBase& ATag, size_t AIndex);
  void AppendText(const String& AText);
  void AppendLineBreak();
  // A picture by address: one download per address, shared by its uses;
  // nil without an address. APixelWidth and APixelHeight size the picture
  // shown while it loads (0: its own). The importer keeps the picture; each
  // insertion takes a copy of its own.
  TdxOfficeImageReference* CreateUriBasedRichEditImage(const String& AUri, int32_t APixelWidth,
                                                       int32_t APixelHeight);
  void AppendInlineImage(const TdxOfficeImageReference* AImage, float AScaleX, float AScaleY);
  // An anchor run at the position for a floating object the caller fills.
  TdxFloatingObjectAnchorRun* AppendFloatingObjectAnchor();
  // The current paragraph counts as holding content from now on, with the
  // paragraph values of the current state.
  void StartParagraph();
  // A list item's paragraph: started like StartParagraph, and taken over by
  // a block that opens before any content of the item (as `<li><p>`).
  void StartListItem();
  bool EmptyListItem() const { return FEmptyListItem; }
  // Tables: the helper that builds them; a table and each cell start on a
  // paragraph of their own (the index), a cell ends on the paragraph
  // returned, after which the next content starts a new one.
  TdxHtmlTablesImportHelper* TablesImportHelper() const { return FTablesImportHelper.get(); }
  void StartTableParagraph();
  int32_t StartCellParagraph();
  int32_t EndCellParagraph(int32_t AStartParagraphIndex);
  // The text before the position lost ALength characters and AParagraphs
  // paragraphs (a table's repair took them): the position follows.
  void TextRemovedBeforePosition(int32_t ALength, int32_t AParagraphs);
  // The table just finished ends on the paragraph before the position.
  void TableFinished();
  // Puts ATag on the stack at AIndex, with the state of the entry below.
  void InsertOpenTag(size_t AIndex, std::unique_ptr<TdxTagBase> ATag);
  // The levels of numbering lists that paragraphs joined, as
  // ListLevelKey(list, level).
  std::unordered_set<int64_t>& UsedListLevels() { return FUsedListLevels; }
  // The levels of list definitions that paragraphs show through a list
  // without a level of its own there, as ListLevelKey(definition, level).
  std::unordered_set<int64_t>& UsedDefinitionLevels() { return FUsedDefinitionLevels; }
  // The level of the last item of each list definition, by definition:
  // counting goes on there and at the levels above it.
  std::unordered_map<int32_t, int32_t>& LastItemLevels() { return FLastItemLevels; }
  static int64_t ListLevelKey(int32_t AList, int32_t ALevel) {
    return (static_cast<int64_t>(AList) << 8) | (ALevel & 0xFF);
  }
  // Ends the current paragraph when it holds something (AForce: also when
  // empty); the break is made when more content comes.
  void ParagraphBreak(bool AForce = false);
  // The line breaks that end the paragraph being filled go: one adds no
  // line; two are the paragraph's 12 points after.
  void RemoveLineBreakAtParagraphEnd();
  // The paragraph being filled, when it holds content, takes ASpacing
  // before and after where it has no spacing of its own.
  void EnsureDefaultSpacing(int32_t ASpacing);
  // An empty bookmark at the position (AFlush: after the paragraph breaks
  // asked for); one per name, the first wins.
  void AddBookmark(const String& AName, bool AFlush = true);
  // A bookmark from here to its end; ends close the innermost first.
  void ProcessBookmarkStart(const String& AName);
  void ProcessBookmarkEnd();
  // A hyperlink field around the content from here to its end. Its marks
  // go in with the first content, so a link without content leaves
  // nothing behind.
  void ProcessHyperlinkStart(std::unique_ptr<TdxHyperlinkInfo> AInfo);
  // AOutside, when given, is the formatting around the anchor, which the
  // field's end mark takes.
  void ProcessHyperlinkEnd(const TdxHtmlFormattingState* AOutside = nullptr);
  // The sheet at AHref (resolved against the base address) read through
  // the document's URI services, its rules added to the document's. The
  // services decide what they read: web addresses only off the UI thread,
  // local files under the document's folder, each within the size cap.
  void ParseLinkedStyleSheet(const String& AHref);
  // The address relative links and pictures resolve against.
  const String& BaseUri() const { return FBaseUri; }
  void SetBaseUri(const String& AValue) { FBaseUri = AValue; }
  // AChange over the state of the text from here on: the root's and every
  // open tag's.
  void ChangeFollowingText(const std::function<void(TdxHtmlFormattingState&)>& AChange);
  // The scale big and small step through, one for the document.
  TdxHtmlFontSize& HtmlFontSize() { return FHtmlFontSize; }
  // The root element's font size, in half points, for rem lengths.
  void SetRootDoubleFontSize(int32_t AValue) { FRootDoubleFontSize = AValue; }
  int32_t RootDoubleFontSize() const { return FRootDoubleFontSize; }
  // The rules that match AElement, then its style attribute, over AState.
  void ApplyCss(TdxTagBase& AElement, TdxHtmlFormattingState& AState);

protected:
  void ImportCore(Stream& AStream) override;
  // "Invalid HTML file".
  void ThrowInvalidFile() override;

private:
  void SetDefaultDocumentProperties();
  // Elements are processed as they are read where nothing later can change
  // them: once every style sheet is read (its rules apply to the whole
  // page) and while no table is open (the corrector rearranges tables).
  // Fragment marks are placed with the whole page in view, so a reader
  // collecting them keeps every element until the end.
  void ParseHtmlElements(TextReader& AReader);
  void AddParsedElement(TdxHtmlElement* AElement);
  void ProcessWaitingElements();
  // Through the corrector while a table is open, else straight in.
  void CorrectAndProcess(TdxHtmlElement* AElement);
  // The load's warning says that the corrector read tables too deep flatter.
  void WarnOfFlattenedTables(const TdxHtmlCorrector& ACorrector);
  void FinishParsedElements();
  // Each element is let go once processed, so the list shrinks as the
  // model grows.
  void ProcessHtmlElements(TdxHtmlElementList& AElements);
  void ProcessHtmlElement(const TdxHtmlElement& AElement);
  void ProcessTag(const TdxTag& ATag);
  // A tag of a declared namespace stands for the HTML tag of its local
  // name; Unknown for any other.
  TdxHtmlTagNameID GetNamespaceTagNameID(const TdxTag& ATag) const;
  // Whether a namespace tag's prefix is bound to the Office namespace.
  bool IsOfficeParagraph(const TdxTag& ATag) const;
  void OpenProcess(std::unique_ptr<TdxTagBase> ATag);
  void CloseProcess(TdxTagBase& ATag);
  void CloseTagAt(TdxTagBase& ATag, size_t AIndex);
  void ProcessContent(const String& AText);
  // The head's end, which HTML lets a page leave out: a head holds the
  // title, metadata, style sheets and scripts, and anything else (the body,
  // another element, text that is not blank) ends it, as a browser builds
  // the tree. An open title keeps its text, and the head, to itself.
  static bool CanBeInHead(TdxHtmlTagNameID AId);
  void EndHead();
  void FlushParagraphBreaks();
  // Before content goes in: the breaks asked for, the paragraph's values,
  // the position's formatting, a link's field start.
  void PrepareContent();
  // The position's character formatting from AState.
  void SetPositionFormatting(const TdxHtmlFormattingState& AState);
  // The paragraph being filled takes its values from the current state
  // and its mark's formatting from the block that holds it.
  void TakeParagraphState();
  // A paragraph mark's formatting: the state of the innermost open block (or
  // of the body, or the root) without a link's character style.
  TdxHtmlFormattingState MarkState() const;
  void ApplyParagraphProperties(int32_t AParagraphIndex);
  // The sheet's rules join the document's, in the order of their weight.
  void ParseCssElementCollection(const String& AStyleText);
  bool SelectorMatches(const TdxSelector& ASelector, const TdxTagBase& AElement) const;
  // Attribute conditions read AOpened, the element being opened, whichever
  // element the rest is compared with.
  bool SimpleSelectorMatches(const TdxSimpleSelector& ASelector, const TdxTagBase& AElement,
                             const TdxTagBase& AOpened) const;
  // AParentDoubleFontSize: the size relative font sizes are of. Returns the
  // rule's width and height in em, ex, rem or percent as resolved (Nil
  // where it has none), for the tag's records.
  TdxHtmlRelativeSize ApplyCssProperties(TdxCssProperties& AProperties,
                                         TdxHtmlFormattingState& AState,
                                         TdxTagBase::TBackgroundTarget ABackground,
                                         int32_t AParentDoubleFontSize);

  TdxHtmlParser FParser;
  // Read and not processed yet.
  TdxHtmlElementList FWaitingElements;
  // The corrector of the open table, if any.
  std::unique_ptr<TdxHtmlCorrector> FCorrector;
  // "<style" openings in the text not read as style sheets yet (more than
  // the sheets where the word stands in comments or scripts).
  int32_t FStyleSheetsToCome = 0;
  bool FProcessAsRead = false;
  // Elements read since the load's history last let go of its items.
  int32_t FElementsSinceRelease = 0;
  // Open once the text has more than a few elements; closed when the
  // content is set.
  std::optional<TdxModelObjectPool> FPool;
  int32_t FElementsBeforePool = 0;
  std::vector<std::unique_ptr<TdxCssElement>> FStyleTagCollection;
  // The rules by what their last element requires, as indexes into the
  // collection: an element is compared only with the rules that can match
  // it, however many the sheets hold.
  struct TdxRuleIndex {
    std::unordered_map<String, std::vector<int32_t>> ById;
    std::unordered_map<String, std::vector<int32_t>> ByClass;
    std::unordered_map<uint8_t, std::vector<int32_t>> ByName;
    std::vector<int32_t> Others;
  } FRuleIndex;
  void IndexRules();
  std::unique_ptr<TdxImportInputPosition> FPosition;
  std::vector<TdxOpenHtmlTag> FTagsStack;
  TdxHtmlFormattingState FRootState;
  // The paragraph values of the paragraph being filled, taken when its
  // first content came.
  TdxHtmlFormattingState FParagraphState;
  // The formatting of its paragraph mark: that of the block element the
  // paragraph is (not of its last run), or of an Office paragraph's mark.
  TdxHtmlFormattingState FMarkState;
  bool FIsEmptyParagraph = true;
  // The paragraph a list item started holds nothing yet.
  bool FEmptyListItem = false;
  // The next paragraph to take its values is a list item's own: the others
  // inside an item continue it without a number.
  bool FListItemParagraph = false;
  bool FCanInsertSpace = false;
  // The head ended, or the body began without one: a head tag now is
  // none, and its content is the body's.
  bool FAfterHead = false;
  // Paragraph breaks asked for and not made yet.
  int32_t FPendingParagraphs = 0;
  // Namespace prefixes the document declared (upper case).
  // Prefix (upper case) to the namespace it is bound to.
  std::unordered_map<String, String> FHtmlNamespaces;
  std::unordered_set<String> FBookmarkNames;
  struct TdxOpenBookmark {
    String Name;
    int32_t Start;
  };
  std::vector<TdxOpenBookmark> FProcessBookmarks;
  // The link whose field starts with the next content, and the field
  // being filled.
  std::unique_ptr<TdxHyperlinkInfo> FPendingHyperlink;
  std::unique_ptr<TdxImportFieldInfo> FProcessHyperlink;
  void StartPendingHyperlink();
  String FBaseUri;
  std::unordered_set<int64_t> FUsedListLevels;
  std::unordered_set<int64_t> FUsedDefinitionLevels;
  std::unordered_map<int32_t, int32_t> FLastItemLevels;
  std::unordered_map<String, int32_t> FCommentMarks;
  void ProcessComment(const TdxHtmlComment& AComment);
  std::unique_ptr<TdxHtmlTablesImportHelper> FTablesImportHelper;
  std::unordered_map<String, std::unique_ptr<TdxOfficeImageReference>> FUniqueUriBasedImages;
  // Whether a cell's missing border on the table's edge gives way to the
  // table's visible one.
  static bool ShouldResetCellBorder(const TdxBorderBase& ATableBorder, bool AUseTableBorder,
                                    const TdxBorderBase& ACellBorder, bool AUseCellBorder);
  // Cells without a border on the edge of a table without cell spacing
  // show the table's border there.
  static void FixTableOuterBorders(TdxTable* ATable);
  // Line breaks appended last, one after another, and where they end.
  int32_t FTrailingLineBreaks = 0;
  int32_t FLineBreaksEnd = -1;
  // The furthest end of a bookmark made so far.
  int32_t FLastBookmarkEnd = -1;
  // The last paragraph of the table finished last, -1 before any.
  int32_t FLastTableEndParagraph = -1;
  TdxHtmlFontSize FHtmlFontSize;
  int32_t FRootDoubleFontSize = 24;
};

// The named character references the reader knows, in its table order: the
// writer escapes by the same table.
struct TdxHtmlNamedCharacterReference {
  const char16_t* Name;
  Char Symbol;
};
std::vector<TdxHtmlNamedCharacterReference> HtmlNamedCharacterReferences();

} // namespace zendrel

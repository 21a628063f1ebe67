// The HTML reader: bytes decoded by their mark, meta charset or the
// detector's pick, split by the tokenizer, the table markup repaired by the
// corrector, then each tag opened and closed on a stack of formatting
// states while text and paragraphs go into the model.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/ImportManagerService.h"
#include "formats/html/HtmlParser.h"
#include "formats/html/TagBase.h"
#include "platform/Encoding.h"
#include "platform/Types.h"

namespace zendrel {

class TdxCssElement;
class TdxCssProperties;
class TdxHtmlDocumentImporterOptions;
class TdxImportInputPosition;
struct TdxSimpleSelector;
class TdxSelector;

// What an open tag sets for the text and the paragraphs inside it; the
// states of the stack copy their parent's and change some of it.
struct TdxHtmlFormattingState {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikeout = false;
  int8_t Script = 0; // 1 superscript, 2 subscript
  int32_t DoubleFontSize = 24;
  int32_t HtmlFontSize = 3;
  String FontName;
  TdxAlphaColor ForeColor = 0;
  // Paragraph values.
  int8_t Alignment = -1;      // a TdxRichEditParagraphAlignment, -1 when not set
  int32_t SpacingBefore = -1; // -1 when not set
  int32_t SpacingAfter = -1;
  int32_t OutlineLevel = 0;
  int32_t Indent = 0; // left and right, from quotes
  int32_t LeftIndent = 0;
  int32_t RightIndent = 0;
  int32_t FirstLineIndent = 0;
  bool Preformatted = false;
  // A run of spaces kept as written ("mso-spacerun").
  bool SpaceRun = false;
  // Inside head, title, style or script: no text arrives.
  bool Hidden = false;
};

class TdxHtmlImporter : public TdxDocumentModelImporter {
public:
  // Tags opened while this many are open are ignored; their content stays.
  static constexpr int32_t MaxOpenTags = 1000;
  // A relative font size steps at most this many times.
  static constexpr int32_t MaxFontSizeSteps = 6;

  TdxHtmlImporter(TdxCustomDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxHtmlImporter() override;

  // The element texts' character references resolved: named ones of the
  // table (case-sensitive; without ";" only before a non-name character),
  // unknown names with ";" as their bare name, numeric ones as code points
  // (below 256 through code page 1252; past U+FFFF as surrogate pairs;
  // 0, surrogates and values past U+10FFFF as U+FFFD). A lone "&" goes.
  static String DecodeStringContent(StringView AText);
  // The code unit of a named reference, or 0.
  static Char GetSpecialSymbol(StringView AName);
  // The encoding the bytes are read with: the byte-order mark's, else the
  // meta charset's (unless AIgnoreMetaCharset), else the detector's pick for
  // the first bytes, else UTF-8. AMarkLength is the mark's length.
  static TextEncoding ChooseEncoding(const std::vector<uint8_t>& ABytes, bool AIgnoreMetaCharset,
                                     size_t& AMarkLength);

protected:
  void ImportCore(Stream& AStream) override;
  // "Invalid HTML file".
  void ThrowInvalidFile() override;

private:
  // What selectors read of an opened element.
  struct TdxMatchedElement {
    TdxHtmlTagNameID Name = TdxHtmlTagNameID::Unknown;
    String Id; // upper case
    // Upper case; a set, so that many classes cost one look-up each.
    std::unordered_set<String> Classes;
    const TdxTag* Tag = nullptr;
    // Keeps the tag while it is open.
    TdxHtmlElementRef Keep;
  };
  struct TdxOpenTag {
    TdxHtmlTagNameID Id;
    TdxHtmlFormattingState State;
    std::shared_ptr<const TdxMatchedElement> Element;
  };

  TdxHtmlDocumentImporterOptions* HtmlOptions() const;
  void SetDefaultDocumentProperties();
  TdxHtmlElementList ParseHtmlElements(TextReader& AReader);
  // Each element is let go once processed, so the list shrinks as the
  // model grows.
  void ProcessHtmlElements(TdxHtmlElementList& AElements);
  void ProcessTag(const TdxTag& ATag);
  // A tag of a declared namespace stands for the HTML tag of its local
  // name; Unknown for any other.
  TdxHtmlTagNameID GetNamespaceTagNameID(const TdxTag& ATag) const;
  void AppendLineBreak();
  void OpenProcess(const TdxTag& ATag);
  void CloseProcess(TdxHtmlTagNameID AId);
  void ProcessContent(const String& AText);
  // The tag's changes to AState; false when the tag is ignored.
  bool ApplyTagProperties(const TdxTag& ATag, TdxHtmlFormattingState& AState);
  void ApplyBodyProperties(const TdxTag& ATag);
  void MoveBodyMarginsToPage(TdxHtmlFormattingState& AState);
  void AddBookmark(const String& AName);
  void StepFontSize(TdxHtmlFormattingState& AState, int32_t ASteps);
  void AppendText(const String& AText);
  // Ends the current paragraph when it holds something (AForce: also when
  // empty); the break is made when more content comes.
  void ParagraphBreak(bool AForce = false);
  void FlushParagraphBreaks();
  void ApplyParagraphProperties(int32_t AParagraphIndex);
  const TdxHtmlFormattingState& Current() const;
  // The sheet's rules join the document's, in the order of their weight.
  void ParseCssElementCollection(const String& AStyleText);
  static std::shared_ptr<const TdxMatchedElement> DescribeElement(const TdxTag& ATag);
  bool SelectorMatches(const TdxSelector& ASelector, const TdxMatchedElement& AElement) const;
  // Attribute conditions read AOpened, the element being opened, whichever
  // element the rest is compared with.
  bool SimpleSelectorMatches(const TdxSimpleSelector& ASelector, const TdxMatchedElement& AElement,
                             const TdxMatchedElement& AOpened) const;
  // The rules that match, then the style attribute.
  void ApplyCss(const TdxMatchedElement& AElement, TdxHtmlFormattingState& AState);
  void ApplyCssProperties(TdxCssProperties& AProperties, TdxHtmlFormattingState& AState);

  TdxHtmlParser FParser;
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
  std::vector<TdxOpenTag> FTagsStack;
  TdxHtmlFormattingState FRootState;
  // The paragraph values of the paragraph being filled, taken when its
  // first content came.
  TdxHtmlFormattingState FParagraphState;
  bool FIsEmptyParagraph = true;
  bool FCanInsertSpace = false;
  // Paragraph breaks asked for and not made yet.
  int32_t FPendingParagraphs = 0;
  // Namespace prefixes the document declared (upper case).
  std::unordered_set<String> FHtmlNamespaces;
  std::unordered_set<String> FBookmarkNames;
  // The stand-ins of namespace tags, kept while the elements are.
  std::vector<RefPtr<TdxTag>> FNamespaceTags;
  // The scale big and small step through, one for the document.
  TdxHtmlFontSize FHtmlFontSize;
  // The root element's font size, in half points, for rem lengths.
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

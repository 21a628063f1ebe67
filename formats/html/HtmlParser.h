// The HTML tokenizer: a character-at-a-time state machine that splits HTML
// text into a flat sequence of elements (text content, open, close and empty
// tags with their attributes, comments), each with the source text it was
// read from. It builds no tree and never fails: malformed markup becomes
// text.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ReferencedObject.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class TextReader;

enum class TdxHtmlElementType : uint8_t { Content, OpenTag, CloseTag, EmptyTag, Comment };

// The tags the reader knows; Namespace stands for any other name with a colon.
enum class TdxHtmlTagNameID : uint8_t {
  Unknown,
  LI,
  TD,
  TR,
  TH,
  Table,
  NumberingList,
  BulletList,
  Style,
  Abbr,
  Acronym,
  Address,
  Area,
  BaseFont,
  Bdo,
  BgSound,
  Button,
  Cite,
  Dd,
  Del,
  Dfn,
  Dl,
  Dt,
  Embed,
  Fieldset,
  Form,
  Frame,
  FrameSet,
  Hr,
  Iframe,
  Input,
  Ins,
  Kbd,
  Label,
  Legend,
  Map,
  Nobr,
  Noembed,
  NoFrames,
  NoScript,
  Object,
  OptGroup,
  Option,
  Param,
  Q,
  Samp,
  Select,
  TextArea,
  TT,
  Var,
  Wbr,
  Xmp,
  Html,
  Head,
  Base,
  Meta,
  Title,
  Link,
  Anchor,
  Body,
  Bold,
  Italic,
  Underline,
  Paragraph,
  Strong,
  Big,
  Small,
  Preformatted,
  Font,
  LineBreak,
  Emphasized,
  Img,
  Heading1,
  Heading2,
  Heading3,
  Heading4,
  Heading5,
  Heading6,
  SuperScript,
  SubScript,
  Center,
  S,
  Strike,
  Code,
  Span,
  Div,
  Script,
  Blockquote,
  Caption,
  Thead,
  Tfoot,
  Tbody,
  Col,
  ColGroup,
  Namespace
};

class TdxHtmlElement : public TdxReferencedObject {
public:
  virtual TdxHtmlElementType ElementType() const = 0;
  const String& RawText() const { return FRawText; }
  void SetRawText(String AValue) { FRawText = std::move(AValue); }

private:
  // The parser reuses the elements nobody else kept, and their buffers.
  friend class TdxHtmlParser;
  String FRawText;
};

struct TdxAttribute {
  String Name; // upper case (ASCII letters)
  String Value;
  friend bool operator==(const TdxAttribute&, const TdxAttribute&) = default;
};
using TdxAttributeList = std::vector<TdxAttribute>;

class TdxTag : public TdxHtmlElement {
public:
  explicit TdxTag(TdxHtmlElementType AType) : FType(AType) {}
  TdxHtmlElementType ElementType() const override { return FType; }
  TdxHtmlTagNameID NameID() const { return FNameID; }
  void SetNameID(TdxHtmlTagNameID AValue) { FNameID = AValue; }
  TdxAttributeList& Attributes() { return FAttributes; }
  const TdxAttributeList& Attributes() const { return FAttributes; }
  // The name and the attributes; the element type stays.
  void CopyFrom(const TdxTag& ASource);

private:
  friend class TdxHtmlParser;
  TdxHtmlElementType FType;
  TdxHtmlTagNameID FNameID = TdxHtmlTagNameID::Unknown;
  TdxAttributeList FAttributes;
};

class TdxContent : public TdxHtmlElement {
public:
  TdxHtmlElementType ElementType() const override { return TdxHtmlElementType::Content; }
  const String& ContentText() const { return FContentText; }
  void SetContentText(String AValue) { FContentText = std::move(AValue); }

private:
  friend class TdxHtmlParser;
  String FContentText;
};

class TdxHtmlComment : public TdxHtmlElement {
public:
  explicit TdxHtmlComment(String AText) : FCommentText(std::move(AText)) {}
  TdxHtmlElementType ElementType() const override { return TdxHtmlElementType::Comment; }
  const String& CommentText() const { return FCommentText; }

private:
  String FCommentText;
};

using TdxHtmlElementRef = RefPtr<TdxHtmlElement>;
// One reference per entry.
using TdxHtmlElementList = std::vector<TdxHtmlElementRef>;

enum class TdxState : uint8_t {
  StartState,
  ReadContent,
  ReadTag,
  ReadOpenTag,
  ReadEmptyTag,
  ReadComment,
  ReadCommentContent,
  ReadTagName,
  ReadAttributeName,
  WaitAttributeName,
  WaitAttrNameOrEqualSymbol,
  WaitAttributeValue,
  ReadAttributeValue,
  ReadValueInQuotes,
  ReadValueInApostrophe,
  EndTag,
  StopReading
};

struct TdxParserState {
  TdxState State = TdxState::StartState;
  TdxState ParentState = TdxState::StartState;
  void Set(TdxState AValue) {
    ParentState = State;
    State = AValue;
  }
};

// Each run of U+0000, tab, line feed, carriage return and space becomes one
// space.
String CollapseHtmlWhiteSpace(StringView AText);

class TdxHtmlParser {
public:
  static constexpr int EncodingDetectionBufferLength = 10000;

  TdxHtmlParser();
  TdxHtmlParser(const TdxHtmlParser&) = delete;
  TdxHtmlParser& operator=(const TdxHtmlParser&) = delete;
  virtual ~TdxHtmlParser();

  // The next element, or null at the end of the input. The parser keeps a
  // reference until the next call.
  TdxHtmlElement* ParseNext(TextReader& AStream);
  // Right after a script's open tag: the script's text up to its close tag
  // (either may be null at the end of the input).
  void ParseNextScript(TextReader& AStream, TdxHtmlElementRef& AScriptContent,
                       TdxHtmlElementRef& ACloseScriptTag);
  // AName upper case.
  TdxHtmlTagNameID GetTagNameID(const String& AName) const;
  // What the code-page detector makes of the first bytes read, or the empty
  // value.
  TextEncoding DetectEncoding() const;

private:
  TdxHtmlElement* CreateContentElement(bool AAtEnd);
  TdxHtmlElement* CreateCommentElement(String AText);
  TdxHtmlElement* CompleteTagElement(TdxTag* ATag);
  // A tag without attributes read at once, or null to leave it to the
  // state machine.
  TdxHtmlElement* ParsePlainTag(TextReader& AStream);
  // Text up to a "<" read at once, or null to leave it to the state
  // machine.
  TdxHtmlElement* ParsePlainContent(TextReader& AStream);
  // The attributes of such a tag from AAt, a white space after its name,
  // up to the ">" or "/" that ends it; false where the state machine is
  // needed.
  bool ParsePlainAttributes(StringView AText, size_t& AAt);
  // The value of the attribute read last, trimmed.
  void SetPlainAttributeValue(StringView AValue);
  // Runs the state machine from the current state; null when the input ended
  // first, with what was read left in the raw text.
  TdxHtmlElement* RunElementLoop(TextReader& AStream);
  void ProcessCharacter(Char ACh);
  bool ProcessTagEnd(Char ACh);
  void FinishAndStop();
  void CompleteTag();
  // The tag with the attributes read becomes the element.
  void HandOverTag();
  void StartTag(TdxHtmlElementType AType);
  void AddAttribute();
  void SetAttributeName();
  void SetAttributeValue();
  // ALength characters of a comment have just been read.
  void NoteCommentPart(size_t ALength);
  void ProcessCommentEnd();
  // The first bytes read, for the code-page detector.
  void NoteDetectionBytes(StringView AText);
  void Consume(TextReader& AStream);
  // The characters up to AStop or the end of what the reader holds, into
  // the raw text and AAlso.
  void ConsumeUntil(TextReader& AStream, Char AStop, String* AAlso);
  // A run of a tag name, an attribute name or an unquoted value; false when
  // the next character needs its state's own rule.
  bool ConsumeNamePart(TextReader& AStream);
  void SetElement(TdxHtmlElement* AElement) {
    // The last tag and content are held already: only another element
    // costs a reference.
    FElement = AElement;
    if (AElement != FParserTag.Get() && AElement != FContent.Get())
      FOtherElement = AElement;
    else if (FOtherElement)
      FOtherElement = nullptr;
  }
  // SetElement for the last tag or content made.
  void SetHeldElement(TdxHtmlElement* AElement) {
    FElement = AElement;
    if (FOtherElement)
      FOtherElement = nullptr;
  }
  // Gives the completed element the raw text read for it.
  TdxHtmlElement* HandOverRawText();

  String FRawText;
  String FAttrText;
  // Of the comment being read: its length so far and its last two
  // characters.
  size_t FCommentLength = 0;
  Char FCommentTail[2] = {};
  String FParserTagName;
  TdxParserState FParserState;
  // The last content and tag made; reused once nobody else keeps them.
  RefPtr<TdxContent> FContent;
  // The element read last, held by one of the three references.
  TdxHtmlElement* FElement = nullptr;
  RefPtr<TdxHtmlElement> FOtherElement;
  RefPtr<TdxTag> FParserTag;
  // The attributes of the tag being read; its list may hold more, reused
  // from an earlier tag.
  size_t FAttributeCount = 0;
  std::vector<uint8_t> FEncodingDetectionBuffer;
  int32_t FEncodingDetectionBufferIndex = 0;
};

} // namespace zendrel

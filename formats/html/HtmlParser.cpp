#include "formats/html/HtmlParser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/StringUtils.h"
#include "platform/io/TextReader.h"

namespace zendrel {

namespace {

// The known names by an open-addressing hash of a number packed from their
// characters: a look-up is a multiplication and a compare or two, without a
// call or a copy.
class TTagNameTable {
public:
  static constexpr size_t MaxLength = 10;

  template <size_t N>
  constexpr explicit TTagNameTable(
      const std::pair<const char16_t*, TdxHtmlTagNameID> (&AEntries)[N]) {
    static_assert(N * 4 <= SlotCount);
    for (const auto& [name, id] : AEntries) {
      const uint64_t key = Key(name);
      size_t slot = Slot(key);
      while (FSlots[slot].Key != 0)
        slot = (slot + 1) % SlotCount;
      FSlots[slot] = {key, id};
    }
  }
  // The 6 bits a character adds to a key: letters of either case and
  // digits, never 0; 0 for any other character, which no entry has.
  static constexpr uint64_t Code(Char ACh) {
    if (ACh >= u'A' && ACh <= u'Z')
      return ACh - u'A' + 1;
    if (ACh >= u'a' && ACh <= u'z')
      return ACh - u'a' + 1;
    if (ACh >= u'0' && ACh <= u'9')
      return ACh - u'0' + 27;
    return 0;
  }
  // Letters of either case and digits as 6 bits each; 0 for a name no
  // entry can have (too long, other characters). The table's names are of
  // letters and digits, 10 at most.
  static constexpr uint64_t Key(StringView AName) {
    if (AName.empty() || AName.size() > MaxLength)
      return 0;
    uint64_t key = 0;
    for (const Char ch : AName) {
      const uint64_t code = Code(ch);
      if (code == 0)
        return 0;
      key = key << 6 | code;
    }
    return key;
  }
  // AKey as Key makes it; 0 finds nothing. The names are matched as if
  // upper case, so a tag name read from the text needs no upper-case copy.
  constexpr const TdxHtmlTagNameID* Find(uint64_t AKey) const {
    if (AKey == 0)
      return nullptr;
    for (size_t slot = Slot(AKey); FSlots[slot].Key != 0; slot = (slot + 1) % SlotCount)
      if (FSlots[slot].Key == AKey)
        return &FSlots[slot].Id;
    return nullptr;
  }

private:
  static constexpr size_t SlotCount = 512;
  static constexpr size_t Slot(uint64_t AKey) {
    return size_t((AKey * 0x9E3779B97F4A7C15ull) >> 55);
  }
  struct TSlot {
    uint64_t Key = 0;
    TdxHtmlTagNameID Id = TdxHtmlTagNameID::Unknown;
  };
  static_assert(SlotCount == size_t(1) << 9);
  std::array<TSlot, SlotCount> FSlots{};
};

// Built by the compiler: a look-up pays no guard of a first use.
constexpr TTagNameTable TagNameTable = [] {
  using T = TdxHtmlTagNameID;
  const std::pair<const char16_t*, T> entries[] = {
      {u"LI", T::LI},
      {u"TD", T::TD},
      {u"TR", T::TR},
      {u"TH", T::TH},
      {u"TABLE", T::Table},
      {u"OL", T::NumberingList},
      {u"UL", T::BulletList},
      {u"STYLE", T::Style},
      {u"ABBR", T::Abbr},
      {u"ACRONYM", T::Acronym},
      {u"ADDRESS", T::Address},
      {u"AREA", T::Area},
      {u"BASEFONT", T::BaseFont},
      {u"BDO", T::Bdo},
      {u"BGSOUND", T::BgSound},
      {u"BUTTON", T::Button},
      {u"CITE", T::Cite},
      {u"DD", T::Dd},
      {u"DEL", T::Del},
      {u"DFN", T::Dfn},
      {u"DL", T::Dl},
      {u"DT", T::Dt},
      {u"EMBED", T::Embed},
      {u"FIELDSET", T::Fieldset},
      {u"FORM", T::Form},
      {u"FRAME", T::Frame},
      {u"FRAMESET", T::FrameSet},
      {u"HR", T::Hr},
      {u"IFRAME", T::Iframe},
      {u"INPUT", T::Input},
      {u"INS", T::Ins},
      {u"KBD", T::Kbd},
      {u"LABEL", T::Label},
      {u"LEGEND", T::Legend},
      {u"MAP", T::Map},
      {u"NOBR", T::Nobr},
      {u"NOEMBED", T::Noembed},
      {u"NOFRAMES", T::NoFrames},
      {u"NOSCRIPT", T::NoScript},
      {u"OBJECT", T::Object},
      {u"OPTGROUP", T::OptGroup},
      {u"OPTION", T::Option},
      {u"PARAM", T::Param},
      {u"Q", T::Q},
      {u"SAMP", T::Samp},
      {u"SELECT", T::Select},
      {u"TEXTAREA", T::TextArea},
      {u"TT", T::TT},
      {u"VAR", T::Var},
      {u"WBR", T::Wbr},
      {u"XMP", T::Xmp},
      {u"HTML", T::Html},
      {u"HEAD", T::Head},
      {u"BASE", T::Base},
      {u"META", T::Meta},
      {u"TITLE", T::Title},
      {u"LINK", T::Link},
      {u"A", T::Anchor},
      {u"BODY", T::Body},
      {u"B", T::Bold},
      {u"I", T::Italic},
      {u"U", T::Underline},
      {u"P", T::Paragraph},
      {u"STRONG", T::Strong},
      {u"BIG", T::Big},
      {u"SMALL", T::Small},
      {u"PRE", T::Preformatted},
      {u"FONT", T::Font},
      {u"BR", T::LineBreak},
      {u"EM", T::Emphasized},
      {u"IMG", T::Img},
      {u"H1", T::Heading1},
      {u"H2", T::Heading2},
      {u"H3", T::Heading3},
      {u"H4", T::Heading4},
      {u"H5", T::Heading5},
      {u"H6", T::Heading6},
      {u"SUP", T::SuperScript},
      {u"SUB", T::SubScript},
      {u"CENTER", T::Center},
      {u"S", T::S},
      {u"STRIKE", T::Strike},
      {u"CODE", T::Code},
      {u"SPAN", T::Span},
      {u"DIV", T::Div},
      {u"SCRIPT", T::Script},
      {u"BLOCKQUOTE", T::Blockquote},
      {u"CAPTION", T::Caption},
      {u"THEAD", T::Thead},
      {u"TFOOT", T::Tfoot},
      {u"TBODY", T::Tbody},
      {u"COL", T::Col},
      {u"COLGROUP", T::ColGroup},
  };
  return TTagNameTable(entries);
}();

bool IsHtmlWhiteSpace(Char ACh) {
  // The common cases without a call.
  if (ACh == u' ' || (ACh >= u'\t' && ACh <= u'\r'))
    return true;
  return ACh > 0x7F && IsWhiteSpace(ACh);
}

// The white space of the ASCII range, as IsHtmlWhiteSpace sees it.
bool IsAsciiHtmlWhiteSpace(Char ACh) {
  return ACh == u' ' || (ACh >= u'\t' && ACh <= u'\r');
}

bool IsTagNameStart(Char ACh) {
  if (ACh < 0x80)
    return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z') || ACh == u'?';
  return IsLetter(ACh);
}

Char UpperChar(Char ACh) {
  if (ACh < 0x80)
    return ACh >= u'a' && ACh <= u'z' ? static_cast<Char>(ACh - u'a' + u'A') : ACh;
  return static_cast<Char>(ToUpperChar(ACh));
}

// Printable ASCII that no state of a tag treats specially.
constexpr std::array<bool, 0x80> PlainNameCharacters = [] {
  std::array<bool, 0x80> result{};
  for (Char ch = u' ' + 1; ch < 0x7F; ++ch)
    result[ch] = ch != u'<' && ch != u'>' && ch != u'/' && ch != u'=';
  return result;
}();

// Of each plain name character, the bits it adds to a tag name table key,
// with NotInTableName set for the plain characters no table name has; 0 for
// the characters that end a plain name.
constexpr uint8_t NameCodeBits = 0x3F;
constexpr uint8_t NotInTableName = 0x40;
constexpr std::array<uint8_t, 0x80> NameCharacterCodes = [] {
  std::array<uint8_t, 0x80> result{};
  for (Char ch = 0; ch < 0x80; ++ch)
    if (PlainNameCharacters[ch]) {
      const uint64_t code = TTagNameTable::Code(ch);
      result[ch] = code != 0 ? uint8_t(code) : NotInTableName;
    }
  return result;
}();
static_assert(TTagNameTable::Code(u'9') <= NameCodeBits);

void AppendAsciiUpperCase(String& ATo, StringView AText) {
  const size_t start = ATo.size();
  ATo += AText;
  for (size_t i = start; i < ATo.size(); ++i)
    if (ATo[i] >= u'a' && ATo[i] <= u'z')
      ATo[i] = static_cast<Char>(ATo[i] - u'a' + u'A');
}

// AText in place of ATo's text, appended to the emptied buffer: the
// cheapest copy of a few units, where an assignment takes the general way
// that allows for the two overlapping.
void CopyInto(String& ATo, StringView AText) {
  ATo.clear();
  ATo.append(AText.data(), AText.size());
}

// An attribute value without the spaces and control characters at either
// end.
StringView TrimmedValue(StringView AValue) {
  size_t end = AValue.size();
  while (end > 0 && AValue[end - 1] <= u' ')
    --end;
  size_t start = 0;
  while (start < end && AValue[start] <= u' ')
    ++start;
  return AValue.substr(start, end - start);
}

bool IsCollapsed(Char ACh) {
  return ACh == 0 || ACh == u'\t' || ACh == u'\n' || ACh == u'\r' || ACh == u' ';
}

} // namespace

namespace {

void CollapseWhiteSpaceInPlace(String& AText) {
  const size_t size = AText.size();
  size_t i = 0;
  while (i < size && !(IsCollapsed(AText[i]) &&
                       (AText[i] != u' ' || (i + 1 < size && IsCollapsed(AText[i + 1])))))
    ++i;
  size_t out = i;
  for (; i < size; ++i) {
    if (!IsCollapsed(AText[i])) {
      AText[out++] = AText[i];
      continue;
    }
    AText[out++] = u' ';
    while (i + 1 < size && IsCollapsed(AText[i + 1]))
      ++i;
  }
  AText.resize(out);
}

bool Reusable(const TdxReferencedObject* AElement) {
  return AElement && AElement->ReferenceCount() == 1;
}

} // namespace

String CollapseHtmlWhiteSpace(StringView AText) {
  String result(AText);
  CollapseWhiteSpaceInPlace(result);
  return result;
}

void TdxTag::CopyFrom(const TdxTag& ASource) {
  FNameID = ASource.FNameID;
  FAttributes = ASource.FAttributes;
}

TdxHtmlParser::TdxHtmlParser() : FEncodingDetectionBuffer(EncodingDetectionBufferLength) {}

TdxHtmlParser::~TdxHtmlParser() = default;

namespace {

// The name in any ASCII letter case.
TdxHtmlTagNameID TagNameID(StringView AName) {
  if (const TdxHtmlTagNameID* found = TagNameTable.Find(TTagNameTable::Key(AName)))
    return *found;
  return AName.find(u':') != StringView::npos ? TdxHtmlTagNameID::Namespace
                                              : TdxHtmlTagNameID::Unknown;
}

} // namespace

TdxHtmlTagNameID TdxHtmlParser::GetTagNameID(const String& AName) const {
  return TagNameID(AName);
}

TextEncoding TdxHtmlParser::DetectEncoding() const {
  return TextEncoding::DetectFromContent(FEncodingDetectionBuffer.data(),
                                         static_cast<size_t>(FEncodingDetectionBufferIndex));
}

TdxHtmlElement* TdxHtmlParser::CreateContentElement(bool AAtEnd) {
  // The previous content when the caller has let it go: its buffers stay.
  if (!Reusable(FContent.Get()))
    FContent = new TdxContent;
  TdxContent* content = FContent.Get();
  if (AAtEnd) {
    // Nothing reads on after the end: the raw text is collapsed where it is
    // and handed over.
    CollapseWhiteSpaceInPlace(FRawText);
    CopyInto(content->FContentText, FRawText);
    std::swap(content->FRawText, FRawText);
    FRawText.clear();
  } else {
    CopyInto(content->FContentText, FRawText);
    CollapseWhiteSpaceInPlace(content->FContentText);
  }
  return content;
}

TdxHtmlElement* TdxHtmlParser::CreateCommentElement(String AText) {
  return new TdxHtmlComment(std::move(AText));
}

TdxHtmlElement* TdxHtmlParser::CompleteTagElement(TdxTag* ATag) {
  // The raw text so far; the element loop gives it the rest.
  return ATag;
}

inline void TdxHtmlParser::NoteDetectionBytes(StringView AText) {
  // Past the first bytes, the common case, without a call.
  if (FEncodingDetectionBufferIndex >= EncodingDetectionBufferLength)
    return;
  // The low byte of each unit: the first bytes of a file read through the
  // byte-identity decoding.
  const size_t count = std::min(AText.size(), static_cast<size_t>(EncodingDetectionBufferLength -
                                                                  FEncodingDetectionBufferIndex));
  // Through pointers: no bounds check a character.
  const Char* from = AText.data();
  uint8_t* to = FEncodingDetectionBuffer.data() + FEncodingDetectionBufferIndex;
  for (const Char* end = from + count; from != end; ++from, ++to)
    *to = static_cast<uint8_t>(*from & 0xFF);
  FEncodingDetectionBufferIndex += static_cast<int32_t>(count);
}

void TdxHtmlParser::Consume(TextReader& AStream) {
  const int32_t ch = AStream.Read();
  FRawText += static_cast<Char>(ch);
  if (FEncodingDetectionBufferIndex < EncodingDetectionBufferLength)
    FEncodingDetectionBuffer[static_cast<size_t>(FEncodingDetectionBufferIndex++)] =
        static_cast<uint8_t>(ch & 0xFF);
}

void TdxHtmlParser::ConsumeUntil(TextReader& AStream, Char AStop, String* AAlso) {
  const StringView available = AStream.Available();
  size_t count = available.find(AStop);
  if (count == StringView::npos)
    count = available.size();
  const StringView text = available.substr(0, count);
  FRawText += text;
  if (AAlso)
    *AAlso += text;
  NoteDetectionBytes(text);
  AStream.Skip(count);
}

bool TdxHtmlParser::ConsumeNamePart(TextReader& AStream) {
  // Plain ASCII characters that none of these states treats specially;
  // anything else takes the step by step way.
  const auto& plain = PlainNameCharacters;
  const TdxState state = FParserState.State;
  const bool equalsPlain = state == TdxState::ReadAttributeValue;
  const StringView available = AStream.Available();
  size_t count = 0;
  for (; count < available.size(); ++count) {
    const Char ch = available[count];
    if (!(ch < 0x80 && (plain[ch] || (ch == u'=' && equalsPlain))))
      break;
  }
  if (count == 0)
    return false;
  const StringView text = available.substr(0, count);
  FRawText += text;
  if (state == TdxState::ReadTagName) {
    AppendAsciiUpperCase(FParserTagName, text);
  } else {
    FAttrText += text;
  }
  NoteDetectionBytes(text);
  AStream.Skip(count);
  return true;
}

TdxHtmlElement* TdxHtmlParser::ParseNext(TextReader& AStream) {
  // The plain ways set the element themselves and need neither the state
  // nor the raw text.
  const int32_t first = AStream.Peek();
  if (first == u'<') {
    if (TdxHtmlElement* element = ParsePlainTag(AStream))
      return element;
  } else if (first >= 0) {
    if (TdxHtmlElement* element = ParsePlainContent(AStream))
      return element;
  }
  FParserState = {};
  FRawText.clear();
  SetElement(nullptr);
  if (first < 0)
    return nullptr;
  if (TdxHtmlElement* element = RunElementLoop(AStream))
    return element;
  // The input ended inside an element: what was read is text.
  if (FRawText.empty())
    return nullptr;
  SetElement(CreateContentElement(true));
  FParserTag = nullptr;
  return FElement;
}

inline TdxHtmlElement* TdxHtmlParser::ParsePlainTag(TextReader& AStream) {
  // A tag of plain characters, all in the reader's buffer, with or without
  // attributes: the element the state machine would make, in one step.
  const StringView available = AStream.Available();
  const Char* const begin = available.data();
  const Char* const end = begin + available.size();
  const Char* at = begin + 1;
  const bool close = at != end && *at == u'/';
  if (close)
    ++at;
  if (at == end || !(*at < 0x80 && IsTagNameStart(*at)))
    return nullptr;
  // The name's key for the table is packed as the name is read: the name
  // is looked up where it stands, and the tag name and the parser's raw
  // text stay empty.
  const Char* const nameStart = at;
  uint64_t key = 0;
  uint8_t seen = 0;
  while (at != end && *at < 0x80) {
    const uint8_t code = NameCharacterCodes[*at];
    if (code == 0)
      break;
    seen |= code;
    key = key << 6 | (code & NameCodeBits);
    ++at;
  }
  if ((seen & NotInTableName) || size_t(at - nameStart) > TTagNameTable::MaxLength)
    key = 0;
  StartTag(close ? TdxHtmlElementType::CloseTag : TdxHtmlElementType::OpenTag);
  TdxTag* tag = FParserTag.Get();
  if (const TdxHtmlTagNameID* found = TagNameTable.Find(key))
    tag->FNameID = *found;
  else
    tag->FNameID = StringView(nameStart, size_t(at - nameStart)).find(u':') != StringView::npos
                       ? TdxHtmlTagNameID::Namespace
                       : TdxHtmlTagNameID::Unknown;
  if (at != end && IsAsciiHtmlWhiteSpace(*at)) {
    size_t i = size_t(at - begin);
    if (!ParsePlainAttributes(available, i))
      return nullptr;
    at = begin + i;
  }
  const bool empty = !close && at != end && *at == u'/';
  if (empty)
    ++at;
  if (at == end || *at != u'>')
    return nullptr;
  const size_t length = size_t(at - begin) + 1;
  if (empty)
    tag->FType = TdxHtmlElementType::EmptyTag;
  // HandOverTag without the call: most tags have as many attributes as
  // the one before them.
  if (tag->FAttributes.size() != FAttributeCount)
    tag->FAttributes.resize(FAttributeCount);
  SetHeldElement(CompleteTagElement(tag));
  CopyInto(FElement->FRawText, StringView(begin, length));
  NoteDetectionBytes(StringView(begin, length));
  AStream.Skip(length);
  return FElement;
}

inline TdxHtmlElement* TdxHtmlParser::ParsePlainContent(TextReader& AStream) {
  // Text up to a "<" in the reader's buffer: the content the state machine
  // would make, in one step, written straight into the content's buffers.
  // Text that may go on past the buffer is left to the state machine.
  const StringView available = AStream.Available();
  const size_t end = available.find(u'<');
  if (end == StringView::npos)
    return nullptr;
  const StringView text = available.substr(0, end);
  if (!Reusable(FContent.Get()))
    FContent = new TdxContent;
  TdxContent* content = FContent.Get();
  CopyInto(content->FRawText, text);
  CopyInto(content->FContentText, text);
  CollapseWhiteSpaceInPlace(content->FContentText);
  NoteDetectionBytes(text);
  AStream.Skip(end);
  SetHeldElement(content);
  return content;
}

bool TdxHtmlParser::ParsePlainAttributes(StringView AText, size_t& AAt) {
  // What the attribute states make of names of plain characters and of
  // values quoted or of printable ASCII; anything else (a "<", a "/" where
  // it would end the tag early or join a close tag's name, other
  // characters) is left to the state machine. Stops at the ">" or "/"
  // that ends the tag.
  const auto& plain = PlainNameCharacters;
  const size_t size = AText.size();
  const bool close = FParserTag->FType == TdxHtmlElementType::CloseTag;
  size_t& i = AAt;
  auto skipWhiteSpace = [&] {
    while (i < size && IsAsciiHtmlWhiteSpace(AText[i]))
      ++i;
    return i < size;
  };
  auto ends = [&](Char ACh) { return ACh == u'>' || (ACh == u'/' && !close); };
  while (skipWhiteSpace()) {
    if (ends(AText[i]))
      return true;
    if (!(AText[i] < 0x80 && plain[AText[i]]))
      return false;
    const size_t nameStart = i;
    while (i < size && AText[i] < 0x80 && plain[AText[i]])
      ++i;
    AddAttribute();
    AppendAsciiUpperCase(FParserTag->FAttributes[FAttributeCount - 1].Name,
                         AText.substr(nameStart, i - nameStart));
    if (i < size && IsAsciiHtmlWhiteSpace(AText[i])) {
      // A name, then "=" after spaces or the next name.
      if (!skipWhiteSpace())
        return false;
      if (AText[i] != u'=')
        continue;
    }
    if (i >= size || ends(AText[i]))
      return i < size;
    if (AText[i] != u'=')
      return false;
    ++i;
    if (!skipWhiteSpace())
      return false;
    const Char first = AText[i];
    if (first == u'>')
      return true;
    // A "/" here ends an open tag whatever follows, and starts a close
    // tag's value.
    if (first == u'/')
      return false;
    if (first == u'"' || first == u'\'') {
      const size_t end = AText.find(first, i + 1);
      if (end == StringView::npos)
        return false;
      SetPlainAttributeValue(AText.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    // An unquoted value runs to a space or the tag's ">"; a "/" in it is
    // part of it.
    const size_t valueStart = i;
    while (i < size && AText[i] > u' ' && AText[i] < 0x7F && AText[i] != u'<' && AText[i] != u'>')
      ++i;
    if (i == valueStart || i >= size || !(AText[i] == u'>' || IsAsciiHtmlWhiteSpace(AText[i])))
      return false;
    SetPlainAttributeValue(AText.substr(valueStart, i - valueStart));
  }
  return false;
}

void TdxHtmlParser::SetPlainAttributeValue(StringView AValue) {
  CopyInto(FParserTag->FAttributes[FAttributeCount - 1].Value, TrimmedValue(AValue));
}

TdxHtmlElement* TdxHtmlParser::RunElementLoop(TextReader& AStream) {
  for (int32_t ch = AStream.Peek(); ch >= 0; ch = AStream.Peek()) {
    // Text, quoted values and comments go in one step to the character
    // that ends them.
    switch (FParserState.State) {
    case TdxState::ReadContent:
      if (ch != u'<') {
        ConsumeUntil(AStream, u'<', nullptr);
        continue;
      }
      break;
    case TdxState::ReadValueInQuotes:
      if (ch != u'"') {
        ConsumeUntil(AStream, u'"', &FAttrText);
        continue;
      }
      break;
    case TdxState::ReadValueInApostrophe:
      if (ch != u'\'') {
        ConsumeUntil(AStream, u'\'', &FAttrText);
        continue;
      }
      break;
    case TdxState::ReadComment:
      if (ch != u'>') {
        const size_t before = FRawText.size();
        ConsumeUntil(AStream, u'>', nullptr);
        NoteCommentPart(FRawText.size() - before);
        continue;
      }
      break;
    case TdxState::ReadTagName:
    case TdxState::ReadAttributeName:
    case TdxState::ReadAttributeValue:
      if (ConsumeNamePart(AStream))
        continue;
      break;
    default:
      break;
    }
    ProcessCharacter(static_cast<Char>(ch));
    if (FParserState.State == TdxState::EndTag) {
      Consume(AStream);
      return HandOverRawText();
    }
    if (FParserState.State == TdxState::StopReading)
      return HandOverRawText();
    Consume(AStream);
  }
  return nullptr;
}

TdxHtmlElement* TdxHtmlParser::HandOverRawText() {
  // Copied where the element's buffer has room (a reused element's has),
  // swapped otherwise; either way neither side allocates.
  String& raw = FElement->FRawText;
  if (raw.capacity() >= FRawText.size())
    CopyInto(raw, FRawText);
  else
    std::swap(raw, FRawText);
  FRawText.clear();
  return FElement;
}

inline void TdxHtmlParser::StartTag(TdxHtmlElementType AType) {
  // A reused tag keeps its attributes, to be overwritten with their
  // buffers: the list is cut to what was read once the tag is complete.
  if (Reusable(FParserTag.Get())) {
    FParserTag->FType = AType;
    FParserTag->FNameID = TdxHtmlTagNameID::Unknown;
  } else {
    FParserTag = new TdxTag(AType);
  }
  FAttributeCount = 0;
  FParserTagName.clear();
}

void TdxHtmlParser::CompleteTag() {
  if (!FParserTagName.empty()) {
    FParserTag->SetNameID(GetTagNameID(FParserTagName));
    FParserTagName.clear();
  }
  HandOverTag();
}

void TdxHtmlParser::HandOverTag() {
  FParserTag->FAttributes.resize(FAttributeCount);
  SetElement(CompleteTagElement(FParserTag.Get()));
}

bool TdxHtmlParser::ProcessTagEnd(Char ACh) {
  if (ACh == u'>') {
    CompleteTag();
    FParserState.Set(TdxState::EndTag);
    return true;
  }
  if (ACh == u'/' && FParserTag && FParserTag->ElementType() == TdxHtmlElementType::OpenTag) {
    FParserState.Set(TdxState::ReadEmptyTag);
    return true;
  }
  return false;
}

void TdxHtmlParser::FinishAndStop() {
  CompleteTag();
  FParserState.Set(TdxState::StopReading);
}

void TdxHtmlParser::AddAttribute() {
  TdxAttributeList& attributes = FParserTag->FAttributes;
  if (FAttributeCount < attributes.size()) {
    attributes[FAttributeCount].Name.clear();
    attributes[FAttributeCount].Value.clear();
  } else {
    attributes.emplace_back();
  }
  ++FAttributeCount;
  FAttrText.clear();
}

void TdxHtmlParser::SetAttributeName() {
  if (FAttributeCount == 0)
    return;
  String& name = FParserTag->FAttributes[FAttributeCount - 1].Name;
  name.clear();
  AppendAsciiUpperCase(name, FAttrText);
}

void TdxHtmlParser::SetAttributeValue() {
  if (FAttributeCount == 0)
    return;
  // Trimmed in place, then copied where the value's buffer has room and
  // swapped otherwise: a long value is not copied, and neither side
  // allocates for the next attribute.
  const StringView trimmed = TrimmedValue(FAttrText);
  const size_t start = size_t(trimmed.data() - FAttrText.data());
  const size_t end = start + trimmed.size();
  String& value = FParserTag->FAttributes[FAttributeCount - 1].Value;
  if (value.capacity() >= end - start) {
    CopyInto(value, StringView(FAttrText).substr(start, end - start));
  } else {
    FAttrText.erase(end);
    FAttrText.erase(0, start);
    std::swap(value, FAttrText);
  }
  FAttrText.clear();
}

void TdxHtmlParser::NoteCommentPart(size_t ALength) {
  // The part is the end of the raw text.
  if (ALength >= 2)
    FCommentTail[0] = FRawText[FRawText.size() - 2];
  else if (ALength == 1)
    FCommentTail[0] = FCommentTail[1];
  if (ALength > 0)
    FCommentTail[1] = FRawText.back();
  FCommentLength += ALength;
}

void TdxHtmlParser::ProcessCommentEnd() {
  // The comment's text is the raw text after "<!" without the ">"s that did
  // not end it; it is put together only once the comment has ended.
  const StringView raw(FRawText);
  const bool dashes = raw.size() >= 4 && raw[2] == u'-' && raw[3] == u'-';
  if (dashes && !(FCommentLength >= 2 && FCommentTail[0] == u'-' && FCommentTail[1] == u'-')) {
    // "--" opened a comment that has not ended: the ">" is not kept.
    return;
  }
  String t;
  t.reserve(FCommentLength);
  for (const Char ch : raw.substr(2))
    if (ch != u'>')
      t += ch;
  String text = dashes && t.size() > 3 ? t.substr(2, t.size() - 4) : std::move(t);
  SetElement(CreateCommentElement(std::move(text)));
  FParserState.Set(TdxState::EndTag);
}

void TdxHtmlParser::ProcessCharacter(Char ACh) {
  using S = TdxState;
  TdxParserState& state = FParserState;
  switch (state.State) {
  case S::StartState:
    state.Set(ACh == u'<' ? S::ReadTag : S::ReadContent);
    break;
  case S::ReadContent:
    if (ACh == u'<') {
      SetElement(CreateContentElement(false));
      state.Set(S::StopReading);
    }
    break;
  case S::ReadTag:
    if (ACh == u'!') {
      FCommentLength = 0;
      state.Set(S::ReadComment);
    } else if (ACh == u'/') {
      StartTag(TdxHtmlElementType::CloseTag);
      state.Set(S::ReadTagName);
    } else if (IsTagNameStart(ACh)) {
      StartTag(TdxHtmlElementType::OpenTag);
      FParserTagName += UpperChar(ACh);
      state.Set(S::ReadTagName);
    } else {
      state.Set(S::ReadContent);
      ProcessCharacter(ACh);
    }
    break;
  case S::ReadTagName:
    if (ProcessTagEnd(ACh))
      break;
    if (ACh == u'<') {
      SetElement(CreateContentElement(false));
      FParserTag = nullptr;
      state.Set(S::StopReading);
    } else if (IsHtmlWhiteSpace(ACh)) {
      FParserTag->SetNameID(GetTagNameID(FParserTagName));
      state.Set(S::WaitAttributeName);
    } else {
      FParserTagName += UpperChar(ACh);
    }
    break;
  case S::WaitAttributeName:
    if (ProcessTagEnd(ACh) || IsHtmlWhiteSpace(ACh))
      break;
    if (ACh == u'<') {
      FinishAndStop();
    } else if (ACh == u'=') {
      AddAttribute();
      state.Set(S::WaitAttributeValue);
    } else {
      AddAttribute();
      FAttrText += ACh;
      state.Set(S::ReadAttributeName);
    }
    break;
  case S::ReadAttributeName:
    if (ACh == u'>' || ACh == u'/') {
      SetAttributeName();
      if (ProcessTagEnd(ACh))
        break;
    }
    if (ACh == u'<') {
      FinishAndStop();
    } else if (IsHtmlWhiteSpace(ACh)) {
      SetAttributeName();
      state.Set(S::WaitAttrNameOrEqualSymbol);
    } else if (ACh == u'=') {
      SetAttributeName();
      state.Set(S::WaitAttributeValue);
    } else {
      FAttrText += ACh;
    }
    break;
  case S::WaitAttrNameOrEqualSymbol:
    if (ProcessTagEnd(ACh) || IsHtmlWhiteSpace(ACh))
      break;
    if (ACh == u'=')
      state.Set(S::WaitAttributeValue);
    else if (ACh == u'<')
      FinishAndStop();
    else {
      AddAttribute();
      FAttrText += ACh;
      state.Set(S::ReadAttributeName);
    }
    break;
  case S::WaitAttributeValue:
    FAttrText.clear();
    if (ProcessTagEnd(ACh) || IsHtmlWhiteSpace(ACh))
      break;
    if (ACh == u'"')
      state.Set(S::ReadValueInQuotes);
    else if (ACh == u'\'')
      state.Set(S::ReadValueInApostrophe);
    else if (ACh == u'<')
      FinishAndStop();
    else {
      FAttrText += ACh;
      state.Set(S::ReadAttributeValue);
    }
    break;
  case S::ReadAttributeValue:
    if (ACh == u'>') {
      SetAttributeValue();
      CompleteTag();
      state.Set(S::EndTag);
    } else if (ACh == u'<') {
      FinishAndStop();
    } else if (IsHtmlWhiteSpace(ACh)) {
      SetAttributeValue();
      state.Set(S::WaitAttributeName);
    } else {
      FAttrText += ACh;
    }
    break;
  case S::ReadValueInQuotes:
  case S::ReadValueInApostrophe:
    if (ACh == (state.State == S::ReadValueInQuotes ? u'"' : u'\'')) {
      SetAttributeValue();
      state.Set(S::WaitAttributeName);
    } else {
      FAttrText += ACh;
    }
    break;
  case S::ReadEmptyTag:
    if (ACh == u'>') {
      if (!FParserTagName.empty()) {
        FParserTag->SetNameID(GetTagNameID(FParserTagName));
        FParserTagName.clear();
      }
      // Nobody has seen the open tag yet: it becomes the empty one.
      FParserTag->FType = TdxHtmlElementType::EmptyTag;
      HandOverTag();
      state.Set(S::EndTag);
    }
    break;
  case S::ReadComment:
    // The element loop takes every other character in runs.
    if (ACh == u'>')
      ProcessCommentEnd();
    break;
  case S::ReadOpenTag:
  case S::ReadCommentContent:
  case S::EndTag:
  case S::StopReading:
    break;
  }
}

void TdxHtmlParser::ParseNextScript(TextReader& AStream, TdxHtmlElementRef& AScriptContent,
                                    TdxHtmlElementRef& ACloseScriptTag) {
  AScriptContent = nullptr;
  ACloseScriptTag = nullptr;
  String script;
  for (;;) {
    const int32_t ch = AStream.Read();
    if (ch < 0)
      break;
    if (ch == u'<' && AStream.Peek() == u'/') {
      FRawText.clear();
      FParserState = {};
      FParserState.Set(TdxState::ReadTag);
      FRawText += u'<';
      SetElement(nullptr);
      TdxHtmlElement* element = RunElementLoop(AStream);
      // An element that ended took its raw text; one cut off by the end of
      // the input left it here, uncollapsed.
      const String& consumed = element ? element->RawText() : FRawText;
      auto* tag = dynamic_cast<TdxTag*>(element);
      if (tag && tag->ElementType() == TdxHtmlElementType::CloseTag &&
          tag->NameID() == TdxHtmlTagNameID::Script) {
        ACloseScriptTag = tag;
        break;
      }
      // Not the script's end: what the attempt read is script text.
      script += consumed;
      continue;
    }
    script += static_cast<Char>(ch);
  }
  if (script.empty() && !ACloseScriptTag)
    return;
  auto* content = new TdxContent;
  content->SetContentText(script);
  content->SetRawText(std::move(script));
  AScriptContent = content;
}

} // namespace zendrel

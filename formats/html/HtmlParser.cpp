#include "formats/html/HtmlParser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "formats/html/HtmlNames.h"
#include "platform/StringUtils.h"
#include "platform/TextReader.h"

namespace zendrel {

namespace {

// The known names by an open-addressing hash of their characters: a look-up
// is a few compares, without a call or a copy.
class TTagNameTable {
public:
  template <size_t N>
  explicit TTagNameTable(const std::pair<const char16_t*, TdxHtmlTagNameID> (&AEntries)[N]) {
    static_assert(N * 4 <= SlotCount);
    for (const auto& [name, id] : AEntries) {
      size_t slot = Hash(name);
      while (!FSlots[slot].Name.empty())
        slot = (slot + 1) % SlotCount;
      FSlots[slot] = {name, id};
    }
  }
  const TdxHtmlTagNameID* Find(StringView AName) const {
    for (size_t slot = Hash(AName); !FSlots[slot].Name.empty(); slot = (slot + 1) % SlotCount)
      if (FSlots[slot].Name == AName)
        return &FSlots[slot].Id;
    return nullptr;
  }

private:
  static constexpr size_t SlotCount = 512;
  static size_t Hash(StringView AName) {
    size_t hash = AName.size();
    for (const Char ch : AName)
      hash = hash * 33 + ch;
    return hash % SlotCount;
  }
  struct TSlot {
    StringView Name;
    TdxHtmlTagNameID Id = TdxHtmlTagNameID::Unknown;
  };
  std::array<TSlot, SlotCount> FSlots{};
};

const TTagNameTable& TagNameTable() {
  using T = TdxHtmlTagNameID;
  static const TTagNameTable table = [] {
    static const std::pair<const char16_t*, T> entries[] = {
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
  return table;
}

bool IsHtmlWhiteSpace(Char ACh) {
  // The common cases without a call.
  if (ACh == u' ' || (ACh >= u'\t' && ACh <= u'\r'))
    return true;
  return ACh > 0x7F && IsWhiteSpace(ACh);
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
const std::array<bool, 0x80>& PlainNameCharacters() {
  static const std::array<bool, 0x80> plain = [] {
    std::array<bool, 0x80> result{};
    for (Char ch = u' ' + 1; ch < 0x7F; ++ch)
      result[ch] = ch != u'<' && ch != u'>' && ch != u'/' && ch != u'=';
    return result;
  }();
  return plain;
}

void AppendAsciiUpperCase(String& ATo, StringView AText) {
  const size_t start = ATo.size();
  ATo += AText;
  for (size_t i = start; i < ATo.size(); ++i)
    if (ATo[i] >= u'a' && ATo[i] <= u'z')
      ATo[i] = static_cast<Char>(ATo[i] - u'a' + u'A');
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

TdxHtmlTagNameID TdxHtmlParser::GetTagNameID(const String& AName) const {
  if (const TdxHtmlTagNameID* found = TagNameTable().Find(AName))
    return *found;
  return AName.find(u':') != StringView::npos ? TdxHtmlTagNameID::Namespace
                                              : TdxHtmlTagNameID::Unknown;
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
    content->FContentText = FRawText;
    std::swap(content->FRawText, FRawText);
    FRawText.clear();
  } else {
    content->FContentText = FRawText;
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

void TdxHtmlParser::NoteDetectionBytes(StringView AText) {
  // The low byte of each unit: the first bytes of a file read through the
  // byte-identity decoding.
  const size_t count = std::min(AText.size(), static_cast<size_t>(EncodingDetectionBufferLength -
                                                                  FEncodingDetectionBufferIndex));
  for (size_t i = 0; i < count; ++i)
    FEncodingDetectionBuffer[static_cast<size_t>(FEncodingDetectionBufferIndex++)] =
        static_cast<uint8_t>(AText[i] & 0xFF);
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
  const auto& plain = PlainNameCharacters();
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
  FParserState = {};
  FRawText.clear();
  SetElement(nullptr);
  const int32_t first = AStream.Peek();
  if (first < 0)
    return nullptr;
  if (first == u'<') {
    if (TdxHtmlElement* element = ParsePlainTag(AStream))
      return element;
  }
  if (TdxHtmlElement* element = RunElementLoop(AStream))
    return element;
  // The input ended inside an element: what was read is text.
  if (FRawText.empty())
    return nullptr;
  SetElement(CreateContentElement(true));
  FParserTag = nullptr;
  return FElement;
}

TdxHtmlElement* TdxHtmlParser::ParsePlainTag(TextReader& AStream) {
  // "<NAME>", "</NAME>" or "<NAME/>" with a name of plain characters, all
  // in the reader's buffer: the element the state machine would make, in
  // one step.
  const StringView available = AStream.Available();
  const auto& plain = PlainNameCharacters();
  size_t i = 1;
  const bool close = i < available.size() && available[i] == u'/';
  if (close)
    ++i;
  const size_t nameStart = i;
  if (i >= available.size() || !(available[i] < 0x80 && IsTagNameStart(available[i])))
    return nullptr;
  while (i < available.size() && available[i] < 0x80 && plain[available[i]])
    ++i;
  const size_t nameEnd = i;
  const bool empty = !close && i < available.size() && available[i] == u'/';
  if (empty)
    ++i;
  if (i >= available.size() || available[i] != u'>')
    return nullptr;
  const StringView text = available.substr(0, i + 1);
  StartTag(close ? TdxHtmlElementType::CloseTag : TdxHtmlElementType::OpenTag);
  AppendAsciiUpperCase(FParserTagName, text.substr(nameStart, nameEnd - nameStart));
  if (empty)
    FParserTag->FType = TdxHtmlElementType::EmptyTag;
  CompleteTag();
  FRawText.assign(text);
  NoteDetectionBytes(text);
  AStream.Skip(text.size());
  return HandOverRawText();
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

void TdxHtmlParser::SetElement(TdxHtmlElement* AElement) {
  // The last tag and content are held already: only another element costs
  // a reference.
  FElement = AElement;
  if (AElement != FParserTag.Get() && AElement != FContent.Get())
    FOtherElement = AElement;
  else if (FOtherElement)
    FOtherElement = nullptr;
}

TdxHtmlElement* TdxHtmlParser::HandOverRawText() {
  // Copied where the element's buffer has room (a reused element's has),
  // swapped otherwise; either way neither side allocates.
  String& raw = FElement->FRawText;
  if (raw.capacity() >= FRawText.size())
    raw.assign(FRawText);
  else
    std::swap(raw, FRawText);
  FRawText.clear();
  return FElement;
}

void TdxHtmlParser::StartTag(TdxHtmlElementType AType) {
  if (Reusable(FParserTag.Get())) {
    FParserTag->FType = AType;
    FParserTag->FNameID = TdxHtmlTagNameID::Unknown;
    FParserTag->FAttributes.clear();
  } else {
    FParserTag = new TdxTag(AType);
  }
  FParserTagName.clear();
}

void TdxHtmlParser::CompleteTag() {
  if (!FParserTagName.empty()) {
    FParserTag->SetNameID(GetTagNameID(FParserTagName));
    FParserTagName.clear();
  }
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
  FParserTag->Attributes().push_back({});
  FAttrText.clear();
}

void TdxHtmlParser::SetAttributeName() {
  if (!FParserTag->Attributes().empty())
    FParserTag->Attributes().back().Name = AsciiUpperCase(FAttrText);
}

String TdxHtmlParser::TrimmedAttrText() {
  // Trimmed in place and moved: a long value is not copied.
  size_t end = FAttrText.size();
  while (end > 0 && FAttrText[end - 1] <= u' ')
    --end;
  size_t start = 0;
  while (start < end && FAttrText[start] <= u' ')
    ++start;
  FAttrText.erase(end);
  FAttrText.erase(0, start);
  String result = std::move(FAttrText);
  FAttrText.clear();
  return result;
}

void TdxHtmlParser::SetAttributeValue() {
  if (!FParserTag->Attributes().empty())
    FParserTag->Attributes().back().Value = TrimmedAttrText();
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
      SetElement(CompleteTagElement(FParserTag.Get()));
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

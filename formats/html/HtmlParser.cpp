#include "formats/html/HtmlParser.h"

#include <unordered_map>

#include "formats/html/HtmlNames.h"
#include "platform/StringUtils.h"
#include "platform/TextReader.h"

namespace zendrel {

namespace {

using TTagNameTable = std::unordered_map<String, TdxHtmlTagNameID, TdxCaseInsensitiveNameHash>;

const TTagNameTable& TagNameTable() {
  using T = TdxHtmlTagNameID;
  static const TTagNameTable table = [] {
    const struct {
      const char* Name;
      T Id;
    } entries[] = {
        {"LI", T::LI},
        {"TD", T::TD},
        {"TR", T::TR},
        {"TH", T::TH},
        {"TABLE", T::Table},
        {"OL", T::NumberingList},
        {"UL", T::BulletList},
        {"STYLE", T::Style},
        {"ABBR", T::Abbr},
        {"ACRONYM", T::Acronym},
        {"ADDRESS", T::Address},
        {"AREA", T::Area},
        {"BASEFONT", T::BaseFont},
        {"BDO", T::Bdo},
        {"BGSOUND", T::BgSound},
        {"BUTTON", T::Button},
        {"CITE", T::Cite},
        {"DD", T::Dd},
        {"DEL", T::Del},
        {"DFN", T::Dfn},
        {"DL", T::Dl},
        {"DT", T::Dt},
        {"EMBED", T::Embed},
        {"FIELDSET", T::Fieldset},
        {"FORM", T::Form},
        {"FRAME", T::Frame},
        {"FRAMESET", T::FrameSet},
        {"HR", T::Hr},
        {"IFRAME", T::Iframe},
        {"INPUT", T::Input},
        {"INS", T::Ins},
        {"KBD", T::Kbd},
        {"LABEL", T::Label},
        {"LEGEND", T::Legend},
        {"MAP", T::Map},
        {"NOBR", T::Nobr},
        {"NOEMBED", T::Noembed},
        {"NOFRAMES", T::NoFrames},
        {"NOSCRIPT", T::NoScript},
        {"OBJECT", T::Object},
        {"OPTGROUP", T::OptGroup},
        {"OPTION", T::Option},
        {"PARAM", T::Param},
        {"Q", T::Q},
        {"SAMP", T::Samp},
        {"SELECT", T::Select},
        {"TEXTAREA", T::TextArea},
        {"TT", T::TT},
        {"VAR", T::Var},
        {"WBR", T::Wbr},
        {"XMP", T::Xmp},
        {"HTML", T::Html},
        {"HEAD", T::Head},
        {"BASE", T::Base},
        {"META", T::Meta},
        {"TITLE", T::Title},
        {"LINK", T::Link},
        {"A", T::Anchor},
        {"BODY", T::Body},
        {"B", T::Bold},
        {"I", T::Italic},
        {"U", T::Underline},
        {"P", T::Paragraph},
        {"STRONG", T::Strong},
        {"BIG", T::Big},
        {"SMALL", T::Small},
        {"PRE", T::Preformatted},
        {"FONT", T::Font},
        {"BR", T::LineBreak},
        {"EM", T::Emphasized},
        {"IMG", T::Img},
        {"H1", T::Heading1},
        {"H2", T::Heading2},
        {"H3", T::Heading3},
        {"H4", T::Heading4},
        {"H5", T::Heading5},
        {"H6", T::Heading6},
        {"SUP", T::SuperScript},
        {"SUB", T::SubScript},
        {"CENTER", T::Center},
        {"S", T::S},
        {"STRIKE", T::Strike},
        {"CODE", T::Code},
        {"SPAN", T::Span},
        {"DIV", T::Div},
        {"SCRIPT", T::Script},
        {"BLOCKQUOTE", T::Blockquote},
        {"CAPTION", T::Caption},
        {"THEAD", T::Thead},
        {"TFOOT", T::Tfoot},
        {"TBODY", T::Tbody},
        {"COL", T::Col},
        {"COLGROUP", T::ColGroup},
    };
    TTagNameTable result;
    for (const auto& entry : entries)
      result.emplace(FromAscii(entry.Name), entry.Id);
    return result;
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

bool IsCollapsed(Char ACh) {
  return ACh == 0 || ACh == u'\t' || ACh == u'\n' || ACh == u'\r' || ACh == u' ';
}

} // namespace

namespace {

// Into AResult, whose buffer is reused; AText must not be part of it.
void AssignCollapsedWhiteSpace(StringView AText, String& AResult) {
  size_t first = 0;
  while (first < AText.size() &&
         !(IsCollapsed(AText[first]) &&
           (AText[first] != u' ' || (first + 1 < AText.size() && IsCollapsed(AText[first + 1])))))
    ++first;
  AResult.assign(AText.substr(0, first));
  if (first == AText.size())
    return;
  AResult.reserve(AText.size());
  for (size_t i = first; i < AText.size(); ++i) {
    if (!IsCollapsed(AText[i])) {
      AResult += AText[i];
      continue;
    }
    AResult += u' ';
    while (i + 1 < AText.size() && IsCollapsed(AText[i + 1]))
      ++i;
  }
}

bool Reusable(const TdxReferencedObject* AElement) {
  return AElement && AElement->ReferenceCount() == 1;
}

} // namespace

String CollapseHtmlWhiteSpace(StringView AText) {
  String result;
  AssignCollapsedWhiteSpace(AText, result);
  return result;
}

void TdxTag::CopyFrom(const TdxTag& ASource) {
  FNameID = ASource.FNameID;
  FAttributes = ASource.FAttributes;
}

TdxHtmlParser::TdxHtmlParser() : FEncodingDetectionBuffer(EncodingDetectionBufferLength) {}

TdxHtmlParser::~TdxHtmlParser() = default;

TdxHtmlTagNameID TdxHtmlParser::GetTagNameID(const String& AName) const {
  const TTagNameTable& table = TagNameTable();
  const auto found = table.find(AName);
  if (found != table.end())
    return found->second;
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
  AssignCollapsedWhiteSpace(FRawText, content->FContentText);
  if (AAtEnd)
    content->FRawText = content->FContentText;
  return content;
}

TdxHtmlElement* TdxHtmlParser::CreateCommentElement(String AText) {
  return new TdxHtmlComment(std::move(AText));
}

TdxHtmlElement* TdxHtmlParser::CompleteTagElement(TdxTag* ATag) {
  // The raw text so far; the element loop gives it the rest.
  return ATag;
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
  for (size_t i = 0;
       i < text.size() && FEncodingDetectionBufferIndex < EncodingDetectionBufferLength; ++i)
    FEncodingDetectionBuffer[static_cast<size_t>(FEncodingDetectionBufferIndex++)] =
        static_cast<uint8_t>(text[i] & 0xFF);
  AStream.Skip(count);
}

bool TdxHtmlParser::ConsumeNamePart(TextReader& AStream) {
  // Plain ASCII characters that none of these states treats specially;
  // anything else takes the step by step way.
  const TdxState state = FParserState.State;
  const StringView available = AStream.Available();
  size_t count = 0;
  for (; count < available.size(); ++count) {
    const Char ch = available[count];
    if (ch <= u' ' || ch > 0x7E || ch == u'<' || ch == u'>' || ch == u'/' ||
        (ch == u'=' && state != TdxState::ReadAttributeValue))
      break;
  }
  if (count == 0)
    return false;
  const StringView text = available.substr(0, count);
  FRawText += text;
  if (state == TdxState::ReadTagName) {
    for (const Char ch : text)
      FParserTagName += ch >= u'a' && ch <= u'z' ? static_cast<Char>(ch - u'a' + u'A') : ch;
  } else {
    FAttrText += text;
  }
  for (size_t i = 0; i < count && FEncodingDetectionBufferIndex < EncodingDetectionBufferLength;
       ++i)
    FEncodingDetectionBuffer[static_cast<size_t>(FEncodingDetectionBufferIndex++)] =
        static_cast<uint8_t>(text[i]);
  AStream.Skip(count);
  return true;
}

TdxHtmlElement* TdxHtmlParser::ParseNext(TextReader& AStream) {
  FParserState = {};
  FRawText.clear();
  FElement = nullptr;
  if (AStream.Peek() < 0)
    return nullptr;
  return RunElementLoop(AStream);
}

TdxHtmlElement* TdxHtmlParser::RunElementLoop(TextReader& AStream) {
  FRawTextHandedOver = false;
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
        ConsumeUntil(AStream, u'>', &FCommentText);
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
  // The input ended inside an element: what was read is text.
  if (FRawText.empty())
    return nullptr;
  FElement = CreateContentElement(true);
  FParserTag = nullptr;
  return FElement.Get();
}

TdxHtmlElement* TdxHtmlParser::HandOverRawText() {
  // Swapped, not copied: the next element's text goes to the buffer the
  // element had, which a reused element brings back.
  std::swap(FElement->FRawText, FRawText);
  FRawText.clear();
  FRawTextHandedOver = true;
  return FElement.Get();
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
  FElement = CompleteTagElement(FParserTag.Get());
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

void TdxHtmlParser::SetAttributeValue() {
  if (!FParserTag->Attributes().empty())
    FParserTag->Attributes().back().Value = Trim(FAttrText);
}

void TdxHtmlParser::ProcessCommentEnd() {
  const String& t = FCommentText;
  const bool dashes = StartsWith(t, u"--");
  if (dashes && !(EndsWith(t, u"--"))) {
    // "--" opened a comment that has not ended: the ">" is not kept.
    return;
  }
  String text = dashes && t.size() > 3 ? t.substr(2, t.size() - 4) : t;
  FCommentText.clear();
  FElement = CreateCommentElement(std::move(text));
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
      FElement = CreateContentElement(false);
      state.Set(S::StopReading);
    }
    break;
  case S::ReadTag:
    if (ACh == u'!') {
      FCommentText.clear();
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
      FElement = CreateContentElement(false);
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
      FElement = CompleteTagElement(FParserTag.Get());
      state.Set(S::EndTag);
    }
    break;
  case S::ReadComment:
    if (ACh == u'>')
      ProcessCommentEnd();
    else
      FCommentText += ACh;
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
      FElement = nullptr;
      TdxHtmlElement* element = RunElementLoop(AStream);
      // An element that ended took its raw text; one cut off by the end of
      // the input left it here, uncollapsed.
      const String& consumed = FRawTextHandedOver && element ? element->RawText() : FRawText;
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

// Elements of an HTML text and a short description of each, for tables of
// cases.
#pragma once

#include <string>
#include <vector>

#include "formats/html/HtmlParser.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/io/TextReader.h"

namespace zendrel::test {

inline TdxHtmlElementList Tokenize(const String& AText) {
  StringTextReader reader(AText);
  TdxHtmlParser parser;
  TdxHtmlElementList result;
  while (TdxHtmlElement* element = parser.ParseNext(reader)) {
    result.emplace_back(element);
    const auto* tag = dynamic_cast<const TdxTag*>(element);
    if (tag && tag->ElementType() == TdxHtmlElementType::OpenTag &&
        tag->NameID() == TdxHtmlTagNameID::Script) {
      TdxHtmlElementRef script, close;
      parser.ParseNextScript(reader, script, close);
      if (script)
        result.push_back(script);
      if (close)
        result.push_back(close);
    }
  }
  return result;
}

// "text" for content; "<id" ">id" "<id/" for open, close and empty tags by
// the tag id's number, with " NAME=value" per attribute; "!text" for
// comments.
inline std::string Describe(const TdxHtmlElement& AElement) {
  switch (AElement.ElementType()) {
  case TdxHtmlElementType::Content:
    return ToUtf8(static_cast<const TdxContent&>(AElement).ContentText());
  case TdxHtmlElementType::Comment:
    return "!" + ToUtf8(static_cast<const TdxHtmlComment&>(AElement).CommentText());
  default:
    break;
  }
  const auto& tag = static_cast<const TdxTag&>(AElement);
  std::string result = tag.ElementType() == TdxHtmlElementType::CloseTag ? ">" : "<";
  result += std::to_string(static_cast<int>(tag.NameID()));
  if (tag.ElementType() == TdxHtmlElementType::EmptyTag)
    result += "/";
  for (const TdxAttribute& attribute : tag.Attributes())
    result += " " + ToUtf8(attribute.Name) + "=" + ToUtf8(attribute.Value);
  return result;
}

inline std::vector<std::string> Describe(const TdxHtmlElementList& AElements) {
  std::vector<std::string> result;
  for (const TdxHtmlElementRef& element : AElements)
    result.push_back(Describe(*element));
  return result;
}

inline std::string Id(TdxHtmlTagNameID AId) {
  return std::to_string(static_cast<int>(AId));
}

} // namespace zendrel::test

/*
 * Builds and renders the page's elements: literal text, containers, the style sheet and pictures.
 * A container keeps its inner HTML as one literal child, so inner text is encoded once when it is
 * set and then written unchanged between the tags. The style control collects rules as they are
 * registered and writes them when it is rendered, so a rule registered after that is not in the
 * output. The picture control adds its own fields to the attributes its base class prepares.
 */
#include "formats/html/HtmlWebControls.h"

#include <array>

#include "formats/html/HtmlWriterUtils.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// ---- TdxHtmlLiteralControl --------------------------------------------------------

TdxHtmlLiteralControl::TdxHtmlLiteralControl(String AText) : FText(std::move(AText)) {
  PreventAutoID();
}

std::unique_ptr<TdxWebControlCollection> TdxHtmlLiteralControl::CreateControlCollection() {
  return std::make_unique<TdxWebEmptyControlCollection>(this);
}

// Nothing is encoded here, so plain text must be encoded before it is stored, as SetInnerText
// does.
void TdxHtmlLiteralControl::Render(TdxHtmlTextWriter& AWriter) {
  AWriter.Write(FText);
}

// ---- TdxHtmlContainerControl ------------------------------------------------------

std::unique_ptr<TdxWebControlCollection> TdxHtmlContainerControl::CreateControlCollection() {
  return std::make_unique<TdxWebControlCollection>(this);
}

String TdxHtmlContainerControl::GetInnerHtml() {
  // This test must come first, because it is what makes the cast below valid. A container without
  // children passes both tests and gives an empty text.
  if (IsLiteralContent())
    return static_cast<TdxHtmlLiteralControl*>(Controls()->GetItem(0))->Text();
  if (HasControls())
    throw EInvalidOperation(u"Inner_Content_not_literal");
  return String();
}

void TdxHtmlContainerControl::SetInnerHtml(const String& AValue) {
  // The collection owns the literal: clearing it frees the old one once.
  Controls()->Clear();
  Controls()->Add(std::make_unique<TdxHtmlLiteralControl>(AValue));
  ViewState().SetItem(u"innerhtml", AValue);
}

String TdxHtmlContainerControl::GetInnerText() {
  return HtmlDecode(GetInnerHtml());
}

void TdxHtmlContainerControl::SetInnerText(const String& AValue) {
  SetInnerHtml(HtmlEncode(AValue));
}

void TdxHtmlContainerControl::Render(TdxHtmlTextWriter& AWriter) {
  RenderBeginTag(AWriter);
  RenderChildren(AWriter);
  RenderEndTag(AWriter);
}

void TdxHtmlContainerControl::AddAttributesToRender(TdxHtmlTextWriter& AWriter) {
  // The literal child already holds the inner HTML, so the copy leaves the bag before the base
  // class handles the attributes. GetInnerHtml still works afterwards, since it reads the child.
  if (HasViewState())
    ViewState().Remove(u"innerhtml");
  TdxHtmlControl::AddAttributesToRender(AWriter);
}

void TdxHtmlContainerControl::RenderEndTag(TdxHtmlTextWriter& AWriter) {
  AWriter.RenderEndTag();
}

// ---- TdxStyleWebControl -----------------------------------------------------------

TdxStyleWebControl::TdxStyleWebControl() : TdxHtmlGenericControl(TdxHtmlTextWriterTag::Style) {
  SetAttribute(u"type", u"text/css");
}

// The lookup goes by exact text, but the hash ignores letter case: "color:red" and "COLOR:RED"
// share a base name, and the second one gets the suffix "_1". All three containers must be updated
// together: FStyles keeps the output order, the other two answer the lookups.
String TdxStyleWebControl::RegisterCssClass(const String& AStyle) {
  if (const auto found = FClassByStyle.find(AStyle); found != FClassByStyle.end())
    return found->second;
  // The letters in front matter: a CSS class name cannot start with a digit, and a hexadecimal
  // hash can.
  const String base = u"cs" + IntToHex(CaseInsensitiveElfHash(AStyle), 1);
  String name = base;
  for (int32_t suffix = 1; FClassNames.contains(name); ++suffix)
    name = base + u"_" + IntToStr(suffix);
  FStyles.emplace_back(AStyle, name);
  FClassByStyle.emplace(AStyle, name);
  FClassNames.insert(name);
  return name;
}

void TdxStyleWebControl::RegisterCommonCssStyle(const String& AStyle, const String& ATagName) {
  for (const auto& entry : FTagStyles)
    if (entry.first == AStyle)
      return;
  FTagStyles.emplace_back(AStyle, ATagName);
}

// IsClientScriptBlockRegistered answers true for this container, so a caller that asks first has
// no reason to come here.
void TdxStyleWebControl::RegisterClientScriptBlock(const String&, const String&) {
  throw ENotSupportedException(u"RegisterClientScriptBlock");
}

namespace {

// A style element ends at the first "</"; no text of a rule may hold one.
String StyleElementSafe(const String& AText) {
  String result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    // The backslash goes between the two characters: "</b" becomes "<\/b". CSS reads an escaped
    // slash as a plain slash, so a quoted string keeps its meaning.
    result += AText[i];
    if (AText[i] == u'<' && i + 1 < AText.size() && AText[i + 1] == u'/')
      result += u'\\';
  }
  return result;
}

} // namespace

void TdxStyleWebControl::RenderStyles(TextWriter& AWriter) const {
  for (const auto& entry : FStyles)
    AWriter.WriteLine(StyleElementSafe(u"." + entry.second + u"{" + entry.first + u"}"));
}

void TdxStyleWebControl::RenderTagStyles(TextWriter& AWriter) const {
  for (const auto& entry : FTagStyles)
    AWriter.WriteLine(StyleElementSafe(entry.second + u" {" + entry.first + u"}"));
}

// Replaces the inherited rendering, so children of this control are not written, only the
// registered rules.
void TdxStyleWebControl::Render(TdxHtmlTextWriter& AWriter) {
  RenderBeginTag(AWriter);
  RenderTagStyles(AWriter);
  RenderStyles(AWriter);
  RenderEndTag(AWriter);
}

// ---- TdxWebImageControl -----------------------------------------------------------

void TdxWebImageControl::SetImageAlign(TdxWebImageAlign AValue) {
  // The value later indexes alignNames, which ends at TextTop; a number cast to the enumeration
  // could lie beyond it.
  if (AValue > TdxWebImageAlign::TextTop)
    throw EArgumentOutOfRangeException(u"AValue");
  FImageAlign = AValue;
}

void TdxWebImageControl::AddAttributesToRender(TdxHtmlTextWriter& AWriter) {
  TdxHtmlContainerControl::AddAttributesToRender(AWriter);
  if (!FImageUrl.empty()) {
    if (FImageUrl.size() >= 7 && SameText(StringView(FImageUrl).substr(0, 7), u"file://"))
      AWriter.AddAttribute(u"src", FImageUrl);
    else
      AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Src, FImageUrl);
  }
  if (!FDescriptionUrl.empty())
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Longdesc, FDescriptionUrl);
  if (!FAlternateText.empty() || FGenerateEmptyAlternateText)
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Alt, FAlternateText);
  // The order must match TdxWebImageAlign. The empty first entry stands for NotSet and keeps the
  // other indexes aligned, so Left (1) finds "left".
  static constexpr std::array<const char16_t*, 10> alignNames = {
      u"",       u"left",   u"right",     u"baseline",  u"top",
      u"middle", u"bottom", u"absbottom", u"absmiddle", u"texttop"};
  if (FImageAlign != TdxWebImageAlign::NotSet)
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Align,
                         alignNames[static_cast<size_t>(FImageAlign)]);
  if (BorderWidth().IsEmpty())
    AWriter.AddStyleAttribute(TdxHtmlTextWriterStyle::BorderWidth, u"0px");
}

} // namespace zendrel

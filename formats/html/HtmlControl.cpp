/*
 * Renders the begin tag of a control bound to one HTML tag, with the attributes, CSS declarations,
 * tool tip and enabled state it holds. One state bag, the control's view state, backs all of these
 * but the enabled state, which is a flag. The attribute collection, its CSS collection and the
 * control style are created on first use over that same bag. Setters only store values; rendering
 * queues them on the writer, first the fixed ones, then the bag's remaining text, then the CSS
 * declarations, and opens the tag last.
 */
#include "formats/html/HtmlControl.h"

#include "formats/html/HtmlWriterUtils.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr uint32_t HtmlControlDisabledFlag = 0x80000;

} // namespace

// ---- TdxWebAttributeCollection --------------------------------------------------

TdxWebAttributeCollection::TdxWebAttributeCollection(TdxStateBag* ABag) : FBag(ABag) {}

TdxWebAttributeCollection::~TdxWebAttributeCollection() = default;

int32_t TdxWebAttributeCollection::Count() const {
  return FBag->Count();
}

TdxCssStyleCollection* TdxWebAttributeCollection::CssStyle() {
  if (!FStyleCollection)
    FStyleCollection = std::make_unique<TdxCssStyleCollection>(FBag);
  return FStyleCollection.get();
}

std::vector<String> TdxWebAttributeCollection::Keys() const {
  return FBag->Keys();
}

// Until the CSS collection exists, "style" is an ordinary key read from the bag; afterwards the
// collection answers for it. An absent key gives nullopt, which is not the same as a key with
// empty text.
std::optional<String> TdxWebAttributeCollection::GetItem(StringView AKey) const {
  if (FStyleCollection && SameStateBagKey(AKey, u"style"))
    return FStyleCollection->Value();
  if (!FBag->ContainsKey(AKey))
    return std::nullopt;
  return StateValueToText(FBag->GetItem(AKey));
}

void TdxWebAttributeCollection::SetItem(StringView AKey, const std::optional<String>& AValue) {
  if (FStyleCollection && SameStateBagKey(AKey, u"style")) {
    FStyleCollection->SetValue(AValue.value_or(String()));
    return;
  }
  // A missing value does not call Remove: the key goes into the bag with a default state value.
  if (AValue)
    FBag->AddOrSetValue(AKey, *AValue);
  else
    FBag->AddOrSetValue(AKey, TdxStateValue());
}

void TdxWebAttributeCollection::Remove(StringView AKey) {
  if (FStyleCollection && SameStateBagKey(AKey, u"style"))
    FStyleCollection->Clear();
  else
    FBag->Remove(AKey);
}

// The bag is not private to the attributes. For a control it is the whole view state, so the tool
// tip text and the control style's values stored there go too.
void TdxWebAttributeCollection::Clear() {
  FBag->Clear();
  if (FStyleCollection)
    FStyleCollection->Clear();
}

bool TdxWebAttributeCollection::Equals(const TdxWebAttributeCollection& AOther) const {
  if (Count() != AOther.Count())
    return false;
  // As the counts are equal, one pass over this side's keys is enough: a key missing on the other
  // side gives nullopt there, which differs from a value here.
  for (const String& key : Keys())
    if (GetItem(key) != AOther.GetItem(key))
      return false;
  return true;
}

void TdxWebAttributeCollection::AddAttributes(TdxHtmlTextWriter& AWriter) const {
  // Values of other types are left out here, whereas Render turns them into text as well.
  for (const TdxStateBag::TEntry& entry : FBag->Entries())
    if (!entry.first.empty() && std::holds_alternative<String>(entry.second))
      AWriter.AddAttribute(entry.first, std::get<String>(entry.second), true);
}

void TdxWebAttributeCollection::Render(TdxHtmlTextWriter& AWriter) const {
  for (const TdxStateBag::TEntry& entry : FBag->Entries()) {
    const String value = StateValueToText(entry.second);
    if (!entry.first.empty() && !value.empty())
      AWriter.WriteAttribute(entry.first, value, true);
  }
}

// ---- TdxHtmlControl -------------------------------------------------------------

TdxHtmlControl::TdxHtmlControl(TdxHtmlTextWriterTag ATagKey) : FTagKey(ATagKey) {}

TdxHtmlControl::~TdxHtmlControl() = default;

std::unique_ptr<TdxWebControlCollection> TdxHtmlControl::CreateControlCollection() {
  return std::make_unique<TdxWebEmptyControlCollection>(this);
}

TdxWebAttributeCollection* TdxHtmlControl::Attributes() {
  if (!FAttributes)
    FAttributes = std::make_unique<TdxWebAttributeCollection>(&ViewState());
  return FAttributes.get();
}

TdxWebStyle* TdxHtmlControl::ControlStyle() {
  if (!FControlStyle)
    FControlStyle = std::make_unique<TdxWebStyle>(&ViewState());
  return FControlStyle.get();
}

// This getter and the four after it read FControlStyle without creating it, so that asking for a
// border, a size or a class on an unstyled control gives the unset value.
TdxWebBorderStyle TdxHtmlControl::BorderStyle() const {
  return FControlStyle ? FControlStyle->BorderStyle() : TdxWebBorderStyle::NotSet;
}

TdxWebUnit TdxHtmlControl::BorderWidth() const {
  return FControlStyle ? FControlStyle->BorderWidth() : TdxWebUnit();
}

TdxWebUnit TdxHtmlControl::Height() const {
  return FControlStyle ? FControlStyle->Height() : TdxWebUnit();
}

TdxWebUnit TdxHtmlControl::Width() const {
  return FControlStyle ? FControlStyle->Width() : TdxWebUnit();
}

String TdxHtmlControl::CssClass() const {
  return FControlStyle ? FControlStyle->CssClass() : String();
}

// The flag is separate from the "disabled" attribute: Disabled and SetDisabled work on the
// attribute alone, so SetEnabled(false) does not change what Disabled returns.
bool TdxHtmlControl::Enabled() const {
  return (Flags() & HtmlControlDisabledFlag) == 0;
}

void TdxHtmlControl::SetEnabled(bool AValue) {
  SetFlag(HtmlControlDisabledFlag, !AValue);
}

bool TdxHtmlControl::Disabled() {
  return Attributes()->GetItem(u"disabled").value_or(String()) == u"disabled";
}

void TdxHtmlControl::SetDisabled(bool AValue) {
  if (AValue)
    Attributes()->SetItem(u"disabled", String(u"disabled"));
  else
    Attributes()->Remove(u"disabled");
}

String TdxHtmlControl::ToolTip() {
  return FToolTipSet ? StateValueToText(ViewState().GetItem(u"ToolTip")) : String();
}

void TdxHtmlControl::SetToolTip(const String& AValue) {
  ViewState().SetItem(u"ToolTip", AValue);
  FToolTipSet = true;
}

String TdxHtmlControl::GetAttribute(StringView AName) {
  return Attributes()->GetItem(AName).value_or(String());
}

void TdxHtmlControl::SetAttribute(StringView AName, const String& AValue) {
  Attributes()->SetItem(AName, AValue);
}

String TdxHtmlControl::TagName() const {
  if (FTagKey == TdxHtmlTextWriterTag::Unknown)
    return u"unknown";
  return TdxHtmlTextWriter::GetTagName(FTagKey);
}

String TdxHtmlControl::ToString() const {
  return u"TdxHtmlControl <" + TagName() + u">";
}

// -1 means that the attribute is not set and gives empty text; 0 is a real value and gives "0".
String TdxHtmlControl::MapIntegerAttributeToString(int32_t AValue) {
  return AValue == -1 ? String() : IntToStr(AValue);
}

// CSS ignores width and height on a plain inline box such as a span, so a size would have no
// effect without this.
void TdxHtmlControl::AddDisplayInlineBlockIfNeeded(TdxHtmlTextWriter& AWriter) const {
  if (BorderStyle() != TdxWebBorderStyle::NotSet || !BorderWidth().IsEmpty() ||
      !Height().IsEmpty() || !Width().IsEmpty())
    AWriter.AddStyleAttribute(TdxHtmlTextWriterStyle::Display, u"inline-block");
}

void TdxHtmlControl::AddAttributesToRender(TdxHtmlTextWriter& AWriter) {
  if (!ID().empty())
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Id, ClientID());
  if (!Enabled())
    AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Disabled, u"disabled");
  if (FToolTipSet) {
    const String toolTip = ToolTip();
    if (!toolTip.empty())
      AWriter.AddAttribute(TdxHtmlTextWriterAttribute::Title, toolTip);
  }
  if (FTagKey == TdxHtmlTextWriterTag::Span || FTagKey == TdxHtmlTextWriterTag::A)
    AddDisplayInlineBlockIfNeeded(AWriter);
  if (FControlStyle && !FControlStyle->IsEmpty())
    FControlStyle->AddAttributesToRender(AWriter);
  if (!HasViewState())
    return;
  // The style's own typed values share the bag; only text reaches the tag.
  for (const TdxStateBag::TEntry& entry : ViewState().Entries()) {
    // Both go out by another way: the tool tip as the title above, the style text through the CSS
    // collection below.
    if (SameStateBagKey(entry.first, u"style") || SameStateBagKey(entry.first, u"ToolTip"))
      continue;
    if (const auto* text = std::get_if<String>(&entry.second))
      AWriter.AddAttribute(entry.first, *text);
    else if (std::holds_alternative<std::monostate>(entry.second))
      AWriter.AddAttribute(entry.first, std::nullopt);
  }
  if (FAttributes)
    FAttributes->CssStyle()->Render(AWriter);
}

// The attributes have to be queued first, because the begin tag written next is the one that takes
// them.
void TdxHtmlControl::RenderBeginTag(TdxHtmlTextWriter& AWriter) {
  AddAttributesToRender(AWriter);
  AWriter.RenderBeginTag(FTagKey);
}

} // namespace zendrel

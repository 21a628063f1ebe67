/*
 * Turns HTML tags into changes of the formatting state or of the document. CreateHtmlTag picks the
 * class for a name, and the class overrides the hooks it needs: some write values into the state
 * they are given, some act on the document at once, and some tidy up before an open tag is
 * removed. The tags work through the importer's stack of open tags, its current and root states
 * and its one font size scale. Order therefore matters: relative sizes move that scale, and
 * several tags decide by what is open around them.
 */
#include "formats/html/HtmlTags.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/AnchorTags.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlNames.h"
#include "formats/html/ImageTags.h"
#include "formats/html/ListTags.h"
#include "formats/html/TableTags.h"

namespace zendrel {

namespace {

// Strips only spaces and tabs, so line breaks at the ends stay. Text made only of blanks gives an
// empty string.
String Trimmed(StringView AText) {
  size_t begin = 0;
  size_t end = AText.size();
  while (begin < end && (AText[begin] == u' ' || AText[begin] == u'\t'))
    ++begin;
  while (end > begin && (AText[end - 1] == u' ' || AText[end - 1] == u'\t'))
    --end;
  return String(AText.substr(begin, end - begin));
}

// Sizes outside the HTML scale are pulled to its ends, so 0 becomes 1 and 9 becomes 7.
// FontSizeUsed records that a size was set, which preformatted text checks before it applies its
// own.
void SetHtmlFontSize(TdxHtmlFormattingState& AState, int32_t AHtmlFontSize) {
  AState.HtmlFontSize = std::clamp(AHtmlFontSize, 1, 7);
  AState.DoubleFontSize = TdxHtmlFontSize::GetDoubleFontSize(AState.HtmlFontSize);
  AState.FontSizeUsed = true;
}

// Leaves HtmlFontSize as it was, for sizes that are not a step of the 1 to 7 scale.
void SetDoubleFontSize(TdxHtmlFormattingState& AState, int32_t ADoubleFontSize) {
  AState.DoubleFontSize = ADoubleFontSize;
  AState.FontSizeUsed = true;
}

// The stops of preformatted text, in twips: eight character widths of
// Courier New 10 pt apart, with none at 10,992.
constexpr int32_t PreformattedTabStops[] = {916,  1832, 2748,  3664,  4580,  5496,  6412, 7328,
                                            8244, 9160, 10076, 11908, 12824, 13740, 14656};

} // namespace

std::unique_ptr<TdxTagBase> CreateHtmlTag(TdxHtmlTagNameID ANameID, TdxHtmlImporter* AImporter) {
  switch (ANameID) {
// Each entry of the table expands to one case that makes the class named there. An id listed
// twice, or a heading listed there as well, would be a duplicate case and not compile.
#define ZENDREL_HTML_TAG(AId, AClass)                                                              \
  case TdxHtmlTagNameID::AId:                                                                      \
    return std::make_unique<AClass>(AImporter);
#include "formats/html/HtmlTagTable.def"
#undef ZENDREL_HTML_TAG
  case TdxHtmlTagNameID::Heading1:
  case TdxHtmlTagNameID::Heading2:
  case TdxHtmlTagNameID::Heading3:
  case TdxHtmlTagNameID::Heading4:
  case TdxHtmlTagNameID::Heading5:
  case TdxHtmlTagNameID::Heading6:
    // The level is the distance from Heading1 plus one, so Heading3 gives 3. The six heading ids
    // must stay consecutive and in order.
    return std::make_unique<TdxHeadingTag>(
        AImporter,
        static_cast<int32_t>(ANameID) - static_cast<int32_t>(TdxHtmlTagNameID::Heading1) + 1);
  // An id without a class gives null, which callers must allow for.
  default:
    return nullptr;
  }
}

void TdxIgnoredTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Hidden = ContentHidden(AState.Hidden);
}

void TdxNoFramesTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  const auto& stack = Importer()->TagsStack();
  // Only the innermost open tag is looked at, so a frameset further out does not count. The test
  // relies on this tag not being on the stack yet.
  FInFrameSet = !stack.empty() && stack.back().Tag->Name() == TdxHtmlTagNameID::FrameSet;
  AState.Hidden = ContentHidden(AState.Hidden);
}

void TdxLinkTag::FunctionalTagProcess() {
  const TdxAttribute* type = FindAttribute(u"TYPE");
  const TdxAttribute* href = FindAttribute(u"HREF");
  // The type must be exactly text/css once blanks are trimmed and case is ignored. A missing type
  // or an empty address means no sheet is loaded.
  if (!type || AsciiLowerCase(Trimmed(type->Value)) != u"text/css" || !href || href->Value.empty())
    return;
  if (const TdxAttribute* media = FindAttribute(u"MEDIA")) {
    const std::vector<String> descriptors = ParseMediaAttribute(AsciiUpperCase(media->Value));
    // A sheet without a media list applies. Otherwise the list has to name SCREEN or ALL, so one
    // meant for print alone is skipped. The comparison is exact, which is why the value was put in
    // upper case first.
    if (!descriptors.empty() &&
        std::find(descriptors.begin(), descriptors.end(), u"SCREEN") == descriptors.end() &&
        std::find(descriptors.begin(), descriptors.end(), u"ALL") == descriptors.end())
      return;
  }
  Importer()->ParseLinkedStyleSheet(href->Value);
}

void TdxHtmlTag::StateReady(TdxHtmlFormattingState& AState) {
  Importer()->SetRootDoubleFontSize(AState.DoubleFontSize);
}

void TdxBodyTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  if (const TdxAttribute* background = FindAttribute(u"BGCOLOR")) {
    // Zero stands for no usable color here and for the text color below, and leaves the present
    // setting alone.
    const TdxAlphaColor color = GetColorValue(background->Value);
    if (color != 0)
      DocumentModel()->DocumentSettings()->SetPageBackColor(color);
  }
  if (const TdxAttribute* text = FindAttribute(u"TEXT")) {
    const TdxAlphaColor color = GetColorValue(text->Value);
    if (color != 0) {
      AState.ForeColor = color;
      // The root state gets the color too, so it is not tied to the body's own state alone.
      Importer()->RootState().ForeColor = color;
    }
  }
}

// Moves the body's margins from the formatting state to the web settings. A value that differs
// from the surrounding state is taken as the body's own, stored as a page margin and then put
// back, or the paragraphs inside would be indented by it a second time. With 0 outside and 40 on
// the body, the left margin becomes 40 and the state returns to 0. Top and bottom margins are kept
// from going below zero.
void TdxBodyTag::StateReady(TdxHtmlFormattingState& AState) {
  TdxWebSettings* web = DocumentModel()->WebSettings();
  if (!web)
    return;
  const TdxHtmlFormattingState& outer = Importer()->Current();
  if (AState.LeftIndent != outer.LeftIndent) {
    web->SetLeftMargin(AState.LeftIndent);
    AState.LeftIndent = outer.LeftIndent;
  }
  if (AState.RightIndent != outer.RightIndent) {
    web->SetRightMargin(AState.RightIndent);
    AState.RightIndent = outer.RightIndent;
  }
  if (AState.SpacingBefore != outer.SpacingBefore) {
    web->SetTopMargin(std::max(AState.SpacingBefore, 0));
    AState.SpacingBefore = outer.SpacingBefore;
  }
  if (AState.SpacingAfter != outer.SpacingAfter) {
    web->SetBottomMargin(std::max(AState.SpacingAfter, 0));
    AState.SpacingAfter = outer.SpacingAfter;
  }
}

// An empty body tag encloses nothing, so its colors go straight into the root state.
void TdxBodyTag::EmptyTagProcess() {
  ApplyTagProperties(Importer()->RootState());
}

// Gives a paragraph 12 points of space above and below.
void TdxParagraphTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.SpacingBefore = DocumentModel()->UnitConverter()->PointsToModelUnits(12);
  AState.SpacingAfter = AState.SpacingBefore;
  ApplyAlignmentAttribute(u"ALIGN", AState);
}

void TdxParagraphTag::FunctionalTagProcess() {
  Importer()->EnsureDefaultSpacing(DocumentModel()->UnitConverter()->PointsToModelUnits(12));
  TdxBlockTagBase::FunctionalTagProcess();
}

void TdxParagraphTag::OpenTagProcessCore() {
  if (!Id().empty() && !Importer()->Current().Hidden)
    Importer()->AddBookmark(Id());
}

// Paragraphs do not nest in HTML, so a new open tag first closes the innermost paragraph still
// open. Close tags are left out, since they end a paragraph themselves.
void TdxParagraphTag::DeleteOldOpenTag() {
  if (ElementType() != TdxHtmlElementType::OpenTag)
    return;
  const auto& stack = Importer()->TagsStack();
  for (size_t i = stack.size(); i-- > 0;)
    if (stack[i].Tag->Name() == TdxHtmlTagNameID::Paragraph) {
      // The search ends here because closing changes the stack being walked.
      Importer()->CloseUnClosedTag(*this, i);
      return;
    }
}

void TdxOfficeParagraphTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.OfficeParagraph = true;
}

void TdxHeadingTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // The scale runs against the level: level 1 gets size 6 and level 6 gets size 1.
  SetHtmlFontSize(AState, 7 - FLevel);
  AState.Bold = true;
  AState.OutlineLevel = FLevel;
  // An aligned heading aligns the blocks inside it too.
  if (ApplyAlignmentAttribute(u"ALIGN", AState))
    AState.DefaultAlignment = AState.Alignment;
}

void TdxHeadingTag::OpenTagProcessCore() {
  if (!Id().empty() && !Importer()->Current().Hidden)
    Importer()->AddBookmark(Id());
}

void TdxDivisionTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // Justify on a division is replaced by the default alignment that an enclosing heading or center
  // tag may have set. A negative default means none was set, and left is used.
  if (ApplyAlignmentAttribute(u"ALIGN", AState) &&
      AState.Alignment == static_cast<int8_t>(TdxRichEditParagraphAlignment::Justify))
    AState.Alignment = AState.DefaultAlignment >= 0
                           ? AState.DefaultAlignment
                           : static_cast<int8_t>(TdxRichEditParagraphAlignment::Left);
}

void TdxCenterTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Alignment = static_cast<int8_t>(TdxRichEditParagraphAlignment::Center);
  // Kept as the default as well, so that a justified division inside falls back to centered.
  AState.DefaultAlignment = AState.Alignment;
}

void TdxPreformattedTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Preformatted = true;
  AState.FontName = u"Courier New";
  // A size set earlier, by a font tag for example, wins over the size used for preformatted text.
  if (!AState.FontSizeUsed)
    SetDoubleFontSize(AState, 20);
  // The document's default paragraph formatting; the indent of quotes
  // around it stays.
  const TdxHtmlFormattingState defaults;
  AState.Alignment = defaults.Alignment;
  AState.SpacingBefore = defaults.SpacingBefore;
  AState.SpacingAfter = defaults.SpacingAfter;
  AState.OutlineLevel = defaults.OutlineLevel;
  AState.LeftIndent = defaults.LeftIndent;
  AState.RightIndent = defaults.RightIndent;
  AState.FirstLineIndent = defaults.FirstLineIndent;
  AState.ParagraphBackColor = defaults.ParagraphBackColor;
  AState.LineSpacingType = defaults.LineSpacingType;
  AState.LineSpacing = defaults.LineSpacing;
  AState.PageBreakBefore = defaults.PageBreakBefore;
  AState.KeepWithNext = defaults.KeepWithNext;
  AState.KeepLinesTogether = defaults.KeepLinesTogether;
  // The list is shared by pointer, so it is copied before stops are added. Adding to it in place
  // would give the stops to every other state that holds the same list.
  auto tabs = AState.Tabs ? std::make_shared<std::vector<TdxTabInfo>>(*AState.Tabs)
                          : std::make_shared<std::vector<TdxTabInfo>>();
  TdxDocumentModelUnitConverter* converter = DocumentModel()->UnitConverter();
  for (const int32_t stop : PreformattedTabStops)
    tabs->emplace_back(converter->TwipsToModelUnits(stop));
  AState.Tabs = std::move(tabs);
}

void TdxBlockquoteTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // Added to what is there, so quotes nest: two levels give 1200 twips. Indent is separate from
  // LeftIndent, which preformatted text resets.
  AState.Indent += DocumentModel()->UnitConverter()->TwipsToModelUnits(600);
}

void TdxLineBreakTag::FunctionalTagProcess() {
  if (!Importer()->Current().Hidden)
    Importer()->AppendLineBreak();
}

// A stray close tag breaks the line just as an open one does, as browsers do.
void TdxLineBreakTag::UnmatchedCloseProcess() {
  FunctionalTagProcess();
}

void TdxBoldTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Bold = true;
}

void TdxItalicTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Italic = true;
}

void TdxUnderlineTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Underline = true;
}

void TdxStrikeoutTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Strikeout = true;
}

void TdxSuperScriptTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // Superscript is 1 and subscript is 2 in the same field, so when they are nested the one applied
  // last replaces the other.
  AState.Script = 1;
}

void TdxSubScriptTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.Script = 2;
}

void TdxCodeTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // Unlike preformatted text, this sets the size even where one was already chosen.
  SetDoubleFontSize(AState, 20);
  AState.FontName = u"Courier New";
}

void TdxMonospaceTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  AState.FontName = u"Courier New";
}

// The empty override keeps CSS values for these tags out of the state.
void TdxCustomFormTag::ApplyCssProperties(TdxHtmlFormattingState&) {}

void TdxSelectTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  const auto& stack = Importer()->TagsStack();
  // Unlike the frameset test, this accepts a form open at any depth.
  FInForm =
      std::any_of(stack.begin(), stack.end(), [](const TdxHtmlImporter::TdxOpenHtmlTag& AOpen) {
        return AOpen.Tag->Name() == TdxHtmlTagNameID::Form;
      });
  AState.Hidden = ContentHidden(AState.Hidden);
}

// Closes whatever is still open above the list, innermost first, until the list is on top. With
// the list at index 2 and five tags open, entries 4 and 3 are closed. A negative index stands for
// no open tag, and nothing is done.
void TdxSelectTag::BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) {
  if (AIndexOfDeletedTag < 0)
    return;
  TdxHtmlImporter* importer = Importer();
  // The size is read again on each turn, because the loop ends only when closing has shortened the
  // stack.
  while (importer->TagsStack().size() > static_cast<size_t>(AIndexOfDeletedTag) + 1) {
    const size_t top = importer->TagsStack().size() - 1;
    importer->CloseUnClosedTag(*importer->TagsStack()[top].Tag, top);
  }
}

void TdxFormTag::BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) {
  if (AIndexOfDeletedTag < 0)
    return;
  TdxHtmlImporter* importer = Importer();
  const auto& stack = importer->TagsStack();
  size_t select = stack.size();
  // Walks down to just above the form and overwrites the result at each match, so the outermost
  // list remains. With a form at 1, a division at 2, a list at 3 and an option at 4, entries 4 and
  // 3 are closed and the division stays open. Without a list, select equals the stack's size and
  // nothing is closed.
  for (size_t i = stack.size(); i-- > static_cast<size_t>(AIndexOfDeletedTag) + 1;)
    if (stack[i].Tag->Name() == TdxHtmlTagNameID::Select)
      select = i;
  // The outermost open list and everything above it, innermost first.
  while (stack.size() > select) {
    const size_t top = stack.size() - 1;
    importer->CloseUnClosedTag(*stack[top].Tag, top);
  }
}

void TdxBigTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // The document's own scale steps, whatever the surrounding size.
  SetDoubleFontSize(AState, Importer()->HtmlFontSize().GetLargerDoubleFontSize());
}

void TdxSmallTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // Like the larger step, this sets only the doubled size and leaves HtmlFontSize alone.
  SetDoubleFontSize(AState, Importer()->HtmlFontSize().GetSmallerDoubleFontSize());
}

// Reads the attributes without touching a state, but a relative size moves the importer's scale,
// so it must be called once per tag. What is missing or unusable is left unset for ApplyFontValues
// to skip.
TdxFontTag::TFontValues TdxFontTag::ReadFontValues() {
  TFontValues result;
  if (const TdxAttribute* size = FindAttribute(u"SIZE")) {
    const String value = Trimmed(size->Value);
    const bool relative = !value.empty() && (value[0] == u'+' || value[0] == u'-');
    int32_t number = 0;
    size_t digits = relative ? 1 : 0;
    const size_t first = digits;
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. The cap at
    // 1000 keeps a long run of digits from overflowing, and a sign alone leaves no digits and so
    // no size.
    for (; digits < value.size() && value[digits] >= u'0' && value[digits] <= u'9'; ++digits)
      number = std::min(number * 10 + (value[digits] - u'0'), 1000);
    if (digits > first && relative) {
      // Each step moves the document's scale, for the rest of the page: a
      // second "+1" is a size larger than the first.
      TdxHtmlFontSize& scale = Importer()->HtmlFontSize();
      // The step count is limited, so a huge number cannot keep the loop running. For "+2" the
      // scale moves twice and the second result is kept.
      for (int32_t i = 0; i < std::min(number, TdxHtmlImporter::MaxFontSizeSteps); ++i)
        result.DoubleFontSize =
            value[0] == u'-' ? scale.GetSmallerDoubleFontSize() : scale.GetLargerDoubleFontSize();
      if (result.DoubleFontSize > 0)
        result.HtmlFontSize = scale.FontSize();
    } else if (digits > first) {
      result.HtmlFontSize = std::clamp(number, 1, 7);
      result.DoubleFontSize = TdxHtmlFontSize::GetDoubleFontSize(result.HtmlFontSize);
    }
  }
  // Takes the first name in the list that is not blank: " , Arial, Helvetica" gives Arial. The
  // remaining names are not tried.
  if (const TdxAttribute* face = FindAttribute(u"FACE")) {
    StringView rest = face->Value;
    while (!rest.empty()) {
      const size_t comma = rest.find(u',');
      const String piece = Trimmed(rest.substr(0, comma));
      if (!piece.empty()) {
        result.FontName = piece;
        break;
      }
      // Without a further comma the rest becomes empty, which ends the loop.
      rest = comma == StringView::npos ? StringView() : rest.substr(comma + 1);
    }
  }
  if (const TdxAttribute* color = FindAttribute(u"COLOR"))
    result.ForeColor = GetColorValue(color->Value);
  return result;
}

void TdxFontTag::ApplyFontValues(const TFontValues& AValues, TdxHtmlFormattingState& AState) {
  // Both sizes are replaced together or not at all, so an unusable SIZE keeps the surrounding
  // ones.
  if (AValues.DoubleFontSize > 0) {
    AState.HtmlFontSize = AValues.HtmlFontSize;
    SetDoubleFontSize(AState, AValues.DoubleFontSize);
  }
  if (!AValues.FontName.empty())
    AState.FontName = AValues.FontName;
  if (AValues.ForeColor != 0)
    AState.ForeColor = AValues.ForeColor;
}

void TdxFontTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  ApplyFontValues(ReadFontValues(), AState);
}

void TdxBaseFontTag::FunctionalTagProcess() {
  // Read once, outside the callback, so that a relative size moves the scale once however many
  // states the callback is given.
  const TFontValues values = ReadFontValues();
  Importer()->ChangeFollowingText(
      [&](TdxHtmlFormattingState& AState) { ApplyFontValues(values, AState); });
}

void TdxQTag::OpenTagProcessCore() {
  if (!Importer()->Current().Hidden)
    Importer()->AppendText(u"\"");
}

// Writes the closing quotation mark before the tag leaves the stack. Like the opening one it is a
// plain double quote at any depth, and hidden content gets neither.
void TdxQTag::BeforeDeleteTagFromStack(int32_t) {
  if (!Importer()->Current().Hidden)
    Importer()->AppendText(u"\"");
}

} // namespace zendrel

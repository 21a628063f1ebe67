/*
 * Works out where tabs lead: the next stop after a position, and the width of a centre, right or
 * decimal tab, which depends on the text that follows it. BeginParagraph loads the stops and must
 * run before any width is calculated. A tab awaiting its width is kept as a box index on a stack;
 * CalcLastTabWidth takes the newest one, measures the text after it, and widens the tab's box or
 * shifts the row's text. UpdateLastTabPosition has to be told when boxes leave the row, because
 * the stacked indexes refer to the row's current boxes.
 */
#include "engine/layout/TabsController.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/ParagraphFormatterBase.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// Longer leaders (tabs wider than any page) are measured when painted.
constexpr int32_t MaxCachedLeaderLength = 4096;

// AText continues at AIndex with ASeparator, compared without letter case.
bool ContinuesWith(const String& AText, size_t AIndex, const String& ASeparator) {
  // An empty separator would match at every index and end the number at its first character. The
  // length test also keeps a separator cut off by the end of the text from matching.
  if (ASeparator.empty() || AIndex + ASeparator.size() > AText.size())
    return false;
  return SameText(StringView(AText).substr(AIndex, ASeparator.size()), ASeparator);
}

TdxFontInfo* FontOfRun(TdxSimplePieceTable* APieceTable, int32_t ARunIndex) {
  TdxRunBase* run = APieceTable->Runs()->GetItem(ARunIndex);
  return APieceTable->DocumentModel()->FontCache()->GetItem(run->FontCacheIndex());
}

} // namespace

// Starts with an empty set of stops, so FTabs can be dereferenced before the first paragraph.
TdxTabsController::TdxTabsController() : FTabs(std::make_unique<TdxTabFormattingInfo>()) {}

TdxTabsController::~TdxTabsController() = default;

// ObtainTabs reads FParagraph, so the fields are set first. Pending tabs are dropped because their
// indexes belong to rows of the previous paragraph.
void TdxTabsController::BeginParagraph(TdxParagraph* AParagraph) {
  FParagraph = AParagraph;
  FPieceTable = static_cast<TdxPieceTable*>(AParagraph->PieceTable());
  FDocumentModel = AParagraph->DocumentModel();
  ClearLastTabPosition();
  ObtainTabs();
}

void TdxTabsController::ObtainTabs() {
  FTabs = FParagraph->GetTabs();
  if (!FTabs)
    FTabs = std::make_unique<TdxTabFormattingInfo>();
  // A hanging first line outside a list: the text after its first tab
  // starts at the left indent unless a stop of its own comes first.
  if (FParagraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging &&
      !FParagraph->IsInList()) {
    const int32_t left = FParagraph->LeftIndent();
    // A stop already at the indent is kept with its own alignment and leader.
    if (FTabs->FindTabItemIndexByPosition(left) < 0)
      FTabs->Add(TdxTabInfo::CreateDefault(left));
  }
  // Counted after the hanging stop is added: a decimal stop together with an added indent stop
  // makes two, and the flag stays false.
  FSingleDecimalTabInTable =
      FTabs->Count() == 1 &&
      FTabs->GetItem(0).Alignment() == TdxRichEditTabAlignmentType::Decimal &&
      FParagraph->IsInCell();
}

// The paragraph's own stops win; past them, stops repeat at multiples of the default width. With a
// width of 720, position 1500 gives 1500 / 720 + 1 = 3, so 2160; position 1440 also gives 2160, as
// a tab must move forward.
TdxTabInfo TdxTabsController::GetNextTab(int32_t APos) const {
  if (std::optional<TdxTabInfo> tab = FTabs->FindNextTab(APos))
    return *tab;
  const int32_t width = FDocumentModel ? FDocumentModel->DocumentSettings()->DefaultTabWidth()
                                       : TdxDocumentInfo::DefaultTabWidthInTwips;
  // Guards the division below; the stop returned is then APos itself, so the tab does not advance.
  if (width <= 0)
    return TdxTabInfo::CreateDefault(APos);
  const int64_t next = static_cast<int64_t>(width) * (APos / width + 1);
  return TdxTabInfo::CreateDefault(ClampToInt32(next));
}

// A negative index records a tab that has no box in the row; CalcLastTabWidth then uses the first
// stop and the row's text offset.
void TdxTabsController::SaveLastTabPosition(int32_t ABoxIndex) {
  FTabStack.push_back(ABoxIndex);
}

// With 5 boxes left, valid indexes are 0 to 4, so a pending 5 is dropped. At most one entry goes
// per call, and a negative entry stays.
void TdxTabsController::UpdateLastTabPosition(int32_t ABoxesCount) {
  if (!FTabStack.empty() && FTabStack.back() >= ABoxesCount)
    FTabStack.pop_back();
}

void TdxTabsController::ClearLastTabPosition() {
  FTabStack.clear();
}

// Stops are kept in model units from the column's left edge; the result is a layout position
// comparable with box bounds.
int32_t TdxTabsController::TabLayoutPosition(const TdxTabInfo& ATab) const {
  return ClampToInt32(static_cast<int64_t>(FColumnLeft) +
                      ATab.GetLayoutPosition(*FDocumentModel->ToDocumentLayoutUnitConverter()));
}

// Returns the width given to the newest pending tab, or 0 when there is nothing to align. The
// entry is popped before any of the checks, so a tab is resolved at most once, even when its
// alignment needs no width here.
int32_t TdxTabsController::CalcLastTabWidth(TdxRow* ARow, TdxParagraphFormatterBase* AFormatter) {
  if (FTabStack.empty())
    return 0;
  FBoxes = ARow->Boxes();
  const int32_t index = FTabStack.back();
  FTabStack.pop_back();
  TdxTabSpaceBox* box = nullptr;
  if (index >= 0) {
    // A pending tab whose box left the row was forgotten by
    // UpdateLastTabPosition.
    if (index >= ARow->Boxes()->Count())
      RaiseInternalError();
    box = dynamic_cast<TdxTabSpaceBox*>(ARow->Boxes()->GetItem(index));
    if (!box)
      RaiseInternalError();
  }
  if (!box && FTabs->Count() == 0)
    return 0;
  const TdxTabInfo tab = box ? box->TabInfo() : FTabs->GetItem(0);
  int32_t width;
  switch (tab.Alignment()) {
  case TdxRichEditTabAlignmentType::Center:
    width = CalculateCenterTabWidth(tab, ARow, index);
    break;
  case TdxRichEditTabAlignmentType::Right:
    width = CalculateRightTabWidth(tab, ARow, index);
    break;
  case TdxRichEditTabAlignmentType::Decimal:
    width = CalculateDecimalTabWidth(tab, ARow, index, AFormatter);
    break;
  default:
    return 0;
  }
  if (box) {
    TRect bounds = box->Bounds();
    // Only the tab's own box changes; the boxes after it are not moved here, and the caller gets
    // the width back.
    bounds.Right = ClampToInt32(static_cast<int64_t>(bounds.Left) + width);
    box->SetBounds(bounds);
    // The leader count is derived from the box's width, so the new bounds must be set first, and
    // CacheLeader in turn reads the count.
    box->SetLeaderCount(CalculateLeaderCount(box, FPieceTable));
    CacheLeader(box, AFormatter);
  } else {
    ARow->SetTextOffset(ClampToInt32(static_cast<int64_t>(ARow->TextOffset()) + width));
  }
  return width;
}

namespace {

// The left edge of the pending tab's box, or the row's when there is none.
int32_t TabLeft(TdxRow* ARow, int32_t ATabIndex) {
  return ATabIndex >= 0 ? ARow->Boxes()->GetItem(ATabIndex)->Bounds().Left : ARow->Bounds().Left;
}

// The right edge of box ALast, or the row's left edge without one.
int32_t RightOf(TdxRow* ARow, int32_t ALast) {
  return ALast >= 0 ? ARow->Boxes()->GetItem(ALast)->Bounds().Right : ARow->Bounds().Left;
}

} // namespace

// Moves the end of the text onto the stop, trailing spaces not counted. Text ending at 160 with a
// stop at 300 gives 140; text already past the stop gives 0.
int32_t TdxTabsController::CalculateRightTabWidth(const TdxTabInfo& ATab, TdxRow* ARow,
                                                  int32_t ATabIndex) {
  const int32_t last = ARow->FindLastNonSpaceBoxIndex(ATabIndex);
  const int64_t width = static_cast<int64_t>(TabLayoutPosition(ATab)) - RightOf(ARow, last);
  return ClampToInt32(std::max<int64_t>(0, width));
}

int32_t TdxTabsController::CalculateCenterTabWidth(const TdxTabInfo& ATab, TdxRow* ARow,
                                                   int32_t ATabIndex) {
  const int32_t last = ARow->FindLastNonSpaceBoxIndex(ATabIndex);
  const double left = TabLeft(ARow, ATabIndex);
  const double right = RightOf(ARow, last);
  // Puts the middle of the text on the stop. Text from 100 to 160 with a stop at 300 gives 30 +
  // 300 - 160 = 170, so it ends up from 270 to 330. Doubles keep the half unit until the whole sum
  // is truncated.
  const double width = std::trunc((right - left) / 2 + TabLayoutPosition(ATab) - right);
  const int32_t adjusted =
      AdjustAlignedTabWidth(ATab, ClampToInt32(static_cast<int64_t>(std::clamp(width, -4e9, 4e9))),
                            static_cast<int32_t>(right));
  return std::max(0, adjusted);
}

// Puts the decimal point on the stop: a point at 130 and a stop at 300 give 170. The search starts
// after the tab's box, or at box 0 when the index is -1.
int32_t TdxTabsController::CalculateDecimalTabWidth(const TdxTabInfo& ATab, TdxRow* ARow,
                                                    int32_t ATabIndex,
                                                    TdxParagraphFormatterBase* AFormatter) {
  const int32_t last = ARow->FindLastNonSpaceBoxIndex(ATabIndex);
  const int32_t rowLeft = ARow->Bounds().Left;
  const int32_t point =
      FindDecimalPointPosition(*ARow->Boxes(), ATabIndex + 1, last, AFormatter, rowLeft);
  const int32_t right = RightOf(ARow, last);
  const int32_t width =
      ClampToInt32(static_cast<int64_t>(TabLayoutPosition(ATab)) - static_cast<int64_t>(point));
  return std::max(0, AdjustAlignedTabWidth(ATab, width, right));
}

// True for a stop at or before the paragraph's right edge. For a stop beyond that edge the width
// is not limited, and the text may pass the edge too.
bool TdxTabsController::IsTabPositionBehindParagraphRight(const TdxTabInfo& ATab) const {
  return TabLayoutPosition(ATab) <= FParagraphRight;
}

// Holds the text inside the right edge: with text ending at 160, a width of 170 and an edge at
// 320, the width becomes 160. The result is negative when the text already passes the edge, so
// both callers raise it to 0. Right tabs need no such limit, as their text ends at the stop.
int32_t TdxTabsController::AdjustAlignedTabWidth(const TdxTabInfo& ATab, int32_t ATabWidth,
                                                 int32_t ALastNonSpaceBoxRight) const {
  if (IsTabPositionBehindParagraphRight(ATab) &&
      static_cast<int64_t>(ALastNonSpaceBoxRight) + ATabWidth > FParagraphRight)
    return ClampToInt32(static_cast<int64_t>(FParagraphRight) - ALastNonSpaceBoxRight);
  return ATabWidth;
}

// The point is the first decimal separator, or the first character after a digit that is neither a
// digit nor the start of a group separator. With "." and ",", "$1,234.50" stops at the "." and "12
// kg" at the space.
int32_t TdxTabsController::FindDecimalPointPosition(const TdxBoxCollection& ABoxes, int32_t AFrom,
                                                    int32_t ATo,
                                                    TdxParagraphFormatterBase* AFormatter,
                                                    int32_t ARowLeft) const {
  const String& decimal = FDocumentModel->NumberDecimalSeparator();
  const String& group = FDocumentModel->NumberGroupSeparator();
  // Kept across boxes, so a number split between several boxes is still followed as one.
  bool numberBegun = false;
  for (int32_t i = std::max(0, AFrom); i <= ATo && i < ABoxes.Count(); ++i) {
    TdxBox* box = ABoxes.GetItem(i);
    const String text = box->GetText(FPieceTable);
    for (size_t k = 0; k < text.size(); ++k) {
      bool found = ContinuesWith(text, k, decimal);
      if (!found) {
        if (IsDigit(text[k]))
          numberBegun = true;
        else if (numberBegun && !ContinuesWith(text, k, group))
          found = true;
      }
      if (!found)
        continue;
      if (k == 0)
        return box->Bounds().Left;
      TdxBoxMeasurer* measurer = AFormatter->Measurer();
      TdxFontInfo* font = FontOfRun(FPieceTable, box->StartPos().RunIndex);
      // The point lies inside the box, so the text before it is measured in the box's own font.
      return ClampToInt32(static_cast<int64_t>(box->Bounds().Left) +
                          measurer->MeasureText(text.substr(0, k), font).cx);
    }
  }
  // Nothing ended the number, so its right edge serves as the point and a whole number such as 125
  // ends at the stop.
  return ATo >= 0 && ATo < ABoxes.Count() ? ABoxes.GetItem(ATo)->Bounds().Right : ARowLeft;
}

Char TdxTabsController::GetTabLeaderCharacter(TdxRichEditTabLeaderType ALeader) {
  switch (ALeader) {
  case TdxRichEditTabLeaderType::MiddleDots:
    return u'\x00B7';
  case TdxRichEditTabLeaderType::Hyphens:
    return u'-';
  case TdxRichEditTabLeaderType::Underline:
  case TdxRichEditTabLeaderType::ThickLine:
    return u'_';
  case TdxRichEditTabLeaderType::EqualSign:
    return u'=';
  default:
    return u'.';
  }
}

// The cases must stay in step with GetTabLeaderCharacter, since this width decides how many of
// those characters fill the tab.
int32_t TdxTabsController::GetTabLeaderCharacterWidth(const TdxTabSpaceBox* ABox,
                                                      TdxSimplePieceTable* APieceTable) {
  const TdxFontInfo* font = FontOfRun(APieceTable, ABox->StartPos().RunIndex);
  switch (ABox->TabInfo().Leader()) {
  case TdxRichEditTabLeaderType::MiddleDots:
    return font->MiddleDotWidth();
  case TdxRichEditTabLeaderType::Hyphens:
    return font->DashWidth();
  case TdxRichEditTabLeaderType::Underline:
  case TdxRichEditTabLeaderType::ThickLine:
    return font->UnderscoreWidth();
  case TdxRichEditTabLeaderType::EqualSign:
    return font->EqualSignWidth();
  default:
    return font->DotWidth();
  }
}

// Gives -1 for a tab without a leader and 0 for one too narrow for a single character. A tab 170
// wide with dots 4 wide holds 42. A character width of 0 counts as 1 to avoid dividing by zero.
int32_t TdxTabsController::CalculateLeaderCount(const TdxTabSpaceBox* ABox,
                                                TdxSimplePieceTable* APieceTable) {
  if (ABox->TabInfo().Leader() == TdxRichEditTabLeaderType::None)
    return -1;
  return ABox->Bounds().Width() / std::max(1, GetTabLeaderCharacterWidth(ABox, APieceTable));
}

void TdxTabsController::CacheLeader(const TdxTabSpaceBox* ABox,
                                    TdxParagraphFormatterBase* AFormatter) {
  // Counts of -1 and 0 have no text to measure, and a negative one would become a huge length in
  // the cast below.
  if (ABox->LeaderCount() <= 0 || ABox->LeaderCount() > MaxCachedLeaderLength || !AFormatter ||
      !AFormatter->Measurer())
    return;
  // Painting finds the leader measured; a failure here only costs painting
  // a measurement.
  try {
    TdxBoxMeasurer* measurer = AFormatter->Measurer();
    const String text(static_cast<size_t>(ABox->LeaderCount()),
                      GetTabLeaderCharacter(ABox->TabInfo().Leader()));
    measurer->GetTextViewInfo(text, measurer->GetFontInfo(ABox->StartPos()));
  } catch (...) {
  }
}

} // namespace zendrel

/*
 * Exercises the rich edit option classes through their setters, Reset, Assign and change
 * notification. Each test builds fresh objects with Make, brings them to a starting state and,
 * where reports matter, attaches a ReportLog, so that just the calls after that point are counted.
 * A table of setter cases drives two of the tests: one checks that a setter reports a new value
 * once, the other that Reset undoes it in one report. The remaining tests cover what the table
 * can't show, such as zoom limits that clamp each other, values that survive a reset, classes
 * whose Assign copies nothing, and file names made of blanks.
 */
#include "engine/options/BehaviorOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Construct.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;
using Cap = TdxDocumentCapability;

// Records every report of one option object.
class ReportLog {
public:
  // The handler captures this, so a log has to stay at the address where it was built for as long
  // as the options can still report; copying or moving it would leave the handler writing to the
  // old object. Changes made before the log is built are not recorded, which the tests use to
  // prepare a state without counting it.
  explicit ReportLog(TdxRichEditNotificationOptions& AOptions) {
    AOptions.Changed().Add([this](void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
      FReports.push_back(AArgs.Actions());
    });
  }
  // Returns the live list rather than a snapshot, so a test can call it again after another change
  // and see the grown size.
  const std::vector<Actions>& Reports() const { return FReports; }
  void Clear() { FReports.clear(); }

private:
  // One entry per notification, in order of arrival. An entry is a whole group of actions, so a
  // change of several values in one report adds one element, while separate reports add several.
  std::vector<Actions> FReports;
};

// T has to be named at the call, since nothing in the empty argument list lets it be deduced. The
// caller owns the result through the unique_ptr.
template <class T>
std::unique_ptr<T> Make() {
  return Construct<T>();
}

// These defaults are the baseline for the other tests: the setter table needs values that differ
// from them, and the reset tests expect to come back to them.
TEST(BehaviorOptionsTest, DefaultsAfterCreation) {
  auto behavior = Make<TdxRichEditBehaviorOptions>();
  for (Cap c : {behavior->Copy(), behavior->Paste(), behavior->Drag(), behavior->Drop(),
                behavior->Cut(), behavior->Printing(), behavior->Zooming(), behavior->SaveAs(),
                behavior->Save(), behavior->CreateNew(), behavior->Open(),
                behavior->ShowPopupMenu(), behavior->OfficeScrolling(), behavior->Touch()})
    EXPECT_EQ(c, Cap::Default);
  EXPECT_FALSE(behavior->PasteSingleCellAsText());
  EXPECT_EQ(behavior->PasteLineBreakSubstitution(), TdxLineBreakSubstitute::None);
  // EXPECT_FLOAT_EQ accepts a difference of up to four units in the last place, so the check does
  // not depend on the exact bits of 0.1f.
  EXPECT_FLOAT_EQ(behavior->MinZoomFactor(), 0.1f);
  EXPECT_FLOAT_EQ(behavior->MaxZoomFactor(), 5.0f);
  EXPECT_EQ(behavior->FontSource(), TdxRichEditBaseValueSource::Auto);
  EXPECT_EQ(behavior->ForeColorSource(), TdxRichEditBaseValueSource::Auto);
  EXPECT_EQ(behavior->TabMarker(), u"\t");
  EXPECT_TRUE(behavior->UseFontSubstitution());
  EXPECT_TRUE(behavior->OvertypeAllowed());
  EXPECT_EQ(behavior->PageBreakInsertMode(), TdxPageBreakInsertMode::NewLine);

  auto editing = Make<TdxRichEditEditingOptions>();
  EXPECT_TRUE(editing->MergeParagraphsContent());
  EXPECT_TRUE(editing->MergeUseFirstParagraphStyle());

  auto copyPaste = Make<TdxCopyPasteOptions>();
  EXPECT_EQ(copyPaste->InsertOptions(), TdxRichEditInsertOptions::MatchDestinationFormatting);
  EXPECT_FALSE(copyPaste->MaintainDocumentSectionSettings());

  auto formats = Make<TdxDataFormatOptions>();
  EXPECT_FALSE(formats->AllowHtml());
  EXPECT_TRUE(formats->AllowPlainText());
  EXPECT_TRUE(formats->AllowRtf());

  auto hyperlinks = Make<TdxHyperlinkOptions>();
  EXPECT_EQ(hyperlinks->ModifierKeys(), 17);
  EXPECT_TRUE(hyperlinks->ShowToolTip());

  // The temporary object lives until the end of the full expression, long enough for the query to
  // be read.
  EXPECT_TRUE(Make<TdxAutoCorrectOptions>()->DetectUrls());

  auto spelling = Make<TdxSpellCheckerOptions>();
  EXPECT_TRUE(spelling->AutoDetectDocumentCulture());
  EXPECT_FALSE(spelling->IgnoreNoProof());

  auto authentication = Make<TdxAuthenticationOptions>();
  EXPECT_TRUE(authentication->UserName().empty());
  EXPECT_TRUE(authentication->Group().empty());
  EXPECT_TRUE(authentication->EMail().empty());
  EXPECT_TRUE(authentication->Password().empty());

  EXPECT_EQ(Make<TdxDocumentSearchOptions>()->RegExResultMaxGuaranteedLength(), 128);

  auto printing = Make<TdxPrintingOptions>();
  EXPECT_FALSE(printing->EnablePageBackgroundOnPrint());
  EXPECT_TRUE(printing->UpdateDocVariablesBeforePrint());

  auto save = Make<TdxDocumentSaveOptions>();
  EXPECT_TRUE(save->CurrentFileName().empty());
  // The two formats start out different: the current one is Undefined until something sets it,
  // while the default one already names Rtf.
  EXPECT_EQ(save->CurrentFormat(), TdxRichEditDocumentFormat::Undefined);
  EXPECT_TRUE(save->DefaultFileName().empty());
  EXPECT_EQ(save->DefaultFormat(), TdxRichEditDocumentFormat::Rtf);
}

// One setter of one class, with a non-default value and the action it names.
struct BehaviorSetterCase {
  // Goes into SCOPED_TRACE, so that a failure inside the shared loop tells which setter it belongs
  // to.
  const char* Name;
  // A factory instead of a ready object: both table tests get a new instance per case, so no case
  // sees values or handlers left by another.
  std::function<std::unique_ptr<TdxRichEditNotificationOptions>()> Create;
  // Must set the same value each time it runs, because the tests call it repeatedly and expect the
  // second call in a row to be silent.
  std::function<void(TdxRichEditNotificationOptions&)> Change;
  // The single action expected in the report. The reset test also uses it to recognise the cases
  // it has to leave out.
  Action Reported;
};

// Hides the concrete class T behind the common base so that setters of different classes fit into
// one table. T is written out at each call because it can't be deduced from a lambda passed as a
// std::function.
template <class T>
BehaviorSetterCase BehaviorCase(const char* AName, std::function<void(T&)> AChange,
                                Action AReported) {
  // Create and Change are built from the same T, which is what makes the static_cast down from the
  // base valid. Change must therefore be given an object that came from the Create of the same
  // case.
  return {
      AName, [] { return std::unique_ptr<TdxRichEditNotificationOptions>(Make<T>()); },
      [AChange](TdxRichEditNotificationOptions& AOptions) { AChange(static_cast<T&>(AOptions)); },
      AReported};
}

// To add a setter, pick a value that differs from the default, or the first call reports nothing
// and both table tests stop. Zoom values also have to lie inside the fresh range of 0.1 to 5.0:
// 0.5 and 2.0 do, so they are stored unclamped and come back as a plain change of one limit.
std::vector<BehaviorSetterCase> BehaviorSetterCases() {
  using B = TdxRichEditBehaviorOptions;
  using D = TdxDocumentSaveOptions;
  using A = TdxAuthenticationOptions;
  return {
      BehaviorCase<B>(
          "Copy", [](B& o) { o.SetCopy(Cap::Disabled); }, Action::AllowCopy),
      BehaviorCase<B>(
          "Paste", [](B& o) { o.SetPaste(Cap::Hidden); }, Action::AllowPaste),
      BehaviorCase<B>(
          "Drag", [](B& o) { o.SetDrag(Cap::Enabled); }, Action::AllowDrag),
      BehaviorCase<B>(
          "Drop", [](B& o) { o.SetDrop(Cap::Disabled); }, Action::AllowDrop),
      BehaviorCase<B>(
          "Cut", [](B& o) { o.SetCut(Cap::Disabled); }, Action::AllowCut),
      BehaviorCase<B>(
          "Printing", [](B& o) { o.SetPrinting(Cap::Disabled); }, Action::AllowPrinting),
      BehaviorCase<B>(
          "Zooming", [](B& o) { o.SetZooming(Cap::Disabled); }, Action::AllowZooming),
      BehaviorCase<B>(
          "SaveAs", [](B& o) { o.SetSaveAs(Cap::Disabled); }, Action::AllowSaveAs),
      BehaviorCase<B>(
          "Save", [](B& o) { o.SetSave(Cap::Disabled); }, Action::AllowSave),
      BehaviorCase<B>(
          "CreateNew", [](B& o) { o.SetCreateNew(Cap::Disabled); }, Action::AllowCreateNew),
      BehaviorCase<B>(
          "Open", [](B& o) { o.SetOpen(Cap::Disabled); }, Action::AllowOpen),
      BehaviorCase<B>(
          "ShowPopupMenu", [](B& o) { o.SetShowPopupMenu(Cap::Disabled); },
          Action::AllowShowPopupMenu),
      BehaviorCase<B>(
          "OfficeScrolling", [](B& o) { o.SetOfficeScrolling(Cap::Disabled); },
          Action::AllowOfficeScrolling),
      BehaviorCase<B>(
          "Touch", [](B& o) { o.SetTouch(Cap::Disabled); }, Action::AllowTouch),
      BehaviorCase<B>(
          "PasteSingleCellAsText", [](B& o) { o.SetPasteSingleCellAsText(true); },
          Action::PasteSingleCellAsText),
      BehaviorCase<B>(
          "PasteLineBreakSubstitution",
          [](B& o) { o.SetPasteLineBreakSubstitution(TdxLineBreakSubstitute::Space); },
          Action::PasteLineBreakSubstitution),
      BehaviorCase<B>(
          "MinZoomFactor", [](B& o) { o.SetMinZoomFactor(0.5f); }, Action::MinZoomFactor),
      BehaviorCase<B>(
          "MaxZoomFactor", [](B& o) { o.SetMaxZoomFactor(2.0f); }, Action::MaxZoomFactor),
      BehaviorCase<B>(
          "FontSource", [](B& o) { o.SetFontSource(TdxRichEditBaseValueSource::Control); },
          Action::FontSource),
      BehaviorCase<B>(
          "ForeColorSource",
          [](B& o) { o.SetForeColorSource(TdxRichEditBaseValueSource::Document); },
          Action::ForeColorSource),
      BehaviorCase<B>(
          "TabMarker", [](B& o) { o.SetTabMarker(u"->"); }, Action::TabMarker),
      BehaviorCase<B>(
          "UseFontSubstitution", [](B& o) { o.SetUseFontSubstitution(false); },
          Action::UseFontSubstitution),
      BehaviorCase<B>(
          "OvertypeAllowed", [](B& o) { o.SetOvertypeAllowed(false); }, Action::OvertypeAllowed),
      BehaviorCase<B>(
          "PageBreakInsertMode",
          [](B& o) { o.SetPageBreakInsertMode(TdxPageBreakInsertMode::CurrentLine); },
          Action::PageBreakInsertMode),
      BehaviorCase<TdxRichEditEditingOptions>(
          "MergeParagraphsContent",
          [](TdxRichEditEditingOptions& o) { o.SetMergeParagraphsContent(false); },
          Action::MergeParagraphsContent),
      BehaviorCase<TdxRichEditEditingOptions>(
          "MergeUseFirstParagraphStyle",
          [](TdxRichEditEditingOptions& o) { o.SetMergeUseFirstParagraphStyle(false); },
          Action::MergeUseFirstParagraphStyle),
      BehaviorCase<TdxCopyPasteOptions>(
          "InsertOptions",
          [](TdxCopyPasteOptions& o) {
            o.SetInsertOptions(TdxRichEditInsertOptions::KeepSourceFormatting);
          },
          Action::InsertOptions),
      BehaviorCase<TdxCopyPasteOptions>(
          "MaintainDocumentSectionSettings",
          [](TdxCopyPasteOptions& o) { o.SetMaintainDocumentSectionSettings(true); },
          Action::MaintainDocumentSectionSettings),
      BehaviorCase<TdxDataFormatOptions>(
          "AllowHtml", [](TdxDataFormatOptions& o) { o.SetAllowHtml(true); }, Action::AllowHtml),
      BehaviorCase<TdxDataFormatOptions>(
          "AllowPlainText", [](TdxDataFormatOptions& o) { o.SetAllowPlainText(false); },
          Action::AllowPlainText),
      BehaviorCase<TdxDataFormatOptions>(
          "AllowRtf", [](TdxDataFormatOptions& o) { o.SetAllowRtf(false); }, Action::AllowRtf),
      BehaviorCase<TdxHyperlinkOptions>(
          "ModifierKeys", [](TdxHyperlinkOptions& o) { o.SetModifierKeys(0x2000 | 0x4000); },
          Action::ModifierKeys),
      BehaviorCase<TdxHyperlinkOptions>(
          "ShowToolTip", [](TdxHyperlinkOptions& o) { o.SetShowToolTip(false); },
          Action::ShowToolTip),
      BehaviorCase<TdxAutoCorrectOptions>(
          "DetectUrls", [](TdxAutoCorrectOptions& o) { o.SetDetectUrls(false); },
          Action::DetectUrls),
      BehaviorCase<TdxSpellCheckerOptions>(
          "AutoDetectDocumentCulture",
          [](TdxSpellCheckerOptions& o) { o.SetAutoDetectDocumentCulture(false); },
          Action::AutoDetectDocumentCulture),
      BehaviorCase<TdxSpellCheckerOptions>(
          "IgnoreNoProof", [](TdxSpellCheckerOptions& o) { o.SetIgnoreNoProof(true); },
          Action::IgnoreNoProof),
      BehaviorCase<A>(
          "UserName", [](A& o) { o.SetUserName(u"anna"); }, Action::AuthenticationUserName),
      BehaviorCase<A>(
          "Group", [](A& o) { o.SetGroup(u"editors"); }, Action::AuthenticationGroup),
      BehaviorCase<A>(
          "EMail", [](A& o) { o.SetEMail(u"a@b.c"); }, Action::AuthenticationEMail),
      BehaviorCase<A>(
          "Password", [](A& o) { o.SetPassword(u"secret"); }, Action::AuthenticationPassword),
      BehaviorCase<TdxDocumentSearchOptions>(
          "RegExResultMaxGuaranteedLength",
          [](TdxDocumentSearchOptions& o) { o.SetRegExResultMaxGuaranteedLength(256); },
          Action::RegExResultMaxGuaranteedLength),
      BehaviorCase<TdxPrintingOptions>(
          "EnablePageBackgroundOnPrint",
          [](TdxPrintingOptions& o) { o.SetEnablePageBackgroundOnPrint(true); },
          Action::EnablePageBackgroundOnPrint),
      BehaviorCase<TdxPrintingOptions>(
          "UpdateDocVariablesBeforePrint",
          [](TdxPrintingOptions& o) { o.SetUpdateDocVariablesBeforePrint(false); },
          Action::UpdateDocVariablesBeforePrint),
      BehaviorCase<D>(
          "CurrentFileName", [](D& o) { o.SetCurrentFileName(u"a.rtf"); }, Action::CurrentFileName),
      BehaviorCase<D>(
          "CurrentFormat", [](D& o) { o.SetCurrentFormat(TdxRichEditDocumentFormat::Doc); },
          Action::CurrentFormat),
      BehaviorCase<D>(
          "DefaultFileName", [](D& o) { o.SetDefaultFileName(u"b.rtf"); }, Action::DefaultFileName),
      BehaviorCase<D>(
          "DefaultFormat", [](D& o) { o.SetDefaultFormat(TdxRichEditDocumentFormat::Html); },
          Action::DefaultFormat),
  };
}

// Runs each case twice on one object. The first call moves the value off its default and has to
// yield one report; the second stores what is already there and must leave the count at one.
TEST(BehaviorOptionsTest, EachSetterReportsItsActionOnlyForANewValue) {
  for (const BehaviorSetterCase& c : BehaviorSetterCases()) {
    SCOPED_TRACE(c.Name);
    auto options = c.Create();
    ReportLog log(*options);
    c.Change(*options);
    // An assertion rather than an expectation, because the next line reads element 0, which does
    // not exist in an empty list. A failure here leaves the test function, so the cases after it
    // are not run.
    ASSERT_EQ(log.Reports().size(), 1u);
    EXPECT_EQ(log.Reports()[0], Actions{c.Reported});
    c.Change(*options); // the same value again
    EXPECT_EQ(log.Reports().size(), 1u);
  }
}

// Shows that a reset worked without needing a getter in the table: a setter reports just new
// values, so if repeating the change after the reset is reported again, the reset must have
// removed it.
TEST(BehaviorOptionsTest, ResetRestoresEveryChangedValueInOneReport) {
  for (const BehaviorSetterCase& c : BehaviorSetterCases()) {
    // These keep their values over a reset; the editing options reset silently.
    if (c.Reported == Action::AllowOfficeScrolling || c.Reported == Action::AllowTouch ||
        c.Reported == Action::PasteLineBreakSubstitution ||
        c.Reported == Action::MergeParagraphsContent ||
        c.Reported == Action::MergeUseFirstParagraphStyle)
      continue;
    SCOPED_TRACE(c.Name);
    auto options = c.Create();
    c.Change(*options);
    // Attached after the change, so the first entry in the log is the report of the reset itself.
    ReportLog log(*options);
    options->Reset();
    ASSERT_EQ(log.Reports().size(), 1u);
    EXPECT_EQ(log.Reports()[0], Actions{c.Reported});
    // Assigning null acts as a reset. The values are back at their defaults by now, so this second
    // reset finds nothing to change and the count stays at one.
    options->Assign(nullptr); // already at the defaults
    EXPECT_EQ(log.Reports().size(), 1u);
    // This raises the count from 1 to 2. Had the reset reported the action but left the value in
    // place, the setter would see an equal value and the count would stay at 1.
    c.Change(*options); // the change is visible again, so the reset undid it
    EXPECT_EQ(log.Reports().size(), 2u);
  }
}

// Tries the four values on each of the fourteen capabilities and looks at all the queries every
// time, so a query wired to the wrong field shows up either on its own row or as a change in
// another one.
TEST(BehaviorOptionsTest, CapabilityQueriesFollowTheAllowedRule) {
  using B = TdxRichEditBehaviorOptions;
  struct Capability {
    const char* Name;
    // Member pointers let one loop drive all the setter and query pairs. The two pointers of a row
    // must belong to the same capability, as the loop has no other link between them.
    void (B::*Set)(Cap);
    bool (B::*Allowed)() const;
  };
  const Capability capabilities[] = {
      {"Copy", &B::SetCopy, &B::CopyAllowed},
      {"Paste", &B::SetPaste, &B::PasteAllowed},
      {"Drag", &B::SetDrag, &B::DragAllowed},
      {"Drop", &B::SetDrop, &B::DropAllowed},
      {"Cut", &B::SetCut, &B::CutAllowed},
      {"Printing", &B::SetPrinting, &B::PrintingAllowed},
      {"Zooming", &B::SetZooming, &B::ZoomingAllowed},
      {"SaveAs", &B::SetSaveAs, &B::SaveAsAllowed},
      {"Save", &B::SetSave, &B::SaveAllowed},
      {"CreateNew", &B::SetCreateNew, &B::CreateNewAllowed},
      {"Open", &B::SetOpen, &B::OpenAllowed},
      {"ShowPopupMenu", &B::SetShowPopupMenu, &B::ShowPopupMenuAllowed},
      {"OfficeScrolling", &B::SetOfficeScrolling, &B::OfficeScrollingAllowed},
      {"Touch", &B::SetTouch, &B::TouchAllowed},
  };
  // Default counts as allowed just like Enabled, and Hidden as not allowed just like Disabled. The
  // query thus folds four states into two, and a caller that must tell Hidden from Disabled has to
  // read the value itself.
  const std::pair<Cap, bool> rule[] = {
      {Cap::Default, true}, {Cap::Disabled, false}, {Cap::Enabled, true}, {Cap::Hidden, false}};
  for (const Capability& capability : capabilities) {
    SCOPED_TRACE(capability.Name);
    for (auto [value, allowed] : rule) {
      // A new object for each value keeps the other thirteen capabilities at Default, which is why
      // their queries are expected to be true below.
      auto options = Make<B>();
      (options.get()->*capability.Set)(value);
      EXPECT_EQ((options.get()->*capability.Allowed)(), allowed);
      // Every other query reads its own capability.
      for (const Capability& other : capabilities) {
        // Compares addresses, which works because both loops take references into the same array.
        // Iterating by value would make every row look like a different one, and the capability
        // under test would be checked against true as well.
        if (&other != &capability) {
          EXPECT_TRUE((options.get()->*other.Allowed)()) << other.Name;
        }
      }
    }
  }
}

// The minimum is held between 0.1 and the current maximum, the maximum between the current minimum
// and 5.0. Whether a call reports depends on the value after clamping, not on the value passed in.
TEST(BehaviorOptionsTest, ZoomLimitsStayWithinEachOtherAndTheirBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct ZoomCase {
    const char* Name;
    float StartMin, StartMax;
    // Selects which of the two setters receives Value; the other limit is expected to keep its
    // starting value.
    bool SetsMax;
    float Value;
    float ExpectedMin, ExpectedMax;
    // False where the clamped value equals the current one or lies within the tolerance, and where
    // the input is not a number.
    bool Reported;
  };
  // Setting a maximum of 8.0 on 0.1 to 5.0 clamps to 5.0, which is already there, so nothing is
  // reported; 0.5 on 1.0 to 5.0 clamps to 1.0 and is. The tolerance is absolute: 0.10005 against
  // 0.1 differs by 0.00005 and is ignored, while 4.998 against 5.0 differs by 0.002 and is stored,
  // although relative to its limit that is the smaller step. Infinity clamps like any large
  // number, but NaN leaves the limit alone.
  const ZoomCase cases[] = {
      {"max above 500%", 0.1f, 5.0f, true, 8.0f, 0.1f, 5.0f, false},
      {"max below the minimum", 0.1f, 5.0f, true, 0.05f, 0.1f, 0.1f, true},
      {"max below a raised minimum", 1.0f, 5.0f, true, 0.5f, 1.0f, 1.0f, true},
      {"max inside", 0.1f, 5.0f, true, 2.5f, 0.1f, 2.5f, true},
      {"max within tolerance", 0.1f, 5.0f, true, 4.99995f, 0.1f, 5.0f, false},
      {"max just beyond tolerance", 0.1f, 5.0f, true, 4.998f, 0.1f, 4.998f, true},
      {"max infinite", 0.1f, 2.0f, true, inf, 0.1f, 5.0f, true},
      {"max not a number", 0.1f, 2.0f, true, nan, 0.1f, 2.0f, false},
      {"min below 10%", 0.5f, 5.0f, false, 0.01f, 0.1f, 5.0f, true},
      {"min above the maximum", 0.1f, 5.0f, false, 6.0f, 5.0f, 5.0f, true},
      {"min above a lowered maximum", 0.1f, 2.0f, false, 3.0f, 2.0f, 2.0f, true},
      {"min inside", 0.1f, 5.0f, false, 0.75f, 0.75f, 5.0f, true},
      {"min within absolute tolerance", 0.1f, 5.0f, false, 0.10005f, 0.1f, 5.0f, false},
      {"min negative", 0.5f, 5.0f, false, -3.0f, 0.1f, 5.0f, true},
      {"min not a number", 0.5f, 5.0f, false, nan, 0.5f, 5.0f, false},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto options = Make<TdxRichEditBehaviorOptions>();
    // The starting pairs all lie inside the fresh range of 0.1 to 5.0, so neither call is clamped
    // by the other limit. The two assertions below stop the test if the starting state was not
    // reached.
    options->SetMaxZoomFactor(c.StartMax);
    options->SetMinZoomFactor(c.StartMin);
    ASSERT_FLOAT_EQ(options->MinZoomFactor(), c.StartMin);
    ASSERT_FLOAT_EQ(options->MaxZoomFactor(), c.StartMax);
    ReportLog log(*options);
    if (c.SetsMax)
      options->SetMaxZoomFactor(c.Value);
    else
      options->SetMinZoomFactor(c.Value);
    // The comparison is much finer than the setters' tolerance, so for the input 4.99995 it tells
    // a maximum left at 5.0 from one that was overwritten.
    EXPECT_FLOAT_EQ(options->MinZoomFactor(), c.ExpectedMin);
    EXPECT_FLOAT_EQ(options->MaxZoomFactor(), c.ExpectedMax);
    EXPECT_EQ(log.Reports().size(), c.Reported ? 1u : 0u);
  }
}

// Both limits are moved off their defaults, to 4.0 and 4.5, so the reset has to bring back the
// pair and name both actions in a single report.
TEST(BehaviorOptionsTest, ResetBringsBothZoomLimitsBackFromAnyState) {
  auto options = Make<TdxRichEditBehaviorOptions>();
  options->SetMinZoomFactor(4.0f);
  options->SetMaxZoomFactor(4.5f);
  ReportLog log(*options);
  options->Reset();
  EXPECT_FLOAT_EQ(options->MinZoomFactor(), 0.1f);
  EXPECT_FLOAT_EQ(options->MaxZoomFactor(), 5.0f);
  ASSERT_EQ(log.Reports().size(), 1u);
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
  // without them the comma between the actions would split the macro argument. Lists with one
  // action do without.
  EXPECT_EQ(log.Reports()[0], (Actions{Action::MinZoomFactor, Action::MaxZoomFactor}));
}

// Covers three of the actions that the table-driven reset test skips.
TEST(BehaviorOptionsTest, ResetKeepsScrollingTouchAndLineBreakSubstitution) {
  auto options = Make<TdxRichEditBehaviorOptions>();
  options->SetTouch(Cap::Disabled);
  options->SetOfficeScrolling(Cap::Hidden);
  options->SetPasteLineBreakSubstitution(TdxLineBreakSubstitute::Paragraph);
  // A control value: Cut does return to Default, which proves that the reset ran and that the
  // other three were left out of it.
  options->SetCut(Cap::Disabled);
  options->Reset();
  EXPECT_EQ(options->Touch(), Cap::Disabled);
  EXPECT_EQ(options->OfficeScrolling(), Cap::Hidden);
  EXPECT_EQ(options->PasteLineBreakSubstitution(), TdxLineBreakSubstitute::Paragraph);
  EXPECT_EQ(options->Cut(), Cap::Default);
}

// The other half of the skipped cases: the values do go back to their defaults, but a listener
// hears nothing. Code that follows these options through Changed has to read them again after a
// reset.
TEST(BehaviorOptionsTest, EditingResetRestoresDefaultsWithoutReport) {
  auto options = Make<TdxRichEditEditingOptions>();
  options->SetMergeParagraphsContent(false);
  options->SetMergeUseFirstParagraphStyle(false);
  ReportLog log(*options);
  options->Reset();
  EXPECT_TRUE(options->MergeParagraphsContent());
  EXPECT_TRUE(options->MergeUseFirstParagraphStyle());
  EXPECT_TRUE(log.Reports().empty());
}

// The source differs from a fresh object in ten values. Seven arrive in the target and are named
// in the report; touch, scrolling and line break substitution stay as the target had them.
TEST(BehaviorOptionsTest, BehaviorAssignCopiesInOneReportExceptTheKeptThree) {
  auto source = Make<TdxRichEditBehaviorOptions>();
  source->SetDrag(Cap::Disabled);
  source->SetOpen(Cap::Hidden);
  source->SetShowPopupMenu(Cap::Enabled);
  source->SetFontSource(TdxRichEditBaseValueSource::Document);
  source->SetTabMarker(u"»");
  source->SetOvertypeAllowed(false);
  source->SetPageBreakInsertMode(TdxPageBreakInsertMode::CurrentLine);
  source->SetTouch(Cap::Disabled);
  source->SetOfficeScrolling(Cap::Disabled);
  source->SetPasteLineBreakSubstitution(TdxLineBreakSubstitute::Space);

  auto target = Make<TdxRichEditBehaviorOptions>();
  ReportLog log(*target);
  target->Assign(source.get());
  EXPECT_EQ(target->Drag(), Cap::Disabled);
  EXPECT_EQ(target->Open(), Cap::Hidden);
  EXPECT_EQ(target->ShowPopupMenu(), Cap::Enabled);
  EXPECT_EQ(target->FontSource(), TdxRichEditBaseValueSource::Document);
  EXPECT_EQ(target->TabMarker(), u"»");
  EXPECT_FALSE(target->OvertypeAllowed());
  EXPECT_EQ(target->PageBreakInsertMode(), TdxPageBreakInsertMode::CurrentLine);
  // The target was never changed by itself, so the three kept values still read as defaults
  // although the source holds others.
  EXPECT_EQ(target->Touch(), Cap::Default);
  EXPECT_EQ(target->OfficeScrolling(), Cap::Default);
  EXPECT_EQ(target->PasteLineBreakSubstitution(), TdxLineBreakSubstitute::None);
  ASSERT_EQ(log.Reports().size(), 1u);
  // Names just the values that actually changed. Copy, Paste and the others that are equal in both
  // objects do not appear, even though Assign covers them.
  EXPECT_EQ(
      log.Reports()[0],
      (Actions{Action::AllowDrag, Action::AllowOpen, Action::AllowShowPopupMenu, Action::FontSource,
               Action::TabMarker, Action::OvertypeAllowed, Action::PageBreakInsertMode}));
}

// Each zoom limit is clamped by the other one as it stands; copying them in a
// fixed order used to leave the target with a limit the source did not have
// whenever the two ranges did not overlap.
TEST(BehaviorOptionsTest, AssignCopiesZoomLimitsWhateverTheTargetHeld) {
  struct AssignCase {
    float SourceMin, SourceMax, TargetMin, TargetMax;
  };
  // The first two rows need opposite orders. Going from 0.1..0.2 to 2.0..3.0, the maximum must
  // move first, or the new minimum of 2.0 is clamped to 0.2. Going from 2.0..3.0 to 0.1..0.2, the
  // minimum must move first, or the new maximum of 0.2 is clamped to 2.0.
  const AssignCase cases[] = {
      {2.0f, 3.0f, 0.1f, 0.2f}, // source above the target's range
      {0.1f, 0.2f, 2.0f, 3.0f}, // source below it
      {1.0f, 4.0f, 2.0f, 3.0f}, // source around it
      {2.5f, 2.6f, 0.5f, 4.0f}, // source inside it
      {0.3f, 3.0f, 3.0f, 5.0f}, // sharing one end
  };
  for (const AssignCase& c : cases) {
    // The rows have no names, so the trace is put together from the two ranges.
    SCOPED_TRACE(testing::Message() << c.SourceMin << ".." << c.SourceMax << " into " << c.TargetMin
                                    << ".." << c.TargetMax);
    auto source = Make<TdxRichEditBehaviorOptions>();
    // Setting the minimum and then the maximum works from a fresh object, since its maximum of 5.0
    // leaves room for each minimum in the table. The same holds for the target below.
    source->SetMinZoomFactor(c.SourceMin);
    source->SetMaxZoomFactor(c.SourceMax);
    auto target = Make<TdxRichEditBehaviorOptions>();
    target->SetMinZoomFactor(c.TargetMin);
    target->SetMaxZoomFactor(c.TargetMax);
    target->Assign(source.get());
    EXPECT_FLOAT_EQ(target->MinZoomFactor(), c.SourceMin);
    EXPECT_FLOAT_EQ(target->MaxZoomFactor(), c.SourceMax);
  }
}

// Each block takes classes whose Assign does copy. Where a log is attached, all changed values
// have to arrive together in one report.
TEST(BehaviorOptionsTest, FramedAssignCopiesEverythingInOneReport) {
  {
    auto source = Make<TdxAuthenticationOptions>();
    source->SetUserName(u"anna");
    source->SetGroup(u"editors");
    source->SetEMail(u"anna@example.org");
    source->SetPassword(u"pw");
    auto target = Make<TdxAuthenticationOptions>();
    ReportLog log(*target);
    target->Assign(source.get());
    EXPECT_EQ(target->UserName(), u"anna");
    EXPECT_EQ(target->Group(), u"editors");
    EXPECT_EQ(target->EMail(), u"anna@example.org");
    EXPECT_EQ(target->Password(), u"pw");
    ASSERT_EQ(log.Reports().size(), 1u);
    // All four strings were empty in the target and differ in the source, so the single report
    // carries four actions.
    EXPECT_EQ(log.Reports()[0].Count(), 4);
  }
  {
    auto source = Make<TdxDataFormatOptions>();
    source->SetAllowHtml(true);
    source->SetAllowRtf(false);
    auto target = Make<TdxDataFormatOptions>();
    ReportLog log(*target);
    target->Assign(source.get());
    EXPECT_TRUE(target->AllowHtml());
    EXPECT_TRUE(target->AllowPlainText());
    EXPECT_FALSE(target->AllowRtf());
    ASSERT_EQ(log.Reports().size(), 1u);
    // AllowPlainText is true on both sides and so is missing from the report.
    EXPECT_EQ(log.Reports()[0], (Actions{Action::AllowHtml, Action::AllowRtf}));
  }
  {
    auto source = Make<TdxRichEditEditingOptions>();
    source->SetMergeParagraphsContent(false);
    source->SetMergeUseFirstParagraphStyle(false);
    auto target = Make<TdxRichEditEditingOptions>();
    ReportLog log(*target);
    target->Assign(source.get());
    EXPECT_FALSE(target->MergeParagraphsContent());
    EXPECT_FALSE(target->MergeUseFirstParagraphStyle());
    // Assigning does notify for the editing options, unlike their Reset, which changes the values
    // silently.
    EXPECT_EQ(log.Reports().size(), 1u);
  }
  {
    // These two classes are checked for the copied value alone, without a log.
    auto source = Make<TdxSpellCheckerOptions>();
    source->SetIgnoreNoProof(true);
    auto target = Make<TdxSpellCheckerOptions>();
    target->Assign(source.get());
    EXPECT_TRUE(target->IgnoreNoProof());
    auto autoCorrect = Make<TdxAutoCorrectOptions>();
    auto otherAutoCorrect = Make<TdxAutoCorrectOptions>();
    otherAutoCorrect->SetDetectUrls(false);
    autoCorrect->Assign(otherAutoCorrect.get());
    EXPECT_FALSE(autoCorrect->DetectUrls());
  }
}

// Copying from a source goes through two separate reports, the tooltip first and the modifier keys
// second, so a listener can be called while just the first value has been copied. Assigning null
// takes the reset path instead and names both values in one report.
TEST(BehaviorOptionsTest, HyperlinkAssignReportsEachValueOnItsOwn) {
  auto source = Make<TdxHyperlinkOptions>();
  source->SetShowToolTip(false);
  source->SetModifierKeys(0x2000 | 16);
  auto target = Make<TdxHyperlinkOptions>();
  ReportLog log(*target);
  target->Assign(source.get());
  EXPECT_FALSE(target->ShowToolTip());
  EXPECT_EQ(target->ModifierKeys(), 0x2000 | 16);
  ASSERT_EQ(log.Reports().size(), 2u);
  EXPECT_EQ(log.Reports()[0], Actions{Action::ShowToolTip});
  EXPECT_EQ(log.Reports()[1], Actions{Action::ModifierKeys});

  // Empties the log so that the count below starts from zero; otherwise the two reports of the
  // copy would still be in it.
  log.Clear();
  target->Assign(nullptr);
  EXPECT_TRUE(target->ShowToolTip());
  EXPECT_EQ(target->ModifierKeys(), 17);
  ASSERT_EQ(log.Reports().size(), 1u);
  EXPECT_EQ(log.Reports()[0], (Actions{Action::ShowToolTip, Action::ModifierKeys}));
}

// For these classes Assign with a source of the same class takes nothing over, while Assign with
// null restores the defaults.
TEST(BehaviorOptionsTest, UncopiedGroupsOnlyResetOnAssign) {
  {
    auto source = Make<TdxDocumentSaveOptions>();
    source->SetDefaultFormat(TdxRichEditDocumentFormat::Doc);
    source->SetCurrentFileName(u"x.doc");
    auto target = Make<TdxDocumentSaveOptions>();
    // Three different formats make the outcome readable: Doc would mean copied, Rtf would mean
    // reset, and Html, the value expected after the first Assign, means left alone.
    target->SetDefaultFormat(TdxRichEditDocumentFormat::Html);
    ReportLog log(*target);
    target->Assign(source.get());
    EXPECT_EQ(target->DefaultFormat(), TdxRichEditDocumentFormat::Html);
    EXPECT_TRUE(target->CurrentFileName().empty());
    EXPECT_TRUE(log.Reports().empty());
    target->Assign(nullptr);
    EXPECT_EQ(target->DefaultFormat(), TdxRichEditDocumentFormat::Rtf);
    // Just the default format had moved from its default, and its return to Rtf gives the one
    // report.
    EXPECT_EQ(log.Reports().size(), 1u);
  }
  {
    auto source = Make<TdxCopyPasteOptions>();
    source->SetMaintainDocumentSectionSettings(true);
    auto target = Make<TdxCopyPasteOptions>();
    target->Assign(source.get());
    EXPECT_FALSE(target->MaintainDocumentSectionSettings());
  }
  {
    auto source = Make<TdxDocumentSearchOptions>();
    source->SetRegExResultMaxGuaranteedLength(7);
    auto target = Make<TdxDocumentSearchOptions>();
    // The source holds 7, so reading 128 afterwards shows that the number was not copied.
    target->Assign(source.get());
    EXPECT_EQ(target->RegExResultMaxGuaranteedLength(), 128);
  }
  {
    auto source = Make<TdxPrintingOptions>();
    source->SetEnablePageBackgroundOnPrint(true);
    auto target = Make<TdxPrintingOptions>();
    target->Assign(source.get());
    EXPECT_FALSE(target->EnablePageBackgroundOnPrint());
  }
}

// A source of an unrelated option class is neither copied nor treated like null.
TEST(BehaviorOptionsTest, AssignFromAnotherClassChangesNothing) {
  auto autoCorrect = Make<TdxAutoCorrectOptions>();
  auto behavior = Make<TdxRichEditBehaviorOptions>();
  // A value other than the default is needed here: with Cut at Default, an unwanted reset would go
  // unnoticed.
  behavior->SetCut(Cap::Hidden);
  ReportLog log(*behavior);
  behavior->Assign(autoCorrect.get());
  EXPECT_EQ(behavior->Cut(), Cap::Hidden);
  EXPECT_TRUE(log.Reports().empty());
}

// Trimming decides just whether a name counts as blank. A name with other characters is stored as
// given, with its surrounding blanks.
TEST(BehaviorOptionsTest, FileNamesBlankAfterTrimmingAreStoredEmpty) {
  using D = TdxDocumentSaveOptions;
  struct NameCase {
    const char* Name;
    void (D::*Set)(const String&);
    const String& (D::*Get)() const;
  };
  const NameCase names[] = {{"CurrentFileName", &D::SetCurrentFileName, &D::CurrentFileName},
                            {"DefaultFileName", &D::SetDefaultFileName, &D::DefaultFileName}};
  for (const NameCase& n : names) {
    SCOPED_TRACE(n.Name);
    auto options = Make<D>();
    // Traced through one object: three spaces become an empty name, which is already stored, so
    // there is no report. The name with a leading space and a trailing tab is kept unchanged and
    // gives the first report. The string of tab, space and line break characters becomes empty
    // again, which is a change this time and gives the second.
    ReportLog log(*options);
    (options.get()->*n.Set)(u"   ");
    EXPECT_TRUE((options.get()->*n.Get)().empty());
    EXPECT_TRUE(log.Reports().empty());
    (options.get()->*n.Set)(u" a.rtf\t");
    EXPECT_EQ((options.get()->*n.Get)(), u" a.rtf\t");
    (options.get()->*n.Set)(u"\t \r\n");
    EXPECT_TRUE((options.get()->*n.Get)().empty());
    EXPECT_EQ(log.Reports().size(), 2u);
  }
}

// Writes through the interface and reads through the class, then the other way round, to show that
// both work on the same values.
TEST(BehaviorOptionsTest, SaveOptionsInterfaceAndCurrentResets) {
  auto options = Make<TdxDocumentSaveOptions>();
  // A plain pointer that owns nothing here; the unique_ptr in options keeps the object alive while
  // face is used.
  IdxDocumentSaveOptions* face = Supports<IdxDocumentSaveOptions>(options.get());
  ASSERT_NE(face, nullptr);
  // Pins the interface id to a literal, so that an accidental edit of the declaration fails here.
  EXPECT_EQ(IdxDocumentSaveOptions::IID, Guid::Parse("{53F63F26-447E-4841-A8E5-545B47766477}"));
  face->SetCurrentFileName(u"report.docx");
  face->SetCurrentFormat(TdxRichEditDocumentFormat::OpenXml);
  EXPECT_EQ(options->CurrentFileName(), u"report.docx");
  EXPECT_TRUE(options->CanSaveToCurrentFileName());

  ReportLog log(*options);
  // Two separate calls give two reports in call order, whereas a full Reset gathers its changes
  // into one.
  options->ResetCurrentFileName();
  options->ResetCurrentFormat();
  EXPECT_TRUE(face->CurrentFileName().empty());
  EXPECT_EQ(face->CurrentFormat(), TdxRichEditDocumentFormat::Undefined);
  ASSERT_EQ(log.Reports().size(), 2u);
  EXPECT_EQ(log.Reports()[0], Actions{Action::CurrentFileName});
  EXPECT_EQ(log.Reports()[1], Actions{Action::CurrentFormat});
}

} // namespace
} // namespace zendrel

/*
 * Checks the options for formatting marks, rulers, view layouts, tables, bookmarks, range
 * permissions, fields and mail merge. AllProperties is a table whose rows wrap a getter, a setter
 * and two values in callables on the common base class; tests walk it to check defaults, reports,
 * Reset and Assign in the same way for many classes. Behaviour that does not fit a row, such as
 * nested views, the colour cycle, separators and the lifetime of a data source, has tests of its
 * own further down. Where reports are counted, the recorder's list must be empty before the step
 * under test.
 */
#include "engine/options/DisplayOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Construct.h"
#include "tests/engine/options/OptionsRecorder.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;
using Options = TdxRichEditNotificationOptions;

// One property of one option class: its default, another value, and the
// action its setter reports.
struct PropertyCase {
  std::string Name;
  // The class that Create builds, not the base in which the property is declared; PropertiesOf
  // groups the rows by it.
  std::type_index Class;
  std::function<std::unique_ptr<Options>()> Create;
  // The two predicates and the setter downcast their argument, so they may only be given an object
  // of this row's Class.
  std::function<bool(Options&)> HoldsDefault;
  std::function<bool(Options&)> HoldsOther;
  std::function<void(Options&)> SetOther;
  Action Reports;
};

// C is the class to build and has to be named, while V and B, the class that declares the member,
// are deduced from the member pointers. Keeping B apart from C lets
// Prop<TdxDraftViewLayoutOptions> take the members of the shared base VL. type_identity_t keeps
// the two values out of the deduction, so a literal such as 0xFF7F7F7F is converted to V instead
// of clashing with it.
template <class C, class B, class V>
PropertyCase Prop(const char* AName, V (B::*AGet)() const, void (B::*ASet)(V),
                  std::type_identity_t<V> ADefault, std::type_identity_t<V> AOther,
                  Action AReports) {
  // The downcast is valid because Create below makes a C. The member pointer is captured by value,
  // since the row outlives this call.
  auto get = [AGet](Options& o) { return (static_cast<C&>(o).*AGet)(); };
  return {AName,
          typeid(C),
          [] { return std::unique_ptr<Options>(Construct<C>()); },
          [get, ADefault](Options& o) { return get(o) == ADefault; },
          [get, AOther](Options& o) { return get(o) == AOther; },
          [ASet, AOther](Options& o) { (static_cast<C&>(o).*ASet)(AOther); },
          AReports};
}

using FMV = TdxRichEditFormattingMarkVisibility;
using FM = TdxFormattingMarkVisibilityOptions;
using HR = TdxHorizontalRulerOptions;
using VR = TdxVerticalRulerOptions;
using VL = TdxViewLayoutOptionsBase;
using BM = TdxBookmarkOptions;
using RP = TdxRangePermissionOptions;
using FO = TdxFieldOptions;
using UF = TdxUpdateFieldOptions;
using MM = TdxRichEditMailMergeOptions;

// Built once, on the first call, and constant afterwards, which keeps the element addresses handed
// out by PropertiesOf valid. In a row the other value must differ from the default, or the setter
// would have no change to report. A class may have several rows, and the tests that group by class
// treat them as its full set of reporting properties, so a new property needs its row here.
const std::vector<PropertyCase>& AllProperties() {
  static const std::vector<PropertyCase> cases = {
      Prop<TdxSimpleFormattingMarkVisibilityOptions>("simple ParagraphMark", &FM::ParagraphMark,
                                                     &FM::SetParagraphMark, FMV::Auto, FMV::Hidden,
                                                     Action::ParagraphMark),
      Prop<FM>("ParagraphMark", &FM::ParagraphMark, &FM::SetParagraphMark, FMV::Auto, FMV::Visible,
               Action::ParagraphMark),
      Prop<FM>("Space", &FM::Space, &FM::SetSpace, FMV::Auto, FMV::Visible, Action::Space),
      Prop<FM>("HiddenText", &FM::HiddenText, &FM::SetHiddenText, FMV::Auto, FMV::Hidden,
               Action::HiddenText),
      Prop<FM>("ShowHiddenText", &FM::ShowHiddenText, &FM::SetShowHiddenText, false, true,
               Action::ShowHiddenText),
      Prop<FM>("TabCharacter", &FM::TabCharacter, &FM::SetTabCharacter, FMV::Auto, FMV::Visible,
               Action::TabCharacter),
      Prop<FM>("Separator", &FM::Separator, &FM::SetSeparator, FMV::Auto, FMV::Hidden,
               Action::Separator),

      Prop<HR>("horizontal Visibility", &HR::Visibility, &HR::SetVisibility,
               TdxRichEditRulerVisibility::Auto, TdxRichEditRulerVisibility::Hidden,
               Action::Visibility),
      Prop<HR>("ShowTabs", &HR::ShowTabs, &HR::SetShowTabs, true, false, Action::ShowTabs),
      Prop<HR>("ShowLeftIndent", &HR::ShowLeftIndent, &HR::SetShowLeftIndent, true, false,
               Action::ShowLeftIndent),
      Prop<HR>("ShowRightIndent", &HR::ShowRightIndent, &HR::SetShowRightIndent, true, false,
               Action::ShowRightIndent),
      Prop<VR>("vertical Visibility", &VR::Visibility, &VR::SetVisibility,
               TdxRichEditRulerVisibility::Auto, TdxRichEditRulerVisibility::Visible,
               Action::Visibility),

      Prop<TdxDraftViewLayoutOptions>("draft AllowTables", &VL::AllowTablesToExtendIntoMargins,
                                      &VL::SetAllowTablesToExtendIntoMargins, true, false,
                                      Action::AllowTablesToExtendIntoMargins),
      Prop<TdxDraftViewLayoutOptions>("draft MatchIndents",
                                      &VL::MatchHorizontalTableIndentsToTextEdge,
                                      &VL::SetMatchHorizontalTableIndentsToTextEdge, false, true,
                                      Action::MatchHorizontalTableIndentsToTextEdge),
      Prop<TdxPrintLayoutViewLayoutOptions>("print AllowTables",
                                            &VL::AllowTablesToExtendIntoMargins,
                                            &VL::SetAllowTablesToExtendIntoMargins, false, true,
                                            Action::AllowTablesToExtendIntoMargins),
      Prop<TdxPrintLayoutViewLayoutOptions>("print MatchIndents",
                                            &VL::MatchHorizontalTableIndentsToTextEdge,
                                            &VL::SetMatchHorizontalTableIndentsToTextEdge, false,
                                            true, Action::MatchHorizontalTableIndentsToTextEdge),
      Prop<TdxSimpleViewLayoutOptions>("simple AllowTables", &VL::AllowTablesToExtendIntoMargins,
                                       &VL::SetAllowTablesToExtendIntoMargins, true, false,
                                       Action::AllowTablesToExtendIntoMargins),
      Prop<TdxSimpleViewLayoutOptions>("simple MatchIndents",
                                       &VL::MatchHorizontalTableIndentsToTextEdge,
                                       &VL::SetMatchHorizontalTableIndentsToTextEdge, false, true,
                                       Action::MatchHorizontalTableIndentsToTextEdge),

      Prop<TdxTableOptions>("GridLines", &TdxTableOptions::GridLines,
                            &TdxTableOptions::SetGridLines,
                            TdxRichEditTableGridLinesVisibility::Auto,
                            TdxRichEditTableGridLinesVisibility::Visible, Action::GridLines),

      Prop<BM>("bookmark Visibility", &BM::Visibility, &BM::SetVisibility,
               TdxRichEditBookmarkVisibility::Auto, TdxRichEditBookmarkVisibility::Visible,
               Action::BookmarkVisibility),
      Prop<BM>("bookmark Color", &BM::Color, &BM::SetColor, 0xFF7F7F7F, 0xFF0000FF,
               Action::BookmarkColor),
      Prop<BM>("AllowNameResolution", &BM::AllowNameResolution, &BM::SetAllowNameResolution, false,
               true, Action::AllowNameResolution),

      Prop<RP>("permission Visibility", &RP::Visibility, &RP::SetVisibility,
               TdxRichEditRangePermissionVisibility::Auto,
               TdxRichEditRangePermissionVisibility::Hidden, Action::RangePermissionsVisibility),
      Prop<RP>("permission Color", &RP::Color, &RP::SetColor, 0xFF7F7F7F, 0xFF112233,
               Action::RangePermissionsColor),
      Prop<RP>("BracketsColor", &RP::BracketsColor, &RP::SetBracketsColor, 0xFF7F7F7F, 0xFF445566,
               Action::RangePermissionsBracketsColor),
      Prop<RP>("permission HighlightColor", &RP::HighlightColor, &RP::SetHighlightColor, 0xFFFFFED5,
               0xFF778899, Action::RangePermissionsHighlightColor),
      Prop<RP>("HighlightBracketsColor", &RP::HighlightBracketsColor,
               &RP::SetHighlightBracketsColor, 0xFFA4A000, 0xFFAABBCC,
               Action::RangePermissionsHighlightBracketsColor),

      Prop<FO>("HighlightMode", &FO::HighlightMode, &FO::SetHighlightMode,
               TdxFieldsHighlightMode::Auto, TdxFieldsHighlightMode::Always, Action::HighlightMode),
      Prop<FO>("field HighlightColor", &FO::HighlightColor, &FO::SetHighlightColor, 0xFFC0C0C0,
               0xFF00FF00, Action::HighlightColor),
      Prop<FO>("UseCurrentCultureDateTimeFormat", &FO::UseCurrentCultureDateTimeFormat,
               &FO::SetUseCurrentCultureDateTimeFormat, false, true,
               Action::UseCurrentCultureForDateTimeFormatting),
      Prop<FO>("UpdateDocVariablesBeforePrint", &FO::UpdateDocVariablesBeforePrint,
               &FO::SetUpdateDocVariablesBeforePrint, true, false,
               Action::UpdateDocVariablesBeforePrint),
      Prop<FO>("UpdateDocVariablesBeforeCopy", &FO::UpdateDocVariablesBeforeCopy,
               &FO::SetUpdateDocVariablesBeforeCopy, true, false,
               Action::UpdateDocVariablesBeforeCopy),
      Prop<FO>("UpdateFieldsOnPaste", &FO::UpdateFieldsOnPaste, &FO::SetUpdateFieldsOnPaste, true,
               false, Action::UpdateFieldsOnPaste),
      Prop<FO>("ThrowExceptionOnInvalidFormatSwitch", &FO::ThrowExceptionOnInvalidFormatSwitch,
               &FO::SetThrowExceptionOnInvalidFormatSwitch, true, false,
               Action::ThrowExceptionOnInvalidFormatSwitch),

      Prop<UF>("Date", &UF::Date, &UF::SetDate, true, false, Action::Date),
      Prop<UF>("Time", &UF::Time, &UF::SetTime, true, false, Action::Time),

      Prop<MM>("ViewMergedData", &MM::ViewMergedData, &MM::SetViewMergedData, false, true,
               Action::ViewMergedData),
  };
  return cases;
}

// Returns the rows of one class in table order, as pointers into the static table, so nothing is
// copied and nothing needs freeing. The result is empty for a class without rows; callers read
// element 0 and so need a class that has at least one.
std::vector<const PropertyCase*> PropertiesOf(std::type_index AClass) {
  std::vector<const PropertyCase*> result;
  for (const PropertyCase& c : AllProperties())
    if (c.Class == AClass)
      result.push_back(&c);
  return result;
}

TEST(DisplayOptionsTest, EachPropertyHasItsDefaultReportsItsActionAndIsReset) {
  for (const PropertyCase& c : AllProperties()) {
    SCOPED_TRACE(c.Name);
    auto options = c.Create();
    OptionsRecorder recorder(*options);
    EXPECT_TRUE(c.HoldsDefault(*options));

    c.SetOther(*options);
    // The same value again is no change, so Single below still finds one report.
    c.SetOther(*options);
    EXPECT_TRUE(c.HoldsOther(*options));
    EXPECT_EQ(recorder.Single(), Actions{c.Reports});

    options->Reset();
    EXPECT_TRUE(c.HoldsDefault(*options));
    // One report from SetOther and one from the first Reset make two; the second Reset finds the
    // default already in place and adds none.
    EXPECT_EQ(recorder.Reports.size(), 2u);
    options->Reset();
    EXPECT_EQ(recorder.Reports.size(), 2u);
  }
}

// How Assign from an object of the same class behaves.
enum class AssignMode { OneReport, ReportEach, CopiesNothing };

// Assign does not behave alike across the classes, so the expected mode is written down per class.
// TdxFieldOptions has no entry: it copies only part of its properties, which none of the three
// modes describes, and a test of its own covers it.
TEST(DisplayOptionsTest, AssignPerClass) {
  struct Case {
    std::type_index Class;
    AssignMode Mode;
  } cases[] = {
      {typeid(TdxSimpleFormattingMarkVisibilityOptions), AssignMode::CopiesNothing},
      {typeid(FM), AssignMode::CopiesNothing},
      {typeid(HR), AssignMode::ReportEach},
      {typeid(VR), AssignMode::ReportEach},
      {typeid(TdxDraftViewLayoutOptions), AssignMode::ReportEach},
      {typeid(TdxPrintLayoutViewLayoutOptions), AssignMode::ReportEach},
      {typeid(TdxTableOptions), AssignMode::OneReport},
      {typeid(BM), AssignMode::OneReport},
      {typeid(RP), AssignMode::OneReport},
      {typeid(UF), AssignMode::CopiesNothing},
      {typeid(MM), AssignMode::OneReport},
  };
  for (const Case& c : cases) {
    auto properties = PropertiesOf(c.Class);
    // Guards the reads of element 0 that follow: a class listed above with no rows in the table
    // would otherwise index an empty vector.
    ASSERT_FALSE(properties.empty());
    SCOPED_TRACE(properties[0]->Name);
    auto source = properties[0]->Create();
    auto target = properties[0]->Create();
    Actions all;
    for (const PropertyCase* p : properties) {
      p->SetOther(*source);
      all.Include(p->Reports);
    }
    // Attached to a target still at its defaults, while the source holds the other value
    // everywhere, so each property copied by Assign is a real change.
    OptionsRecorder recorder(*target);
    target->Assign(source.get());
    for (const PropertyCase* p : properties)
      EXPECT_EQ(p->HoldsOther(*target), c.Mode != AssignMode::CopiesNothing) << p->Name;
    switch (c.Mode) {
    case AssignMode::OneReport:
      // The changes come merged in one set: the range permissions have five rows, giving one
      // report with five actions.
      EXPECT_EQ(recorder.Single(), all);
      break;
    case AssignMode::ReportEach:
      // Counts the reports, not their content. The horizontal ruler has four rows and so sends
      // four reports, the vertical ruler one.
      EXPECT_EQ(recorder.Reports.size(), properties.size());
      break;
    case AssignMode::CopiesNothing:
      EXPECT_TRUE(recorder.Reports.empty());
      break;
    }
  }
}

TEST(DisplayOptionsTest, AssignNilResetsEveryClassInOneReport) {
  std::vector<std::type_index> classes;
  // Collects each class once, in the order of its first row, since a class may fill several rows.
  for (const PropertyCase& c : AllProperties())
    if (std::find(classes.begin(), classes.end(), c.Class) == classes.end())
      classes.push_back(c.Class);
  for (std::type_index cls : classes) {
    auto properties = PropertiesOf(cls);
    SCOPED_TRACE(properties[0]->Name);
    auto options = properties[0]->Create();
    Actions all;
    for (const PropertyCase* p : properties) {
      p->SetOther(*options);
      all.Include(p->Reports);
    }
    OptionsRecorder recorder(*options);
    options->Assign(nullptr);
    // Nil merges the changes for every class in the table, even for the rulers and the draft and
    // print layouts, which report one by one when assigned from an object.
    EXPECT_EQ(recorder.Single(), all);
    for (const PropertyCase* p : properties)
      EXPECT_TRUE(p->HoldsDefault(*options)) << p->Name;
  }
}

TEST(DisplayOptionsTest, ScrollbarVisibilitiesKeepTheirOrdinals) {
  EXPECT_EQ(static_cast<int>(TdxRichEditScrollbarVisibility::Hidden), 2);
}

TEST(RulerOptionsTest, AVerticalRulerGivesAHorizontalOneOnlyItsVisibility) {
  auto vertical = Construct<TdxVerticalRulerOptions>();
  vertical->SetVisibility(TdxRichEditRulerVisibility::Hidden);
  auto horizontal = Construct<TdxHorizontalRulerOptions>();
  // Set away from its default of true, so that a reset of the horizontal ruler's own properties
  // during Assign would be noticed.
  horizontal->SetShowTabs(false);
  OptionsRecorder recorder(*horizontal);
  horizontal->Assign(vertical.get());
  EXPECT_EQ(horizontal->Visibility(), TdxRichEditRulerVisibility::Hidden);
  EXPECT_FALSE(horizontal->ShowTabs());
  EXPECT_EQ(recorder.Single(), Actions{Action::Visibility});
}

TEST(LayoutOptionsTest, ViewChangesAreReportedAgainAndResetTogether) {
  auto layout = Construct<TdxRichEditLayoutOptions>();
  OptionsRecorder outer(*layout);
  OptionsRecorder view(*layout->PrintLayoutView());
  // The starting values differ by view, which is why the checks after Reset expect false for print
  // layout and true for the simple view.
  EXPECT_TRUE(layout->DraftView()->AllowTablesToExtendIntoMargins());
  EXPECT_FALSE(layout->PrintLayoutView()->AllowTablesToExtendIntoMargins());
  EXPECT_TRUE(layout->SimpleView()->AllowTablesToExtendIntoMargins());

  layout->PrintLayoutView()->SetAllowTablesToExtendIntoMargins(true);
  EXPECT_EQ(view.Single(), Actions{Action::AllowTablesToExtendIntoMargins});
  EXPECT_EQ(outer.Single(), Actions{Action::AllowTablesToExtendIntoMargins});

  layout->DraftView()->SetMatchHorizontalTableIndentsToTextEdge(true);
  layout->SimpleView()->SetAllowTablesToExtendIntoMargins(false);
  outer.Reports.clear();
  layout->Reset();
  // Three properties go back, one in each view, but the set holds two actions, since the print
  // layout and simple views both contribute AllowTablesToExtendIntoMargins.
  EXPECT_EQ(outer.Single(), (Actions{Action::AllowTablesToExtendIntoMargins,
                                     Action::MatchHorizontalTableIndentsToTextEdge}));
  EXPECT_FALSE(layout->PrintLayoutView()->AllowTablesToExtendIntoMargins());
  EXPECT_FALSE(layout->DraftView()->MatchHorizontalTableIndentsToTextEdge());
  EXPECT_TRUE(layout->SimpleView()->AllowTablesToExtendIntoMargins());
}

TEST(LayoutOptionsTest, ViewSettersCopyIntoTheOwnedObjects) {
  auto layout = Construct<TdxRichEditLayoutOptions>();
  auto draft = Construct<TdxDraftViewLayoutOptions>();
  draft->SetAllowTablesToExtendIntoMargins(false);
  TdxDraftViewLayoutOptions* owned = layout->DraftView();
  layout->SetDraftView(draft.get());
  EXPECT_EQ(layout->DraftView(), owned);
  EXPECT_FALSE(owned->AllowTablesToExtendIntoMargins());
  // Another layout object copies nothing: only nil resets.
  auto other = Construct<TdxRichEditLayoutOptions>();
  // The other layout's draft view holds true by default, so a copy would have overwritten the
  // false assigned above.
  layout->Assign(other.get());
  EXPECT_FALSE(owned->AllowTablesToExtendIntoMargins());
  layout->SetDraftView(nullptr);
  EXPECT_TRUE(owned->AllowTablesToExtendIntoMargins());
}

// Each view's setter copies into the object the layout options own; nil
// resets that object.
template <class T>
void ExpectViewAssignedIntoTheOwnedObject(TdxRichEditLayoutOptions& ALayout,
                                          T* (TdxRichEditLayoutOptions::*AGetter)() const,
                                          void (TdxRichEditLayoutOptions::*ASetter)(const T*),
                                          const char* AName) {
  SCOPED_TRACE(AName);
  // Kept to show that the setter fills this object and does not swap it for the argument, which
  // the caller still owns.
  T* owned = (ALayout.*AGetter)();
  auto value = Construct<T>();
  // This property starts as false in all three views, so true is a change whichever view T is.
  // AllowTablesToExtendIntoMargins would not do, as its default differs between the views.
  value->SetMatchHorizontalTableIndentsToTextEdge(true);
  (ALayout.*ASetter)(value.get());
  EXPECT_EQ((ALayout.*AGetter)(), owned);
  EXPECT_TRUE(owned->MatchHorizontalTableIndentsToTextEdge());
  (ALayout.*ASetter)(nullptr);
  EXPECT_FALSE(owned->MatchHorizontalTableIndentsToTextEdge());
}

TEST(LayoutOptionsTest, EveryViewsSetterAssignsIntoItsOwnedObject) {
  using L = TdxRichEditLayoutOptions;
  auto layout = Construct<L>();
  ExpectViewAssignedIntoTheOwnedObject(*layout, &L::DraftView, &L::SetDraftView, "Draft");
  ExpectViewAssignedIntoTheOwnedObject(*layout, &L::PrintLayoutView, &L::SetPrintLayoutView,
                                       "PrintLayout");
  ExpectViewAssignedIntoTheOwnedObject(*layout, &L::SimpleView, &L::SetSimpleView, "Simple");
}

TEST(RangePermissionOptionsTest, GetColorCyclesThroughEightColours) {
  // The eight values differ from one another, so finding the first colour fixes the position in
  // the cycle.
  const TdxAlphaColor cycle[] = {0xFFD5D5FF, 0xFFFFD5FF, 0xFFFFE6D5, 0xFFD5FFFE,
                                 0xFFFFFED5, 0xFFE9E9E9, 0xFFFFD5D5, 0xFFD5FFD5};
  // The position is shared by the whole program: start from wherever it is.
  TdxAlphaColor first = TdxRangePermissionOptions::GetColor();
  size_t start = std::find(std::begin(cycle), std::end(cycle), first) - std::begin(cycle);
  // std::find yields the end when the colour is not in the list, which makes start 8 and stops the
  // test before a meaningless comparison.
  ASSERT_LT(start, 8u);
  // Sixteen further calls cover two turns, so the wrap is crossed wherever the test began. With
  // start 6, k = 1 expects cycle[7] and k = 2 expects cycle[0].
  for (size_t k = 1; k <= 16; ++k)
    EXPECT_EQ(TdxRangePermissionOptions::GetColor(), cycle[(start + k) % 8]) << k;
}

// Besides the highlight colour and mode, UseCurrentCultureDateTimeFormat is copied as well.
// UpdateFieldsOnPaste and ThrowExceptionOnInvalidFormatSwitch are false in the source, yet the
// target keeps its default true for both. Subscribers hear nothing, even about the values that did
// change.
TEST(FieldOptionsTest, AssignCopiesOnlyTheHighlightingAndReportsNothing) {
  auto source = Construct<TdxFieldOptions>();
  source->SetHighlightColor(0xFF00FF00);
  source->SetHighlightMode(TdxFieldsHighlightMode::Never);
  source->SetUseCurrentCultureDateTimeFormat(true);
  source->SetUpdateFieldsOnPaste(false);
  source->SetThrowExceptionOnInvalidFormatSwitch(false);
  auto target = Construct<TdxFieldOptions>();
  OptionsRecorder recorder(*target);
  target->Assign(source.get());
  EXPECT_EQ(target->HighlightColor(), 0xFF00FF00u);
  EXPECT_EQ(target->HighlightMode(), TdxFieldsHighlightMode::Never);
  EXPECT_TRUE(target->UseCurrentCultureDateTimeFormat());
  EXPECT_TRUE(target->UpdateFieldsOnPaste());
  EXPECT_TRUE(target->ThrowExceptionOnInvalidFormatSwitch());
  EXPECT_TRUE(recorder.Reports.empty());
}

TEST(UpdateFieldOptionsTest, CopyFromReportsAndNativeOptionsCarryBothValues) {
  auto source = Construct<TdxUpdateFieldOptions>();
  source->SetTime(false);
  auto native = source->GetNativeOptions();
  EXPECT_TRUE(native->UpdateDateField());
  EXPECT_FALSE(native->UpdateTimeField());

  auto target = Construct<TdxUpdateFieldOptions>();
  OptionsRecorder recorder(*target);
  // CopyFrom is the call that transfers these two values, since Assign between objects of this
  // class copies nothing, as the table in AssignPerClass states. Date is true on both sides, so
  // the report names Time alone.
  target->CopyFrom(source.get());
  EXPECT_FALSE(target->Time());
  EXPECT_EQ(recorder.Single(), Actions{Action::Time});
}

TEST(MailMergeCustomSeparatorsTest, EachSeparatorOnItsOwn) {
  using S = TdxMailMergeCustomSeparators;
  struct Case {
    const char* Name;
    void (S::*Set)(const String&);
    bool (S::*ShouldSerialize)() const;
    void (S::*Reset)();
  } cases[] = {
      {"MaskGroup", &S::SetMaskGroupSeparator, &S::ShouldSerializeMaskGroupSeparator,
       &S::ResetMaskGroupSeparator},
      {"MaskDecimal", &S::SetMaskDecimalSeparator, &S::ShouldSerializeMaskDecimalSeparator,
       &S::ResetMaskDecimalSeparator},
      {"FieldResultGroup", &S::SetFieldResultGroupSeparator,
       &S::ShouldSerializeFieldResultGroupSeparator, &S::ResetFieldResultGroupSeparator},
      {"FieldResultDecimal", &S::SetFieldResultDecimalSeparator,
       &S::ShouldSerializeFieldResultDecimalSeparator, &S::ResetFieldResultDecimalSeparator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    S separators;
    EXPECT_TRUE(separators.IsEmpty());
    (separators.*c.Set)(u",");
    EXPECT_FALSE(separators.IsEmpty());
    // Exactly one of the four queries may answer true, the one for the separator just set. Name is
    // compared as a pointer, which is enough because both sides are entries of the same array.
    for (const Case& other : cases)
      EXPECT_EQ((separators.*other.ShouldSerialize)(), other.Name == c.Name) << other.Name;
    (separators.*c.Reset)();
    EXPECT_TRUE(separators.IsEmpty());
  }
}

TEST(MailMergeCustomSeparatorsTest, ConstructorOrderAssignAndClear) {
  // Four different strings, so that a swapped constructor argument is caught: the order is mask
  // group, mask decimal, field result group, field result decimal.
  TdxMailMergeCustomSeparators source(u"mg", u"md", u"rg", u"rd");
  EXPECT_EQ(source.MaskGroupSeparator(), u"mg");
  EXPECT_EQ(source.MaskDecimalSeparator(), u"md");
  EXPECT_EQ(source.FieldResultGroupSeparator(), u"rg");
  EXPECT_EQ(source.FieldResultDecimalSeparator(), u"rd");

  TdxMailMergeCustomSeparators target;
  target.Assign(&source);
  EXPECT_EQ(target.FieldResultDecimalSeparator(), u"rd");
  EXPECT_EQ(target.MaskGroupSeparator(), u"mg");
  // Nil is ignored here and the values stay, unlike Assign(nullptr) on the notification options,
  // which resets them; Clear is the call that empties.
  target.Assign(nullptr);
  EXPECT_EQ(target.MaskDecimalSeparator(), u"md");
  target.Clear();
  EXPECT_TRUE(target.IsEmpty());
}

class MailMergeOptionsTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxRichEditMailMergeOptions> FOptions = Construct<TdxRichEditMailMergeOptions>();
  // Declared after FOptions because it binds to that object while the fixture is built, and is
  // then destroyed before it.
  OptionsRecorder FRecorder{*FOptions};
};

TEST_F(MailMergeOptionsTest, DataSourceReportsRealChangesOnly) {
  Component first, second;
  FOptions->SetDataSource(&first);
  FOptions->SetDataSource(&first);
  FOptions->SetDataSource(&second);
  FOptions->SetDataSource(nullptr);
  // Nil to first, first to second and second to nil are the three changes; the repeated first is
  // not one.
  EXPECT_EQ(FRecorder.Reports, std::vector<Actions>(3, Actions{Action::DataSource}));
  // KeepLastParagraph is stored without a report.
  FOptions->SetKeepLastParagraph(true);
  EXPECT_TRUE(FOptions->KeepLastParagraph());
  EXPECT_EQ(FRecorder.Reports.size(), 3u);
}

TEST_F(MailMergeOptionsTest, ADestroyedDataSourceIsForgotten) {
  auto copy = Construct<TdxRichEditMailMergeOptions>();
  auto component = std::make_unique<Component>();
  Component other;
  // Gives the component two holders, one through the setter and one through Assign, so its
  // destruction must clear both.
  FOptions->SetDataSource(component.get());
  copy->Assign(FOptions.get());
  // Moving away and back makes FOptions drop its watch and take it up again; without a renewed
  // watch its pointer would dangle once the component is destroyed below.
  FOptions->SetDataSource(&other);
  FOptions->SetDataSource(component.get());
  FRecorder.Reports.clear();

  component.reset();
  EXPECT_EQ(FOptions->DataSource(), nullptr);
  EXPECT_EQ(copy->DataSource(), nullptr);
  EXPECT_EQ(FRecorder.Single(), Actions{Action::DataSource});
}

// The data source is cleared inside the component's destructor: a subscriber
// that raises there must neither end the program nor keep other holders from
// forgetting the component.
TEST_F(MailMergeOptionsTest, ASubscriberRaisingWhileTheDataSourceDiesIsContained) {
  auto component = std::make_unique<Component>();
  auto other = Construct<TdxRichEditMailMergeOptions>();
  FOptions->SetDataSource(component.get());
  other->SetDataSource(component.get());
  // Added after SetDataSource, whose own change report would otherwise reach the throwing handler
  // before the component dies.
  FOptions->Changed().Add([](void*, const TdxRichEditNotificationOptionsChangedArgs&) {
    throw std::runtime_error("subscriber failed");
  });
  // A destructor is noexcept by default, so an exception leaving it would call std::terminate.
  // Reaching the checks below is therefore part of the proof, along with the second holder having
  // let go.
  component.reset();
  EXPECT_EQ(FOptions->DataSource(), nullptr);
  EXPECT_EQ(other->DataSource(), nullptr);
}

// The watch ends with the options: a component that outlives them must not
// call into freed options when it is destroyed.
TEST(MailMergeOptionsLifetimeTest, OptionsFreedBeforeTheirDataSource) {
  Component component;
  auto options = Construct<TdxRichEditMailMergeOptions>();
  options->SetDataSource(&component);
  options.reset();
  // An empty handler list shows that the options removed their subscription; a leftover handler
  // would point into freed memory. The component is still alive at this point, so the list can be
  // read.
  EXPECT_TRUE(component.Destroying().Empty());
}

TEST_F(MailMergeOptionsTest, AssignCopiesEverythingInOneReportAndResetClears) {
  Component component;
  auto source = Construct<TdxRichEditMailMergeOptions>();
  source->SetDataSource(&component);
  source->SetViewMergedData(true);
  source->SetKeepLastParagraph(true);
  source->CustomSeparators()->SetMaskGroupSeparator(u" ");

  FOptions->Assign(source.get());
  // KeepLastParagraph and the separator are copied too but have no action in the report, so a
  // subscriber cannot learn of them from this event.
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::DataSource, Action::ViewMergedData}));
  EXPECT_EQ(FOptions->DataSource(), &component);
  EXPECT_TRUE(FOptions->KeepLastParagraph());
  // Each options object keeps its own separators object and Assign copies the text into it, so the
  // two sides do not share one.
  EXPECT_NE(FOptions->CustomSeparators(), source->CustomSeparators());
  EXPECT_EQ(FOptions->CustomSeparators()->MaskGroupSeparator(), u" ");

  FOptions->Reset();
  EXPECT_EQ(FOptions->DataSource(), nullptr);
  EXPECT_FALSE(FOptions->KeepLastParagraph());
  EXPECT_TRUE(FOptions->CustomSeparators()->IsEmpty());
  ASSERT_EQ(FRecorder.Reports.size(), 2u);
  EXPECT_EQ(FRecorder.Reports[1], (Actions{Action::DataSource, Action::ViewMergedData}));
  EXPECT_EQ(component.Destroying().Count(), 1); // only the source still watches
}

} // namespace
} // namespace zendrel

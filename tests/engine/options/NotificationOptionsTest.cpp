/*
 * Exercises the change notification that option classes inherit: setters record actions, a batch
 * holds them back, and the outermost end of the batch sends them as one set. Reset and Assign use
 * the same mechanism, so the tests also check what is reported when a reset or a subscriber throws
 * in the middle. Small test classes add a nested object, a reset that fails on demand and a class
 * with nothing to copy. The last tests leave notifications aside and cover the capability queries
 * and the tolerant comparison of floats.
 */
#include "engine/options/NotificationOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Construct.h"
#include "tests/engine/options/OptionsRecorder.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;
using Capability = TdxDocumentCapability;

// An aggregate that owns one capabilities object and re-reports its changes.
class TestAggregate : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Valid only once CreateInnerOptions has run. The tests never call that hook themselves and use
  // Inner() on an object fresh from Construct.
  TdxCustomDocumentCapabilitiesOptions& Inner() { return *FInner; }

protected:
  void CreateInnerOptions() override { FInner = Construct<TdxCustomDocumentCapabilitiesOptions>(); }
  // Depends on CreateInnerOptions having run first, because it would otherwise pass on a null
  // pointer. This subscription is what carries nested changes to the aggregate's own subscribers.
  void SubscribeInnerOptions() override { SubscribeInner(FInner.get()); }
  void DoReset() override { DoResetInner(*FInner); }

private:
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> FInner;
};

// A capabilities object whose reset can be made to fail half-way.
class TestFailingReset : public TdxCustomDocumentCapabilitiesOptions {
public:
  using TdxCustomDocumentCapabilitiesOptions::TdxCustomDocumentCapabilitiesOptions;

  bool FailReset = false;

protected:
  // Restores the defaults before throwing, so the changed values are already recorded when the
  // error leaves. That lets a test see whether they are still reported.
  void DoReset() override {
    TdxCustomDocumentCapabilitiesOptions::DoReset();
    if (FailReset)
      throw std::runtime_error("reset failed");
  }
};

// Shares nothing with the capabilities class except the notification base, which makes it
// acceptable to Assign but leaves nothing to take from it.
class TestUnrelated : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;
};

class NotificationOptionsTest : public ::testing::Test {
protected:
  // Must stay declared before FRecorder, whose initializer dereferences it; members are
  // initialized in the order of declaration.
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> FOptions =
      Construct<TdxCustomDocumentCapabilitiesOptions>();
  OptionsRecorder FRecorder{*FOptions};
};

// The first write equals the initial value and the second Undo write repeats the one before it, so
// four writes give two reports.
TEST_F(NotificationOptionsTest, SettersReportOnlyRealChanges) {
  FOptions->SetParagraphs(Capability::Default);
  EXPECT_TRUE(FRecorder.Reports.empty());

  FOptions->SetParagraphs(Capability::Hidden);
  FOptions->SetUndo(Capability::Disabled);
  FOptions->SetUndo(Capability::Disabled);
  ASSERT_EQ(FRecorder.Reports.size(), 2u);
  EXPECT_EQ(FRecorder.Reports[0], Actions{Action::Paragraphs});
  EXPECT_EQ(FRecorder.Reports[1], Actions{Action::Undo});
  EXPECT_EQ(FRecorder.Senders[0], FOptions.get());
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Hidden);
  EXPECT_EQ(FOptions->Undo(), Capability::Disabled);
}

TEST_F(NotificationOptionsTest, OneBatchGivesOneReport) {
  FOptions->BeginUpdate();
  FOptions->SetParagraphs(Capability::Hidden);
  FOptions->SetUndo(Capability::Enabled);
  EXPECT_TRUE(FRecorder.Reports.empty());
  FOptions->EndUpdate();
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));

  // An empty batch reports nothing.
  FOptions->BeginUpdate();
  FOptions->EndUpdate();
  EXPECT_EQ(FRecorder.Reports.size(), 1u);
}

// The inner EndUpdate only lowers the nesting level. A change made after it but still inside the
// outer batch joins the same set as the one made before.
TEST_F(NotificationOptionsTest, NestedBatchesReportAtTheOutermostEnd) {
  FOptions->BeginUpdate();
  FOptions->BeginUpdate();
  FOptions->SetParagraphs(Capability::Hidden);
  FOptions->EndUpdate();
  EXPECT_TRUE(FRecorder.Reports.empty());
  FOptions->SetUndo(Capability::Hidden);
  FOptions->EndUpdate();
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));
}

// Cancelling releases the lock without sending anything, but it neither restores the old value nor
// forgets the action. Paragraphs therefore travels with the next report, which the Undo write
// triggers.
TEST_F(NotificationOptionsTest, CancelUpdateKeepsThePendingChangesForTheNextReport) {
  FOptions->BeginUpdate();
  FOptions->SetParagraphs(Capability::Hidden);
  FOptions->CancelUpdate();
  EXPECT_TRUE(FRecorder.Reports.empty());

  FOptions->SetUndo(Capability::Hidden);
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));
}

// A change without a subscriber does not become pending, unlike one whose batch was cancelled. The
// late recorder hears of Undo alone, although Paragraphs also differs from its default by then.
TEST(NotificationOptionsNoSubscriberTest, ChangesNobodyHearsAreDropped) {
  auto options = Construct<TdxCustomDocumentCapabilitiesOptions>();
  options->SetParagraphs(Capability::Hidden);
  OptionsRecorder late(*options);
  options->SetUndo(Capability::Hidden);
  EXPECT_EQ(late.Single(), Actions{Action::Undo});
}

TEST_F(NotificationOptionsTest, ResetReportsTheChangedDefaultsOnce) {
  FOptions->Reset();
  EXPECT_TRUE(FRecorder.Reports.empty());

  // The cancelled batch moves both values off their defaults without a report, so the one that
  // Single() reads below can only come from Reset.
  FOptions->BeginUpdate();
  FOptions->SetParagraphs(Capability::Hidden);
  FOptions->SetUndo(Capability::Disabled);
  FOptions->CancelUpdate();
  FOptions->Reset();
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Default);
  EXPECT_EQ(FOptions->Undo(), Capability::Default);
}

// Report one is the SetParagraphs write, report two the default restored before the throw. Report
// three shows that no lock level was left behind: with one still held, the Undo write would stay
// pending and the count would remain two.
TEST(NotificationOptionsResetTest, AFailingResetStillEndsItsBatch) {
  auto options = Construct<TestFailingReset>();
  OptionsRecorder recorder(*options);
  options->SetParagraphs(Capability::Hidden);
  options->FailReset = true;
  EXPECT_THROW(options->Reset(), std::runtime_error);
  // The lock is released: the reset value went out, and later changes report at once.
  ASSERT_EQ(recorder.Reports.size(), 2u);
  EXPECT_EQ(recorder.Reports[1], Actions{Action::Paragraphs});
  options->SetUndo(Capability::Hidden);
  EXPECT_EQ(recorder.Reports.size(), 3u);
}

TEST_F(NotificationOptionsTest, AssignCopiesInOneReportAndNilResets) {
  auto source = Construct<TdxCustomDocumentCapabilitiesOptions>();
  source->SetParagraphs(Capability::Disabled);
  source->SetUndo(Capability::Hidden);
  FOptions->Assign(source.get());
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Disabled);
  EXPECT_EQ(FOptions->Undo(), Capability::Hidden);

  // Cleared so that the next check counts only what the null assignment sends.
  FRecorder.Reports.clear();
  FOptions->Assign(nullptr);
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::Undo}));
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Default);
  EXPECT_EQ(FOptions->Undo(), Capability::Default);
}

// A source that is not null but has no matching settings must not fall into the null path; Undo
// would then go back to Default.
TEST_F(NotificationOptionsTest, AssignFromAnUnrelatedClassChangesNothing) {
  FOptions->SetUndo(Capability::Hidden);
  FRecorder.Reports.clear();
  auto unrelated = Construct<TestUnrelated>();
  FOptions->Assign(unrelated.get());
  EXPECT_TRUE(FRecorder.Reports.empty());
  EXPECT_EQ(FOptions->Undo(), Capability::Hidden);
}

// The fixture's recorder subscribed first, so it hears the Paragraphs report before the second
// subscriber throws. Pending actions are dropped only after a delivery that succeeds; hence the
// recorder gets Paragraphs twice, alone and then together with Undo.
TEST_F(NotificationOptionsTest, ASubscriberThatRaisesLeavesThePendingChanges) {
  bool fail = true;
  FOptions->Changed().Add([&](void*, const TdxRichEditNotificationOptionsChangedArgs&) {
    if (fail)
      throw std::runtime_error("subscriber failed");
  });
  EXPECT_THROW(FOptions->SetParagraphs(Capability::Hidden), std::runtime_error);
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Hidden);

  fail = false;
  FOptions->SetUndo(Capability::Hidden);
  ASSERT_EQ(FRecorder.Reports.size(), 2u);
  EXPECT_EQ(FRecorder.Reports[1], (Actions{Action::Paragraphs, Action::Undo}));
}

// The report at the end of Reset and Assign comes from a scope guard; a
// subscriber raising there must reach the caller, not end the program.
TEST_F(NotificationOptionsTest, ASubscriberThatRaisesAtTheEndOfABatchReachesTheCaller) {
  FOptions->Changed().Add([](void*, const TdxRichEditNotificationOptionsChangedArgs&) {
    throw std::runtime_error("subscriber failed");
  });
  auto source = Construct<TdxCustomDocumentCapabilitiesOptions>();
  source->SetUndo(Capability::Hidden);
  EXPECT_THROW(FOptions->Assign(source.get()), std::runtime_error);
  // The error concerns the delivery alone: the values were copied before it and are not rolled
  // back. The reset below follows the same rule.
  EXPECT_EQ(FOptions->Undo(), Capability::Hidden);
  EXPECT_THROW(FOptions->Reset(), std::runtime_error);
  EXPECT_EQ(FOptions->Undo(), Capability::Default);

  // A failing reset with a failing subscriber: the reset's error wins and the lock is released.
  auto failing = Construct<TestFailingReset>();
  failing->Changed().Add([](void*, const TdxRichEditNotificationOptionsChangedArgs&) {
    throw std::logic_error("subscriber failed");
  });
  // The cancelled batch changes Undo without calling the throwing subscriber, which gives the
  // following reset something to restore and report.
  failing->BeginUpdate();
  failing->SetUndo(Capability::Hidden);
  failing->CancelUpdate();
  failing->FailReset = true;
  // The two errors have unrelated standard types, so this check can tell which one arrived. The
  // subscriber's logic_error has to be swallowed while the reset's error is on its way, because a
  // second exception escaping from a destructor during unwinding ends the program.
  EXPECT_THROW(failing->Reset(), std::runtime_error);
  EXPECT_THROW(failing->SetParagraphs(Capability::Hidden), std::logic_error);
}

TEST(NotificationOptionsNestedTest, TheAggregateReportsNestedChangesAgainUnderItsOwnLock) {
  auto aggregate = Construct<TestAggregate>();
  OptionsRecorder outer(*aggregate);
  OptionsRecorder inner(aggregate->Inner());

  aggregate->Inner().SetUndo(Capability::Hidden);
  EXPECT_EQ(inner.Single(), Actions{Action::Undo});
  EXPECT_EQ(outer.Single(), Actions{Action::Undo});
  EXPECT_EQ(outer.Senders[0], aggregate.get());

  // The lock belongs to the aggregate alone. The nested object still reports at once, giving its
  // second report, while the outer count stays at one until EndUpdate.
  aggregate->BeginUpdate();
  aggregate->Inner().SetParagraphs(Capability::Hidden);
  EXPECT_EQ(inner.Reports.size(), 2u);
  EXPECT_EQ(outer.Reports.size(), 1u);
  aggregate->EndUpdate();
  ASSERT_EQ(outer.Reports.size(), 2u);
  EXPECT_EQ(outer.Reports[1], Actions{Action::Paragraphs});

  // The aggregate's reset re-defaults the nested object in one report.
  aggregate->Reset();
  ASSERT_EQ(outer.Reports.size(), 3u);
  EXPECT_EQ(outer.Reports[2], (Actions{Action::Paragraphs, Action::Undo}));
  EXPECT_EQ(aggregate->Inner().Undo(), Capability::Default);
}

// Fixes the number behind Hidden, so inserting or reordering enumerators ahead of it makes this
// test fail.
TEST(DocumentCapabilityTest, CapabilitiesKeepTheirOrdinals) {
  EXPECT_EQ(static_cast<int>(TdxDocumentCapability::Hidden), 3);
}

TEST(DocumentCapabilityTest, DefaultAndEnabledAreAllowed) {
  struct Case {
    Capability Value;
    bool Allowed;
  } cases[] = {{Capability::Default, true},
               {Capability::Disabled, false},
               {Capability::Enabled, true},
               {Capability::Hidden, false}};
  auto options = Construct<TdxCustomDocumentCapabilitiesOptions>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Value));
    EXPECT_EQ(IsCapabilityAllowed(c.Value), c.Allowed);
    options->SetParagraphs(c.Value);
    options->SetUndo(c.Value);
    EXPECT_EQ(options->ParagraphsAllowed(), c.Allowed);
    EXPECT_EQ(options->UndoAllowed(), c.Allowed);
  }
}

// These queries return false on a newly built base object, where Paragraphs and Undo count as
// allowed by default. The difference is deliberate in the table: a feature the class holds no
// setting for is refused.
TEST(DocumentCapabilityTest, BaseCapabilitiesRefuseTheFeaturesTheyDoNotHold) {
  using Query = bool (TdxCustomDocumentCapabilitiesOptions::*)() const;
  using C = TdxCustomDocumentCapabilitiesOptions;
  const Query refused[] = {&C::BookmarksAllowed,
                           &C::CharacterFormattingAllowed,
                           &C::CharacterStyleAllowed,
                           &C::EndNotesAllowed,
                           &C::FieldsAllowed,
                           &C::FloatingObjectsAllowed,
                           &C::FootNotesAllowed,
                           &C::HeadersFootersAllowed,
                           &C::HyperlinksAllowed,
                           &C::InlinePicturesAllowed,
                           &C::ParagraphFormattingAllowed,
                           &C::ParagraphFramesAllowed,
                           &C::ParagraphStyleAllowed,
                           &C::ParagraphTabsAllowed,
                           &C::SectionsAllowed,
                           &C::TableCellStyleAllowed,
                           &C::TablesAllowed,
                           &C::TableStyleAllowed,
                           &C::TabSymbolAllowed};
  auto options = Construct<TdxCustomDocumentCapabilitiesOptions>();
  int index = 0;
  for (Query query : refused) {
    // A member pointer prints no useful name, so the message gives the position counted from 0;
    // query 3, for example, is EndNotesAllowed.
    EXPECT_FALSE(((*options).*query)()) << "query " << index;
    ++index;
  }
}

// At 1000 a difference of 0.09 passes and 0.2 does not, while at 5 a difference of 0.001 is
// already too much, so the limit grows with the values. Next to zero a purely relative limit would
// shrink to nothing; the floor lets 0.00005 pass and still refuses 0.0002.
TEST(SameSingleValueTest, ToleranceIsRelativeToTheSmallerMagnitudeWithAFloor) {
  struct Case {
    float A, B;
    bool Same;
  } cases[] = {
      {5.0f, 4.99995f, true}, {5.0f, 4.999f, false},     {0.0f, 0.00005f, true},
      {0.0f, 0.0002f, false}, {1000.0f, 1000.09f, true}, {1000.0f, 1000.2f, false},
      {-1.0f, 1.0f, false},   {0.1f, 0.1f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameSingleValue(c.A, c.B), c.Same) << c.A << " vs " << c.B;
    // The swapped call must agree, which holds as long as the limit comes from the smaller
    // magnitude and not from the first argument.
    EXPECT_EQ(SameSingleValue(c.B, c.A), c.Same) << c.B << " vs " << c.A;
  }
}

} // namespace
} // namespace zendrel

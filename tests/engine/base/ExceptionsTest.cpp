/*
 * Checks the routines that raise engine errors by catching what they throw, and the message tables
 * their texts come from. A text is looked up when the error is raised, so replacing a string
 * changes the next error. Replaced strings and registered tables are shared by the whole process,
 * so the tests that touch them put them back.
 */
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include "tests/engine/TestErrors.h"
#include <set>
#include <string>

#include "engine/base/Messages.h"

namespace zendrel {
namespace {

TEST(EngineExceptionsTest, RaiseRoutinesFormatTheirMessages) {
  EXPECT_EQ(MessageOf([] { RaiseInvalidArgumentInt(u"Index", -1); }),
            u"'-1' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([] { RaiseInvalidArgumentObject(u"Value", nullptr); }),
            u"'nil' is not a valid value for 'Value'");
  EXPECT_EQ(MessageOf([] { RaiseInvalidArgumentSize(u"OriginalSize", 0, 5); }),
            u"'(cx: 0, cy: 5)' is not a valid value for 'OriginalSize'");
  EXPECT_EQ(MessageOf([] { RaiseInternalError(); }), u"An internal error occurred");
  EXPECT_EQ(MessageOf([] { RaiseUnsupportedFormat(); }), u"File format is not supported");
}

// A broken invariant names the caller's file and line, not the raise
// routine's, and users still see the message table's text only.
TEST(EngineExceptionsTest, InternalErrorKeepsTheCallersLocationApartFromTheMessage) {
  // Names the line of the raise call two lines further down, so nothing may be inserted between
  // them.
  const uint32_t raiseLine = __LINE__ + 2;
  try {
    RaiseInternalError();
  } catch (const TdxInternalException& e) {
    EXPECT_EQ(e.Message(), u"An internal error occurred");
    EXPECT_STREQ(e.what(), "An internal error occurred");
    EXPECT_STREQ(e.Location().file_name(), __FILE__);
    EXPECT_EQ(e.Location().line(), raiseLine);
  }
  // A directly built exception records the place of its construction; the next check counts one
  // line back and must stay right below.
  const TdxInternalException constructed;
  EXPECT_EQ(constructed.Location().line(), static_cast<uint32_t>(__LINE__ - 1));
  EXPECT_STREQ(constructed.Location().file_name(), __FILE__);
}

TEST(EngineExceptionsTest, OtherRaisesUseThePlatformClasses) {
  try {
    RaiseNotImplemented(u"Copy");
    // Reached only if the routine returns, which would otherwise pass unnoticed.
    FAIL();
  } catch (const ENotImplemented& e) {
    EXPECT_EQ(e.Message(), u"Method Copy is not implemented");
  }
  try {
    RaiseNotImplemented();
    FAIL();
  } catch (const ENotImplemented& e) {
    EXPECT_EQ(e.Message(), u"Not implemented");
  }
  EXPECT_THROW(RaiseInvalidOperation(u"x"), EInvalidOperation);
  // Exceptions built without a message carry their own default texts, which differ from those of
  // the raise routines: "Internal error!" here against "An internal error occurred" there.
  EXPECT_EQ(TdxNotImplementedException().Message(), u"Not implemented!");
  EXPECT_EQ(TdxInternalException().Message(), u"Internal error!");
  EdxRichEditArgumentException invalid(u"Invalid RTF file");
  // Read through the base class to show that a handler for EdxRichEditException also gets argument
  // errors with their text intact.
  const EdxRichEditException& base = invalid;
  EXPECT_EQ(base.Message(), u"Invalid RTF file");
}

TEST(EngineExceptionsTest, ReplacedMessageTextAppearsAtTheNextRaise) {
  SetResString(sdxRichEditExceptionThrowInternalException, u"Interner Fehler");
  EXPECT_EQ(MessageOf([] { RaiseInternalError(); }), u"Interner Fehler");
  // Without the reset, later tests in this process would see the replaced text.
  ResetResString(sdxRichEditExceptionThrowInternalException);
  EXPECT_EQ(MessageOf([] { RaiseInternalError(); }), u"An internal error occurred");
}

TEST(EngineMessagesTest, TablesHoldEveryMessageOnce) {
  // The two sizes add up to the 107 strings expected after registration, so a new message changes
  // both numbers.
  EXPECT_EQ(RichEditGeneralMessages().size(), 39u);
  EXPECT_EQ(RichEditExceptionMessages().size(), 68u);
  // One set serves both tables, so a name used once in each also fails.
  std::set<std::string> names;
  for (const auto* table : {&RichEditGeneralMessages(), &RichEditExceptionMessages()})
    for (const ResourceString* id : *table) {
      EXPECT_TRUE(names.insert(id->Name).second) << id->Name;
      EXPECT_NE(id->DefaultText[0], u'\0') << id->Name;
    }
  EXPECT_EQ(GetResString(sdxRichEditMsg_EncryptedFile),
            GetResString(sdxRichEditExceptionEncryptedFile));
  EXPECT_EQ(GetResString(sdxRichEditUnitsInches), u"\"");
  EXPECT_EQ(GetResString(sdxRichEditExceptionMissingOperator), u"!Missing operator.");
}

TEST(EngineMessagesTest, RegistrationIsCounted) {
  // Two registrations need two removals: the table is still listed only once, survives the first
  // removal and is gone after the second.
  InitializeRichEditMessages();
  InitializeRichEditMessages();
  EXPECT_EQ(RegisteredResStrings(dxRichEditProductKey).size(), 107u);
  FinalizeRichEditMessages();
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditMsg_Loading"), &sdxRichEditMsg_Loading);
  FinalizeRichEditMessages();
  EXPECT_EQ(FindResString(dxRichEditProductKey, "sdxRichEditMsg_Loading"), nullptr);
}

} // namespace
} // namespace zendrel

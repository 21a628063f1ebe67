// Shared by the importer- and exporter-options tests: records every change
// notification of an option object, and runs tables of setter cases.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/options/NotificationOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class ChangeRecorder {
public:
  explicit ChangeRecorder(TdxRichEditNotificationOptions& AOptions) {
    AOptions.Changed().Add([this](void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
      Reports.push_back(AArgs.Actions());
    });
  }
  std::vector<TdxRichEditOptionsActions> Reports;
};

// One setter of one class: the change, and the one notification it must give
// (none when Expected is empty). Applying it a second time reports nothing.
struct SetterCase {
  const char* Name;
  std::function<void()> Run;
};

template <class T>
SetterCase MakeSetterCase(const char* AName, std::function<void(T&)> AChange,
                          TdxRichEditOptionsActions AExpected) {
  return {AName, [AChange, AExpected] {
            auto options = Construct<T>();
            ChangeRecorder recorder(*options);
            AChange(*options);
            std::vector<TdxRichEditOptionsActions> expected;
            if (!AExpected.Empty())
              expected.push_back(AExpected);
            EXPECT_EQ(recorder.Reports, expected);
            AChange(*options);
            EXPECT_EQ(recorder.Reports, expected) << "a second, equal write reported";
          }};
}

inline void RunSetterCases(const std::vector<SetterCase>& ACases) {
  for (const SetterCase& c : ACases) {
    SCOPED_TRACE(c.Name);
    c.Run();
  }
}

// The lookup of an aggregate of importer or exporter options: each format
// finds its object; Undefined and values outside the enumeration find
// nothing; the objects of the formats without a reader or writer answer
// Format with "Not implemented".
template <class Aggregate>
void ExpectFormatLookup(const Aggregate& AOptions) {
  using Format = TdxRichEditDocumentFormat;
  EXPECT_EQ(AOptions.GetOptions(Format::Undefined), nullptr);
  EXPECT_EQ(AOptions.GetOptions(static_cast<Format>(6)), nullptr);
  EXPECT_EQ(AOptions.GetOptions(static_cast<Format>(200)), nullptr);
  EXPECT_EQ(AOptions.GetOptions(Format::Rtf), AOptions.Rtf());
  EXPECT_EQ(AOptions.GetOptions(Format::PlainText), AOptions.PlainText());
  EXPECT_EQ(AOptions.GetOptions(Format::Html), AOptions.Html());
  EXPECT_EQ(AOptions.GetOptions(Format::OpenXml), AOptions.OpenXml());
  EXPECT_EQ(AOptions.GetOptions(Format::Doc), AOptions.Doc());
  for (auto format : {Format::PlainText, Format::Rtf, Format::Html, Format::OpenXml, Format::Doc})
    EXPECT_EQ(AOptions.GetOptions(format)->Format(), format);
  auto expectNotImplemented = [](const auto* AObject) {
    try {
      AObject->Format();
      ADD_FAILURE() << "no exception";
    } catch (const ENotImplemented& e) {
      EXPECT_EQ(e.Message(), u"Not implemented");
    }
  };
  expectNotImplemented(AOptions.Mht());
  expectNotImplemented(AOptions.OpenDocument());
  expectNotImplemented(AOptions.WordML());
}

// The actual encoding every format's object starts with, and whether that
// counts as its default. Only WordML and RTF differ between reading and
// writing: RTF is written in the system's ANSI code page.
template <class Aggregate>
void ExpectEncodingDefaults(const Aggregate& AOptions, TextEncoding AWordML, TextEncoding ARtf) {
  const auto expect = [](const auto* AObject, TextEncoding AEncoding, bool AIsDefault) {
    SCOPED_TRACE(typeid(*AObject).name());
    EXPECT_EQ(AObject->ActualEncoding(), AEncoding);
    EXPECT_EQ(AObject->IsDefaultEncoding(), AIsDefault);
  };
  expect(AOptions.Rtf(), ARtf, false);
  expect(AOptions.PlainText(), TextEncoding::Default(), true);
  expect(AOptions.Html(), TextEncoding::UTF8(), true);
  expect(AOptions.Mht(), TextEncoding::UTF8(), true);
  expect(AOptions.OpenXml(), TextEncoding::Default(), false);
  expect(AOptions.WordML(), AWordML, false);
  expect(AOptions.OpenDocument(), TextEncoding::Default(), false);
  expect(AOptions.Doc(), TextEncoding::Default(), false);
}

} // namespace zendrel

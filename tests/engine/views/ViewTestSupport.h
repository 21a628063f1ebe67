// A document of short paragraphs shown in the test control's simple view.
#pragma once

#include <memory>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {

struct ViewFixture : FormattingModel {
  ViewFixture() { PlainFirstParagraph(); }
  // AParagraphs paragraphs of AText after the first, empty one.
  void AddParagraphs(int32_t AParagraphs, const char16_t* AText) {
    for (int32_t i = 0; i < AParagraphs; ++i)
      Add({AText});
  }
  TestRichEditControl& Control(TSize APixelSize = {400, 300}) {
    if (!FControl)
      FControl =
          std::make_unique<TestRichEditControl>(Model.get(), APixelSize, nullptr, StartWorker);
    return *FControl;
  }
  // Set before the first Control(): false lays out on the test's thread
  // only (see TestRichEditControl).
  bool StartWorker = true;
  TdxSimpleView* View() { return Control().ViewAs<TdxSimpleView>(); }
  TdxDocumentLayout* ViewLayout() { return View()->DocumentLayout(); }
  TdxPageCollection* ViewPages() { return ViewLayout()->Pages(); }

private:
  std::unique_ptr<TestRichEditControl> FControl;
};

} // namespace zendrel::test

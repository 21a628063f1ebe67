// Small documents read from RTF, laid out by a server without a window over
// the fake fonts at 96 dpi, and their element trees as text.
#pragma once

#include <memory>
#include <string>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/LayoutVisitor.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {

inline bool RegisterLayoutApiFormats() {
  static const bool registered = [] {
    RegisterRtfFormat();
    return true;
  }();
  return registered;
}

// Rows get their final positions in the secondary pass: wait for the
// primary pass, then run the secondary one over every page.
inline void LayOutWholeDocument(TdxInnerRichEditDocumentServer& AServer) {
  TdxBackgroundFormatter* formatter = AServer.BackgroundFormatter();
  formatter->WaitForPrimaryLayoutComplete();
  formatter->BeginDocumentUpdate();
  TdxPageCollection* pages = AServer.ModelDocumentLayout()->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i)
    formatter->PerformPageSecondaryFormatting(pages->GetItem(i));
  formatter->EndDocumentUpdate();
}

struct LaidOutDocument {
  bool Registered = RegisterLayoutBoxes() && RegisterLayoutApiFormats();
  std::unique_ptr<FakeFontsModel> Model = Construct<FakeFontsModel>(96.0f, 96.0f);
  IntfPtr<TdxInternalRichEditDocumentServer> DocumentServer =
      TdxInternalRichEditDocumentServer::Create(Model.get());
  TdxInnerRichEditDocumentServer* Server = DocumentServer->InnerServer();

  explicit LaidOutDocument(const std::string& ARtf, bool AAutomatic = true) {
    MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
    Server->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    if (AAutomatic) {
      Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
      LayOutWholeDocument(*Server);
    }
  }
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxRichEditDocumentLayout* Layout() { return Server->DocumentLayout(); }
  TdxRichEditLayoutPage* Page(int32_t AIndex) { return Layout()->GetPage(AIndex).get(); }
  // The text of every run of the main text, a paragraph's end as its mark.
  std::u16string Text() const {
    std::u16string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      const String text = Main()->GetRunText(i);
      result += text.empty() ? String(u"\r") : text;
    }
    return result;
  }
};

// "{\rtf1 ... }" around ABody with one font.
inline std::string Rtf(const std::string& ABody) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + ABody + "}";
}

} // namespace zendrel::test

#include "tools/zendrel-dump/DumpTool.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

#include "engine/formatting/TextColors.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/LayoutDump.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/DocumentLayoutUnitConverter.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

constexpr const char* Usage = "usage: zendrel-dump [--pages] [--png DIR] FILE\n";
// Pictures are drawn at screen resolution.
constexpr float PictureDpi = 96;

std::string Bounds(const TRect& ABounds) {
  return "[" + std::to_string(ABounds.Left) + "," + std::to_string(ABounds.Top) + "," +
         std::to_string(ABounds.Right) + "," + std::to_string(ABounds.Bottom) + "]";
}

// Lays the document out in the background until DocumentFormatted, then
// gives every page its final pass.
TdxDocumentLayout* LayOut(TdxInnerRichEditDocumentServer& AServer) {
  std::mutex lock;
  std::condition_variable formatted;
  bool done = false;
  const auto id = AServer.DocumentFormatted().Add([&](void*, TdxEventArgs&) {
    std::lock_guard<std::mutex> guard(lock);
    done = true;
    formatted.notify_all();
  });
  AServer.SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  TdxBackgroundFormatter* formatter = AServer.BackgroundFormatter();
  {
    std::unique_lock<std::mutex> guard(lock);
    while (!done && !formatter->Failed())
      formatted.wait_for(guard, std::chrono::milliseconds(50));
  }
  AServer.DocumentFormatted().Remove(id);
  if (formatter->Failed())
    throw Exception(u"The document could not be laid out");
  formatter->BeginDocumentUpdate();
  TdxDocumentLayout* layout = AServer.ModelDocumentLayout();
  for (int32_t i = 0; i < layout->Pages()->Count(); ++i)
    formatter->PerformPageSecondaryFormatting(layout->Pages()->GetItem(i));
  formatter->EndDocumentUpdate();
  return layout;
}

void DumpPages(TdxDocumentLayout* ALayout, TdxPieceTable* APieceTable, std::ostream& AOut) {
  TdxPageCollection* pages = ALayout->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    AOut << "page index " << i << " bounds " << Bounds(page->Bounds()) << " client "
         << Bounds(page->ClientBounds()) << "\n";
    AOut << DumpLayout(page, APieceTable);
  }
}

void PaintPages(TdxDocumentModel* AModel, TdxDocumentLayout* ALayout, const std::string& AFolder) {
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurer*>(ALayout->MeasurerProvider()->Measurer());
  const TdxDocumentLayoutUnitConverter* converter = AModel->LayoutUnitConverter();
  TdxPageCollection* pages = ALayout->Pages();
  // Pages of one size share a picture, which is only cleared between them.
  std::unique_ptr<Bitmap> image;
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    const TRect& bounds = page->Bounds();
    const auto width =
        static_cast<int32_t>(converter->LayoutUnitsToPixelsF(float(bounds.Width()), PictureDpi));
    const auto height =
        static_cast<int32_t>(converter->LayoutUnitsToPixelsF(float(bounds.Height()), PictureDpi));
    if (image && image->Width() == width && image->Height() == height)
      image->FillRect(0, 0, width, height, 0xFFFFFFFF);
    else
      image = Bitmap::CreateOpaque(width, height, 0xFFFFFF);
    if (!image)
      throw Exception(u"The page is too large for a picture");
    image->SetResolution(PictureDpi, PictureDpi);
    {
      TdxGraphics graphics(image.get());
      TdxGraphicsToLayoutUnitsModifier modifier(&graphics, converter);
      TdxRichEditGdiPainter painter(&graphics, measurer);
      painter.SetClipBounds(TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right),
                                     float(bounds.Bottom)});
      TdxGraphicsDocumentLayoutExporter exporter(
          AModel, &painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
          bounds, TdxTextColors::Default());
      exporter.ExportPage(page);
    }
    char name[32];
    std::snprintf(name, sizeof(name), "page-%04d.png", i + 1);
    const std::vector<uint8_t> bytes = image->EncodeFastOpaquePng();
    const std::string path = AFolder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
      throw Exception(u"Cannot write " + FromUtf8(path));
  }
}

} // namespace

void RegisterDumpToolFormats() {
  static const bool registered = [] {
    TdxParagraphBoxCollection::Register();
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocxFormat();
    RegisterDocFormat();
    RegisterHtmlFormat();
    return true;
  }();
  (void)registered;
}

int RunDumpTool(const std::vector<std::string>& AArguments, std::ostream& AOut,
                std::ostream& AErr) {
  bool pages = false;
  std::string pngFolder;
  std::string file;
  for (size_t i = 0; i < AArguments.size(); ++i) {
    const std::string& argument = AArguments[i];
    if (argument == "--pages")
      pages = true;
    else if (argument == "--png" && i + 1 < AArguments.size())
      pngFolder = AArguments[++i];
    else if (!argument.empty() && argument[0] != '-' && file.empty())
      file = argument;
    else {
      AErr << Usage;
      return 2;
    }
  }
  if (file.empty()) {
    AErr << Usage;
    return 2;
  }
  RegisterDumpToolFormats();
  try {
    IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
        TdxInternalRichEditDocumentServer::Create();
    TdxInnerRichEditDocumentServer* server = documentServer->InnerServer();
    server->LoadDocument(FromUtf8(file));
    TdxDocumentModel* model = server->GetDocumentModel();
    if (!pages && pngFolder.empty()) {
      AOut << DumpDocumentModel(*model);
      return 0;
    }
    TdxDocumentLayout* layout = LayOut(*server);
    if (pages)
      DumpPages(layout, model->MainPieceTable(), AOut);
    if (!pngFolder.empty()) {
      if (!ForceDirectories(FromUtf8(pngFolder)))
        throw Exception(u"Cannot make the folder " + FromUtf8(pngFolder));
      PaintPages(model, layout, pngFolder);
    }
    return 0;
  } catch (const std::exception& AError) {
    AErr << file << ": " << AError.what() << "\n";
    return 1;
  }
}

} // namespace zendrel

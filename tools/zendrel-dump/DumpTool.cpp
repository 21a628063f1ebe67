#include "tools/zendrel-dump/DumpTool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/formatting/TextColors.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/LayoutDump.h"
#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/server/InternalDocumentServer.h"
#include "engine/views/RichEditView.h"
#include "formats/ExportHelper.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "platform/threads/TaskDispatcher.h"

namespace zendrel {

namespace {

constexpr const char* Usage = "usage: zendrel-dump [--over OPEN] [--text | [--model] [--save "
                              "OUT]... | [--pages | --view-pages] [--png DIR]] "
                              "FILE\n";
// Pictures are drawn at screen resolution.
constexpr float PictureDpi = 96;

std::string Bounds(const TRect& ABounds) {
  return "[" + std::to_string(ABounds.Left) + "," + std::to_string(ABounds.Top) + "," +
         std::to_string(ABounds.Right) + "," + std::to_string(ABounds.Bottom) + "]";
}

// Lays the document out in the background until DocumentFormatted, then
// gives every page its final pass. The worker goes on after it raised
// DocumentFormatted (the rest of its step, then secondary layout over the
// pages) and reads rows that the dump and the painting unpack: the caller
// holds it suspended, as a paint does, for as long as it reads the pages.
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
    // Read, the page unpacked its rows: packed again, the pages of a long
    // document cost what they did laid out.
    PackPageRowBoxes(page, MaxInt);
  }
}

// Page pictures compressed and written on workers, one a processor up to
// MaxWorkers, while the next page is painted: compressing a page takes
// about as long as painting it, and the pages are independent.
class TPagePictureWriter {
public:
  TPagePictureWriter()
      : FWorkers(std::min(UsableProcessorCount(), MaxWorkers)), FDispatcher(FWorkers) {}
  TPagePictureWriter(const TPagePictureWriter&) = delete;
  TPagePictureWriter& operator=(const TPagePictureWriter&) = delete;
  // The workers hold pictures and this writer until they are done.
  ~TPagePictureWriter() { WaitForAll(); }

  // A blank picture of the size: one a worker wrote and left blank, or a
  // new one. Waits while every worker has a picture to write, so no more
  // pictures are made than the workers can take. Once a page could not be
  // written, raises its failure: the later pages would fail alike.
  std::unique_ptr<Bitmap> Blank(int32_t AWidth, int32_t AHeight) {
    std::unique_ptr<Bitmap> picture;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FChanged.wait(lock, [this] { return FWriting < FWorkers; });
      if (!FFailure.empty())
        throw Exception(FFailure);
      if (!FBlank.empty()) {
        picture = std::move(FBlank.back());
        FBlank.pop_back();
      }
    }
    if (!picture || picture->Width() != AWidth || picture->Height() != AHeight)
      picture = Bitmap::CreateOpaque(AWidth, AHeight, 0xFFFFFF);
    if (!picture)
      throw Exception(u"The page is too large for a picture");
    return picture;
  }

  // Hands the painted picture to a worker, which writes it to APath.
  void Write(std::unique_ptr<Bitmap> APicture, std::string APath) {
    IntfPtr<TWriteTask> task(new TWriteTask(*this, std::move(APicture), std::move(APath)));
    {
      std::lock_guard<std::mutex> lock(FLock);
      ++FWriting;
    }
    FDispatcher.Run(task.Get());
  }

  // Waits for every picture; raises the failure of the first page that
  // could not be written.
  void Finish() {
    WaitForAll();
    if (!FFailure.empty())
      throw Exception(FFailure);
  }

private:
  // Painting a page takes about the time of compressing it (less for a
  // dense page of more than 256 colours, compressed as RGB): sixteen
  // workers keep up with the painting, and each more would only make
  // another picture on the painting thread and hold it and its buffers.
  static constexpr int32_t MaxWorkers = 16;

  class TWriteTask : public InterfacedObject, public IdxTask {
  public:
    TWriteTask(TPagePictureWriter& AOwner, std::unique_ptr<Bitmap> APicture, std::string APath)
        : FOwner(AOwner), FPicture(std::move(APicture)), FPath(std::move(APath)) {}

    TdxTaskCompletedStatus Run(const CancelStatus&) override {
      // The storage of the bytes, kept by each worker for its next picture.
      thread_local std::vector<uint8_t> bytes;
      String failure;
      try {
        // The picture is left blank for the next page that takes it.
        FPicture->EncodeFastOpaquePngAndFill(0xFFFFFF, bytes);
        if (!WriteWholeFile(FromUtf8(FPath), bytes.data(), bytes.size()))
          failure = u"Cannot write " + FromUtf8(FPath);
      } catch (const Exception& AError) {
        failure = AError.Message();
      } catch (...) {
        failure = u"Cannot write " + FromUtf8(FPath);
      }
      FOwner.Done(std::move(FPicture), FPath, std::move(failure));
      return TdxTaskCompletedStatus::Success;
    }
    // Everything was handed back in Run.
    void OnComplete(TdxTaskCompletedStatus) override {}

  private:
    TPagePictureWriter& FOwner;
    std::unique_ptr<Bitmap> FPicture;
    const std::string FPath;
  };

  void Done(std::unique_ptr<Bitmap> APicture, const std::string& APath, String AFailure) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FBlank.push_back(std::move(APicture));
      // The pages' names sort as the pages do.
      if (!AFailure.empty() && (FFailure.empty() || APath < FFailedPath)) {
        FFailure = std::move(AFailure);
        FFailedPath = APath;
      }
      --FWriting;
    }
    FChanged.notify_all();
  }

  void WaitForAll() {
    std::unique_lock<std::mutex> lock(FLock);
    FChanged.wait(lock, [this] { return FWriting == 0; });
  }

  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<std::unique_ptr<Bitmap>> FBlank;
  int32_t FWriting = 0;
  String FFailure;
  std::string FFailedPath;
  const int32_t FWorkers;
  // Last: its workers stop before the rest goes.
  TaskDispatcher FDispatcher;
};

void PaintPages(TdxDocumentModel* AModel, TdxDocumentLayout* ALayout, const std::string& AFolder) {
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurer*>(ALayout->MeasurerProvider()->Measurer());
  const TdxDocumentLayoutUnitConverter* converter = AModel->LayoutUnitConverter();
  TdxPageCollection* pages = ALayout->Pages();
  TPagePictureWriter writer;
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    const TRect& bounds = page->Bounds();
    const auto width =
        static_cast<int32_t>(converter->LayoutUnitsToPixelsF(float(bounds.Width()), PictureDpi));
    const auto height =
        static_cast<int32_t>(converter->LayoutUnitsToPixelsF(float(bounds.Height()), PictureDpi));
    std::unique_ptr<Bitmap> image = writer.Blank(width, height);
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
      // A page picture shows the page as it prints: headers and footers in
      // their own colours, not faded as the window shows them behind the body.
      exporter.SetDrawInactivePieceTableWithDifferentColor(false);
      exporter.ExportPage(page);
    }
    PackPageRowBoxes(page, MaxInt);
    char name[32];
    std::snprintf(name, sizeof(name), "page-%04d.png", i + 1);
    writer.Write(std::move(image), AFolder + "/" + name);
  }
  writer.Finish();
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

namespace {

// What one run of the tool writes; the switches of the usage line.
struct TDumpRequest {
  bool Model = false;
  bool Text = false;
  std::vector<std::string> SaveTo;
  bool Pages = false;
  // The pages in the layout unit of the editor window's views.
  bool ViewPages = false;
  std::string PngFolder;
  // Loaded first and typed into, so FILE loads over open work.
  std::string Over;
  std::string File;
};

// False on a switch the usage line lacks, a missing file, or switches of
// two groups of the usage line together.
bool ParseArguments(const std::vector<std::string>& AArguments, TDumpRequest& ARequest) {
  for (size_t i = 0; i < AArguments.size(); ++i) {
    const std::string& argument = AArguments[i];
    const bool hasValue = i + 1 < AArguments.size();
    if (argument == "--model")
      ARequest.Model = true;
    else if (argument == "--text")
      ARequest.Text = true;
    else if (argument == "--save" && hasValue)
      ARequest.SaveTo.push_back(AArguments[++i]);
    else if (argument == "--pages")
      ARequest.Pages = true;
    else if (argument == "--view-pages")
      ARequest.Pages = ARequest.ViewPages = true;
    else if (argument == "--png" && hasValue)
      ARequest.PngFolder = AArguments[++i];
    else if (argument == "--over" && hasValue && ARequest.Over.empty())
      ARequest.Over = AArguments[++i];
    else if (!argument.empty() && argument[0] != '-' && ARequest.File.empty())
      ARequest.File = argument;
    else
      return false;
  }
  const int groups = int(ARequest.Text) + int(ARequest.Model || !ARequest.SaveTo.empty()) +
                     int(ARequest.Pages || !ARequest.PngFolder.empty());
  return !ARequest.File.empty() && groups <= 1;
}

IdxExportManagerService* ExportManager(TdxDocumentModel* AModel) {
  auto* manager = Supports<IdxExportManagerService>(AModel->GetExportManagerService());
  if (!manager)
    throw Exception(u"File format is not supported");
  return manager;
}

// Saves as the user's Save As would: the writer the target's extension
// names, through the temporary file that replaces the target only when
// complete.
void SaveAs(TdxDocumentModel* AModel, const std::string& ATarget) {
  const String target = FromUtf8(ATarget);
  IdxExportManagerService* manager = ExportManager(AModel);
  IdxExporter* exporter = TdxDocumentExportHelper::ExporterForFileName(target, manager);
  if (!exporter)
    throw Exception(u"File format is not supported");
  TdxDocumentExportHelper helper(AModel);
  if (!helper.ExportToFile(target, exporter->Format(), manager))
    throw Exception(u"The document could not be saved");
}

// The bytes a save to .txt in UTF-8 writes.
void WriteText(TdxDocumentModel* AModel, std::ostream& AOut) {
  MemoryStream text;
  TdxDocumentExportHelper helper(AModel);
  const TextEncoding utf8 = TextEncoding::UTF8();
  helper.Export(text, TdxRichEditDocumentFormat::PlainText, String(), ExportManager(AModel), &utf8);
  AOut.write(reinterpret_cast<const char*>(text.Data().data()),
             std::streamsize(text.Data().size()));
}

} // namespace

int RunDumpTool(const std::vector<std::string>& AArguments, std::ostream& AOut,
                std::ostream& AErr) {
  TDumpRequest request;
  if (!ParseArguments(AArguments, request)) {
    AErr << Usage;
    return 2;
  }
  RegisterDumpToolFormats();
  // A failure names the file it concerns: the one read, or the one saved.
  const std::string* subject = &request.File;
  try {
    IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
        TdxInternalRichEditDocumentServer::Create();
    TdxInnerRichEditDocumentServer* server = documentServer->InnerServer();
    if (!request.Over.empty()) {
      // Open work as the window holds it: a file, edited and not saved. A
      // load over it reads into a model of its own and takes its content
      // over, where a new document is read into directly.
      subject = &request.Over;
      server->LoadDocument(FromUtf8(request.Over));
      server->GetDocumentModel()->MainPieceTable()->InsertText(0, u"unsaved ", false);
      subject = &request.File;
    }
    server->LoadDocument(FromUtf8(request.File));
    TdxDocumentModel* model = server->GetDocumentModel();
    // What loaded is dumped; what could not be read is said beside it.
    if (const String& warning = model->InternalAPI()->LoadWarning(); !warning.empty())
      AErr << request.File << ": " << ToUtf8(warning) << "\n";
    if (request.Text) {
      WriteText(model, AOut);
      return 0;
    }
    if (!request.Pages && request.PngFolder.empty()) {
      // The dump is out before the first save begins, so a caller that
      // watches sees each step end.
      if (request.Model || request.SaveTo.empty())
        AOut << DumpDocumentModel(*model, request.Model) << std::flush;
      for (const std::string& target : request.SaveTo) {
        subject = &target;
        SaveAs(model, target);
      }
      return 0;
    }
    if (request.ViewPages)
      server->SetLayoutUnit(WindowLayoutUnit);
    TdxDocumentLayout* layout = LayOut(*server);
    TdxWorkThreadSuspension held(server->BackgroundFormatter());
    if (request.Pages)
      DumpPages(layout, model->MainPieceTable(), AOut);
    if (!request.PngFolder.empty()) {
      if (!ForceDirectories(FromUtf8(request.PngFolder)))
        throw Exception(u"Cannot make the folder " + FromUtf8(request.PngFolder));
      PaintPages(model, layout, request.PngFolder);
    }
    return 0;
  } catch (const std::exception& AError) {
    AErr << *subject << ": " << AError.what() << "\n";
    return 1;
  }
}

} // namespace zendrel

// A rich document opened as a user opens it and saved through each rich
// writer in turn, read back after every save: its model dump (text and
// character and paragraph values, lists, tables, fields, bookmarks, notes,
// headers and footers), its sections' pages and columns and its pictures'
// sizes come back as first read.
//
// Not compared: the caret, and the value a model keeps behind a named line
// spacing (one and a half), which the files store as the rule alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "tools/zendrel-dump/DumpTool.h"

namespace zendrel::test {
namespace {

using TFormat = TdxRichEditDocumentFormat;

std::string Dump(TdxDocumentModel& AModel) {
  std::string dump = DumpDocumentModel(AModel, true);
  dump.erase(dump.rfind("selection:"));
  static const std::regex namedSpacing(" ls([012]):[0-9.]+");
  dump = std::regex_replace(dump, namedSpacing, " ls$1");
  for (int32_t i = 0; i < AModel.Sections()->Count(); ++i) {
    TdxSection& section = *AModel.Sections()->GetItem(i);
    dump += "section " + std::to_string(i) + ": page " + std::to_string(section.Page()->Width()) +
            "x" + std::to_string(section.Page()->Height()) + " landscape " +
            std::to_string(section.Page()->Landscape()) + " margins " +
            std::to_string(section.Margins()->Left()) + "," +
            std::to_string(section.Margins()->Right()) + "," +
            std::to_string(section.Margins()->Top()) + "," +
            std::to_string(section.Margins()->Bottom()) + " columns " +
            std::to_string(section.Columns()->ColumnCount()) + " first page " +
            std::to_string(section.GeneralSettings()->DifferentFirstPage()) + "\n";
  }
  TdxPieceTable& main = *AModel.MainPieceTable();
  for (int32_t i = 0; i < main.Runs()->Count(); ++i)
    if (auto* picture = dynamic_cast<TdxInlinePictureRun*>(main.Runs()->GetItem(i)))
      dump += "picture " + std::to_string(i) + ": " +
              std::to_string(picture->Image()->SizeInPixels().cx) + " pixels wide at " +
              std::to_string(std::lround(picture->ScaleX())) + "%\n";
  return dump;
}

TEST(FormatRoundTripTest, ARichDocumentSurvivesEachWriterAndAChainOfThem) {
  RegisterDumpToolFormats();
  const std::filesystem::path fixture =
      std::filesystem::path(__FILE__).parent_path() / "fixtures" / "round-trip.rtf";
  const struct {
    const char* Name;
    std::vector<TFormat> Formats;
  } chains[] = {
      {"docx", {TFormat::OpenXml}},
      {"doc", {TFormat::Doc}},
      {"rtf", {TFormat::Rtf}},
      {"docx, rtf, doc, docx", {TFormat::OpenXml, TFormat::Rtf, TFormat::Doc, TFormat::OpenXml}},
  };
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.Name);
    IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
        TdxInternalRichEditDocumentServer::Create();
    TdxInnerRichEditDocumentServer& server = *documentServer->InnerServer();
    server.LoadDocument(FromUtf8(fixture.string()));
    const std::string first = Dump(*server.GetDocumentModel());
    for (const TFormat format : chain.Formats) {
      MemoryStream saved;
      server.SaveDocument(saved, format);
      MemoryStream read(saved.Data());
      server.LoadDocument(read, format);
      EXPECT_EQ(Dump(*server.GetDocumentModel()), first) << static_cast<int>(format);
    }
  }
}

} // namespace
} // namespace zendrel::test

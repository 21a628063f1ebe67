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
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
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

// The text and size of every run of a dump, and of every paragraph mark
// with AMarks.
std::string Sizes(const std::string& ADump, bool AMarks = true) {
  static const std::regex run(R"re(([TP])[0-9]+"([^"]*)"\{[A-Za-z ]+ ([0-9]+))re");
  std::string sizes;
  for (std::sregex_iterator i(ADump.begin(), ADump.end(), run), end; i != end; ++i)
    if (AMarks || (*i)[1] == "T")
      sizes += (*i)[2].str() + ":" + (*i)[3].str() + "|";
  return sizes;
}

// A run or a paragraph mark at the files' default size (12 pt) in a
// paragraph whose style sets another size keeps its own size, and a second
// save of what was read back writes the same file (the default properties,
// the list numbers' text). HTML keeps no paragraph styles: only the sizes
// of its runs and paragraph marks are compared.
TEST(FormatRoundTripTest, ARunAtTheDefaultSizeInAParagraphOfALargerStyleKeepsItsSize) {
  RegisterDumpToolFormats();
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
      "{\\stylesheet{\\s0 Normal;}{\\s1\\fs32 heading 1;}}"
      "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1"
      "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
      "\\pard\\s1\\fs32 Big {\\fs24 twelve} big\\par"
      "\\pard\\s1\\fs24 all twelve\\par"
      "\\pard\\plain body {\\fs32 sixteen}\\par"
      "\\pard\\plain\\ls1\\ilvl0\\fi-360\\li720 {\\f1 listed}\\par}";
  const TFormat formats[] = {TFormat::Rtf, TFormat::OpenXml, TFormat::Doc, TFormat::Html};
  for (const TFormat format : formats) {
    SCOPED_TRACE(static_cast<int>(format));
    IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
        TdxInternalRichEditDocumentServer::Create();
    TdxInnerRichEditDocumentServer& server = *documentServer->InnerServer();
    MemoryStream source(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    server.LoadDocument(source, TFormat::Rtf);
    const std::string first = Dump(*server.GetDocumentModel());
    ASSERT_NE(Sizes(first).find(R"(twelve:24| big:32|\r:32|all twelve:24|\r:24|)"),
              std::string::npos)
        << first;
    MemoryStream saved;
    server.SaveDocument(saved, format);
    MemoryStream read(saved.Data());
    server.LoadDocument(read, format);
    const std::string second = Dump(*server.GetDocumentModel());
    if (format == TFormat::Html)
      EXPECT_EQ(Sizes(second), Sizes(first));
    else
      EXPECT_EQ(second, first);
    if (format != TFormat::Rtf)
      continue;
    MemoryStream again;
    server.SaveDocument(again, format);
    EXPECT_EQ(std::string(again.Data().begin(), again.Data().end()),
              std::string(saved.Data().begin(), saved.Data().end()));
  }
}

} // namespace
} // namespace zendrel::test

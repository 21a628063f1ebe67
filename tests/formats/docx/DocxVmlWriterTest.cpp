// Floating text boxes in their VML form as the DOCX writer writes them.
#include <gtest/gtest.h>

#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Builds a model holding one floating text box and checks the VML the exporter writes for it, from
// single numbers through the style string to the whole element. The constructor first creates the
// box's content type, then inserts the anchor at position 0 and hands it the content, all but the
// first step inside one update. The anchor owns the content afterwards, so Content is a plain
// pointer that is good only while the anchor keeps it. Tests change the box between BeginUpdate
// and EndUpdate and then ask for its style or its XML.
struct TVmlBox {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxFloatingObjectAnchorRun* Anchor = nullptr;
  TdxTextBoxFloatingObjectContent* Content = nullptr;

  TVmlBox() {
    TdxTextBoxContentType* box = TdxTextBoxContentType::Create(Model.get());
    Model->BeginUpdate();
    Anchor = Model->MainPieceTable()->InsertFloatingObjectAnchor(0);
    auto content = std::make_unique<TdxTextBoxFloatingObjectContent>(Anchor, box);
    Content = content.get();
    Anchor->SetContent(std::move(content));
    Model->EndUpdate();
  }
  TdxFloatingObjectProperties& Properties() { return *Anchor->FloatingObjectProperties(); }

  // Only the string GetVmlShapeStyle returns matters here. WritePart supplies an exporter to call
  // it on, and the part it writes is thrown away.
  std::string Style() {
    String style;
    WritePart(*Model, [&](TdxOpenXmlExporter& AExporter, TdxXmlWriter&) {
      style = AExporter.GetVmlShapeStyle(Properties(), Content, Anchor->Shape());
    });
    return ToUtf8(style);
  }
  std::string Pict(int32_t APictures = 1) {
    return WritePart(*Model, [&](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
      // The root element keeps the output well formed when several boxes are written one after
      // another.
      AExporter.WriteRootElement(AWriter, u"r", [&] {
        for (int32_t i = 0; i < APictures; ++i)
          AExporter.ExportVmlTextBox(Properties(), Content, Anchor->Shape(),
                                     TdxOpenXmlExporter::GetDrawingObjectName({}, u"Text Box", 7));
      });
    });
  }
};

TEST(DocxVmlWriterTest, NumbersAsVmlTakesThem) {
  // 72.05f widened to double is about 72.05000305, so the float's noise must not reach the text.
  // At most eight decimals are written, with no trailing zeros: 0.123456789 rounds to 0.12345679,
  // while 12345678.25 keeps all its digits.
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(72.05f), u"72.05");
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(144), u"144");
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(0), u"0");
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(-0.125), u"-0.125");
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(0.123456789), u"0.12345679");
  EXPECT_EQ(TdxOpenXmlExporter::FormatVmlNumber(12345678.25), u"12345678.25");
}

TEST(DocxVmlWriterTest, StyleOfTheShape) {
  struct TCase {
    const char* Name;
    void (*Change)(TVmlBox&);
    const char* Part;
  };
  // Each row changes one thing and names a piece the style must contain. 1441 twips over 20 is
  // 72.05pt, and that row also fixes the order of the leading declarations. A relative width of
  // 100000 is written in tenths of a percent, as 1000. Whole degrees are written plainly, but 45.5
  // becomes 45.5 * 65536 = 2981888 with the fd suffix.
  const TCase cases[] = {
      {"a width of 1441 twips",
       [](TVmlBox& ABox) {
         ABox.Properties().SetActualSize({1441, 1440});
         ABox.Properties().SetZOrder(3);
       },
       "position:absolute;width:72.05pt;height:72pt;z-index:3;mso-wrap-distance-left:0pt;"},
      {"100 % of the page",
       [](TVmlBox& ABox) {
         ABox.Properties().SetRelativeWidth(TdxDrawingObjectRelativeHorizontalSize::Create(
             TdxDrawingObjectRelativeFromHorizontal::Page, 100000));
       },
       ";mso-width-percent:1000"},
      {"100 % of the margin",
       [](TVmlBox& ABox) {
         ABox.Properties().SetRelativeWidth(TdxDrawingObjectRelativeHorizontalSize::Create(
             TdxDrawingObjectRelativeFromHorizontal::Margin, 100000));
       },
       ";mso-width-relative:margin;mso-width-percent:1000"},
      {"90 degrees", [](TVmlBox& ABox) { ABox.Anchor->Shape()->SetRotation(90 * 60000); },
       ";rotation:90"},
      {"45.5 degrees", [](TVmlBox& ABox) { ABox.Anchor->Shape()->SetRotation(45 * 60000 + 30000); },
       ";rotation:2981888fd"},
      {"anchored in the middle",
       [](TVmlBox& ABox) {
         ABox.Content->TextBoxProperties()->SetVerticalAlignment(TdxVerticalAlignment::Center);
       },
       ";v-text-anchor:middle"},
  };
  for (const TCase& c : cases) {
    // A fresh box for each row keeps one change from showing up in the style of the next.
    TVmlBox box;
    box.Model->BeginUpdate();
    c.Change(box);
    box.Model->EndUpdate();
    const std::string style = box.Style();
    EXPECT_NE(style.find(c.Part), std::string::npos) << c.Name << ": " << style;
  }
}

TEST(DocxVmlWriterTest, ThePictElement) {
  TVmlBox box;
  box.Model->BeginUpdate();
  box.Properties().SetTextWrapType(TdxDrawingObjectTextWrapType::Tight);
  box.Properties().SetTextWrapSide(TdxDrawingObjectTextWrapSide::Both);
  TdxTextBoxProperties& margins = *box.Content->TextBoxProperties();
  // 0.1 inch in twips, the model's unit here.
  margins.SetLeftMargin(144);
  margins.SetTopMargin(144);
  margins.SetRightMargin(144);
  margins.SetBottomMargin(144);
  box.Model->EndUpdate();
  // Two boxes are written through one exporter to show that shape type ids count up. The v:shape
  // must point at the type written just before it, "#1" for the first box.
  const std::string xml = box.Pict(2);
  ExpectWellFormed(xml);
  EXPECT_NE(xml.find("<v:shapetype id=\"1\" path=\"m,l,21600r21600,l21600,xe\" "
                     "xmlns:v=\"urn:schemas-microsoft-com:vml\" /><v:shape type=\"#1\" "
                     "id=\"Text Box 7\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<v:shapetype id=\"2\""), std::string::npos);
  // The margins are written in whole millimetres: 144 twips is 2.54mm and comes out as 3mm. The
  // empty box still needs its one paragraph inside w:txbxContent.
  EXPECT_NE(xml.find("<v:textbox inset=\"3mm,3mm,3mm,3mm\"><w:txbxContent><w:p />"
                     "</w:txbxContent></v:textbox>"),
            std::string::npos)
      << xml;
  // Both sides is written by leaving the side attribute out, so the text matched here has none
  // between type and anchory.
  EXPECT_NE(xml.find("<w10:wrap type=\"tight\" anchory=\"line\" "
                     "xmlns:w10=\"urn:schemas-microsoft-com:office:word\" />"),
            std::string::npos)
      << xml;
}

} // namespace
} // namespace zendrel::test

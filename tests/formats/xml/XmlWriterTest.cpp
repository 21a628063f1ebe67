/*
 * Drives TdxXmlWriter through the writers that TdxXmlWriter::Create returns and compares the exact
 * characters or bytes that come out. The table tests hand a lambda of write calls to Written,
 * which builds a writer over a String, runs the calls, flushes and returns UTF-8; ErrorOf wraps
 * Written and turns an EdxXmlException into its message. Tests that look at the writer's state
 * between calls, or need the declaration or a stream, create the writer themselves. There the
 * output must be flushed before it is read. Expected strings are exact down to attribute order and
 * line breaks, so a change in either shows up here.
 */
#include "formats/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/xml/XmlWellFormedWriter.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {
namespace {

const String WriterNs = u"http://schemas.example/w";

// AChange runs after Indent is switched off, so a test can override that as well. An empty
// function is skipped, since calling an empty std::function would throw std::bad_function_call.
std::unique_ptr<TdxXmlWriterSettings>
Settings(std::function<void(TdxXmlWriterSettings&)> AChange = {}) {
  auto settings = std::make_unique<TdxXmlWriterSettings>();
  settings->Indent = false;
  if (AChange)
    AChange(*settings);
  return settings;
}

// The text the calls write, the declaration left out.
std::string Written(const std::function<void(TdxXmlWriter&)>& ACalls,
                    std::function<void(TdxXmlWriterSettings&)> AChange = {}) {
  // Declared before the writer, so it is destroyed after it: the writer works on this string until
  // the function returns.
  String out;
  // The declaration is switched off first and AChange applied second, so a caller's change has the
  // last word.
  auto writer = TdxXmlWriter::Create(out, Settings([&](TdxXmlWriterSettings& s) {
                                       s.OmitXmlDeclaration = true;
                                       if (AChange)
                                         AChange(s);
                                     }));
  ACalls(*writer);
  // The writer is still alive when the result is converted, so whatever it has buffered must be
  // pushed into the string first.
  writer->Flush();
  return ToUtf8(out);
}

// Catches EdxXmlException alone; an exception outside that family escapes and fails the test.
// Because Written also flushes, an error raised as late as the flush is reported too.
std::string ErrorOf(const std::function<void(TdxXmlWriter&)>& ACalls) {
  try {
    Written(ACalls);
  } catch (const EdxXmlException& e) {
    return ToUtf8(e.Message());
  }
  // A text of its own instead of an empty string, so a call that wrongly succeeds stands out in
  // the failed comparison.
  return "no error";
}

TEST(XmlWriterTest, EscapesTextByWhereItGoes) {
  struct Case {
    const char* name;
    std::function<void(TdxXmlWriter&)> calls;
    const char* expected;
  };
  // Line breaks in text come out as CR LF whether they went in as LF or CR LF, so an existing CR
  // is not doubled. In a comment a space splits adjacent hyphens and follows a final one, as
  // neither may stand there: "a--b-" becomes "a- -b- ". A processing instruction gets the same
  // treatment for "?>".
  const Case cases[] = {
      {"empty element", [](TdxXmlWriter& w) { w.WriteElementString(u"a", u""); }, "<a />"},
      {"element text", [](TdxXmlWriter& w) { w.WriteElementString(u"a", u"text"); }, "<a>text</a>"},
      {"LF in text", [](TdxXmlWriter& w) { w.WriteElementString(u"a", u"a\nb"); }, "<a>a\r\nb</a>"},
      {"CR LF in text", [](TdxXmlWriter& w) { w.WriteElementString(u"a", u"a\r\nb"); },
       "<a>a\r\nb</a>"},
      {"line breaks in attributes",
       [](TdxXmlWriter& w) {
         // Attribute values keep their line breaks and tabs as character references, because a
         // parser turns the raw characters into spaces. LF stays &#xA; alone and is not widened to
         // CR LF as it is in text.
         w.WriteStartElement(u"a");
         w.WriteAttributeString(u"x", u"a\nb");
         w.WriteAttributeString(u"y", u"a\r\nb\tc");
         w.WriteEndElement();
       },
       "<a x=\"a&#xA;b\" y=\"a&#xD;&#xA;b&#x9;c\" />"},
      {"markup characters",
       [](TdxXmlWriter& w) {
         // The same string goes to both places: quotes are escaped inside the attribute, where
         // they would end the value, and stay as they are in the element text.
         w.WriteStartElement(u"a");
         w.WriteAttributeString(u"v", u"x > y & z \"q\" <");
         w.WriteString(u"x > y & z \"q\" <");
         w.WriteEndElement();
       },
       "<a v=\"x &gt; y &amp; z &quot;q&quot; &lt;\">x &gt; y &amp; z \"q\" &lt;</a>"},
      {"typed attributes",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"a");
         w.WriteAttributeBoolean(u"", u"b", u"", true);
         w.WriteAttributeInteger(u"", u"i", u"", -12);
         w.WriteAttributeFloat(u"", u"f", u"", 1.5);
         w.WriteEndElement();
       },
       "<a b=\"true\" i=\"-12\" f=\"1.5\" />"},
      {"comment", [](TdxXmlWriter& w) { w.WriteComment(u"a--b-"); }, "<!--a- -b- -->"},
      {"CDATA",
       [](TdxXmlWriter& w) {
         // "]]>" would end the section early, so it is divided over two: the first holds "a]]",
         // the second ">b".
         w.WriteStartElement(u"a");
         w.WriteCData(u"a]]>b");
         w.WriteEndElement();
       },
       "<a><![CDATA[a]]]]><![CDATA[>b]]></a>"},
      {"processing instruction",
       [](TdxXmlWriter& w) { w.WriteProcessingInstruction(u"p", u"a?>"); }, "<?p a? >?>"},
      {"line breaks and a surrogate pair in a comment and in CDATA",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"a");
         w.WriteComment(u"a\nb\r\nc\U0001F600");
         w.WriteCData(u"a\nb\r\nc\U0001F600");
         w.WriteEndElement();
       },
       "<a><!--a\r\nb\r\nc\xF0\x9F\x98\x80--><![CDATA[a\r\nb\r\nc\xF0\x9F\x98\x80]]></a>"},
      {"surrogate pair and char entities",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"a");
         w.WriteString(u"\U0001F600");
         w.WriteCharEntity(u'\u00e9');
         // The low surrogate is the first argument. The pair combines as 0x10000 + (0x3D << 10) +
         // 0x200 = 0x1F600, giving one reference instead of two.
         w.WriteSurrogateCharEntity(0xDE00, 0xD83D);
         w.WriteEndElement();
       },
       "<a>\xF0\x9F\x98\x80&#x00e9;&#x1f600;</a>"},
      {"empty text keeps the element empty",
       [](TdxXmlWriter& w) {
         // An empty string must not close the start tag, or the result would be "<a></a>".
         w.WriteStartElement(u"a");
         w.WriteString(u"");
         w.WriteEndElement();
       },
       "<a />"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written(c.calls), c.expected) << c.name;
}

// With CheckCharacters on, an invalid character raises. With it off, the character is written as a
// reference, or as _x0001_ when EncodeInvalidXmlCharAsUCS2 is set too.
TEST(XmlWriterTest, InvalidCharactersRaiseOrAreEscapedBySettings) {
  const auto text = [](TdxXmlWriter& w) { w.WriteElementString(u"a", u"x\u0001y"); };
  EXPECT_EQ(ErrorOf(text), "\u0001, hexadecimal value 0x0001, is an invalid character.");
  EXPECT_EQ(Written(text, [](TdxXmlWriterSettings& s) { s.CheckCharacters = false; }),
            "<a>x&#x0001;y</a>");
  EXPECT_EQ(Written(text,
                    [](TdxXmlWriterSettings& s) {
                      s.CheckCharacters = false;
                      s.EncodeInvalidXmlCharAsUCS2 = true;
                    }),
            "<a>x_x0001_y</a>");
  EXPECT_EQ(ErrorOf([](TdxXmlWriter& w) { w.WriteElementString(u"a", u"\xFFFF"); }),
            "\xEF\xBF\xBF, hexadecimal value 0xffff, is an invalid character.");
  // A high surrogate at the end of the text has no partner to follow it; the case after this one
  // starts with a low surrogate, which gets a different message.
  EXPECT_EQ(ErrorOf([](TdxXmlWriter& w) { w.WriteElementString(u"a", u"x\xD800"); }),
            "The surrogate pair is invalid. Missing a low surrogate character.");
  EXPECT_EQ(ErrorOf([](TdxXmlWriter& w) { w.WriteElementString(u"a", u"\xDC00x"); }),
            "Invalid high surrogate character (0xdc00). A high surrogate character must have a "
            "value from range (0xD800 - 0xDBFF).");
}

TEST(XmlWriterTest, TextAcrossTheBufferBoundaryIsWrittenWhole) {
  // Each flush hands out one buffer; a pair next to the flush must come out
  // whole.
  String text;
  // The letters cycle, so a stretch lost at a flush shifts what follows and breaks the comparison,
  // unless its length is a multiple of 26.
  for (int i = 0; i < 70000; ++i)
    text += static_cast<Char>(u'a' + i % 26);
  text[65531] = 0xD83D; // after "<a>", the last slot of the first buffer
  text[65532] = 0xDE00;
  MemoryStream stream;
  {
    auto writer = TdxXmlWriter::Create(stream, Settings());
    writer->WriteStartElement(u"a");
    writer->WriteString(text);
    writer->WriteEndElement();
    writer->WriteEndDocument();
    writer->Flush();
  }
  // Read after the block has ended, when the writer is flushed and gone.
  const std::vector<uint8_t>& bytes = stream.Data();
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>" + ToUtf8(text) + "</a>";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(XmlWriterTest, MarkupAcrossTheBufferBoundary) {
  // Regression: text written right after markup that had filled the buffer
  // was taken for invalid characters.
  std::string expected = "<r>";
  // Each round is 19 characters, 190,007 in total with the root element, so the output is far
  // longer than the 70,000 letters of the test above.
  for (int i = 0; i < 10000; ++i)
    expected += "<b v=\"1\" /><t>x</t>";
  expected += "</r>";
  EXPECT_EQ(Written([](TdxXmlWriter& w) {
              w.WriteStartElement(u"r");
              for (int i = 0; i < 10000; ++i) {
                w.WriteStartElement(u"b");
                w.WriteAttributeString(u"v", u"1");
                w.WriteEndElement();
                w.WriteElementString(u"t", u"x");
              }
              w.WriteEndElement();
            }),
            expected);
}

TEST(XmlWriterTest, Base64GroupsSpanCalls) {
  const uint8_t bytes[] = {'M', 'a', 'n', 'x'};
  EXPECT_EQ(Written([&](TdxXmlWriter& w) {
              w.WriteStartElement(u"a");
              // The three calls bring 1, 2 and 1 bytes. The first two together form the group
              // "Man", encoded as TWFu. Had each call been encoded by itself, padding would appear
              // in the middle. The last byte stays a group of one, and its padding, "eA==", is
              // written once the element ends.
              w.WriteBase64(bytes, 0, 1);
              w.WriteBase64(bytes, 1, 2);
              w.WriteBase64(bytes, 3, 1);
              w.WriteEndElement();
            }),
            "<a>TWFueA==</a>");
  EXPECT_EQ(Written([&](TdxXmlWriter& w) {
              w.WriteStartElement(u"a");
              w.WriteBinHex(bytes, 0, 2);
              w.WriteEndElement();
            }),
            "<a>4d61</a>");
}

TEST(XmlWellFormedWriterTest, DeclaresNamespacesAndTheDocument) {
  String out;
  {
    auto writer = TdxXmlWriter::Create(out, Settings());
    writer->WriteStartElement(u"w", u"document", WriterNs);
    writer->WriteAttributeString(u"xmlns", u"w", u"", WriterNs);
    // The prefix w is already bound to this namespace by the root, so the child must not declare
    // it again.
    writer->WriteStartElement(u"w", u"p", WriterNs);
    writer->WriteAttributeString(u"", u"val", WriterNs, u"1");
    // No prefix is bound to urn:other, so the writer makes one up, p2, and declares it behind the
    // attributes. That binding ends with the element: the next element gets p2 again, this time
    // for urn:y.
    writer->WriteAttributeString(u"", u"id", u"urn:other", u"2");
    writer->WriteEndElement();
    writer->WriteStartElement(u"x", u"q", u"urn:x");
    writer->WriteAttributeString(u"", u"a", u"urn:y", u"3");
    writer->WriteEndElement();
    writer->WriteEndElement();
    writer->Flush();
  }
  EXPECT_EQ(ToUtf8(out),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><w:document xmlns:w=\"" + ToUtf8(WriterNs) +
                "\"><w:p w:val=\"1\" p2:id=\"2\" xmlns:p2=\"urn:other\" />"
                "<x:q p2:a=\"3\" xmlns:p2=\"urn:y\" xmlns:x=\"urn:x\" /></w:document>");
}

TEST(XmlWellFormedWriterTest, SpecialAttributes) {
  String out;
  auto writer = TdxXmlWriter::Create(out, Settings([](auto& s) { s.OmitXmlDeclaration = true; }));
  writer->WriteStartElement(u"t");
  // The blanks around the value are trimmed both for the state and in the output.
  writer->WriteAttributeString(u"xml", u"space", u"", u" preserve ");
  EXPECT_EQ(writer->GetXmlSpace(), TdxXmlSpace::Preserve);
  writer->WriteString(u" a ");
  writer->WriteEndElement();
  writer->Flush();
  EXPECT_EQ(ToUtf8(out), "<t xml:space=\"preserve\"> a </t>");
}

// Elements open and close at the same depths over and over: nothing one
// element set (special attributes, attribute names, namespace bindings)
// holds for the next element at its depth.
TEST(XmlWellFormedWriterTest, AnElementKeepsNothingOfTheOneBeforeAtItsDepth) {
  String out;
  auto writer = TdxXmlWriter::Create(out, Settings([](auto& s) { s.OmitXmlDeclaration = true; }));
  writer->WriteStartElement(u"r");
  writer->WriteStartElement(u"x", u"a", u"urn:x");
  writer->WriteAttributeString(u"xml", u"space", u"", u"preserve");
  writer->WriteAttributeString(u"xml", u"lang", u"", u"de");
  writer->WriteAttributeString(u"", u"v", u"", u"1");
  writer->WriteEndElement();
  // The prefix x went out of scope with the element before, so the expected output declares it a
  // second time. Likewise v is no duplicate here.
  writer->WriteStartElement(u"x", u"b", u"urn:x");
  EXPECT_EQ(writer->GetXmlSpace(), TdxXmlSpace::None);
  EXPECT_EQ(ToUtf8(writer->GetXmlLang()), "");
  writer->WriteAttributeString(u"", u"v", u"", u"2");
  writer->WriteEndElement();
  writer->WriteEndElement();
  writer->Flush();
  EXPECT_EQ(ToUtf8(out),
            "<r><x:a xml:space=\"preserve\" xml:lang=\"de\" v=\"1\" xmlns:x=\"urn:x\" />"
            "<x:b v=\"2\" xmlns:x=\"urn:x\" /></r>");
}

TEST(XmlWellFormedWriterTest, RefusesWhatWouldNotBeWellFormed) {
  struct Case {
    const char* name;
    std::function<void(TdxXmlWriter&)> calls;
    const char* error;
  };
  // "end without start" fails on the very first token. In "bad name" the position counts from
  // zero: the blank of "a b" is character 1.
  const Case cases[] = {
      {"duplicate",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"e");
         w.WriteAttributeString(u"a", u"1");
         w.WriteAttributeString(u"a", u"2");
       },
       "\"a\" is a duplicate attribute name."},
      {"15th repeats the 3rd",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"e");
         // Writes a0 to a13, so a2 is the third name and the write after the loop the fifteenth.
         for (int i = 0; i < 14; ++i)
           w.WriteAttributeString(u"a" + IntToStr(i), u"v");
         w.WriteAttributeString(u"a2", u"v");
       },
       "\"a2\" is a duplicate attribute name."},
      {"xml:space keep",
       [](TdxXmlWriter& w) {
         w.WriteStartElement(u"e");
         w.WriteAttributeString(u"xml", u"space", u"", u"keep");
       },
       "\"keep\" is an invalid xml:space value."},
      {"end without start", [](TdxXmlWriter& w) { w.WriteEndElement(); },
       "Token ord=6 in state ord=0 would result in an invalid XML document. Make sure that the "
       "ConformanceLevel setting is set to ConformanceLevel.Fragment or ConformanceLevel.Auto "
       "if you want to write an XML fragment."},
      {"bad name", [](TdxXmlWriter& w) { w.WriteStartElement(u"a b"); },
       "Invalid name character in \"a b\". The 1 character, hexadecimal value 0x0020, cannot be "
       "included in a name."},
      {"xmlns prefix", [](TdxXmlWriter& w) { w.WriteStartElement(u"xmlns", u"a", u"urn:a"); },
       "Prefix \"xmlns\" is reserved for use by XML."},
      {"prefix redefined",
       [](TdxXmlWriter& w) {
         // The start element already binds p to urn:a before any declaration is written, which is
         // why the explicit one conflicts.
         w.WriteStartElement(u"p", u"a", u"urn:a");
         w.WriteAttributeString(u"xmlns", u"p", u"", u"urn:b");
       },
       "The prefix \"p\" cannot be redefined from \"urn:a\" to \"urn:b\" within the same start "
       "element tag."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.calls), c.error) << c.name;
}

TEST(XmlWellFormedWriterTest, AFailureClosesTheWriterForWriting) {
  String out;
  auto writer = TdxXmlWriter::Create(out, Settings([](auto& s) { s.OmitXmlDeclaration = true; }));
  writer->WriteStartElement(u"a");
  EXPECT_THROW(writer->WriteString(u"\u0001"), EdxXmlArgumentException);
  EXPECT_EQ(writer->GetWriteState(), TdxXmlWriteState::Error);
  // The first failure is permanent: calls that would be fine on a healthy writer are refused as
  // well, each with the same message.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { writer->WriteString(u"b"); }, [&] { writer->WriteEndElement(); },
           [&] { writer->WriteStartElement(u"c"); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const EdxXmlInvalidOperationException& e) {
      EXPECT_EQ(e.Message(), u"The Writer is closed or in error state.");
    }
  }
  // Closing is still allowed in the error state and moves the writer on to Closed.
  writer->Close();
  EXPECT_EQ(writer->GetWriteState(), TdxXmlWriteState::Closed);
}

TEST(XmlWellFormedWriterTest, CloseEndsOpenElements) {
  EXPECT_EQ(Written([](TdxXmlWriter& w) {
              w.WriteStartElement(u"a");
              w.WriteStartElement(u"b");
              w.WriteString(u"t");
              w.WriteStartElement(u"c");
              // Close writes the missing end tags from the inside out; c has no content and
              // becomes an empty element. Written flushes afterwards, so a flush on a closed
              // writer has to pass without raising.
              w.Close();
            }),
            "<a><b>t<c /></b></a>");
}

} // namespace
} // namespace zendrel

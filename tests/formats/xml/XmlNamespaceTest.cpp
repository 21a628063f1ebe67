/*
 * Checks how prefixes are bound to namespace names, first through whole documents given to the
 * reader, then on the namespace manager alone. Resolved turns a document into one line of names
 * and namespaces, and ErrorOf gives the message that a refused document ends with. The manager is
 * also driven through thousands of random steps beside a simple list that has to give the same
 * answers. Scopes are the common thread: a declaration holds until its scope is closed, and then
 * the outer one counts again.
 */
#include "formats/xml/XmlNamespaceManager.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/xml/XmlNameTable.h"
#include "platform/core/StringUtils.h"
#include "tests/formats/xml/XmlTestSupport.h"

namespace zendrel {
namespace {

using test::ErrorOf;
using test::PackageSettings;

// "local namespace" of every element and prefixed attribute, in order.
std::string Resolved(const std::string& ADocument) {
  // The reader works on a pointer to this stream, so the stream is declared first and outlives it.
  MemoryStream stream(std::vector<uint8_t>(ADocument.begin(), ADocument.end()));
  TdxXmlTextReaderImpl reader(&stream, PackageSettings());
  std::string result;
  while (reader.Read()) {
    if (reader.NodeType() != TdxXmlNodeType::Element)
      continue;
    // An element without a namespace leaves its blank behind, which is why cases expect texts such
    // as "b " and, before an attribute, two blanks in a row.
    result += (result.empty() ? "" : "|") + ToUtf8(reader.LocalName()) + " " +
              ToUtf8(reader.NamespaceURI());
    // This moves the reader onto the attributes, and the next Read goes on from there to the node
    // after the start tag. Attributes without a prefix are left out, and so are the xmlns
    // declarations themselves.
    while (reader.MoveToNextAttribute())
      if (!reader.Prefix().empty() && reader.Prefix() != u"xmlns")
        result += " @" + ToUtf8(reader.LocalName()) + " " + ToUtf8(reader.NamespaceURI());
  }
  return result;
}

TEST(XmlNamespaceTest, PrefixesResolveInScopes) {
  // An element's own declarations count for its own name and for attributes written before or
  // after them: in the redeclaration case w:b is already in B, and w:d, after the end of w:b, is
  // back in A. The reader therefore has to see all attributes of a tag before it resolves a
  // prefix.
  const struct {
    const char* Case;
    std::string Doc;
    std::string Resolved;
  } cases[] = {
      {"a prefix", "<w:document xmlns:w='W'><w:body w:val='1'/></w:document>",
       "document W|body W @val W"},
      {"another prefix, same names", "<x:document xmlns:x='W'><x:body x:val='1'/></x:document>",
       "document W|body W @val W"},
      {"a redeclaration hides the outer binding until its end",
       "<w:a xmlns:w='A'><w:b xmlns:w='B'><w:c/></w:b><w:d/></w:a>", "a A|b B|c B|d A"},
      {"a default namespace and its undeclaration", "<a xmlns='D'><b xmlns=''><c/></b><d/></a>",
       "a D|b |c |d D"},
      {"one prefix declared again by siblings",
       "<r><w:a xmlns:w='A' w:k='1'/><w:b xmlns:w='B' w:k='2'><w:c w:k='3'/></w:b></r>",
       "r |a A @k A|b B @k B|c B @k B"},
      {"two prefixes in turn", "<a:x xmlns:a='A' xmlns:b='B' b:k='1' a:k='2'><b:y a:k='3'/></a:x>",
       "x A @k B @k A|y B @k A"},
      {"xml is always bound", "<a xml:lang='en'/>",
       "a  @lang http://www.w3.org/XML/1998/namespace"},
      {"xml may be declared to its own name",
       "<a xmlns:xml='http://www.w3.org/XML/1998/namespace'/>", "a "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Resolved(c.Doc), c.Resolved) << c.Case;
}

TEST(XmlNamespaceTest, DeclarationErrors) {
  // The positions point at different places. In "<a xmlns:p=''/>" the name starts at 4, the quote
  // is at 12 and a value would start at 13: an empty value is reported at the quote, a reserved
  // namespace at the value, and a wrong binding of xml at the name.
  const struct {
    const char* Case;
    std::string Doc;
    std::string Message;
  } cases[] = {
      {"undeclared element prefix", "<a>\n <p:b/></a>",
       "'p' is an undeclared namespace. Line 2, position 3"},
      {"undeclared attribute prefix", "<a p:x='1'/>",
       "'p' is an undeclared namespace. Line 1, position 4"},
      {"a prefix used after its scope ended", "<r><w:a xmlns:w='A'/><w:b/></r>",
       "'w' is an undeclared namespace. Line 1, position 23"},
      {"an empty prefixed declaration", "<a xmlns:p=''/>",
       "Invalid namespace declaration. Line 1, position 12"},
      {"xml:space keep", "<a xml:space='keep'/>",
       "'keep' is an invalid xml:space value. Line 1, position 4"},
      {"a prefix bound to the xml namespace", "<a xmlns:x='http://www.w3.org/XML/1998/namespace'/>",
       "Prefix 'x' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'. Line 1, "
       "position 13"},
      {"the xmlns namespace", "<a xmlns:x='http://www.w3.org/2000/xmlns/'/>",
       "Prefix 'x' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'. Line 1, "
       "position 13"},
      {"xml bound elsewhere", "<a xmlns:xml='other'/>",
       "Prefix 'xml' is reserved for use by XML and can be mapped only to namespace name "
       "'http://www.w3.org/XML/1998/namespace'. Line 1, position 4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf(c.Doc), c.Message) << c.Case;
  // Blanks around the word are ignored, so this value counts as "preserve".
  EXPECT_EQ(ErrorOf("<a xml:space=' preserve '/>"), "");
}

// The manager against a plain list of declarations searched from the end,
// across the point where it starts keeping a map, with scopes opened and
// closed at random.
TEST(XmlNamespaceTest, LookupsMatchAPlainOracle) {
  TdxXmlNameTable table;
  TdxXmlNamespaceManager manager(table);
  struct Decl {
    String Prefix, Uri;
    int Scope;
  };
  // The two built-in bindings stand in scope 0, which is never closed, so they survive every step.
  std::vector<Decl> oracle = {{u"xmlns", u"http://www.w3.org/2000/xmlns/", 0},
                              {u"xml", u"http://www.w3.org/XML/1998/namespace", 0}};
  int scope = 0;
  // Searching from the end lets the innermost declaration win. A prefix without one gives an empty
  // string, which the manager has to return as well.
  const auto lookup = [&](const String& APrefix) {
    for (auto it = oracle.rbegin(); it != oracle.rend(); ++it)
      if (it->Prefix == APrefix && !it->Uri.empty())
        return it->Uri;
    return String();
  };
  // The fixed seed makes each run take the same steps, so a step number printed by a failure can
  // be reached again.
  std::mt19937 random(7);
  const String prefixes[] = {u"", u"a", u"b", u"c", u"w", u"x"};
  for (int step = 0; step < 5000; ++step) {
    // Three steps in ten open a scope, two close one and five declare. Opening outweighs closing
    // by a tenth of a scope per step, so the nesting drifts towards some 500 levels over the run.
    const int action = static_cast<int>(random() % 10);
    if (action < 3) {
      manager.PushScope();
      ++scope;
    } else if (action < 5) {
      if (scope > 0) {
        EXPECT_TRUE(manager.PopScope());
        while (!oracle.empty() && oracle.back().Scope == scope)
          oracle.pop_back();
        --scope;
      } else {
        // With no scope open PopScope reports false and must change nothing; the lookups below
        // would show a lost binding.
        EXPECT_FALSE(manager.PopScope());
      }
    } else {
      const String& prefix = prefixes[random() % 6];
      const String uri = u"u" + IntToStr(random() % 20);
      manager.AddNamespace(prefix, uri);
      // A prefix declared twice in one scope is overwritten in place, while in a deeper scope it
      // gets an entry of its own. Adding a second entry here would give the same lookups but no
      // longer one entry for each prefix and scope.
      auto same = std::find_if(oracle.begin(), oracle.end(), [&](const Decl& d) {
        return d.Scope == scope && d.Prefix == prefix;
      });
      if (same != oracle.end())
        same->Uri = uri;
      else
        oracle.push_back({prefix, uri, scope});
    }
    // The prefix looked up last before the step first: the manager keeps
    // that answer until the declarations change.
    ASSERT_EQ(manager.LookupNamespace(prefixes[5]), lookup(prefixes[5])) << "step " << step;
    for (const String& prefix : prefixes)
      ASSERT_EQ(manager.LookupNamespace(prefix), lookup(prefix))
          << "step " << step << " prefix " << ToUtf8(prefix);
  }
}

TEST(XmlNamespaceTest, ManagerOperations) {
  TdxXmlNameTable table;
  TdxXmlNamespaceManager manager(table);
  EXPECT_THROW(manager.AddNamespace(u"xmlns", u"x"), EdxXmlArgumentException);
  EXPECT_THROW(manager.AddNamespace(u"xml", u"x"), EdxXmlArgumentException);
  manager.PushScope();
  manager.AddNamespace(u"w", u"W");
  manager.AddNamespace(u"v", u"W");
  EXPECT_TRUE(manager.HasNamespace(u"w"));
  // Both prefixes are bound to W, and the one declared later is returned.
  EXPECT_EQ(manager.LookupPrefix(u"W"), u"v");
  manager.PushScope();
  manager.AddNamespace(u"v", u"V");
  // HasNamespace looks at the current scope only, although LookupNamespace would still find the
  // outer w.
  EXPECT_FALSE(manager.HasNamespace(u"w"));
  EXPECT_EQ(manager.LookupPrefix(u"W"), u"w") << "v is bound to another name now";
  manager.RemoveNamespace(u"v", u"V");
  // Removing the inner declaration uncovers the outer one instead of leaving v unbound.
  EXPECT_EQ(manager.LookupNamespace(u"v"), u"W");
  EXPECT_THROW(manager.RemoveNamespace(u"v", u""), EdxXmlArgumentException);
  String prefix, uri;
  // Index 0 gives v, the prefix declared last, and not w or a built-in one, so the index counts
  // back from the newest declaration.
  EXPECT_TRUE(manager.GetNamespaceDeclaration(0, prefix, uri));
  EXPECT_EQ(prefix, u"v");
  EXPECT_EQ(manager.LookupNamespace(u"xml"), u"http://www.w3.org/XML/1998/namespace");
}

} // namespace
} // namespace zendrel

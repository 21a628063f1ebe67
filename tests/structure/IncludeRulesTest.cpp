// The folder table of docs/ARCHITECTURE.md is the rule: every include of the
// source folders must be one the table allows. A lower subsystem that
// includes a higher one, or engine code that reaches a third-party library
// around the platform, fails here with the file and line of the include;
// an allowance of the table that no include uses fails too, so that the
// table says what the code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zendrel {
namespace {

namespace fs = std::filesystem;

// The folders whose includes are checked.
const char* const CheckedRoots[] = {"platform", "engine", "formats", "widgets",
                                    "dialogs",  "app",    "tools"};

// Headers of the C++ standard library (with the C headers it carries), which
// every folder may include.
const std::set<std::string>& StandardHeaders() {
  // Built once, on the first call. C headers appear only in their C++ form: <cstdint> is found
  // here, while <stdint.h> is not and would need a row in the library table.
  static const std::set<std::string> headers = {"algorithm",
                                                "any",
                                                "array",
                                                "atomic",
                                                "barrier",
                                                "bit",
                                                "bitset",
                                                "cassert",
                                                "cctype",
                                                "cerrno",
                                                "cfenv",
                                                "cfloat",
                                                "charconv",
                                                "chrono",
                                                "cinttypes",
                                                "climits",
                                                "clocale",
                                                "cmath",
                                                "codecvt",
                                                "compare",
                                                "complex",
                                                "concepts",
                                                "condition_variable",
                                                "coroutine",
                                                "csetjmp",
                                                "csignal",
                                                "cstdarg",
                                                "cstddef",
                                                "cstdint",
                                                "cstdio",
                                                "cstdlib",
                                                "cstring",
                                                "ctime",
                                                "cuchar",
                                                "cwchar",
                                                "cwctype",
                                                "deque",
                                                "exception",
                                                "execution",
                                                "filesystem",
                                                "format",
                                                "forward_list",
                                                "fstream",
                                                "functional",
                                                "future",
                                                "initializer_list",
                                                "iomanip",
                                                "ios",
                                                "iosfwd",
                                                "iostream",
                                                "istream",
                                                "iterator",
                                                "latch",
                                                "limits",
                                                "list",
                                                "locale",
                                                "map",
                                                "memory",
                                                "memory_resource",
                                                "mutex",
                                                "new",
                                                "numbers",
                                                "numeric",
                                                "optional",
                                                "ostream",
                                                "queue",
                                                "random",
                                                "ranges",
                                                "ratio",
                                                "regex",
                                                "scoped_allocator",
                                                "semaphore",
                                                "set",
                                                "shared_mutex",
                                                "source_location",
                                                "span",
                                                "sstream",
                                                "stack",
                                                "stdexcept",
                                                "stop_token",
                                                "streambuf",
                                                "string",
                                                "string_view",
                                                "syncstream",
                                                "system_error",
                                                "thread",
                                                "tuple",
                                                "type_traits",
                                                "typeindex",
                                                "typeinfo",
                                                "unordered_map",
                                                "unordered_set",
                                                "utility",
                                                "valarray",
                                                "variant",
                                                "vector",
                                                "version"};
  return headers;
}

// One row of the library table. Folders are matched by their full name, so a row naming "engine"
// would not cover "engine/model".
struct TLibraryRule {
  std::string Name;
  std::vector<std::string> Headers; // a whole name, or a prefix ("unicode/", "Q")
  std::set<std::string> Folders;
};

struct TIncludeRules {
  // Each folder of the table with every folder it may include, its own
  // included, closed over the rows beneath.
  std::map<std::string, std::set<std::string>> Allowed;
  // Each folder with the folders its row names.
  std::map<std::string, std::vector<std::string>> Direct;
  // Kept in the order of the table, because the first row that matches a header decides.
  std::vector<TLibraryRule> Libraries;
};

// Strips spaces and tabs at both ends and keeps those inside; a text of nothing else becomes
// empty. For " a b " the first kept character is at 1 and the last at 3, so three characters are
// taken.
std::string Trim(const std::string& AText) {
  const size_t first = AText.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  return AText.substr(first, AText.find_last_not_of(" \t") - first + 1);
}

// Splits a table row at its bars. The leading bar is dropped first, or every row would start with
// an empty cell; the closing bar adds none, as nothing follows it. "| a | b |" gives "a" and "b".
// ALine must not be empty, which TableRows ensures by passing only lines that begin with a bar.
std::vector<std::string> Cells(const std::string& ALine) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(ALine.substr(1));
  while (std::getline(in, cell, '|'))
    cells.push_back(Trim(cell));
  return cells;
}

// Collects the names between pairs of backticks and ignores the text around them. A cell without
// backticks gives an empty list, which is how a folder that may include nothing is written. An
// opening backtick without a partner ends the search.
std::vector<std::string> Backticked(const std::string& ACell) {
  std::vector<std::string> names;
  for (size_t open = ACell.find('`'); open != std::string::npos; open = ACell.find('`', open)) {
    const size_t close = ACell.find('`', open + 1);
    if (close == std::string::npos)
      break;
    names.push_back(ACell.substr(open + 1, close - open - 1));
    // Moves past the closing backtick, or the next search would take it for an opening one. In
    // "`a` `b`" the first pair is at 0 and 2, and the search goes on from 3.
    open = close + 1;
  }
  return names;
}

// Whether ALine is an include: its delimiter ('"' or '<') and the name.
bool ParseInclude(const std::string& ALine, char& ADelimiter, std::string& AName) {
  // Looks at this one line only, without following #if, so an include counts in whichever branch
  // it stands. The two outputs are to be used only when the result is true.
  size_t at = ALine.find_first_not_of(" \t");
  if (at == std::string::npos || ALine[at] != '#')
    return false;
  // Blanks may stand between the sign and the word, as in "#  include".
  at = ALine.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || ALine.compare(at, 7, "include") != 0)
    return false;
  at = ALine.find_first_not_of(" \t", at + 7);
  // Demanding a quote or an angle bracket here also turns away "#include_next" and an include
  // whose name is a macro.
  if (at == std::string::npos || (ALine[at] != '"' && ALine[at] != '<'))
    return false;
  ADelimiter = ALine[at];
  const size_t close = ALine.find(ADelimiter == '"' ? '"' : '>', at + 1);
  if (close == std::string::npos)
    return false;
  AName = ALine.substr(at + 1, close - at - 1);
  return true;
}

// The rows of the table whose header row starts with AHeader.
std::vector<std::vector<std::string>> TableRows(const std::string& ADocument,
                                                const std::string& AHeader) {
  // Finds the first line that begins with the header text and collects the rows below it until a
  // line that does not start with a bar. The header itself is not returned. When no line matches,
  // the result is empty and no error is raised, so callers have to check for that.
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ADocument);
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (!inTable) {
      // A reverse search limited to position 0 succeeds only when the line starts with the text.
      inTable = line.rfind(AHeader, 0) == 0;
      continue;
    }
    if (line.empty() || line[0] != '|')
      break;
    // The line of dashes under the header is layout, not data.
    if (line.rfind("|---", 0) != 0)
      rows.push_back(Cells(line));
  }
  return rows;
}

// Turns the two tables of the document into rules: first the folder rows as written, then the
// closure of each, then the libraries. Raises a runtime_error for a row with too few cells or a
// folder row that does not name exactly one folder. If two rows name the same folder, the later
// one replaces the earlier.
TIncludeRules ParseRules(const std::string& ADocument) {
  TIncludeRules rules;
  std::map<std::string, std::vector<std::string>>& direct = rules.Direct;
  for (const auto& row : TableRows(ADocument, "| folder |")) {
    // The size is tested first because the cells are read by index right after.
    if (row.size() < 3 || Backticked(row[0]).size() != 1)
      throw std::runtime_error("malformed folder row: " + (row.empty() ? "" : row[0]));
    direct[Backticked(row[0])[0]] = Backticked(row[2]);
  }
  for (const auto& [folder, below] : direct) {
    // Walks everything reachable from the folder, starting with the folder itself. In the sample,
    // "engine/layout" reaches "engine/model", from there "engine/base" and "engine/formatting",
    // and through "engine/base" also "platform", so its set has five names.
    std::set<std::string>& closure = rules.Allowed[folder];
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
      const std::string next = pending.back();
      pending.pop_back();
      // A folder already in the set is not expanded again. Without this, two rows that name each
      // other, as "engine/model" and "engine/formatting" do in the sample, would keep the loop
      // running forever.
      if (!closure.insert(next).second)
        continue;
      // A name without a row of its own stays in the set but leads no further.
      if (auto it = direct.find(next); it != direct.end())
        pending.insert(pending.end(), it->second.begin(), it->second.end());
    }
  }
  for (const auto& row : TableRows(ADocument, "| library |")) {
    if (row.size() < 3)
      throw std::runtime_error("malformed library row: " + (row.empty() ? "" : row[0]));
    // Library permissions are not closed like the folder rows: "engine/base" may include
    // "platform", yet gains none of the libraries that "platform" may use.
    const std::vector<std::string> folders = Backticked(row[2]);
    rules.Libraries.push_back({row[0], Backticked(row[1]), {folders.begin(), folders.end()}});
  }
  return rules;
}

// A pattern matches as a prefix only if it ends in a slash or is "Q" or "Qt"; otherwise the whole
// name must be equal. So "unicode/" covers "unicode/uchar.h", while "zlib.h" does not cover
// "zlib.hpp".
bool NamesHeader(const TLibraryRule& ALibrary, const std::string& AHeader) {
  for (const std::string& pattern : ALibrary.Headers)
    if (AHeader == pattern || (AHeader.rfind(pattern, 0) == 0 &&
                               (pattern.back() == '/' || pattern == "Q" || pattern == "Qt")))
      return true;
  return false;
}

// Returns the first matching row, so a narrow pattern must stand above a wide one. In the sample
// "QtWidgets/QWidget" meets the Qt Widgets row before "Q" can claim it, while "QtGui/QPainter"
// falls through to Qt. The pointer refers into ARules and is valid only as long as the rules are;
// it is null when no row matches.
const TLibraryRule* LibraryOf(const TIncludeRules& ARules, const std::string& AHeader) {
  for (const TLibraryRule& library : ARules.Libraries)
    if (NamesHeader(library, AHeader))
      return &library;
  return nullptr;
}

// What is wrong with one include of a file in AFolder; empty when allowed.
std::string CheckInclude(const TIncludeRules& ARules, const std::string& AFolder, bool AQuoted,
                         const std::string& AIncluded) {
  // An unknown folder is reported before the include itself is looked at, so even a standard
  // header is refused there.
  const auto allowed = ARules.Allowed.find(AFolder);
  if (allowed == ARules.Allowed.end())
    return "the folder " + AFolder + " is not in the folder table";
  // The delimiter decides which table applies: quoted names are looked up as folders of the
  // project, names in angle brackets as standard or library headers.
  if (AQuoted) {
    // The folder is taken from the include as written: "engine/model/Run.h" gives "engine/model",
    // and "Loose.h" gives an empty name, which the message calls "no folder".
    const std::string target = fs::path(AIncluded).parent_path().generic_string();
    if (target == AFolder || allowed->second.count(target))
      return std::string();
    // Both outcomes from here on are refusals; this test only separates a folder the table does
    // not know from one it knows but does not allow here.
    if (!ARules.Allowed.count(target))
      return "includes \"" + AIncluded + "\" from " + (target.empty() ? "no folder" : target) +
             ", which is not in the folder table";
    return AFolder + " may not include " + target + " (\"" + AIncluded + "\")";
  }
  // Standard headers are accepted before the library table is consulted, so no row there can
  // restrict them.
  if (StandardHeaders().count(AIncluded))
    return std::string();
  const TLibraryRule* library = LibraryOf(ARules, AIncluded);
  if (!library)
    return "<" + AIncluded + "> is neither a standard header nor in the library table";
  if (!library->Folders.count(AFolder))
    return AFolder + " may not include " + library->Name + " (<" + AIncluded +
           ">): only through the platform";
  return std::string();
}

// Calls AVisit(file, folder, line, delimiter, name) for every include of the
// checked roots under ARoot, the file and folder relative to ARoot.
template <class TVisit>
void ForEachInclude(const fs::path& ARoot, TVisit AVisit) {
  for (const char* top : CheckedRoots) {
    // A root that does not exist is skipped, which lets the tests below work on trees with only a
    // few folders.
    if (!fs::exists(ARoot / top))
      continue;
    // The order of the entries is unspecified, so the functions that report results sort them.
    for (const auto& entry : fs::recursive_directory_iterator(ARoot / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() ||
          (extension != ".h" && extension != ".cpp" && extension != ".def"))
        continue;
      const fs::path relative = fs::relative(entry.path(), ARoot);
      // The folder is the file's exact directory, with forward slashes on every platform to match
      // the table. A file in a new subfolder therefore needs a row for that subfolder; the row of
      // the parent does not cover it.
      const std::string folder = relative.parent_path().generic_string();
      std::ifstream in(entry.path());
      std::string line;
      // Every line is counted from 1, include or not, so that the number is the line's place in
      // the file.
      for (int number = 1; std::getline(in, line); ++number) {
        char delimiter = 0;
        std::string name;
        if (ParseInclude(line, delimiter, name))
          AVisit(relative, folder, number, delimiter, name);
      }
    }
  }
}

// Every disallowed include under ARoot, as "file:line: what is wrong".
std::vector<std::string> Violations(const TIncludeRules& ARules, const fs::path& ARoot) {
  std::vector<std::string> result;
  ForEachInclude(ARoot, [&](const fs::path& AFile, const std::string& AFolder, int ALine,
                            char ADelimiter, const std::string& AName) {
    const std::string problem = CheckInclude(ARules, AFolder, ADelimiter == '"', AName);
    if (!problem.empty())
      result.push_back(AFile.generic_string() + ":" + std::to_string(ALine) + ": " + problem);
  });
  std::sort(result.begin(), result.end());
  return result;
}

// Every allowance of the tables that no include under ARoot uses: a folder
// a row names whose headers no file of the row's folder includes (what it
// reaches only through the rows beneath needs no allowance of its own), a
// library no file of a folder its row names includes.
std::vector<std::string> UnusedAllowances(const TIncludeRules& ARules, const fs::path& ARoot) {
  // What the sources really use, by including folder: the folders of quoted includes and the names
  // of the libraries. Both are gathered in one pass over the tree and then compared with the
  // tables.
  std::map<std::string, std::set<std::string>> folders;
  std::map<std::string, std::set<std::string>> libraries;
  ForEachInclude(ARoot, [&](const fs::path&, const std::string& AFolder, int, char ADelimiter,
                            const std::string& AName) {
    if (ADelimiter == '"') {
      folders[AFolder].insert(fs::path(AName).parent_path().generic_string());
      return;
    }
    // Every matching row counts as used, not just the first one as in LibraryOf. An include of
    // "QtWidgets/QWidget" marks both Qt Widgets and Qt for its folder.
    for (const TLibraryRule& library : ARules.Libraries)
      if (NamesHeader(library, AName))
        libraries[AFolder].insert(library.Name);
  });
  std::vector<std::string> result;
  // Compares with the rows as written, not with their closure, or every folder reached indirectly
  // would be demanded as an include. A folder without any includes gets an empty set from the
  // lookup, so all the allowances of its row are reported.
  for (const auto& [folder, below] : ARules.Direct)
    for (const std::string& allowed : below)
      if (!folders[folder].count(allowed))
        result.push_back(folder + " may include " + allowed + ", which no include of it uses");
  // The same check for libraries, made for each folder a row names: a library used by one of them
  // is still reported for the others.
  for (const TLibraryRule& library : ARules.Libraries)
    for (const std::string& folder : library.Folders)
      if (!libraries[folder].count(library.Name))
        result.push_back(folder + " may include " + library.Name + ", which no include of it uses");
  std::sort(result.begin(), result.end());
  return result;
}

// A file that cannot be opened gives an empty text and no error. The test of the real tree notices
// this through its checks that the tables were found.
std::string ReadFile(const fs::path& APath) {
  std::ifstream in(APath);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small document with the cases the tests need: two folders that name each other, a reader that
// stands beside the engine, and a narrow Qt row above the wide one. The blank line between the
// tables is needed, as it ends the first.
const char* const SampleDocument = R"(
| folder | holds | may include |
|---|---|---|
| `platform` | the layer | |
| `engine/base` | shared | `platform` |
| `engine/model` | the model | `engine/base` `engine/formatting` |
| `engine/formatting` | formatting | `engine/model` |
| `engine/layout` | layout | `engine/model` |
| `formats/xml` | the XML reader | `platform` |
| `widgets` | windows | `engine/layout` |

| library | headers | may be included by |
|---|---|---|
| zlib | `zlib.h` | `platform` |
| ICU | `unicode/` | `platform` |
| Qt Widgets | `QtWidgets/` | `widgets` |
| Qt | `Qt`, `Q` | `platform` |
)";

TEST(IncludeRulesTest, TableDecidesEachInclude) {
  const TIncludeRules rules = ParseRules(SampleDocument);
  struct Case {
    const char* Folder;
    bool Quoted;
    const char* Included;
    bool Allowed;
  };
  // The fourth value is the expected answer, and an empty message from CheckInclude counts as
  // allowed.
  const Case cases[] = {
      {"engine/model", true, "engine/model/Run.h", true},
      {"engine/model", true, "engine/base/Exceptions.h", true},
      {"engine/model", true, "platform/Types.h", true}, // through engine/base
      {"engine/model", true, "engine/formatting/Style.h", true},
      {"engine/formatting", true, "engine/model/Run.h", true}, // a knot both ways
      {"engine/model", true, "engine/layout/Box.h", false},    // upward
      {"engine/base", true, "engine/model/Run.h", false},
      {"platform", true, "engine/base/Exceptions.h", false},
      {"engine/model", true, "engine/tables/Table.h", false}, // not in the table
      {"engine/model", true, "Loose.h", false},
      {"engine/views", true, "engine/model/Run.h", false}, // file in an unknown folder
      {"engine/model", false, "vector", true},
      {"platform", false, "zlib.h", true},
      {"platform", false, "unicode/uchar.h", true},
      {"engine/model", false, "zlib.h", false}, // a library around the platform
      {"engine/model", false, "unicode/uchar.h", false},
      {"platform", false, "somelib.h", false}, // a library without a row
      {"formats/xml", true, "platform/Stream.h", true},
      {"formats/xml", true, "engine/base/Exceptions.h", false}, // beside the engine, not above
      {"widgets", false, "QtWidgets/QWidget", true},
      {"widgets", false, "QtGui/QPainter", false}, // the rest of Qt through the platform
      {"platform", false, "QtGui/QPainter", true},
      {"platform", false, "QtWidgets/QWidget", false}, // the widgets row comes first
      {"engine/model", false, "QtWidgets/QWidget", false},
      {"formats/xml", false, "zlib.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckInclude(rules, c.Folder, c.Quoted, c.Included).empty(), c.Allowed)
        << c.Folder << " includes " << c.Included;
}

TEST(IncludeRulesTest, ViolationNamesFileAndLine) {
  const fs::path root = fs::temp_directory_path() / "zendrel-include-rules-test";
  // The folder has a fixed name, so remains of an interrupted run are cleared first; a leftover
  // file would add violations of its own.
  fs::remove_all(root);
  fs::create_directories(root / "engine/base");
  std::ofstream(root / "engine/base/Low.h") << "#pragma once\n\n#include \"engine/model/High.h\"\n";
  std::ofstream(root / "engine/base/Fine.cpp")
      << "#include \"engine/base/Low.h\"\n#include <map>\n";
  const std::vector<std::string> found = Violations(ParseRules(SampleDocument), root);
  // The tree is removed before the checks, because a failed ASSERT leaves the test at once and
  // would leave the files behind.
  fs::remove_all(root);
  // Stops the test when nothing was found, since the first element is read next. Fine.cpp adds no
  // violation: it includes its own folder and a standard header.
  ASSERT_EQ(found.size(), 1u);
  // Only the beginning is compared, so the rest of the message may change freely.
  EXPECT_EQ(found[0].rfind("engine/base/Low.h:3: engine/base may not include engine/model", 0), 0u)
      << found[0];
}

TEST(IncludeRulesTest, AnAllowanceNoIncludeUsesIsReported) {
  const fs::path root = fs::temp_directory_path() / "zendrel-unused-allowances-test";
  fs::remove_all(root);
  // "engine/formatting" and "formats/xml" get no directory here, so the allowances of their rows
  // have to appear as unused.
  for (const char* folder : {"platform", "engine/base", "engine/model", "engine/layout", "widgets"})
    fs::create_directories(root / folder);
  // These two includes use the zlib and Qt rows for "platform" and leave ICU as its one unused
  // library.
  std::ofstream(root / "platform/Zip.cpp") << "#include <zlib.h>\n#include <QtGui/QImage>\n";
  std::ofstream(root / "engine/base/Base.h") << "#include \"platform/Zip.h\"\n";
  std::ofstream(root / "engine/model/Run.h") << "#include \"engine/base/Base.h\"\n";
  std::ofstream(root / "engine/layout/Box.h") << "#include \"engine/model/Run.h\"\n";
  // What a folder reaches through the rows beneath uses no allowance.
  std::ofstream(root / "widgets/Window.cpp")
      << "#include \"engine/layout/Box.h\"\n#include \"engine/base/Base.h\"\n";
  const std::vector<std::string> found = UnusedAllowances(ParseRules(SampleDocument), root);
  fs::remove_all(root);
  // The lines stand in sorted order, as UnusedAllowances returns them, because the two vectors are
  // compared element by element.
  const std::vector<std::string> expected = {
      "engine/formatting may include engine/model, which no include of it uses",
      "engine/model may include engine/formatting, which no include of it uses",
      "formats/xml may include platform, which no include of it uses",
      "platform may include ICU, which no include of it uses",
      "widgets may include Qt Widgets, which no include of it uses",
  };
  EXPECT_EQ(found, expected);
}

TEST(IncludeRulesTest, SourceTreeFollowsTheArchitectureTable) {
  // The build has to define this macro as the path of the source tree's root, and the tree must be
  // there when the test runs.
  const fs::path root = ZENDREL_SOURCE_DIR;
  const TIncludeRules rules = ParseRules(ReadFile(root / "docs/ARCHITECTURE.md"));
  // Without these two checks a renamed header row would give empty rules, and the test would
  // report every file of the tree instead of the real cause.
  ASSERT_TRUE(rules.Allowed.count("engine/model")) << "the folder table was not found";
  ASSERT_FALSE(rules.Libraries.empty()) << "the library table was not found";
  // Both lists are computed before the loop and each has its own expectation, so one run shows the
  // forbidden includes and the unused allowances together.
  for (const std::vector<std::string>& found :
       {Violations(rules, root), UnusedAllowances(rules, root)}) {
    std::string report;
    for (const std::string& line : found)
      report += line + "\n";
    EXPECT_TRUE(found.empty()) << report;
  }
}

} // namespace
} // namespace zendrel

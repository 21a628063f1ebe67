// Pattern hyphenation in the manner of Liang's algorithm: short patterns of
// letters with priority digits between them (odd allows a break, even
// forbids it; the highest wins), and an exception list of whole words with
// their breaks spelled out. Pattern and exception files are UTF-16LE lines.
// A pattern inherits the priorities of its prefixes loaded before it, so a
// word is looked up by the longest pattern at each start only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model/DocumentModelServices.h"

namespace zendrel {

class Stream;

class TdxHyphenator : public InterfacedObject, public IdxHyphenator {
public:
  // Nothing loaded.
  TdxHyphenator();
  ~TdxHyphenator() override;
  // Patterns, then exceptions; an empty or missing file name loads nothing.
  // A repeated pattern or exception raises "Duplicates not allowed", an
  // overlong line or file the argument error naming it.
  TdxHyphenator(const String& APatternsFileName, const String& AExceptionsFileName);
  TdxHyphenator(Stream* APatternStream, Stream* AExceptionsStream);
  explicit TdxHyphenator(Stream* APatternStream);
  explicit TdxHyphenator(const String& APatternFileName);

  // Each adds to the tables; nothing for a nil stream or a missing file.
  void LoadPatterns(const String& AFileName);
  void LoadPatterns(Stream* AStream);
  void LoadExceptions(const String& AFileName);
  void LoadExceptions(Stream* AStream);

  // The 1-based positions, in AOriginalWord, of the characters a break may
  // go before, ascending; each segment of letters is hyphenated alone.
  std::vector<int32_t> Hyphenate(const String& AOriginalWord) override;

  int32_t MaxPatternLength() const { return FMaxPatternLength; }
  int32_t LeftHyphenMin() const { return FLeftHyphenMin; }
  int32_t RightHyphenMin() const { return FRightHyphenMin; }

private:
  struct TKeyHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view AKey) const noexcept;
  };
  using TPatternTable = std::unordered_map<String, std::vector<uint8_t>, TKeyHash, std::equal_to<>>;
  using TExceptionTable =
      std::unordered_map<String, std::vector<int32_t>, TKeyHash, std::equal_to<>>;

  // The lines of a UTF-16LE stream (a byte-order mark skipped), empty ones
  // dropped; the overlong ones raise.
  static std::vector<String> ReadLines(Stream* AStream);
  static std::vector<uint8_t> ReadFile(const String& AFileName);
  void AddPattern(const String& ALine);
  void AddException(const String& ALine);
  void HyphenateWord(std::u16string_view AKey, int32_t AOffset, std::vector<int32_t>& AResult);

  // The patterns as a trie, so that a word's longest pattern at each start
  // is found walking its characters once: an open-addressed table of the
  // edges (a node and a character to the child node) and, per node, the
  // values of the pattern ending there (-1 for none).
  int32_t TrieChild(int32_t ANode, Char ACh) const;
  void AddTrieEdge(int32_t ANode, Char ACh, int32_t AChild);
  void InsertIntoTrie(std::u16string_view AKey, const std::vector<uint8_t>& AValues);

  TPatternTable FPatternTable;
  TExceptionTable FExceptionTable;
  std::vector<uint64_t> FEdgeKeys;
  std::vector<int32_t> FEdgeChildren;
  int32_t FEdgeCount = 0;
  std::vector<int32_t> FNodeValues;
  std::vector<std::vector<uint8_t>> FTrieValues;
  int32_t FMaxPatternLength = 0;
  int32_t FLeftHyphenMin = 2;
  int32_t FRightHyphenMin = 2;
  // Working data of one call, reused.
  String FLowerWord;
  String FExtendedWord;
  std::vector<uint8_t> FPatternCharsValues;
};

} // namespace zendrel

/*
 * Loads hyphenation patterns and exception words, then finds the places where a word may be
 * broken. Loading turns each line into a key with its digits or hyphen positions; a pattern goes
 * into a hash table, which catches repeats and supplies the values of shorter prefixes, and into a
 * trie, which the lookup walks. Hyphenate lowercases the text, cuts it into runs of letters and
 * hands them to HyphenateWord, where an exception entry settles a run alone and the patterns
 * decide otherwise. The lookup works in member buffers, so one object cannot serve two Hyphenate
 * calls at once.
 */
#include "engine/control/Hyphenator.h"

#include <algorithm>
#include <memory>

#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

bool IsHyphenationDigit(Char ACh) {
  return ACh >= u'0' && ACh <= u'9';
}

// Letters of a word: a surrogate half is none, so a character outside the
// basic plane splits the word.
bool IsHyphenationLetter(Char ACh) {
  // Setting bit 0x20 folds capitals onto small letters, so one range test covers both: 'A' (0x41)
  // becomes 0x61. The neighbours stay outside the range: '@' gives 0x60 and '[' gives 0x7B.
  if (ACh < 0x80)
    return (ACh | 0x20) >= u'a' && (ACh | 0x20) <= u'z';
  return (ACh < 0xD800 || ACh > 0xDFFF) && IsLetter(ACh);
}

// Lower case that keeps the length, so positions in it are positions in the
// word passed in.
void HyphenationLowerCase(const String& AWord, String& AResult) {
  AResult.assign(AWord);
  for (Char& ch : AResult) {
    if (ch < 0x80) {
      if (ch >= u'A' && ch <= u'Z')
        ch = static_cast<Char>(ch + (u'a' - u'A'));
      continue;
    }
    if (ch >= 0xD800 && ch <= 0xDFFF)
      continue;
    const char32_t lower = ToLowerChar(ch);
    // A lower case that does not fit one code unit is ignored and the character kept, since
    // storing it would change the length.
    if (lower <= 0xFFFF && (lower < 0xD800 || lower > 0xDFFF))
      ch = static_cast<Char>(lower);
  }
}

[[noreturn]] void RaiseHyphenationDuplicate() {
  throw EListError(u"Duplicates not allowed");
}

} // namespace

// Hashes a view, so a table keyed by String can be searched with a slice of a word without
// building a String first. Stored keys and slices must go through this same function to meet.
size_t TdxHyphenator::TKeyHash::operator()(std::u16string_view AKey) const noexcept {
  // FNV-1a over the code units.
  uint64_t hash = 14695981039346656037ull;
  for (Char ch : AKey) {
    hash ^= static_cast<uint64_t>(ch);
    hash *= 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

// Node 0 is the root of the trie and exists from the start; InsertIntoTrie and the lookup both
// begin there.
TdxHyphenator::TdxHyphenator() : FNodeValues(1, -1) {}

TdxHyphenator::~TdxHyphenator() = default;

TdxHyphenator::TdxHyphenator(const String& APatternsFileName, const String& AExceptionsFileName)
    : TdxHyphenator() {
  LoadPatterns(APatternsFileName);
  LoadExceptions(AExceptionsFileName);
}

TdxHyphenator::TdxHyphenator(Stream* APatternStream, Stream* AExceptionsStream) : TdxHyphenator() {
  LoadPatterns(APatternStream);
  LoadExceptions(AExceptionsStream);
}

TdxHyphenator::TdxHyphenator(Stream* APatternStream) : TdxHyphenator() {
  LoadPatterns(APatternStream);
}

TdxHyphenator::TdxHyphenator(const String& APatternFileName) : TdxHyphenator() {
  LoadPatterns(APatternFileName);
}

// ---- Loading --------------------------------------------------------------------------------

std::vector<uint8_t> TdxHyphenator::ReadFile(const String& AFileName) {
  FileStream file(ToUtf8(AFileName), FileMode::OpenRead);
  const int64_t size = file.Size();
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > ReaderLimits::HyphenationFileBytes)
    throw EArgumentException(u"The hyphenation file \"" + AFileName + u"\" is larger than " +
                             IntToStr(ReaderLimits::HyphenationFileBytes >> 20) + u" MB");
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (size > 0)
    file.ReadBuffer(data.data(), size);
  return data;
}

std::vector<String> TdxHyphenator::ReadLines(Stream* AStream) {
  // Read in blocks up to the cap: a stream need not know its size.
  std::vector<uint8_t> bytes;
  uint8_t block[65536];
  for (;;) {
    const int64_t read = AStream->Read(block, sizeof(block));
    // Zero ends the data, and a negative count is taken the same way.
    if (read <= 0)
      break;
    if (static_cast<int64_t>(bytes.size()) + read > ReaderLimits::HyphenationFileBytes)
      throw EArgumentException(u"The hyphenation data is larger than " +
                               IntToStr(ReaderLimits::HyphenationFileBytes >> 20) + u" MB");
    bytes.insert(bytes.end(), block, block + read);
  }
  String text;
  text.reserve(bytes.size() / 2);
  // Puts the code units together low byte first, whatever the machine's own order: the bytes 61 00
  // give 0x0061. An odd byte at the end is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<Char>(bytes[i] | (bytes[i + 1] << 8)));
  size_t position = !text.empty() && text.front() == u'\xFEFF' ? 1 : 0;
  std::vector<String> lines;
  int32_t lineNumber = 0;
  while (position < text.size()) {
    size_t end = position;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
      ++end;
    // Empty lines are counted too, although they are not returned, so the number in the error is
    // the line's place in the file.
    ++lineNumber;
    if (end - position > static_cast<size_t>(ReaderLimits::HyphenationLineLength))
      throw EArgumentException(u"Line " + IntToStr(lineNumber) +
                               u" of the hyphenation data is longer than " +
                               IntToStr(ReaderLimits::HyphenationLineLength) + u" characters");
    if (end > position)
      lines.emplace_back(text, position, end - position);
    // CR LF is one line break: end moves on to the LF and the next line starts behind it. A lone
    // CR or a lone LF ends a line as well.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
      ++end;
    position = end + 1;
  }
  return lines;
}

void TdxHyphenator::LoadPatterns(const String& AFileName) {
  if (AFileName.empty() || !FileExists(AFileName))
    return;
  MemoryStream stream(ReadFile(AFileName));
  LoadPatterns(&stream);
}

void TdxHyphenator::LoadExceptions(const String& AFileName) {
  if (AFileName.empty() || !FileExists(AFileName))
    return;
  MemoryStream stream(ReadFile(AFileName));
  LoadExceptions(&stream);
}

void TdxHyphenator::LoadPatterns(Stream* AStream) {
  if (!AStream)
    return;
  // All lines are read and measured before the first one is added. A repeated key still raises
  // halfway, and the lines before it stay loaded.
  for (const String& line : ReadLines(AStream))
    AddPattern(line);
}

void TdxHyphenator::LoadExceptions(Stream* AStream) {
  if (!AStream)
    return;
  for (const String& line : ReadLines(AStream))
    AddException(line);
}

// Splits a line into its characters and the values between them: one value before each character
// and one after the last, zero where no digit stands. "a1bc" gives the key "abc" and the values 0,
// 1, 0, 0. Of several digits in a row the last one counts.
void TdxHyphenator::AddPattern(const String& ALine) {
  String key;
  std::vector<uint8_t> values(1, 0);
  for (Char ch : ALine) {
    if (IsHyphenationDigit(ch)) {
      values.back() = static_cast<uint8_t>(ch - u'0');
      continue;
    }
    key.push_back(ch);
    values.push_back(0);
  }
  const auto length = static_cast<int32_t>(key.size());
  // Tested before anything is changed, so a refused pattern leaves the table, the trie and the
  // maximum length as they were.
  if (FPatternTable.find(std::u16string_view(key)) != FPatternTable.end())
    RaiseHyphenationDuplicate();
  FMaxPatternLength = std::max(FMaxPatternLength, length);
  // The lookup applies just the longest pattern at a start, so the values of shorter ones are
  // merged in here. With "a1b" loaded (0, 1, 0), "ab2c" (0, 0, 2, 0) is stored as 0, 1, 2, 0.
  for (int32_t prefixLength = length - 1; prefixLength >= 1; --prefixLength) {
    auto prefix = FPatternTable.find(std::u16string_view(key).substr(0, prefixLength));
    if (prefix == FPatternTable.end())
      continue;
    for (size_t k = 0; k < prefix->second.size(); ++k)
      values[k] = std::max(values[k], prefix->second[k]);
  }
  // The trie takes its copy first, because the next line moves key and values away.
  InsertIntoTrie(key, values);
  FPatternTable.emplace(std::move(key), std::move(values));
}

// Records for each hyphen the 1-based position of the letter after it: "ta-ble" gives the key
// "table" and the position 3. The key keeps its case while looked-up words are lowercased, so an
// entry matches if it is written in lower case.
void TdxHyphenator::AddException(const String& ALine) {
  String key;
  std::vector<int32_t> positions;
  for (Char ch : ALine) {
    if (ch == u'-') {
      positions.push_back(static_cast<int32_t>(key.size()) + 1);
      continue;
    }
    key.push_back(ch);
  }
  // A leading, trailing or doubled hyphen would put a break before the
  // first letter, after the last or twice at one place.
  const auto length = static_cast<int32_t>(key.size());
  std::erase_if(positions, [length](int32_t APos) { return APos < 2 || APos > length; });
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  if (FExceptionTable.find(std::u16string_view(key)) != FExceptionTable.end())
    RaiseHyphenationDuplicate();
  FExceptionTable.emplace(std::move(key), std::move(positions));
}

// ---- Trie -------------------------------------------------------------------------------

namespace {

// Packs the node and the 16-bit character into one number. The added 1 keeps 0 free as the mark of
// an empty slot, which the root with character 0 would otherwise produce. Node 2 with 'a' (0x61)
// gives 0x20062.
uint64_t HyphenationEdgeKey(int32_t ANode, Char ACh) {
  return (static_cast<uint64_t>(ANode) << 16 | ACh) + 1;
}

// The multiplication spreads neighbouring keys and the shift drops the low bits. Masking picks a
// slot evenly only if the table size is a power of two.
size_t HyphenationEdgeSlot(uint64_t AKey, size_t AMask) {
  return static_cast<size_t>((AKey * 0x9E3779B97F4A7C15ull) >> 20) & AMask;
}

} // namespace

// Probes slot after slot from the hashed one. Edges are not removed, so the first empty slot
// proves the edge is absent, and the loop ends because AddTrieEdge keeps half the slots empty.
int32_t TdxHyphenator::TrieChild(int32_t ANode, Char ACh) const {
  if (FEdgeKeys.empty())
    return -1;
  const uint64_t key = HyphenationEdgeKey(ANode, ACh);
  const size_t mask = FEdgeKeys.size() - 1;
  for (size_t slot = HyphenationEdgeSlot(key, mask);; slot = (slot + 1) & mask) {
    if (FEdgeKeys[slot] == key)
      return FEdgeChildren[slot];
    if (FEdgeKeys[slot] == 0)
      return -1;
  }
}

// Adds an edge without looking for an equal one: the caller must have had -1 from TrieChild for
// the same node and character.
void TdxHyphenator::AddTrieEdge(int32_t ANode, Char ACh, int32_t AChild) {
  // Kept at most half full, so a probe ends soon.
  if ((FEdgeCount + 1) * 2 > static_cast<int32_t>(FEdgeKeys.size())) {
    std::vector<uint64_t> keys = std::move(FEdgeKeys);
    std::vector<int32_t> children = std::move(FEdgeChildren);
    // Starts at 1024 and doubles, so the size stays the power of two that the mask needs. The
    // first growth comes with edge 513, as 513 * 2 exceeds 1024.
    const size_t capacity = std::max<size_t>(1024, keys.size() * 2);
    FEdgeKeys.assign(capacity, 0);
    FEdgeChildren.assign(capacity, -1);
    const size_t mask = capacity - 1;
    // A slot depends on the mask, so the old edges are placed anew one by one instead of being
    // copied across.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0)
        continue;
      size_t slot = HyphenationEdgeSlot(keys[i], mask);
      while (FEdgeKeys[slot] != 0)
        slot = (slot + 1) & mask;
      FEdgeKeys[slot] = keys[i];
      FEdgeChildren[slot] = children[i];
    }
  }
  const uint64_t key = HyphenationEdgeKey(ANode, ACh);
  const size_t mask = FEdgeKeys.size() - 1;
  size_t slot = HyphenationEdgeSlot(key, mask);
  while (FEdgeKeys[slot] != 0)
    slot = (slot + 1) & mask;
  FEdgeKeys[slot] = key;
  FEdgeChildren[slot] = AChild;
  ++FEdgeCount;
}

void TdxHyphenator::InsertIntoTrie(std::u16string_view AKey, const std::vector<uint8_t>& AValues) {
  int32_t node = 0;
  for (Char ch : AKey) {
    int32_t child = TrieChild(node, ch);
    if (child < 0) {
      // A node's number is its index in FNodeValues, so the size before the push is the new node's
      // number.
      child = static_cast<int32_t>(FNodeValues.size());
      FNodeValues.push_back(-1);
      AddTrieEdge(node, ch, child);
    }
    node = child;
  }
  // A line of digits only has an empty key and ends at the root. The lookup reads a node's value
  // after a step down, so such a line has no effect.
  FNodeValues[node] = static_cast<int32_t>(FTrieValues.size());
  FTrieValues.push_back(AValues);
}

// ---- Hyphenation ----------------------------------------------------------------------------

std::vector<int32_t> TdxHyphenator::Hyphenate(const String& AOriginalWord) {
  // The view below points into FLowerWord, which HyphenateWord leaves alone, so it stays valid
  // through the loop.
  HyphenationLowerCase(AOriginalWord, FLowerWord);
  const std::u16string_view word(FLowerWord);
  const auto length = static_cast<int32_t>(word.size());
  std::vector<int32_t> result;
  int32_t start = 1;
  // Both i and start are 1-based, and a non-letter at i closes the run from start to i - 1. In
  // "well-known" the hyphen at 5 sends "well" off with offset 0; "known" follows after the loop
  // with offset 5.
  for (int32_t i = 1; i <= length; ++i) {
    if (IsHyphenationLetter(word[i - 1]))
      continue;
    if (i - 1 >= start)
      HyphenateWord(word.substr(start - 1, i - start), start - 1, result);
    start = i + 1;
  }
  // With start still 1 the whole text is one run, or empty, which HyphenateWord turns away. A
  // single letter left at the end is skipped, as it could give no break.
  if (start == 1)
    HyphenateWord(word, 0, result);
  else if (start < length)
    HyphenateWord(word.substr(start - 1), start - 1, result);
  return result;
}

void TdxHyphenator::HyphenateWord(std::u16string_view AKey, int32_t AOffset,
                                  std::vector<int32_t>& AResult) {
  if (AKey.empty())
    return;
  if (!FExceptionTable.empty()) {
    auto exception = FExceptionTable.find(AKey);
    // An entry settles the word even if it holds no positions: an exception written without
    // hyphens forbids every break in it.
    if (exception != FExceptionTable.end()) {
      for (int32_t position : exception->second)
        AResult.push_back(position + AOffset);
      return;
    }
  }
  // The dots mark the two ends of the word, so a pattern containing a dot matches only there.
  FExtendedWord.assign(1, u'.');
  FExtendedWord.append(AKey);
  FExtendedWord.push_back(u'.');
  const auto extendedLength = static_cast<int32_t>(FExtendedWord.size());
  // One value before each character of the dotted word and one after the last, the layout
  // AddPattern gives a pattern, so both can be laid over each other at s.
  FPatternCharsValues.assign(static_cast<size_t>(extendedLength) + 1, 0);
  const int32_t maxLength = std::min(extendedLength, FMaxPatternLength);
  const std::u16string_view extended(FExtendedWord);
  for (int32_t s = 0; s < extendedLength; ++s) {
    // The longest pattern starting here: its values hold those of its
    // prefixes.
    int32_t node = 0;
    int32_t longest = -1;
    for (int32_t k = s; k < extendedLength && k - s < maxLength; ++k) {
      node = TrieChild(node, extended[k]);
      if (node < 0)
        break;
      if (FNodeValues[node] >= 0)
        longest = FNodeValues[node];
    }
    if (longest < 0)
      continue;
    const std::vector<uint8_t>& values = FTrieValues[longest];
    for (size_t k = 0; k < values.size(); ++k)
      FPatternCharsValues[s + k] = std::max(FPatternCharsValues[s + k], values[k]);
  }
  const auto n = static_cast<int32_t>(AKey.size());
  // Here i is the number of letters before the break. The leading dot shifts the letters by one,
  // so entry i + 1 is the value in front of the 1-based letter i + 1, the position reported once
  // the offset is added.
  for (int32_t i = FLeftHyphenMin; i <= n - FRightHyphenMin - 1; ++i)
    if (FPatternCharsValues[i + 1] % 2 == 1)
      AResult.push_back(AOffset + i + 1);
}

} // namespace zendrel

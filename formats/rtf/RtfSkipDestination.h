// Small destinations: the colour table, and the destinations that read a
// group and drop it (groups the reader does not import, unknown optional
// groups, the fallback text of nested tables).
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfParserState.h"

namespace zendrel {

class TdxColorTableDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;

protected:
  // ";" ends an entry.
  void ProcessCharCore(Char ACh) override;
  // "red", "green", "blue" and "bin"; the default table is not consulted.
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;

private:
  int32_t R = 0;
  int32_t G = 0;
  int32_t B = 0;
  bool FWasColor = false;
};

// Decodes nothing: skipped bytes never become text.
class TdxSkipCharacterDecoder : public TdxCodePageCharacterDecoder {
public:
  using TdxCodePageCharacterDecoder::TdxCodePageCharacterDecoder;
  void ProcessChar(TdxRtfImporter&, uint8_t) override {}
  size_t TakeChars(TdxRtfImporter&, const uint8_t*, size_t ACount) override { return ACount; }
  void Flush(TdxRtfImporter&) override {}
};

class TdxSkipDestination : public TdxRichEditRtfDestinationBase {
public:
  explicit TdxSkipDestination(TdxRtfImporter& AImporter);
  ~TdxSkipDestination() override;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& SkipKeywordHT();
  // The decoder in use before the group comes back.
  void BeforePopRtfState() override;

protected:
  void ProcessControlCharCore(Char) override {}
  // Only the destination's own table ("bin").
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  std::unique_ptr<TdxCharacterDecoder> FOldDecoder;
};

// Skips until \par, which makes a body destination current for the rest of
// the group.
class TdxSkipNestedTableDestination : public TdxSkipDestination {
public:
  using TdxSkipDestination::TdxSkipDestination;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& SkipNestedTableKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

} // namespace zendrel

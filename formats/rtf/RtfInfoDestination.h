// The information group: its text is dropped, but the document-protection
// password hashes stored in it are read. Hash groups are hexadecimal
// content: pairs of digits make bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfValueDestinations.h"

namespace zendrel {

class TdxInfoDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& CreateKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

// A hash group keeps at most ReaderLimits::RtfHashGroupBytes, the largest
// record it holds (40 bytes of header, a hash and a salt of 128 bytes each).
// Further bytes are dropped, so that a group nested many times over copies a
// bounded amount.
class TdxHexStreamDestination : public TdxHexContentDestination {
public:
  using TdxHexContentDestination::TdxHexContentDestination;
  // An empty clone with the bytes collected so far.
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  const std::vector<uint8_t>& Bytes() const { return FValue; }

protected:
  void ProcessBinCharCore(Char ACh) override;
  virtual std::unique_ptr<TdxHexStreamDestination> CreateEmptyClone() = 0;

private:
  std::vector<uint8_t> FValue;
};

// Eight digits: the older scheme's hash, most significant byte first.
class TdxLegacyPasswordHashDestination : public TdxHexStreamDestination {
public:
  using TdxHexStreamDestination::TdxHexStreamDestination;
  void AfterPopRtfState() override;

protected:
  std::unique_ptr<TdxHexStreamDestination> CreateEmptyClone() override;
};

// A record with the algorithm, the iteration count, the hash and the salt.
class TdxPasswordHashDestination : public TdxHexStreamDestination {
public:
  using TdxHexStreamDestination::TdxHexStreamDestination;
  void AfterPopRtfState() override;

protected:
  std::unique_ptr<TdxHexStreamDestination> CreateEmptyClone() override;
};

} // namespace zendrel

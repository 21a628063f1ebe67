#include "formats/rtf/RtfInfoDestination.h"

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

int32_t ReadInt32(Stream& AStream) {
  uint8_t bytes[4];
  AStream.ReadBuffer(bytes, 4);
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | uint32_t{bytes[1]} << 8 |
                              uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

std::vector<uint8_t> ReadBytes(Stream& AStream, int32_t ACount) {
  std::vector<uint8_t> result(static_cast<size_t>(ACount));
  AStream.ReadBuffer(result.data(), ACount);
  return result;
}

// The protection properties change in one initialisation bracket, closed
// also when reading fails.
template <class TChange>
void ChangeProtection(TdxRtfImporter& AImporter, TChange AChange) {
  TdxDocumentProtectionProperties& protection = *AImporter.DocumentModel()->ProtectionProperties();
  protection.BeginInit();
  struct TEndInit {
    TdxDocumentProtectionProperties& Protection;
    ~TEndInit() { Protection.EndInit(); }
  } endInit{protection};
  AChange(protection);
}

} // namespace

// ---- TdxInfoDestination ---------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxInfoDestination::CreateClone() {
  return std::make_unique<TdxInfoDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxInfoDestination::GetKeywordHT() const {
  return &CreateKeywordHT();
}

const TdxKeywordTranslatorTable& TdxInfoDestination::CreateKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("password", [](TdxRtfImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxLegacyPasswordHashDestination>(AImporter));
    });
    result.Add("passwordhash", [](TdxRtfImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxPasswordHashDestination>(AImporter));
    });
    return result;
  }();
  return table;
}

// ---- Hexadecimal content -----------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxHexStreamDestination::CreateClone() {
  std::unique_ptr<TdxHexStreamDestination> clone = CreateEmptyClone();
  clone->FValue = FValue;
  return clone;
}

void TdxHexStreamDestination::ProcessBinCharCore(Char ACh) {
  if (FValue.size() < ReaderLimits::RtfHashGroupBytes)
    FValue.push_back(static_cast<uint8_t>(ACh & 0xFF));
}

void TdxLegacyPasswordHashDestination::AfterPopRtfState() {
  MemoryStream stream(Bytes());
  ChangeProtection(Importer(), [&stream](TdxDocumentProtectionProperties& AProtection) {
    std::vector<uint8_t> hash = ReadBytes(stream, 4);
    std::swap(hash[0], hash[3]);
    std::swap(hash[1], hash[2]);
    AProtection.SetWord2003PasswordHash(hash);
  });
}

std::unique_ptr<TdxHexStreamDestination> TdxLegacyPasswordHashDestination::CreateEmptyClone() {
  return std::make_unique<TdxLegacyPasswordHashDestination>(Importer());
}

void TdxPasswordHashDestination::AfterPopRtfState() {
  MemoryStream stream(Bytes());
  ChangeProtection(Importer(), [&stream](TdxDocumentProtectionProperties& AProtection) {
    stream.Seek(12, SeekOrigin::Begin);
    // The algorithm is written with bit 0x8000; its low byte names it, and
    // a byte outside the enumeration names none.
    const int32_t algorithm = ReadInt32(stream) & 0xFF;
    AProtection.SetHashAlgorithmType(algorithm <= static_cast<int32_t>(TdxHashAlgorithmType::SHA512)
                                         ? static_cast<TdxHashAlgorithmType>(algorithm)
                                         : TdxHashAlgorithmType::None);
    AProtection.SetHashIterationCount(ReadInt32(stream));
    const int32_t hashLength = ReadInt32(stream);
    if (hashLength < 0 || hashLength > 128)
      throw EArgumentOutOfRangeException(u"PasswordHashLength");
    const int32_t saltLength = ReadInt32(stream);
    if (saltLength < 0 || saltLength > 128)
      throw EArgumentOutOfRangeException(u"PasswordPrefixLength");
    stream.Seek(12, SeekOrigin::Current);
    if (hashLength > 0)
      AProtection.SetPasswordHash(ReadBytes(stream, hashLength));
    if (saltLength > 0)
      AProtection.SetPasswordPrefix(ReadBytes(stream, saltLength));
  });
}

std::unique_ptr<TdxHexStreamDestination> TdxPasswordHashDestination::CreateEmptyClone() {
  return std::make_unique<TdxPasswordHashDestination>(Importer());
}

} // namespace zendrel

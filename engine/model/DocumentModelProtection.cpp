// Document protection of the full model: enforcing and removing it, and
// checking a password against the stored hash forms.
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/PasswordHashCodeCalculator.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/Hash.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

using TBytes = std::vector<uint8_t>;
using TCalc = TdxPasswordHashCodeCalculator;

// Used both to compute the hash and as the stored count. The check hashes again with the stored
// count, so the two must stay the same or the right password would fail.
constexpr int32_t EnforcedHashIterationCount = 100000;
constexpr size_t SaltLength = 16;

// Bytes 1 to 255 from the cryptographic source: a zero is drawn again, so
// the other values stay equally likely.
TBytes CreateSalt() {
  TBytes result(SaltLength);
  RandomBytes(result.data(), result.size());
  for (uint8_t& b : result)
    while (b == 0)
      RandomBytes(&b, 1);
  return result;
}

// Opens an update on the model and returns a guard that closes it when the caller's scope ends,
// also on an exception. Keep the result in a named variable: a discarded guard would end the
// update at once.
auto Batch(TdxDocumentModel* AModel) {
  AModel->BeginUpdate();
  return ScopeClose([AModel] { AModel->EndUpdate(); });
}

} // namespace

// Turns on read-only protection and stores the password in three hash forms, so that a later check
// can use whichever form the save format prefers. All eight properties are written even for an
// empty password, which replaces the hashes of an earlier password with empty ones; the check then
// accepts any password.
void TdxDocumentModel::EnforceDocumentProtection(const String& APassword) {
  // Hash first: a failure then changes nothing.
  TBytes salt, hash, legacyHash, openOfficeHash;
  if (!APassword.empty()) {
    salt = CreateSalt();
    hash = TCalc::CalculateRichEditPasswordHash(APassword, salt, EnforcedHashIterationCount,
                                                TdxHashAlgorithmType::SHA1);
    legacyHash = TCalc::CalculateLegacyPasswordHash(APassword);
    openOfficeHash = TCalc::CalculateOpenOfficePasswordHash(APassword);
  }
  auto batch = Batch(this);
  TdxDocumentProtectionProperties* properties = ProtectionProperties();
  properties->SetEnforceProtection(true);
  properties->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  properties->SetHashAlgorithmType(APassword.empty() ? TdxHashAlgorithmType::None
                                                     : TdxHashAlgorithmType::SHA1);
  properties->SetHashIterationCount(APassword.empty() ? 0 : EnforcedHashIterationCount);
  properties->SetPasswordPrefix(salt);
  properties->SetPasswordHash(hash);
  properties->SetWord2003PasswordHash(legacyHash);
  properties->SetOpenOfficePasswordHash(openOfficeHash);
}

// A wrong password returns false and leaves the protection as it is.
bool TdxDocumentModel::RemoveDocumentProtection(const String& APassword) {
  if (!CheckDocumentProtectionPassword(APassword))
    return false;
  ForceRemoveDocumentProtection();
  return true;
}

// Asks for no password. Only the enforce flag is cleared; the protection type, salt and hashes
// stay stored.
void TdxDocumentModel::ForceRemoveDocumentProtection() {
  auto batch = Batch(this);
  ProtectionProperties()->SetEnforceProtection(false);
}

bool TdxDocumentModel::CheckDocumentProtectionPassword(const String& APassword) {
  const TdxDocumentProtectionProperties* properties = ProtectionProperties();
  // Protection set without a password is removed with any password; a
  // stored hash of any form must match.
  if (properties->PasswordHash().empty() && properties->Word2003PasswordHash().empty() &&
      properties->OpenOfficePasswordHash().empty())
    return true;
  // The format only decides which stored hash is tried first. Each route falls back to the other
  // forms: with just an OpenOffice hash and format Rtf, the Rtf check finds no Word 2003 hash,
  // passes to the OpenXml check, and that one, finding no main hash, uses the OpenOffice hash.
  switch (DocumentSaveOptions()->CurrentFormat()) {
  case TdxRichEditDocumentFormat::Rtf:
    return CheckRtfDocumentProtectionPassword(APassword);
  case TdxRichEditDocumentFormat::OpenXml:
    return CheckOpenXmlDocumentProtectionPassword(APassword);
  default:
    return CheckDocumentProtectionPasswordCore(APassword);
  }
}

// For the other formats, the order is OpenOffice, then Word 2003, then the main hash.
bool TdxDocumentModel::CheckDocumentProtectionPasswordCore(const String& APassword) {
  if (!ProtectionProperties()->OpenOfficePasswordHash().empty())
    return CheckOpenOfficeDocumentProtectionPassword(APassword);
  return CheckRtfDocumentProtectionPassword(APassword);
}

bool TdxDocumentModel::CheckRtfDocumentProtectionPassword(const String& APassword) {
  if (!ProtectionProperties()->Word2003PasswordHash().empty())
    return CheckLegacyDocumentProtectionPassword(APassword);
  return CheckOpenXmlDocumentProtectionPassword(APassword);
}

// The last link of the fallback chain: it calls only the checks of a single form, never the Rtf or
// the core check, so the chain can't loop.
bool TdxDocumentModel::CheckOpenXmlDocumentProtectionPassword(const String& APassword) {
  const TdxDocumentProtectionProperties* properties = ProtectionProperties();
  if (properties->PasswordHash().empty()) {
    // A file that held only the other forms.
    if (!properties->OpenOfficePasswordHash().empty())
      return CheckOpenOfficeDocumentProtectionPassword(APassword);
    return CheckLegacyDocumentProtectionPassword(APassword);
  }
  // The count comes from the file: one out of range would hash for minutes.
  if (!TdxDocumentProtectionInfo::IsHashIterationCountInRange(properties->HashIterationCount()))
    return false;
  // Salt, count and algorithm are taken from the stored properties, not from the constants above,
  // so hashes made with other settings can be checked too.
  return CheckPasswordHash(TCalc::CalculateRichEditPasswordHash(
                               APassword, properties->PasswordPrefix(),
                               properties->HashIterationCount(), properties->HashAlgorithmType()),
                           properties->PasswordHash());
}

bool TdxDocumentModel::CheckOpenOfficeDocumentProtectionPassword(const String& APassword) {
  return CheckPasswordHash(TCalc::CalculateOpenOfficePasswordHash(APassword),
                           ProtectionProperties()->OpenOfficePasswordHash());
}

bool TdxDocumentModel::CheckLegacyDocumentProtectionPassword(const String& APassword) {
  return CheckPasswordHash(TCalc::CalculateLegacyPasswordHash(APassword),
                           ProtectionProperties()->Word2003PasswordHash());
}

bool TdxDocumentModel::CheckPasswordHash(const std::vector<uint8_t>& AHash,
                                         const std::vector<uint8_t>& AExpectedHash) {
  // An empty expected hash never matches here. That a document without hashes accepts any password
  // is decided earlier, in CheckDocumentProtectionPassword. Equal sizes also keep the loop below
  // within both arrays.
  if (AExpectedHash.empty() || AHash.size() != AExpectedHash.size())
    return false;
  // Every byte is compared, so the time taken tells nothing of where they
  // differ.
  uint8_t difference = 0;
  // XOR gives 0 only for equal bytes, and OR keeps any bit once set: 0x12 against 0x13 leaves 0x01
  // in the result to the end, whatever follows.
  for (size_t i = 0; i < AHash.size(); ++i)
    difference |= AHash[i] ^ AExpectedHash[i];
  return difference == 0;
}

// Asks about the whole section as one range of the main piece table, from the start of its first
// paragraph to one past the last character of its last. With the first at 0 and the last at 40 of
// length 10, the range is 0 to 50.
bool TdxDocumentModel::CanEditSection(const TdxCustomSection* ASection) {
  TdxPieceTable* pieceTable = MainPieceTable();
  const auto* first = pieceTable->Paragraphs()->GetItem(ASection->FirstParagraphIndex());
  const auto* last = pieceTable->Paragraphs()->GetItem(ASection->LastParagraphIndex());
  return pieceTable->CanEditRange(first->LogPosition(), last->LogPosition() + last->Length());
}

} // namespace zendrel

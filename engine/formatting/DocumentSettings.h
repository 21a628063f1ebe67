// The value of the document-wide settings (default tab width, hyphenation,
// odd and even pages, page background, update of document variables before
// printing), and the encryption properties a document model keeps for the
// package it was opened from or is to be saved to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Cloneable.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentModelUnitConverter;
class TdxDocumentModel;

// The ordinals are stored in documents; only append.
enum class TdxUpdateDocVariablesBeforePrint : uint8_t { Auto, Always, Never };

// Any value is accepted; the default tab width has no range check.
class TdxDocumentInfo : public TdxCloneable {
public:
  // Tab stops every half inch in a new document.
  static constexpr int32_t DefaultTabWidthInTwips = 720;

  // Every field zero or false, Auto.
  TdxDocumentInfo() = default;
  // The settings of a new document: the default tab width in the model's
  // units, everything else as a fresh value.
  static std::unique_ptr<TdxDocumentInfo>
  CreateDefaultItem(IdxDocumentModelUnitConverter& AUnitConverter);

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // A settings value with the same six fields.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  // Model units.
  int32_t DefaultTabWidth() const { return FDefaultTabWidth; }
  void SetDefaultTabWidth(int32_t AValue) { FDefaultTabWidth = AValue; }
  bool HyphenateDocument() const { return FHyphenateDocument; }
  void SetHyphenateDocument(bool AValue) { FHyphenateDocument = AValue; }
  bool DifferentOddAndEvenPages() const { return FDifferentOddAndEvenPages; }
  void SetDifferentOddAndEvenPages(bool AValue) { FDifferentOddAndEvenPages = AValue; }
  // 0 is the empty colour: no background.
  TdxAlphaColor PageBackColor() const { return FPageBackColor; }
  void SetPageBackColor(TdxAlphaColor AValue) { FPageBackColor = AValue; }
  bool DisplayBackgroundShape() const { return FDisplayBackgroundShape; }
  void SetDisplayBackgroundShape(bool AValue) { FDisplayBackgroundShape = AValue; }
  TdxUpdateDocVariablesBeforePrint UpdateDocVariablesBeforePrint() const {
    return FUpdateDocVariablesBeforePrint;
  }
  void SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint AValue) {
    FUpdateDocVariablesBeforePrint = AValue;
  }

private:
  int32_t FDefaultTabWidth = 0;
  bool FHyphenateDocument = false;
  bool FDifferentOddAndEvenPages = false;
  TdxAlphaColor FPageBackColor = 0;
  bool FDisplayBackgroundShape = false;
  TdxUpdateDocVariablesBeforePrint FUpdateDocVariablesBeforePrint =
      TdxUpdateDocVariablesBeforePrint::Auto;
};

// Asks the host for the password of an encrypted package. The password goes
// in as the one stored and comes out as the one to try; the answer is false
// when the user gives up. One handler, not a multicast event.
using TdxEncryptionPasswordQueryEvent = std::function<bool(void* ASender, String& APassword)>;

// The password a document was opened with or is to be encrypted with, kept
// in memory only, and how often the user may be asked for it while an
// encrypted package is opened. Not undoable.
class TdxDocumentEncryptionProperties {
public:
  // No password; one attempt.
  explicit TdxDocumentEncryptionProperties(TdxDocumentModel* AOwner) : FOwner(AOwner) {}
  TdxDocumentEncryptionProperties(const TdxDocumentEncryptionProperties&) = delete;
  TdxDocumentEncryptionProperties& operator=(const TdxDocumentEncryptionProperties&) = delete;

  // The package is written encrypted when a password is set.
  bool IsEncrypted() const { return !FPassword.empty(); }

  const String& Password() const { return FPassword; }
  void SetPassword(const String& AValue) { FPassword = AValue; }
  int32_t TryCount() const { return FTryCount; }
  void SetTryCount(int32_t AValue) { FTryCount = AValue; }
  // Not owned.
  TdxDocumentModel* Owner() const { return FOwner; }

private:
  String FPassword;
  int32_t FTryCount = 1;
  TdxDocumentModel* FOwner;
};

// Offered by the document model.
class IdxDocumentEncryptionPropertiesContainer : public virtual IInterface {
public:
  virtual TdxDocumentEncryptionProperties* GetEncryptionProperties() = 0;
};

} // namespace zendrel

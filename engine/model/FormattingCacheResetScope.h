// A reset of a model's formatting caches walks every run of every piece
// table. While content is copied in, list levels and styles change many
// times over runs that are still being made, so a scope gathers the resets
// asked for meanwhile and does one when it ends.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxSimpleDocumentModel;
enum class TdxResetFormattingCacheType : uint8_t;

class TdxFormattingCacheResetScope {
public:
  // Scopes nest; only the outermost one of a model resets.
  explicit TdxFormattingCacheResetScope(TdxSimpleDocumentModel* AModel);
  ~TdxFormattingCacheResetScope();
  TdxFormattingCacheResetScope(const TdxFormattingCacheResetScope&) = delete;
  TdxFormattingCacheResetScope& operator=(const TdxFormattingCacheResetScope&) = delete;

  // True when a scope of the model is open on this thread: the reset is
  // then noted for its end instead of being done.
  static bool Defer(const TdxSimpleDocumentModel* AModel, TdxResetFormattingCacheType AType);

private:
  TdxSimpleDocumentModel* FModel;
  TdxFormattingCacheResetScope* FOuter;
  bool FCharacter = false;
  bool FParagraph = false;
};

} // namespace zendrel

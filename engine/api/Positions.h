// The document API's positions and ranges: a live place in the text of one
// sub-document, kept on its text by a position anchor the model moves on
// every edit, and a pair of such places; the comparer that orders ranges by
// their starts, the paragraph span of a range, and the one error every
// wrong position or range raises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/api/DocumentApi.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxNativeSubDocument;

// A position or range that is not the API's own object, belongs to another
// document or sub-document, was taken before the document was replaced, or
// gives numbers outside the text. Raised before anything changes.
ZENDREL_DECLARE_EXCEPTION(EdxDocumentRangeException, EInvalidOperation)

class TdxNativeDocumentPosition : public InterfacedObject, public IdxRichEditDocumentPosition {
public:
  // Registers its anchor with the sub-document.
  TdxNativeDocumentPosition(TdxNativeSubDocument* ADocument, const TdxDocumentModelPosition& APos);
  ~TdxNativeDocumentPosition() override;

  // From a pool of slots of the position's size: a macro may hold a
  // hundred thousand positions and release them all at once.
  static void* operator new(size_t ASize);
  static void operator delete(void* AObject, size_t ASize) noexcept;

  bool Equals(IInterface* AObj) override;
  int32_t CompareTo(IdxRichEditDocumentPosition* APosition) override;
  int32_t GetHashCode() override { return LogPosition(); }
  int32_t LogPosition() override { return FPosition.LogPosition(); }
  String ToString() override;
  int32_t ToLogPosition() override { return LogPosition(); }

  TdxNativeSubDocument* Document() const { return FDocument.Get(); }
  const TdxDocumentModelPosition& Position() const { return FPosition; }
  // The content generation of the sub-document the position was taken in.
  int32_t Generation() const { return FGeneration; }

private:
  RefPtr<TdxNativeSubDocument> FDocument;
  TdxDocumentModelPosition FPosition;
  // Part of the position (one allocation for both); after FPosition, which
  // it moves.
  TdxDocumentModelPositionAnchor FAnchor;
  int32_t FGeneration;
};

class TdxNativeDocumentRange : public InterfacedObject, public IdxRichEditDocumentRange {
public:
  // Both positions as given: the end may lie before the start.
  TdxNativeDocumentRange(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                         const IntfPtr<IdxRichEditDocumentPosition>& AEnd);
  // Two new positions of the sub-document.
  TdxNativeDocumentRange(TdxNativeSubDocument* ADocument, const TdxDocumentModelPosition& AStart,
                         const TdxDocumentModelPosition& AEnd);

  IntfPtr<IdxRichEditDocumentPosition> Start() override { return FStart; }
  IntfPtr<IdxRichEditDocumentPosition> End() override { return FEnd; }
  int32_t Length() override;
  bool Contains(IdxRichEditDocumentPosition* APos) override;

  // The position with the smaller (larger) log position; Start (End) on a tie.
  TdxNativeDocumentPosition* NormalizedStart() const;
  TdxNativeDocumentPosition* NormalizedEnd() const;
  TdxNativeDocumentPosition* StoredStart() const;
  TdxNativeDocumentPosition* StoredEnd() const;

private:
  IntfPtr<IdxRichEditDocumentPosition> FStart;
  IntfPtr<IdxRichEditDocumentPosition> FEnd;
};

// Orders ranges by their normalized starts; the ends play no part.
struct TdxRangeComparer {
  int32_t Compare(IdxRichEditDocumentRange* ALeft, IdxRichEditDocumentRange* ARight) const;
};

// Two paragraph indexes, both inclusive.
struct TdxParagraphRange {
  int32_t Start = 0;
  int32_t End = -1;
  static TdxParagraphRange Create(int32_t AStart, int32_t AEnd) { return {AStart, AEnd}; }
  int32_t Count() const { return End - Start + 1; }
};

// The API's own position or range behind an interface; anything else raises
// EdxDocumentRangeException.
TdxNativeDocumentPosition* NativePosition(IdxRichEditDocumentPosition* APosition);
TdxNativeDocumentRange* NativeRange(IdxRichEditDocumentRange* ARange);
[[noreturn]] void RaiseDocumentRangeError(StringView AMessage);

} // namespace zendrel

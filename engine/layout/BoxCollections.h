// The counted lists that hold boxes, the binary searches over them and the
// comparables those searches use. A list holds one reference per entry, so
// one box may sit in several lists and lives until the last one lets it go.
#pragma once

#include <cstdint>

#include "engine/base/ReferencedObject.h"
#include "engine/layout/Box.h"

namespace zendrel {

class TdxBoxHitTestCustomCalculator;

// A comparable answers +1 when its key lies before the box, 0 when the box
// holds it and -1 when it lies after.

struct TdxBoxAndPointXComparable {
  int32_t FX;
  explicit TdxBoxAndPointXComparable(int32_t AX) : FX(AX) {}
  // The right edge belongs to the next box.
  int32_t CompareTo(const TdxBoxBase* ABox) const;
};

struct TdxBoxAndPointYComparable {
  int32_t FY;
  explicit TdxBoxAndPointYComparable(int32_t AY) : FY(AY) {}
  int32_t CompareTo(const TdxBoxBase* ABox) const;
};

struct TdxBoxLogPositionComparable {
  TdxSimplePieceTable* FPieceTable;
  int32_t FLogPosition;
  TdxBoxLogPositionComparable(TdxSimplePieceTable* APieceTable, int32_t ALogPosition)
      : FPieceTable(APieceTable), FLogPosition(ALogPosition) {}
  int32_t BoxAndLogPositionCompare(const TdxBoxBase* ABox) const;
  // The box's first log position minus the key.
  int32_t BoxStartAndLogPositionCompare(const TdxBoxBase* ABox) const;
};

struct TdxBoxAndFormatterPositionComparable {
  TdxFormatterPosition FFormatterPosition;
  explicit TdxBoxAndFormatterPositionComparable(const TdxFormatterPosition& APos)
      : FFormatterPosition(APos) {}
  int32_t CompareTo(const TdxBoxBase* ABox) const;
};

// -1, 0 or +1 as ALeft is smaller than, equal to or larger than ARight.
inline int32_t CompareInteger(int32_t ALeft, int32_t ARight) {
  return ALeft < ARight ? -1 : (ALeft > ARight ? 1 : 0);
}

// Orders two boxes for sorting a copy of a page's objects.
class TdxBoxBaseComparer {
public:
  virtual ~TdxBoxBaseComparer() = default;
  virtual int32_t Compare(const TdxBoxBase* ALeft, const TdxBoxBase* ARight) const = 0;
};

using TdxBoxListBase = TdxReferencedObjectList<TdxBoxBase>;

// Grows in small steps: rows hold few boxes and there are many rows.
class TdxBoxList : public TdxBoxListBase {
public:
  TdxBox* GetItem(int32_t AIndex) const { return static_cast<TdxBox*>((*this)[AIndex]); }
  TdxBoxBase* Add(TdxBoxBase* AItem);
  TdxBoxBase* Insert(int32_t AIndex, TdxBoxBase* AItem);
  // The capacity after the next growth step from ACapacity.
  static int32_t GrowCapacity(int32_t ACapacity);

private:
  void EnsureRoom();
};

class TdxCustomBoxCollection : public TdxBoxList {
public:
  virtual ~TdxCustomBoxCollection() = default;

  // The index of the box that holds the key, or the index at which it would
  // be inserted (0..Count). The boxes are ordered by position and do not
  // overlap.
  int32_t BinarySearchBoxIndex(const TdxFormatterPosition& APos) const;
  int32_t BinarySearchBoxIndex(TdxSimplePieceTable* APieceTable, int32_t ALogPosition) const;
  // The same with X: the box whose horizontal span holds it.
  int32_t BinarySearchBoxIndexByX(int32_t AX) const;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) const;
  void MoveVertically(int32_t ADeltaY) const;
  // How the hit test records the item it found at this level.
  virtual void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                             TdxBoxBase* AItem) = 0;
  virtual void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) = 0;
};

template <class T>
class TdxBoxCollectionBase : public TdxCustomBoxCollection {
public:
  // No range check: callers keep inside 0..Count-1.
  T* GetItem(int32_t AIndex) const { return static_cast<T*>(*(begin() + AIndex)); }
  T* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  T* First() const { return Empty() ? nullptr : GetItem(0); }
  T* Last() const { return Empty() ? nullptr : GetItem(Count() - 1); }
};

// The boxes of a row and of a paragraph's cache.
class TdxBoxCollection : public TdxBoxCollectionBase<TdxBox> {
public:
  // The box whose log positions hold ALogPosition; none past the last box.
  TdxBox* BinarySearchBox(TdxSimplePieceTable* APieceTable, int32_t ALogPosition) const;
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxCharacterBoxCollection : public TdxBoxCollectionBase<TdxCharacterBox> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

} // namespace zendrel

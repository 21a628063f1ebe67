// Width and height values of table elements, and a plain copy of the four
// cell margins.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"

namespace zendrel {

class TdxCellMargins;

enum class TdxHeightUnitType : uint8_t { Minimum, Auto, Exact };
enum class TdxWidthUnitType : uint8_t { Nil, Auto, FiftiethsOfPercent, ModelUnits };

// The common body of width and height values: a unit type and a value. Two
// values are equal when the other is of the same value class (or derived from
// it) with the same type and value.
template <class TSelf, class TType>
class TdxUnitInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override {
    return std::make_unique<TSelf>();
  }
  void CopyFrom(const TdxCloneable* ASource) override {
    if (auto source = dynamic_cast<const TSelf*>(ASource)) {
      FType = source->FType;
      FValue = source->FValue;
    }
  }
  bool Equals(const TdxCloneable* AObj) const {
    auto other = dynamic_cast<const TSelf*>(AObj);
    return other && FType == other->FType && FValue == other->FValue;
  }
  int32_t GetHashCode() const {
    return static_cast<int32_t>((static_cast<uint32_t>(FType) << 3) |
                                static_cast<uint32_t>(FValue));
  }

  TType Type() const { return FType; }
  void SetType(TType AValue) { FType = AValue; }
  int32_t Value() const { return FValue; }
  void SetValue(int32_t AValue) { FValue = AValue; }

protected:
  TdxUnitInfo(TType AType, int32_t AValue) : FType(AType), FValue(AValue) {}

private:
  TType FType;
  int32_t FValue;
};

// ModelUnits: a length; FiftiethsOfPercent: a share of the reference width
// (5000 = 100 %); Auto and Nil carry no length (Nil: not specified). Any sign
// is accepted.
class TdxWidthUnitInfo : public TdxUnitInfo<TdxWidthUnitInfo, TdxWidthUnitType> {
public:
  // Nil, 0.
  TdxWidthUnitInfo() : TdxUnitInfo(TdxWidthUnitType::Nil, 0) {}
  TdxWidthUnitInfo(TdxWidthUnitType AType, int32_t AValue) : TdxUnitInfo(AType, AValue) {}
};

// Minimum: at least Value high; Exact: exactly Value high; Auto: follows the
// content and Value is not used. Lengths in model units; the holders that
// edit heights reject negative values.
class TdxHeightUnitInfo : public TdxUnitInfo<TdxHeightUnitInfo, TdxHeightUnitType> {
public:
  // Minimum, 0.
  TdxHeightUnitInfo() : TdxUnitInfo(TdxHeightUnitType::Minimum, 0) {}
  // The value comes first.
  TdxHeightUnitInfo(int32_t AValue, TdxHeightUnitType AType) : TdxUnitInfo(AType, AValue) {}
};

// An owning copy of four margin widths, detached from any document (dialogs
// edit it and copy it back into the margins of a table or cell).
class TdxCombinedCellMarginsInfo : public TdxCloneable {
public:
  // Four Nil, 0 margins.
  TdxCombinedCellMarginsInfo();
  // Copies of the current values of the margins; nil gives four Nil, 0.
  explicit TdxCombinedCellMarginsInfo(const TdxCellMargins* AMargins);
  ~TdxCombinedCellMarginsInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxWidthUnitInfo& Top() const { return *FTop; }
  TdxWidthUnitInfo& Left() const { return *FLeft; }
  TdxWidthUnitInfo& Right() const { return *FRight; }
  TdxWidthUnitInfo& Bottom() const { return *FBottom; }

private:
  std::unique_ptr<TdxWidthUnitInfo> FTop;
  std::unique_ptr<TdxWidthUnitInfo> FLeft;
  std::unique_ptr<TdxWidthUnitInfo> FRight;
  std::unique_ptr<TdxWidthUnitInfo> FBottom;
};

} // namespace zendrel

// The shape address tables (PlcfSpa) of the main text and of the headers:
// a floating shape's anchor character position with its entry, which names
// the drawing's shape and gives its rectangle in twips, its references,
// its wrapping, whether it lies behind the text and whether its anchor is
// locked.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ObjectList.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
enum class TdxDrawingObjectTextWrapSide : uint8_t;
enum class TdxRichEditShapeRelativeHorizontalPosition : uint8_t;
enum class TdxRichEditShapeRelativeVerticalPosition : uint8_t;

// FSPA, 26 bytes.
class TdxFileShapeAddress {
public:
  static constexpr int32_t Size = 26;

  TdxFileShapeAddress();
  static std::unique_ptr<TdxFileShapeAddress> FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter) const;

  int32_t WidthInTwips() const { return Right - Left; }
  int32_t HeightInTwips() const { return Bottom - Top; }

  // Set when the file says "no wrapping", so that IsBehindDoc means
  // something.
  bool UseIsBehindDoc = false;
  int32_t ShapeIdentifier = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionType;
  TdxRichEditShapeRelativeVerticalPosition VerticalPositionType;
  // A TdxDrawingObjectTextWrapType ordinal, or NoWrapMarker (255) for an
  // object in front of or behind the text: the writer sets it for objects
  // without wrapping.
  uint8_t TextWrapType = 0;
  TdxDrawingObjectTextWrapSide TextWrapSide;
  bool IsBehindDoc = false;
  bool AnchorLock = false;
  int32_t TextBoxesCount = 0;
};

class TdxFileShapeAddressTable {
public:
  TdxFileShapeAddressTable();
  ~TdxFileShapeAddressTable();

  // The table of ASize bytes at AOffset of the table stream; nothing for
  // size 0. A table outside the stream, or two addresses at one position,
  // is "Invalid Doc file".
  static std::unique_ptr<TdxFileShapeAddressTable> FromStream(BinaryReader& AReader,
                                                              int64_t AOffset, int64_t ASize);
  // Nothing without positions; else the positions, then one address fewer.
  void Write(BinaryWriter& AWriter) const;

  int32_t AddressesCount() const { return FShapeAddresses.Count(); }
  void AddEntry(int32_t ACharacterPosition, std::unique_ptr<TdxFileShapeAddress> AAddress);
  // The position after the last shape.
  void Finish(int32_t ACharacterPosition);
  // The address of the shape anchored at the position, or nil.
  TdxFileShapeAddress* GetAddress(int32_t ACharacterPosition) const;

  const std::vector<int32_t>& CharacterPositions() const { return FCharacterPositions; }
  const ObjectList<TdxFileShapeAddress>& ShapeAddresses() const { return FShapeAddresses; }

private:
  std::vector<int32_t> FCharacterPositions;
  ObjectList<TdxFileShapeAddress> FShapeAddresses;
  std::unordered_map<int32_t, TdxFileShapeAddress*> FTranslationTable;
};

} // namespace zendrel

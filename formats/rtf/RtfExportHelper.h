// What all parts of one RTF export share: the font and colour tables, the
// numbers of styles, lists and list overrides, the rendered style sheet and
// list table entries, the users of range permissions and the rendered
// default properties. The body fills it; the header is written from it.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxRangePermission;

class TdxRtfExportHelper {
public:
  // The default font "Calibri" as font 0 and the empty colour as colour 0.
  TdxRtfExportHelper();

  const String& GetDefaultCharacterProperties() const { return FDefaultCharacterProperties; }
  void SetDefaultCharacterProperties(const String& AValue) { FDefaultCharacterProperties = AValue; }
  const String& GetDefaultParagraphProperties() const { return FDefaultParagraphProperties; }
  void SetDefaultParagraphProperties(const String& AValue) { FDefaultParagraphProperties = AValue; }
  bool HasDefaultCharacterProperties() const { return FHasDefaultCharacterProperties; }
  bool HasDefaultParagraphProperties() const { return FHasDefaultParagraphProperties; }
  void MarkDefaultCharacterProperties() { FHasDefaultCharacterProperties = true; }
  void MarkDefaultParagraphProperties() { FHasDefaultParagraphProperties = true; }

  int32_t GetDefaultFontIndex() const { return FDefaultFontIndex; }
  const String& DefaultFontName() const { return FDefaultFontName; }
  // Font number -> the character set its \fcharset should say.
  std::map<int32_t, int32_t>& FontCharsetTable() { return FFontCharsetTable; }

  // The colour as it shows over white (opaque colours are unchanged).
  static TdxAlphaColor BlendColor(TdxAlphaColor AColor);
  // 0 for the empty and the transparent colour; otherwise the colour's
  // number, added at the end on first use.
  int32_t GetColorIndex(TdxAlphaColor AColor);
  const std::vector<TdxAlphaColor>& GetColorCollection() const { return FColorCollection; }
  // The default font's number for an empty name.
  int32_t GetFontNameIndex(const String& AName);
  const std::vector<String>& GetFontNamesCollection() const { return FFontNamesCollection; }

  std::map<int32_t, String>& GetListCollection() { return FListCollection; }
  std::vector<String>& ListOverrideCollection() { return FListOverrideCollection; }
  std::unordered_map<String, int32_t>& ParagraphStylesCollectionIndex() {
    return FParagraphStylesCollectionIndex;
  }
  std::unordered_map<String, int32_t>& CharacterStylesCollectionIndex() {
    return FCharacterStylesCollectionIndex;
  }
  std::unordered_map<String, int32_t>& TableStylesCollectionIndex() {
    return FTableStylesCollectionIndex;
  }
  std::vector<String>& StylesCollection() { return FStylesCollection; }
  bool SupportStyle() const { return true; }
  std::vector<String>& GetUserCollection() { return FUserCollection; }

  // The user's position + 1, else the number of a predefined group
  // (0xFFFA..0xFFFF), else 0.
  int32_t GetUserIndex(const TdxRangePermission& APermission) const;

private:
  String FDefaultFontName;
  int32_t FDefaultFontIndex = 0;
  std::vector<String> FFontNamesCollection;
  std::unordered_map<String, int32_t> FFontNameIndexes;
  std::map<int32_t, String> FListCollection;
  std::vector<String> FListOverrideCollection;
  std::vector<TdxAlphaColor> FColorCollection;
  std::unordered_map<TdxAlphaColor, int32_t> FColorIndexes;
  std::unordered_map<String, int32_t> FParagraphStylesCollectionIndex;
  std::unordered_map<String, int32_t> FCharacterStylesCollectionIndex;
  std::unordered_map<String, int32_t> FTableStylesCollectionIndex;
  std::map<int32_t, int32_t> FFontCharsetTable;
  std::vector<String> FStylesCollection;
  std::vector<String> FUserCollection;
  String FDefaultCharacterProperties;
  String FDefaultParagraphProperties;
  bool FHasDefaultCharacterProperties = false;
  bool FHasDefaultParagraphProperties = false;
};

} // namespace zendrel

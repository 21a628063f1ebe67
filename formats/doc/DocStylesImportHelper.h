// The style sheet of a .doc file into the model's paragraph, character and
// table styles, and the model style a style number of the file stands for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingInfo;
class TdxDocCharacterFormattingInfo;
class TdxDocContentBuilder;
class TdxDocPropertyContainer;
class TdxDocumentModel;
class TdxStyleBase;
class TdxStyleCollectionBase;
class TdxStyleDescriptionBase;
enum class TdxStyleType : uint8_t;

class TdxDocStylesImportHelper {
public:
  TdxDocStylesImportHelper(TdxDocContentBuilder& AContentBuilder, TdxDocumentModel& AModel);
  ~TdxDocStylesImportHelper();

  // The default font of the sheet becomes the model's.
  void SetDocumentDefaults();
  // Every style after its base; a base link that closes a cycle is dropped.
  // A style number given twice, or a base that no entry carries, is
  // "Invalid Doc file".
  void InitializeStyles();

  // The model index of the style the number names; 0 for an unknown one.
  int32_t GetStyleIndex(int32_t ADocStyleIndex, TdxStyleType AStyleType) const;
  // -1 for a number no numbering style stands for.
  int32_t GetNumberingStyleIndex(int32_t ADocStyleIndex) const;
  // The run's values over its character style.
  std::unique_ptr<TdxCharacterFormattingInfo>
  GetCharacterFormattingInfo(const TdxDocCharacterFormattingInfo& AInfo) const;
  bool IsContainsParagraphFrame() const { return FIsContainsParagraphFrame; }

private:
  void GenerateStyleMapping();
  TdxStyleBase* FindOrCreate(const TdxStyleDescriptionBase& ADescription);
  void SetParent(TdxStyleBase& AStyle, const TdxStyleDescriptionBase& ADescription);
  void AddParagraphStyle(const TdxStyleDescriptionBase& ADescription);
  void AddCharacterStyle(const TdxStyleDescriptionBase& ADescription);
  void AddTableStyle(const TdxStyleDescriptionBase& ADescription);
  // Only for a style whose paragraph list names a list of the model.
  void AddListStyle(const TdxStyleDescriptionBase& ADescription);
  // The parent's character formatting with the container's values over it.
  void ApplyCharacterProperties(TdxStyleBase& AStyle, TdxStyleBase* AParent,
                                TdxDocPropertyContainer& AContainer);
  void ApplyParagraphProperties(TdxStyleBase& AStyle, TdxDocPropertyContainer& AContainer,
                                bool AWithLists);
  void UpdateDefaultFontSize();
  void SetNextParagraphStyles();
  void CreateStyleLinks();
  TdxStyleCollectionBase* Collection(TdxStyleType AStyleType) const;
  TdxStyleBase* StyleByDocIndex(int32_t ADocStyleIndex, TdxStyleType AStyleType) const;
  // The property bytes in order, each list over the ones before.
  std::unique_ptr<TdxDocPropertyContainer> ReadContainer(const std::vector<uint8_t>& AFirst,
                                                         const std::vector<uint8_t>& ASecond = {},
                                                         const std::vector<uint8_t>& AThird = {});

  TdxDocContentBuilder& FContentBuilder;
  TdxDocumentModel& FDocumentModel;
  String FDefaultStyleName;
  std::map<int32_t, String> FStyleMapping;
  bool FIsContainsParagraphFrame = false;
};

} // namespace zendrel

// The destinations of an RTF field group: the field group itself with its
// keywords, the instruction (code) text, the result text, and a code variant
// that drops hyperlink fields where the document allows no hyperlinks. Code
// and result land between the field's marks in the piece table.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "formats/rtf/RtfPieceTableDestination.h"

namespace zendrel {

class TdxField;
class TdxRtfFieldInfo;

// Counts the groups nested in the group it was opened for, so that it knows
// when that group closes.
class TdxFieldSubDestination : public TdxDefaultDestination {
public:
  // Over the importer's current piece table.
  explicit TdxFieldSubDestination(TdxRtfImporter& AImporter);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void IncreaseGroupLevel() override;
  void BeforePopRtfState() override;
  int32_t NestedGroupLevel() const { return FNestedGroupLevel; }
  // The end of the group the destination was opened for ends the field as
  // well: the destination replaced the field group's own.
  void SetEndsField() { FEndsField = true; }

protected:
  bool EndsField() const { return FEndsField; }
  // The group the destination was opened for closes.
  virtual void ProcessFieldGroupEnd() {}
  // Makes the field of AFieldInfo at the input position when it has none;
  // the position then stands just behind the code start mark.
  // AFirst is the character of the code that makes the field, if any.
  void EnsureFieldCreated(TdxRtfFieldInfo& AFieldInfo, Char AFirst = 0);
  virtual std::unique_ptr<TdxFieldSubDestination> CreateInstance() = 0;
  // The field being read.
  TdxRtfFieldInfo& TopFieldInfo() const;

private:
  int32_t FNestedGroupLevel = 1;
  bool FEndsField = false;
};

class TdxFieldDestination : public TdxFieldSubDestination {
public:
  using TdxFieldSubDestination::TdxFieldSubDestination;

  // A \field directly in a field group is ignored.
  void StartNewField() override {}
  static const TdxKeywordTranslatorTable& FieldKeywordHT();

protected:
  std::unique_ptr<TdxFieldSubDestination> CreateInstance() override;
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  // Finishes the field and takes it off the importer's field stack.
  void ProcessFieldGroupEnd() override;
};

class TdxCodeFieldDestination : public TdxFieldSubDestination {
public:
  using TdxFieldSubDestination::TdxFieldSubDestination;

  // A field nested in the code.
  void StartNewField() override;

protected:
  std::unique_ptr<TdxFieldSubDestination> CreateInstance() override;
  // A result straight after a code written straight into the field group
  // ends the code.
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String& AText) override;
  // Steps past the code end mark; after a result, to the result's end.
  void ProcessFieldGroupEnd() override;
};

class TdxCodeFieldHyperlinksDisabledDestination : public TdxCodeFieldDestination {
public:
  using TdxCodeFieldDestination::TdxCodeFieldDestination;

protected:
  std::unique_ptr<TdxFieldSubDestination> CreateInstance() override;
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String& AText) override;
  void ProcessFieldGroupEnd() override;
};

class TdxResultFieldDestination : public TdxFieldSubDestination {
public:
  using TdxFieldSubDestination::TdxFieldSubDestination;

protected:
  std::unique_ptr<TdxFieldSubDestination> CreateInstance() override;
  // Notes a result the end of the file cut short.
  void ProcessFieldGroupEnd() override;
};

} // namespace zendrel

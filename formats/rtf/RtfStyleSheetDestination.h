// The style sheet and the document's default properties: each style entry
// becomes a paragraph or character style of the model (table style entries
// have a destination of their own), recorded by its RTF number so that the
// body can name it; \defchp and \defpap write the document defaults.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfPieceTableDestination.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxKeywordTranslatorTable;

// Adds a character of a style entry's text to its name (RtfNameCharacter,
// as the entry's properties may choose a symbol font); the semicolon that
// ends the entry is no part of it.
void AppendStyleNameCharacter(String& AName, Char ACh);

// The \stylesheet group and, as clones, each of its entries. Destinations
// of style groups write nothing into a piece table.
class TdxStyleSheetDestination : public TdxDestinationPieceTable {
public:
  explicit TdxStyleSheetDestination(TdxRtfImporter& AImporter);

  bool CanAppendText() const override { return false; }
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // A finished paragraph style entry becomes a style.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

  // The name of an entry's raw text: the first piece between commas that is
  // not blank, trimmed; "Heading 1,h1" names "Heading 1".
  static String GetStyleName(const String& AText);
  static const TdxKeywordTranslatorTable& StyleSheetKeywordHT();

  bool FQFormat = false;
  String FStyleName;

protected:
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String&) override {}
  // The style's number in the file. It stays out of the input position: a
  // group inside the definition may insert text, whose runs take the
  // position's style index as a model index.
  int32_t FRtfStyleIndex;
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

private:
  void CreateParagraphStyle();
};

// One character style entry (\cs N).
class TdxDestinationCharacterStyle : public TdxDestinationPieceTable {
public:
  TdxDestinationCharacterStyle(TdxRtfImporter& AImporter, int32_t ARtfStyleIndex);

  bool CanAppendText() const override { return false; }
  // Creates the style, or matches an existing one by name.
  void BeforePopRtfState() override;

  static const TdxKeywordTranslatorTable& CharacterStyleKeywordHT();

  bool FQFormat = false;
  String FStyleName;

protected:
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String&) override {}
  // The style's number in the file. It stays out of the input position: a
  // group inside the definition may insert text, whose runs take the
  // position's style index as a model index.
  int32_t FRtfStyleIndex;
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

// \defchp: the document's default character properties.
class TdxDefaultCharacterPropertiesDestination : public TdxDestinationPieceTable {
public:
  // Starts from 10 points, so a group without \fs sets that size.
  explicit TdxDefaultCharacterPropertiesDestination(TdxRtfImporter& AImporter);

  bool CanAppendText() const override { return false; }
  void BeforePopRtfState() override;

  static const TdxKeywordTranslatorTable& DefaultCharacterKeywordHT();

protected:
  void ProcessCharCore(Char) override {}
  void ProcessTextCore(const String&) override {}
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

// \defpap: the document's default paragraph properties.
class TdxDefaultParagraphPropertiesDestination : public TdxDestinationPieceTable {
public:
  explicit TdxDefaultParagraphPropertiesDestination(TdxRtfImporter& AImporter);

  bool CanAppendText() const override { return false; }
  void BeforePopRtfState() override;

  static const TdxKeywordTranslatorTable& DefaultParagraphKeywordHT();

protected:
  void ProcessCharCore(Char) override {}
  void ProcessTextCore(const String&) override {}
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

} // namespace zendrel

// A destination is what RTF content means where it stands: the same text is
// document text in the body and a font name in the font table. The reader
// hands everything it scans to the current destination; each group works on
// a clone of the destination of its enclosing group.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Types.h"

namespace zendrel {

class TdxControlCharTranslatorTable;
class TdxKeywordTranslatorTable;
class TdxPieceTable;
class TdxRtfImporter;

class TdxRichEditRtfDestinationBase {
public:
  // Gives the importer's input position its own copy of the group's code
  // page, Unicode skip count and deleted flag.
  explicit TdxRichEditRtfDestinationBase(TdxRtfImporter& AImporter);
  TdxRichEditRtfDestinationBase(const TdxRichEditRtfDestinationBase&) = delete;
  TdxRichEditRtfDestinationBase& operator=(const TdxRichEditRtfDestinationBase&) = delete;
  virtual ~TdxRichEditRtfDestinationBase();

  TdxRtfImporter& Importer() const { return FImporter; }
  // Set once anything reached the destination (a keyword, a symbol, text,
  // binary data or the end of a nested group).
  bool NonEmpty() const { return FNonEmpty; }
  TdxPieceTable* PieceTable() const { return GetPieceTable(); }

  // The entry points of the reader: each runs its core and marks the
  // destination non-empty.
  void ProcessBinChar(Char ACh);
  void ProcessChar(Char ACh);
  void ProcessControlChar(Char ACh);
  bool ProcessKeyword(std::string_view AKeyword, int32_t AValue, bool AHasParameter);
  void ProcessText(const String& AText);
  // A literal ";" of the input where SeparatesEntriesBySemicolon holds; an
  // escaped one (\'3b) still comes through ProcessChar.
  void ProcessEntryEnd();
  void BeforeNestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination);

  // Whether decoded text may come as whole strings (ProcessText).
  virtual bool CanAppendText() const { return false; }
  // Whether a literal ";" ends an entry (a font name) rather than being text.
  virtual bool SeparatesEntriesBySemicolon() const { return false; }
  // The destination of a nested group.
  virtual std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() = 0;
  // Called on the clone once it is current at an opening brace.
  virtual void IncreaseGroupLevel() {}
  // Hooks of a closing brace, in the order the reader calls them: the outer
  // destination's BeforeNestedGroupFinished, the nested one's
  // BeforePopRtfState, the outer one's NestedGroupFinished, and after the
  // input position is restored the nested one's AfterPopRtfState.
  virtual void AfterPopRtfState() {}
  virtual void BeforePopRtfState() {}
  virtual void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination);

  // The reader's own tables, behind every destination's.
  static const TdxKeywordTranslatorTable& DefaultKeywordHT();
  static const TdxControlCharTranslatorTable& DefaultControlCharHT();

protected:
  virtual void ProcessBinCharCore(Char) {}
  virtual void ProcessCharCore(Char) {}
  // Looks in the destination's own table, then in the default one.
  virtual void ProcessControlCharCore(Char ACh);
  virtual bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter);
  virtual void ProcessTextCore(const String&) {}
  virtual void ProcessEntryEndCore() {}
  virtual void BeforeNestedGroupFinishedCore(TdxRichEditRtfDestinationBase&) {}
  virtual TdxPieceTable* GetPieceTable() const { return FPieceTable; }
  virtual const TdxControlCharTranslatorTable* GetControlCharHT() const { return nullptr; }
  virtual const TdxKeywordTranslatorTable* GetKeywordHT() const { return nullptr; }

private:
  TdxRtfImporter& FImporter;
  bool FNonEmpty = false;
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel

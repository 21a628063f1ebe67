// Moving between the headers (footers) pages show while one is edited:
// Show Previous / Show Next step through a section's first-page, odd and
// even variants in page order, then into the neighbouring section, creating
// the one a page needs when it is missing. The make-nearest commands
// activate a given header (footer) on the page closest to the caret that
// shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/commands/HeaderFooterCommands.h"

namespace zendrel {

class TdxPage;

// Where a step goes: an existing header/footer on a page, a page whose
// section lacks the type (created on the way), or nowhere. Holds no
// ownership.
class TdxNextHeaderFooterInfo {
public:
  // All pointers stay null, so both CanGo and CanGoOrCreate are false.
  static TdxNextHeaderFooterInfo CreateNoJump() { return {}; }
  // AHeaderFooter must not be null, as its type is read here. Page and section may be null, in
  // which case CanGo is false.
  static TdxNextHeaderFooterInfo CreateJumpToExisting(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                      TdxPage* APage, TdxSection* ASection) {
    return {AHeaderFooter, APage, ASection, AHeaderFooter->Type()};
  }
  // The null header/footer is what marks the jump as one to create; AType says which variant.
  static TdxNextHeaderFooterInfo CreateJumpToNonExisting(TdxPage* APage, TdxSection* ASection,
                                                         TdxRichEditHeaderFooterType AType) {
    return {nullptr, APage, ASection, AType};
  }

  TdxSectionHeaderFooterBase* HeaderFooter() const { return FHeaderFooter; }
  // Valid only while the layout it came from stands. Keep its index when a model change comes in
  // between.
  TdxPage* Page() const { return FPage; }
  TdxSection* Section() const { return FSection; }
  // Has a meaning only when CanGoOrCreate is true; with no jump it is just the default Odd.
  TdxRichEditHeaderFooterType Type() const { return FType; }
  // True for both kinds of jump. Test this before reading Page or Section, then CanGo to see
  // whether the target must be created first.
  bool CanGoOrCreate() const { return FPage && FSection; }
  bool CanGo() const { return FHeaderFooter && CanGoOrCreate(); }

private:
  // Private, so that callers have to choose one of the three named outcomes.
  TdxNextHeaderFooterInfo() = default;
  TdxNextHeaderFooterInfo(TdxSectionHeaderFooterBase* AHeaderFooter, TdxPage* APage,
                          TdxSection* ASection, TdxRichEditHeaderFooterType AType)
      : FHeaderFooter(AHeaderFooter), FPage(APage), FSection(ASection), FType(AType) {}

  TdxSectionHeaderFooterBase* FHeaderFooter = nullptr;
  TdxPage* FPage = nullptr;
  TdxSection* FSection = nullptr;
  TdxRichEditHeaderFooterType FType = TdxRichEditHeaderFooterType::Odd;
};

class TdxPrevNextHeaderFooterInfoCalculatorBase : public TdxRichEditCaretBasedCommand {
public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;
  // Creates the missing header/footer of a non-existing jump.
  virtual TdxSectionHeaderFooterBase*
  CreateNewHeaderFooter(const TdxNextHeaderFooterInfo& AInfo) = 0;
};

using TdxHeaderFooterTypeList = std::vector<TdxRichEditHeaderFooterType>;

// Holds the parts of a step that do not depend on direction: finding the type in the section's
// order, walking its pages and creating what is missing. The derived classes supply the direction
// through the pure virtual methods, and FKind chooses between headers and footers.
class TdxPrevNextHeaderFooterInfoCalculator : public TdxPrevNextHeaderFooterInfoCalculatorBase {
  ZENDREL_COMMAND_CLASS(TdxPrevNextHeaderFooterInfoCalculator, None, MakeHeaderFooterActive, u"")

public:
  TdxPrevNextHeaderFooterInfoCalculator(IdxRichEditControl* AControl, TdxHeaderFooterKind AKind)
      : TdxPrevNextHeaderFooterInfoCalculatorBase(AControl), FKind(AKind) {}

  // Nil until the command has run.
  const TdxNextHeaderFooterInfo* NextHeaderFooterInfo() const {
    return FNextHeaderFooterInfo.get();
  }
  TdxSectionHeaderFooterBase* CreateNewHeaderFooter(const TdxNextHeaderFooterInfo& AInfo) override;
  // The first page after (before) APage that shows AExpected; APage itself
  // is not looked at.
  TdxNextHeaderFooterInfo
  CalculateNextPageHeaderFooterInfoForHeaderFooter(TdxSectionHeaderFooterBase* AExpected,
                                                   TdxPage* APage);

protected:
  // Starts from the caret's page and the header or footer being edited, and keeps the result for
  // NextHeaderFooterInfo.
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Chooses between FindInSection, when the order has a neighbouring type, and
  // FindInAdjacentSection, when IsBoundary says it has none.
  virtual TdxNextHeaderFooterInfo
  CalculateNextHeaderFooterInfo(TdxSectionHeaderFooterBase* AHeaderFooter, TdxPage* APage);
  // The order in which consecutive pages of the section show its types.
  virtual TdxHeaderFooterTypeList GetHeaderFooterTypes(TdxSection* ASection) const;
  // Looks for AType from the page next to APage onwards, without leaving the section.
  // AHeaderFooter is only passed on to FindInAdjacentSection if that page already belongs to
  // another section.
  virtual TdxNextHeaderFooterInfo FindInSection(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                TdxPage* APage, TdxRichEditHeaderFooterType AType);
  virtual TdxNextHeaderFooterInfo CalculateInfoForPage(TdxPage* APage);
  // True when the type order has no entry beyond AIndex in this direction. It guards AdjacentType,
  // which indexes the list unchecked. AIndex can be -1 for a type outside the order.
  virtual bool IsBoundary(int32_t AIndex, int32_t ACount) const = 0;
  // One page on in the direction of the step, or null at the end of the document. The page loops
  // rely on that null, and on progress with each call, to finish.
  virtual TdxPage* GetAdjacentPage(TdxPage* APage) = 0;
  // The section whose header or footer the page shows, which depends on FKind when several
  // sections share the page.
  virtual TdxSection* SectionOfPage(TdxPage* APage) const;
  virtual TdxSectionHeaderFooterBase* HeaderFooterOfPage(TdxPage* APage) const;
  // Goes to the nearest page of another section in this direction; no jump if there is no such
  // section or page.
  virtual TdxNextHeaderFooterInfo FindInAdjacentSection(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                        TdxPage* APage) = 0;
  // The type to create on a page that shows nothing, when a step enters its section. ATypes must
  // not be empty.
  virtual TdxRichEditHeaderFooterType
  NewHeaderFooterType(TdxPage* APage, const TdxHeaderFooterTypeList& ATypes) = 0;
  // Call only after IsBoundary has returned false for the same index.
  virtual TdxRichEditHeaderFooterType AdjacentType(const TdxHeaderFooterTypeList& ATypes,
                                                   int32_t AIndex) const = 0;
  TdxPage* PageAt(int32_t AIndex) const;
  int32_t PageCount() const;

private:
  // Fixed at construction; one calculator serves headers or footers, not both.
  TdxHeaderFooterKind FKind;
  // Owned here, so pointers handed out by NextHeaderFooterInfo end with the calculator or with its
  // next successful run.
  std::unique_ptr<TdxNextHeaderFooterInfo> FNextHeaderFooterInfo;
};

// Steps towards the start of the document and enters a section from its last page.
class TdxPrevHeaderFooterInfoCalculator : public TdxPrevNextHeaderFooterInfoCalculator {
public:
  using TdxPrevNextHeaderFooterInfoCalculator::TdxPrevNextHeaderFooterInfoCalculator;

protected:
  // Covers index 0, the first type, and -1, a type that is not in the order; AIndex - 1 is then
  // never negative in AdjacentType.
  bool IsBoundary(int32_t AIndex, int32_t) const override { return AIndex <= 0; }
  TdxPage* GetAdjacentPage(TdxPage* APage) override;
  TdxNextHeaderFooterInfo FindInAdjacentSection(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                TdxPage* APage) override;
  // Depends on how many pages the section has up to APage, because a backward step arrives at its
  // end.
  TdxRichEditHeaderFooterType NewHeaderFooterType(TdxPage* APage,
                                                  const TdxHeaderFooterTypeList& ATypes) override;
  TdxRichEditHeaderFooterType AdjacentType(const TdxHeaderFooterTypeList& ATypes,
                                           int32_t AIndex) const override {
    return ATypes[static_cast<size_t>(AIndex - 1)];
  }
};

// Steps towards the end of the document, having pages laid out as it goes, and enters a section at
// its first page.
class TdxNextHeaderFooterInfoCalculator : public TdxPrevNextHeaderFooterInfoCalculator {
public:
  using TdxPrevNextHeaderFooterInfoCalculator::TdxPrevNextHeaderFooterInfoCalculator;

protected:
  // With three types, index 2 is the boundary, as 2 + 1 >= 3. Index -1 is not, since the list is
  // never empty, so AdjacentType then returns the first type.
  bool IsBoundary(int32_t AIndex, int32_t ACount) const override { return AIndex + 1 >= ACount; }
  TdxPage* GetAdjacentPage(TdxPage* APage) override;
  TdxNextHeaderFooterInfo FindInAdjacentSection(TdxSectionHeaderFooterBase* AHeaderFooter,
                                                TdxPage* APage) override;
  TdxRichEditHeaderFooterType NewHeaderFooterType(TdxPage*,
                                                  const TdxHeaderFooterTypeList& ATypes) override {
    // A forward step arrives at the section's first page, which shows the first type of the order.
    return ATypes[0];
  }
  TdxRichEditHeaderFooterType AdjacentType(const TdxHeaderFooterTypeList& ATypes,
                                           int32_t AIndex) const override {
    return ATypes[static_cast<size_t>(AIndex + 1)];
  }
};

// Binds a direction and a kind into a class built from the control alone, so the commands can
// create calculators without passing the kind on.
#define ZENDREL_HEADER_FOOTER_INFO_CALCULATOR(AClass, ABase, AKind)                                \
  class AClass : public ABase {                                                                    \
  public:                                                                                          \
    explicit AClass(IdxRichEditControl* AControl) : ABase(AControl, TdxHeaderFooterKind::AKind) {} \
  };
ZENDREL_HEADER_FOOTER_INFO_CALCULATOR(TdxPrevHeaderInfoCalculator,
                                      TdxPrevHeaderFooterInfoCalculator, Header)
ZENDREL_HEADER_FOOTER_INFO_CALCULATOR(TdxPrevFooterInfoCalculator,
                                      TdxPrevHeaderFooterInfoCalculator, Footer)
ZENDREL_HEADER_FOOTER_INFO_CALCULATOR(TdxNextHeaderInfoCalculator,
                                      TdxNextHeaderFooterInfoCalculator, Header)
ZENDREL_HEADER_FOOTER_INFO_CALCULATOR(TdxNextFooterInfoCalculator,
                                      TdxNextHeaderFooterInfoCalculator, Footer)
#undef ZENDREL_HEADER_FOOTER_INFO_CALCULATOR

class TdxGoToPrevNextPageHeaderFooterCommand : public TdxHeaderFooterRelatedMultiCommandBase {
public:
  using TdxHeaderFooterRelatedMultiCommandBase::TdxHeaderFooterRelatedMultiCommandBase;
  // Adds one condition to the inherited state: the command is off while a comment is being edited.
  void UpdateUIState(IdxCommandUIState* AState) override;

protected:
  void ExecuteCommands(IdxCommandUIState* AState) override;
  // Called for each execution with the kind of the header or footer being edited, so Show Next in
  // a footer moves among footers. The derived class sets only the direction.
  virtual std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator>
  CreateCalculator(TdxHeaderFooterKind AKind) = 0;
};

class TdxGoToPreviousPageHeaderFooterCommand : public TdxGoToPrevNextPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxGoToPreviousPageHeaderFooterCommand, GoToPreviousHeaderFooter,
                        GoToPreviousHeaderFooter, u"RichEdit\\GoToPreviousHeaderFooter.png")

public:
  using TdxGoToPrevNextPageHeaderFooterCommand::TdxGoToPrevNextPageHeaderFooterCommand;

protected:
  std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator>
  CreateCalculator(TdxHeaderFooterKind AKind) override;
};

class TdxGoToNextPageHeaderFooterCommand : public TdxGoToPrevNextPageHeaderFooterCommand {
  ZENDREL_COMMAND_CLASS(TdxGoToNextPageHeaderFooterCommand, GoToNextHeaderFooter,
                        GoToNextHeaderFooter, u"RichEdit\\GoToNextHeaderFooter.png")

public:
  using TdxGoToPrevNextPageHeaderFooterCommand::TdxGoToPrevNextPageHeaderFooterCommand;

protected:
  std::unique_ptr<TdxPrevNextHeaderFooterInfoCalculator>
  CreateCalculator(TdxHeaderFooterKind AKind) override;
};

// Looks at the caret's own page, then at the pages before it, then at those after it, and
// activates the target on the first page found to show it. It creates nothing: if no page shows
// the target, the command has no effect.
class TdxMakeNearestHeaderFooterActiveCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxMakeNearestHeaderFooterActiveCommand, None, MakeHeaderFooterActive, u"")

public:
  TdxMakeNearestHeaderFooterActiveCommand(IdxRichEditControl* AControl,
                                          TdxSectionHeaderFooterBase* ATargetTable,
                                          TdxHeaderFooterKind AKind)
      : TdxRichEditCaretBasedCommand(AControl), FTargetTable(ATargetTable), FKind(AKind) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  // Makes the target's piece table the active one, placed at the given section and page index.
  void Activate(TdxSection* ASection, int32_t APageIndex);

  // Not owned. Null is accepted and makes the command do nothing.
  TdxSectionHeaderFooterBase* FTargetTable;
  TdxHeaderFooterKind FKind;
};

// Takes a TdxSectionHeader so that the target always agrees with the kind given to the base class.
class TdxMakeNearestHeaderActiveCommand : public TdxMakeNearestHeaderFooterActiveCommand {
public:
  TdxMakeNearestHeaderActiveCommand(IdxRichEditControl* AControl, TdxSectionHeader* ATarget)
      : TdxMakeNearestHeaderFooterActiveCommand(AControl, ATarget, TdxHeaderFooterKind::Header) {}
};

// The footer counterpart: the parameter type ties the target to the Footer kind.
class TdxMakeNearestFooterActiveCommand : public TdxMakeNearestHeaderFooterActiveCommand {
public:
  TdxMakeNearestFooterActiveCommand(IdxRichEditControl* AControl, TdxSectionFooter* ATarget)
      : TdxMakeNearestHeaderFooterActiveCommand(AControl, ATarget, TdxHeaderFooterKind::Footer) {}
};

} // namespace zendrel

// Each two-phase family of the engine (and the test doubles derived from
// them) can be created only through Construct, which runs AfterConstruction.
// A direct construction (a stack object, new, make_unique) must not compile.
#include <type_traits>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/DocumentModelTestSupport.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

// The arguments are right (they work with the key Construct passes), and
// without a key there is no way in. The first half keeps the check from
// passing only because the argument list is wrong.
template <class T, class... A>
constexpr bool OnlyThroughConstruct =
    std::is_constructible_v<T, ConstructKey, A...> && !std::is_constructible_v<T, A...>;

// Option classes: one with inherited constructors, one with its own.
static_assert(OnlyThroughConstruct<TdxFieldOptions>);
static_assert(OnlyThroughConstruct<TdxRichEditMailMergeOptions>);

// The parts a model creates in two phases. The model levels themselves are
// abstract: the test doubles below stand for them.
static_assert(OnlyThroughConstruct<TdxDocumentModelDeferredChanges, TdxDocumentModel*>);
static_assert(OnlyThroughConstruct<TdxSimpleParagraph, TdxCustomPieceTable*>);
static_assert(OnlyThroughConstruct<TdxSelection, TdxCustomPieceTable*>);
static_assert(OnlyThroughConstruct<TdxEmptySelection, TdxCustomPieceTable*>);
static_assert(OnlyThroughConstruct<TdxDocumentIntervalCollection, TdxCustomPieceTable*>);

// Formatting: a cache, a style collection, table margins.
static_assert(OnlyThroughConstruct<TdxBorderInfoCache, TdxDocumentModelUnitConverter*,
                                   TdxCustomDocumentModel*>);
static_assert(OnlyThroughConstruct<TdxCharacterStyleCollection, TdxCustomDocumentModel*>);
static_assert(OnlyThroughConstruct<TdxCellMargins, TdxCustomPieceTable*, IdxCellMarginsContainer*>);

// Test doubles follow the same rule as the classes they stand in for.
static_assert(OnlyThroughConstruct<TestDocumentModel>);
static_assert(OnlyThroughConstruct<TestDocumentModel, float, float>);
static_assert(OnlyThroughConstruct<TestPieceTable, TdxCustomDocumentModel*, TdxContentTypeBase*>);
static_assert(OnlyThroughConstruct<test::ChangesTestModel>);
static_assert(OnlyThroughConstruct<test::SimpleTestModel>);

} // namespace
} // namespace zendrel

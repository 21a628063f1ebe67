#include "engine/formatting/CharacterFormatting.h"

#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/formatting/PackedBits.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Font.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

struct TdxCharacterFormattingInfo::TFontName {
  String Name;
  // The case-folded name: names equal ignoring case fold alike.
  String Key;
  uint32_t Hash;
};

namespace {

// The names a thread interned last, with their entries: a reader switches
// between a few names over and over (a run's own font and its associated
// ones), and a repeated name that is still in use then needs neither case
// folding, hashing nor the table's lock. Only weakly, so that a name still
// leaves the table with its last value; and an entry that goes is forgotten
// on the thread that lets it go, so that its memory goes with it rather than
// when the slot is next taken.
template <class TEntry>
class TRecentFontNames {
public:
  // The name is compared with the entry's own: a name that differs from it
  // in case only is found in the table.
  std::shared_ptr<const TEntry> Find(const String& AName) const {
    for (const TItem& item : FItems)
      if (item.Identity)
        if (std::shared_ptr<const TEntry> entry = item.Entry.lock())
          if (entry->Name == AName)
            return entry;
    return nullptr;
  }

  void Add(const std::shared_ptr<const TEntry>& AEntry) {
    FItems[FNext] = {AEntry, AEntry.get()};
    FNext = (FNext + 1) % Count;
  }

  static void Forget(const TEntry* AEntry) {
    // A value in static storage may let its entry go after this thread's
    // names are gone.
    if (!Alive)
      return;
    for (TItem& item : ForThisThread().FItems)
      if (item.Identity == AEntry)
        item = TItem();
  }

  static TRecentFontNames& ForThisThread() {
    thread_local TRecentFontNames names;
    return names;
  }

  TRecentFontNames() { Alive = true; }
  ~TRecentFontNames() { Alive = false; }
  TRecentFontNames(const TRecentFontNames&) = delete;
  TRecentFontNames& operator=(const TRecentFontNames&) = delete;

private:
  // No copy of the name: the list would allocate when a name is added and
  // free when it is overwritten, inputs later, and libFuzzer takes an input
  // that ends with more allocations than frees for a leak and runs it again.
  struct TItem {
    std::weak_ptr<const TEntry> Entry;
    // Compared only: the entry may be gone.
    const TEntry* Identity = nullptr;
  };
  static constexpr size_t Count = 8;
  static thread_local bool Alive;

  std::array<TItem, Count> FItems;
  size_t FNext = 0;
};

template <class TEntry>
thread_local bool TRecentFontNames<TEntry>::Alive = false;

// The font names of every live value, one per name ignoring case. Values of
// all models share it (the layout worker creates values too, hence the
// lock); a name leaves the table with its last value.
class TFontNameTable {
public:
  template <class TEntry>
  std::shared_ptr<const TEntry> Intern(StringView AName, String AKey, uint32_t AHash) {
    std::lock_guard lock(FLock);
    std::weak_ptr<const void>& slot = FNames[AKey];
    if (std::shared_ptr<const void> existing = slot.lock())
      return std::static_pointer_cast<const TEntry>(existing);
    auto entry = std::shared_ptr<const TEntry>(
        new TEntry{String(AName), std::move(AKey), AHash},
        [this](const TEntry* AEntry) { Release(AEntry->Key, AEntry); });
    slot = entry;
    return entry;
  }

  static TFontNameTable& Instance() {
    // Never destroyed: values in static storage may outlive any other object.
    static TFontNameTable* table = new TFontNameTable();
    return *table;
  }

private:
  template <class TEntry>
  void Release(const String& AKey, const TEntry* AEntry) {
    {
      std::lock_guard lock(FLock);
      auto it = FNames.find(AKey);
      // The name may have been interned again since the count reached 0.
      if (it != FNames.end() && it->second.expired())
        FNames.erase(it);
    }
    TRecentFontNames<TEntry>::Forget(AEntry);
    delete AEntry;
  }

  std::mutex FLock;
  std::unordered_map<String, std::weak_ptr<const void>> FNames;
};

// The size has 16 bits: a larger one would silently turn into another size.
void CheckFontSize(int32_t AValue) {
  if (AValue < 0 || AValue > TdxCharacterFormattingInfo::MaxDoubleFontSize)
    RaiseInternalError();
}

} // namespace

String TdxCharacterFormattingInfo::FontName() const {
  return FFontName ? FFontName->Name : String();
}

void TdxCharacterFormattingInfo::SetFontName(const String& AValue) {
  if (AValue.empty()) {
    FFontName.reset();
    return;
  }
  if (FFontName && FFontName->Name == AValue)
    return;
  TRecentFontNames<TFontName>& recent = TRecentFontNames<TFontName>::ForThisThread();
  if (std::shared_ptr<const TFontName> entry = recent.Find(AValue)) {
    FFontName = std::move(entry);
    return;
  }
  FFontName = TFontNameTable::Instance().Intern<TFontName>(AValue, FoldCase(AValue),
                                                           CaseInsensitiveElfHash(AValue));
  recent.Add(FFontName);
}

std::unique_ptr<TdxCharacterFormattingInfo> TdxCharacterFormattingInfo::CreateDefaultItem() {
  auto result = std::make_unique<TdxCharacterFormattingInfo>();
  result->SetFontName(TdxRichEditControlCompatibility::DefaultFontName());
  result->SetDoubleFontSize(TdxRichEditControlCompatibility::DefaultDoubleFontSize());
  return result;
}

std::unique_ptr<TdxCloneable> TdxCharacterFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxCharacterFormattingInfo>();
}

void TdxCharacterFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = RememberedCast<const TdxCharacterFormattingInfo>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
#define ZENDREL_CHARACTER_COLOR(NAME, OPTION, ACTIONS, INITIAL) F##NAME = source->F##NAME;
#include "engine/formatting/CharacterFormattingFields.def"
  FFontName = source->FFontName;
}

bool TdxCharacterFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = RememberedCast<const TdxCharacterFormattingInfo>(AObj);
  if (!other || FPackedValues != other->FPackedValues)
    return false;
#define ZENDREL_CHARACTER_COLOR(NAME, OPTION, ACTIONS, INITIAL)                                    \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#include "engine/formatting/CharacterFormattingFields.def"
  // One entry per name ignoring case.
  return FFontName == other->FFontName;
}

int32_t TdxCharacterFormattingInfo::GetHashCode() const {
  uint32_t h = FPackedValues ^ (FFontName ? FFontName->Hash : 0);
#define ZENDREL_CHARACTER_COLOR(NAME, OPTION, ACTIONS, INITIAL) h ^= F##NAME << 8;
#include "engine/formatting/CharacterFormattingFields.def"
  return static_cast<int32_t>(h);
}

#define ZENDREL_CHARACTER_PACKED(TYPE, NAME, OPTION, ACTIONS, SHIFT, WIDTH)                        \
  ZENDREL_PACKED_ACCESSORS(TdxCharacterFormattingInfo, TYPE, NAME, SHIFT, WIDTH)
#define ZENDREL_CHARACTER_CHECKED(TYPE, NAME, OPTION, ACTIONS, SHIFT, WIDTH, CHECK)                \
  ZENDREL_PACKED_GETTER(TdxCharacterFormattingInfo, TYPE, NAME, SHIFT, WIDTH)                      \
  void TdxCharacterFormattingInfo::Set##NAME(TYPE AValue) {                                        \
    CHECK(AValue);                                                                                 \
    FPackedValues = SetPackedValue(FPackedValues, SHIFT, WIDTH, AValue);                           \
  }
#include "engine/formatting/CharacterFormattingFields.def"

// ---- TdxCharacterFormattingBase ------------------------------------------------

TdxCharacterFormattingBase::TdxCharacterFormattingBase(TdxCustomPieceTable* APieceTable,
                                                       TdxCustomDocumentModel* ADocumentModel,
                                                       const TInfo* AFormattingInfo,
                                                       const TOptions& AFormattingOptions)
    : TdxIndexBasedObjectB(APieceTable, ADocumentModel, AFormattingInfo, AFormattingOptions) {}

std::unique_ptr<TdxCloneable> TdxCharacterFormattingBase::CreateInstance() const {
  TInfo info;
  return std::make_unique<TdxCharacterFormattingBase>(PieceTable(), DocumentModel(), &info,
                                                      TOptions());
}

void TdxCharacterFormattingBase::ResetUse(TdxUsedCharacterFormattingOptions AResetOptions) {
  TOptions options = Options();
  options.ResetUse(AResetOptions);
  SetOptions(options);
}

bool TdxCharacterFormattingBase::IsFormattingAllowed() const {
  // A value outside any model (built by a reader or a test) has no limits.
  TdxCustomDocumentModel* model = DocumentModel();
  if (!model)
    return true;
  const TdxCustomDocumentCapabilitiesOptions* capabilities = model->DocumentCapabilities();
  return !capabilities || capabilities->CharacterFormattingAllowed();
}

template <class TValue, class TGetter, class TSetter>
void TdxCharacterFormattingBase::SetValue(TdxRichEditUsedCharacterFormattingOption AOption,
                                          const TValue& AValue, TGetter AGetter, TSetter ASetter) {
  if (!IsFormattingAllowed())
    return;
  if (Options().GetValue(AOption) && (Info()->*AGetter)() == AValue)
    return;
  (Info()->*ASetter)(AValue);
  TOptions options = Options();
  options.SetValue(AOption, true);
  SetOptions(options);
}

using TCharacterOption = TdxRichEditUsedCharacterFormattingOption;

#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  void TdxCharacterFormattingBase::Set##NAME(PARAM AValue) {                                       \
    SetValue(TCharacterOption::OPTION, AValue, &TInfo::NAME, &TInfo::Set##NAME);                   \
  }
#include "engine/formatting/CharacterFormattingFields.def"

// ---- Caches --------------------------------------------------------------------

std::unique_ptr<TdxCharacterFormattingInfo>
TdxCharacterFormattingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return TdxCharacterFormattingInfo::CreateDefaultItem();
}

TdxCharacterFormattingCache::TdxCharacterFormattingCache(ConstructKey AKey,
                                                         TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
}

std::unique_ptr<TdxCharacterFormattingBase>
TdxCharacterFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return nullptr;
}

int32_t TdxCharacterFormattingCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxUniqueItemsCache::InitItems(AUnitConverter);
  TdxCustomDocumentModel* model = DocumentModel();
  const TdxCharacterFormattingInfo* info =
      SimpleDocumentCacheOf(model).CharacterFormattingInfoCache()->DefaultItem();
  for (const TdxCharacterFormattingOptions& options :
       {TdxCharacterFormattingOptions::EmptyOptions(), TdxCharacterFormattingOptions::AllOptions()})
    AppendItem(std::make_unique<TdxDefaultCharacterFormattingBase>(model->MainPart(), model, info,
                                                                   options));
  return EmptyCharacterFormattingIndex;
}

int32_t CalcFontCacheIndex(TdxFontCache* AFontCache, const String& AFontName,
                           const TdxCharacterFormattingInfo& AFormatting) {
  if (!AFontCache)
    RaiseInternalError();
  FontStyles style;
  if (AFormatting.FontBold())
    style.Include(FontStyle::Bold);
  if (AFormatting.FontItalic())
    style.Include(FontStyle::Italic);
  static_assert(int(FontScript::Superscript) == int(TdxCharacterFormattingScript::Superscript));
  return AFontCache->CalcFontIndex(AFontName, AFormatting.DoubleFontSize(), style,
                                   static_cast<FontScript>(AFormatting.Script()));
}

int32_t FontToDoubleFontSize(const TFont& AFont) {
  const double doubleSize = std::nearbyint(double(AFont.Size()) * 2);
  // Also false for a size that is not a number.
  if (!(doubleSize >= 0 && doubleSize <= TdxCharacterFormattingInfo::MaxDoubleFontSize))
    RaiseInvalidArgument(u"fontSize", FloatToStr(AFont.Size()));
  return static_cast<int32_t>(doubleSize);
}

void ApplyFontToCharacterProperties(IdxCharacterProperties* AProperties, const TFont& AFont) {
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
  const int32_t doubleSize = FontToDoubleFontSize(AFont);
  const TFontStyles style = AFont.Style();
  AProperties->SetFontName(AFont.Name());
  AProperties->SetDoubleFontSize(doubleSize);
  AProperties->SetFontBold(style.Contains(TFontStyle::Bold));
  AProperties->SetFontItalic(style.Contains(TFontStyle::Italic));
  AProperties->SetFontUnderlineType(style.Contains(TFontStyle::Underline)
                                        ? TdxRichEditUnderlineType::Single
                                        : TdxRichEditUnderlineType::None);
  AProperties->SetFontStrikeoutType(style.Contains(TFontStyle::StrikeOut)
                                        ? TdxRichEditStrikeoutType::Single
                                        : TdxRichEditStrikeoutType::None);
}

} // namespace zendrel

#include "engine/formatting/CharacterFormatting.h"

#include <mutex>
#include <unordered_map>

#include "engine/options/CapabilitiesOptions.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/formatting/PackedBits.h"
#include "platform/Construct.h"
#include "platform/StringUtils.h"

namespace zendrel {

struct TdxCharacterFormattingInfo::TFontName {
  String Name;
  // The case-folded name: names equal ignoring case fold alike.
  String Key;
  uint32_t Hash;
};

namespace {

// Layout of the packed values (bit 0 is the lowest).
constexpr int UnderlineShift = 0, UnderlineWidth = 5;
constexpr int StrikeoutShift = 5, StrikeoutWidth = 2;
constexpr int ScriptShift = 7, ScriptWidth = 2;
constexpr int FontBoldBit = 9;
constexpr int FontItalicBit = 10;
constexpr int AllCapsBit = 11;
constexpr int UnderlineWordsOnlyBit = 12;
constexpr int StrikeoutWordsOnlyBit = 13;
constexpr int HiddenBit = 14;
constexpr int NoProofBit = 15;
constexpr int DoubleFontSizeShift = 16, DoubleFontSizeWidth = 16;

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
    delete AEntry;
  }

  std::mutex FLock;
  std::unordered_map<String, std::weak_ptr<const void>> FNames;
};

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
  FFontName = TFontNameTable::Instance().Intern<TFontName>(AValue, FoldCase(AValue),
                                                           CaseInsensitiveElfHash(AValue));
}

std::unique_ptr<TdxCharacterFormattingInfo> TdxCharacterFormattingInfo::CreateDefaultItem() {
  auto result = std::make_unique<TdxCharacterFormattingInfo>();
  result->SetFontName(String(TdxRichEditControlCompatibility::DefaultFontName));
  result->SetDoubleFontSize(TdxRichEditControlCompatibility::DefaultDoubleFontSize());
  return result;
}

std::unique_ptr<TdxCloneable> TdxCharacterFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxCharacterFormattingInfo>();
}

void TdxCharacterFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCharacterFormattingInfo*>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
  FBackColor = source->FBackColor;
  FFontName = source->FFontName;
  FForeColor = source->FForeColor;
  FStrikeoutColor = source->FStrikeoutColor;
  FUnderlineColor = source->FUnderlineColor;
}

bool TdxCharacterFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxCharacterFormattingInfo*>(AObj);
  return other && FPackedValues == other->FPackedValues && FForeColor == other->FForeColor &&
         FBackColor == other->FBackColor && FUnderlineColor == other->FUnderlineColor &&
         FStrikeoutColor == other->FStrikeoutColor && FFontName == other->FFontName;
}

int32_t TdxCharacterFormattingInfo::GetHashCode() const {
  uint32_t h =
      (FForeColor << 8) ^ FPackedValues ^ (FBackColor << 8) ^ (FFontName ? FFontName->Hash : 0);
  return static_cast<int32_t>(h);
}

bool TdxCharacterFormattingInfo::AllCaps() const {
  return GetPackedFlag(FPackedValues, AllCapsBit);
}

int32_t TdxCharacterFormattingInfo::DoubleFontSize() const {
  return static_cast<int32_t>(
      GetPackedField(FPackedValues, DoubleFontSizeShift, DoubleFontSizeWidth));
}

bool TdxCharacterFormattingInfo::FontBold() const {
  return GetPackedFlag(FPackedValues, FontBoldBit);
}

bool TdxCharacterFormattingInfo::FontItalic() const {
  return GetPackedFlag(FPackedValues, FontItalicBit);
}

TdxRichEditUnderlineType TdxCharacterFormattingInfo::FontUnderlineType() const {
  return static_cast<TdxRichEditUnderlineType>(
      GetPackedField(FPackedValues, UnderlineShift, UnderlineWidth));
}

TdxRichEditStrikeoutType TdxCharacterFormattingInfo::FontStrikeoutType() const {
  return static_cast<TdxRichEditStrikeoutType>(
      GetPackedField(FPackedValues, StrikeoutShift, StrikeoutWidth));
}

bool TdxCharacterFormattingInfo::Hidden() const {
  return GetPackedFlag(FPackedValues, HiddenBit);
}

bool TdxCharacterFormattingInfo::NoProof() const {
  return GetPackedFlag(FPackedValues, NoProofBit);
}

TdxCharacterFormattingScript TdxCharacterFormattingInfo::Script() const {
  return static_cast<TdxCharacterFormattingScript>(
      GetPackedField(FPackedValues, ScriptShift, ScriptWidth));
}

bool TdxCharacterFormattingInfo::StrikeoutWordsOnly() const {
  return GetPackedFlag(FPackedValues, StrikeoutWordsOnlyBit);
}

bool TdxCharacterFormattingInfo::UnderlineWordsOnly() const {
  return GetPackedFlag(FPackedValues, UnderlineWordsOnlyBit);
}

void TdxCharacterFormattingInfo::SetAllCaps(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, AllCapsBit, AValue);
}

void TdxCharacterFormattingInfo::SetDoubleFontSize(int32_t AValue) {
  // The size has 16 bits: a larger one would silently turn into another size.
  if (AValue < 0 || AValue > MaxDoubleFontSize)
    RaiseInternalError();
  FPackedValues = SetPackedField(FPackedValues, DoubleFontSizeShift, DoubleFontSizeWidth,
                                 static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetFontBold(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, FontBoldBit, AValue);
}

void TdxCharacterFormattingInfo::SetFontItalic(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, FontItalicBit, AValue);
}

void TdxCharacterFormattingInfo::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, UnderlineShift, UnderlineWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, StrikeoutShift, StrikeoutWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetHidden(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, HiddenBit, AValue);
}

void TdxCharacterFormattingInfo::SetNoProof(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, NoProofBit, AValue);
}

void TdxCharacterFormattingInfo::SetScript(TdxCharacterFormattingScript AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, ScriptShift, ScriptWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetStrikeoutWordsOnly(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, StrikeoutWordsOnlyBit, AValue);
}

void TdxCharacterFormattingInfo::SetUnderlineWordsOnly(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, UnderlineWordsOnlyBit, AValue);
}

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

void TdxCharacterFormattingBase::SetAllCaps(bool AValue) {
  SetValue(TCharacterOption::UseAllCaps, AValue, &TInfo::AllCaps, &TInfo::SetAllCaps);
}

void TdxCharacterFormattingBase::SetBackColor(TdxAlphaColor AValue) {
  SetValue(TCharacterOption::UseBackColor, AValue, &TInfo::BackColor, &TInfo::SetBackColor);
}

void TdxCharacterFormattingBase::SetDoubleFontSize(int32_t AValue) {
  SetValue(TCharacterOption::UseDoubleFontSize, AValue, &TInfo::DoubleFontSize,
           &TInfo::SetDoubleFontSize);
}

void TdxCharacterFormattingBase::SetFontBold(bool AValue) {
  SetValue(TCharacterOption::UseFontBold, AValue, &TInfo::FontBold, &TInfo::SetFontBold);
}

void TdxCharacterFormattingBase::SetForeColor(TdxAlphaColor AValue) {
  SetValue(TCharacterOption::UseForeColor, AValue, &TInfo::ForeColor, &TInfo::SetForeColor);
}

void TdxCharacterFormattingBase::SetFontItalic(bool AValue) {
  SetValue(TCharacterOption::UseFontItalic, AValue, &TInfo::FontItalic, &TInfo::SetFontItalic);
}

void TdxCharacterFormattingBase::SetFontName(const String& AValue) {
  SetValue(TCharacterOption::UseFontName, AValue, &TInfo::FontName, &TInfo::SetFontName);
}

void TdxCharacterFormattingBase::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  SetValue(TCharacterOption::UseFontUnderlineType, AValue, &TInfo::FontUnderlineType,
           &TInfo::SetFontUnderlineType);
}

void TdxCharacterFormattingBase::SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) {
  SetValue(TCharacterOption::UseFontStrikeoutType, AValue, &TInfo::FontStrikeoutType,
           &TInfo::SetFontStrikeoutType);
}

void TdxCharacterFormattingBase::SetHidden(bool AValue) {
  SetValue(TCharacterOption::UseHidden, AValue, &TInfo::Hidden, &TInfo::SetHidden);
}

void TdxCharacterFormattingBase::SetNoProof(bool AValue) {
  SetValue(TCharacterOption::UseNoProof, AValue, &TInfo::NoProof, &TInfo::SetNoProof);
}

void TdxCharacterFormattingBase::SetScript(TdxCharacterFormattingScript AValue) {
  SetValue(TCharacterOption::UseScript, AValue, &TInfo::Script, &TInfo::SetScript);
}

void TdxCharacterFormattingBase::SetStrikeoutColor(TdxAlphaColor AValue) {
  SetValue(TCharacterOption::UseStrikeoutColor, AValue, &TInfo::StrikeoutColor,
           &TInfo::SetStrikeoutColor);
}

void TdxCharacterFormattingBase::SetStrikeoutWordsOnly(bool AValue) {
  SetValue(TCharacterOption::UseStrikeoutWordsOnly, AValue, &TInfo::StrikeoutWordsOnly,
           &TInfo::SetStrikeoutWordsOnly);
}

void TdxCharacterFormattingBase::SetUnderlineColor(TdxAlphaColor AValue) {
  SetValue(TCharacterOption::UseUnderlineColor, AValue, &TInfo::UnderlineColor,
           &TInfo::SetUnderlineColor);
}

void TdxCharacterFormattingBase::SetUnderlineWordsOnly(bool AValue) {
  SetValue(TCharacterOption::UseUnderlineWordsOnly, AValue, &TInfo::UnderlineWordsOnly,
           &TInfo::SetUnderlineWordsOnly);
}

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

} // namespace zendrel

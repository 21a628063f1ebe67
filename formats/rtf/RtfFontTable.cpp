#include "formats/rtf/RtfFontTable.h"

#include <algorithm>
#include <iterator>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfValueDestinations.h"
#include "platform/drawing/FontSubstitution.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

// The text of a font entry's "\\falt" group: the alternate face's name.
class TdxFontAlternateNameDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override {
    return std::make_unique<TdxFontAlternateNameDestination>(Importer());
  }
};

} // namespace

void TdxRtfFontInfo::ApplyName(TdxCharacterFormattingBase& AFormatting) const {
  if (!AFormatting.IsFormattingAllowed())
    return;
  if (!FNameHolder) {
    auto holder = std::make_shared<TdxCharacterFormattingInfo>();
    holder->SetFontName(FName);
    FNameHolder = std::move(holder);
  }
  AFormatting.Info()->AssignFontName(*FNameHolder);
  TdxCharacterFormattingOptions options = AFormatting.Options();
  options.SetValue(TdxRichEditUsedCharacterFormattingOption::UseFontName, true);
  AFormatting.SetOptions(options);
}

int32_t TdxRtfFontInfo::CodePage() const {
  const auto supported = [](int32_t ACodePage) {
    return ACodePage > 0 && ACodePage <= 0xFFFF &&
           RtfCodePageSupported(static_cast<uint16_t>(ACodePage));
  };
  if (supported(FCodePage))
    return FCodePage;
  const int32_t fromCharset = FCharset >= 0 ? CodePageFromCharset(FCharset) : 0;
  return supported(fromCharset) ? fromCharset : 0;
}

TdxRtfFontInfoCollection::TdxRtfFontInfoCollection() {
  FDefaultRtfFontInfo.SetName(u"Times New Roman");
  FDefaultRtfFontInfo.SetID(MaxInt);
}

TdxRtfFontInfoCollection::~TdxRtfFontInfoCollection() = default;

void TdxRtfFontInfoCollection::Add(std::unique_ptr<TdxRtfFontInfo> AFontInfo) {
  FById[AFontInfo->ID()] = AFontInfo.get();
  FItems.push_back(std::move(AFontInfo));
}

const TdxRtfFontInfo* TdxRtfFontInfoCollection::GetRtfFontInfoById(int32_t AId) const {
  auto found = FById.find(AId);
  return found == FById.end() ? &FDefaultRtfFontInfo : found->second;
}

TdxAlphaColor TdxRtfColorCollection::GetRtfColorById(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    return 0;
  return FItems[static_cast<size_t>(AIndex)];
}

// ---- TdxFontTableDestination ---------------------------------------------------------

TdxFontTableDestination::TdxFontTableDestination(TdxRtfImporter& AImporter, bool ANestedState)
    : TdxRichEditRtfDestinationBase(AImporter), FFontInfo(std::make_unique<TdxRtfFontInfo>()),
      FNestedState(ANestedState) {}

TdxFontTableDestination::~TdxFontTableDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxFontTableDestination::CreateClone() {
  return std::make_unique<TdxFontTableDestination>(Importer(), true);
}

bool TdxFontTableDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                 bool AHasParameter) {
  FEmptyFontInfo = false;
  if (AKeyword == "f") {
    FFontInfo->SetID(AValue);
    return true;
  }
  if (AKeyword == "fcharset") {
    ApplyCharset(AValue);
    return true;
  }
  if (AKeyword == "cpg") {
    FFontInfo->SetCodePage(AValue);
    if (FFontInfo->CodePage() != 0)
      Importer().SetCodePage(FFontInfo->CodePage());
    return true;
  }
  if (AKeyword == "falt") {
    Importer().SetDestination(std::make_unique<TdxFontAlternateNameDestination>(Importer()));
    return true;
  }
  if (AKeyword == "bin")
    return TdxRichEditRtfDestinationBase::ProcessKeywordCore(AKeyword, AValue, AHasParameter);
  // In the order of the font matching's kinds of face, from 1.
  static constexpr std::string_view FamilyKeywords[] = {"froman",  "fswiss", "fmodern",
                                                        "fscript", "fdecor", "ftech"};
  for (size_t i = 0; i < std::size(FamilyKeywords); ++i)
    if (AKeyword == FamilyKeywords[i]) {
      FFamilyClass = int32_t(i) + 1;
      return true;
    }
  return false;
}

void TdxFontTableDestination::ApplyCharset(int32_t ACharset) {
  FFontInfo->SetCharset(ACharset);
  // A symbol font's name is still letters: it keeps the current code page.
  if (ACharset >= 0 && !FFontInfo->IsSymbol())
    Importer().SetCodePage(FFontInfo->CodePage());
}

void TdxFontTableDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  if (auto* alternate = dynamic_cast<TdxFontAlternateNameDestination*>(&ANestedDestination))
    FAlternateName = alternate->GetValue();
}

void TdxFontTableDestination::ProcessEntryEndCore() {
  AddFontInfo();
  Importer().SetCodePage(Importer().DocumentProperties().DefaultCodePage());
}

void TdxFontTableDestination::ProcessCharCore(Char ACh) {
  FFontInfo->NameRef() += ACh;
  FEmptyFontInfo = false;
}

void TdxFontTableDestination::AddFontInfo() {
  if (FNestedState && FEmptyFontInfo)
    return;
  String& name = FFontInfo->NameRef();
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](Char c) {
                              return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
                                     c == 0xFFFF;
                            }),
             name.end());
  if (name.empty())
    name = SimpleDocumentCacheOf(Importer().DocumentModel())
               .CharacterFormattingCache()
               ->DefaultItem()
               ->FontName();
  FontDescription description;
  description.FamilyClass = static_cast<FontFamilyClass>(FFamilyClass);
  description.Charset = FFontInfo->Charset();
  description.AlternateName = std::move(FAlternateName);
  RegisterFontDescription(name, description);
  FFamilyClass = 0;
  FAlternateName.clear();
  Importer().DocumentProperties().Fonts().Add(std::move(FFontInfo));
  FFontInfo = std::make_unique<TdxRtfFontInfo>();
  FEmptyFontInfo = true;
}

void TdxFontTableDestination::BeforePopRtfState() {
  if (FNestedState && !FEmptyFontInfo)
    AddFontInfo();
}

void TdxFontTableDestination::AfterPopRtfState() {
  TdxRtfDocumentProperties& properties = Importer().DocumentProperties();
  const TdxRtfFontInfo* font =
      properties.Fonts().GetRtfFontInfoById(properties.DefaultFontNumber());
  Importer().Position().CharacterFormatting()->SetFontName(font->Name());
  if (font != properties.Fonts().DefaultRtfFontInfo() && !font->IsSymbol()) {
    const int32_t codePage = font->CodePage();
    if (codePage != 0)
      properties.SetDefaultCodePage(static_cast<uint16_t>(codePage));
  }
  Importer().SetCodePage(properties.DefaultCodePage());
}

} // namespace zendrel

#include "formats/rtf/RtfSkipDestination.h"

#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"

namespace zendrel {

namespace {

// The colours of entries that name none, by their place in the table.
constexpr TdxAlphaColor DefaultColors[] = {
    0x00000000, 0xFF000000, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFF00FF,
    0xFFFF0000, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000080, 0xFF008080, 0xFF008000,
    0xFF800080, 0xFF800000, 0xFF808000, 0xFF808080, 0xFFC0C0C0, 0x00000000,
};

} // namespace

// ---- TdxColorTableDestination ----------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxColorTableDestination::CreateClone() {
  return std::make_unique<TdxColorTableDestination>(Importer());
}

bool TdxColorTableDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                  bool AHasParameter) {
  if (AKeyword == "bin")
    return TdxRichEditRtfDestinationBase::ProcessKeywordCore(AKeyword, AValue, AHasParameter);
  int32_t* component = AKeyword == "red"     ? &R
                       : AKeyword == "green" ? &G
                       : AKeyword == "blue"  ? &B
                                             : nullptr;
  if (!component)
    return false;
  *component = AHasParameter ? AValue : 0;
  FWasColor = true;
  return true;
}

void TdxColorTableDestination::ProcessCharCore(Char ACh) {
  if (ACh != u';')
    return;
  TdxRtfColorCollection& colors = Importer().DocumentProperties().Colors();
  if (FWasColor) {
    for (int32_t component : {R, G, B})
      if (component < 0 || component > 255)
        Importer().ThrowInvalidRtfFile();
    colors.Add(0xFF000000u | (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) |
               static_cast<uint32_t>(B));
  } else {
    // Past the defaults an empty entry is the empty colour: appending
    // nothing would shift every later colour of the table.
    const int32_t count = colors.Count();
    colors.Add(count < static_cast<int32_t>(std::size(DefaultColors)) ? DefaultColors[count]
                                                                      : 0x00000000);
  }
  FWasColor = false;
}

// ---- TdxSkipDestination -----------------------------------------------------------------

TdxSkipDestination::TdxSkipDestination(TdxRtfImporter& AImporter)
    : TdxRichEditRtfDestinationBase(AImporter) {
  TdxRtfFormattingInfo& formatting = *AImporter.Position().RtfFormattingInfo();
  FOldDecoder =
      formatting.SetDecoder(std::make_unique<TdxSkipCharacterDecoder>(formatting.CodePage()));
}

TdxSkipDestination::~TdxSkipDestination() = default;

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxSkipDestination::CreateClone() {
  return std::make_unique<TdxSkipDestination>(Importer());
}

void TdxSkipDestination::BeforePopRtfState() {
  if (FOldDecoder)
    Importer().Position().RtfFormattingInfo()->SetDecoder(std::move(FOldDecoder));
}

bool TdxSkipDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                            bool AHasParameter) {
  TdxTranslateKeywordEvent handler = GetKeywordHT()->Find(AKeyword);
  if (!handler)
    return false;
  handler(Importer(), AValue, AHasParameter);
  return true;
}

const TdxKeywordTranslatorTable* TdxSkipDestination::GetKeywordHT() const {
  return &SkipKeywordHT();
}

const TdxKeywordTranslatorTable& TdxSkipDestination::SkipKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("bin", &TdxRtfImporter::BinKeywordHandler);
    return result;
  }();
  return table;
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxSkipNestedTableDestination::CreateClone() {
  return std::make_unique<TdxSkipNestedTableDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxSkipNestedTableDestination::GetKeywordHT() const {
  return &SkipNestedTableKeywordHT();
}

const TdxKeywordTranslatorTable& TdxSkipNestedTableDestination::SkipNestedTableKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("par", [](TdxRtfImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(AImporter.StateManager().CreateDefaultDestination());
    });
    return result;
  }();
  return table;
}

} // namespace zendrel

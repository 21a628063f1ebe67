/*
 * Translates between colour keywords and ARGB values with the help of QColor, and reads the system
 * colours off Qt's palette. Name to colour asks Qt on each call, while colour to name looks in a
 * reverse table that is built on first use and only read afterwards. System colours are worked out
 * anew on each call unless a list has been pinned; that list is shared state, read and replaced
 * under one mutex.
 */
#include "platform/text/NamedColors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include <mutex>
#include <unordered_map>

namespace zendrel {

namespace {

// Opaque RGB to the first of its keywords.
const std::unordered_map<uint32_t, String>& ColorNames() {
  static const std::unordered_map<uint32_t, String> names = [] {
    QStringList keywords = QColor::colorNames();
    // The order decides which name wins, because emplace keeps the entry already there: "aqua" and
    // "cyan" both map to 0xFF00FFFF, and "aqua" sorts first.
    keywords.sort();
    std::unordered_map<uint32_t, String> result;
    for (const QString& keyword : keywords) {
      const QColor color = QColor::fromString(keyword);
      // Leaves out "transparent", whose alpha is 0; rgb() drops the alpha and would file it as
      // black.
      if (!color.isValid() || color.alpha() != 255)
        continue;
      const uint32_t rgb = static_cast<uint32_t>(color.rgb()) | 0xFF000000u;
      result.emplace(rgb, String(reinterpret_cast<const Char*>(keyword.utf16()),
                                 static_cast<size_t>(keyword.size())));
    }
    return result;
  }();
  return names;
}

// Each CSS system-colour keyword and the palette colour that stands for it
// on this desktop.
struct TSystemColorRole {
  const char16_t* Keyword;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};
constexpr TSystemColorRole SystemColorRoles[] = {
    {u"activeborder", QPalette::Active, QPalette::Window},
    {u"activecaption", QPalette::Active, QPalette::Highlight},
    {u"appworkspace", QPalette::Active, QPalette::Dark},
    {u"background", QPalette::Active, QPalette::Window},
    {u"buttonface", QPalette::Active, QPalette::Button},
    {u"buttonshadow", QPalette::Active, QPalette::Dark},
    {u"buttontext", QPalette::Active, QPalette::ButtonText},
    {u"captiontext", QPalette::Active, QPalette::HighlightedText},
    {u"graytext", QPalette::Disabled, QPalette::Text},
    {u"highlight", QPalette::Active, QPalette::Highlight},
    {u"highlighttext", QPalette::Active, QPalette::HighlightedText},
    {u"inactiveborder", QPalette::Inactive, QPalette::Window},
    {u"inactivecaption", QPalette::Inactive, QPalette::Highlight},
    {u"inactivecaptiontext", QPalette::Inactive, QPalette::HighlightedText},
    {u"infobackground", QPalette::Active, QPalette::ToolTipBase},
    {u"infotext", QPalette::Active, QPalette::ToolTipText},
    {u"menu", QPalette::Active, QPalette::Window},
    {u"menutext", QPalette::Active, QPalette::WindowText},
    {u"scrollbar", QPalette::Active, QPalette::Mid},
    {u"threeddarkshadow", QPalette::Active, QPalette::Shadow},
    {u"buttonhighlight", QPalette::Active, QPalette::Light},
    {u"window", QPalette::Active, QPalette::Base},
    {u"windowframe", QPalette::Active, QPalette::Shadow},
    {u"windowtext", QPalette::Active, QPalette::Text},
};

std::mutex PinnedSystemColorsLock;
// Without a value the palette decides; a pinned empty list counts as a value and yields no
// colours.
std::optional<std::vector<TdxSystemColor>> PinnedSystemColors;

} // namespace

bool TryGetNamedColor(StringView AName, uint32_t& AArgb) {
  if (AName.empty())
    return false;
  // Only plain keywords: Qt would also read "#rgb" forms and ICC names here.
  for (Char c : AName)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
      return false;
  const QString name = QString::fromUtf16(AName.data(), static_cast<qsizetype>(AName.size()));
  const QColor color = QColor::fromString(name.toLower());
  // "transparent" passes the letter check and Qt accepts it, so it is refused by name; otherwise
  // it would come out as opaque black.
  if (!color.isValid() || name.compare(u"transparent", Qt::CaseInsensitive) == 0)
    return false;
  AArgb = 0xFF000000u | (static_cast<uint32_t>(color.rgb()) & 0x00FFFFFFu);
  return true;
}

bool TryGetColorName(uint32_t AArgb, String& AName) {
  // The table's keys all have alpha 0xFF, so 0x80FF0000 can have no name even though opaque red
  // has one.
  if ((AArgb >> 24) != 0xFF)
    return false;
  const auto found = ColorNames().find(AArgb);
  if (found == ColorNames().end())
    return false;
  AName = found->second;
  return true;
}

std::vector<TdxSystemColor> CurrentSystemColors() {
  {
    // Held only while the pinned list is tested and copied; the palette is read without it.
    const std::lock_guard lock(PinnedSystemColorsLock);
    if (PinnedSystemColors)
      return *PinnedSystemColors;
  }
  std::vector<TdxSystemColor> result;
  // The palette belongs to a QGuiApplication: with no application object, or a plain
  // QCoreApplication, the cast gives null and the list stays empty.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return result;
  const QPalette palette = QGuiApplication::palette();
  for (const TSystemColorRole& role : SystemColorRoles)
    result.push_back(
        {role.Keyword, static_cast<uint32_t>(palette.color(role.Group, role.Role).rgba())});
  return result;
}

void SetSystemColors(std::optional<std::vector<TdxSystemColor>> AColors) {
  const std::lock_guard lock(PinnedSystemColorsLock);
  PinnedSystemColors = std::move(AColors);
}

} // namespace zendrel

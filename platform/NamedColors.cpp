#include "platform/NamedColors.h"

#include <QColor>
#include <QString>

namespace zendrel {

bool TryGetNamedColor(StringView AName, uint32_t& AArgb) {
  if (AName.empty())
    return false;
  // Only plain keywords: Qt would also read "#rgb" forms and ICC names here.
  for (Char c : AName)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
      return false;
  const QString name = QString::fromUtf16(AName.data(), static_cast<qsizetype>(AName.size()));
  const QColor color = QColor::fromString(name.toLower());
  if (!color.isValid() || name.compare(u"transparent", Qt::CaseInsensitive) == 0)
    return false;
  AArgb = 0xFF000000u | (static_cast<uint32_t>(color.rgb()) & 0x00FFFFFFu);
  return true;
}

} // namespace zendrel

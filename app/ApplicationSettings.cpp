#include "app/ApplicationSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>

#include <cstdio>

namespace zendrel {

QString ApplicationSettingsFolder() {
  QString folder = qEnvironmentVariable("ZENDREL_CONFIG_DIR");
  if (folder.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
      return QString();
    folder = base + QStringLiteral("/Mirvane Software/Zendrel");
  }
  if (!QDir().mkpath(folder))
    return QString();
  return QDir(folder).absolutePath();
}

QString ApplicationSettingsFile(const QString& AName) {
  const QString folder = ApplicationSettingsFolder();
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + AName;
}

namespace {

void WarnSettingsFile(const QString& AFileName, const char* AReason) {
  std::fprintf(stderr, "zendrel: %s: %s; the defaults are used\n",
               QFile::encodeName(AFileName).constData(), AReason);
}

// Why a file from outside is refused; nil when it may be read.
const char* RefusalOf(const QString& AFileName) {
  const QFileInfo info(AFileName);
  if (!info.exists() && !info.isSymLink())
    return nullptr;
  if (!info.isFile())
    return "not a regular file";
  if (info.size() > TdxSettingsFile::MaxFileSize)
    return "larger than 1 MB";
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly))
    return "cannot be read";
  const QByteArray bytes = file.readAll();
  if (bytes.contains('\0'))
    return "binary content";
  QStringDecoder decoder(QStringDecoder::Utf8);
  (void)QString(decoder(bytes));
  if (decoder.hasError())
    return "not UTF-8 text";
  return nullptr;
}

} // namespace

TdxSettingsFile::TdxSettingsFile(const QString& AFileName) : FFileName(AFileName) {
  if (FFileName.isEmpty())
    return;
  if (const char* refusal = RefusalOf(FFileName)) {
    WarnSettingsFile(FFileName, refusal);
    return;
  }
  FSettings = std::make_unique<QSettings>(FFileName, QSettings::IniFormat);
  if (FSettings->status() != QSettings::NoError) {
    WarnSettingsFile(FFileName, "not an INI file");
    FSettings.reset();
  }
}

TdxSettingsFile::~TdxSettingsFile() = default;

QString TdxSettingsFile::StoredKey(const QString& ASection, const QString& AKey) const {
  const QString wanted = ASection + QLatin1Char('/') + AKey;
  if (!FSettings)
    return wanted;
  for (const QString& key : FSettings->allKeys())
    if (key.compare(wanted, Qt::CaseInsensitive) == 0)
      return key;
  return wanted;
}

QVariant TdxSettingsFile::Read(const QString& ASection, const QString& AKey) const {
  if (!FSettings)
    return QVariant();
  return FSettings->value(StoredKey(ASection, AKey));
}

bool TdxSettingsFile::ValueExists(const QString& ASection, const QString& AKey) const {
  return Read(ASection, AKey).isValid();
}

QString TdxSettingsFile::ReadString(const QString& ASection, const QString& AKey,
                                    const QString& ADefault) const {
  const QVariant value = Read(ASection, AKey);
  // A value holding commas reads as a list; it is one string here.
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QStringLiteral(", "));
  return value.isValid() ? value.toString() : ADefault;
}

int TdxSettingsFile::ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const {
  bool ok = false;
  const int value = ReadString(ASection, AKey, QString()).trimmed().toInt(&ok);
  return ok ? value : ADefault;
}

bool TdxSettingsFile::ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const {
  const QString value = ReadString(ASection, AKey, QString()).trimmed();
  if (value.isEmpty())
    return ADefault;
  bool ok = false;
  const int number = value.toInt(&ok);
  if (ok)
    return number != 0;
  if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (value.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
    return false;
  return ADefault;
}

void TdxSettingsFile::WriteString(const QString& ASection, const QString& AKey,
                                  const QString& AValue) {
  if (FSettings)
    FSettings->setValue(StoredKey(ASection, AKey), AValue);
}

void TdxSettingsFile::WriteInteger(const QString& ASection, const QString& AKey, int AValue) {
  WriteString(ASection, AKey, QString::number(AValue));
}

void TdxSettingsFile::WriteBool(const QString& ASection, const QString& AKey, bool AValue) {
  WriteString(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TdxSettingsFile::EraseSection(const QString& ASection) {
  if (!FSettings)
    return;
  for (const QString& group : FSettings->childGroups())
    if (group.compare(ASection, Qt::CaseInsensitive) == 0)
      FSettings->remove(group);
}

bool TdxSettingsFile::UpdateFile() {
  if (!FSettings)
    return false;
  FSettings->sync();
  return FSettings->status() == QSettings::NoError;
}

} // namespace zendrel

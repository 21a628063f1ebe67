#include "app/FileAssociations.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <iterator>

namespace zendrel {

namespace {

const TdxFileAssociation Associations[] = {
    {"doc", "Word 97-2003 Document", "application/msword;"},
    {"docx", "Word Document",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.document;"},
    {"rtf", "Rich Text Format", "application/rtf;text/rtf;"},
    {"txt", "Text File", "text/plain;"},
    {"htm", "Hypertext Markup Language Format htm", "text/html;"},
    {"html", "Hypertext Markup Language Format html", "text/html;"},
};

QString DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The entries' icon in the program's data folder, drawn when AMake asks
// for it and it is not there yet.
QString IconFile(bool AMake = true) {
  const QString data = DataFolder();
  if (data.isEmpty())
    return QString();
  const QString folder = data + QStringLiteral("/Mirvane Software/Zendrel");
  const QString file = folder + QStringLiteral("/zendrel.png");
  if (!AMake || QFileInfo(file).isFile() || !QDir().mkpath(folder))
    return file;
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x2B, 0x57, 0x9A));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 44, 44), 6, 6);
  painter.setPen(QPen(Qt::white, 5));
  painter.drawPolyline(
      QPolygonF({QPointF(13, 13), QPointF(35, 13), QPointF(13, 35), QPointF(35, 35)}));
  painter.end();
  image.save(file, "PNG");
  return file;
}

void RefreshDesktopDatabase(const QString& AFolder) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
  if (tool.isEmpty())
    return;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(tool, {QStringLiteral("--quiet"), AFolder});
  process.waitForFinished(10000);
}

} // namespace

const TdxFileAssociation* FileAssociations(int& ACount) {
  ACount = static_cast<int>(std::size(Associations));
  return Associations;
}

QString FileAssociationClassName(const QString& AExtension) {
  return QStringLiteral("Zendrel.") + AExtension + QStringLiteral("File");
}

QString FileAssociationFolder() {
  const QString data = DataFolder();
  return data.isEmpty() ? QString() : data + QStringLiteral("/applications");
}

QString FileAssociationDesktopFile(const QString& AExtension) {
  const QString folder = FileAssociationFolder();
  return folder.isEmpty() ? QString()
                          : folder + QLatin1Char('/') + FileAssociationClassName(AExtension) +
                                QStringLiteral(".desktop");
}

QString DesktopExecLine(const QString& AExecutable) {
  QString quoted;
  for (const QChar c : AExecutable) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return QString();
    // Inside double quotes these four take a backslash...
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    // ...and a percent sign is a field code unless doubled.
    if (c == QLatin1Char('%'))
      quoted += QLatin1Char('%');
    quoted += c;
  }
  // The entry's string format escapes each backslash once more.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

QString DesktopExecProgram(const QString& AExecLine) {
  // The entry's string escapes first.
  QString line;
  for (qsizetype i = 0; i < AExecLine.size(); ++i) {
    if (AExecLine[i] == QLatin1Char('\\') && i + 1 < AExecLine.size()) {
      const QChar next = AExecLine[++i];
      line += next == QLatin1Char('s')   ? QChar(' ')
              : next == QLatin1Char('n') ? QChar('\n')
              : next == QLatin1Char('t') ? QChar('\t')
              : next == QLatin1Char('r') ? QChar('\r')
                                         : next;
    } else {
      line += AExecLine[i];
    }
  }
  line = line.trimmed();
  QString program;
  if (line.startsWith(QLatin1Char('"'))) {
    qsizetype i = 1;
    for (; i < line.size() && line[i] != QLatin1Char('"'); ++i) {
      if (line[i] == QLatin1Char('\\') && i + 1 < line.size())
        ++i;
      program += line[i];
    }
    if (i >= line.size())
      return QString();
  } else {
    program = line.section(QLatin1Char(' '), 0, 0);
  }
  return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

namespace {

bool WriteDesktopEntry(const QString& AExtension, const QString& ADescription,
                       const QString& AExecutable) {
  const QString file = FileAssociationDesktopFile(AExtension);
  const QString exec = DesktopExecLine(AExecutable);
  if (file.isEmpty() || exec.isEmpty() || !QDir().mkpath(FileAssociationFolder()))
    return false;
  const char* mimeTypes = nullptr;
  for (const TdxFileAssociation& association : Associations)
    if (AExtension == QLatin1String(association.Extension))
      mimeTypes = association.MimeTypes;
  if (!mimeTypes)
    return false;
  QString description = ADescription;
  description.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  QString icon = IconFile();
  icon.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  const QString entry = QStringLiteral("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=Zendrel\n"
                                       "Comment=%1\n"
                                       "Exec=%2\n"
                                       "Icon=%3\n"
                                       "MimeType=%4\n"
                                       "NoDisplay=true\n"
                                       "Terminal=false\n")
                            .arg(description, exec, icon, QLatin1String(mimeTypes));
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  out.write(entry.toUtf8());
  return out.commit();
}

} // namespace

bool RegisterFileAssociation(const QString& AExtension, const QString& ADescription,
                             const QString& AExecutable) {
  const bool written = WriteDesktopEntry(AExtension, ADescription, AExecutable);
  RefreshDesktopDatabase(FileAssociationFolder());
  return written;
}

void UnregisterFileAssociation(const QString& AExtension) {
  const QString file = FileAssociationDesktopFile(AExtension);
  if (!file.isEmpty())
    QFile::remove(file);
  RefreshDesktopDatabase(FileAssociationFolder());
}

void RegisterFileAssociations(const QString& AExecutable) {
  for (const TdxFileAssociation& association : Associations)
    RegisterFileAssociation(QLatin1String(association.Extension),
                            QLatin1String(association.Description), AExecutable);
}

void UnregisterFileAssociations() {
  for (const TdxFileAssociation& association : Associations)
    UnregisterFileAssociation(QLatin1String(association.Extension));
  // The entries' icon goes with the last of them.
  if (const QString icon = IconFile(false); !icon.isEmpty())
    QFile::remove(icon);
}

bool ReadFileAssociation(const QString& AExecutable) {
  QFile file(FileAssociationDesktopFile(QStringLiteral("docx")));
  if (file.size() > 64 * 1024 || !file.open(QIODevice::ReadOnly))
    return false;
  QString exec;
  bool inEntry = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(QLatin1Char('[')))
      inEntry = line == QStringLiteral("[Desktop Entry]");
    else if (inEntry && line.startsWith(QStringLiteral("Exec=")))
      exec = line.mid(5);
  }
  const QString program = DesktopExecProgram(exec);
  if (program.isEmpty())
    return false;
  return QFileInfo(program).fileName().toUpper() == QFileInfo(AExecutable).fileName().toUpper();
}

} // namespace zendrel

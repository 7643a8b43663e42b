#include "common/CResourceIcon.h"

#include <QFile>

CResourceIcon::CResourceIcon(const QString& path) {
  AddPicture(path, QIcon::Normal);
  size_ = QPixmap(path).size();
}

void CResourceIcon::AddPicture(const QString& path, QIcon::Mode mode) {
  // Pixmaps, not addFile: addFile looks for a large drawing itself, but only for the ratio
  // of the screens there are when it runs, and adds it a second time when there is one.
  addPixmap(QPixmap(path), mode);
  // The image reader marks a file named "@2x" as a picture of device pixel ratio 2.
  const QString large = LargePath(path);
  if (QFile::exists(large)) addPixmap(QPixmap(large), mode);
}

QPixmap CResourceIcon::Picture(qreal devicePixelRatio) const {
  return pixmap(size_, devicePixelRatio);
}

QString CResourceIcon::LargePath(const QString& path) {
  QString large = path;
  qsizetype dot = large.lastIndexOf(QLatin1Char('.'));
  if (dot <= large.lastIndexOf(QLatin1Char('/'))) dot = large.size();
  large.insert(dot, QLatin1String("@2x"));
  return large;
}

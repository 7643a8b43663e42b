#pragma once
// The one place the program's own pictures become icons. A picture ":/<folder>/<name>.png"
// has, beside it, the same picture drawn at twice the size, ":/<folder>/<name>@2x.png"
// (src/res/draw-twice.sh). The icon holds both: its size in a layout is the small picture's,
// and wherever it is painted at a device pixel ratio of 2 or more Qt takes the large drawing,
// so the picture stays sharp on such screens.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class CResourceIcon : public QIcon {
 public:
  // path: the small picture, ":/toolbar/back.png".
  explicit CResourceIcon(const QString& path);

  // Adds another picture (and its large drawing) for a mode, such as the selected form of a
  // tree item's picture.
  void AddPicture(const QString& path, QIcon::Mode mode);

  // The small picture's size: the icon's size in a layout.
  QSize PictureSize() const { return size_; }
  // The picture for a widget shown at devicePixelRatio (QLabel::setPixmap): the large
  // drawing at a ratio of 2 or more, marked with its ratio so that it takes the small
  // picture's place.
  QPixmap Picture(qreal devicePixelRatio) const;

  // ":/a/b.png" -> ":/a/b@2x.png".
  static QString LargePath(const QString& path);

 private:
  QSize size_;
};

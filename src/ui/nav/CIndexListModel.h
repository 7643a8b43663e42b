#pragma once
// The index page's entries as a list model: each row's text is made from the entry's title
// only when the view asks for it, so that a catalogue of a million pages opens its index as
// fast as a small one. Every row has the same height; the width is that of the longest
// title, so that the horizontal scroll bar reaches it.
#include <QAbstractListModel>

#include "nav/IndexEntries.h"

class QFontMetrics;

class CIndexListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // entries outlives the model.
  CIndexListModel(const qmq::IndexEntries& entries, int rowHeight, QObject* parent = nullptr);

  // Tells the views that the entries were read, measuring the longest title with metrics.
  void EntriesLoaded(const QFontMetrics& metrics);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const qmq::IndexEntries& entries_;
  int rowHeight_;
  int rowWidth_ = 0;
};

#include "nav/CIndexListModel.h"

#include <QFontMetrics>
#include <QSize>
#include <algorithm>
#include <string>
#include <vector>

#include "common/CGbString.h"

namespace {
// Room beside the text, as a list item leaves it.
constexpr int kTextMargin = 8;
}  // namespace

CIndexListModel::CIndexListModel(const qmq::IndexEntries& entries, int rowHeight, QObject* parent)
    : QAbstractListModel(parent), entries_(entries), rowHeight_(rowHeight) {}

void CIndexListModel::EntriesLoaded(const QFontMetrics& metrics) {
  beginResetModel();
  // Measuring every title would cost as much as making every row. A Latin letter is at
  // most about as wide as a double-byte character of two bytes, so only titles of at least
  // half the most bytes can be the widest; of those, the longest few thousand are measured.
  std::size_t longest = 0;
  for (const qmq::IndexEntry& entry : entries_.Entries()) {
    longest = std::max(longest, entry.title.size());
  }
  std::vector<const std::string*> candidates;
  for (const qmq::IndexEntry& entry : entries_.Entries()) {
    if (entry.title.size() * 2 >= longest) candidates.push_back(&entry.title);
  }
  constexpr std::size_t kMeasuredTitles = 4096;
  if (candidates.size() > kMeasuredTitles) {
    std::nth_element(
        candidates.begin(), candidates.begin() + kMeasuredTitles, candidates.end(),
        [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    candidates.resize(kMeasuredTitles);
  }
  rowWidth_ = 0;
  for (const std::string* title : candidates) {
    rowWidth_ = std::max(rowWidth_, metrics.horizontalAdvance(CGbString(*title)));
  }
  rowWidth_ += kTextMargin;
  endResetModel();
}

int CIndexListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.Size());
}

QVariant CIndexListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString(CGbString(entries_.Entries()[static_cast<std::size_t>(index.row())].title));
    case Qt::SizeHintRole:
      return QSize(rowWidth_, rowHeight_);
    default:
      return {};
  }
}

/*
 * Sets up the index list: the widget keeps its items sorted, all items have the same height, both
 * scroll bars are always shown, and only one item can be selected at a time.
 */
#include "nav/CIndexListBox.h"

CIndexListBox::CIndexListBox(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(true);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CIndexListBox::~CIndexListBox() = default;

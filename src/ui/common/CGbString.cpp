/*
 * Each conversion is a single call: GB text bytes and QString meet through the qmq GB helpers, and
 * file-name bytes and QString meet through QFile's local encoding.
 */
#include "common/CGbString.h"

#include <QDir>
#include <QFile>

#include "data/GbText.h"

CGbString::CGbString(std::string_view gb) : QString(QString::fromStdString(qmq::GbToUtf8(gb))) {}

std::string CGbString::ToGb(const QString& text) { return qmq::Utf8ToGb(text.toStdString()); }

QString CGbString::FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string CGbString::ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string CGbString::ToNativePath(const QString& path) {
  return ToPath(QDir::toNativeSeparators(path));
}

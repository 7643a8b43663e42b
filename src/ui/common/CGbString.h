#pragma once
// The one place where the program's byte strings meet Qt's strings. A CGbString is the
// QString a widget shows for a text of the manual (GB 2312 bytes); the static members convert
// the other way and between QString and paths (the bytes the file functions take: the
// system's 8-bit file-name encoding, UTF-8 on Linux, the ANSI code page on Windows).
#include <QString>
#include <string>
#include <string_view>

class CGbString : public QString {
 public:
  // gb: GB 2312/GBK bytes.
  explicit CGbString(std::string_view gb);

  // The GB 2312 bytes of a text a widget holds; characters GB 18030 lacks become "?".
  static std::string ToGb(const QString& text);
  // A path of the file functions as a QString, and back.
  static QString FromPath(const std::string& path);
  static std::string ToPath(const QString& path);
  // ToPath with the system's own separators ("\\" on Windows).
  static std::string ToNativePath(const QString& path);
};

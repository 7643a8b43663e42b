/*
 * Lays out a whole page container in memory and writes it in one step. CheckPages refuses bad
 * input first, so nothing is written on any failure. WritePageContainer then builds the header,
 * one directory entry per page, an optional all-zero end entry, and the contents in page order,
 * striping each content unless the version is plain.
 */
#include "data/PageContainerWriter.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "data/ContainerFormat.h"
#include "data/FileWrite.h"
#include "data/GbText.h"

namespace qmq {

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool CheckPages(int version, const std::vector<PageSource>& pages, std::string* error) {
  if (!IsKnownContainerVersion(version)) {
    return Fail(error, "unknown container version " + std::to_string(version));
  }
  if (pages.size() > static_cast<std::size_t>(kMaxDirectoryEntries)) {
    return Fail(error, "too many pages: " + std::to_string(pages.size()) + " (at most 1000)");
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageSource& p = pages[i];
    if (p.name.empty()) return Fail(error, "page " + std::to_string(i) + " has an empty name");
    if (p.name.size() >= kEntryNameSize) {
      return Fail(error, "entry name longer than 79 bytes: " + p.name);
    }
    if (p.name.find('\0') != std::string::npos) {
      return Fail(error, "entry name holds a zero byte (page " + std::to_string(i) + ")");
    }
    if (p.content.find('\0') != std::string::npos) {
      return Fail(error, "content of " + p.name + " holds a zero byte");
    }
    // Compares each name with all earlier ones, so "Ab" and "aB" are refused as the same entry.
    for (std::size_t k = 0; k < i; ++k) {
      if (GbEqualsNoCase(pages[k].name, p.name)) {
        return Fail(error, "entry name given twice: " + p.name);
      }
    }
  }
  return true;
}

std::string Header(int version) {
  // Only bytes 0, 4 and 6 and the version digits are examined by readers.
  std::string header = "qmq m qpagecontainer";
  header += std::to_string(version);
  return header;
}

}  // namespace

bool WritePageContainer(const std::string& path, int version, const std::vector<PageSource>& pages,
                        std::string* error) {
  if (!CheckPages(version, pages, error)) return false;

  // A full directory of 1000 entries gets no end entry, because readers stop after 1000 entries
  // anyway.
  const bool terminated = pages.size() < static_cast<std::size_t>(kMaxDirectoryEntries);
  // For example, 3 pages need 4 directory entries after the header: 3 pages plus the end entry.
  const std::size_t directoryEnd =
      kContainerHeaderSize + kDirectoryEntrySize * (pages.size() + (terminated ? 1 : 0));
  std::uint64_t total = directoryEnd;
  for (const PageSource& p : pages) total += p.content.size();
  // The sum is taken in 64 bits so it cannot wrap before the check. Passing the check keeps every
  // offset and length within the 32-bit location fields.
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    return Fail(error, "container would exceed 4 GiB");
  }

  std::string bytes = Header(version);
  bytes.reserve(static_cast<std::size_t>(total));
  std::uint32_t offset = static_cast<std::uint32_t>(directoryEnd);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EntryNameField name{};
    // The field starts zeroed and names are under kEntryNameSize bytes, so each stored name keeps
    // at least one zero terminator.
    std::memcpy(name.data(), pages[i].name.data(), pages[i].name.size());
    const auto length = static_cast<std::uint32_t>(pages[i].content.size());
    const LocationRecord record =
        EncodeLocation(PageLocation{offset, length}, name, static_cast<int>(i), version);
    bytes.append(name.data(), name.size());
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    offset += length;
  }
  if (terminated) bytes.append(kDirectoryEntrySize, '\0');
  // Contents must follow the directory's order, since the offsets were summed in that order.
  for (const PageSource& p : pages) {
    const std::size_t start = bytes.size();
    bytes += p.content;
    // Striping works in place on just the content bytes appended, never on the header or
    // directory.
    if (version != kVersionPlain) StripeContent(bytes.data() + start, p.content.size());
  }

  // Written beside the target and renamed over it, so a failure leaves no partial file.
  if (!WriteFileReplacing(path, bytes)) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace qmq

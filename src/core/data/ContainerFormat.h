#pragma once
// The byte layout of page containers (.qsc) shared by the reader and the writer: the header,
// the directory entries, the encoded location record of each entry and the striping of long
// contents.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qmq {

inline constexpr std::size_t kContainerHeaderSize = 25;
inline constexpr std::size_t kVersionOffset = 20;
inline constexpr std::size_t kVersionDigits = 5;
inline constexpr std::size_t kEntryNameSize = 80;  // zero-terminated: at most 79 bytes of name
inline constexpr std::size_t kLocationSize = 8;
inline constexpr std::size_t kDirectoryEntrySize = kEntryNameSize + kLocationSize;
inline constexpr int kMaxDirectoryEntries = 1000;

inline constexpr int kVersionPlain = 20031;    // contents stored as they are
inline constexpr int kVersionStriped = 20041;  // location partly inverted, long contents striped
inline constexpr int kVersionCurrent = 20050;  // like 20041 with other flags for short names

// Contents of this many bytes or more are striped in versions 20041 and 20050.
inline constexpr std::size_t kStripeThreshold = 4020;

bool IsKnownContainerVersion(int version);

// The version number written at offset 20 of the header: the leading decimal digits of its
// five bytes (0 when there are none).
int ReadContainerVersion(const unsigned char* header);

using EntryNameField = std::array<char, kEntryNameSize>;
using LocationRecord = std::array<unsigned char, kLocationSize>;

struct PageLocation {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// Decodes the location record of the entry at directory position index whose stored name
// field is name (all 80 bytes as read, padding included). version must be a known version.
PageLocation DecodeLocation(const LocationRecord& record, const EntryNameField& name, int index,
                            int version);
// The record that DecodeLocation turns back into location.
LocationRecord EncodeLocation(PageLocation location, const EntryNameField& name, int index,
                              int version);

// Striping of long contents (versions 20041 and 20050; contents shorter than 4020 bytes are
// left as they are). Unstripe undoes Stripe.
void UnstripeContent(char* data, std::size_t length);
void StripeContent(char* data, std::size_t length);

}  // namespace qmq

/*
 * Encodes and decodes the version-dependent parts of a page container: the header's version
 * digits, each directory entry's eight-byte location record and the striping of long contents.
 * From the entry's stored name field, ComputeFlags derives five flags. InversionMask turns them
 * into a byte mask and a swap flag, and DecodeLocation and EncodeLocation both use that result.
 * Both striping directions walk the same byte pairs, which ForEachStripedPair supplies.
 */
#include "data/ContainerFormat.h"

#include <cstring>
#include <utility>

namespace qmq {

namespace {

// The five flags that choose which record bytes are inverted (P1..P4) and whether offset
// and length trade places (P0). Remainders truncate toward zero, so they can be -1.
struct LocationFlags {
  int p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

// In 20041, bytes 2 and 4 are read whatever the name's length, so the padding counts. Example,
// 20041 with name ABCDE: p0 = (5 - 65) & 1 = 0, p1 = 1, p2 = (67 % 5) % 2 = 0, p3 = (69 % 3) % 2 =
// 0, and p4 = 1.
LocationFlags ComputeFlags(const EntryNameField& name, int version) {
  const int n = static_cast<int>(::strnlen(name.data(), name.size()));
  auto sign = [&](std::size_t i) { return static_cast<int>(static_cast<signed char>(name[i])); };
  auto unsig = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(name[i])); };
  LocationFlags f;
  if (version == kVersionStriped) {
    f.p0 = (n - unsig(0)) & 1;
    f.p1 = n & 1;
    f.p2 = (sign(2) % 5) % 2;
    f.p3 = (sign(4) % 3) % 2;
  } else {
    f.p0 = (n - sign(0)) % 2;
    if (n > 4) {
      f.p1 = n & 1;
      f.p2 = (sign(2) % 5) % 2;
      f.p3 = (sign(4) % 3) % 2;
    } else {
      f.p1 = sign(0) % 2;
      f.p2 = sign(1) % 2;
      f.p3 = (sign(0) + sign(1)) % 2;
    }
  }
  f.p4 = (f.p1 + f.p2 + f.p3) % 2;
  return f;
}

// XOR mask per record byte: 0xFF where the byte is stored inverted.
LocationRecord InversionMask(const EntryNameField& name, int version, bool* swapped) {
  LocationRecord mask{};
  if (version == kVersionPlain) return mask;
  const LocationFlags f = ComputeFlags(name, version);
  // A flag of -1 differs from both 0 and 1, so it inverts both bytes it governs. With the ABCDE
  // flags the mask is FF 00 00 FF 00 FF FF 00.
  const bool invert[kLocationSize] = {f.p1 != 0, f.p4 != 1, f.p2 != 0, f.p3 != 1,
                                      f.p3 != 0, f.p2 != 1, f.p4 != 0, f.p1 != 1};
  for (std::size_t i = 0; i < kLocationSize; ++i) mask[i] = invert[i] ? 0xFF : 0x00;
  *swapped = f.p0 == 1;
  return mask;
}

// Whether the odd bytes hold the offset (and the even bytes the length).
bool OffsetInOddBytes(const EntryNameField& name, int index, int version, LocationRecord* mask) {
  bool swapped = false;
  *mask = InversionMask(name, version, &swapped);
  // Version 20031 has no mask and alternates by position: an entry at an odd index keeps its
  // offset in the odd bytes.
  if (version == kVersionPlain) return index % 2 != 0;
  return swapped;
}

template <typename Visit>
void ForEachStripedPair(std::size_t length, Visit visit) {
  // Example, length 5000: stride 250 and swaps 17, so stripe k pairs bytes 250k..250k+16 with
  // those 100 further on, inverting from k = 6. A back byte is at most base+120, which stays below
  // the next stripe (over 200 on) and below the end. So no byte is in two pairs.
  const std::size_t stride = length / 20;
  if (stride <= 200) return;
  const std::size_t swaps = length % 5 + 17;
  for (std::size_t k = 0; k < 20; ++k) {
    const std::size_t base = k * stride;
    for (std::size_t j = 0; j < swaps; ++j) visit(base + j, base + j + 100, k > 5);
  }
}

}  // namespace

bool IsKnownContainerVersion(int version) {
  return version == kVersionPlain || version == kVersionStriped || version == kVersionCurrent;
}

// A leading non-digit gives 0, and 2004x gives 2004.
int ReadContainerVersion(const unsigned char* header) {
  int version = 0;
  for (std::size_t i = 0; i < kVersionDigits; ++i) {
    const unsigned char c = header[kVersionOffset + i];
    if (c < '0' || c > '9') break;
    version = version * 10 + (c - '0');
  }
  return version;
}

PageLocation DecodeLocation(const LocationRecord& record, const EntryNameField& name, int index,
                            int version) {
  LocationRecord mask{};
  const bool oddIsOffset = OffsetInOddBytes(name, index, version, &mask);
  std::uint32_t even = 0;
  std::uint32_t odd = 0;
  // The record holds two four-byte values, low byte first and interleaved: even is built from
  // bytes 0, 2, 4, 6 and odd from bytes 1, 3, 5, 7. Unmasked even bytes 10 20 00 00 give 0x2010.
  for (int b = 3; b >= 0; --b) {
    even = (even << 8) | static_cast<std::uint8_t>(record[2 * b] ^ mask[2 * b]);
    odd = (odd << 8) | static_cast<std::uint8_t>(record[2 * b + 1] ^ mask[2 * b + 1]);
  }
  return oddIsOffset ? PageLocation{odd, even} : PageLocation{even, odd};
}

LocationRecord EncodeLocation(PageLocation location, const EntryNameField& name, int index,
                              int version) {
  LocationRecord mask{};
  const bool oddIsOffset = OffsetInOddBytes(name, index, version, &mask);
  const std::uint32_t even = oddIsOffset ? location.length : location.offset;
  const std::uint32_t odd = oddIsOffset ? location.offset : location.length;
  LocationRecord record{};
  for (int b = 0; b < 4; ++b) {
    record[2 * b] = static_cast<unsigned char>(((even >> (8 * b)) & 0xFF) ^ mask[2 * b]);
    record[2 * b + 1] = static_cast<unsigned char>(((odd >> (8 * b)) & 0xFF) ^ mask[2 * b + 1]);
  }
  return record;
}

void UnstripeContent(char* data, std::size_t length) {
  // The byte at the front moves back by 100 (inverted from stripe 6 on); the byte 100
  // further on moves to the front unchanged.
  ForEachStripedPair(length, [data](std::size_t front, std::size_t back, bool invert) {
    char x = data[front];
    if (invert) x = static_cast<char>(~x);
    data[front] = data[back];
    data[back] = x;
  });
}

// The back byte, inverted from stripe 6 on, goes to the front and the front byte goes back.
// UnstripeContent's step reverses exactly this.
void StripeContent(char* data, std::size_t length) {
  ForEachStripedPair(length, [data](std::size_t front, std::size_t back, bool invert) {
    char x = data[back];
    if (invert) x = static_cast<char>(~x);
    data[back] = data[front];
    data[front] = x;
  });
}

}  // namespace qmq

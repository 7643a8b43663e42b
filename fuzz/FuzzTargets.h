#pragma once
// The fuzz targets: each takes one input, writes it (or a file made from it) into a scratch
// folder and runs the program's own reader on that file. libFuzzer drives each through a
// harness of its own (FuzzEntry.cpp); the core tests replay the stored regression inputs
// through the same functions (tests/fuzz/).
//
// A target returns normally whatever the input; a broken invariant stops the process with a
// message (CheckInvariant), which both libFuzzer and the tests report as a failure.
//
// Adding a target: a function here and its file beside the others, a row in FuzzTargets(),
// a qmq_add_fuzz_target line in CMakeLists.txt, a dictionary in dict/ and its seeds in
// make-seeds.sh.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qmqfuzz {

// The catalogue file as it stands: form detection, both readers and the tree builder, then
// the navigation over the built tree.
void FuzzCatalogue(const std::uint8_t* data, std::size_t size);

// A scrambled catalogue. The first byte chooses the mode (bits 0-1: mode 1 to 4) and the
// use of the rest (bit 2): 0 the body after a valid header of that mode, so every input
// reaches the block transform; 1 a plain text scrambled by the writer, whose records must
// equal those the plain reader gives for the text.
void FuzzScrambledCatalogue(const std::uint8_t* data, std::size_t size);

// A page container. The first byte places it (modulo 3): 0 in the page folder, 1 only in
// its second-choice sub-folder, 2 there with a folder taking the first choice's name. Every
// listed entry is extracted by name, and names that are missing are asked for too.
void FuzzContainer(const std::uint8_t* data, std::size_t size);

// A GIF file opened by the picture window's decoder.
void FuzzGif(const std::uint8_t* data, std::size_t size);

// The settings file read at start-up, rewritten as at the end of a run and read again; the
// selection path is followed in a small catalogue.
void FuzzSettings(const std::uint8_t* data, std::size_t size);

// The temporary page written away from a read-only container: the bytes up to the first line
// feed name the container's folder, the rest is the page; the page file must be the page with
// one <base> element put in.
void FuzzPageFile(const std::uint8_t* data, std::size_t size);

// The three list files of the manual folder, each read as at start-up, saved as at the end of
// a run, read again, saved and read once more: the second reading gives the rows of the
// first but for what the writer changes on purpose (line breaks and TABs inside a field
// become spaces; a row too long for its line is shortened but keeps its page reference), and
// the third gives exactly the second.
void FuzzBookmarkFile(const std::uint8_t* data, std::size_t size);
void FuzzSearchListFile(const std::uint8_t* data, std::size_t size);
void FuzzInputHistoryFile(const std::uint8_t* data, std::size_t size);

// The full-text test of a page: the first byte is the search text's length, the search text
// follows, the rest is the page. Every hit must be the plain character walk's (never inside a
// double-byte character), and the page test, run on the text, on the page read from its
// container and by a search over a catalogue holding the page, must agree with it.
void FuzzPageSearch(const std::uint8_t* data, std::size_t size);

using FuzzFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  std::string_view name;  // also the harness's name (fuzz_<name>) and its folders' name
  FuzzFunction run;
};

// Every target, in the order the fuzz script runs them.
const std::vector<FuzzTarget>& FuzzTargets();

}  // namespace qmqfuzz

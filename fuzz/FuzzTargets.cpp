/*
 * Lists every fuzz target by name with its function, built once on the first call as a
 * function-local static and returned by reference after that.
 */
#include "FuzzTargets.h"

namespace qmqfuzz {

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"catalogue", FuzzCatalogue},      {"scrambled", FuzzScrambledCatalogue},
      {"container", FuzzContainer},      {"gif", FuzzGif},
      {"settings", FuzzSettings},        {"pagefile", FuzzPageFile},
      {"bookmarks", FuzzBookmarkFile},   {"searchlist", FuzzSearchListFile},
      {"history", FuzzInputHistoryFile}, {"pagesearch", FuzzPageSearch},
  };
  return targets;
}

}  // namespace qmqfuzz

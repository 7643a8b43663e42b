#pragma once
// One row of the search page's result list: what a search found, and what the saved search
// list keeps of it from one run to the next.
#include <string>

namespace qmq {

struct PanelResult {
  std::string title;      // column 0: the hit's title
  std::string path;       // column 1: the ancestors' titles below the root, joined by "->"
  std::string reference;  // the hit's page reference; empty when it has none
  bool operator==(const PanelResult&) const = default;
};

}  // namespace qmq

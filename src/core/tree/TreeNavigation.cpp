#include "tree/TreeNavigation.h"

#include "data/Catalogue.h"
#include "data/GbText.h"

#include <vector>

namespace qmq {

namespace {

// The node after node in pre-order, staying inside the forest whose members are children of
// top (the forest's own parent). Iterative, so deep catalogues cannot exhaust the stack.
const CatalogueNode* PreorderNext(const CatalogueNode* node, const CatalogueNode* top) {
  if (const CatalogueNode* child = node->FirstChild()) return child;
  while (node) {
    if (const CatalogueNode* sibling = node->NextSibling()) return sibling;
    node = node->Parent();
    if (node == top) return nullptr;
  }
  return nullptr;
}

template <typename Match>
const CatalogueNode* FindInForest(const CatalogueNode* item, Match match) {
  if (!item) return nullptr;
  const CatalogueNode* top = item->Parent();
  for (const CatalogueNode* n = item; n; n = PreorderNext(n, top)) {
    if (match(*n)) return n;
  }
  return nullptr;
}

}  // namespace

const CatalogueNode* FindFirstPage(const CatalogueNode* item) {
  return FindInForest(item, [](const CatalogueNode& n) { return n.HasPage(); });
}

const CatalogueNode* FindLastPage(const CatalogueNode* item) {
  if (!item) return nullptr;
  // Every first child entered resets the candidate (the search of its own forest starts with
  // it), so the result may be a node without a page.
  const CatalogueNode* top = item->Parent();
  const CatalogueNode* candidate = nullptr;
  for (const CatalogueNode* n = item; n; n = PreorderNext(n, top)) {
    if (n == item || n->Row() == 0 || n->HasPage()) candidate = n;
  }
  return candidate;
}

const CatalogueNode* NextPageTarget(const CatalogueNode* current, const CatalogueNode* root) {
  if (!current) return nullptr;
  const CatalogueNode* target = FindFirstPage(current->FirstChild());
  if (!target) {
    const CatalogueNode* climb = current;
    const CatalogueNode* next = climb->NextSibling();
    while (!next && climb->Parent()) {
      climb = climb->Parent();
      next = climb->NextSibling();
    }
    if (next) target = next->HasPage() ? next : FindFirstPage(next);
  }
  if (!target) target = FindFirstPage(root);
  return target;
}

const CatalogueNode* PreviousPageTarget(const CatalogueNode* current, const CatalogueNode* root) {
  if (!current) return nullptr;
  const CatalogueNode* climb = current;
  const CatalogueNode* previous = climb->PreviousSibling();
  while (!previous && climb->Parent()) {
    climb = climb->Parent();
    previous = climb->PreviousSibling();
  }
  const CatalogueNode* target = nullptr;
  if (previous) target = previous->HasPage() ? previous : FindLastPage(previous->FirstChild());
  if (!target && root) target = FindLastPage(root->FirstChild());
  return target;
}

const CatalogueNode* FindNodeByEntry(const CatalogueNode* item, std::string_view name) {
  return FindInForest(item, [name](const CatalogueNode& n) {
    return n.HasPage() && GbEqualsNoCase(SplitPageReference(n.PageReference(), false), name);
  });
}

const CatalogueNode* FindNodeByReference(const CatalogueNode* item, std::string_view reference) {
  return FindInForest(item, [reference](const CatalogueNode& n) {
    return n.HasPage() && GbEqualsNoCase(n.PageReference(), reference);
  });
}

const CatalogueNode* FindNodeByPath(const CatalogueNode* root, std::string_view path) {
  if (!root) return nullptr;
  // One walk over the path's characters: every "\\" that starts a character (is no trail
  // byte) ends a title, so a long path costs no more than its length.
  const CatalogueNode* current = nullptr;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size();
       i += IsGbLeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1) {
    if (path[i] != '\\') continue;
    const std::string_view title = path.substr(start, i - start);
    start = i + 1;
    if (!current) {
      if (title.empty() || !GbEqualsNoCase(title, root->Title())) return nullptr;
      current = root;
      continue;
    }
    const CatalogueNode* found = nullptr;
    for (const CatalogueNode* child : current->Children()) {
      if (GbEqualsNoCase(child->Title(), title)) {
        found = child;
        break;
      }
    }
    if (!found) return nullptr;
    current = found;
  }
  return current;
}

namespace {

// Titles from the root down to item, each preceded by separator; the caller drops the first
// separator or adds a final one as its format needs.
std::string JoinAncestry(const CatalogueNode* item, std::string_view separator, bool trailing) {
  std::vector<std::string_view> titles;
  std::size_t length = 0;
  for (const CatalogueNode* n = item; n; n = n->Parent()) {
    titles.push_back(n->Title());
    length += n->Title().size() + separator.size();
  }
  std::string text;
  text.reserve(length);
  for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
    if (!trailing && it != titles.rbegin()) text += separator;
    text += *it;
    if (trailing) text += separator;
  }
  return text;
}

}  // namespace

std::string BuildNodePath(const CatalogueNode* item) {
  if (!item) return std::string();
  return JoinAncestry(item, "->", false);
}

std::string BuildAncestorPath(const CatalogueNode* item) {
  std::vector<std::string_view> titles;
  if (item) {
    // The walk stops below the root: a node without a parent is the root.
    for (const CatalogueNode* n = item->Parent(); n && n->Parent(); n = n->Parent()) {
      if (!n->Title().empty()) titles.push_back(n->Title());
    }
  }
  std::string text;
  for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
    if (it != titles.rbegin()) text += "->";
    text += *it;
  }
  return text;
}

std::string BuildSelectionPath(const CatalogueNode* item) {
  if (!item) return " ";
  return JoinAncestry(item, "\\", true);
}

const CatalogueNode* PageNodeForSelection(const CatalogueNode* item) {
  if (!item || !item->Parent()) return nullptr;
  if (item->HasPage()) return item;
  return FindFirstPage(item);
}

std::string NavigatedFileName(std::string_view localPath, char separator) {
  std::string_view name = localPath;
  const std::size_t slash = FindLastSeparator(localPath, separator);
  if (slash != std::string_view::npos) name = localPath.substr(slash + 1);
  const std::size_t dot = GbFindLast(name, '.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string SameContainerReference(std::string_view currentReference, std::string_view name) {
  if (GbFind(currentReference, "(", 1) == std::string_view::npos) return std::string();
  const std::string container = SplitPageReference(currentReference, true);
  if (container.empty()) return std::string();
  return container + "(" + std::string(name) + ")";
}

}  // namespace qmq

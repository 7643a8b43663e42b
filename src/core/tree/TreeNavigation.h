#pragma once
// Walks over the catalogue tree for the contents tree: first and last pages of a branch, the
// targets of stepping to the next and previous page, finding nodes by entry name, by page
// reference and by the saved selection path, and the texts built from a node's ancestry.
#include <string>
#include <string_view>

#include "data/CatalogueTree.h"
#include "data/GbPath.h"

namespace qmq {

// Pre-order over the forest that starts at item (item, its descendants, its following
// siblings and theirs; never the parent's siblings): the first node with a page, or null.
const CatalogueNode* FindFirstPage(const CatalogueNode* item);

// The last page of item's forest as the F5 step sees it. The candidate starts at item, and
// every first child entered becomes the candidate whether it has a page or not; later nodes
// replace it only when they have a page. Null only for a null item.
const CatalogueNode* FindLastPage(const CatalogueNode* item);

// The node F6 moves to from current: the first page below it, else its next sibling (or the
// next sibling of the nearest ancestor that has one) or the first page from there, else the
// first page of the whole manual. Null when current is null or the manual has no page.
const CatalogueNode* NextPageTarget(const CatalogueNode* current, const CatalogueNode* root);

// The node F5 moves to from current: the previous sibling (or the previous sibling of the
// nearest ancestor that has one) when it has a page, else the last page below it, else the
// last page of the manual. The parent itself is never a target.
const CatalogueNode* PreviousPageTarget(const CatalogueNode* current, const CatalogueNode* root);

// Pre-order over item's forest: the first node whose page reference's entry part equals name,
// ignoring the case of Latin letters.
const CatalogueNode* FindNodeByEntry(const CatalogueNode* item, std::string_view name);

// Pre-order over item's forest: the first node whose whole page reference equals reference,
// ignoring the case of Latin letters.
const CatalogueNode* FindNodeByReference(const CatalogueNode* item, std::string_view reference);

// Follows a saved selection path ("Root\\Chapter\\Page\\") down from root, comparing titles
// without regard to Latin letter case. Text after the last backslash is ignored. Null when
// the first title is not the root's, a title matches no child, or the path has no backslash
// after its first character.
const CatalogueNode* FindNodeByPath(const CatalogueNode* root, std::string_view path);

// Titles from the root down to item joined by "->"; empty for null.
std::string BuildNodePath(const CatalogueNode* item);

// The titles of item's ancestors below the root, outermost first, joined by "->"; empty
// titles are left out. Empty for null, for the root and for the root's children. A bookmark
// and a search hit show this as their place in the catalogue.
std::string BuildAncestorPath(const CatalogueNode* item);

// The selection path as the settings file keeps it: titles from the root down, each followed
// by a backslash; a single space when nothing is selected.
std::string BuildSelectionPath(const CatalogueNode* item);

// The node whose page a selection shows: the node itself when it has a page, else the first
// page in its forest; null (the manual's default page) for the root, for null and when no
// page is in reach.
const CatalogueNode* PageNodeForSelection(const CatalogueNode* item);

// The file name of a followed link without its extension: the text after the last separator
// (the whole text when there is none) up to the last full stop after it.
std::string NavigatedFileName(std::string_view localPath, char separator = kPathSeparator);

// The reference that keeps a link inside the current page's container: "container(name)"
// when currentReference has a "(" after its first character and a non-empty container part;
// otherwise empty.
std::string SameContainerReference(std::string_view currentReference, std::string_view name);

}  // namespace qmq

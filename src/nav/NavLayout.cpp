/*
 * Places each navigation page's controls from the fixed table kTable. Each row names a page, a
 * control and four Lengths. LayOutNavigationPage resolves the requested page's rows against the
 * client size and scale, keeping the table's order.
 */
#include "nav/NavLayout.h"

namespace qmq {

namespace {

// A length of the table: fixed pixels, or the client width/height less fixed pixels.
struct Length {
  enum Kind { kFixed, kWidthLess, kHeightLess } kind;
  double pixels;
  // Fixed lengths are scaled, and the other kinds subtract the scaled pixels from the width or
  // height. With a height of 400 and a scale of 1.5, H(25) gives 400 - 37.5 = 362.5, truncated to
  // 362, and F(96) gives 144.
  int Resolve(int width, int height, double scale) const {
    switch (kind) {
      case kWidthLess:
        return static_cast<int>(width - pixels * scale);
      case kHeightLess:
        return static_cast<int>(height - pixels * scale);
      case kFixed:
      default:
        return static_cast<int>(pixels * scale);
    }
  }
};

struct Row {
  int page;
  NavControl control;
  Length x, y, width, height;
};

constexpr Length F(double p) { return {Length::kFixed, p}; }
constexpr Length W(double p) { return {Length::kWidthLess, p}; }
constexpr Length H(double p) { return {Length::kHeightLess, p}; }

// Each stretching control starts at F(n) and is H(n) high, so its top and height always add up to
// the client height and it ends at the bottom edge at any scale. For example, IndexList uses F(50)
// and H(50).
constexpr Row kTable[] = {
    {0, NavControl::Tree, F(0), F(25), W(0), H(25)},
    {1, NavControl::InputBox, F(0), F(25), W(0), F(250)},
    {1, NavControl::IndexList, F(0), F(50), W(0), H(50)},
    {2, NavControl::InputBox, F(0), F(25), W(0), F(250)},
    {2, NavControl::FullTextRadio, F(10), F(50), F(96), F(15)},
    {2, NavControl::TitleRadio, F(10), F(68), F(96), F(15)},
    {2, NavControl::WithinResultsCheck, F(10), F(90), F(110), F(20)},
    {2, NavControl::ActionButton, F(140), F(70), F(60), F(20)},
    {2, NavControl::ResultList, F(0), F(112), W(0), H(112)},
    {3, NavControl::InputBox, F(0), F(25), W(0), F(250)},
    {3, NavControl::RenameButton, F(10), F(50), F(60), F(20)},
    {3, NavControl::ActionButton, F(85), F(50), F(60), F(20)},
    {3, NavControl::BookmarkList, F(0), F(75), W(0), H(75)},
};

}  // namespace

std::vector<NavPlacement> LayOutNavigationPage(int page, int width, int height, double scale) {
  std::vector<NavPlacement> placements;
  for (const Row& row : kTable) {
    // A page number with no rows, outside 0 to 3, yields an empty vector.
    if (row.page != page) continue;
    placements.push_back(
        {row.control,
         {row.x.Resolve(width, height, scale), row.y.Resolve(width, height, scale),
          row.width.Resolve(width, height, scale), row.height.Resolve(width, height, scale)}});
  }
  return placements;
}

}  // namespace qmq

#include "nav/NavLayout.h"

#include <algorithm>

namespace qmq {

namespace {

// A length of the table: fixed pixels, or the client width/height less fixed pixels.
struct Length {
  enum Kind { kFixed, kWidthLess, kHeightLess } kind;
  double pixels;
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
    if (row.page != page) continue;
    placements.push_back(
        {row.control,
         {row.x.Resolve(width, height, scale), row.y.Resolve(width, height, scale),
          row.width.Resolve(width, height, scale), row.height.Resolve(width, height, scale)}});
  }
  return placements;
}

namespace {

// Controls that span the page's width: the input box above the others, the lists below.
bool SpansTheWidth(NavControl control) {
  switch (control) {
    case NavControl::Tree:
    case NavControl::InputBox:
    case NavControl::IndexList:
    case NavControl::ResultList:
    case NavControl::BookmarkList:
      return true;
    default:
      return false;
  }
}

bool IsList(NavControl control) {
  return SpansTheWidth(control) && control != NavControl::InputBox;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

std::vector<NavPlacement> FitNavigationPage(std::vector<NavPlacement> placements, int width,
                                            int pageTop, int gap,
                                            const std::vector<NavTextSize>& textSizes) {
  auto textSize = [&textSizes](NavControl control) {
    for (const NavTextSize& t : textSizes) {
      if (t.control == control) return t;
    }
    return NavTextSize{control, 0, 0};
  };
  // Headers taller than the band left for them push the whole page down.
  int top = pageTop;
  for (const NavPlacement& p : placements) top = std::min(top, p.rect.y);
  const int shift = std::max(0, pageTop - top);
  for (NavPlacement& p : placements) {
    p.rect.y += shift;
    if (IsList(p.control)) p.rect.height -= shift;  // the lists still end at the bottom
  }

  std::vector<NavPlacement*> placed;
  int lowest = 0;  // bottom of the lowest control above the list
  for (NavPlacement& p : placements) {
    PixelRect& r = p.rect;
    const NavTextSize need = textSize(p.control);
    if (IsList(p.control)) continue;
    if (p.control == NavControl::InputBox) {
      // Without its edit line's height the box is its drop-down list too: no obstacle.
      if (need.height <= 0) continue;
      r.height = std::min(r.height, need.height);
    } else {
      r.width = std::max(r.width, need.width);
      r.height = std::max(r.height, need.height);
      if (r.x + r.width > width) r.width = std::max(need.width, width - r.x);
      if (r.x + r.width > width) r.x = std::max(0, width - r.width);
      r.width = std::min(r.width, width);
      // A control placed before this one and in its way gives up width it does not need
      // when it lies to the left; when that is not enough, this one goes below it.
      for (;;) {
        const auto blocker =
            std::find_if(placed.begin(), placed.end(),
                         [&r](const NavPlacement* b) { return Overlap(r, b->rect); });
        if (blocker == placed.end()) break;
        PixelRect& b = (*blocker)->rect;
        if (!SpansTheWidth((*blocker)->control) && b.x < r.x) {
          const int before = b.width;
          b.width =
              std::max(textSize((*blocker)->control).width, std::min(b.width, r.x - gap - b.x));
          if (!Overlap(r, b)) continue;
          b.width = before;  // no use: it keeps its width
        }
        r.y = b.y + b.height + gap;
      }
    }
    lowest = std::max(lowest, r.y + r.height);
    placed.push_back(&p);
  }
  for (NavPlacement& p : placements) {
    if (!IsList(p.control)) continue;
    const int y = placed.empty() ? p.rect.y : std::max(p.rect.y, lowest + gap);
    p.rect.height -= y - p.rect.y;
    p.rect.y = y;
  }
  return placements;
}

}  // namespace qmq

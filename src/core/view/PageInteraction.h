#pragma once
// What the page view decides when the user works inside a page, without the toolkit: the
// guard on the text a copy left on the clipboard, sideways scrolling with Shift and the
// wheel, and the picture link kept between the click on it and the double click that opens
// it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// The clipboard guard runs this long after a copy.
inline constexpr int kClipboardGuardDelayMs = 700;
// Longer clipboard texts are cut to this many bytes.
inline constexpr std::size_t kClipboardTextLimit = 500;
// Put on the clipboard when a copy left no text (a lone line break gets kOnlyTextCanBeCopied).
inline constexpr std::string_view kNoClipboardText = "  ";
// "只能复制文字!"
inline constexpr std::string_view kOnlyTextCanBeCopied =
    "\xD6\xBB\xC4\xDC\xB8\xB4\xD6\xC6\xCE\xC4\xD7\xD6!";

// The clipboard guard: the text (GB bytes) to put on the clipboard instead of what a copy
// left there, or nothing when that stays. No text at all gives two spaces, a text longer than
// kClipboardTextLimit bytes its start of at most that many bytes, a lone carriage return and
// line feed "只能复制文字!".
std::optional<std::string> GuardClipboardText(const std::optional<std::string>& text);

// The same guard for a text whose line breaks are single line feeds, as the toolkit's
// clipboard hands texts on every system: each line break counts as the carriage return and
// line feed it is on the Windows clipboard, and the replacement comes back with line feeds (a
// line break halved by the cut is dropped).
std::optional<std::string> GuardLineFeedClipboardText(const std::optional<std::string>& text);

// One notch of the mouse wheel, and the arrow-key steps it scrolls a page sideways.
inline constexpr int kWheelNotch = 120;
inline constexpr int kSidewaysArrowSteps = 25;

// A wheel turn with Shift held: the arrow-key steps to scroll sideways, negative to the left
// (wheel up), positive to the right; 0 for anything but exactly one notch with Shift as the
// only key or button down. Nothing when Shift is not held: the wheel does its usual work.
std::optional<int> SidewaysScrollSteps(int wheelDelta, bool shift, bool ctrl,
                                       bool otherKeysOrButtons);

// False for the pages that never open pictures: the default page file ("NULL") and the
// built-in page ("IDR_HTML_QMQ"), in any letter case.
bool PageOpensPictures(std::string_view currentPageReference);

// The picture link clicked last. A click on a picture link is cancelled and remembered; the
// double click that follows opens it. The link survives the two mouse moves that usually come
// between the two clicks and is forgotten at the third.
class PictureLinkMemory {
 public:
  static constexpr int kMovesKept = 2;

  void Remember(std::string address);
  void Forget();
  void MouseMoved();
  // On a double click: the remembered link, which is then forgotten; nothing when there is
  // none (the double click then toggles the navigation pane).
  std::optional<std::string> TakeForDoubleClick();

  const std::string& Address() const { return address_; }
  // 0 when no link is remembered, otherwise 1 + the mouse moves since the click.
  int Pending() const { return pending_; }

 private:
  std::string address_;
  int pending_ = 0;
};

}  // namespace qmq

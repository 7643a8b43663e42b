/*
 * Implements the page view's in-page decisions as plain functions over text and flags, plus one
 * small piece of state for picture links. GuardLineFeedClipboardText wraps GuardClipboardText,
 * turning line feeds into carriage return and line feed before the check and back afterwards.
 * PictureLinkMemory's methods share address_ and pending_: Remember arms it, MouseMoved counts
 * moves, and Forget or TakeForDoubleClick clears both.
 */
#include "view/PageInteraction.h"

#include "data/GbText.h"
#include "view/PageFile.h"

namespace qmq {

std::optional<std::string> GuardClipboardText(const std::optional<std::string>& text) {
  if (!text) return std::string(kNoClipboardText);
  if (text->size() > kClipboardTextLimit)
    return std::string(CutAtCharBoundary(*text, kClipboardTextLimit));
  if (*text == "\r\n") return std::string(kOnlyTextCanBeCopied);
  return std::nullopt;
}

std::optional<int> SidewaysScrollSteps(int wheelDelta, bool shift, bool ctrl,
                                       bool otherKeysOrButtons) {
  if (!shift) return std::nullopt;
  if (ctrl || otherKeysOrButtons) return 0;
  if (wheelDelta == kWheelNotch) return -kSidewaysArrowSteps;
  if (wheelDelta == -kWheelNotch) return kSidewaysArrowSteps;
  return 0;
}

std::optional<std::string> GuardLineFeedClipboardText(const std::optional<std::string>& text) {
  if (!text) return GuardClipboardText(text);
  std::string crlf;
  crlf.reserve(text->size() + text->size() / 8);
  for (std::size_t i = 0; i < text->size(); ++i) {
    // A line feed already preceded by a carriage return gets no second one, so text with mixed
    // breaks does not end up with doubled returns.
    if ((*text)[i] == '\n' && (i == 0 || (*text)[i - 1] != '\r')) crlf += '\r';
    crlf += (*text)[i];
  }
  std::optional<std::string> guarded = GuardClipboardText(crlf);
  if (!guarded) return guarded;
  std::string lf;
  lf.reserve(guarded->size());
  for (std::size_t i = 0; i < guarded->size(); ++i) {
    const char c = (*guarded)[i];
    // Drops each return that stands before a line feed, and a final return left alone when the cut
    // at kClipboardTextLimit split a break between its two bytes.
    if (c == '\r' && (i + 1 == guarded->size() || (*guarded)[i + 1] == '\n')) continue;
    lf += c;
  }
  return lf;
}

bool PageOpensPictures(std::string_view currentPageReference) {
  return !GbEqualsNoCase(currentPageReference, kDefaultPageFileReference) &&
         !GbEqualsNoCase(currentPageReference, kBuiltInPageReference);
}

void PictureLinkMemory::Remember(std::string address) {
  address_ = std::move(address);
  pending_ = 1;
}

void PictureLinkMemory::Forget() {
  address_.clear();
  pending_ = 0;
}

void PictureLinkMemory::MouseMoved() {
  if (pending_ <= 0) return;
  ++pending_;
  // With kMovesKept 2: Remember sets 1, the first two moves make 2 and 3, and the third makes 4
  // and clears the link.
  if (pending_ > kMovesKept + 1) Forget();
}

std::optional<std::string> PictureLinkMemory::TakeForDoubleClick() {
  if (address_.empty()) return std::nullopt;
  std::string address = std::move(address_);
  Forget();
  return address;
}

}  // namespace qmq

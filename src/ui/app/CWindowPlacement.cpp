#include "app/CWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <vector>

#include "app/MainLayout.h"

namespace {
// Room for the borders around the client area when a placement is brought onto a screen.
constexpr int kFrameAllowance = 8;
}  // namespace

void CWindowPlacement::Apply(QWidget& window, const qmq::WindowPlacement& placement) {
  std::vector<qmq::PixelRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  // The placement is the frame's position and the client's size; the caption and borders
  // the window manager adds are not known before the window is shown, so room for them is
  // estimated from the style.
  const int caption = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const QSize frame(kFrameAllowance, caption + kFrameAllowance);
  const qmq::PixelRect normal =
      qmq::PlaceOnScreens({placement.left, placement.top, placement.width + frame.width(),
                           placement.height + frame.height()},
                          areas);
  window.move(normal.x, normal.y);
  window.resize(normal.width - frame.width(), normal.height - frame.height());
  if (placement.maximised == 1) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void CWindowPlacement::Store(const QWidget& window, qmq::WindowPlacement& placement) {
  qmq::StoreClosingPlacement(placement, window.isMaximized(), window.isMinimized(),
                             {window.x(), window.y(), window.width(), window.height()});
}

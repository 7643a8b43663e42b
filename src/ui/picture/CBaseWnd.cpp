/*
 * Shows a picture file in a sunken frame, scaled and panned as the view state in view_ dictates,
 * with an inverted rubber-band outline on top. A file is decoded into a 1-bit or 8-bit indexed
 * QImage once; each paint builds a fresh RGB32 image of the client area by sampling that picture.
 * Mouse events reach view_ in client coordinates, and view_ reports whether to repaint. The cursor
 * follows view_'s mode, so it is updated after each call that can change the mode.
 */
#include "picture/CBaseWnd.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/CGbString.h"
#include "common/CResourceIcon.h"
#include "picture/PictureCommands.h"

namespace {

// The hot spot uses one value for both x and y.
QCursor LoadCursor(const char* name, int hotSpot) {
  return QCursor(QPixmap(QStringLiteral(":/picture/%1.png").arg(QLatin1String(name))), hotSpot,
                 hotSpot);
}

// Inverts the pixels of the rectangle's outline (corners included, each pixel once) that lie
// in the image.
void InvertOutline(QImage& image, const qmq::EdgeRect& r) {
  // XOR with 0x00FFFFFF flips the colour and keeps alpha, so inverting the same pixel twice
  // restores it; pixels outside the image are skipped.
  const auto invert = [&image](std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    line[x] ^= 0x00FFFFFF;
  };
  const std::int64_t width = image.width();
  const std::int64_t height = image.height();
  // Clamping to -1 and width bounds the loop for rectangles far outside the image, while those two
  // columns still fall outside it and are skipped. A one-row rectangle (top == bottom) is inverted
  // once.
  for (std::int64_t x = std::max<std::int64_t>(r.left, -1); x <= std::min(r.right, width); ++x) {
    invert(x, r.top);
    if (r.bottom != r.top) invert(x, r.bottom);
  }
  // The sides leave out the top and bottom rows already inverted, so corners flip once. For left
  // 2, right 5, top 1, bottom 3: rows 1 and 3 give 8 pixels, and row 2 gives x 2 and 5, 10 pixels
  // in all.
  for (std::int64_t y = std::max<std::int64_t>(r.top + 1, -1); y <= std::min(r.bottom - 1, height);
       ++y) {
    invert(r.left, y);
    if (r.right != r.left) invert(r.right, y);
  }
}

}  // namespace

CBaseWnd::CBaseWnd(QWidget* parent)
    : QFrame(parent),
      zoomCursor_(LoadCursor("cursor-zoom", kZoomHotSpot)),
      panCursor_(LoadCursor("cursor-pan", kPanHotSpot)),
      windowZoomCursor_(LoadCursor("cursor-windowzoom", kWindowZoomHotSpot)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  // Everything inside the frame is painted here.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Sets the cursor of the view's starting mode.
  UpdateCursor();
}

// Returns a null image for other bit depths, a non-positive size, or pixel data too short for all
// rows.
QImage CBaseWnd::ImageFromBitmap(const qmq::GifBitmap& bitmap) {
  const int bits = bitmap.bitsPerPixel;
  if ((bits != 1 && bits != 4 && bits != 8) || bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.dib.size() < bitmap.PixelOffset() + bitmap.rowSize * bitmap.height) {
    return QImage();
  }
  QImage image(bitmap.width, bitmap.height,
               bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
  if (image.isNull()) return image;
  // Every colour is made opaque by forcing the alpha byte to 0xFF.
  QList<QRgb> table;
  table.reserve(bitmap.colours);
  for (int i = 0; i < bitmap.colours; ++i) table.push_back(0xFF000000u | bitmap.ColourRgb(i));
  image.setColorTable(table);
  // The bitmap's rows run bottom-up.
  for (int y = 0; y < bitmap.height; ++y) {
    // Image row y reads bitmap row height-1-y: with height 4, image row 0 reads bitmap row 3.
    const std::uint8_t* row =
        bitmap.Pixels() + static_cast<std::size_t>(bitmap.height - 1 - y) * bitmap.rowSize;
    uchar* out = image.scanLine(y);
    switch (bits) {
      case 1:
        // Both keep the first pixel in the most significant bit.
        std::memcpy(out, row, (static_cast<std::size_t>(bitmap.width) + 7) / 8);
        break;
      case 4:
        // Even pixels take the high nibble and odd ones the low nibble: bytes 0xAB 0xC0 give
        // pixels 10, 11 and 12.
        for (int x = 0; x < bitmap.width; ++x) out[x] = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
        break;
      default:
        std::memcpy(out, row, static_cast<std::size_t>(bitmap.width));
    }
  }
  return image;
}

// Returns 1 when the picture was replaced and 0 otherwise; on failure the previous picture and
// path stay.
int CBaseWnd::LoadPictureFile(const std::string& path) {
  const std::optional<qmq::GifBitmap> bitmap = qmq::ReadPictureFile(path);
  if (!bitmap) return 0;
  QImage image = ImageFromBitmap(*bitmap);
  if (image.isNull()) return 0;
  picture_ = std::move(image);
  picturePath_ = path;
  DrawPicture();
  return 1;
}

void CBaseWnd::FitPicture() {
  view_.FitPicture();
  UpdateCursor();
  DrawPicture();
}

// Only schedules a repaint; the drawing itself happens in paintEvent.
void CBaseWnd::DrawPicture() { update(); }

void CBaseWnd::DrawRubberBand(int x, int y) {
  view_.SetRubberBandCorner(x, y);
  update();
}

void CBaseWnd::ApplyWindowZoom() {
  if (view_.ApplyWindowZoom(ClientEdges())) DrawPicture();
}

void CBaseWnd::SetViewMode(int mode) {
  view_.SetMode(mode);
  UpdateCursor();
  // A rubber band still shown goes with its mode.
  update();
}

// A negative mode means the command is neither a fit nor a mode command, and it is ignored.
void CBaseWnd::OnViewCommand(int command) {
  if (qmq::IsFitCommand(command)) {
    FitPicture();
    return;
  }
  const int mode = qmq::ViewModeOfCommand(command);
  if (mode >= 0) SetViewMode(mode);
}

QMenu* CBaseWnd::CreateViewMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("VIEW_MENU"));
  for (const qmq::PictureCommandItem& item : qmq::ViewMenuLayout()) {
    const CGbString text(qmq::ViewMenuText(item.command));
    QAction* action = menu->addAction(
        CResourceIcon(QStringLiteral(":/picture/%1.png").arg(QLatin1String(item.picture))), text);
    // Each action keeps its command as data and in its object name.
    action->setObjectName(QStringLiteral("command%1").arg(item.command));
    action->setData(item.command);
    const int command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { OnViewCommand(command); });
  }
  return menu;
}

// Client coordinates start at the contents rectangle's top-left, so the frame is excluded.
qmq::EdgeRect CBaseWnd::ClientEdges() const {
  const QRect client = contentsRect();
  return {0, 0, client.width(), client.height()};
}

QPoint CBaseWnd::ClientPoint(const QPointF& widgetPoint) const {
  return widgetPoint.toPoint() - contentsRect().topLeft();
}

QImage CBaseWnd::ClientImage() const {
  const QRect client = contentsRect();
  QImage image(client.size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  // A black layout fills the whole client area with black and draws no picture.
  const qmq::PictureLayout layout =
      qmq::LayoutPicture(ClientEdges(), view_.Scale(), view_.PanX(), view_.PanY(), picture_.width(),
                         picture_.height());
  if (layout.black) {
    image.fill(Qt::black);
  } else {
    image.fill(Qt::white);
    const qmq::EdgeRect& p = layout.picture;
    const std::vector<int> columns =
        qmq::SampleAxis(p.left, p.Width(), picture_.width(), 0, image.width());
    const std::vector<int> rows =
        qmq::SampleAxis(p.top, p.Height(), picture_.height(), 0, image.height());
    if (!columns.empty() && !rows.empty()) {
      // A picture that starts left of or above the client area is written from column or row 0.
      const int x0 = static_cast<int>(std::max<std::int64_t>(p.left, 0));
      const int y0 = static_cast<int>(std::max<std::int64_t>(p.top, 0));
      const QList<QRgb> table = picture_.colorTable();
      const bool mono = picture_.format() == QImage::Format_Mono;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const uchar* source = picture_.constScanLine(rows[r]);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y0 + static_cast<int>(r))) + x0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
          const int sx = columns[c];
          // A mono pixel sx is bit 7-(sx&7) of byte sx>>3: sx 10 reads byte 1, bit 5. Indices
          // beyond the colour table are painted black.
          const int index = mono ? (source[sx >> 3] >> (7 - (sx & 7))) & 1 : source[sx];
          out[c] = index < table.size() ? table[index] : qRgb(0, 0, 0);
        }
      }
    }
  }
  if (const auto band = view_.RubberBand()) InvertOutline(image, *band);
  return image;
}

void CBaseWnd::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Only the area inside the frame is painted here, after QFrame draws the frame.
  painter.drawImage(contentsRect().topLeft(), ClientImage());
}

void CBaseWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint point = ClientPoint(event->position());
    view_.LeftButtonDown(point.x(), point.y());
    // Pressing the button can change the view's mode, so the cursor is refreshed.
    UpdateCursor();
  }
  event->accept();
}

void CBaseWnd::mouseMoveEvent(QMouseEvent* event) {
  // Pan, zoom and the rubber band follow the mouse only while the left button is the one
  // button down and neither Shift nor Ctrl is held.
  const bool leftButtonOnly = event->buttons() == Qt::LeftButton &&
                              !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
  const QPoint point = ClientPoint(event->position());
  if (view_.MouseMove(point.x(), point.y(), leftButtonOnly) != qmq::PictureView::Redraw::kNothing) {
    update();
  }
  event->accept();
}

void CBaseWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint point = ClientPoint(event->position());
    // True only when the release changed the view, which then needs a new cursor and a repaint.
    if (view_.LeftButtonUp(point.x(), point.y(), ClientEdges())) {
      UpdateCursor();
      DrawPicture();
    }
  }
  event->accept();
}

void CBaseWnd::contextMenuEvent(QContextMenuEvent* event) {
  // The menu is deleted as soon as exec returns, together with its actions.
  const std::unique_ptr<QMenu> menu(CreateViewMenu());
  menu->exec(event->globalPos());
  event->accept();
}

void CBaseWnd::UpdateCursor() {
  switch (view_.Mode()) {
    case qmq::kViewPan:
      setCursor(panCursor_);
      break;
    case qmq::kViewZoom:
      setCursor(zoomCursor_);
      break;
    // Both window-zoom states use one cursor; any other mode shows the arrow.
    case qmq::kViewWindowZoomArmed:
    case qmq::kViewWindowZoomDragging:
      setCursor(windowZoomCursor_);
      break;
    default:
      setCursor(Qt::ArrowCursor);
  }
}

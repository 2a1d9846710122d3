// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/label_pixmaps.h"
#include "window/server_surface.h"
#include "window/server_surfaces.h"
#include "window/ui/picture_box.h"
#include "window/x_images.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace somnolux::window {
namespace {

// Room for every look of both phrases through a whole cycle of an exercise
// (about 40 phrases in two colours, under 100 KB of ink each) with some to
// spare.
constexpr std::size_t kLabelPixmapBytes = 16u * 1024u * 1024u;

// What one repaint may take of the connection's socket buffer: its requests
// are about a hundred bytes, but the kernel counts every write with its own
// overhead.
constexpr std::size_t kRepaintBytes = 4096;

// How soon a repaint held back is tried again when no tick comes first.
constexpr std::chrono::milliseconds kRetry{10};

// A label's window shows one of two pixmaps of its size while the other is
// drawn, so that nothing half drawn is ever on screen.
struct LabelSurface {
    ServerSurface* surface = nullptr;
    xcb_pixmap_t canvas[2] = {0, 0};
    // What each canvas holds: its background colour all over, and ink in a
    // rectangle. A canvas not drawn yet holds nothing known.
    struct Drawn {
        bool known = false;
        std::uint32_t background = 0;
        QRect ink;
    } drawn[2];
    int shown = 0;
    bool behind = false; // a look not sent yet
};

// Tells when the page is shown or hidden, as when another tab is chosen.
class PageWatcher final : public QObject {
public:
    explicit PageWatcher(std::function<void(bool)> shown) : shown_(std::move(shown)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            shown_(event->type() == QEvent::Show);
        return false;
    }

private:
    std::function<void(bool)> shown_;
};

class XServerSurfaces final : public ServerSurfaces {
public:
    XServerSurfaces(const ServerSurfaceControls& controls, xcb_connection_t* connection,
                    std::unique_ptr<XImages> images);
    ~XServerSurfaces() override;

    void takeOver() override;
    bool tookOver() const override { return tookOver_; }
    void labelChanged(const QLabel& label) override;
    void pictureChanged(const PictureBox& picture) override;
    void setSentObserver(SentObserver observer) override { observer_ = std::move(observer); }

private:
    ServerSurface* makeSurface(const QRect& geometry);
    void setPageShown(bool shown);
    bool showLabel(std::size_t index);
    void sendSoon();
    void send();

    ServerSurfaceControls controls_;
    xcb_connection_t* connection_;
    std::unique_ptr<XImages> images_;
    LabelPixmaps labelPixmaps_;
    std::vector<xcb_pixmap_t> fixedPixmaps_; // the page beneath and the pictures
    std::vector<QPointer<ServerSurface>> surfaces_;
    std::vector<LabelSurface> labelSurfaces_;
    ServerSurface* ground_ = nullptr;
    std::vector<ServerSurface*> pictureSurfaces_;
    SentObserver observer_;
    QObject sender_;
    PageWatcher pageWatcher_{[this](bool shown) { setPageShown(shown); }};
    QTimer retry_;
    bool sendPending_ = false;
    bool tookOver_ = false;
};

XServerSurfaces::XServerSurfaces(const ServerSurfaceControls& controls,
                                 xcb_connection_t* connection, std::unique_ptr<XImages> images)
    : controls_(controls), connection_(connection), images_(std::move(images)),
      labelPixmaps_(*images_, kLabelPixmapBytes)
{
    retry_.setSingleShot(true);
    retry_.setInterval(kRetry);
    QObject::connect(&retry_, &QTimer::timeout, &sender_, [this] { send(); });
    QWidget& page = *controls_.page;
    const QRect pageRect = page.rect();

    // Beneath the pictures: the bare page, where neither picture nor phrase
    // covers it, so that taking a picture away uncovers only what the server
    // draws by itself.
    QRect band;
    for (const PictureBox* picture : controls_.pictures)
        band |= picture->geometry();
    band &= pageRect;
    ground_ = makeSurface(band);

    for (QLabel* label : controls_.labels) {
        LabelSurface surface;
        surface.surface = makeSurface(label->geometry() & pageRect);
        for (xcb_pixmap_t& canvas : surface.canvas)
            canvas = images_->create(label->size());
        labelSurfaces_.push_back(surface);
    }
    QImage bare(band.size(), QImage::Format_RGB32);
    page.render(&bare, QPoint(), QRegion(band), QWidget::DrawWindowBackground);
    fixedPixmaps_.push_back(images_->upload(bare));
    ground_->setContent(fixedPixmaps_.back());
    for (PictureBox* picture : controls_.pictures) {
        const QRect shown = picture->geometry() & pageRect;
        ServerSurface* surface = makeSurface(shown);
        const QImage image =
            picture->picture().toImage().copy(shown.translated(-picture->geometry().topLeft()));
        fixedPixmaps_.push_back(images_->upload(image));
        surface->setContent(fixedPixmaps_.back());
        pictureSurfaces_.push_back(surface);
    }
    xcb_flush(connection_);
}

void XServerSurfaces::takeOver()
{
    if (tookOver_)
        return;
    tookOver_ = true;
    // Qt paints them no more: its repaints would sync with the server.
    for (QLabel* label : controls_.labels)
        label->setUpdatesEnabled(false);
    // The phrases first, while the connection is empty: a look is sent only
    // when there is room for it (see send).
    for (std::size_t i = 0; i < labelSurfaces_.size(); ++i)
        showLabel(i);
    // The surfaces go with their page from now on.
    controls_.page->installEventFilter(&pageWatcher_);
    setPageShown(controls_.page->isVisible());
    ground_->setMapped(true);
    for (const LabelSurface& surface : labelSurfaces_)
        surface.surface->setMapped(true);
    for (std::size_t i = 0; i < pictureSurfaces_.size(); ++i) {
        pictureSurfaces_[i]->setMapped(controls_.pictures[i]->isShown());
        controls_.pictures[i]->setPaintedElsewhere(true);
    }
    xcb_flush(connection_);
    // A phrase not sent yet shows what Qt last painted there, the same
    // caption, until it is.
    for (const LabelSurface& surface : labelSurfaces_)
        if (surface.behind)
            retry_.start();
}

XServerSurfaces::~XServerSurfaces()
{
    controls_.page->removeEventFilter(&pageWatcher_);
    for (const auto& surface : surfaces_)
        delete surface.data();
    for (xcb_pixmap_t pixmap : fixedPixmaps_)
        images_->release(pixmap);
    for (const LabelSurface& surface : labelSurfaces_)
        for (xcb_pixmap_t canvas : surface.canvas)
            images_->release(canvas);
    for (QLabel* label : controls_.labels)
        label->setUpdatesEnabled(true);
    for (PictureBox* picture : controls_.pictures)
        picture->setPaintedElsewhere(false);
}

void XServerSurfaces::setPageShown(bool shown)
{
    for (const auto& surface : surfaces_)
        if (surface)
            surface->setPageShown(shown);
    xcb_flush(connection_);
}

ServerSurface* XServerSurfaces::makeSurface(const QRect& geometry)
{
    auto* surface = new ServerSurface(*controls_.page, geometry, connection_);
    surfaces_.emplace_back(surface);
    return surface;
}

void XServerSurfaces::labelChanged(const QLabel& label)
{
    if (!tookOver_)
        return;
    const auto found = std::find(controls_.labels.begin(), controls_.labels.end(), &label);
    if (found == controls_.labels.end())
        return;
    // Drawn once the handler is done: a tick may change the caption and the
    // colour one after the other.
    labelSurfaces_[static_cast<std::size_t>(found - controls_.labels.begin())].behind = true;
    sendSoon();
}

bool XServerSurfaces::showLabel(std::size_t index)
{
    LabelSurface& surface = labelSurfaces_[index];
    const QLabel& label = *controls_.labels[index];
    const LabelPixmaps::Look* look = labelPixmaps_.lookFor(label);
    // Not sent now, the label keeps its last look until the next repaint.
    surface.behind = look == nullptr;
    if (surface.behind)
        return false;
    const int next = 1 - surface.shown;
    const xcb_pixmap_t canvas = surface.canvas[next];
    const QRect whole(QPoint(), label.size());
    LabelSurface::Drawn& drawn = surface.drawn[next];
    const LabelSurface::Drawn& onScreen = surface.drawn[surface.shown];
    // Only the old ink is wiped and only the old and new ink drawn again on
    // screen, where the background stays the same: around the ink both
    // canvases hold the background already.
    const bool sameBackground = drawn.known && drawn.background == look->background;
    images_->fill(canvas, sameBackground ? drawn.ink : whole, look->background);
    if (look->pixmap != 0)
        images_->copy(look->pixmap, QRect(QPoint(), look->ink.size()), canvas, look->ink.topLeft());
    const bool screenSame = onScreen.known && onScreen.background == look->background;
    surface.surface->setContent(canvas, screenSame ? onScreen.ink | look->ink : whole);
    drawn = {true, look->background, look->ink};
    surface.shown = next;
    return true;
}

void XServerSurfaces::pictureChanged(const PictureBox& picture)
{
    if (!tookOver_)
        return;
    const auto found = std::find(controls_.pictures.begin(), controls_.pictures.end(), &picture);
    if (found == controls_.pictures.end())
        return;
    sendSoon();
}

void XServerSurfaces::sendSoon()
{
    if (sendPending_)
        return;
    // Once the handler has made all its changes: they go out together.
    sendPending_ = true;
    QMetaObject::invokeMethod(
        &sender_, [this] { send(); }, Qt::QueuedConnection);
}

void XServerSurfaces::send()
{
    sendPending_ = false;
    // A server that has stopped reading (a starved one) would block the
    // write, and the next tick with it: the changes wait, merged into one
    // repaint, until it reads again.
    if (!images_->roomFor(kRepaintBytes)) {
        retry_.start();
        return;
    }
    std::vector<const QWidget*> changed;
    for (std::size_t i = 0; i < pictureSurfaces_.size(); ++i) {
        const bool shown = controls_.pictures[i]->isShown();
        if (pictureSurfaces_[i]->isMapped() == shown)
            continue;
        pictureSurfaces_[i]->setMapped(shown);
        changed.push_back(controls_.pictures[i]);
    }
    bool behind = false;
    for (std::size_t i = 0; i < labelSurfaces_.size(); ++i) {
        if (!labelSurfaces_[i].behind)
            continue;
        if (showLabel(i))
            changed.push_back(controls_.labels[i]);
        behind = behind || labelSurfaces_[i].behind;
    }
    if (behind)
        retry_.start();
    if (changed.empty())
        return;
    xcb_flush(connection_);
    if (observer_)
        observer_(changed);
}

} // namespace

std::unique_ptr<ServerSurfaces> prepareOnServer(const ServerSurfaceControls& controls)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || controls.page == nullptr)
        return nullptr;
    // Scaled screens keep Qt's painting: the pictures are scaled by Qt there.
    if (controls.page->devicePixelRatioF() != 1.0)
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    auto images =
        XImages::forWindow(connection, static_cast<xcb_window_t>(controls.page->window()->winId()));
    if (!images)
        return nullptr;
    // Only the surfaces get windows of their own; their siblings stay
    // painted by Qt.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    return std::make_unique<XServerSurfaces>(controls, connection, std::move(images));
}

} // namespace somnolux::window

// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/drawing/page_surfaces.h"

#include "engine/colour.h"
#include "engine/phrases.h"
#include "window/x11/drawing/pixmap_window.h"

#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <string>

// The rule of this drawing: a tick is one batch. Everything a tick changes
// on screen goes to the server in one flush, or the tick is held back whole
// and merged into the next; nothing here ever waits for the server, and
// nothing is written beyond the room the connection's socket reports.

namespace somnolux::window {
namespace {

// Room for every look prepared ahead (41 phrases in three inks, under 100 KB
// of ink each) with some to spare for the others (the treatment's phrases):
// nothing prepared is evicted in a run.
constexpr std::size_t kLabelPixmapBytes = 16u * 1024u * 1024u;

// What one repaint may take of the connection's socket buffer: its requests
// are about a hundred bytes, but the kernel counts every write with its own
// overhead.
constexpr std::size_t kRepaintBytes = 4096;

// How soon a repaint held back, or an upload without room, is tried again
// when no tick comes first.
constexpr std::chrono::milliseconds kRetry{10};

// A server that runs reads a strip in well under a millisecond: a slice
// looks again that long for it to have read the last one, and otherwise
// tries again a little later.
constexpr qint64 kReadPatienceNs = 1'000'000;
constexpr std::chrono::milliseconds kUploadRetry{2};

// How long one slice of the preparation runs before the event loop has its
// turn again: a click or a tick waits no longer than that.
constexpr qint64 kSliceNs = 2'000'000;

// How long a page that has just come on screen may take to be painted by Qt
// before the server's windows go over it anyway.
constexpr std::chrono::milliseconds kPagePaintPatience{100};

// The controls drawn, by the names they have on the form.
constexpr std::array<std::string_view, 2> kLabelNames{"Label1", "Label2"};
constexpr std::array<std::string_view, 2> kPictureNames{"Image1", "Image2"};

// What the lucid exercise shows: each phrase red in the upper label, blue
// in the lower, black in both; the filler and the empty caption between.
std::deque<LookKey> lucidLooks()
{
    std::deque<LookKey> looks;
    const auto add = [&looks](std::string_view text, Colour ink) {
        looks.push_back(
            {QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), rgbOf(ink)});
    };
    for (const Colour ink : {clRed, clBlue})
        add({}, ink);
    for (const std::string_view phrase : lucidPhrases())
        for (const Colour ink : {clRed, clBlue})
            add(phrase, ink);
    add({}, clBlack);
    for (const std::string_view phrase : lucidPhrases())
        add(phrase, clBlack);
    for (const Colour ink : {clRed, clBlue, clBlack})
        add(kFillerText, ink);
    return looks;
}

} // namespace

PageSurfaces::PageSurfaces(const ServerDrawingPage& page, const ShownState& state,
                           const ServerDrawing::RepaintSentObserver& repaintSentObserver,
                           xcb_connection_t* connection, std::unique_ptr<ServerPixmaps> images)
    : page_(page), layout_(page.layout()), state_(state), repaintSentObserver_(repaintSentObserver),
      connection_(connection), images_(std::move(images)),
      labelLooks_(*images_, kLabelPixmapBytes, page_.paintLook)
{
    sinceUp_.start();
    retry_.setSingleShot(true);
    retry_.setInterval(kRetry);
    QObject::connect(&retry_, &QTimer::timeout, &sender_, [this] { send(); });
    preparation_.setSingleShot(true);
    QObject::connect(&preparation_, &QTimer::timeout, &sender_, [this] { prepareSlice(); });
    pagePaintPatience_.setSingleShot(true);
    pagePaintPatience_.setInterval(kPagePaintPatience);
    QObject::connect(&pagePaintPatience_, &QTimer::timeout, &sender_, [this] { pagePainted(); });
    QWidget& ground = *page_.page;
    const QRect pageRect = ground.rect();

    // Beneath the pictures: the bare page, where neither picture nor phrase
    // covers it, so that taking a picture away uncovers only what the server
    // draws by itself.
    QRect band;
    for (const QRect& picture : layout_.pictures)
        band |= picture;
    band &= pageRect;
    PixmapWindow* bandSurface = makeSurface(band);

    for (const QRect& label : layout_.labels) {
        LabelSurface surface;
        surface.surface = makeSurface(label & pageRect);
        for (xcb_pixmap_t& canvas : surface.canvas)
            canvas = images_->create(label.size());
        labelSurfaces_.push_back(surface);
    }
    looks_.resize(labelSurfaces_.size());
    fixed_.push_back({bandSurface,
                      [&ground, band] {
                          QImage bare(band.size(), QImage::Format_RGB32);
                          if (!bare.isNull())
                              ground.render(&bare, QPoint(), QRegion(band),
                                            QWidget::DrawWindowBackground);
                          return bare;
                      },
                      {},
                      false});
    for (std::size_t i = 0; i < layout_.pictures.size(); ++i) {
        const QRect shown = layout_.pictures[i] & pageRect;
        PixmapWindow* surface = makeSurface(shown);
        fixed_.push_back(
            {surface,
             [&image = page_.pictures[i], shown, topLeft = layout_.pictures[i].topLeft()] {
                 const QImage whole = image();
                 return whole.isNull() ? whole : whole.copy(shown.translated(-topLeft));
             },
             {},
             false});
        pictureSurfaces_.push_back(surface);
    }
    toPrepare_ = lucidLooks();
    xcb_flush(connection_);
    preparation_.start(0);
}

PageSurfaces::~PageSurfaces()
{
    page_.page->removeEventFilter(&pageWatcher_);
    for (const auto& surface : surfaces_)
        delete surface.data();
    for (const FixedContent& content : fixed_)
        if (content.upload.pixmap != 0)
            images_->release(content.upload.pixmap);
    for (const LabelSurface& surface : labelSurfaces_)
        for (xcb_pixmap_t canvas : surface.canvas)
            images_->release(canvas);
    if (tookOver_ && page_.paintedElsewhere)
        page_.paintedElsewhere(false);
}

bool PageSurfaces::fixedContentSent() const
{
    return std::all_of(fixed_.begin(), fixed_.end(),
                       [](const FixedContent& content) { return content.sent; });
}

void PageSurfaces::prepareSlice()
{
    QElapsedTimer slice;
    slice.start();
    qint64 stalledSince = -1;
    while (!toPrepare_.empty() || !fixedContentSent()) {
        // Uploads go out only behind a server that keeps up, and leave room
        // for a repaint: a tick never waits for them.
        const Progress progress = images_->keptUp() ? prepareNext() : Progress::NoRoom;
        if (progress == Progress::Failed) {
            preparation_.start(kUploadRetry);
            return;
        }
        const qint64 now = slice.nsecsElapsed();
        if (progress == Progress::NoRoom) {
            if (stalledSince < 0)
                stalledSince = now;
            if (now - stalledSince >= kReadPatienceNs || now >= kSliceNs) {
                preparation_.start(kUploadRetry);
                return;
            }
            QThread::usleep(50);
            continue;
        }
        stalledSince = -1;
        if (now >= kSliceNs) {
            preparation_.start(0);
            return;
        }
    }
    if (preparedAfterNs_ < 0) {
        preparedAfterNs_ = sinceUp_.nsecsElapsed();
        heldBackWhilePreparing_ = heldBack_;
        if (page_.diagnostics != nullptr)
            page_.diagnostics->report(
                app::DiagnosticTopic::Startup,
                QStringLiteral("the phrases and pictures were on the X server %1 ms after the "
                               "window was up (%2 looks, %3 KB); ticks held back meanwhile: %4")
                    .arg(static_cast<double>(preparedAfterNs_) / 1e6, 0, 'f', 1)
                    .arg(labelLooks_.uploads())
                    .arg(labelLooks_.keptBytes() / 1024)
                    .arg(heldBackWhilePreparing_)
                    .toStdString());
    }
}

PageSurfaces::Progress PageSurfaces::prepareNext()
{
    for (FixedContent& content : fixed_) {
        if (content.sent)
            continue;
        if (content.upload.pixmap == 0)
            content.upload = images_->startUpload(content.image());
        if (content.upload.pixmap == 0)
            return Progress::Failed;
        if (!images_->continueUpload(content.upload, kRepaintBytes))
            return Progress::NoRoom;
        content.sent = true;
        content.surface->setContent(content.upload.pixmap);
        xcb_flush(connection_);
        if (tookOver_)
            sendSoon();
        return Progress::Made;
    }
    const LookKey key = toPrepare_.front();
    switch (labelLooks_.prepare(key.caption, key.ink, kRepaintBytes)) {
    case LabelLookCache::Step::Ready:
        toPrepare_.pop_front();
        // A tick held back for it goes out now.
        if (tookOver_ && std::any_of(labelSurfaces_.begin(), labelSurfaces_.end(),
                                     [](const LabelSurface& s) { return s.behind; }))
            sendSoon();
        return Progress::Made;
    case LabelLookCache::Step::Waiting:
        return Progress::NoRoom;
    case LabelLookCache::Step::Failed:
        // Tried again later, after the others.
        toPrepare_.pop_front();
        toPrepare_.push_back(key);
        return Progress::Failed;
    }
    return Progress::Failed;
}

void PageSurfaces::want(const QString& caption, QRgb ink)
{
    if (toPrepare_.empty() || toPrepare_.front().caption != caption ||
        toPrepare_.front().ink != ink)
        toPrepare_.push_front({caption, ink});
    if (!preparation_.isActive())
        preparation_.start(0);
}

void PageSurfaces::takeOver()
{
    if (tookOver_)
        return;
    tookOver_ = true;
    // Qt paints them no more: its repaints would sync with the server.
    if (page_.paintedElsewhere)
        page_.paintedElsewhere(true);
    for (LabelSurface& surface : labelSurfaces_)
        surface.behind = true;
    fresh_ = true;
    // The surfaces go with their page from now on; they go on screen with
    // the first batch after Qt has painted the page without the panel.
    page_.page->installEventFilter(&pageWatcher_);
    if (page_.page->isVisible())
        setPageShown(true);
}

void PageSurfaces::setPageShown(bool shown)
{
    if (!shown) {
        awaitingPagePaint_ = false;
        pagePaintPatience_.stop();
        onScreen_ = false;
        for (const auto& surface : surfaces_)
            if (surface)
                surface->setPageShown(false);
        xcb_flush(connection_);
        return;
    }
    // Mapped at once, the windows would stand over what Qt showed there
    // before (another page, the panel) until Qt paints the page.
    awaitingPagePaint_ = true;
    pagePaintPatience_.start();
    // A paint surely comes, even where nothing on the page changed.
    QRect covered;
    for (const auto& surface : surfaces_)
        if (surface)
            covered |= surface->geometry();
    page_.page->update(covered);
}

void PageSurfaces::pagePainted()
{
    if (!awaitingPagePaint_)
        return;
    awaitingPagePaint_ = false;
    pagePaintPatience_.stop();
    send();
}

PixmapWindow* PageSurfaces::makeSurface(const QRect& geometry)
{
    auto* surface = new PixmapWindow(*page_.page, geometry, connection_);
    surfaces_.emplace_back(surface);
    return surface;
}

void PageSurfaces::labelChanged(std::size_t index)
{
    if (!tookOver_)
        return;
    // Drawn once the handler is done: a tick may change the caption and the
    // colour one after the other.
    labelSurfaces_[index].behind = true;
    fresh_ = true;
    sendSoon();
}

void PageSurfaces::drawLabel(std::size_t index, const LabelLookCache::Look& look)
{
    LabelSurface& surface = labelSurfaces_[index];
    const int next = 1 - surface.shown;
    const xcb_pixmap_t canvas = surface.canvas[next];
    const QRect whole(QPoint(), layout_.labels[index].size());
    LabelSurface::Drawn& drawn = surface.drawn[next];
    const LabelSurface::Drawn& onScreen = surface.drawn[surface.shown];
    // Only the old ink is wiped and only the old and new ink drawn again on
    // screen, where the background stays the same: around the ink both
    // canvases hold the background already.
    const bool sameBackground = drawn.known && drawn.background == look.background;
    images_->fill(canvas, sameBackground ? drawn.ink : whole, look.background);
    if (look.pixmap != 0)
        images_->copy(look.pixmap, QRect(QPoint(), look.ink.size()), canvas, look.ink.topLeft());
    const bool screenSame = onScreen.known && onScreen.background == look.background;
    surface.surface->setContent(canvas, screenSame ? onScreen.ink | look.ink : whole);
    drawn = {true, look.background, look.ink};
    surface.shown = next;
    surface.behind = false;
}

void PageSurfaces::pictureChanged()
{
    if (!tookOver_)
        return;
    fresh_ = true;
    sendSoon();
}

void PageSurfaces::sendSoon()
{
    if (sendPending_)
        return;
    // Once the handler has made all its changes: they go out together.
    sendPending_ = true;
    QMetaObject::invokeMethod(
        &sender_, [this] { send(); }, Qt::QueuedConnection);
}

void PageSurfaces::holdBack()
{
    // The changes wait, merged into the next batch; the engine goes on.
    if (fresh_)
        ++heldBack_;
    fresh_ = false;
    retry_.start();
}

void PageSurfaces::send()
{
    sendPending_ = false;
    // Another page is on screen, or Qt has not painted this one yet: the
    // state goes out whole when the page is shown.
    if (!tookOver_ || awaitingPagePaint_ || !page_.page->isVisible())
        return;
    // Every look the new state needs is on the server, or none is drawn.
    std::fill(looks_.begin(), looks_.end(), nullptr);
    bool missing = !fixedContentSent();
    for (std::size_t i = 0; i < labelSurfaces_.size(); ++i) {
        if (!labelSurfaces_[i].behind)
            continue;
        const LookKey& look = state_.labels[i];
        looks_[i] = labelLooks_.ready(look.caption, look.ink);
        if (looks_[i] == nullptr) {
            missing = true;
            want(look.caption, look.ink);
        }
    }
    // A server that has stopped reading (a starved one) would block the
    // write, and the next tick with it.
    if (missing || !images_->roomFor(kRepaintBytes)) {
        holdBack();
        return;
    }
    std::vector<std::string_view> changed;
    for (std::size_t i = 0; i < pictureSurfaces_.size(); ++i) {
        const bool shown = state_.pictures[i];
        if (pictureSurfaces_[i]->isMapped() == shown)
            continue;
        pictureSurfaces_[i]->setMapped(shown);
        changed.push_back(kPictureNames[i]);
    }
    for (std::size_t i = 0; i < labelSurfaces_.size(); ++i) {
        if (looks_[i] == nullptr)
            continue;
        drawLabel(i, *looks_[i]);
        changed.push_back(kLabelNames[i]);
    }
    if (!onScreen_) {
        onScreen_ = true;
        fixed_.front().surface->setMapped(true);
        for (const LabelSurface& surface : labelSurfaces_)
            surface.surface->setMapped(true);
        for (const auto& surface : surfaces_)
            if (surface)
                surface->setPageShown(true);
    }
    const bool carriesTick = fresh_;
    fresh_ = false;
    xcb_flush(connection_);
    // A tick that leaves the screen as it was (a picture hidden and shown
    // again) is on screen as of now, with nothing to send.
    if (repaintSentObserver_ && (carriesTick || !changed.empty()))
        repaintSentObserver_(changed);
}

} // namespace somnolux::window

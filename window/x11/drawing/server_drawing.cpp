// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/drawing/server_drawing.h"

#include "window/x11/drawing/page_surfaces.h"
#include "window/x11/drawing/server_pixmaps.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <string>

namespace somnolux::window {
namespace {

QString textOf(const std::string& caption)
{
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The controls drawn, as the model has them.
constexpr std::array kLabels{&ControlModel::Label1, &ControlModel::Label2};
constexpr std::array kPictures{&ControlModel::Image1, &ControlModel::Image2};

// Follows the model, and makes the surfaces once they can be: when the
// window is first painted, long before a user can have clicked the start,
// or right after a start that came first.
class ModelDrawing final : public ServerDrawing, private ChangeObserver {
public:
    ModelDrawing(ControlModel& model, ServerDrawingPage page)
        : model_(model), page_(std::move(page))
    {
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            const ControlModel::PhraseLabel& label = model_.*kLabels[i];
            state_.labels[i] = {textOf(label.Caption.value()), rgbOf(label.Font.Color.value())};
        }
        for (std::size_t i = 0; i < kPictures.size(); ++i)
            state_.pictures[i] = (model_.*kPictures[i]).Visible.value();
        model_.addObserver(*this);
        QWidget& window = *page_.page->window();
        window.installEventFilter(&firstPaint_);
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed())
            prepareSoon();
    }

    ~ModelDrawing() override
    {
        model_.removeObserver(*this);
        page_.page->window()->removeEventFilter(&firstPaint_);
    }

    bool tookOver() const override { return surfaces_ != nullptr && surfaces_->tookOver(); }
    bool prepared() const override { return surfaces_ != nullptr && surfaces_->prepared(); }
    std::size_t ticksHeldBack() const override
    {
        return surfaces_ != nullptr ? surfaces_->ticksHeldBack() : 0;
    }
    void setRepaintSentObserver(RepaintSentObserver observer) override
    {
        repaintSentObserver_ = std::move(observer);
    }

private:
    void changeAccepted(PropertyId id) override
    {
        switch (id) {
        case PropertyId::Label1Caption:
            captionChanged(0);
            return;
        case PropertyId::Label2Caption:
            captionChanged(1);
            return;
        case PropertyId::Label1FontColor:
            inkChanged(0);
            return;
        case PropertyId::Label2FontColor:
            inkChanged(1);
            return;
        case PropertyId::Image1Visible:
            pictureChanged(0);
            return;
        case PropertyId::Image2Visible:
            pictureChanged(1);
            return;
        case PropertyId::Panel1Visible:
            // The panel lies over the phrases and the pictures, and once
            // hidden it never shows again: from then on nothing Qt paints
            // covers them.
            if (!model_.Panel1.Visible.value())
                takeOver();
            return;
        default:
            return;
        }
    }

    // Only what changed is taken from the model: a tick that changes the
    // ink leaves the caption's text as it was.
    void captionChanged(std::size_t index)
    {
        state_.labels[index].caption = textOf((model_.*kLabels[index]).Caption.value());
        if (surfaces_)
            surfaces_->labelChanged(index);
    }

    void inkChanged(std::size_t index)
    {
        state_.labels[index].ink = rgbOf((model_.*kLabels[index]).Font.Color.value());
        if (surfaces_)
            surfaces_->labelChanged(index);
    }

    void pictureChanged(std::size_t index)
    {
        state_.pictures[index] = (model_.*kPictures[index]).Visible.value();
        if (surfaces_)
            surfaces_->pictureChanged();
    }

    void takeOver()
    {
        if (surfaces_) {
            surfaces_->takeOver();
            return;
        }
        // Started before the window was first painted: the surfaces are
        // made after the start's handler, never inside it, and Qt paints
        // until then.
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                prepare();
                if (surfaces_ && !model_.Panel1.Visible.value())
                    surfaces_->takeOver();
            },
            Qt::QueuedConnection);
    }

    void prepareSoon()
    {
        QMetaObject::invokeMethod(
            &context_, [this] { prepare(); }, Qt::QueuedConnection);
    }

    // Makes the surfaces where the server can take the controls; Qt keeps
    // painting them where it cannot.
    void prepare()
    {
        if (surfaces_)
            return;
        // Scaled screens keep Qt's painting: the pictures are scaled by Qt
        // there.
        if (page_.page->devicePixelRatioF() != 1.0)
            return;
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr)
            return;
        xcb_connection_t* connection = x11->connection();
        auto images = ServerPixmaps::forWindow(
            connection, static_cast<xcb_window_t>(page_.page->window()->winId()));
        if (!images)
            return;
        surfaces_ = std::make_unique<PageSurfaces>(page_, state_, repaintSentObserver_, connection,
                                                   std::move(images));
    }

    ControlModel& model_;
    const ServerDrawingPage page_;
    ShownState state_;
    RepaintSentObserver repaintSentObserver_;
    QObject context_;
    // Heard once: the window's later events are none of the drawing's.
    EventWatcher firstPaint_{[this](QEvent::Type type) {
        if (type != QEvent::Paint)
            return;
        page_.page->window()->removeEventFilter(&firstPaint_);
        prepareSoon();
    }};
    std::unique_ptr<PageSurfaces> surfaces_;
};

} // namespace

std::unique_ptr<ServerDrawing> drawOnServer(ControlModel& model, ServerDrawingPage page)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || page.page == nullptr)
        return nullptr;
    return std::make_unique<ModelDrawing>(model, std::move(page));
}

} // namespace somnolux::window

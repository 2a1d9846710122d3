#include "window/control_binding.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace somnolux::window {
namespace {

template <typename Widget> Widget* control(QWidget& form, const char* name)
{
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        throw std::logic_error(std::string("the form has no control ") + name);
    return widget;
}

QString text(const std::string& caption)
{
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

void setFontColour(QLabel& label, Colour colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    label.setPalette(palette);
}

} // namespace

ControlBinding::ControlBinding(ControlModel& model, QWidget& form, ExerciseTimers& timers)
    : model_(model), timers_(timers), label1_(control<QLabel>(form, "Label1")),
      label2_(control<QLabel>(form, "Label2")), label3_(control<QLabel>(form, "Label3")),
      label5_(control<QLabel>(form, "Label5")), image1_(control<QWidget>(form, "Image1")),
      image2_(control<QWidget>(form, "Image2")), panel1_(control<QWidget>(form, "Panel1")),
      button5_(control<QPushButton>(form, "Button5")),
      button6_(control<QPushButton>(form, "Button6")),
      button7_(control<QPushButton>(form, "Button7"))
{
}

void ControlBinding::propertyChanged(PropertyId id)
{
    ControlModel& c = model_;
    switch (id) {
    case PropertyId::Label1Caption:
        label1_->setText(text(c.Label1.Caption));
        break;
    case PropertyId::Label1FontColor:
        setFontColour(*label1_, c.Label1.Font.Color);
        break;
    case PropertyId::Label2Caption:
        label2_->setText(text(c.Label2.Caption));
        break;
    case PropertyId::Label2FontColor:
        setFontColour(*label2_, c.Label2.Font.Color);
        break;
    case PropertyId::Label3Caption:
        label3_->setText(text(c.Label3.Caption));
        break;
    case PropertyId::Label5Caption:
        label5_->setText(text(c.Label5.Caption));
        break;
    case PropertyId::Image1Visible:
        image1_->setVisible(c.Image1.Visible);
        break;
    case PropertyId::Image2Visible:
        image2_->setVisible(c.Image2.Visible);
        break;
    case PropertyId::Panel1Visible:
        panel1_->setVisible(c.Panel1.Visible);
        break;
    case PropertyId::Button5Caption:
        button5_->setText(text(c.Button5.Caption));
        break;
    case PropertyId::Button6Caption:
        button6_->setText(text(c.Button6.Caption));
        break;
    case PropertyId::Button7Caption:
        button7_->setText(text(c.Button7.Caption));
        break;
    case PropertyId::Timer1Enabled:
    case PropertyId::Timer1Interval:
        timers_.apply(1, c.Timer1.Enabled, c.Timer1.Interval);
        break;
    case PropertyId::Timer2Enabled:
    case PropertyId::Timer2Interval:
        timers_.apply(2, c.Timer2.Enabled, c.Timer2.Interval);
        break;
    case PropertyId::Timer3Enabled:
    case PropertyId::Timer3Interval:
        timers_.apply(3, c.Timer3.Enabled, c.Timer3.Interval);
        break;
    }
}

} // namespace somnolux::window

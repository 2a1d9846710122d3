// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/ui/fonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace somnolux::window {
namespace {

void applyFontHeight(QWidget* widget)
{
    const QVariant height = widget->property("fontHeight");
    if (!height.isValid())
        return;
    bool ok = false;
    const int value = height.toInt(&ok);
    // Only the designed negative heights mean a pixel size.
    if (!ok || value >= 0)
        return;
    QFont font = widget->font();
    font.setPixelSize(-value);
    widget->setFont(font);
}

} // namespace

void installFontStandIns()
{
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void applyFontHeights(QWidget* form)
{
    if (form == nullptr)
        return;
    // The form first, so that the children that inherit its font see the
    // final size before their own fonts are resolved against it.
    applyFontHeight(form);
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* child : children)
        applyFontHeight(child);
}

} // namespace somnolux::window

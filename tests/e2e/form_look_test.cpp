// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of the group boxes and the page control's pane:
// each group's caption stands in the frame's top edge, the group is the
// form's cream inside, and so is the page right up to the pane's frame line.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QTest>
#include <vector>

using namespace somnolux::e2e;

namespace {

// The three groups on the page (Panel1 at (0, 8) holds them at y 24).
const QRect kGroupBox1{8, 32, 249, 49};
const QRect kGroupBox2{264, 32, 169, 49};
const QRect kGroupBox3{440, 32, 89, 49};

bool isCream(const QImage& image, QPoint at)
{
    return (image.pixel(at) | 0xff000000) == kCream;
}

class FormLook : public QObject {
    Q_OBJECT

private slots:
    void groupBoxesAndPane();
};

void FormLook::groupBoxesAndPane()
{
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    const QImage page = run.grabPage();

    for (const QRect& group : {kGroupBox1, kGroupBox2, kGroupBox3}) {
        const QString name = QStringLiteral("group at (%1, %2)").arg(group.x()).arg(group.y());
        // The frame's top line: the first row below the group's top edge
        // that is drawn, in a column left of the caption.
        int line = -1;
        for (int y = group.top(); y < group.bottom() && line < 0; ++y) {
            if (!isCream(page, QPoint(group.left() + 3, y)))
                line = y;
        }
        QVERIFY2(line >= 0, qPrintable(name + QStringLiteral(": no frame")));
        // The line runs on right of the caption...
        QVERIFY2(!isCream(page, QPoint(group.right() - 4, line)),
                 qPrintable(name + QStringLiteral(": the top line stops short")));
        // ...and the caption stands across it: its letters reach above and
        // below the line, within the caption's width at the left.
        const QRect caption(group.left() + 8, group.top(), 40, 16);
        const QRect above(caption.left(), caption.top(), caption.width(), line - caption.top());
        const QRect below(caption.left(), line + 1, caption.width(), caption.bottom() - line);
        const bool straddles =
            line > group.top() + 2 && inkPixels(page, above) > 0 && inkPixels(page, below) > 0;
        if (!straddles)
            QFAIL(
                qPrintable(name + QStringLiteral(": caption not on the frame line at y %1 (%2)")
                                      .arg(line)
                                      .arg(keepForInspection(page, QStringLiteral("group_box")))));
        // Inside the frame, where no button lies: the cream of the form.
        for (const QPoint inside : {QPoint(group.left() + 4, group.bottom() - 4),
                                    QPoint(group.center().x(), group.bottom() - 4),
                                    QPoint(group.left() + 4, group.top() + 20)})
            QVERIFY2(isCream(page, inside),
                     qPrintable(name + QStringLiteral(": (%1, %2) is #%3, not cream")
                                           .arg(inside.x())
                                           .arg(inside.y())
                                           .arg(page.pixel(inside) & 0xffffff, 6, 16)));
    }

    // Between the pane's frame line and the page: cream as well. The page
    // lies four pixels inside the pane; at the left the frame line is the
    // pane's first column, so three columns of band lie between; at the
    // bottom the pane's last row is a shadow under the frame line, so two.
    const QRect client(run.clientArea());
    const QImage window = desktop.display().grab(client);
    const QPoint origin = pageOrigin();
    const int pageBottom = origin.y() + kPageSize.height() - 1;
    std::vector<QPoint> band;
    for (int d = 1; d <= 3; ++d)
        band.emplace_back(origin.x() - d, origin.y() + 100);
    for (int d = 1; d <= 2; ++d)
        band.emplace_back(origin.x() + 300, pageBottom + d);
    for (const QPoint at : band)
        QVERIFY2(isCream(window, at), qPrintable(QStringLiteral("(%1, %2) is #%3, not cream")
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(window.pixel(at) & 0xffffff, 6, 16)));
    // ...and beyond the band the pane's frame line itself still stands.
    const QPoint leftLine(origin.x() - 4, origin.y() + 100);
    const QPoint bottomLine(origin.x() + 300, pageBottom + 3);
    for (const QPoint at : {leftLine, bottomLine})
        QVERIFY2(!isCream(window, at),
                 qPrintable(QStringLiteral("no frame line at (%1, %2)").arg(at.x()).arg(at.y())));
}

} // namespace

QTEST_GUILESS_MAIN(FormLook)
#include "form_look_test.moc"

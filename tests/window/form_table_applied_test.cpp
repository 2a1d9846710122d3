// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the form, as every front end reads it, against the window Qt
// builds from the same description: every property of every row is applied
// to its widget, so a property this front end ignores fails here. The rows
// are taken apart field by field, so a field added to the table does not
// compile here until it has its check.
#include "app/form_table.h"
#include "tests/window/window_fixture.h"
#include "window/qt/pictures.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/picture_box.h"
#include "window/qt/ui/style.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace somnolux;
using app::ControlDescription;
using app::ControlKind;
using somnolux::testing::ShownForm;

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor qColour(Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

QRect qRect(const app::Rect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

const char* qtClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Form:
        return "somnolux::window::MainWindow";
    case ControlKind::PageControl:
        return "QTabWidget";
    case ControlKind::TabSheet:
        return "QWidget";
    case ControlKind::Panel:
        return "QFrame";
    case ControlKind::GroupBox:
        return "QGroupBox";
    case ControlKind::Button:
        return "QPushButton";
    case ControlKind::Label:
        return "QLabel";
    case ControlKind::Image:
        return "somnolux::window::PictureBox";
    case ControlKind::Memo:
        return "QPlainTextEdit";
    }
    return "";
}

QString captionOf(QWidget* w, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Form:
        return w->windowTitle();
    case ControlKind::TabSheet: {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        return tabs->tabText(tabs->indexOf(w));
    }
    case ControlKind::GroupBox:
        return qobject_cast<QGroupBox*>(w)->title();
    case ControlKind::Button:
        return qobject_cast<QPushButton*>(w)->text();
    case ControlKind::Label:
        return qobject_cast<QLabel*>(w)->text();
    case ControlKind::Memo:
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    default:
        return {};
    }
}

app::Alignment alignmentOf(const QLabel& label)
{
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignHCenter)
        return app::Alignment::Centre;
    if (horizontal == Qt::AlignRight)
        return app::Alignment::Right;
    return app::Alignment::Left;
}

// The controls that take the focus, in the order the Tab key visits them:
// depth first, siblings by their tab order.
void tabStopsBelow(std::string_view parent, QStringList& order)
{
    std::vector<const ControlDescription*> children;
    for (const ControlDescription& c : app::form1Controls()) {
        if (c.parent == parent && c.tabOrder >= 0)
            children.push_back(&c);
    }
    std::sort(children.begin(), children.end(),
              [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
    for (const ControlDescription* c : children) {
        if (c->tabStop)
            order << text(c->name);
        tabStopsBelow(c->name, order);
    }
}

} // namespace

class FormTableAppliedTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new window::WindowStyle);
        window::installFontStandIns();
        shown_ = std::make_unique<ShownForm>();
    }
    void cleanupTestCase() { shown_.reset(); }

    void rowIsApplied_data();
    void rowIsApplied();
    void tabOrderIsTheTables();
    void pageGeometryIsTheTables();
    void onAnotherPageAreaOnlyThePhraseLabelsMove_data();
    void onAnotherPageAreaOnlyThePhraseLabelsMove();
    void groupCaptionsStandWhereTheTableSays();
    void windowIsAsTheTableSays();

private:
    QWidget* widget(std::string_view name);
    std::unique_ptr<ShownForm> shown_;
};

QWidget* FormTableAppliedTest::widget(std::string_view name)
{
    QWidget& form = shown_->form;
    if (form.objectName() == text(name))
        return &form;
    return form.findChild<QWidget*>(text(name));
}

void FormTableAppliedTest::rowIsApplied_data()
{
    QTest::addColumn<int>("index");
    const auto rows = app::form1Controls();
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(std::string(rows[i].name).c_str()) << static_cast<int>(i);
}

void FormTableAppliedTest::rowIsApplied()
{
    QFETCH(int, index);
    const ControlDescription& row = app::form1Controls()[static_cast<std::size_t>(index)];
    const auto& [name, kind, parent, rect, caption, font, fontColour, background, alignment,
                 wordWrap, windowed, anchored, visible, enabled, tabOrder, onClick, tabStop,
                 isDefault, bevel, bevelWidth, readOnly, scrollBars, hideSelection, picture,
                 textMargin] = row;

    QWidget* w = widget(name);
    QVERIFY(w != nullptr);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()),
             QString::fromLatin1(qtClassOf(kind)));
    auto* tabs = shown_->form.ui().PageControl1;

    // Parent and place; a page is placed by the page control.
    if (kind == ControlKind::Form) {
        QVERIFY(parent.empty());
        QCOMPARE(QRect(QPoint(0, 0), w->size()), qRect(rect));
    } else if (kind == ControlKind::TabSheet) {
        QCOMPARE(tabs->objectName(), text(parent));
        tabs->setCurrentWidget(w);
        QCoreApplication::processEvents();
        QCOMPARE(QRect(w->mapTo(tabs, QPoint(0, 0)), w->size()), qRect(rect));
        tabs->setCurrentIndex(0);
    } else if (auto* box = qobject_cast<window::PictureBox*>(w)) {
        // A picture box gives up what its picture does not reach, so that
        // what lies beneath shows there.
        QCOMPARE(w->parentWidget()->objectName(), text(parent));
        const QSize bitmap = window::stimulusPicture(picture).size();
        QCOMPARE(box->geometry(),
                 QRect(qRect(rect).topLeft(), qRect(rect).size().boundedTo(bitmap)));
    } else {
        QCOMPARE(w->parentWidget()->objectName(), text(parent));
        QCOMPARE(w->geometry(), qRect(rect));
    }

    QCOMPARE(captionOf(w, kind), text(caption));

    QCOMPARE(w->font().family(), text(font.family));
    QCOMPARE(w->font().pixelSize(), font.pixelHeight);
    QCOMPARE(w->font().bold(), font.bold);
    QCOMPARE(w->font().italic(), font.italic);

    // Colours: the same whether or not the window has the focus.
    const QPalette defaults = QApplication::palette(w);
    const QPalette::ColorRole textRole =
        kind == ControlKind::Memo ? QPalette::Text : QPalette::WindowText;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(w->palette().color(group, textRole),
                 fontColour ? qColour(*fontColour) : defaults.color(group, textRole));
        if (kind == ControlKind::Memo) {
            QVERIFY(background.has_value());
            QCOMPARE(w->palette().color(group, QPalette::Base), qColour(*background));
        } else if (background) {
            QCOMPARE(w->palette().color(group, QPalette::Window), qColour(*background));
        }
    }
    if (kind != ControlKind::Memo)
        QCOMPARE(w->autoFillBackground(), background.has_value());

    // Text layout.
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QCOMPARE(alignmentOf(*label), alignment);
        QCOMPARE(label->wordWrap(), wordWrap);
        QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Every label here is a widget of its own; the ones the table makes
        // windows elsewhere are read out by their caption.
        if (windowed) {
            QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(label);
            QVERIFY(readable != nullptr);
            QCOMPARE(readable->text(QAccessible::Name), text(caption));
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        QCOMPARE(alignment, app::Alignment::Left);
        QCOMPARE(memo->lineWrapMode() == QPlainTextEdit::WidgetWidth &&
                     memo->wordWrapMode() == QTextOption::WordWrap,
                 wordWrap);
    } else {
        // Only labels and memos lay out text of their own.
        QCOMPARE(alignment, app::Alignment::Left);
        QVERIFY(!wordWrap);
    }

    if (kind == ControlKind::TabSheet) // a page not chosen is hidden, its tab shown
        QCOMPARE(tabs->isTabVisible(tabs->indexOf(w)), visible);
    else if (const auto* box = qobject_cast<window::PictureBox*>(w)) // a paint state
        QCOMPARE(box->isShown() && !box->isHidden(), visible);
    else if (kind != ControlKind::Form) // the form is shown by the fixture
        QCOMPARE(w->isHidden(), !visible);
    QCOMPARE(w->isEnabled(), enabled);

    // Focus: the order itself is tabOrderIsTheTables.
    QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), tabStop);
    QVERIFY(!tabStop || tabOrder >= 0);

    // The window binds each button's click by the handler name it carries.
    QCOMPARE(w->property("onClick").toString(), text(onClick));
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(button->isDefault(), isDefault);
        QVERIFY(!button->autoDefault());
    } else {
        QVERIFY(!isDefault);
    }

    // Frames.
    if (auto* frame = qobject_cast<QFrame*>(w); frame != nullptr && kind != ControlKind::Label) {
        switch (bevel) {
        case app::Bevel::None:
            QCOMPARE(frame->frameWidth(), 0);
            break;
        case app::Bevel::Raised:
        case app::Bevel::Sunken:
            QCOMPARE(frame->frameShadow(),
                     bevel == app::Bevel::Raised ? QFrame::Raised : QFrame::Sunken);
            QCOMPARE(frame->lineWidth(), bevelWidth);
            QCOMPARE(frame->frameWidth(), bevelWidth);
            break;
        }
    } else {
        QCOMPARE(bevel, app::Bevel::None);
        QCOMPARE(bevelWidth, 0);
    }

    // Memo settings.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        QCOMPARE(memo->isReadOnly(), readOnly);
        const bool vertical =
            scrollBars == app::ScrollBars::Vertical || scrollBars == app::ScrollBars::Both;
        const bool horizontal =
            scrollBars == app::ScrollBars::Horizontal || scrollBars == app::ScrollBars::Both;
        QCOMPARE(memo->verticalScrollBarPolicy(),
                 vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(),
                 horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // A hidden selection is drawn in the background's own colour.
        const QPalette& p = memo->palette();
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight) ==
                     p.color(QPalette::Inactive, QPalette::Base),
                 hideSelection);
        if (textMargin)
            QCOMPARE(memo->document()->documentMargin(), qreal(*textMargin));
    } else {
        QVERIFY(!textMargin);
        QVERIFY(!readOnly);
        QCOMPARE(scrollBars, app::ScrollBars::None);
        QVERIFY(!hideSelection);
    }

    // Pictures: the bitmap the table names, pixel for pixel from the
    // control's top-left corner.
    if (auto* box = qobject_cast<window::PictureBox*>(w)) {
        QVERIFY(picture == 1 || picture == 2);
        const QImage expected =
            window::stimulusPicture(picture).convertToFormat(QImage::Format_RGB32);
        // Whether the picture shows is the box's paint state; shown here.
        const bool wasShown = box->isShown();
        box->setShown(true);
        const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        box->setShown(wasShown);
        const int ratio = qRound(shown.devicePixelRatio());
        int differing = 0;
        for (int y = 0; y < qMin(expected.height(), box->height()); ++y) {
            for (int x = 0; x < qMin(expected.width(), box->width()); ++x)
                differing += shown.pixel(x * ratio, y * ratio) != expected.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    } else {
        QCOMPARE(picture, 0);
    }
}

void FormTableAppliedTest::tabOrderIsTheTables()
{
    // The page control's tab row comes first; the Tab key then visits the
    // rest in the table's order and comes back to it.
    QStringList expected;
    tabStopsBelow("PageControl1", expected);
    QTabBar* tabRow = shown_->form.ui().PageControl1->tabBar();
    QStringList chain;
    QWidget* next = tabRow->nextInFocusChain();
    for (int steps = 0; next != tabRow && steps < 1000; ++steps) {
        if (expected.contains(next->objectName()))
            chain << next->objectName();
        next = next->nextInFocusChain();
    }
    QCOMPARE(next, tabRow);
    QCOMPARE(chain, expected);
    QCOMPARE(expected.size(), 14);
}

void FormTableAppliedTest::pageGeometryIsTheTables()
{
    const app::FormGeometry& g = app::form1Geometry();
    QTabWidget* tabs = shown_->form.ui().PageControl1;
    QCOMPARE(tabs->tabBar()->height(), g.tabRowHeight);
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabBar()->tabRect(i).height(), g.tabRowHeight);
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget* page = tabs->widget(i);
        QCOMPARE(QRect(page->mapTo(tabs, QPoint(0, 0)), page->size()), qRect(g.page));
    }
    tabs->setCurrentIndex(0);
    // The page stands paneMargin inside the pane's frame on every side.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(tabs);
    frame.shape = tabs->tabBar()->shape();
    frame.tabBarSize = tabs->tabBar()->size();
    frame.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    const QRect pane = tabs->style()->subElementRect(QStyle::SE_TabWidgetTabPane, &frame, tabs);
    const int m = g.paneMargin;
    QCOMPARE(pane.adjusted(m, m, -m, -m), qRect(g.page));
}

void FormTableAppliedTest::onAnotherPageAreaOnlyThePhraseLabelsMove_data()
{
    // How the page area differs from the designed one: its corner and size.
    QTest::addColumn<QMargins>("grown");
    QTest::newRow("a taller tab row") << QMargins(0, -2, 0, 0);
    QTest::newRow("a thinner frame") << QMargins(2, 2, 2, 2);
    QTest::newRow("a lower, narrower page") << QMargins(-3, -5, -1, 0);
}

void FormTableAppliedTest::onAnotherPageAreaOnlyThePhraseLabelsMove()
{
    QFETCH(QMargins, grown);
    QTabWidget* tabs = shown_->form.ui().PageControl1;
    QWidget* area = tabs->widget(0)->parentWidget();
    const QRect designed = qRect(app::form1Geometry().page);
    QCOMPARE(area->geometry(), designed);
    // Every control the form puts on a page, where it stands on its page
    // (not the display server's own surfaces, made from the labels later).
    std::vector<std::pair<QWidget*, QRect>> before;
    for (int i = 0; i < tabs->count(); ++i)
        for (QWidget* control : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->objectName().isEmpty() &&
                widget(control->objectName().toStdString()) == control)
                before.emplace_back(control, control->geometry());
    // Ten on the first page, five on the help page, three on the sheet.
    QCOMPARE(before.size(), std::size_t{18});

    area->setGeometry(designed.marginsAdded(grown));
    QCoreApplication::processEvents();
    const QSize page = area->size();
    int moved = 0;
    for (const auto& [control, place] : before) {
        const QString name = control->objectName();
        if (name != QLatin1String("Label1") && name != QLatin1String("Label2")) {
            QVERIFY2(control->geometry() == place, qPrintable(name));
            continue;
        }
        // No anchors: the same size, the centre at the same fraction of the
        // page's width and height.
        const QPoint centre(place.x() + place.width() / 2, place.y() + place.height() / 2);
        const QPoint expected(qRound(centre.x() * double(page.width()) / designed.width()),
                              qRound(centre.y() * double(page.height()) / designed.height()));
        QCOMPARE(control->size(), place.size());
        QCOMPARE(QPoint(control->x() + control->width() / 2, control->y() + control->height() / 2),
                 expected);
        ++moved;
    }
    QCOMPARE(moved, 2);

    area->setGeometry(designed);
    QCoreApplication::processEvents();
    for (const auto& [control, place] : before)
        QCOMPARE(control->geometry(), place);
}

void FormTableAppliedTest::groupCaptionsStandWhereTheTableSays()
{
    const int indent = app::form1Geometry().groupCaptionIndent;
    const auto boxes = shown_->form.findChildren<QGroupBox*>();
    QCOMPARE(boxes.size(), 3);
    for (QGroupBox* box : boxes) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect caption = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, box);
        QCOMPARE(caption.left(), indent);
    }
}

void FormTableAppliedTest::windowIsAsTheTableSays()
{
    const app::FormWindow& table = app::form1Window();
    QWidget& form = shown_->form;
    const Qt::WindowFlags flags = form.windowFlags();
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), table.stayOnTop);
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), table.minimizeButton);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), table.maximizeButton);
    QCOMPARE(form.minimumSize() != form.maximumSize(), table.resizable);
    QCOMPARE(form.minimumSize(), form.size());
}

QTEST_MAIN(FormTableAppliedTest)
#include "form_table_applied_test.moc"

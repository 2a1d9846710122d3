// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form as uic builds it: every control's place, caption, state, font and
// colour, the page area, the focus order, and the texts of the help and sheet
// pages, checked on the real widgets.

#include "tests/app/designed_form.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/picture_box.h"
#include "window/qt/ui/style.h"
#include "window/qt/ui/ui_form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace somnolux;
using somnolux::window::PictureBox;

namespace {

const QColor cream(255, 251, 240);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor green(0, 128, 0);
const QColor silver(192, 192, 192);

// Builds a form the way the program does.
struct BuiltForm {
    QWidget widget;
    window::Ui::Form1 ui{};

    BuiltForm()
    {
        ui.setupUi(&widget);
        window::applyFontHeights(&widget);
    }
};

QString captionOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    return {};
}

// The tab sheet that holds w (or w itself).
QWidget* sheetOf(QWidget* w)
{
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("TabSheet")))
            return p;
    }
    return nullptr;
}

// Pixel of a grabbed image at a point given in widget coordinates, whatever
// the device pixel ratio.
QColor pixelAt(const QImage& image, QPoint point)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qRound(point.x() * ratio), qRound(point.y() * ratio));
}

int pixelsNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance &&
                qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList linesOf(std::span<const std::string_view> lines)
{
    QStringList list;
    for (std::string_view line : lines)
        list << fromUtf8(line);
    return list;
}

QColor qColour(Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

// The Qt class that stands for each class of the form designer.
QString qtClassOf(std::string_view designClass)
{
    static const std::map<std::string_view, const char*> classes = {
        {"TPageControl", "QTabWidget"},
        {"TPanel", "QFrame"},
        {"TGroupBox", "QGroupBox"},
        {"TButton", "QPushButton"},
        {"TLabel", "QLabel"},
        {"TStaticText", "QLabel"},
        {"TImage", "somnolux::window::PictureBox"},
        {"TMemo", "QPlainTextEdit"},
    };
    return QString::fromLatin1(classes.at(designClass));
}

const testing::DesignedMemo& designedMemo(std::string_view name)
{
    for (const testing::DesignedMemo& memo : testing::kDesignedMemos) {
        if (memo.name == name)
            return memo;
    }
    throw std::logic_error("no designed memo " + std::string(name));
}

} // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void form();
    void controls_data();
    void controls();
    void creationOrder_data();
    void creationOrder();
    void labels();
    void pages_data();
    void pages();
    void focusOrder();
    void fonts_data();
    void fonts();
    void colours_data();
    void colours();
    void backgrounds_data();
    void backgrounds();
    void memoLines_data();
    void memoLines();
    void memoSettings_data();
    void memoSettings();
    void memoWrapsAtSpacesWithoutScrollBar();
    void memoRejectsEditsButCopies_data();
    void memoRejectsEditsButCopies();
    void cyrillicRenders_data();
    void cyrillicRenders();

private:
    QWidget* control(const QString& name);
    QImage grabPage(int page);

    std::unique_ptr<BuiltForm> built_;
};

void FormLayoutTest::initTestCase()
{
    QApplication::setStyle(new window::WindowStyle);
    window::installFontStandIns();
    built_ = std::make_unique<BuiltForm>();
    built_->widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built_->widget));
}

QWidget* FormLayoutTest::control(const QString& name)
{
    if (name == QLatin1String("Form1"))
        return &built_->widget;
    return built_->widget.findChild<QWidget*>(name);
}

QImage FormLayoutTest::grabPage(int page)
{
    built_->ui.PageControl1->setCurrentIndex(page);
    return built_->widget.grab().toImage();
}

void FormLayoutTest::form()
{
    QWidget& form = built_->widget;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Somnolux"));
    QCOMPARE(form.size(), QSize(724, 295));
    // Not resizable: the size is pinned from both sides.
    QCOMPARE(form.minimumSize(), QSize(724, 295));
    QCOMPARE(form.maximumSize(), QSize(724, 295));
    QCOMPARE(built_->ui.PageControl1->currentWidget(), built_->ui.TabSheet1);
    // Timers are not part of the description; it holds widgets only.
    const auto objects = form.findChildren<QObject*>();
    for (const QObject* object : objects) {
        QVERIFY2(!object->objectName().startsWith(QLatin1String("Timer")),
                 qPrintable(object->objectName()));
    }
}

void FormLayoutTest::controls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    for (const testing::DesignedControl& c : testing::kDesignedControls) {
        // The form and its pages have tests of their own.
        if (c.designClass == "TForm" || c.designClass == "TTabSheet")
            continue;
        QTest::newRow(std::string(c.name).c_str())
            << qtClassOf(c.designClass) << fromUtf8(c.parent)
            << QRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height) << fromUtf8(c.caption)
            << c.visible << c.enabled;
    }
}

void FormLayoutTest::controls()
{
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    QWidget* w = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w != nullptr);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QVERIFY(w->parentWidget() != nullptr);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    // Memo texts have their own test, line by line.
    if (!qobject_cast<QPlainTextEdit*>(w))
        QCOMPARE(captionOf(w), caption);
    // A picture's visibility is its box's paint state; the box itself is
    // never hidden.
    if (const auto* picture = qobject_cast<PictureBox*>(w)) {
        QCOMPARE(picture->isShown(), visible);
        QVERIFY(!picture->isHidden());
    } else {
        QCOMPARE(w->isHidden(), !visible);
        QWidget* sheet = sheetOf(w);
        if (sheet != nullptr)
            QCOMPARE(w->isVisibleTo(sheet), visible);
    }
    QCOMPARE(w->isEnabled(), enabled);
}

void FormLayoutTest::creationOrder_data()
{
    QTest::addColumn<QStringList>("children");

    // The first page's list is also the stacking order: labels, then the
    // pictures over them, then the buttons and the panel over everything.
    QTest::newRow("TabSheet1") << QStringList{"Label3", "Label1",  "Label2",  "Label5", "Image1",
                                              "Image2", "Button1", "Button4", "Panel1", "Button8"};
    QTest::newRow("Panel1") << QStringList{"GroupBox1", "GroupBox2", "StaticText1", "StaticText2",
                                           "GroupBox3"};
    QTest::newRow("GroupBox1") << QStringList{"Button2", "Button3", "Button9"};
    QTest::newRow("GroupBox2") << QStringList{"Button5", "Button6"};
    QTest::newRow("GroupBox3") << QStringList{"Button7"};
    QTest::newRow("TabSheet2") << QStringList{"Label4", "Label7", "Label6", "Memo1", "Memo2"};
    QTest::newRow("TabSheet3") << QStringList{"Memo3", "Memo4", "Memo5"};
}

void FormLayoutTest::creationOrder()
{
    QFETCH(QStringList, children);

    QWidget* parent = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(parent != nullptr);
    QStringList actual;
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType())
            actual << child->objectName();
    }
    QCOMPARE(actual, children);
}

void FormLayoutTest::labels()
{
    // Every label and static text: one line, centred, at the top; captions
    // are shown as written, never as markup; none takes the focus.
    const auto labels = built_->widget.findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel* label : labels) {
        const QByteArray name = label->objectName().toLatin1();
        QVERIFY2(label->alignment() == (Qt::AlignHCenter | Qt::AlignTop), name);
        QVERIFY2(!label->wordWrap(), name);
        QVERIFY2(label->textFormat() == Qt::PlainText, name);
        QVERIFY2(label->focusPolicy() == Qt::NoFocus, name);
    }
    for (const PictureBox* picture : built_->widget.findChildren<PictureBox*>())
        QVERIFY2(picture->focusPolicy() == Qt::NoFocus, qPrintable(picture->objectName()));
}

void FormLayoutTest::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QRect>("onPageControl");

    for (const testing::DesignedControl& c : testing::kDesignedControls) {
        if (c.designClass == "TTabSheet")
            QTest::newRow(std::string(c.name).c_str())
                << c.tabOrder << fromUtf8(c.caption)
                << QRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    }
}

void FormLayoutTest::pages()
{
    QFETCH(int, index);
    QFETCH(QString, tabText);
    QFETCH(QRect, onPageControl);

    QTabWidget* tabs = built_->ui.PageControl1;
    QCOMPARE(tabs->count(), 3);
    QWidget* page = tabs->widget(index);
    QCOMPARE(page->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(tabs->tabText(index), tabText);
    QVERIFY(tabs->tabIcon(index).isNull());

    tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
    QCOMPARE(page->size(), QSize(testing::kDesignedPageWidth, testing::kDesignedPageHeight));
    // The page lies inside the page control, below the tab row.
    const QRect onControl(page->mapTo(tabs, QPoint(0, 0)), page->size());
    QCOMPARE(onControl, onPageControl);
    QVERIFY(QRect(QPoint(0, 0), tabs->size()).contains(onControl));
    QCOMPARE(tabs->tabBar()->geometry().top(), 0);
    QVERIFY(tabs->tabBar()->geometry().bottom() < onControl.top());
    tabs->setCurrentIndex(0);
}

void FormLayoutTest::focusOrder()
{
    // A fresh window, so that the first focus is the one the window picks.
    BuiltForm fresh;
    fresh.widget.show();
    fresh.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fresh.widget));
    QTabBar* tabRow = fresh.ui.PageControl1->tabBar();
    QCOMPARE(QApplication::focusWidget(), tabRow);

    // The whole tab order, reachable or not, as one ring that starts at the
    // tab row and comes back to it.
    const QStringList tabOrder = {"Button1", "Button4", "Button2", "Button3", "Button9",
                                  "Button5", "Button6", "Button7", "Button8", "Memo1",
                                  "Memo2",   "Memo3",   "Memo4",   "Memo5"};
    QStringList chain;
    QWidget* next = tabRow->nextInFocusChain();
    for (int steps = 0; next != tabRow && steps < 1000; ++steps) {
        if (tabOrder.contains(next->objectName()))
            chain << next->objectName();
        next = next->nextInFocusChain();
    }
    QCOMPARE(next, tabRow);
    QCOMPARE(chain, tabOrder);

    const auto press = [](Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr)
            QTest::keyClick(focused, key);
    };

    // Only the reachable controls take part: hidden and disabled buttons and
    // the memos of the pages not shown are passed over.
    const QList<QWidget*> forward = {fresh.ui.Button3, fresh.ui.Button5, tabRow, fresh.ui.Button3};
    for (QWidget* expected : forward) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), tabRow);
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), fresh.ui.Button5);

    // With the start panel gone only the tab row can hold the focus.
    fresh.ui.Panel1->hide();
    QCOMPARE(QApplication::focusWidget(), tabRow);
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabRow);
    }
}

void FormLayoutTest::fonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("bold");

    // What Qt is told to draw with where the designed family is missing.
    const std::map<std::string_view, QString> standIns = {
        {testing::kSansSerif, QStringLiteral("Liberation Sans")},
        {testing::kVerdana, QStringLiteral("DejaVu Sans")},
    };
    for (const testing::DesignedLook& look : testing::kDesignedLooks)
        QTest::newRow(std::string(look.name).c_str())
            << fromUtf8(look.family) << standIns.at(look.family) << look.pixelHeight << look.italic
            << look.bold;
}

void FormLayoutTest::fonts()
{
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    QFETCH(int, pixelSize);
    QFETCH(bool, italic);
    QFETCH(bool, bold);

    const QWidget* w = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w != nullptr);
    const QFont font = w->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.bold(), bold);

    // What is actually drawn with: the named family where it is installed,
    // the stand-in otherwise, and never some unrelated fallback.
    const QString expected = QFontDatabase::hasFamily(family) ? family : standIn;
    QVERIFY2(QFontDatabase::hasFamily(expected), qPrintable(expected + " is not installed"));
    const QFontInfo info(font);
    QCOMPARE(info.family(), expected);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.italic(), italic);
    QCOMPARE(info.bold(), bold);
}

void FormLayoutTest::colours_data()
{
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");

    for (const testing::DesignedLook& look : testing::kDesignedLooks) {
        const std::string name(look.name);
        if (look.fontColour)
            QTest::newRow((name + " text").c_str())
                << QPalette::WindowText << qColour(*look.fontColour);
        // Buttons are in the platform's button colours; a memo's text area
        // is its base.
        if (name.starts_with("Button"))
            continue;
        const QPalette::ColorRole role =
            name.starts_with("Memo") ? QPalette::Base : QPalette::Window;
        QTest::newRow((name + " background").c_str()) << role << qColour(look.background);
    }
}

void FormLayoutTest::colours()
{
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    const QWidget* w = control(name);
    QVERIFY(w != nullptr);
    // The same whether or not the window has the focus.
    QCOMPARE(w->palette().color(QPalette::Active, role), colour);
    QCOMPARE(w->palette().color(QPalette::Inactive, role), colour);
}

void FormLayoutTest::backgrounds_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QPoint>("point");

    // Points in the named widget where nothing is drawn but its background.
    QTest::newRow("Form1 margin") << 0 << QPoint(3, 3);
    QTest::newRow("TabSheet1 bottom right") << 0 << QPoint(690, 245);
    QTest::newRow("TabSheet1 under the panel") << 0 << QPoint(300, 125);
    QTest::newRow("Label1 below the panel") << 0 << QPoint(2, 70);
    QTest::newRow("Panel1 left of the groups") << 0 << QPoint(4, 60);
    QTest::newRow("StaticText1 left end") << 0 << QPoint(3, 8);
    QTest::newRow("TabSheet2 below Label7") << 1 << QPoint(300, 245);
    QTest::newRow("Memo1 below its text") << 1 << QPoint(330, 185);
    QTest::newRow("TabSheet3 right of the memos") << 2 << QPoint(600, 200);
    QTest::newRow("Memo5 below its text") << 2 << QPoint(130, 240);
}

void FormLayoutTest::backgrounds()
{
    QFETCH(int, page);
    QFETCH(QPoint, point);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    QWidget* w = control(name);
    QVERIFY(w != nullptr);
    // Read from the whole window, so that whatever lies on top is what counts.
    const QImage window = grabPage(page);
    const QPoint onWindow = w->mapTo(&built_->widget, point);
    QCOMPARE(pixelAt(window, onWindow), cream);
    built_->ui.PageControl1->setCurrentIndex(0);
}

void FormLayoutTest::memoLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");

    for (const testing::DesignedMemo& memo : testing::kDesignedMemos)
        QTest::newRow(std::string(memo.name).c_str())
            << static_cast<int>(memo.lines.size()) << linesOf(memo.lines);
}

void FormLayoutTest::memoLines()
{
    QFETCH(int, count);
    QFETCH(QStringList, lines);

    const auto* memo =
        qobject_cast<QPlainTextEdit*>(control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(memo != nullptr);
    QCOMPARE(lines.size(), count);
    QCOMPARE(memo->blockCount(), count);
    const QStringList actual = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(actual.size(), count);
    for (int i = 0; i < count; ++i)
        QVERIFY2(actual.at(i) == lines.at(i),
                 qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                                .arg(i + 1)
                                .arg(actual.at(i), lines.at(i))));
}

void FormLayoutTest::memoSettings_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Memo1") << 1;
    QTest::newRow("Memo2") << 1;
    QTest::newRow("Memo3") << 2;
    QTest::newRow("Memo4") << 2;
    QTest::newRow("Memo5") << 2;
}

void FormLayoutTest::memoSettings()
{
    QFETCH(int, page);

    auto* memo =
        qobject_cast<QPlainTextEdit*>(control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(memo != nullptr);
    built_->ui.PageControl1->setCurrentIndex(page);
    QCoreApplication::processEvents();

    QVERIFY(memo->isReadOnly());
    QVERIFY(!(memo->textInteractionFlags() & Qt::TextEditable));
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // No border: the text area is the whole control.
    QCOMPARE(memo->frameWidth(), 0);
    QCOMPARE(memo->viewport()->geometry(), QRect(QPoint(0, 0), memo->size()));
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
    // Reachable with the tab key and by click.
    QCOMPARE(memo->focusPolicy(), Qt::StrongFocus);
    built_->ui.PageControl1->setCurrentIndex(0);
}

void FormLayoutTest::memoWrapsAtSpacesWithoutScrollBar()
{
    // A narrowed copy of Memo2, so that its lines must wrap.
    BuiltForm narrow;
    QPlainTextEdit* memo = narrow.ui.Memo2;
    memo->resize(120, memo->height());
    narrow.ui.PageControl1->setCurrentIndex(1);
    narrow.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow.widget));

    const QTextBlock first = memo->document()->firstBlock();
    const QString text = first.text();
    QTextLayout* layout = first.layout();
    QVERIFY(layout != nullptr);
    QVERIFY2(layout->lineCount() >= 2, "the first line did not wrap");
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int end = line.textStart() + line.textLength();
        // Broken after a space, never inside a word.
        QVERIFY2(text.at(end - 1) == QLatin1Char(' '),
                 qPrintable(QStringLiteral("row %1 ends in \"%2\"").arg(i).arg(text.left(end))));
    }
    // The text is now taller than the memo, yet no scroll bar appears.
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->toPlainText(), linesOf(designedMemo("Memo2").lines).join(QLatin1Char('\n')));
}

void FormLayoutTest::memoRejectsEditsButCopies_data()
{
    memoSettings_data();
}

void FormLayoutTest::memoRejectsEditsButCopies()
{
    QFETCH(int, page);

    auto* memo =
        qobject_cast<QPlainTextEdit*>(control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(memo != nullptr);
    built_->ui.PageControl1->setCurrentIndex(page);
    memo->setFocus(Qt::MouseFocusReason);
    const QString before = memo->toPlainText();
    QClipboard* clipboard = QApplication::clipboard();

    // Typing, pasting, deleting and cutting, with and without a selection.
    clipboard->setText(QStringLiteral("вставка"));
    QTest::keyClicks(memo, "abc ");
    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QStringLiteral("Ж"), Qt::NoModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), before);
    QVERIFY(!memo->document()->isModified());
    QVERIFY(!memo->document()->isUndoAvailable());

    // Select all and copy: the whole text, exactly, on the clipboard.
    clipboard->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), before);

    memo->moveCursor(QTextCursor::Start);
    built_->ui.PageControl1->setCurrentIndex(0);
}

void FormLayoutTest::cyrillicRenders_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("ink");

    // text: a caption to show for the check (the phrase labels start empty),
    // or empty to use the control's own caption.
    QTest::newRow("Label6") << 1 << QString() << green;
    QTest::newRow("Label7") << 1 << QString() << silver;
    QTest::newRow("Label1") << 0 << QStringLiteral("Осознать себя !") << red;
    QTest::newRow("Label2") << 0 << QStringLiteral("Жить, Думай") << blue;
    QTest::newRow("StaticText2") << 0 << QString() << QColor(Qt::black);
}

void FormLayoutTest::cyrillicRenders()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QColor, ink);

    auto* label = qobject_cast<QLabel*>(control(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label != nullptr);
    const QString original = label->text();
    if (!text.isEmpty())
        label->setText(text);
    built_->ui.PageControl1->setCurrentIndex(page);

    // Every letter has a glyph in the font actually used: no boxes.
    const QFontMetrics metrics(label->font());
    QVERIFY(metrics.inFont(QChar(0x0416)));
    for (const QChar c : label->text())
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for '%1'").arg(c)));

    // Drawn in its colour; the same label without text shows none of it.
    const int inked = pixelsNear(label->grab().toImage(), ink, 48);
    label->setText(QString());
    const int blank = pixelsNear(label->grab().toImage(), ink, 48);
    label->setText(original);
    built_->ui.PageControl1->setCurrentIndex(0);
    QVERIFY2(inked >= 10, qPrintable(QStringLiteral("%1 inked pixels").arg(inked)));
    QCOMPARE(blank, 0);
}

QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"

// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/realtime_bus_text.h"

#include <QTest>

using somnolux::window::loggableText;

// Text from a bus or the environment as the log gets it.
class RealtimeBusTextTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs raw bytes and a byte limit with the exact text the log should get for them.
    void cleaned_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("most");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("plain") << QByteArray("Operation not permitted") << 200
                               << QByteArray("Operation not permitted");
        // The control bytes are dropped while the printable rest of the escape sequence stays as
        // text, which is why "a[2Jbc" is expected.
        QTest::newRow("terminal escapes") << QByteArray("a\x1b[2Jb\x07\x08\x7f"
                                                        "c")
                                          << 200 << QByteArray("a[2Jbc");
        QTest::newRow("C1 controls (CSI)") << QByteArray("a\xc2\x9b"
                                                         "6n")
                                           << 200 << QByteArray("a6n");
        // Each line-break or tab byte becomes one space, so "\r\n" yields two spaces between "one"
        // and "two".
        QTest::newRow("line breaks and tabs")
            << QByteArray("one\r\ntwo\tthree") << 200 << QByteArray("one  two three");
        QTest::newRow("not UTF-8") << QByteArray("a\xff\x9b"
                                                 "b\xe2\x82")
                                   << 200 << QByteArray("ab");
        QTest::newRow("overlong form of ESC") << QByteArray("a\xc0\x9b"
                                                            "b")
                                              << 200 << QByteArray("ab");
        QTest::newRow("Cyrillic kept") << QByteArray("нет") << 200 << QByteArray("нет");
        // At exactly the limit nothing is cut and no mark is added.
        QTest::newRow("exactly the most") << QByteArray("abcdef") << 6 << QByteArray("abcdef");
        // Seven bytes exceed six, so three bytes of text plus the three-byte "..." fill the limit
        // exactly; in the next row ten bytes meet a limit of eight, leaving five before the mark,
        // where a third two-byte "д" would need six, so seven bytes are expected.
        QTest::newRow("cut with a mark") << QByteArray("abcdefg") << 6 << QByteArray("abc...");
        // Never half a character: "д" is two bytes.
        QTest::newRow("cut between characters") << QByteArray("ддддд") << 8 << QByteArray("дд...");
        QTest::newRow("empty") << QByteArray() << 200 << QByteArray();
    }
    void cleaned()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, most);
        QFETCH(QByteArray, logged);
        // QByteArray sizes are signed, so the text length and the limit are both cast to
        // std::size_t for the call.
        const std::string result =
            loggableText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                         static_cast<std::size_t>(most));
        QCOMPARE(QByteArray::fromStdString(result), logged);
        // Whatever the row, the result, mark included, must never exceed the limit.
        QVERIFY(result.size() <= static_cast<std::size_t>(most));
    }
};

QTEST_GUILESS_MAIN(RealtimeBusTextTest)
#include "realtime_bus_text_test.moc"

// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "controls/numberlabel.h"
#include "controls/textboxaccessible.h"
#include "resources/fonts.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace velkaro;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numberLabelRepaintsOnlyChangedCharacters_data();
    void numberLabelRepaintsOnlyChangedCharacters();
    void textBoxAnswersEveryBoundaryAtEveryOffset_data();
    void textBoxAnswersEveryBoundaryAtEveryOffset();
    void textBoxReadsByPieces_data();
    void textBoxReadsByPieces();
    void textBoxAttributesCoverTheWholeText();
    void textBoxEditsAndSelects();
};

namespace {

// What a screen reader would get for one boundary and offset.
struct Piece
{
    QString text;
    int start = -2;
    int end = -2;
};

enum class Side { Before, At, After };

Piece ask(QAccessibleTextInterface *text, Side side, int offset, QAccessible::TextBoundaryType boundary)
{
    Piece piece;
    switch (side) {
    case Side::Before: piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end); break;
    case Side::At: piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end); break;
    case Side::After: piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end); break;
    }
    return piece;
}

QAccessibleTextInterface *textOf(QLineEdit &box)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

void TestControls::initTestCase()
{
    installTextBoxAccessibility();
}

void TestControls::numberLabelRepaintsOnlyChangedCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changedCharacters"); // counted from the right; -1: nothing

    QTest::newRow("same text") << u"12"_s << u"12"_s << -1;
    QTest::newRow("last digit") << u"1234"_s << u"1235"_s << 1;
    QTest::newRow("carry") << u"1299"_s << u"1300"_s << 3;
    QTest::newRow("one digit more") << u"999"_s << u"1000"_s << 4;
    QTest::newRow("one digit less") << u"10"_s << u"9"_s << 2;
    QTest::newRow("third decimal") << u"0.333"_s << u"0.334"_s << 1;
}

void TestControls::numberLabelRepaintsOnlyChangedCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, changedCharacters);

    NumberLabel label(before, QRect(0, 0, 101, 21), Qt::cyan, Qt::black, nullptr);
    label.setFont(gothicFont(14.25, QFont::Bold));
    const QRect changed = label.setText(after);
    QCOMPARE(label.text(), after);
    if (changedCharacters < 0) {
        QVERIFY(changed.isEmpty());
        return;
    }
    const QFontMetrics metrics(label.font());
    const QString longer = after.size() >= before.size() ? after : before;
    // Each character sits in a cell a whole number of pixels wide.
    int cellsWidth = 0;
    for (const QChar c : longer.right(changedCharacters))
        cellsWidth += metrics.horizontalAdvance(c);
    QCOMPARE(changed, QRect(label.width() - cellsWidth, 0, cellsWidth, label.height()));
}

// Each row one question; should one never return, the test's time limit ends
// the run, and the row's name says which it was.
void TestControls::textBoxAnswersEveryBoundaryAtEveryOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");

    const std::pair<const char *, QAccessible::TextBoundaryType> boundaries[] = {
        {"character", QAccessible::CharBoundary}, {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary}, {"line", QAccessible::LineBoundary},
        {"paragraph", QAccessible::ParagraphBoundary}};
    for (const QString &text : {u""_s, u"1"_s, u"100"_s, u"32767"_s, u"１００"_s, u" 12 "_s, u"abc"_s}) {
        for (const auto &[name, boundary] : boundaries) {
            for (int offset = 0; offset <= text.size(); ++offset)
                QTest::addRow("\"%s\" %s at %d", qPrintable(text), name, offset) << text << boundary << offset;
        }
    }
}

void TestControls::textBoxAnswersEveryBoundaryAtEveryOffset()
{
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);

    QLineEdit box(text);
    QAccessibleTextInterface *accessibleText = textOf(box);
    QVERIFY(accessibleText);
    for (const Side side : {Side::Before, Side::At, Side::After}) {
        const Piece piece = ask(accessibleText, side, offset, boundary);
        // Whatever the answer, it is the text between the offsets it gives.
        if (piece.text.isEmpty())
            continue;
        QVERIFY(piece.start >= 0 && piece.start < piece.end && piece.end <= text.size());
        QCOMPARE(piece.text, text.mid(piece.start, piece.end - piece.start));
    }
    // The piece at an offset holds it; at the end of a text, the last piece ends there.
    const Piece at = ask(accessibleText, Side::At, offset, boundary);
    if (!text.isEmpty() && boundary != QAccessible::CharBoundary) {
        QVERIFY2(at.start <= offset && offset <= at.end, qPrintable(u"%1–%2"_s.arg(at.start).arg(at.end)));
        QVERIFY(!at.text.isEmpty());
    }
}

void TestControls::textBoxReadsByPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("beforeAtAfter");

    QTest::newRow("a character") << u"100"_s << QAccessible::CharBoundary << 1 << QStringList{u"1"_s, u"0"_s, u"0"_s};
    QTest::newRow("no character after the end")
        << u"100"_s << QAccessible::CharBoundary << 3 << QStringList{u"0"_s, QString(), QString()};
    QTest::newRow("the word at the end of a count")
        << u"100"_s << QAccessible::WordBoundary << 3 << QStringList{QString(), u"100"_s, QString()};
    QTest::newRow("words with blanks")
        << u" 12 "_s << QAccessible::WordBoundary << 2 << QStringList{u" "_s, u"12 "_s, QString()};
    QTest::newRow("full-width digits, one word")
        << u"１００"_s << QAccessible::WordBoundary << 1 << QStringList{QString(), u"１００"_s, QString()};
    QTest::newRow("the line is the text") << u"32767"_s << QAccessible::LineBoundary << 5
                                          << QStringList{QString(), u"32767"_s, QString()};
    QTest::newRow("empty") << QString() << QAccessible::WordBoundary << 0 << QStringList{QString(), QString(), QString()};
}

void TestControls::textBoxReadsByPieces()
{
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    QFETCH(QStringList, beforeAtAfter);

    QLineEdit box(text);
    QAccessibleTextInterface *accessibleText = textOf(box);
    const QStringList read = {ask(accessibleText, Side::Before, offset, boundary).text,
                              ask(accessibleText, Side::At, offset, boundary).text,
                              ask(accessibleText, Side::After, offset, boundary).text};
    QCOMPARE(read, beforeAtAfter);
}

// A screen reader stops reading at the end of a run of attributes, so one of no
// length would cut the count short.
void TestControls::textBoxAttributesCoverTheWholeText()
{
    QLineEdit box(u"1000"_s);
    QAccessibleTextInterface *accessibleText = textOf(box);
    for (int offset = 0; offset <= 4; ++offset) {
        int start = -1;
        int end = -1;
        accessibleText->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 4);
    }
}

// What a screen reader does to the box.
void TestControls::textBoxEditsAndSelects()
{
    QLineEdit box(u"100"_s);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Value), u"100"_s);

    accessible->setText(QAccessible::Value, u"250"_s);
    QCOMPARE(box.text(), u"250"_s);
    QAccessibleTextInterface *text = accessible->textInterface();
    text->setSelection(0, 1, 3);
    QCOMPARE(box.selectedText(), u"50"_s);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 3));
    text->setCursorPosition(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 0);
    accessible->editableTextInterface()->replaceText(0, 1, u"9"_s);
    QCOMPARE(box.text(), u"950"_s);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"

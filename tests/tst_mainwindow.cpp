// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardgrid/cards.h"
#include "findcontrol.h"
#include "scriptedrandom.h"
#include "windowlook.h"
#include "controls/cardlabel.h"
#include "controls/flatlabel.h"
#include "resources/fonts.h"
#include "window/mainwindow.h"
#include "controls/numberlabel.h"
#include "resources/pictures.h"
#include "window/displayconnection.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>
#include <set>

using namespace velkaro;
using namespace Qt::StringLiterals;
using Marks = std::set<int>;

// The test tables hold values of these two types in columns, and QTest stores and fetches a column
// by its metatype. The macro has to stand at global scope, so both lines come before the unnamed
// namespace opens.
Q_DECLARE_METATYPE(Marks)
Q_DECLARE_METATYPE(velkaro::Picture)

namespace {

// The caption colours are how these tests tell a card's state: yellow for a marked card, light
// grey for an unmarked one, red for the card a run has just drawn. marks() and verifyMarks()
// depend on the exact values, so a change of a card's colours has to be made here too.
const QColor Yellow(255, 255, 0);
const QColor LightGrey(0xE0, 0xE0, 0xE0);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// Records which objects announced a change of their checked state, and what
// the window told a screen reader in a notification.
class CheckedChanges
{
public:
    // One recorder can be at work at a time, since the handler finds it through a static pointer.
    // Recording begins with construction, so a test makes its recorder after the clicks that only
    // prepare the state.
    CheckedChanges()
    {
        // As when a screen reader is listening: only then are events sent.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // Set before the handler goes in, because record() uses the pointer without asking whether
        // it is null.
        s_recording = this;
        // Qt keeps a single update handler and hands back the one it replaces. While this one is
        // in place the events end here and are not passed on; the old one is kept for the
        // destructor to put back.
        m_previous = QAccessible::installUpdateHandler(&record);
    }
    ~CheckedChanges()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        // The old handler returns before the pointer is cleared, the reverse of the constructor's
        // order, so record() cannot be called with no recorder behind it.
        QAccessible::installUpdateHandler(m_previous);
        s_recording = nullptr;
    }
    // Taking empties the list, so a second call gives only what has come since the first.
    QStringList takeNames() { return std::exchange(m_names, {}); }
    QStringList takeAnnouncements() { return std::exchange(m_announcements, {}); }

private:
    // Static because Qt takes a plain function pointer, which carries no object with it. An event
    // may match neither test below and is then dropped.
    static void record(QAccessibleEvent *event)
    {
        // A notification reaches the screen reader as an object that appears with the Notification
        // role, and its sentence is that object's name. The interface is checked first, as an
        // event need not have one.
        if (event->type() == QAccessible::ObjectShow && event->accessibleInterface()
            && event->accessibleInterface()->role() == QAccessible::Notification)
            s_recording->m_announcements << event->accessibleInterface()->text(QAccessible::Name);
        // The cast holds because Qt sends StateChanged as this event class. changedStates() says
        // which states changed, not their new values, so a card that loses its mark is recorded as
        // well as one that gains it.
        if (event->type() == QAccessible::StateChanged
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
            s_recording->m_names << event->object()->objectName();
    }

    static inline CheckedChanges *s_recording = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    QStringList m_names;
    QStringList m_announcements;
};

// Both ends are included: cardNames(13, 25) gives the 13 names of the hearts' row.
QStringList cardNames(int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << u"Card(%1)"_s.arg(n);
    return names;
}

// What the screen shows of the window, in its area (by default the whole window).
QImage shownOnScreen(QWidget &window, QRect area = {})
{
    // A null rectangle has no width and no height, which is what the default argument gives; it
    // stands for the whole window.
    if (area.isNull())
        area = window.rect();
    // Reads the pixels that are there and asks for no painting, so a control that failed to
    // repaint shows up with its old look. The fixed format matters because QImage finds images of
    // different formats unequal.
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window shows once it has painted all of itself anew. The reference
// is the window's own paint on screen, not QWidget::grab(): Qt 6.8's native
// Windows style, under Wine's theme, draws the count box's frame only in part
// into a pixmap, in pieces that follow the cursor, while the screen shows it whole.
QImage freshPaintOnScreen(QWidget &window, QRect area = {})
{
    // repaint() paints before it returns, where update() would only queue the painting and the
    // grab below could still see the old pixels.
    window.repaint();
    return shownOnScreen(window, area);
}

} // namespace

// Drives the real window through its controls, found by object name, and reads the outcome back
// from captions, colours, accessible states and screen pixels. Cards are numbered by rows of 13 in
// the order spades, hearts, diamonds, clubs, with the ace first: card 14 is 1 * 13 + 1, the 2 of
// hearts. A test gets a new window and a new script of draws from init(), so no marks or results
// pass from one to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInItsInitialState();
    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void captionFontsHaveEveryCharacter_data();
    void captionFontsHaveEveryCharacter();
    void everyCountFitsTheTrialCountBox();
    void cardCaptionsSitInTheMiddle_data();
    void cardCaptionsSitInTheMiddle();
    void resultLabelColours_data();
    void resultLabelColours();
    void clicksToggleMarks_data();
    void clicksToggleMarks();
    void clicksElsewhereChangeNothing_data();
    void clicksElsewhereChangeNothing();
    void pressAndReleaseMustHitTheSameCard();
    void runButtonRunsAndPaintsEveryTrial();
    void drawnCardShowsRedOnScreen();
    void screenMatchesAFreshPaintAfterRuns();
    void inputDuringARunIsTakenOnceItEnds_data();
    void inputDuringARunIsTakenOnceItEnds();
    void enterInTheTrialCountStartsNoRun();
    void refusedCountShowsMessageAndKeepsEverything();
    void refusedCountMessageIsWhatTheAlertSays();
    void hostileTrialCounts_data();
    void hostileTrialCounts();
    void focusOrder();
    void showingAgainKeepsTheTrialCountBox();
    void resizingMovesNothing();
    void accessibleNames_data();
    void accessibleNames();
    void buttonsShowTheirPictures_data();
    void buttonsShowTheirPictures();
    void cardsAreCheckBoxesThatToggle();
    void rowAndColumnButtonsTakeCardKeys_data();
    void rowAndColumnButtonsTakeCardKeys();
    void rowAndColumnButtonsDescribeTheirKeys();
    void toggledMarksAreAnnounced_data();
    void toggledMarksAreAnnounced();
    void changesAreAnnouncedOnce_data();
    void changesAreAnnouncedOnce();
    void runsAnnounceTheirResultsOnce();
    void closingEndsTheProgram();

private:
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        return test::findControl<T>(*m_form, name);
    }
    FlatLabel *card(int n) const { return control<FlatLabel>(u"Card(%1)"_s.arg(n)); }
    // With no position given, QTest clicks the middle of the control.
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // Read through the property system, so that one helper serves labels of different classes
    // without a cast.
    QString caption(const QString &name) const { return control(name)->property("text").toString(); }
    void verifyMarks(const Marks &marked) const;
    Marks marks() const;
    void holdInput(const QString &input) const;
    QString runAndDismissMessage(const std::function<void(QMessageBox &)> &inspect = {});
    // Trials, matches and probability, in that order. Tests take the list before an action and
    // compare it afterwards to show that the results were kept.
    QStringList results() const
    {
        return {caption(u"TrialLabel"_s), caption(u"HitLabel"_s), caption(u"ProbText"_s)};
    }

    // Declared before the window, which draws from this object whenever a run starts: members are
    // destroyed in reverse order, so the source outlives its user.
    std::unique_ptr<test::ScriptedRandomSource> m_random;
    std::unique_ptr<MainWindow> m_form;
};

void TestMainWindow::init()
{
    // The script repeats when it runs out, so the outcome of a run can be worked out by hand.
    // Three trials draw 0, 14 and 51; with only card 14 marked that is one match, shown as 0.333.
    // Changing the list changes the expected numbers in many tests below.
    m_random = std::make_unique<test::ScriptedRandomSource>(QList<int>{0, 14, 51, 30});
    m_form = std::make_unique<MainWindow>(*m_random);
    m_form->show();
    // Screen grabs and queued platform input need a window that is really on the screen, which
    // show() alone does not promise.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestMainWindow::cleanup()
{
    // The window goes first, as it still refers to the random source.
    m_form.reset();
    m_random.reset();
}

Marks TestMainWindow::marks() const
{
    Marks marked;
    for (int n = 0; n < CardCount; ++n) {
        // The mark is read from the caption's colour, not from the program's grid, so this is what
        // a user would see.
        if (card(n)->foreground() == Yellow)
            marked.insert(n);
    }
    return marked;
}

// Input as the platform hands it over: queued for the event loop, which takes
// it when the window next waits. "click NAME" clicks near a control's right
// edge (in the count box, past its text); "key NAME" presses a key on the
// focused control.
void TestMainWindow::holdInput(const QString &input) const
{
    using System = QWindowSystemInterface;
    QWindow *window = m_form->windowHandle();
    // Splits at the first space only: "click Card(14)" becomes "click" and "Card(14)".
    const auto [kind, what] = std::pair(input.section(u' ', 0, 0), input.section(u' ', 1));
    if (kind == u"click") {
        QWidget *target = control(what);
        // In the count box, 33 by 21 pixels, this is the point (30, 10). The cursor then lands
        // after the text, so a 5 typed next turns "3" into "35" and not "53".
        const QPoint local = target->mapTo(m_form.get(), QPoint(target->width() - 3, target->height() / 2));
        const QPoint global = m_form->mapToGlobal(local);
        // Asynchronous delivery is the point of this helper: it is called in the middle of a run,
        // and the event must lie in the queue until the event loop next looks, where synchronous
        // delivery would hand it to the window at once.
        System::handleMouseEvent<System::AsynchronousDelivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                                QEvent::MouseButtonPress);
        // The first button argument is the state after the event, so on the release no button is
        // held, while the second still names the one that moved.
        System::handleMouseEvent<System::AsynchronousDelivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                                QEvent::MouseButtonRelease);
        return;
    }
    // Qt's own key names are parsed here, such as "Tab", "Space", "A" or "5"; only the first key
    // of the sequence is used.
    const QKeySequence sequence(what);
    const int key = sequence[0].key();
    // A text field inserts the event's text, not its key code, so the text has to be what a
    // keyboard would send. Space and Tab need their characters, since their names would otherwise
    // be typed; "A" without Shift is "a".
    const QString text = key == Qt::Key_Space ? u" "_s : key == Qt::Key_Tab ? u"\t"_s : what.toLower();
    // Both halves are needed: a push button goes down when Space is pressed and clicks when it is
    // released.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        System::handleKeyEvent<System::AsynchronousDelivery>(window, type, key, Qt::NoModifier, text);
}

void TestMainWindow::verifyMarks(const Marks &marked) const
{
    for (int n = 0; n < CardCount; ++n) {
        // All 52 cards are checked, so a mark that appeared on a card the test did not mean is
        // found as well as one that is missing.
        QCOMPARE(card(n)->foreground(), marked.count(n) ? Yellow : LightGrey);
        // What a screen reader is told has to agree with the colour, card by card; the two could
        // drift apart if a change updated only one of them.
        const QAccessible::State state = QAccessible::queryAccessibleInterface(card(n))->state();
        QVERIFY(state.checkable);
        QCOMPARE(bool(state.checked), bool(marked.count(n)));
    }
}

void TestMainWindow::startsInItsInitialState()
{
    QCOMPARE(m_form->windowTitle(), u"Velkaro"_s);
    // geometry() leaves out the frame that the window system draws, so these numbers are the place
    // and size of the window's contents.
    QCOMPARE(m_form->geometry(), QRect(24, 50, 594, 335));
    for (int n = 0; n < CardCount; ++n) {
        // The caption depends on the rank alone: card 48 is 3 * 13 + 9, and rank 9, counted from
        // the ace at 0, is the 10.
        QCOMPARE(card(n)->text(), QString::fromLatin1(RankCaptions[n % RankCount]));
        QCOMPARE(card(n)->foreground(), LightGrey);
        QCOMPARE(card(n)->background(), Black);
    }
    QCOMPARE(caption(u"TrialLabel"_s), u"0"_s);
    QCOMPARE(caption(u"HitLabel"_s), u"0"_s);
    QCOMPARE(caption(u"ProbText"_s), u"0.000"_s);
    QCOMPARE(control<QLineEdit>(u"Text1"_s)->text(), u"100"_s);
    QCOMPARE(caption(u"Label1"_s), u"試行回数"_s);
    QCOMPARE(caption(u"Label5"_s), u"試行回数"_s);
    QCOMPARE(caption(u"Label2"_s), u"合致件数"_s);
    QCOMPARE(caption(u"Label4"_s), u"確率"_s);
    QCOMPARE(caption(u"Label3"_s), u"Velkaro 1.00.0002"_s);
    QCOMPARE(control<QPushButton>(u"SSCommand1"_s)->text(), u"実\u3000\u3000\u3000\u3000\u3000行"_s);
    QVERIFY(control<QPushButton>(u"All"_s)->text().isEmpty());
    QVERIFY(control<QPushButton>(u"All"_s)->icon().isNull());
    for (const auto *button : m_form->findChildren<QPushButton *>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isFlat());
    }
}

void TestMainWindow::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    // A geometry is relative to the control's container, so the labels in the frame are measured
    // from the frame's corner and not from the window's.
    QTest::addColumn<QRect>("geometry"); // pixels, from the twips divided by 15

    const QString window = u"Form1"_s, frame = u"Frame1"_s;
    QTest::newRow("All") << u"All"_s << window << QRect(12, 8, 37, 37);
    QTest::newRow("Label1") << u"Label1"_s << window << QRect(52, 224, 53, 13);
    QTest::newRow("Text1") << u"Text1"_s << window << QRect(112, 220, 33, 21);
    QTest::newRow("SSCommand1") << u"SSCommand1"_s << window << QRect(404, 220, 169, 25);
    QTest::newRow("Frame1") << u"Frame1"_s << window << QRect(12, 252, 569, 57);
    QTest::newRow("Label5") << u"Label5"_s << frame << QRect(12, 24, 73, 17);
    QTest::newRow("TrialLabel") << u"TrialLabel"_s << frame << QRect(88, 20, 101, 21);
    QTest::newRow("Label2") << u"Label2"_s << frame << QRect(204, 24, 73, 17);
    QTest::newRow("HitLabel") << u"HitLabel"_s << frame << QRect(280, 20, 101, 21);
    QTest::newRow("Label4") << u"Label4"_s << frame << QRect(408, 24, 41, 17);
    QTest::newRow("ProbText") << u"ProbText"_s << frame << QRect(448, 20, 101, 21);
    QTest::newRow("Label3") << u"Label3"_s << window << QRect(412, 316, 177, 17);
    for (int rank = 0; rank < RankCount; ++rank) {
        const QString name = u"Number(%1)"_s.arg(rank);
        QTest::newRow(qPrintable(name)) << name << window << QRect(56 + 40 * rank, 8, 40, 40);
    }
    for (int suit = 0; suit < SuitCount; ++suit) {
        const QString name = u"Suit(%1)"_s.arg(suit);
        QTest::newRow(qPrintable(name)) << name << window << QRect(12, 48 + 40 * suit, 40, 40);
    }
    for (int n = 0; n < CardCount; ++n) {
        // Card 25 has column 12 and row 1, which puts it at (540, 96). Cards are 33 by 25 pixels
        // on a grid of 40, leaving gaps of 7 pixels between columns and 15 between rows, which
        // clicksElsewhereChangeNothing() aims at.
        const QString name = u"Card(%1)"_s.arg(n);
        QTest::newRow(qPrintable(name)) << name << window << QRect(60 + 40 * (n % 13), 56 + 40 * (n / 13), 33, 25);
    }
}

void TestMainWindow::controlsSitWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, geometry);

    QWidget *widget = control(name);
    // Checked before the geometry, whose numbers mean something only for the right container.
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
}

void TestMainWindow::captionFontsHaveEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face"); // the one asked for and shown where the tests run
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("alsoShown"); // what a run or the user may put there

    // The test machines (Linux, and Windows under Wine) lack the faces the window
    // was designed with, ＭＳ Ｐゴシック and MS UI Gothic, and have IPA's stand-ins
    // for them; shown no Japanese font, the program brings its own.
    const bool ownFaces = qEnvironmentVariableIsSet("VELKARO_TEST_NO_JAPANESE_FONT");
    // These are exact family names, compared as text below. Which pair is expected depends on the
    // variable alone, so it has to be set just where the tests run without a Japanese font.
    const QString proportional = ownFaces ? u"BIZ UDPGothic"_s : u"IPAPGothic"_s;
    const QString halfWidth = ownFaces ? u"BIZ UDGothic"_s : u"IPAGothic"_s;
    const QString digits = u"0123456789"_s;
    // Fills the first three columns and returns the row, to which the caller adds point size,
    // bold, italic and further characters, in the order the columns were added.
    auto row = [&](const char *what, const QString &name, bool gothic) -> QTestData & {
        return QTest::newRow(what) << name << (gothic ? proportional : halfWidth) << gothic;
    };
    row("run button", u"SSCommand1"_s, true) << 9.74 << true << false << QString();
    row("trials caption", u"Label5"_s, true) << 12.0 << false << false << QString();
    row("matches caption", u"Label2"_s, true) << 12.0 << false << false << QString();
    row("probability caption", u"Label4"_s, true) << 12.0 << false << false << QString();
    row("trials", u"TrialLabel"_s, true) << 14.25 << true << false << digits;
    row("matches", u"HitLabel"_s, true) << 14.25 << true << false << digits;
    row("probability", u"ProbText"_s, true) << 14.25 << true << false << digits + u'.';
    row("ten of clubs", u"Card(48)"_s, true) << 18.0 << true << true << QString();
    row("queen of hearts", u"Card(24)"_s, true) << 18.0 << true << true << QString();
    row("trial count caption", u"Label1"_s, false) << 9.0 << false << false << QString();
    // The box accepts signs and full-width digits, as the row for "３" in hostileTrialCounts_data()
    // shows, so its font must have them although the window opens with none of them.
    row("trial count box", u"Text1"_s, false) << 9.0 << false << false << digits + u"-+０１２３４５６７８９"_s;
    row("credit", u"Label3"_s, false) << 9.0 << false << false << QString();
}

void TestMainWindow::captionFontsHaveEveryCharacter()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(bool, proportional);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, alsoShown);

    QWidget *widget = control(name);
    const QFont font = widget->font();
    // A single family in the list means no second choice was named, so a font that is not
    // installed cannot hide behind another.
    QCOMPARE(font.families(), QStringList{face});
    QCOMPARE(font.pointSizeF(), pointSize);
    QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
    QCOMPARE(font.italic(), italic);

    // The face asked for, never the toolkit's own fallback (a serif, say).
    const QString resolved = QFontInfo(font).family();
    QCOMPARE(resolved, face);
    // The captions were designed in a proportional face: a fixed-pitch stand-in
    // spaces the digits apart and, in IPA's, slashes the zero.
    if (proportional) {
        // In a fixed-pitch face the narrow and the wide letter advance equally, so this comparison
        // fails for one.
        const QFontMetricsF metrics(font);
        QVERIFY2(metrics.horizontalAdvance(u'i') < metrics.horizontalAdvance(u'W'), qPrintable(resolved));
    }
    const auto *button = qobject_cast<QPushButton *>(widget);
    const auto *box = qobject_cast<QLineEdit *>(widget);
    const QString text = button ? button->text() : box ? box->text() : widget->property("text").toString();
    // A raw font is one physical font. Ordinary text drawing would quietly take a missing
    // character from some other font, and the gap would not be noticed.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QChar c : text + alsoShown)
        QVERIFY2(raw.supportsCharacter(c), qPrintable(u"%1 lacks %2"_s.arg(resolved, c)));
}

void TestMainWindow::everyCountFitsTheTrialCountBox()
{
    auto *box = control<QLineEdit>(u"Text1"_s);
    const QFontMetrics metrics(box->font());
    QString widest;
    // All counts are measured because the largest number need not be the widest: that depends on
    // the digits' shapes. Only a strictly wider text replaces the one held, so where all digits
    // are equally wide the result is "10000", the first with five.
    for (int count = 0; count <= 32767; ++count) {
        const QString text = QString::number(count);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    box->setText(widest);

    // A text that does not fit scrolls to keep the cursor in view, so the box
    // looks different with the cursor at either end.
    const QRect boxInWindow(box->mapTo(m_form.get(), QPoint()), box->size());
    box->setCursorPosition(0);
    const QImage cursorAtStart = freshPaintOnScreen(*m_form, boxInWindow);
    box->setCursorPosition(int(widest.size()));
    const QImage cursorAtEnd = freshPaintOnScreen(*m_form, boxInWindow);
    QVERIFY2(cursorAtStart == cursorAtEnd, qPrintable(u"%1 scrolls"_s.arg(widest)));
    // Shows that the text fits the designed size, and not that the box grew to take it.
    QCOMPARE(box->geometry(), QRect(112, 220, 33, 21));
}

void TestMainWindow::cardCaptionsSitInTheMiddle_data()
{
    QTest::addColumn<int>("rank");
    for (int rank = 0; rank < RankCount; ++rank)
        QTest::addRow("%s", qPrintable(QString::fromLatin1(RankCaptions[rank]))) << rank;
}

// The captions are slanted, and their ink, not their advance, is what the eye
// centres: a wide one such as "10" must not run into its card's edge either.
void TestMainWindow::cardCaptionsSitInTheMiddle()
{
    QFETCH(int, rank);
    // Ranks 0 to 12 are also the numbers of the cards in the first row, so the rank serves as the
    // card number.
    FlatLabel *label = card(rank);
    const QImage look = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A column counts as inked when a single pixel differs from the background, so the faint edge
    // pixels of smoothed text belong to the caption too.
    const auto inked = [&](int x) {
        for (int y = 0; y < look.height(); ++y)
            if (look.pixelColor(x, y).rgb() != label->background().rgb())
                return true;
        return false;
    };
    int left = 0;
    while (left < look.width() && !inked(left))
        ++left;
    // Counted from the right edge inwards, so that both margins are numbers of empty columns and
    // can be compared directly.
    int right = 0;
    while (right < look.width() && !inked(look.width() - 1 - right))
        ++right;
    const QString margins = u"margins %1 and %2"_s.arg(left).arg(right);
    QVERIFY2(left > 0 && right > 0, qPrintable(margins));
    // Allows for an odd remainder and for rounding of the slant. Ink 13 pixels wide on a card of
    // 33 leaves 20 columns: 9 and 11 pass, 8 and 12 do not.
    QVERIFY2(qAbs(left - right) <= 2, qPrintable(margins));
}

void TestMainWindow::resultLabelColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");

    QTest::newRow("trials") << u"TrialLabel"_s << QColor(0x80, 0xFF, 0xFF) << Black;
    QTest::newRow("matches") << u"HitLabel"_s << QColor(0x80, 0xFF, 0xFF) << Black;
    QTest::newRow("probability") << u"ProbText"_s << QColor(0xFF, 0xC0, 0x80) << Black;
    // This label has no colour of its own behind it, so the expected one is read from the palette
    // in force where the test runs.
    QTest::newRow("credit") << u"Label3"_s << QColor(0, 0, 0x80) << QApplication::palette().color(QPalette::Window);
}

void TestMainWindow::resultLabelColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);

    // findChild() gives null when the named control is of another class, so the comparisons below
    // use the number label where there is one and the flat label otherwise.
    const auto *number = m_form->findChild<NumberLabel *>(name);
    const auto *flat = m_form->findChild<FlatLabel *>(name);
    QCOMPARE(number ? number->foreground() : flat->foreground(), foreground);
    QCOMPARE(number ? number->background() : flat->background(), background);
}

void TestMainWindow::clicksToggleMarks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Marks>("marked");

    QTest::newRow("first rank") << QStringList{u"Number(0)"_s} << Marks{0, 13, 26, 39};
    QTest::newRow("rank twice") << QStringList{u"Number(0)"_s, u"Number(0)"_s} << Marks{};
    QTest::newRow("clubs") << QStringList{u"Suit(3)"_s}
                           << Marks{39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
    QTest::newRow("king of clubs") << QStringList{u"Card(51)"_s} << Marks{51};
    // A column's button turns each of its marks round and does not simply set them: card 0 was
    // marked and loses its mark, while 13, 26 and 39 gain theirs.
    QTest::newRow("rank over a marked card") << QStringList{u"Card(0)"_s, u"Number(0)"_s} << Marks{13, 26, 39};
    // The 13 spades lose their marks and the other 39 cards, 13 to 51, gain them. The lambda is
    // called on the spot to build that set.
    QTest::newRow("spades then all") << QStringList{u"Suit(0)"_s, u"All"_s} << [] {
        Marks m;
        for (int n = 13; n < CardCount; ++n)
            m.insert(n);
        return m;
    }();
}

void TestMainWindow::clicksToggleMarks()
{
    QFETCH(QStringList, clicks);
    QFETCH(Marks, marked);

    for (const QString &name : clicks)
        click(name);
    verifyMarks(marked);
}

void TestMainWindow::clicksElsewhereChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position"); // in the window; null: the middle of the control

    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "TrialLabel", "HitLabel", "ProbText",
                             "Frame1"})
        QTest::newRow(name) << QString::fromLatin1(name) << QPoint();
    QTest::newRow("window background") << QString() << QPoint(300, 200);
    // Card 0 covers x from 60 to 92 and card 1 starts at 100, so 96 lies between them, at a height
    // both cards share.
    QTest::newRow("gap between two cards") << QString() << QPoint(96, 60);
    // The first row of cards ends at y = 80 and the second starts at 96, so 84 lies between them.
    QTest::newRow("gap between two rows") << QString() << QPoint(70, 84);
}

void TestMainWindow::clicksElsewhereChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);

    // One mark is set beforehand, so that a stray click that clears marks is noticed as well as
    // one that sets them.
    click(u"Card(5)"_s);
    QWidget *target = name.isEmpty() ? m_form.get() : control(name);
    QTest::mouseClick(target, Qt::LeftButton, {}, name.isEmpty() ? position : target->rect().center());
    QTest::mouseDClick(target, Qt::LeftButton, {}, name.isEmpty() ? position : target->rect().center());
    verifyMarks({5});
    QCOMPARE(caption(u"TrialLabel"_s), u"0"_s);
}

void TestMainWindow::pressAndReleaseMustHitTheSameCard()
{
    FlatLabel *first = card(0);
    QTest::mousePress(first, Qt::LeftButton);
    // The position is given in the first card's own coordinates: the middle of card 1 at (116,
    // 68), less card 0's corner at (60, 56), is (56, 12), beyond the first card's width of 33.
    QTest::mouseRelease(first, Qt::LeftButton, {}, card(1)->geometry().center() - first->pos());
    verifyMarks({});
}

void TestMainWindow::runButtonRunsAndPaintsEveryTrial()
{
    click(u"Card(14)"_s);
    control<QLineEdit>(u"Text1"_s)->setText(u"3"_s);

    // Before each draw the results of the trial before are on screen, as a
    // fresh paint of the controls shows them.
    QStringList shownBetweenTrials;
    // The callback gets the number of draws already made. In a run of 3 it is called with 0, 1 and
    // 2; at 0 there is no result to look at yet, so the captions "1" and "2" are collected. The
    // third result has no draw after it and is checked once the run is over.
    m_random->beforeEachDraw([&](qsizetype taken) {
        if (taken > 0 && test::showsResultsAsPainted(shownOnScreen(*m_form), *m_form))
            shownBetweenTrials << caption(u"TrialLabel"_s);
    });
    click(u"SSCommand1"_s);
    // The callback refers to local variables of this test, so it is taken out before they go, here
    // and in the other tests that set one.
    m_random->beforeEachDraw({});

    QCOMPARE(shownBetweenTrials, (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(caption(u"TrialLabel"_s), u"3"_s);
    QCOMPARE(caption(u"HitLabel"_s), u"1"_s);
    QCOMPARE(caption(u"ProbText"_s), u"0.333"_s);
    verifyMarks({14});
    QCOMPARE(m_random->taken(), 3);
}

void TestMainWindow::drawnCardShowsRedOnScreen()
{
    // The scripted draws are 0, 14, 51, 30; the hearts are marked, so 14 is yellow.
    click(u"Suit(1)"_s);
    control<QLineEdit>(u"Text1"_s)->setText(u"4"_s);
    QList<QImage> betweenTrials;
    m_random->beforeEachDraw([this, &betweenTrials](qsizetype taken) {
        if (taken > 0)
            betweenTrials << shownOnScreen(*m_form);
    });
    click(u"SSCommand1"_s);
    m_random->beforeEachDraw({});

    const QList<int> drawn = {0, 14, 51};
    // Four trials give three pictures, after the draws of 0, 14 and 51. No draw follows the
    // fourth, so card 30 is not among them; the run needs one trial more than the cards to be
    // seen.
    QCOMPARE(betweenTrials.size(), drawn.size());
    // Exactly one red card is expected in each picture, so this also shows that the card drawn
    // before went back to its own colour.
    for (qsizetype trial = 0; trial < drawn.size(); ++trial)
        QCOMPARE(test::cardsShowing(betweenTrials[trial], *m_form, Red), QList<int>{drawn[trial]});
    // Card 13 is marked but not drawn, so the red of another card must leave its yellow alone.
    QVERIFY(test::shows(betweenTrials[0], card(13)->geometry(), Yellow));
}

void TestMainWindow::screenMatchesAFreshPaintAfterRuns()
{
    // Partial repaints must add up to what a full paint shows, pixel for pixel.
    click(u"Suit(2)"_s);
    // The counts get shorter and then longer: going from "100" to "7" leaves digits on the screen
    // unless the label clears the area they took.
    for (const QString &count : {u"100"_s, u"7"_s, u"1000"_s}) {
        control<QLineEdit>(u"Text1"_s)->setText(count);
        click(u"SSCommand1"_s);
        QApplication::processEvents();
        QCOMPARE(shownOnScreen(*m_form), freshPaintOnScreen(*m_form));
    }
}

// What a pupil does while a run paints waits, as the platform holds it, and is
// taken once the run has ended, in the order it came: the run counts with the
// marks it started with, and nothing is lost.
void TestMainWindow::inputDuringARunIsTakenOnceItEnds_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<Marks>("marked");
    QTest::addColumn<QString>("countText");
    // All draws made by the end: 3 when the input starts no run, 6 when it starts a second run of
    // 3.
    QTest::addColumn<qsizetype>("draws");

    // The scripted draws are 0, 14, 51, 30, over and over; a run is of 3.
    QTest::newRow("a card clicked") << QStringList{u"click Card(14)"_s} << Marks{14} << u"3"_s << qsizetype(3);
    QTest::newRow("a row button clicked")
        << QStringList{u"click Suit(3)"_s} << Marks{39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51} << u"3"_s
        << qsizetype(3);
    // The run button has the focus, and the next stop after it is the spades' button, where the A
    // key marks card 0.
    QTest::newRow("Tab, then a card's key on a row button")
        << QStringList{u"key Tab"_s, u"key A"_s} << Marks{0} << u"3"_s << qsizetype(3);
    QTest::newRow("実行 clicked again") << QStringList{u"click SSCommand1"_s} << Marks{} << u"3"_s << qsizetype(6);
    QTest::newRow("Space on 実行") << QStringList{u"key Space"_s} << Marks{} << u"3"_s << qsizetype(6);
    // The click moves the focus into the box, so the order of the two inputs matters: the key goes
    // wherever the focus is when it is taken.
    QTest::newRow("a digit typed into the count box")
        << QStringList{u"click Text1"_s, u"key 5"_s} << Marks{} << u"35"_s << qsizetype(3);
    QTest::newRow("a card, then 実行: the second run counts it")
        << QStringList{u"click Card(14)"_s, u"click SSCommand1"_s} << Marks{14} << u"3"_s << qsizetype(6);
}

void TestMainWindow::inputDuringARunIsTakenOnceItEnds()
{
    QFETCH(QStringList, input);
    QFETCH(Marks, marked);
    QFETCH(QString, countText);
    QFETCH(qsizetype, draws);

    m_form->activateWindow();
    // Key events go to the focused control of the active window; without the wait they could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *text1 = control<QLineEdit>(u"Text1"_s);
    text1->setText(u"3"_s);
    control(u"SSCommand1"_s)->setFocus();
    QList<Marks> marksDuringRun;
    m_random->beforeEachDraw([&](qsizetype taken) {
        // Before the second draw the run is under way and not yet over. The test for equality
        // makes the input go in just once.
        if (taken == 1) {
            for (const QString &held : std::as_const(input))
                holdInput(held);
        }
        // Read on each draw, so a click that was let through in the middle of the run would show
        // as a mark in one of the last two sets, or in the marks that follow.
        marksDuringRun << marks();
    });
    click(u"SSCommand1"_s);
    m_random->beforeEachDraw({});

    QCOMPARE(marksDuringRun, QList<Marks>(3, Marks{}));
    // No event loop has run since the click returned, so the held input is still waiting and these
    // are the first run's results.
    QCOMPARE(results(), (QStringList{u"3"_s, u"0"_s, u"0.000"_s}));
    // QTRY_COMPARE runs the event loop while it waits, and that is what lets the held input
    // through. Everything about the first run has to be checked before this line.
    QTRY_COMPARE(m_random->taken(), draws);
    QTRY_COMPARE(text1->text(), countText);
    QTRY_COMPARE(marks(), marked);
    verifyMarks(marked);
    // A second run drew 30, 0, 14: with the card its input marked, one of them matches.
    if (draws == 6)
        QCOMPARE(caption(u"HitLabel"_s), marked.count(14) ? u"1"_s : u"0"_s);
}

void TestMainWindow::enterInTheTrialCountStartsNoRun()
{
    auto *text1 = control<QLineEdit>(u"Text1"_s);
    text1->setFocus();
    QTest::keyClicks(text1, u"5"_s);
    QTest::keyClick(text1, Qt::Key_Return);
    // Shows that typing did reach the box, so the missing run below is not owed to lost keys.
    QCOMPARE(text1->text(), u"1005"_s);
    QCOMPARE(caption(u"TrialLabel"_s), u"0"_s);
    QCOMPARE(m_random->taken(), 0);
}

// Clicks the run button; returns the text of the message box it brought up,
// after handing the box to inspect and dismissing it, or nothing when no box came.
QString TestMainWindow::runAndDismissMessage(const std::function<void(QMessageBox &)> &inspect)
{
    QString shown;
    // Queued before the click, because a modal message box runs its own event loop and the click
    // does not return until somebody dismisses it. The timer then fires inside that loop.
    QTimer::singleShot(0, this, [&shown, &inspect] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            // The inspector gets the box while it is still open; whatever it needs later it must
            // copy out.
            if (inspect)
                inspect(*box);
            box->accept();
        }
    });
    click(u"SSCommand1"_s);
    // When no box came, the timer has not fired yet. It does so here, finds nothing, and leaves
    // the text empty; it must not stay queued, as it refers to local variables.
    QApplication::processEvents();
    return shown;
}

void TestMainWindow::refusedCountShowsMessageAndKeepsEverything()
{
    click(u"Suit(1)"_s);
    click(u"SSCommand1"_s); // 100 trials leave results to keep
    // The script holds one heart in four draws, so 100 trials leave 25 matches and 0.250. These
    // differ from the window's first values, so a reset would be seen as clearly as a new run.
    const QStringList before = results();
    control<QLineEdit>(u"Text1"_s)->setText(u"12abc"_s);

    const QString shown = runAndDismissMessage();

    // The message has to quote the refused text and name the largest count allowed.
    QVERIFY2(shown.contains(u"「12abc」") && shown.contains(u"32767"), qPrintable(shown));
    QCOMPARE(results(), before);
    QCOMPARE(control<QLineEdit>(u"Text1"_s)->text(), u"12abc"_s);
    verifyMarks({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    QVERIFY(m_form->isVisible());
}

// A screen reader speaks an alert's texts that cannot take the focus, and
// passes over the others as the controls that it reads when they get it (Orca
// 51 does); the message must be one that cannot.
void TestMainWindow::refusedCountMessageIsWhatTheAlertSays()
{
    control<QLineEdit>(u"Text1"_s)->setText(u"abc"_s);
    QAccessible::Role role = QAccessible::NoRole;
    QStringList focusableTexts;
    QStringList texts;
    const QString shown = runAndDismissMessage([&](QMessageBox &box) {
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(&box);
        role = alert->role();
        // A std::function and not a plain lambda, because the visit calls itself for the levels
        // below.
        std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                // Hidden labels are passed over, since they are not spoken.
                if (child->role() == QAccessible::StaticText && !child->state().invisible) {
                    texts << child->text(QAccessible::Name);
                    if (child->state().focusable)
                        focusableTexts << child->text(QAccessible::Name);
                }
                // Done for children of all roles, as a text may sit inside a container that is no
                // text itself.
                visit(child);
            }
        };
        visit(alert);
    });

    QCOMPARE(role, QAccessible::AlertMessage);
    // Without this the empty list expected below would also come from a box whose message was not
    // found at all.
    QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));
    QCOMPARE(focusableTexts, QStringList());
}

void TestMainWindow::hostileTrialCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("trials"); // -1: refused with a message

    // Tries the length as well as the value: the message quotes the text, and its size is limited
    // below.
    QTest::newRow("a hundred thousand digits") << QString(100000, u'9') << false << -1;
    QTest::newRow("arabic-indic digits") << u"\u0661\u0660\u0660"_s << false << -1;
    QTest::newRow("devanagari digits") << u"\u0967\u0966"_s << false << -1;
    QTest::newRow("bell inside") << u"1\a0"_s << false << -1;
    QTest::newRow("right-to-left override") << u"\u202E100"_s << false << -1;
    QTest::newRow("right-to-left mark") << u"\u200F5"_s << false << -1;
    QTest::newRow("zero-width space inside") << u"1\u200B0"_s << false << -1;
    QTest::newRow("lone minus") << u"-"_s << false << -1;
    QTest::newRow("lone full-width plus") << u"＋"_s << false << -1;
    QTest::newRow("full-width digits") << u"３"_s << false << 3;
    QTest::newRow("tabs around") << u"\t4\t"_s << false << 4;
    // A line break at the end counts as surrounding space and is accepted; in the next row it
    // stands between two digits and the count is refused.
    QTest::newRow("pasted with a line break") << u"6\n"_s << true << 6;
    QTest::newRow("pasted lines") << u"6\n7"_s << true << -1;
}

void TestMainWindow::hostileTrialCounts()
{
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(int, trials);

    click(u"Card(7)"_s);
    click(u"Suit(3)"_s);
    // None of the accepted rows asks for 2 trials, so the trial count shows whether a new run took
    // place or the old result was left standing.
    control<QLineEdit>(u"Text1"_s)->setText(u"2"_s);
    click(u"SSCommand1"_s);
    const QStringList before = results();

    auto *text1 = control<QLineEdit>(u"Text1"_s);
    if (paste) {
        // Pasting inserts at the cursor, so the old count would otherwise become part of the new
        // one.
        text1->clear();
        QApplication::clipboard()->setText(text);
        text1->paste();
    } else {
        text1->setText(text);
    }
    // Read back from the box, which may already have altered the text: QLineEdit cuts at its
    // maximum length, so the hundred thousand digits do not all arrive. The check at the end
    // compares with what the box really held.
    const QString entered = text1->text();
    const QString shown = runAndDismissMessage();

    if (trials < 0) {
        QVERIFY2(!shown.isEmpty(), "no message for a refused count");
        // Keeps a very long count from being quoted in full and making a message box larger than
        // the screen.
        QVERIFY2(shown.size() < 200, qPrintable(shown));
        QCOMPARE(results(), before);
    } else {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(caption(u"TrialLabel"_s), QString::number(trials));
    }
    QCOMPARE(text1->text(), entered);
    verifyMarks({7, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51});
    QVERIFY(m_form->isVisible());
}

void TestMainWindow::focusOrder()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), control(u"Suit(0)"_s));

    QStringList expected;
    for (int suit = 1; suit < SuitCount; ++suit)
        expected << u"Suit(%1)"_s.arg(suit);
    for (int rank = 0; rank < RankCount; ++rank)
        expected << u"Number(%1)"_s.arg(rank);
    // Twenty steps in all: three suits, thirteen ranks, these three controls and the way back to
    // the start. The cards are not among the stops, because they take no focus.
    expected << u"All"_s << u"Text1"_s << u"SSCommand1"_s << u"Suit(0)"_s;
    for (const QString &name : std::as_const(expected)) {
        // The focused control is asked for anew on each step, so the key goes to where the one
        // before it led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

// The box is made when the window is first shown; a later show must neither
// make a second one nor lose what was typed.
void TestMainWindow::showingAgainKeepsTheTrialCountBox()
{
    auto *box = control<QLineEdit>(u"Text1"_s);
    box->setText(u"777"_s);
    m_form->hide();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->findChildren<QLineEdit *>().size(), 1);
    // Compares pointers: the same object has to be there, not a new box that was given the old
    // text.
    QCOMPARE(control<QLineEdit>(u"Text1"_s), box);
    QCOMPARE(box->text(), u"777"_s);
    QVERIFY(box->isVisible());
}

void TestMainWindow::resizingMovesNothing()
{
    const QRect cardPlace = card(51)->geometry();
    const QRect framePlace = control(u"Frame1"_s)->geometry();
    // Smaller than the window's contents, so card 51, at (540, 176), ends up outside. A layout
    // that adapted to the size would have to move it.
    m_form->resize(300, 150);
    QApplication::processEvents();
    QCOMPARE(card(51)->geometry(), cardPlace);
    QCOMPARE(control(u"Frame1"_s)->geometry(), framePlace);
}

void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("spade button") << u"Suit(0)"_s << u"スペードの行の印を反転"_s;
    QTest::newRow("club button") << u"Suit(3)"_s << u"クラブの行の印を反転"_s;
    // Ranks count from the ace at 0, so 10 is the jack.
    QTest::newRow("rank button") << u"Number(10)"_s << u"J の列の印を反転"_s;
    QTest::newRow("all button") << u"All"_s << u"すべての印を反転"_s;
    QTest::newRow("run button") << u"SSCommand1"_s << u"実\u3000\u3000\u3000\u3000\u3000行"_s;
    QTest::newRow("card") << u"Card(25)"_s << u"ハートのK"_s;
    // A label has no separate name; a screen reader hears the value it shows at the moment.
    QTest::newRow("result label") << u"ProbText"_s << u"0.000"_s;
    QTest::newRow("caption label") << u"Label2"_s << u"合致件数"_s;
    QTest::newRow("trial count box") << u"Text1"_s << u"試行回数"_s;
}

void TestMainWindow::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void TestMainWindow::buttonsShowTheirPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Picture>("picture");

    QTest::newRow("spades") << u"Suit(0)"_s << Picture::Spade;
    QTest::newRow("hearts") << u"Suit(1)"_s << Picture::Heart;
    QTest::newRow("diamonds") << u"Suit(2)"_s << Picture::Diamond;
    QTest::newRow("clubs") << u"Suit(3)"_s << Picture::Club;
    for (int rank = 0; rank < RankCount; ++rank) {
        const QString name = u"Number(%1)"_s.arg(rank);
        QTest::newRow(qPrintable(name)) << name << Picture::DownArrow;
    }
}

void TestMainWindow::buttonsShowTheirPictures()
{
    QFETCH(QString, name);
    QFETCH(Picture, picture);

    const auto *button = control<QPushButton>(name);
    QCOMPARE(button->iconSize(), QSize(32, 32));
    // Both pictures are brought to one format before they are compared, since the comparison is
    // exact, transparency included.
    const QImage shown = button->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, pictureImage(picture, 32).convertToFormat(QImage::Format_ARGB32));
}

void TestMainWindow::cardsAreCheckBoxesThatToggle()
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(card(25));
    QCOMPARE(accessible->role(), QAccessible::CheckBox);
    QVERIFY(!card(25)->focusPolicy());
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(),
             (QStringList{QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}));
    // The two actions have the same effect, so the toggle marks the card and the press that
    // follows takes the mark away again.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    verifyMarks({25});
    // A screen reader's own click presses: once, wherever the pointer is.
    actions->doAction(QAccessibleActionInterface::pressAction());
    verifyMarks({});
}

void TestMainWindow::rowAndColumnButtonsTakeCardKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<Marks>("marked");

    // The button gives the row and the key the rank: 1 * 13 + 4 is 17. On a column's button it is
    // the other way round, so H on the button of the 3 gives 13 + 2, card 15.
    QTest::newRow("hearts, 5") << u"Suit(1)"_s << QKeyCombination(Qt::Key_5) << Marks{17};
    QTest::newRow("spades, A") << u"Suit(0)"_s << QKeyCombination(Qt::Key_A) << Marks{0};
    QTest::newRow("spades, 0 for 10") << u"Suit(0)"_s << QKeyCombination(Qt::Key_0) << Marks{9};
    QTest::newRow("clubs, 1 for 10") << u"Suit(3)"_s << QKeyCombination(Qt::Key_1) << Marks{48};
    QTest::newRow("diamonds, K with Shift") << u"Suit(2)"_s << QKeyCombination(Qt::ShiftModifier, Qt::Key_K)
                                            << Marks{38};
    QTest::newRow("3, hearts") << u"Number(2)"_s << QKeyCombination(Qt::Key_H) << Marks{15};
    QTest::newRow("K, clubs") << u"Number(12)"_s << QKeyCombination(Qt::Key_C) << Marks{51};
    // A button takes only the keys of the other direction: its own row or column is already
    // settled, and a suit key says nothing new there.
    QTest::newRow("a suit key on a row button") << u"Suit(0)"_s << QKeyCombination(Qt::Key_S) << Marks{};
    QTest::newRow("a rank key on a column button") << u"Number(0)"_s << QKeyCombination(Qt::Key_A) << Marks{};
    // Ctrl turns the key away, where Shift in the row for the king is let through.
    QTest::newRow("with Ctrl, no card") << u"Suit(1)"_s << QKeyCombination(Qt::ControlModifier, Qt::Key_5) << Marks{};
    QTest::newRow("all button, no card") << u"All"_s << QKeyCombination(Qt::Key_5) << Marks{};
}

// The cards take no focus; their row's and column's buttons reach them.
void TestMainWindow::rowAndColumnButtonsTakeCardKeys()
{
    QFETCH(QString, button);
    QFETCH(QKeyCombination, key);
    QFETCH(Marks, marked);

    QWidget *target = control(button);
    target->setFocus();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    verifyMarks(marked);
    // The focus stays on the button, so that several cards of one row can be marked one after
    // another.
    QCOMPARE(QApplication::focusWidget(), target);
    // The same key again takes the mark away.
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    verifyMarks({});
}

void TestMainWindow::rowAndColumnButtonsDescribeTheirKeys()
{
    QCOMPARE(control(u"Suit(1)"_s)->accessibleDescription(),
             u"A、2～9、10 は 1 か 0、J、Q、K のキーでハートのその札の印を反転"_s);
    QCOMPARE(control(u"Number(2)"_s)->accessibleDescription(), u"S、H、D、C のキーでそのスートの 3 の印を反転"_s);
}

void TestMainWindow::toggledMarksAreAnnounced_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("suit") << QStringList() << u"Suit(1)"_s << cardNames(13, 25);
    QTest::newRow("rank") << QStringList() << u"Number(12)"_s
                          << QStringList{u"Card(12)"_s, u"Card(25)"_s, u"Card(38)"_s, u"Card(51)"_s};
    QTest::newRow("card") << QStringList() << u"Card(7)"_s << QStringList{u"Card(7)"_s};
    // All 52 are expected although 13 of them lose their marks, because the change is what is
    // announced.
    QTest::newRow("all over a marked suit") << QStringList{u"Suit(0)"_s} << u"All"_s << cardNames(0, 51);
    // A run recolours the cards it draws but changes no marks, so nothing may be announced.
    QTest::newRow("run") << QStringList{u"Suit(3)"_s} << u"SSCommand1"_s << QStringList();
}

void TestMainWindow::toggledMarksAreAnnounced()
{
    QFETCH(QStringList, before);
    QFETCH(QString, click);
    QFETCH(QStringList, announced);

    for (const QString &name : before)
        this->click(name);
    // Made after the preparing clicks, whose announcements would otherwise be counted.
    CheckedChanges changes;
    this->click(click);
    QStringList names = changes.takeNames();
    // The order of the announcements is left open, so both lists are sorted. Sorting keeps
    // duplicates, and a card announced twice still fails.
    names.sort();
    announced.sort();
    QCOMPARE(names, announced);
}

void TestMainWindow::changesAreAnnouncedOnce_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key"); // empty: a click; "press": the accessible press action
    QTest::addColumn<QString>("announced");

    QTest::newRow("a row") << QStringList() << u"Suit(1)"_s << QString() << u"ハートの行、13 枚のうち 13 枚に印"_s;
    QTest::newRow("a row again") << QStringList{u"Suit(1)"_s} << u"Suit(1)"_s << QString()
                                 << u"ハートの行、13 枚のうち 0 枚に印"_s;
    // Card 15 was marked with the hearts and loses its mark, while the other three cards of the
    // column gain theirs, hence 3 of 4.
    QTest::newRow("a column across a marked row") << QStringList{u"Suit(1)"_s} << u"Number(2)"_s << QString()
                                                  << u"3 の列、4 枚のうち 3 枚に印"_s;
    QTest::newRow("all") << QStringList{u"Card(0)"_s} << u"All"_s << QString() << u"すべて、52 枚のうち 51 枚に印"_s;
    QTest::newRow("a card clicked") << QStringList() << u"Card(17)"_s << QString() << u"ハートの5 に印"_s;
    QTest::newRow("a card unmarked") << QStringList{u"Card(17)"_s} << u"Card(17)"_s << QString()
                                     << u"ハートの5 の印なし"_s;
    QTest::newRow("a card by its row's key") << QStringList() << u"Suit(1)"_s << u"5"_s << u"ハートの5 に印"_s;
    QTest::newRow("a card by its column's key") << QStringList() << u"Number(9)"_s << u"D"_s << u"ダイヤの10 に印"_s;
    QTest::newRow("a card pressed by a screen reader") << QStringList() << u"Card(51)"_s << u"press"_s
                                                       << u"クラブのK に印"_s;
}

// One sentence per change, for the control that has the focus has nothing to
// say of the cards it changed.
void TestMainWindow::changesAreAnnouncedOnce()
{
    QFETCH(QStringList, before);
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, announced);

    for (const QString &name : before)
        click(name);
    CheckedChanges heard;
    // The fetched column hides the member function of the same name, so the call goes through
    // this.
    QWidget *target = this->control(control);
    if (key.isEmpty()) {
        click(control);
    } else if (key == u"press"_s) {
        // Goes through the accessible interface with no mouse event, as a screen reader does it.
        QAccessible::queryAccessibleInterface(target)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    } else {
        target->setFocus();
        QTest::keyClicks(target, key);
    }
    // The list must hold just this sentence, so a second announcement fails as much as a wrong
    // one.
    QCOMPARE(heard.takeAnnouncements(), QStringList{announced});
}

// Nothing while the run goes on, its results once at its end, and nothing for a
// refused count but its message box.
void TestMainWindow::runsAnnounceTheirResultsOnce()
{
    click(u"Card(14)"_s);
    control<QLineEdit>(u"Text1"_s)->setText(u"3"_s);
    CheckedChanges heard;
    QStringList heardDuringRun;
    // Taking the announcements before each draw moves any that came too early into the list for
    // the run, so only those made after the last draw are left for the check at the end.
    m_random->beforeEachDraw([&](qsizetype) { heardDuringRun << heard.takeAnnouncements(); });
    click(u"SSCommand1"_s);
    m_random->beforeEachDraw({});
    QCOMPARE(heardDuringRun, QStringList());
    QCOMPARE(heard.takeAnnouncements(), QStringList{u"試行回数 3 合致件数 1 確率 0.333"_s});

    control<QLineEdit>(u"Text1"_s)->setText(u"abc"_s);
    QVERIFY(!runAndDismissMessage().isEmpty());
    QCOMPARE(heard.takeAnnouncements(), QStringList());
}

void TestMainWindow::closingEndsTheProgram()
{
    // A timer of 0 waits for an event loop, so the window closes only after exec() below has
    // started. Closed before that, it could not end the loop.
    QTimer::singleShot(0, m_form.get(), &QWidget::close);
    // Returns once the last window has closed, which is Qt's default; if the window's closing did
    // not end the program, the test would hang here.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

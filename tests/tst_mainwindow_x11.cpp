// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What only a real X server shows: the hints the window manager gets, the
// icon's images, where the client area lands on the screen, and that every trial
// of a run reaches the server, set up for runs as the program is.
#include "scriptedrandom.h"
#include "window/mainwindow.h"
#include "window/displayconnection.h"
#include "windowlook.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QTest>

using namespace velkaro;
using namespace Qt::StringLiterals;

namespace {

// Runs a tool to its end and returns its standard output, decoded with the local encoding. A tool
// that does not start, needs more than ten seconds or exits non-zero ends the test program through
// qFatal, so callers parse the text without checking for failure.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Reads the pattern's first capture group as an integer, so the pattern must have one. Base 0
// follows the prefix: "24" and "0x18" both give 24. No match is fatal.
int field(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        qFatal("no %s in %s", qPrintable(pattern), qPrintable(text));
    return match.captured(1).toInt(nullptr, 0);
}

// Motif window-manager hints: which functions and decorations the frame offers.
enum : unsigned {
    // The two sets overlap in value, so each belongs only with its own hint word: 8 is minimise
    // among functions but the title among decorations.
    FunctionAll = 1, FunctionResize = 2, FunctionMove = 4, FunctionMinimize = 8, FunctionMaximize = 16,
    FunctionClose = 32,
    DecorationAll = 1, DecorationTitle = 8, DecorationMenu = 16, DecorationMinimize = 32, DecorationMaximize = 64,
};

} // namespace

// The slots run in declaration order on one shared window. The first shows it and keeps its id for
// the tools, so it has to come before the others; marks set by one slot stay for the next unless
// they are toggled back.
class TestMainWindowX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameOffersNeitherMinimiseNorMaximise();
    void iconHasBothSizes();
    void clientAreaLandsWhereItBelongs();
    void everyTrialReachesTheServer();
    void serverShowsAFreshPaintAfterRuns();

private:
    // Reads the pixels the server holds, unlike m_form.grab(), which paints the widgets afresh.
    QImage onServer() const { return m_form.screen()->grabWindow(m_form.winId()).toImage(); }
    void runTrials(const QString &count);

    // Declared before the form, which is built from it, so it is constructed first and destroyed
    // last.
    test::ScriptedRandomSource m_random{{0, 14, 51, 30}};
    MainWindow m_form{m_random};
    QString m_window;
};

void TestMainWindowX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    m_form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_form));
    m_window = QString::number(m_form.winId());
}

void TestMainWindowX11::frameOffersNeitherMinimiseNorMaximise()
{
    const QString hints = run(u"xprop"_s, {u"-id"_s, m_window, u"_MOTIF_WM_HINTS"_s});
    // The first number is the flags word and is skipped; the next two are functions and
    // decorations. From "= 0x3, 0x26, 0x18" come 38 (resize, move, close) and 24 (title, menu).
    const QRegularExpressionMatch match =
        QRegularExpression(u"= (0x[0-9a-f]+|\\d+), (0x[0-9a-f]+|\\d+), (0x[0-9a-f]+|\\d+)"_s).match(hints);
    QVERIFY2(match.hasMatch(), qPrintable(hints));
    const unsigned functions = match.captured(2).toUInt(nullptr, 0);
    const unsigned decorations = match.captured(3).toUInt(nullptr, 0);

    // The All bit has to be clear too: Motif reads the other bits as exclusions when it is set,
    // which would turn the meaning of the checks below around.
    QCOMPARE(functions & (FunctionAll | FunctionMinimize | FunctionMaximize), 0u);
    QCOMPARE(functions & (FunctionResize | FunctionMove | FunctionClose),
             FunctionResize | FunctionMove | FunctionClose);
    QCOMPARE(decorations & (DecorationAll | DecorationMinimize | DecorationMaximize), 0u);
    QCOMPARE(decorations & (DecorationTitle | DecorationMenu), DecorationTitle | DecorationMenu);

    // Resizable: no fixed maximum size is asked for.
    const QString sizeHints = run(u"xprop"_s, {u"-id"_s, m_window, u"WM_NORMAL_HINTS"_s});
    QVERIFY2(!sizeHints.contains(u"maximum size: 594 by 335"), qPrintable(sizeHints));
}

void TestMainWindowX11::iconHasBothSizes()
{
    const QString icon = run(u"xprop"_s, {u"-id"_s, m_window, u"_NET_WM_ICON"_s});
    QVERIFY(icon.contains(u"Icon (16 x 16)"));
    QVERIFY(icon.contains(u"Icon (32 x 32)"));
}

void TestMainWindowX11::clientAreaLandsWhereItBelongs()
{
    const QString info = run(u"xwininfo"_s, {u"-id"_s, m_window});
    // These are root-window coordinates of the client window itself, so the frame's border and
    // title bar lie outside them.
    QCOMPARE(field(info, u"Absolute upper-left X:\\s+(\\d+)"_s), 24);
    QCOMPARE(field(info, u"Absolute upper-left Y:\\s+(\\d+)"_s), 50);
    QCOMPARE(field(info, u"Width:\\s+(\\d+)"_s), 594);
    QCOMPARE(field(info, u"Height:\\s+(\\d+)"_s), 335);
}

// The run is over when click() returns; the callers read results or remove their callback straight
// afterwards.
void TestMainWindowX11::runTrials(const QString &count)
{
    m_form.findChild<QLineEdit *>(u"Text1"_s)->setText(count);
    m_form.findChild<QPushButton *>(u"SSCommand1"_s)->click();
}

void TestMainWindowX11::everyTrialReachesTheServer()
{
    // Reading the window back from the server is a round trip, so it answers
    // only after every request sent before it: what the last repaint sent.
    // The scripted draws are 0, 14, 51, 30.
    m_form.findChild<QPushButton *>(u"Suit(1)"_s)->click();
    QList<QImage> betweenTrials;
    // The callback comes before a draw, so at 0 there is no trial to look at yet. Counts 1, 2 and
    // 3 give the images after the first three trials.
    m_random.beforeEachDraw([this, &betweenTrials](qsizetype taken) {
        if (taken % 4 > 0)
            betweenTrials << onServer();
    });
    runTrials(u"4"_s);
    // The callback refers to the local list, so it must be gone before this slot returns and the
    // next one starts runs.
    m_random.beforeEachDraw({});

    const QList<int> drawn = {0, 14, 51};
    QCOMPARE(betweenTrials.size(), drawn.size());
    // The list must hold exactly one card: the second image shows 14 alone, so the repaint that
    // took the red off card 0 has to have arrived as well.
    for (qsizetype trial = 0; trial < drawn.size(); ++trial)
        QCOMPARE(test::cardsShowing(betweenTrials[trial], m_form, Qt::red), QList<int>{drawn[trial]});
    m_form.findChild<QPushButton *>(u"Suit(1)"_s)->click();
}

void TestMainWindowX11::serverShowsAFreshPaintAfterRuns()
{
    m_form.findChild<QPushButton *>(u"Suit(2)"_s)->click();
    for (const QString &count : {u"100"_s, u"7"_s, u"1000"_s}) {
        runTrials(count);
        // Lets pending repaints happen first, so that both sides of the comparison show the
        // finished run.
        QApplication::processEvents();
        QCOMPARE(onServer().convertToFormat(QImage::Format_RGB32),
                 m_form.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

int main(int argc, char *argv[])
{
    // Has to come before QApplication, whose constructor opens the display connection.
    tuneDisplayConnection();
    QApplication app(argc, argv);
    TestMainWindowX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_x11.moc"

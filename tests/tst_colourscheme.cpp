// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The window under the desktop's colour scheme, as a real X server (or Wine's
// Windows) shows it: every picture and text against what lies behind it, by
// the contrast that WCAG 2.1 asks (3 : 1 for a graphic, 4.5 : 1 for text). The
// suite runs once per scheme; VELKARO_TEST_SCHEME=dark says that the platform
// hands the application a dark palette, and dark-hint that it tells it the
// desktop's scheme is dark, so that it cannot pass with the scheme missing.
#include "cardgrid/cards.h"
#include "findcontrol.h"
#include "scriptedrandom.h"
#include "window/lightface.h"
#include "window/mainwindow.h"
#include "windowlook.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace velkaro;
using namespace Qt::StringLiterals;

namespace {

double contrast(QRgb a, QRgb b)
{
    return contrastRatio(QColor(a), QColor(b));
}

QHash<QRgb, int> colourCounts(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    return counts;
}

QRgb mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount || (it.value() == mostCount && it.key() < most))
            std::tie(most, mostCount) = std::pair(it.key(), it.value());
    return most;
}

QString name(QRgb colour)
{
    return QColor(colour).name();
}

// Text: its ground is what most of the control shows, its ink the pixel that
// stands out most from it (the middle of a stroke, past its smoothed edge).
QString textContrast(const QImage &look, const QRect &rect, double &ratio)
{
    const QHash<QRgb, int> counts = colourCounts(look, rect);
    const QRgb ground = mostCommon(counts);
    QRgb ink = ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrast(it.key(), ground) > contrast(ink, ground))
            ink = it.key();
    ratio = contrast(ink, ground);
    return u"%1 on %2: %3 : 1"_s.arg(name(ink), name(ground)).arg(ratio, 0, 'f', 2);
}

bool darkGround(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QImage onServer(QWidget &widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestColourScheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lightPlatformFaceIsKept();
    void picturesStandOutFromTheirButtons_data();
    void picturesStandOutFromTheirButtons();
    void textsStandOutFromTheirGround_data();
    void textsStandOutFromTheirGround();
    void cardStatesStayApart();
    void refusedCountMessageIsReadable();
    void schemeChangeDuringRunChangesNothing();

private:
    template<typename Control = QWidget>
    Control *control(const QString &name) const
    {
        return test::findControl<Control>(*m_form, name);
    }
    QStringList results() const;
    void verifyLook(const QImage &look);

    QPalette m_platformPalette;
    test::ScriptedRandomSource m_random{{0, 14, 51, 30}};
    std::unique_ptr<MainWindow> m_form;
};

void TestColourScheme::initTestCase()
{
    QVERIFY2(QStringList({u"xcb"_s, u"windows"_s}).contains(QGuiApplication::platformName()),
             "the suite looks at what a real display shows");
    // A desktop portal answers after the application has started: its scheme
    // arrives then, as a change.
    const QString scheme = qEnvironmentVariable("VELKARO_TEST_SCHEME");
    if (scheme == u"dark")
        QTRY_VERIFY2_WITH_TIMEOUT(darkGround(QGuiApplication::palette()),
                                  "the platform's palette is not dark here: the suite would test nothing", 10000);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (scheme == u"dark-hint")
        QTRY_VERIFY2_WITH_TIMEOUT(QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark,
                                  "the platform's scheme is not dark here: the suite would test nothing", 10000);
#endif
    m_platformPalette = QGuiApplication::palette();
    qInfo("the platform's face: %s on %s, buttons %s; the %s style",
          qPrintable(m_platformPalette.color(QPalette::WindowText).name()),
          qPrintable(m_platformPalette.color(QPalette::Window).name()),
          qPrintable(m_platformPalette.color(QPalette::Button).name()), qPrintable(QApplication::style()->name()));
    keepLightFace();
    m_form = std::make_unique<MainWindow>(m_random);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The window looks as it always has wherever the platform's face is light.
void TestColourScheme::lightPlatformFaceIsKept()
{
    QVERIFY(isLightFace(QGuiApplication::palette()));
    if (!isLightFace(m_platformPalette))
        QSKIP("the platform's face is dark here");
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            QCOMPARE(QGuiApplication::palette().color(group, QPalette::ColorRole(role)),
                     m_platformPalette.color(group, QPalette::ColorRole(role)));
}

void TestColourScheme::picturesStandOutFromTheirButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("spade") << u"Suit(0)"_s;
    QTest::newRow("heart") << u"Suit(1)"_s;
    QTest::newRow("diamond") << u"Suit(2)"_s;
    QTest::newRow("club") << u"Suit(3)"_s;
    QTest::newRow("down arrow of A") << u"Number(0)"_s;
    QTest::newRow("down arrow of K") << u"Number(12)"_s;
}

// The face shows in a ring around the picture; the figure is the colour that
// covers most of the picture's square and shows nowhere in that ring.
void TestColourScheme::picturesStandOutFromTheirButtons()
{
    QFETCH(QString, button);
    const QImage look = onServer(*m_form);
    const QRect buttonRect = control(button)->geometry();
    const QRect picture(buttonRect.center() - QPoint(15, 15), QSize(32, 32));
    const QRect ring = picture.adjusted(-2, -2, 2, 2);

    QHash<QRgb, int> face = colourCounts(look, ring);
    QHash<QRgb, int> figure = colourCounts(look, picture);
    for (auto it = figure.cbegin(); it != figure.cend(); ++it)
        face[it.key()] -= it.value();
    face.removeIf([](const auto &entry) { return entry.value() <= 0; });
    figure.removeIf([&face](const auto &entry) { return face.contains(entry.key()); });
    QVERIFY2(!face.isEmpty() && !figure.isEmpty(), "no face or no figure");

    const QRgb ground = mostCommon(face);
    const QRgb ink = mostCommon(figure);
    const double ratio = contrast(ink, ground);
    QVERIFY2(ratio >= 3.0, qPrintable(u"%1 on %2: %3 : 1"_s.arg(name(ink), name(ground)).arg(ratio, 0, 'f', 2)));
}

void TestColourScheme::textsStandOutFromTheirGround_data()
{
    QTest::addColumn<QString>("text");
    for (const char *label : {"Label1", "Label5", "Label2", "Label4", "Label3", "Text1", "SSCommand1", "TrialLabel",
                              "HitLabel", "ProbText"})
        QTest::newRow(label) << QString::fromLatin1(label);
}

void TestColourScheme::textsStandOutFromTheirGround()
{
    QFETCH(QString, text);
    QWidget *shown = control(text);
    const QRect rect(shown->mapTo(m_form.get(), QPoint()), shown->size());
    double ratio = 0;
    const QString measured = textContrast(onServer(*m_form), rect, ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(measured));
}

// Between two trials, with the hearts marked: the first draw (the ace of
// spades, where the script starts) red, the hearts yellow, the rest light grey.
void TestColourScheme::cardStatesStayApart()
{
    control<QPushButton>(u"Suit(1)"_s)->click();
    control<QLineEdit>(u"Text1"_s)->setText(u"2"_s);
    QImage look;
    const qsizetype before = m_random.taken();
    m_random.beforeEachDraw([this, &look, before](qsizetype taken) {
        if (taken == before + 1)
            look = onServer(*m_form);
    });
    QCOMPARE(m_random.taken() % 4, 0);
    control<QPushButton>(u"SSCommand1"_s)->click();
    m_random.beforeEachDraw({});
    control<QPushButton>(u"Suit(1)"_s)->click();
    QVERIFY(!look.isNull());

    QList<int> hearts, others;
    for (int card = 1; card < CardCount; ++card)
        (card / RankCount == 1 ? hearts : others) << card;
    QCOMPARE(test::cardsShowing(look, *m_form, Qt::red), QList<int>{0});
    QCOMPARE(test::cardsShowing(look, *m_form, Qt::yellow), hearts);
    QCOMPARE(test::cardsShowing(look, *m_form, QColor(0xe0, 0xe0, 0xe0)), others);
}

void TestColourScheme::refusedCountMessageIsReadable()
{
    control<QLineEdit>(u"Text1"_s)->setText(u"abc"_s);
    QString message, button;
    double messageRatio = 0, buttonRatio = 0;
    QRgb boxGround = 0;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            const QImage look = onServer(*box);
            const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
            const QWidget *ok = box->button(QMessageBox::Ok);
            message = textContrast(look, QRect(label->mapTo(box, QPoint()), label->size()), messageRatio);
            button = textContrast(look, QRect(ok->mapTo(box, QPoint()), ok->size()), buttonRatio);
            boxGround = mostCommon(colourCounts(look, look.rect()));
        }
        box->accept();
    });
    control<QPushButton>(u"SSCommand1"_s)->click();
    control<QLineEdit>(u"Text1"_s)->setText(u"100"_s);

    QVERIFY2(messageRatio >= 4.5, qPrintable(u"the message, "_s + message));
    QVERIFY2(buttonRatio >= 4.5, qPrintable(u"its button, "_s + button));
    // The box wears a light face too, as the window does (a native one may be
    // its own shade of light: Windows' message area is white).
    QVERIFY2(contrastRatio(QColor(boxGround), Qt::black) > contrastRatio(QColor(boxGround), Qt::white),
             qPrintable(u"the box's ground is "_s + name(boxGround)));
}

QStringList TestColourScheme::results() const
{
    QStringList texts;
    for (const char *label : {"TrialLabel", "HitLabel", "ProbText"})
        texts << control(QString::fromLatin1(label))->property("text").toString();
    return texts;
}

// The desktop's scheme changes mid-run: the run goes on to its end with the
// same draws and counts, the marks stay, and the face stays light.
void TestColourScheme::schemeChangeDuringRunChangesNothing()
{
    control<QPushButton>(u"Number(0)"_s)->click(); // the aces: 0, 13, 26, 39
    control<QLineEdit>(u"Text1"_s)->setText(u"8"_s);
    const qsizetype before = m_random.taken();
    m_random.beforeEachDraw([before](qsizetype taken) {
        if (taken - before == 3)
            QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
    });
    control<QPushButton>(u"SSCommand1"_s)->click();
    m_random.beforeEachDraw({});
    QApplication::processEvents();

    // Eight draws of 0, 14, 51, 30 in turn (the scripted source goes on where
    // the last test left it): the aces are drawn twice.
    QCOMPARE(m_random.taken() - before, 8);
    QCOMPARE(results(), (QStringList{u"8"_s, u"2"_s, u"0.250"_s}));
    const QImage look = onServer(*m_form);
    QCOMPARE(test::cardsShowing(look, *m_form, Qt::yellow), (QList<int>{0, 13, 26, 39}));
    QVERIFY(isLightFace(QGuiApplication::palette()));
    double ratio = 0;
    const QString credit = textContrast(look, control(u"Label3"_s)->geometry(), ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(credit));
    control<QPushButton>(u"Number(0)"_s)->click();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestColourScheme test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colourscheme.moc"

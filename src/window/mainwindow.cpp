// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "controls/cardlabel.h"
#include "controls/renderingcache.h"
#include "controls/flatlabel.h"
#include "resources/fonts.h"
#include "controls/labelaccessible.h"
#include "controls/numberlabel.h"
#include "resources/pictures.h"
#include "displayconnection.h"
#include "controls/threedbutton.h"
#include "twips.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QWindow>

namespace velkaro {

namespace {

#ifdef Q_OS_WASM
// In a browser the page is the window's frame: the window fills its canvas.
constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::FramelessWindowHint;
constexpr QPoint Origin(0, 0);
#else
// No minimise and no maximise button: only the title, the system menu and close.
constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr QPoint Origin(24, 50);
#endif

// How long a run in frames draws trials before it gives control back: most of
// a 60 Hz frame (16.7 ms), leaving the rest for the browser to put it on screen.
constexpr qint64 SliceNanoseconds = 14'000'000;
// In a browser, reading the clock costs about as much as a trial.
constexpr int TrialsPerClockReading = 16;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

QColor toQColor(Colour colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

constexpr Colour Black{0x00000000};
constexpr Colour LightCyan{0x00FFFF80};
constexpr Colour LightOrange{0x0080C0FF};
constexpr Colour DarkBlue{0x00800000};

const std::array<QString, SuitCount> SuitNames = {
    QStringLiteral(u"スペード"), QStringLiteral(u"ハート"), QStringLiteral(u"ダイヤ"), QStringLiteral(u"クラブ")};

constexpr std::array<Picture, SuitCount> SuitPictures = {Picture::Spade, Picture::Heart, Picture::Diamond,
                                                         Picture::Club};

// A line edit pads its text by two pixels on either side inside its frame. The
// trial-count box is 33 pixels wide, too narrow for "32767" after that, so the
// digits take the padding.
void fitFiveDigits(QLineEdit *box)
{
    constexpr int Padding = 2;
    box->setTextMargins(-Padding, 0, -Padding, 0);
}

QString rankCaption(int rank)
{
    return QString::fromLatin1(RankCaptions[rank]);
}

FlatLabel *makeCaptionLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    return new FlatLabel(text, geometry, Qt::AlignLeft | Qt::AlignVCenter, parent);
}

NumberLabel *makeResultLabel(const QString &text, const QRect &geometry, Colour foreground, QWidget *parent)
{
    return new NumberLabel(text, geometry, toQColor(foreground), toQColor(Black), parent);
}

} // namespace

MainWindow::MainWindow(RandomSource &random, RunPace pace, QWidget *parent)
    : QWidget(parent, FrameFlags), m_run(m_grid, random, *this), m_pace(pace)
{
    installLabelAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velkaro"));
    setWindowIcon(pictureIcon(Picture::Heart));
    setGeometry(QRect(Origin, QSize(594, 335)));

    createButtons();
    createCards();
    createTrialControls();
    createResultFrame();
}

// Finding a face, or laying out any text, first fills Qt's font database from
// fontconfig: more work than all else in starting up, and none of it needed to
// put the window on screen. So the fonts are set, and the trial-count box (which
// lays out its text as it is made) is made, once the window is mapped, before
// its first paint.
void MainWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible && !m_trialCountBox) {
        createTrialCountBox();
        setFonts();
        setFocusOrder();
    }
}

void MainWindow::createTrialCountBox()
{
    m_trialCountBox = new QLineEdit(QStringLiteral("100"), this);
    m_trialCountBox->setObjectName(QStringLiteral("Text1"));
    m_trialCountBox->setGeometry(twipsRect(1680, 3300, 495, 315));
    m_trialCountBox->setAccessibleName(QStringLiteral(u"試行回数"));
    fitFiveDigits(m_trialCountBox);
    // Among the window's children where it sits on screen, just before 実行.
    m_trialCountBox->stackUnder(m_runButton);
    m_trialCountBox->show();
}

void MainWindow::setFonts()
{
    setFont(windowFont());
    const QFont cardFont = gothicFont(18, QFont::Bold, true);
    for (CardLabel *card : m_cardLabels)
        card->setFont(cardFont);
    m_runButton->setFont(gothicFont(9.74, QFont::Bold));
    const QFont captionFont = gothicFont(12, QFont::Normal);
    for (FlatLabel *caption : m_resultFrame->findChildren<FlatLabel *>())
        caption->setFont(captionFont);
    const QFont resultFont = gothicFont(14.25, QFont::Bold);
    for (NumberLabel *result : {m_trialLabel, m_hitLabel, m_probabilityLabel})
        result->setFont(resultFont);
}

void MainWindow::createButtons()
{
    m_allButton = new ThreeDButton(twipsRect(180, 120, 555, 555), this);
    m_allButton->setObjectName(QStringLiteral("All"));
    m_allButton->setAccessibleName(QStringLiteral(u"すべての印を反転"));
    connect(m_allButton, &QPushButton::clicked, this, [this] {
        m_grid.toggleAll();
        marksChanged();
    });

    const QIcon arrow = pictureIcon(Picture::DownArrow);
    for (int rank = 0; rank < RankCount; ++rank) {
        auto *button = new ThreeDButton(twipsRect(840 + 600 * rank, 120, 600, 600), this);
        button->setObjectName(QStringLiteral("Number(%1)").arg(rank));
        button->setIcon(arrow);
        button->setAccessibleName(QStringLiteral(u"%1 の列の印を反転").arg(rankCaption(rank)));
        connect(button, &QPushButton::clicked, this, [this, rank] {
            m_grid.toggleRank(std::int16_t(rank));
            marksChanged();
        });
        m_rankButtons[rank] = button;
    }
    for (int suit = 0; suit < SuitCount; ++suit) {
        auto *button = new ThreeDButton(twipsRect(180, 720 + 600 * suit, 600, 600), this);
        button->setObjectName(QStringLiteral("Suit(%1)").arg(suit));
        button->setIcon(pictureIcon(SuitPictures[suit]));
        button->setAccessibleName(QStringLiteral(u"%1の行の印を反転").arg(SuitNames[suit]));
        connect(button, &QPushButton::clicked, this, [this, suit] {
            m_grid.toggleSuit(std::int16_t(suit));
            marksChanged();
        });
        m_suitButtons[suit] = button;
    }
}

void MainWindow::createCards()
{
    const auto renderings = std::make_shared<RenderingCache>();
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int rank = 0; rank < RankCount; ++rank) {
            const CardNumber card = cardAt(rank, suit);
            auto *label = new CardLabel(rankCaption(rank), twipsRect(900 + 600 * rank, 840 + 600 * suit, 495, 375),
                                        Qt::AlignHCenter | Qt::AlignVCenter, this);
            label->setObjectName(QStringLiteral("Card(%1)").arg(card));
            label->setAccessibleName(SuitNames[suit] + QStringLiteral(u"の") + rankCaption(rank));
            label->setForeground(toQColor(UnmarkedColour));
            label->setBackground(toQColor(Black));
            label->shareRenderings(renderings);
            connect(label, &FlatLabel::clicked, this, [this, card] {
                m_grid.toggleCard(card);
                marksChanged();
            });
            m_cardLabels[card] = label;
        }
    }
}

void MainWindow::createTrialControls()
{
    auto *label1 = new FlatLabel(QStringLiteral(u"試行回数"), twipsRect(780, 3360, 795, 195),
                                 Qt::AlignLeft | Qt::AlignVCenter, this);
    label1->setObjectName(QStringLiteral("Label1"));

    m_runButton = new ThreeDButton(twipsRect(6060, 3300, 2535, 375), this);
    m_runButton->setObjectName(QStringLiteral("SSCommand1"));
    m_runButton->setText(QStringLiteral(u"実　　　　　行"));
    connect(m_runButton, &QPushButton::clicked, this, [this] {
        // What earlier clicks changed is on screen before the first trial.
        paintPendingUpdates();
        if (m_pace == RunPace::EveryTrial) {
            if (m_run.run())
                announceResults();
        } else if (m_run.start()) {
            m_runInProgress = true;
            QCoreApplication::instance()->installEventFilter(this);
            runTrialsUntilNextFrame();
        }
    });

    auto *label3 = new FlatLabel(QStringLiteral("Velkaro " VELKARO_DISPLAY_VERSION), twipsRect(6180, 4740, 2655, 255),
                                 Qt::AlignLeft | Qt::AlignVCenter, this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setForeground(toQColor(DarkBlue));
}

void MainWindow::createResultFrame()
{
    m_resultFrame = new QFrame(this);
    m_resultFrame->setObjectName(QStringLiteral("Frame1"));
    m_resultFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_resultFrame->setGeometry(twipsRect(180, 3780, 8535, 855));

    QFrame *frame = m_resultFrame;
    makeCaptionLabel(QStringLiteral(u"試行回数"), twipsRect(180, 360, 1095, 255), frame)->setObjectName("Label5");
    m_trialLabel = makeResultLabel(QStringLiteral("0"), twipsRect(1320, 300, 1515, 315), LightCyan, frame);
    m_trialLabel->setObjectName(QStringLiteral("TrialLabel"));
    makeCaptionLabel(QStringLiteral(u"合致件数"), twipsRect(3060, 360, 1095, 255), frame)->setObjectName("Label2");
    m_hitLabel = makeResultLabel(QStringLiteral("0"), twipsRect(4200, 300, 1515, 315), LightCyan, frame);
    m_hitLabel->setObjectName(QStringLiteral("HitLabel"));
    makeCaptionLabel(QStringLiteral(u"確率"), twipsRect(6120, 360, 615, 255), frame)->setObjectName("Label4");
    m_probabilityLabel = makeResultLabel(QStringLiteral("0.000"), twipsRect(6720, 300, 1515, 315), LightOrange, frame);
    m_probabilityLabel->setObjectName(QStringLiteral("ProbText"));
}

void MainWindow::setFocusOrder()
{
    QList<QWidget *> order(m_suitButtons.begin(), m_suitButtons.end());
    order.append(QList<QWidget *>(m_rankButtons.begin(), m_rankButtons.end()));
    order << m_allButton << m_trialCountBox << m_runButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_suitButtons[0]->setFocus();
}

// After a toggle. The colours show the marks on screen at the next ordinary
// repaint, so the immediate repaint need not keep them; this tells assistive
// technology. A run changes colours but no mark, so it announces no mark.
void MainWindow::marksChanged()
{
    forgetChanges();
    for (CardNumber card = 0; card < CardCount; ++card)
        m_cardLabels[card]->setMarked(m_grid.isMarked(card));
}

NumberLabel *MainWindow::resultLabel(ResultLabel label) const
{
    switch (label) {
    case ResultLabel::Trial: return m_trialLabel;
    case ResultLabel::Hit: return m_hitLabel;
    case ResultLabel::Probability: return m_probabilityLabel;
    }
    Q_UNREACHABLE();
}

void MainWindow::setCardForeground(std::int16_t card, Colour colour)
{
    CardLabel *label = m_cardLabels[card];
    if (label->setForeground(toQColor(colour)))
        m_changedCards.push_back(label);
}

void MainWindow::setCaption(ResultLabel which, QStringView text)
{
    NumberLabel *label = resultLabel(which);
    const QRect changed = label->setText(text);
    if (!changed.isEmpty())
        m_changedNumbers.push_back({label, changed});
}

QString MainWindow::trialCountText() const
{
    return m_trialCountBox->text();
}

// Qt's own update request paints everything the writes marked dirty, so what
// the lists of changes hold is on screen too.
void MainWindow::paintPendingUpdates()
{
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &paintNow);
    sendToDisplayServer();
    forgetChanges();
}

void MainWindow::forgetChanges()
{
    m_changedCards.clear();
    m_changedNumbers.clear();
}

// A trial changes a few small parts of the window. They are painted straight
// into the window's backing store and flushed together: Qt's own repaint would
// send a paint event to each control, which takes longer than the trial itself.
// The writes have also asked Qt for an ordinary repaint, which comes after the
// run and paints the same pixels again.
void MainWindow::repaintNow()
{
    QBackingStore *store = backingStore();
    if (!store || !windowHandle() || !windowHandle()->isExposed()) {
        forgetChanges();
        return;
    }
    QRegion region;
    for (const CardLabel *card : m_changedCards)
        region += card->geometry();
    for (const auto &[label, area] : m_changedNumbers)
        region += area.translated(label->mapTo(this, QPoint()));
    if (region.isEmpty())
        return;

    store->beginPaint(region);
    QPainter painter(store->paintDevice());
    for (CardLabel *card : m_changedCards) {
        painter.setTransform(QTransform::fromTranslate(card->x(), card->y()));
        card->paintContents(painter);
    }
    for (const auto &[label, area] : m_changedNumbers) {
        const QPoint origin = label->mapTo(this, QPoint());
        painter.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
        painter.setClipRect(area);
        label->paintArea(painter, area);
        painter.setClipping(false);
    }
    painter.end();
    store->endPaint();
    store->flush(region);
    sendToDisplayServer();
    forgetChanges();
}

// One slice of a run in frames. The window's next frame comes as an update
// request to its platform window, which then puts the slice on screen.
void MainWindow::runTrialsUntilNextFrame()
{
    QElapsedTimer slice;
    slice.start();
    bool trialsRemain = true;
    for (int trial = 1; trialsRemain; ++trial) {
        trialsRemain = m_run.runNextTrial();
        if (trial % TrialsPerClockReading == 0 && slice.nsecsElapsed() >= SliceNanoseconds)
            break;
    }
    if (trialsRemain) {
        windowHandle()->requestUpdate();
    } else {
        m_runInProgress = false;
        QCoreApplication::instance()->removeEventFilter(this);
        paintPendingUpdates();
        announceResults();
    }
}

// Once a run has ended, never per trial: a screen reader that spoke every
// count would fall thousands of numbers behind the run.
void MainWindow::announceResults()
{
    for (NumberLabel *result : {m_trialLabel, m_hitLabel, m_probabilityLabel}) {
        QAccessibleEvent changed(result, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// Watches the whole application while a run goes in frames: as on the desktop,
// nothing takes input until the run ends, and the window's frames run trials.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_runInProgress)
        return false;
    if (event->type() == QEvent::UpdateRequest) {
        if (watched == windowHandle()) {
            // Instead of Qt's repaint of the whole window: the slice paints what it changes.
            runTrialsUntilNextFrame();
            return true;
        }
        // Qt's ordinary repaint would paint again, between frames, what the slices
        // have painted; it comes once, when the run ends.
        if (watched == this)
            return true;
    }
    return isInput(event->type());
}

void MainWindow::reportError(const QString &message)
{
#ifdef Q_OS_WASM
    // A browser cannot wait in a nested event loop: the box comes up and the run
    // handler returns. The box is modal to the window all the same.
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Nor does the browser give the window back its activation, and with it the
    // focus, when the box closes.
    connect(box, &QMessageBox::finished, this, &QWidget::activateWindow);
    box->open();
#else
    QMessageBox::warning(this, windowTitle(), message);
#endif
}

} // namespace velkaro

// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "controlfactory.h"
#include "description/announcements.h"
#include "controls/announcer.h"
#include "controls/cardlabel.h"
#include "controls/labelaccessible.h"
#include "controls/numberlabel.h"
#include "controls/renderingcache.h"
#include "controls/textboxaccessible.h"
#include "controls/threedbutton.h"
#include "resources/fonts.h"
#include "resources/pictures.h"

#include <QAccessible>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>

namespace velkaro {

namespace {

QString fromUtf16(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

// No minimise and no maximise button: only the title, the system menu and close.
constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// Where the window's client area starts on the screen.
constexpr QPoint Origin(24, 50);

} // namespace

using namespace controls;

MainWindow::MainWindow(RandomSource &random, QWidget *parent)
    : QWidget(parent, FrameFlags)
    , m_run(m_grid, random, *this)
    , m_cardKeys([this](CardNumber card) { toggleCard(card); })
{
    installLabelAccessibility();
    installTextBoxAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velkaro"));
    setWindowIcon(pictureIcon(Picture::Heart));
    setGeometry(toQRect(Client).translated(Origin));

    createButtons();
    createCards();
    createTrialControls();
    createResultFrame();
    m_announcer = new Announcer(this);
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
    m_trialCountBox = makeTextBox(Text1, this);
    // Among the window's children where it sits on screen, just before 実行.
    m_trialCountBox->stackUnder(m_runButton);
    m_trialCountBox->show();
}

void MainWindow::setFonts()
{
    setFont(windowFont());
    // Each control in the face its row gives it; the others keep the window's.
    for (const Row *row : Rows) {
        if (row->face)
            findChild<QWidget *>(QString::fromLatin1(row->name))->setFont(faceFont(*row->face));
    }
    for (const Array *array : Arrays) {
        if (!array->face)
            continue;
        const QFont font = faceFont(*array->face);
        for (int i = 0; i < array->count; ++i)
            findChild<QWidget *>(QString::fromStdString(elementName(*array, i)))->setFont(font);
    }
}

void MainWindow::createButtons()
{
    m_allButton = makeButton(All, this);
    connect(m_allButton, &QPushButton::clicked, this, [this] {
        m_grid.toggleAll();
        marksChanged();
        announceLine(m_allButton, AnyLine, AnyLine);
    });

    const QIcon arrow = pictureIcon(RankPicture);
    for (int rank = 0; rank < RankCount; ++rank) {
        ThreeDButton *button = makeButton(Number, rank, this);
        button->setIcon(arrow);
        m_cardKeys.watchRankButton(button, rank);
        connect(button, &QPushButton::clicked, this, [this, button, rank] {
            m_grid.toggleRank(std::int16_t(rank));
            marksChanged();
            announceLine(button, AnyLine, rank);
        });
        m_rankButtons[rank] = button;
    }
    for (int suit = 0; suit < SuitCount; ++suit) {
        ThreeDButton *button = makeButton(Suit, suit, this);
        button->setIcon(pictureIcon(SuitPictures[suit]));
        m_cardKeys.watchSuitButton(button, suit);
        connect(button, &QPushButton::clicked, this, [this, button, suit] {
            m_grid.toggleSuit(std::int16_t(suit));
            marksChanged();
            announceLine(button, suit, AnyLine);
        });
        m_suitButtons[suit] = button;
    }
}

void MainWindow::createCards()
{
    const auto renderings = std::make_shared<RenderingCache>();
    for (CardNumber card = 0; card < CardCount; ++card) {
        CardLabel *label = makeCard(card, renderings, this);
        connect(label, &FlatLabel::clicked, this, [this, card] { toggleCard(card); });
        m_cardLabels[card] = label;
    }
}

void MainWindow::createTrialControls()
{
    makeCaption(Label1, this);
    m_runButton = makeButton(SSCommand1, this);
    connect(m_runButton, &QPushButton::clicked, this, &MainWindow::startRun);
    makeCaption(Label3, this);
}

void MainWindow::createResultFrame()
{
    m_resultFrame = makeFrame(Frame1, this);

    makeCaption(Label5, m_resultFrame);
    result(ResultLabel::Trial) = makeResult(TrialLabel, m_resultFrame);
    makeCaption(Label2, m_resultFrame);
    result(ResultLabel::Hit) = makeResult(HitLabel, m_resultFrame);
    makeCaption(Label4, m_resultFrame);
    result(ResultLabel::Probability) = makeResult(ProbText, m_resultFrame);
}

void MainWindow::setFocusOrder()
{
    QList<QWidget *> order;
    for (std::string_view stop : FocusOrder) {
        if (stop == Suit.name)
            order.append(QList<QWidget *>(m_suitButtons.begin(), m_suitButtons.end()));
        else if (stop == Number.name)
            order.append(QList<QWidget *>(m_rankButtons.begin(), m_rankButtons.end()));
        else if (stop != Card.name) // the cards take no focus here
            order << findChild<QWidget *>(QString::fromLatin1(stop), Qt::FindDirectChildrenOnly);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    order.first()->setFocus();
}

void MainWindow::startRun()
{
    // What earlier clicks changed is on screen before the first trial.
    m_repaint.paintAllPending();
    if (m_run.run())
        announceResults();
}

void MainWindow::toggleCard(CardNumber card)
{
    m_grid.toggleCard(card);
    marksChanged();
    const CardLabel *label = m_cardLabels[card];
    m_announcer->announce(fromUtf16(cardMarkAnnouncement(label->accessibleName().toStdU16String(), label->isMarked())));
}

void MainWindow::announceLine(const QWidget *button, int suit, int rank)
{
    m_announcer->announce(
        fromUtf16(linesMarksAnnouncement(button->accessibleName().toStdU16String(), m_grid, suit, rank)));
}

// After a toggle. The colours show the marks on screen at the next ordinary
// repaint, so the immediate repaint need not keep them; this tells assistive
// technology. A run changes colours but no mark, so it announces no mark.
void MainWindow::marksChanged()
{
    m_repaint.forgetChanges();
    for (CardNumber card = 0; card < CardCount; ++card)
        m_cardLabels[card]->setMarked(m_grid.isMarked(card));
}

// Once a run has ended, never per trial: a screen reader that spoke every
// count would fall thousands of numbers behind the run.
void MainWindow::announceResults()
{
    for (NumberLabel *result : m_results) {
        QAccessibleEvent changed(result, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    m_announcer->announce(fromUtf16(resultsAnnouncement(result(ResultLabel::Trial)->text().toStdU16String(),
                                                        result(ResultLabel::Hit)->text().toStdU16String(),
                                                        result(ResultLabel::Probability)->text().toStdU16String())));
}

void MainWindow::setCardForeground(std::int16_t card, Colour colour)
{
    CardLabel *label = m_cardLabels[card];
    if (label->setForeground(toQColor(colour)))
        m_repaint.cardChanged(*label);
}

void MainWindow::setCaption(ResultLabel which, std::u16string_view text)
{
    NumberLabel *label = result(which);
    const QRect changed = label->setText(QStringView(text.data(), qsizetype(text.size())));
    if (!changed.isEmpty())
        m_repaint.numberChanged(*label, changed);
}

std::u16string MainWindow::trialCountText() const
{
    return m_trialCountBox->text().toStdU16String();
}

void MainWindow::repaintNow()
{
    m_repaint.paintChanges();
}

void MainWindow::reportError(const std::u16string &message)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), fromUtf16(message), QMessageBox::Ok, this);
    // A text that can take the focus is one of an alert's controls to a screen
    // reader, which then passes over it (Orca 51 does): the message is read only.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.exec();
}

} // namespace velkaro

#include "form1.h"

#include "facecache.h"
#include "flatlabel.h"
#include "fonts.h"
#include "labelaccessible.h"
#include "numberlabel.h"
#include "pictures.h"
#include "threedbutton.h"
#include "twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>

namespace velkaro {

namespace {

// No minimise and no maximise button: only the title, the system menu and close.
constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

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

QString rankCaption(int rank)
{
    return QString::fromLatin1(RankCaptions[rank]);
}

FlatLabel *makeCaptionLabel(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new FlatLabel(text, geometry, Qt::AlignLeft | Qt::AlignVCenter, parent);
    label->setFont(gothicFont(12, QFont::Normal));
    return label;
}

NumberLabel *makeResultLabel(const QString &text, const QRect &geometry, Colour foreground, QWidget *parent)
{
    auto *label = new NumberLabel(text, geometry, toQColor(foreground), toQColor(Black), parent);
    label->setFont(gothicFont(14.25, QFont::Bold));
    return label;
}

} // namespace

Form1::Form1(RandomSource &random, QWidget *parent)
    : QWidget(parent, FrameFlags), m_run(m_grid, random, *this)
{
    installLabelAccessibility();
    setWindowTitle(QStringLiteral("Velkaro"));
    setWindowIcon(pictureIcon(Picture::Heart));
    setGeometry(24, 50, 594, 335);

    createButtons();
    createCards();
    createTrialControls();
    createResultFrame();
    setFocusOrder();
}

void Form1::createButtons()
{
    All = new ThreeDButton(twipsRect(180, 120, 555, 555), this);
    All->setObjectName(QStringLiteral("All"));
    All->setAccessibleName(QStringLiteral(u"すべての印を反転"));
    connect(All, &QPushButton::clicked, this, [this] { m_grid.toggleAll(); });

    const QIcon arrow = pictureIcon(Picture::DownArrow);
    for (int rank = 0; rank < RankCount; ++rank) {
        auto *button = new ThreeDButton(twipsRect(840 + 600 * rank, 120, 600, 600), this);
        button->setObjectName(QStringLiteral("Number(%1)").arg(rank));
        button->setIcon(arrow);
        button->setAccessibleName(QStringLiteral(u"%1 の列の印を反転").arg(rankCaption(rank)));
        connect(button, &QPushButton::clicked, this, [this, rank] { m_grid.toggleRank(std::int16_t(rank)); });
        Number[rank] = button;
    }
    for (int suit = 0; suit < SuitCount; ++suit) {
        auto *button = new ThreeDButton(twipsRect(180, 720 + 600 * suit, 600, 600), this);
        button->setObjectName(QStringLiteral("Suit(%1)").arg(suit));
        button->setIcon(pictureIcon(SuitPictures[suit]));
        button->setAccessibleName(QStringLiteral(u"%1の行の印を反転").arg(SuitNames[suit]));
        connect(button, &QPushButton::clicked, this, [this, suit] { m_grid.toggleSuit(std::int16_t(suit)); });
        Suit[suit] = button;
    }
}

void Form1::createCards()
{
    const QFont font = gothicFont(18, QFont::Bold, true);
    const auto faces = std::make_shared<FaceCache>();
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int rank = 0; rank < RankCount; ++rank) {
            const CardNumber card = cardAt(rank, suit);
            auto *label = new FlatLabel(rankCaption(rank), twipsRect(900 + 600 * rank, 840 + 600 * suit, 495, 375),
                                        Qt::AlignHCenter | Qt::AlignVCenter, this);
            label->setObjectName(QStringLiteral("Card(%1)").arg(card));
            label->setAccessibleName(SuitNames[suit] + QStringLiteral(u"の") + rankCaption(rank));
            label->setFont(font);
            label->setForeground(toQColor(UnmarkedColour));
            label->setBackground(toQColor(Black));
            label->shareFaces(faces);
            connect(label, &FlatLabel::clicked, this, [this, card] { m_grid.toggleCard(card); });
            Card[card] = label;
        }
    }
}

void Form1::createTrialControls()
{
    auto *label1 = new FlatLabel(QStringLiteral(u"試行回数"), twipsRect(780, 3360, 795, 195),
                                 Qt::AlignLeft | Qt::AlignVCenter, this);
    label1->setObjectName(QStringLiteral("Label1"));

    Text1 = new QLineEdit(QStringLiteral("100"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1680, 3300, 495, 315));
    Text1->setAccessibleName(QStringLiteral(u"試行回数"));

    SSCommand1 = new ThreeDButton(twipsRect(6060, 3300, 2535, 375), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setText(QStringLiteral(u"実　　　　　行"));
    SSCommand1->setFont(gothicFont(9.74, QFont::Bold));
    connect(SSCommand1, &QPushButton::clicked, this, [this] { m_run.run(); });

    auto *label3 = new FlatLabel(QStringLiteral("Velkaro " VELKARO_DISPLAY_VERSION), twipsRect(6180, 4740, 2655, 255),
                                 Qt::AlignLeft | Qt::AlignVCenter, this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setForeground(toQColor(DarkBlue));
}

void Form1::createResultFrame()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(twipsRect(180, 3780, 8535, 855));

    makeCaptionLabel(QStringLiteral(u"試行回数"), twipsRect(180, 360, 1095, 255), Frame1)->setObjectName("Label5");
    TrialLabel = makeResultLabel(QStringLiteral("0"), twipsRect(1320, 300, 1515, 315), LightCyan, Frame1);
    TrialLabel->setObjectName(QStringLiteral("TrialLabel"));
    makeCaptionLabel(QStringLiteral(u"合致件数"), twipsRect(3060, 360, 1095, 255), Frame1)->setObjectName("Label2");
    HitLabel = makeResultLabel(QStringLiteral("0"), twipsRect(4200, 300, 1515, 315), LightCyan, Frame1);
    HitLabel->setObjectName(QStringLiteral("HitLabel"));
    makeCaptionLabel(QStringLiteral(u"確率"), twipsRect(6120, 360, 615, 255), Frame1)->setObjectName("Label4");
    ProbText = makeResultLabel(QStringLiteral("0.000"), twipsRect(6720, 300, 1515, 315), LightOrange, Frame1);
    ProbText->setObjectName(QStringLiteral("ProbText"));
}

void Form1::setFocusOrder()
{
    QList<QWidget *> order(Suit.begin(), Suit.end());
    order.append(QList<QWidget *>(Number.begin(), Number.end()));
    order << All << Text1 << SSCommand1;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    Suit[0]->setFocus();
}

NumberLabel *Form1::resultLabel(ResultLabel label) const
{
    switch (label) {
    case ResultLabel::Trial: return TrialLabel;
    case ResultLabel::Hit: return HitLabel;
    case ResultLabel::Prob: return ProbText;
    }
    Q_UNREACHABLE();
}

void Form1::setCardForeground(std::int16_t card, Colour colour)
{
    FlatLabel *label = Card[card];
    if (label->setForeground(toQColor(colour)))
        m_changed += label->geometry();
}

void Form1::setCaption(ResultLabel which, QStringView text)
{
    NumberLabel *label = resultLabel(which);
    const QRect changed = label->setText(text);
    if (!changed.isEmpty())
        m_changed += changed.translated(Frame1->mapTo(this, label->pos()));
}

QString Form1::trialCountText() const
{
    return Text1->text();
}

void Form1::repaintNow()
{
    repaint(m_changed);
    m_changed = QRegion();
}

void Form1::reportError(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace velkaro

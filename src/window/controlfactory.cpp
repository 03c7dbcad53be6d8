// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "controlfactory.h"

#include "cardgrid/cards.h"
#include "controls/cardlabel.h"
#include "controls/numberlabel.h"
#include "controls/renderingcache.h"
#include "controls/threedbutton.h"

#include <QFrame>
#include <QLineEdit>

#include <array>

namespace velkaro::controls {

namespace {

const std::array<QString, SuitCount> SuitNames = {
    QStringLiteral(u"スペード"), QStringLiteral(u"ハート"), QStringLiteral(u"ダイヤ"), QStringLiteral(u"クラブ")};

QString rankCaption(int rank)
{
    return QString::fromLatin1(RankCaptions[rank]);
}

template<typename Control>
Control *named(Control *control, const char *name, const char16_t *accessibleName = u"")
{
    control->setObjectName(QLatin1String(name));
    if (*accessibleName)
        control->setAccessibleName(QString::fromUtf16(accessibleName));
    return control;
}

template<typename Control>
Control *namedElement(Control *control, const Array &array, int i)
{
    control->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array.name)).arg(i));
    const int rank = i % array.columns;
    const int suit = i / array.columns;
    const auto fill = [&](const char16_t *pattern) {
        return QString::fromUtf16(pattern)
            .replace(QLatin1String("%1"), rankCaption(rank))
            .replace(QLatin1String("%2"), SuitNames[suit]);
    };
    control->setAccessibleName(fill(array.accessibleName));
    if (*array.accessibleDescription)
        control->setAccessibleDescription(fill(array.accessibleDescription));
    return control;
}

// A line edit pads its text by two pixels on either side inside its frame. The
// trial-count box is 33 pixels wide, too narrow for "32767" after that, so the
// digits take the padding.
void fitFiveDigits(QLineEdit *box)
{
    constexpr int Padding = 2;
    box->setTextMargins(-Padding, 0, -Padding, 0);
}

} // namespace

QColor toQColor(Colour colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

ThreeDButton *makeButton(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Button);
    auto *button = named(new ThreeDButton(row.geometry(), container), row.name, row.accessibleName);
    button->setText(QString::fromUtf16(row.caption));
    return button;
}

ThreeDButton *makeButton(const Array &array, int i, QWidget *container)
{
    Q_ASSERT(array.kind == Kind::Button);
    return namedElement(new ThreeDButton(array.geometry(i), container), array, i);
}

FlatLabel *makeCaption(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Caption);
    auto *label = new FlatLabel(QString::fromUtf16(row.caption), row.geometry(), Qt::AlignLeft | Qt::AlignVCenter,
                                container);
    if (row.foreground != Default)
        label->setForeground(toQColor(row.foreground));
    return named(label, row.name);
}

NumberLabel *makeResult(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Result);
    return named(new NumberLabel(QString::fromUtf16(row.caption), row.geometry(), toQColor(row.foreground),
                                 toQColor(Black), container),
                 row.name);
}

QLineEdit *makeTextBox(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::TextBox);
    auto *box = named(new QLineEdit(QString::fromUtf16(row.caption), container), row.name, row.accessibleName);
    box->setGeometry(row.geometry());
    fitFiveDigits(box);
    return box;
}

QFrame *makeFrame(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Frame);
    auto *frame = named(new QFrame(container), row.name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(row.geometry());
    return frame;
}

CardLabel *makeCard(int card, const std::shared_ptr<RenderingCache> &renderings, QWidget *container)
{
    auto *label = new CardLabel(rankCaption(rankOf(CardNumber(card))), Card.geometry(card),
                                Qt::AlignHCenter | Qt::AlignVCenter, container);
    label->setForeground(toQColor(UnmarkedColour));
    label->setBackground(toQColor(Black));
    label->shareRenderings(renderings);
    return namedElement(label, Card, card);
}

} // namespace velkaro::controls

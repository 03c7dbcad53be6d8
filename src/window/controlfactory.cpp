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

QString rankCaption(int rank)
{
    return QString::fromLatin1(RankCaptions[rank]);
}

QString fromUtf16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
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
    control->setObjectName(QString::fromStdString(elementName(array, i)));
    control->setAccessibleName(fromUtf16(elementText(array, array.accessibleName, i)));
    if (*array.accessibleDescription)
        control->setAccessibleDescription(fromUtf16(elementText(array, array.accessibleDescription, i)));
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

QRect toQRect(const PixelRect &rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

ThreeDButton *makeButton(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Button);
    auto *button = named(new ThreeDButton(toQRect(row.geometry()), container), row.name, row.accessibleName);
    button->setText(QString::fromUtf16(row.caption));
    return button;
}

ThreeDButton *makeButton(const Array &array, int i, QWidget *container)
{
    Q_ASSERT(array.kind == Kind::Button);
    return namedElement(new ThreeDButton(toQRect(array.geometry(i)), container), array, i);
}

FlatLabel *makeCaption(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Caption);
    auto *label = new FlatLabel(QString::fromUtf16(row.caption), toQRect(row.geometry()), Qt::AlignLeft | Qt::AlignVCenter,
                                container);
    if (row.foreground != Default)
        label->setForeground(toQColor(row.foreground));
    return named(label, row.name);
}

NumberLabel *makeResult(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Result);
    return named(new NumberLabel(QString::fromUtf16(row.caption), toQRect(row.geometry()), toQColor(row.foreground),
                                 toQColor(Black), container),
                 row.name);
}

QLineEdit *makeTextBox(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::TextBox);
    auto *box = named(new QLineEdit(QString::fromUtf16(row.caption), container), row.name, row.accessibleName);
    box->setGeometry(toQRect(row.geometry()));
    fitFiveDigits(box);
    return box;
}

QFrame *makeFrame(const Row &row, QWidget *container)
{
    Q_ASSERT(row.kind == Kind::Frame);
    auto *frame = named(new QFrame(container), row.name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(toQRect(row.geometry()));
    return frame;
}

CardLabel *makeCard(int card, const std::shared_ptr<RenderingCache> &renderings, QWidget *container)
{
    auto *label = new CardLabel(rankCaption(rankOf(CardNumber(card))), toQRect(Card.geometry(card)),
                                Qt::AlignHCenter | Qt::AlignVCenter, container);
    label->setForeground(toQColor(UnmarkedColour));
    label->setBackground(toQColor(Black));
    label->shareRenderings(renderings);
    return namedElement(label, Card, card);
}

} // namespace velkaro::controls

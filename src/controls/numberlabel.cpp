// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "numberlabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace velkaro {

NumberLabel::NumberLabel(const QString &text, const QRect &geometry, const QColor &foreground,
                         const QColor &background, QWidget *parent)
    : QWidget(parent), m_text(text), m_foreground(foreground), m_background(background)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

QRect NumberLabel::setText(QStringView text)
{
    const QRect changed = changedArea(m_text, text);
    if (changed.isEmpty())
        return changed;
    // Reuses the string's buffer: the caption changes every trial of a run.
    m_text.resize(text.size());
    std::copy(text.begin(), text.end(), m_text.begin());
    update(changed);
    return changed;
}

// Walks both captions from the right edge, character by character, and collects
// the cells where the character or its place differs.
QRect NumberLabel::changedArea(QStringView before, QStringView after)
{
    int left = width();
    int right = 0;
    int xBefore = width();
    int xAfter = width();
    for (qsizetype k = 0; k < std::max(before.size(), after.size()); ++k) {
        const QChar b = k < before.size() ? before[before.size() - 1 - k] : QChar();
        const QChar a = k < after.size() ? after[after.size() - 1 - k] : QChar();
        const int widthBefore = b.isNull() ? 0 : advance(b);
        const int widthAfter = a.isNull() ? 0 : advance(a);
        xBefore -= widthBefore;
        xAfter -= widthAfter;
        if (a != b || xBefore != xAfter) {
            left = std::min({left, xBefore, xAfter});
            right = std::max({right, xBefore + widthBefore, xAfter + widthAfter});
        }
    }
    if (right <= left)
        return QRect();
    return QRect(left, 0, right - left, height()) & rect();
}

void NumberLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_glyphs.clear();
    QWidget::changeEvent(event);
}

// A character on the background, as wide as its advance and as high as the label,
// on the baseline that centres the font's line vertically.
const QPixmap &NumberLabel::glyph(QChar character)
{
    auto found = m_glyphs.find(character.unicode());
    if (found != m_glyphs.end())
        return found->second;

    const QFontMetrics metrics(font());
    const qreal ratio = devicePixelRatioF();
    QPixmap glyph(QSize(metrics.horizontalAdvance(character), height()) * ratio);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(m_background);
    QPainter painter(&glyph);
    painter.setFont(font());
    painter.setPen(m_foreground);
    painter.drawText(QPointF(0, (height() - metrics.height()) / 2 + metrics.ascent()), QString(character));
    painter.end();
    return m_glyphs.emplace(character.unicode(), std::move(glyph)).first->second;
}

namespace {

int widthOf(const QPixmap &glyph)
{
    return qRound(glyph.width() / glyph.devicePixelRatio());
}

} // namespace

int NumberLabel::advance(QChar character)
{
    return widthOf(glyph(character));
}

void NumberLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintArea(painter, event->rect());
}

void NumberLabel::paintArea(QPainter &painter, const QRect &area)
{
    int right = width();
    for (qsizetype i = m_text.size() - 1; i >= 0 && right > area.left(); --i) {
        const QPixmap &character = glyph(m_text[i]);
        right -= widthOf(character);
        if (right < area.right() + 1)
            painter.drawPixmap(right, 0, character);
    }
    if (right > area.left())
        painter.fillRect(QRect(area.left(), 0, right - area.left(), height()), m_background);
}

} // namespace velkaro

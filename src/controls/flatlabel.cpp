// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "flatlabel.h"

#include "renderingcache.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velkaro {

FlatLabel::FlatLabel(const QString &text, const QRect &geometry, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), m_text(text), m_alignment(alignment)
{
    m_text.setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

bool FlatLabel::setForeground(const QColor &colour)
{
    if (m_foreground == colour)
        return false;
    m_foreground = colour;
    update();
    return true;
}

void FlatLabel::setBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

QColor FlatLabel::foreground() const
{
    return m_foreground.value_or(palette().color(QPalette::WindowText));
}

QColor FlatLabel::background() const
{
    return m_background.value_or(palette().color(QPalette::Window));
}

void FlatLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_textPlaced = false;
    QWidget::changeEvent(event);
}

// Where the caption starts so that it sits in the rectangle as the alignment says,
// vertically centred on the font's line.
//
// A centred caption is centred on its outline, not its measured size: font
// engines disagree on how much of a synthesized italic's slant that size
// counts (where one counts none, a wide "10" runs into its card's right edge).
void FlatLabel::placeText()
{
    m_text.prepare(QTransform(), font());
    qreal x = 0;
    if (m_alignment & Qt::AlignRight) {
        x = width() - m_text.size().width();
    } else if (m_alignment & Qt::AlignHCenter) {
        QPainterPath outline;
        outline.addText(0, 0, font(), m_text.text());
        const QRectF ink = outline.boundingRect();
        x = (width() - ink.width()) / 2 - ink.left();
    }
    const qreal y = (height() - QFontMetricsF(font()).height()) / 2;
    m_textPosition = QPointF(qRound(x), qRound(y));
    m_textPlaced = true;
}

void FlatLabel::paintAfresh(QPainter &painter)
{
    if (!m_textPlaced)
        placeText();
    painter.fillRect(rect(), background());
    painter.setPen(foreground());
    painter.setFont(font());
    painter.drawStaticText(m_textPosition, m_text);
}

void FlatLabel::paintContents(QPainter &painter)
{
    if (m_renderings)
        painter.drawPixmap(0, 0, m_renderings->rendering(*this));
    else
        paintAfresh(painter);
}

void FlatLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintContents(painter);
}

void FlatLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void FlatLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace velkaro

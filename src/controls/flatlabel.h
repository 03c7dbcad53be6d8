// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QStaticText>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace velkaro {

class RenderingCache;

// A borderless label with a fixed caption that fills its whole rectangle.
// Cheaper than QLabel to recolour: no size hints, no layout requests, no new
// text layout, just an update of its own rectangle.
class FlatLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    FlatLabel(const QString &text, const QRect &geometry, Qt::Alignment alignment, QWidget *parent);

    QString text() const { return m_text.text(); }
    // Tells whether the colour changed.
    bool setForeground(const QColor &colour);
    void setBackground(const QColor &colour);

    QColor foreground() const;
    QColor background() const;

    // Labels that look alike but for caption and colour can share their renderings.
    void shareRenderings(std::shared_ptr<RenderingCache> cache) { m_renderings = std::move(cache); }
    // The whole label, as its paint event draws it, in the label's coordinates.
    void paintContents(QPainter &painter);
    // The label drawn afresh, without the shared renderings.
    void paintAfresh(QPainter &painter);

signals:
    // A press and a release on the label.
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeText();

    // The caption never changes; it is laid out when first painted, since most
    // cards are painted from shared renderings and never need it.
    QStaticText m_text;
    QPointF m_textPosition;
    bool m_textPlaced = false;
    Qt::Alignment m_alignment;
    std::optional<QColor> m_foreground;
    std::optional<QColor> m_background;
    bool m_pressed = false;
    std::shared_ptr<RenderingCache> m_renderings;
};

} // namespace velkaro

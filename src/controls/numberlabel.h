// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <map>

namespace velkaro {

// A right-aligned label for a number that changes every trial. It draws its
// caption from opaque glyph pictures of its characters, each rendered once, so a new
// number costs a few copies instead of a text layout and glyph blending, and
// only the characters that changed need repainting.
class NumberLabel final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    NumberLabel(const QString &text, const QRect &geometry, const QColor &foreground, const QColor &background,
                QWidget *parent);

    QString text() const { return m_text; }
    // Returns the part of the label that the new caption changes, in the label's
    // coordinates: usually the cell of the last digit or two.
    QRect setText(QStringView text);

    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }

    // That part of the label, as its paint event draws it, in the label's coordinates.
    void paintArea(QPainter &painter, const QRect &area);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &glyph(QChar character);
    int advance(QChar character);
    QRect changedArea(QStringView before, QStringView after);

    QString m_text;
    QColor m_foreground;
    QColor m_background;
    std::map<char16_t, QPixmap> m_glyphs;
};

} // namespace velkaro

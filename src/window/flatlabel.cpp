#include "flatlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace velkaro {

namespace {

// Screen readers read a label's caption, or its accessible name where one is set.
class FlatLabelAccessible final : public QAccessibleWidget
{
public:
    explicit FlatLabelAccessible(FlatLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const FlatLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *flatLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(FlatLabel::staticMetaObject.className()))
        return new FlatLabelAccessible(static_cast<FlatLabel *>(object));
    return nullptr;
}

} // namespace

FlatLabel::FlatLabel(const QString &text, const QRect &geometry, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), m_text(text), m_alignment(alignment)
{
    [[maybe_unused]] static const bool accessibleInstalled = (QAccessible::installFactory(flatLabelAccessible), true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

bool FlatLabel::setText(QStringView text)
{
    if (text == m_text)
        return false;
    // Reuses the string's buffer: captions change every trial of a run.
    m_text.resize(text.size());
    std::copy(text.begin(), text.end(), m_text.begin());
    update();
    return true;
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

void FlatLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setPen(foreground());
    painter.drawText(rect(), int(m_alignment), m_text);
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

// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "announcer.h"

#include "platformnotification.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace velkaro {

namespace {

// One sentence, for a screen reader alone.
class Notification final : public QWidget
{
    Q_OBJECT

public:
    Notification(const QString &text, QWidget *window) : QWidget(window), m_text(text)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
    }

    QString text() const { return m_text; }

private:
    const QString m_text;
};

class NotificationAccessible final : public QAccessibleWidget
{
public:
    explicit NotificationAccessible(Notification *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Notification *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *notificationAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(Notification::staticMetaObject.className()))
        return new NotificationAccessible(static_cast<Notification *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window) : QObject(window), m_window(window)
{
    QAccessible::installFactory(notificationAccessible); // kept once, however often installed
}

void Announcer::announce(const QString &text)
{
    // The one before may still be being read; the one before that is done with.
    if (m_previous)
        m_previous->deleteLater();
    m_previous = m_current;
    m_current = new Notification(text, m_window);
    m_current->show();
    raisePlatformNotification(*m_window, text);
}

} // namespace velkaro

#include "announcer.moc"

// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "labelaccessible.h"

#include "cardlabel.h"
#include "flatlabel.h"
#include "numberlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velkaro {

namespace {

class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(QWidget *label, QAccessible::Role role = QAccessible::StaticText)
        : QAccessibleWidget(label, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->property("text").toString();
        return QAccessibleWidget::text(t);
    }
};

class CardAccessible final : public LabelAccessible
{
public:
    explicit CardAccessible(CardLabel *card) : LabelAccessible(card, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = LabelAccessible::state();
        state.checkable = true;
        state.checked = card()->isMarked();
        return state;
    }

    // Toggle, as a check box; Press too, which is what a screen reader's own
    // click looks for. Either clicks the card once.
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() || actionName == pressAction())
            emit card()->clicked();
    }

private:
    CardLabel *card() const { return static_cast<CardLabel *>(widget()); }
};

QAccessibleInterface *labelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(CardLabel::staticMetaObject.className()))
        return new CardAccessible(static_cast<CardLabel *>(object));
    if (className == QLatin1String(FlatLabel::staticMetaObject.className())
        || className == QLatin1String(NumberLabel::staticMetaObject.className()))
        return new LabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installLabelAccessibility()
{
    // The toolkit keeps a factory once, however often it is installed.
    QAccessible::installFactory(labelAccessible);
}

} // namespace velkaro

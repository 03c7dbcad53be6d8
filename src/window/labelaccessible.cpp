/*
 * Gives assistive technology the captions of the painted labels. Qt calls the installed factory
 * with an object's class name, and the factory answers for two label classes with an interface
 * that reads the text property.
 */
#include "labelaccessible.h"

#include "flatlabel.h"
#include "numberlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velkaro {

namespace {

class LabelAccessible final : public QAccessibleWidget
{
public:
    explicit LabelAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->property("text").toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *labelAccessible(const QString &className, QObject *object)
{
    // Qt asks again with the name of each base class, so an exact match covers subclasses too.
    if (className == QLatin1String(FlatLabel::staticMetaObject.className())
        || className == QLatin1String(NumberLabel::staticMetaObject.className()))
        return new LabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installLabelAccessibility()
{
    // A static's initialiser runs once, so repeated calls install one factory.
    static const bool installed = (QAccessible::installFactory(labelAccessible), true);
    Q_UNUSED(installed);
}

} // namespace velkaro

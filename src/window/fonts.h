#pragma once

#include <QFont>
#include <QStringList>

namespace velkaro {

// The Japanese Gothic faces a caption asks for, in order: the one the window was
// designed with, then what Windows and Linux desktops commonly have.
const QStringList &gothicFamilies();

QFont gothicFont(qreal pointSize, QFont::Weight weight, bool italic = false);

} // namespace velkaro

#pragma once

#include <QFont>
#include <QStringList>

namespace velkaro {

// The Japanese Gothic faces a caption asks for, in order: the one the window was
// designed with, then what Windows ships, then what Linux desktops commonly
// have. Proportional faces with a plain zero come first, as the window was
// designed with one; IPA P Gothic was made to its metrics. The last is the face
// that comes with the program.
const QStringList &gothicFamilies();

QFont gothicFont(qreal pointSize, QFont::Weight weight, bool italic = false);

// The window's own font, for the controls that set none: the Japanese Gothic UI
// face at 9 points, as on the desktop the window was designed for, with
// half-width digits so that a five-digit count fits the trial-count box.
QFont windowFont();

// Makes the faces that come with the program, cut to the characters the window
// shows, available where no other face of a list is: on a machine without any
// Japanese font, and in a browser.
void addBundledFaces();

} // namespace velkaro

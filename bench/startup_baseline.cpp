// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The least a window like Velkaro's costs to start: the application object and
// a window of the same size showing one caption in each face named on the
// command line. It links Qt alone, so that nothing of ours loads with it.
//
// Each caption has its place and its size, as every control of Velkaro's has:
// a child that is only moved is sized from its size hint when first shown,
// which lays out its text once more before the map (some 15 ms here) and which
// Velkaro never pays. Tried against this one: captions only moved (slower by
// that much), and fonts set through setFamilies() or at 9 points (no cheaper).
// So this is the floor.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(24, 50, 594, 335);
    window.setWindowTitle(QStringLiteral("Velkaro"));
    for (int i = 1; i < argc; ++i) {
        auto *caption = new QLabel(QStringLiteral(u"試行回数"), &window);
        caption->setFont(QFont(QString::fromLocal8Bit(argv[i]), 12));
        caption->setGeometry(12, 30 * i, 80, 20);
    }
    window.show();
    return app.exec();
}

// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "runtime/randomsource.h"
#include "window/browserpage.h"
#include "window/fonts.h"
#include "window/mainwindow.h"
#include "window/repaintpace.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velkaro::setUpRepaintPace();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaro"));
    QApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
#ifdef Q_OS_WASM
    // A browser lends no font for Japanese: the message box too takes the window's.
    QApplication::setFont(velkaro::windowFont());
#endif

    velkaro::SeededRandomSource random(velkaro::SeededRandomSource::freshSeed());
    velkaro::MainWindow form(random);
    form.show();
#ifdef Q_OS_WASM
    velkaro::mirrorIntoPage();
#endif
    return app.exec();
}

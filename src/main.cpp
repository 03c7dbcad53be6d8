// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "runtime/randomsource.h"
#include "window/mainwindow.h"
#include "window/displayconnection.h"
#include "window/lightface.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    velkaro::tuneDisplayConnection();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaro"));
    QApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
    velkaro::keepLightFace();

    velkaro::SeededRandomSource random(velkaro::SeededRandomSource::freshSeed());
    velkaro::MainWindow form(random);
    form.show();
    return app.exec();
}

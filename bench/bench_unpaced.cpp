// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Velkaro in a browser as it would be if a run did not give control back until
// it ended: the page shows the run's end only. bench_web.py times a run of
// the real program against this one.
#include "runtime/randomsource.h"
#include "resources/fonts.h"
#include "window/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(velkaro::windowFont());
    velkaro::SeededRandomSource random(velkaro::SeededRandomSource::freshSeed());
    velkaro::MainWindow form(random, velkaro::RunPace::EveryTrial);
    form.show();
    return app.exec();
}

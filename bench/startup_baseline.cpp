// The least a window like Velkaro's costs to start: the application object and
// a window of the same size showing one caption in each face named on the
// command line. It links Qt alone, so that nothing of ours loads with it.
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
        caption->move(12, 30 * i);
    }
    window.show();
    return app.exec();
}

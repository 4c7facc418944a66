#include "app/tform1.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>

// quillmere [FILE]: FILE, a parameter or IFS file, is opened once the window shows.
int main(int argc, char* argv[]) {
    qm::Random::program().reseed(qm::Random::clockSeed());
    QApplication app(argc, argv);
    // The desktop entry quillmere.desktop: its icon and name stand for the running window too.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillmere-64.png")));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() > 1) {
        std::fputs("usage: quillmere [FILE]\n", stderr);
        return 2;
    }
    qm::TForm1 Form1;
    Form1.show();
    Form1.openAtStart(args.value(0));
    return app.exec();
}

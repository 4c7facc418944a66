#include "app/tform1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    qm::Random::program().reseed(qm::Random::clockSeed());
    QApplication app(argc, argv);
    qm::TForm1 Form1;
    Form1.show();
    return app.exec();
}

// The least a Qt Widgets program does to show a picture: one QLabel with the
// picture, a top-level window of its own, Qt's defaults for everything else.
// scripts/bench-start times the viewer's start against this one's.
//   pelmora-qt-floor PICTURE
#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: pelmora-qt-floor PICTURE\n", stderr);
        return 2;
    }
    const QPixmap picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "pelmora-qt-floor: cannot read %s\n", argv[1]);
        return 1;
    }
    QLabel label;
    label.setPixmap(picture);
    label.show();
    return QApplication::exec();
}

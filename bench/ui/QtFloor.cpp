// The least a Qt Widgets program does to show a picture: one QLabel with the
// picture, a top-level window of its own, Qt's defaults for everything else.
// With --menus the label sits under a menu bar of five Japanese menu titles in
// the viewer's font, which is what text costs a start: the font configuration
// and the CJK font. scripts/bench-start times the viewer's start against both.
//   pelmora-qt-floor [--menus] PICTURE
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool menus = argc == 3 && std::strcmp(argv[1], "--menus") == 0;
    if (argc != (menus ? 3 : 2)) {
        std::fputs("usage: pelmora-qt-floor [--menus] PICTURE\n", stderr);
        return 2;
    }
    const char* file = argv[argc - 1];
    const QPixmap picture(QString::fromLocal8Bit(file));
    if (picture.isNull()) {
        std::fprintf(stderr, "pelmora-qt-floor: cannot read %s\n", file);
        return 1;
    }
    if (!menus) {
        QLabel label;
        label.setPixmap(picture);
        label.show();
        return QApplication::exec();
    }
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(18);
    QApplication::setFont(font);
    QMainWindow window;
    for (const char* title : {"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"}) {
        window.menuBar()->addMenu(QString::fromUtf8(title));
    }
    auto* label = new QLabel;
    label->setPixmap(picture);
    window.setCentralWidget(label);
    window.show();
    return QApplication::exec();
}

// The toolkit's floor: the least a Qt 6 Widgets program does to show a
// window of our window's size. Our program is measured against it.
//   floor        the bare window
//   floor text   the same window with one line of text in the default font:
//                the least any window that shows text pays (the font
//                database, shaping and rasterising), for comparison
#include "Window.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(WindowWidth, WindowHeight);
    if (text) {
        auto *label = new QLabel(QStringLiteral("Задание: переставить цифры в числе в обратном порядке."), &window);
        label->move(8, 8);
    }
    window.show();
    return app.exec();
}

// The toolkit's floor: the least a Qt 6 Widgets program does to show a
// window of our window's size. Our program is measured against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(854, 541);
    window.show();
    return app.exec();
}

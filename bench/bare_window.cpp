// The reference for the start-up benchmark: a bare Qt Widgets window of the counter's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1100, 760);
    window.show();
    return QApplication::exec();
}

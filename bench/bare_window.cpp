// The reference for the start-up benchmark: a bare Qt Widgets window of the counter's size; with --text,
// the same window showing one line of text, which is what makes Qt read the system's fonts before the
// window can show.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1100, 760);
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Bare window"), &window));
    window.show();
    return QApplication::exec();
}

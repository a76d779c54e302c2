#pragma once

#include <QMainWindow>

// The application's one window. It holds the content view in which the App library shows its screens.
class HostWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostWindow)

public:
    explicit HostWindow(QWidget* parent = nullptr);

    QWidget* contentView() const { return view; }

    // Shows the window over the others with the keyboard in it, or in the dialog open over it.
    void bringToFront();

private:
    QWidget* view;
};

#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A banner for the main window while another program holds the till link's port: the till cannot reach
// the counter, and a till that sends to that port hands the other program its token. It stays while
// the link waits for the port, offers to try the port at once, and hides as soon as the link listens
// (or stops). Assistive tools read it as an alert, announced when it appears. Place it in a layout; it
// needs nothing else.
class TillPortWarning final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillPortWarning)

public:
    explicit TillPortWarning(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _redraw();

    QLabel* message = nullptr;
    QPushButton* retryButton = nullptr;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class API;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The till link's part of the Configuration screen: the address on which a till reaches the counter,
// with its port, the token the till presents (masked until asked, with a copy button), and whether a
// till has called in the last minute.
class TillLinkPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillLinkPanel)

public:
    TillLinkPanel(std::shared_ptr<API> api, QWidget* parent = nullptr);

    // The port to store on Save, as text; none while it is the stored one (or that is still being read).
    std::optional<QString> changedPort() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _loadPort(std::shared_ptr<API> api);
    QCoro::Task<> _loadToken();
    void _redraw();
    void _reveal(bool shown);
    void _copy();

    QSpinBox* portField = nullptr;
    QLabel* addressLabel = nullptr;
    QLineEdit* tokenField = nullptr;
    QPushButton* revealButton = nullptr;
    QPushButton* copyButton = nullptr;
    QLabel* statusLabel = nullptr;
    std::optional<int> loadedPort;
    // The token is read (and made, the first time) only when a till may use it: once the panel shows.
    bool tokenRequested = false;
    // The status tells of the last minute: it is redrawn while the panel is shown.
    QTimer ticker;
};

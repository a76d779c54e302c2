#pragma once

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class API;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The till link's part of the Configuration screen: the address on which a till reaches the counter,
// with its port, the token the till presents (masked until asked, with buttons to copy it and to make
// a new one), and whether a till has called in the last minute.
class TillLinkPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillLinkPanel)

public:
    // How long a copied token stays on the clipboard.
    static constexpr std::chrono::seconds clipboardLifetime{45};

    TillLinkPanel(std::shared_ptr<API> api, QWidget* parent = nullptr);
    ~TillLinkPanel() override;

    // The port to store on Save, as text; none while it is the stored one (or that is still being read).
    std::optional<QString> changedPort() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _loadPort(std::shared_ptr<API> api);
    QCoro::Task<> _loadToken();
    void _retranslate();
    void _redraw();
    void _reveal(bool shown);
    void _copy();
    QCoro::Task<> _replaceToken();
    QCoro::Task<bool> _confirmNewToken();

    QSpinBox* portField = nullptr;
    QLabel* portLabel = nullptr;
    QLabel* addressCaption = nullptr;
    QLabel* addressLabel = nullptr;
    QLabel* tokenLabel = nullptr;
    QLineEdit* tokenField = nullptr;
    QPushButton* revealButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* newTokenButton = nullptr;
    QLabel* statusLabel = nullptr;
    std::optional<int> loadedPort;
    // The token is read (and made, the first time) only when a till may use it: once the panel shows.
    bool tokenRequested = false;
    // The status tells of the last minute: it is redrawn while the panel is shown.
    QTimer ticker;
    // Takes a copied token off the clipboard again; outlives the panel while it runs.
    QTimer* clipboardTimer = nullptr;
};

#pragma once

#include "services/printer_info.h"
#include "ui/interface_language.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

class API;
class PrinterService;
class ProgressPages;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TillLinkPanel;

// Edits the workstation settings a cashier may change after registration: payments, the point-of-sale
// integration, the receipt printer, how long the activity journal keeps its entries and the interface
// language. Nothing is stored
// until Save, which closes the screen with true; leaving by the back control stores nothing.
class ConfigureScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureScreen)

public:
    explicit ConfigureScreen(std::shared_ptr<API> api, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The integration choice that stands for no point-of-sale system.
    static inline const QString noIntegration = QStringLiteral("None");

    QWidget* _buildForm();
    QWidget* _buildPaymentsToggle(QWidget* parent);
    QWidget* _buildIntegrationDropdown(QWidget* parent);
    QWidget* _buildPrinterSelection(QWidget* parent);
    QWidget* _buildRetentionField(QWidget* parent);
    QWidget* _buildLanguageList(QWidget* parent);
    QWidget* _buildLoadFailure();

    QCoro::Task<> _loadSettings();
    QCoro::Task<> _refreshPrinters();
    QCoro::Task<> _saveSettings();

    void _chooseIntegration(int index);
    void _choosePrinter(int index);
    void _chooseLanguage(int index);
    void _showFailure(const QString& prefix, std::exception_ptr failure);

    QStringList _integrationEntries() const;
    void _retranslate();
    void _redraw();
    void _redrawIntegrations();
    void _redrawPrinters();
    void _redrawLanguages();

    std::shared_ptr<API> api;
    PrinterService& printerService;

    bool loading = true;
    // Save stays unavailable until a load has succeeded: the starting values would overwrite the stored
    // configuration.
    bool loaded = false;
    QString loadFailure;
    bool paymentsEnabled = false;
    QStringList integrationChoices;
    QString selectedIntegration;
    // The integration stored when the screen opened, kept in the list even when the service no longer
    // offers it, so that the stored choice stays visible and can be chosen again.
    QString storedIntegration;
    QList<PrinterInfo> printers;
    std::optional<PrinterInfo> selectedPrinter;
    int retentionDays;
    // The interface language: a language code, or empty to follow the system.
    QString selectedLanguage;
    QString loadedLanguage;
    const QList<InterfaceLanguage::Language> languages = InterfaceLanguage::available();
    // Only the newest refresh may change the printers; an older one that ends later is dropped.
    quint64 latestRefresh = 0;

    ProgressPages* pages = nullptr;
    QStackedWidget* contentPages = nullptr;
    QWidget* formPage = nullptr;
    QWidget* loadFailurePage = nullptr;
    QLabel* loadFailureText = nullptr;
    QPushButton* reloadButton = nullptr;
    QLabel* paymentsLabel = nullptr;
    QLabel* integrationLabel = nullptr;
    QLabel* printerLabel = nullptr;
    QLabel* retentionLabel = nullptr;
    QLabel* retentionUnit = nullptr;
    QLabel* languageLabel = nullptr;
    QCheckBox* paymentsSwitch = nullptr;
    QComboBox* integrationList = nullptr;
    TillLinkPanel* tillLinkPanel = nullptr;
    QToolButton* refreshPrintersButton = nullptr;
    QComboBox* printerList = nullptr;
    QLabel* noPrintersNote = nullptr;
    QSpinBox* retentionField = nullptr;
    QComboBox* languageList = nullptr;
    QPushButton* saveButton = nullptr;
};

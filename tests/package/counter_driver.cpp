// Runs a short cashier's session in the installed counter, through its window: checks the window's
// identity, registers the workstation with the dashboard login, loads a customer by identifier and asks
// the printing system for its printers from the Configuration screen. Each
// step prints one line; the program then exits with 0 when every step passed and 1 otherwise.
//
// Set by the check that loads it:
//   TALLY_DRIVER_APP_ID    the ID of the installed desktop entry
//   TALLY_DRIVER_LIBRARY   the installed path of libApp.so
//   TALLY_DRIVER_EMAIL, TALLY_DRIVER_PASSWORD   the dashboard login of the local rewards service

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int screenLimitMs = 15000;
constexpr int serviceLimitMs = 30000;

// The demo customer that every new database of the local rewards service holds.
const QString customerId = QStringLiteral("C1001");
const QString customerName = QStringLiteral("Ada Park");
const QString customerPoints = QStringLiteral("1250");

// The shown widget of that name; screens lying beneath the current one are hidden.
QWidget* shown(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

bool waitUntilShown(const QString& name, int limitMs)
{
    return QTest::qWaitFor([&] { return shown(name) != nullptr; }, limitMs);
}

// What a shown control tells the cashier: a label's or field's text, otherwise its accessible name.
QString shownText(const QString& name)
{
    const QWidget* widget = shown(name);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    return widget ? widget->accessibleName() : QString();
}

bool type(const QString& name, const QString& text)
{
    auto* field = qobject_cast<QLineEdit*>(shown(name));
    if (!field)
        return false;
    field->setFocus();
    QTest::keyClicks(field, text);
    return true;
}

bool click(const QString& name)
{
    auto* button = qobject_cast<QAbstractButton*>(shown(name));
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QMainWindow* hostWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("hostWindow"))
            return qobject_cast<QMainWindow*>(widget);
    }
    return nullptr;
}

// The file from which the process mapped a library of that name; empty when it has none.
QString mappedFile(const QString& libraryName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString suffix = u'/' + libraryName;
    for (const QString& line : QString::fromLocal8Bit(maps.readAll()).split(u'\n')) {
        const qsizetype path = line.indexOf(u'/');
        if (path >= 0 && line.endsWith(suffix))
            return line.mid(path);
    }
    return {};
}

class CounterDriver final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterDriver)

public:
    CounterDriver() { QTimer::singleShot(0, this, &CounterDriver::_run); }

private:
    void _run()
    {
        const bool passed = _steps();
        out << (passed ? "Every step passed." : "A step failed; the rest were skipped.") << Qt::endl;
        QCoreApplication::exit(passed ? 0 : 1);
    }

    bool _step(const char* name, bool passed)
    {
        out << (passed ? "passed: " : "FAILED: ") << name << Qt::endl;
        return passed;
    }

    bool _steps()
    {
        QMainWindow* window = hostWindow();
        return _step("the window is shown", window && QTest::qWaitForWindowExposed(window)) &&
               _step("the window announces the ID of the desktop entry",
                     QGuiApplication::desktopFileName() == qEnvironmentVariable("TALLY_DRIVER_APP_ID")) &&
               _step("the window carries the application icon", !window->windowIcon().pixmap(64).isNull()) &&
               _step("the App library is the installed one",
                     mappedFile(QStringLiteral("libApp.so")) ==
                         qEnvironmentVariable("TALLY_DRIVER_LIBRARY")) &&
               _step("the Register screen opens",
                     waitUntilShown(QStringLiteral("registerScreen"), screenLimitMs)) &&
               _step(
                   "the workstation registers with the dashboard login",
                   type(QStringLiteral("descriptionField"), QStringLiteral("Installed counter")) &&
                       type(QStringLiteral("emailField"), qEnvironmentVariable("TALLY_DRIVER_EMAIL")) &&
                       type(QStringLiteral("passwordField"), qEnvironmentVariable("TALLY_DRIVER_PASSWORD")) &&
                       click(QStringLiteral("registerButton"))) &&
               _step("the main window opens", waitUntilShown(QStringLiteral("mainWindow"), serviceLimitMs)) &&
               _step("the customer's identifier loads the customer", _loadCustomer()) &&
               _step("the printing module is not loaded before it is needed",
                     mappedFile(QStringLiteral("libcounterside-cups.so")).isEmpty()) &&
               _step("the printer list loads the installed printing module", _refreshPrinters());
    }

    bool _loadCustomer()
    {
        if (!type(QStringLiteral("searchField"), customerId))
            return false;
        QTest::keyClick(shown(QStringLiteral("searchField")), Qt::Key_Return);
        return QTest::qWaitFor(
            [] {
                return shownText(QStringLiteral("nameChip")) == customerName &&
                       shownText(QStringLiteral("pointsDisplay")) == customerPoints;
            },
            serviceLimitMs);
    }

    // The printing module is loaded on first use, from beside the App library.
    bool _refreshPrinters()
    {
        const QString expected = QFileInfo(qEnvironmentVariable("TALLY_DRIVER_LIBRARY")).absolutePath() +
                                 QStringLiteral("/libcounterside-cups.so");
        if (!click(QStringLiteral("menuButton")) ||
            !waitUntilShown(QStringLiteral("configureEntry"), screenLimitMs) ||
            !click(QStringLiteral("configureEntry")) ||
            !waitUntilShown(QStringLiteral("refreshPrintersButton"), serviceLimitMs) ||
            !click(QStringLiteral("refreshPrintersButton")))
            return false;
        return QTest::qWaitFor(
            [&] { return mappedFile(QStringLiteral("libcounterside-cups.so")) == expected; }, screenLimitMs);
    }

    QTextStream out{stdout};
};

} // namespace

class CounterDriverPlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "counter_driver.json")

public:
    QObject* create(const QString&, const QString&) override { return new CounterDriver; }
};

#include "counter_driver.moc"

/*
 * Runs a real main window for the tests and hands them its widgets and texts. The constructor
 * shows an empty navigator, open() fills it with a new main window, and the lookups then search by
 * object name at the time of the call, so they follow screens as these come and go and yield null
 * when nothing matches. The functions for message boxes stand apart from the window, since they
 * take their boxes from openMessageBoxes().
 */
#include "main_window/counter_window.h"

#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "support/row_lists.h"
#include "ui/info_chip.h"
#include "ui/interface_language.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList rowsOf(const ListBox* box)
{
    return box ? rowTexts(box->list()) : QStringList();
}

} // namespace

// top is declared before screens and so exists when the navigator is given it; as a child of top
// the navigator is destroyed with it and needs no delete here.
CounterWindow::CounterWindow() : screens(new Navigator(&top))
{
    // The language the counter would start in: English under the tests' environment, with its plural
    // forms ("1 point") and its locale's dates.
    InterfaceLanguage::apply(InterfaceLanguage::startChoice(InterfaceLanguage::systemChoice));
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screens);
    top.resize(1100, 900);
    top.show();
}

CounterWindow::~CounterWindow()
{
    closeMessageBoxes();
}

MainWindow* CounterWindow::open()
{
    auto* created = new MainWindow;
    mainWindow = created;
    screens->replaceAll(created);
    if (!QTest::qWaitForWindowExposed(&top))
        qWarning("the counter window was not exposed");
    QTest::qWait(0);
    return created;
}

QLineEdit* CounterWindow::searchField() const
{
    // Searches below the main window alone, so the field is still found while another screen lies
    // on top; the QPointer turns null once the window is destroyed.
    return mainWindow ? mainWindow->findChild<QLineEdit*>(QStringLiteral("searchField")) : nullptr;
}

QLabel* CounterWindow::pointsDisplay() const
{
    return find<QLabel>(QStringLiteral("pointsDisplay"));
}

InfoChip* CounterWindow::chip(const QString& name) const
{
    return find<InfoChip>(name);
}

QPushButton* CounterWindow::button(const QString& name) const
{
    return find<QPushButton>(name);
}

ListBox* CounterWindow::rewardsList() const
{
    return find<ListBox>(QStringLiteral("rewardsList"));
}

ListBox* CounterWindow::purchasesList() const
{
    return find<ListBox>(QStringLiteral("purchasesList"));
}

QStringList CounterWindow::rewardRows() const
{
    return rowsOf(rewardsList());
}

QStringList CounterWindow::purchaseRows() const
{
    return rowsOf(purchasesList());
}

QString CounterWindow::currentScreenName() const
{
    const Screen* shown = screens->currentScreen();
    return shown ? shown->objectName() : QString();
}

QAbstractButton* CounterWindow::backButton() const
{
    const Screen* shown = screens->currentScreen();
    return shown ? shown->parentWidget()->findChild<QAbstractButton*>(QStringLiteral("backButton")) : nullptr;
}

void CounterWindow::typeAndSearch(const QString& text)
{
    QLineEdit* field = searchField();
    field->setFocus();
    // With the old text selected, the first typed key replaces it: C1004 typed over C1001 leaves
    // C1004, not both.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QString CounterWindow::messageBarText() const
{
    const auto* bar = top.findChild<QLabel*>(QStringLiteral("messageBar"));
    return bar && bar->isVisible() ? bar->text() : QString();
}

QString takeErrorBox(int timeoutMs)
{
    if (!QTest::qWaitFor([] { return !openMessageBoxes().isEmpty(); }, timeoutMs))
        return {};
    // Closing may delete the box, so the guarded pointer lets the wait below count a deleted box
    // as closed.
    QPointer<QMessageBox> box = openMessageBoxes().constFirst();
    const QString text = box->windowTitle() + QStringLiteral(": ") + box->text();
    const auto* ok = box->findChild<QAbstractButton*>(QStringLiteral("errorBoxOkButton"));
    if (ok && ok->text() == QStringLiteral("OK"))
        QTest::mouseClick(const_cast<QAbstractButton*>(ok), Qt::LeftButton);
    else
        box->close();
    if (!QTest::qWaitFor([box] { return !box || !box->isVisible(); }))
        qWarning("the error box did not close");
    return text;
}

void closeMessageBoxes()
{
    for (QMessageBox* box : openMessageBoxes())
        box->close();
}

#pragma once

#include "support/message_boxes.h"
#include "ui/navigator.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

class InfoChip;
class QAbstractButton;
class ListBox;
class MainWindow;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

// The main window as the application shows it: alone in a navigator inside a top-level window, shown
// under the offscreen platform. Lookups search the whole window, title bar and pushed screens included.
class CounterWindow final
{
    Q_DISABLE_COPY_MOVE(CounterWindow)

public:
    CounterWindow();
    ~CounterWindow();

    // Replaces every screen with a new main window and waits until it is shown.
    MainWindow* open();
    MainWindow* window() const { return mainWindow.data(); }
    Navigator& navigator() { return *screens; }
    QWidget& root() { return top; }

    template <typename T>
    T* find(const QString& name) const
    {
        return top.findChild<T*>(name);
    }

    QLineEdit* searchField() const;
    QLabel* pointsDisplay() const;
    InfoChip* chip(const QString& name) const;
    QPushButton* button(const QString& name) const;
    ListBox* rewardsList() const;
    ListBox* purchasesList() const;

    // The texts of a list's rows, one line per row with its labels joined by " | ".
    QStringList rewardRows() const;
    QStringList purchaseRows() const;

    // The object name of the screen shown on top; empty while a screen is being replaced by the next.
    QString currentScreenName() const;

    // The back control in the title bar of the screen shown on top.
    QAbstractButton* backButton() const;

    // Types `text` into the search field as the cashier does and presses Enter.
    void typeAndSearch(const QString& text);

    // The text of the transient message bar while it is shown, otherwise empty.
    QString messageBarText() const;

private:
    QWidget top;
    Navigator* screens;
    QPointer<MainWindow> mainWindow;
};

// Waits for an error box, returns its text and closes it with its OK button; empty when none opened.
QString takeErrorBox(int timeoutMs = 10000);
// Closes every open message box.
void closeMessageBoxes();

/*
 * Opens the configuration screen over a placeholder screen in a shown navigator, so that tests can
 * read its widgets by object name and operate it with simulated keys and clicks.
 */
#include "opened_screen.h"

#include "screens/configure/configure_screen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <utility>

OpenedScreen::OpenedScreen(std::shared_ptr<API> api)
{
    navigator.resize(640, 720);
    navigator.replaceAll(new Screen(QStringLiteral("Counter")));
    navigator.show();
    configure = new ConfigureScreen(std::move(api));
    outcome = openScreen(navigator, configure);
}

bool OpenedScreen::formShown() const
{
    const auto* form = find<QWidget>("configureForm");
    // isVisible() is also false while an ancestor is hidden, so a form inside a hidden page counts
    // as not shown.
    return form && form->isVisible();
}

bool OpenedScreen::progressShown() const
{
    const auto* indicator = find<QWidget>("progressIndicator");
    return indicator && indicator->isVisible();
}

QString OpenedScreen::message() const
{
    const auto* bar = navigator.findChild<QLabel*>(QStringLiteral("messageBar"));
    return bar && bar->isVisible() ? bar->text() : QString();
}

void OpenedScreen::choose(QComboBox* list, int index)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    // This only moves the highlight; the Return key sent next confirms the entry and closes the
    // popup.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
}

QStringList OpenedScreen::entries(const QComboBox* list)
{
    QStringList texts;
    for (int index = 0; index < list->count(); ++index)
        texts.append(list->itemText(index));
    return texts;
}

void OpenedScreen::pressBack() const
{
    // The button is searched for in the screen's parent, so the screen must still exist when this
    // is called.
    QWidget* frame = configure->parentWidget();
    auto* back = frame->findChild<QToolButton*>(QStringLiteral("backButton"));
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
}

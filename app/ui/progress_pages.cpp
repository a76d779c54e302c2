#include "ui/progress_pages.h"

#include "ui/keys.h"
#include "ui/progress_indicator.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The first control of `content` that the Tab key reaches.
QWidget* firstControl(QWidget* content)
{
    for (QWidget* widget = content->nextInFocusChain(); widget && widget != content;
         widget = widget->nextInFocusChain()) {
        if (content->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(content) && widget->isEnabled())
            return widget;
    }
    return nullptr;
}

} // namespace

ProgressPages::ProgressPages(QWidget* content, const QString& indicatorName, const QString& indicatorText,
                             QWidget* parent)
    : QStackedWidget(parent), content(content), progressPage(new QWidget(this)),
      indicator(new ProgressIndicator(40, progressPage)), status(new QLabel(progressPage))
{
    indicator->setObjectName(indicatorName);
    indicator->setAccessibleName(indicatorText);
    auto* layout = new QVBoxLayout(progressPage);
    layout->addStretch(1);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    status->setObjectName(QStringLiteral("progressStatus"));
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignCenter);
    status->hide();
    layout->addWidget(status);
    layout->addStretch(1);
    addWidget(content);
    addWidget(progressPage);
    setCurrentWidget(content);
}

void ProgressPages::setBusy(bool busy)
{
    if (busy == isBusy())
        return;
    if (busy) {
        QWidget* current = QApplication::focusWidget();
        const bool inside = current && content->isAncestorOf(current);
        focused = inside ? current : nullptr;
        setCurrentWidget(progressPage);
        // Keys typed meanwhile go nowhere, rather than to whatever control Qt would pick instead.
        if (inside)
            progressPage->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Focus on the progress page, or on the screen around it (a screen opened while busy), goes to the
    // content; focus the cashier put elsewhere meanwhile stays there.
    QWidget* current = QApplication::focusWidget();
    const bool waiting = current == progressPage || (current && current->isAncestorOf(this));
    setCurrentWidget(content);
    if (waiting)
        _restoreFocus();
}

void ProgressPages::setIndicatorText(const QString& text)
{
    indicator->setAccessibleName(text);
}

void ProgressPages::setStatus(const QString& text)
{
    status->setText(text);
    status->setAccessibleName(text);
    status->setVisible(!text.isEmpty());
}

void ProgressPages::_restoreFocus()
{
    QWidget* target = focused && focused->isVisibleTo(content) && focused->isEnabled()
                          ? focused.data()
                          : firstControl(content);
    if (target)
        giveKeyboard(target, Qt::OtherFocusReason);
}

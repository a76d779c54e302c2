#pragma once

#include <QPointer>
#include <QStackedWidget>

class ProgressIndicator;
class QLabel;

// A screen's content and, in its place while the screen waits for a service operation, a centred
// progress indicator, so that nothing can be started twice. The keyboard focus the content had comes
// back with it.
class ProgressPages final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressPages)

public:
    // `indicatorName` and `indicatorText` name the indicator for tests and for assistive tools.
    ProgressPages(QWidget* content, const QString& indicatorName, const QString& indicatorText,
                  QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return currentWidget() == progressPage; }
    // A line under the indicator that says what is being waited for; none when empty.
    void setStatus(const QString& text);
    // For a screen that retranslates its texts.
    void setIndicatorText(const QString& text);

private:
    void _restoreFocus();

    QWidget* content;
    QWidget* progressPage;
    ProgressIndicator* indicator;
    QLabel* status;
    QPointer<QWidget> focused;
};

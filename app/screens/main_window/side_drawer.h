#pragma once

#include <QPropertyAnimation>
#include <QWidget>

class QFrame;
class QPushButton;

// The side menu: a panel that slides in over the left side of its parent, above a shade that covers
// the rest. A click on the shade, or Escape, dismisses it; choosing an entry closes it before the
// entry's signal is emitted.
class SideDrawer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideDrawer)

public:
    explicit SideDrawer(QWidget* parent);

    void open();
    void dismiss();
    bool isOpen() const { return isVisible(); }

    void setPaymentEntries(bool paymentsShown, bool confirmPaymentShown);
    void setEnrollmentCodeEntry(bool shown);

Q_SIGNALS:
    void paymentsChosen();
    void confirmPaymentChosen();
    void enrollmentCodeChosen();
    void configureChosen();
    void logOutChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _buildHeader();
    QPushButton* _addEntry(const QString& text, const QString& objectName, QIcon icon,
                           void (SideDrawer::*chosen)());
    void _fitParent();

    QFrame* panel;
    QPushButton* paymentsEntry = nullptr;
    QPushButton* confirmPaymentEntry = nullptr;
    QPushButton* enrollmentCodeEntry = nullptr;
    QPropertyAnimation slide;
};

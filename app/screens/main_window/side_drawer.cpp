/*
 * Runs an overlay that covers its whole parent and holds a sliding panel of buttons. open() fits
 * the overlay to the parent, shows it, gives the keyboard to an entry and starts the slide;
 * dismiss() undoes this and hands the keyboard back. An event filter on the parent keeps the
 * overlay at its size, and the same filter on the entries handles their keys. The position of the
 * panel belongs to the animation while that runs, and to _restingX() otherwise.
 */
#include "screens/main_window/side_drawer.h"

#include "ui/icons.h"
#include "ui/keys.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int panelWidth = 280;
constexpr int headerHeight = 120;
constexpr auto slideTime = 180ms;
// The alpha of 0x52 is 82 of 255, so what lies beneath shows through at about two thirds.
const QColor shade(0, 0, 0, 0x52);

} // namespace

// `panel` is declared before `slide` in the class, so it already exists when the animation takes
// it as its target. The parent must not be null, since the constructor installs a filter on it.
SideDrawer::SideDrawer(QWidget* parent) : QWidget(parent), panel(new QFrame(this)), slide(panel, "pos")
{
    setObjectName(QStringLiteral("drawerShade"));
    setFocusPolicy(Qt::StrongFocus);

    panel->setObjectName(QStringLiteral("drawer"));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(_buildHeader());
    const QColor entryColour = palette().color(QPalette::WindowText);
    paymentsEntry = _addEntry(QStringLiteral("paymentsEntry"), uiIcon(Glyph::PaymentCard, entryColour),
                              &SideDrawer::paymentsChosen);
    confirmPaymentEntry =
        _addEntry(QStringLiteral("confirmPaymentEntry"), uiIcon(Glyph::CheckCircle, entryColour),
                  &SideDrawer::confirmPaymentChosen);
    enrollmentCodeEntry = _addEntry(QStringLiteral("enrollmentCodeEntry"), uiIcon(Glyph::QrCode, entryColour),
                                    &SideDrawer::enrollmentCodeChosen);
    // This entry stays out of the menu until setEnrollmentCodeEntry(true).
    enrollmentCodeEntry->hide();
    configureEntry = _addEntry(QStringLiteral("configureEntry"), uiIcon(Glyph::Settings, entryColour),
                               &SideDrawer::configureChosen);
    activityEntry = _addEntry(QStringLiteral("activityEntry"), uiIcon(Glyph::History, entryColour),
                              &SideDrawer::activityChosen);
    logOutEntry = _addEntry(QStringLiteral("logOutEntry"), uiIcon(Glyph::LogOut, entryColour),
                            &SideDrawer::logOutChosen);
    layout->addStretch(1);
    // The texts can be set only now, because _retranslate() uses the header and all six entries.
    _retranslate();

    slide.setDuration(int(slideTime.count()));
    slide.setEasingCurve(QEasingCurve::OutCubic);
    parent->installEventFilter(this);
    // An explicit hide keeps the drawer closed when its parent is shown; a child widget would
    // otherwise appear with it.
    hide();
}

QWidget* SideDrawer::_buildHeader()
{
    header = new QLabel(panel);
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setTextFormat(Qt::PlainText);
    header->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    header->setMargin(16);
    header->setFixedHeight(headerHeight);
    header->setAutoFillBackground(true);
    QPalette colours = header->palette();
    // The header fills itself with its Window colour, so the highlight pair is copied into the
    // roles a label paints with.
    colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    header->setPalette(colours);
    QFont font = header->font();
    font.setPixelSize(24);
    header->setFont(font);
    return header;
}

// The order of the calls is the order of the entries, both on the panel and for the arrow keys, as
// each one is appended to the layout and to `entries`.
QPushButton* SideDrawer::_addEntry(const QString& objectName, QIcon icon, void (SideDrawer::*chosen)())
{
    auto* entry = new QPushButton(icon, QString(), panel);
    entry->setObjectName(objectName);
    entry->setFlat(true);
    entry->setIconSize(QSize(24, 24));
    entry->setMinimumHeight(48);
    // The entry that has the keyboard is shaded as the pointer shades it.
    entry->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; }"
                       "QPushButton:hover, QPushButton:focus { background: palette(alternate-base); }"));
    // Closing first also returns the keyboard before the signal goes out, so a receiver that moves
    // the focus has the last word.
    connect(entry, &QPushButton::clicked, this, [this, chosen] {
        dismiss();
        Q_EMIT(this->*chosen)();
    });
    entry->installEventFilter(this);
    panel->layout()->addWidget(entry);
    entries.append(entry);
    return entry;
}

void SideDrawer::_retranslate()
{
    setAccessibleName(tr("Side menu"));
    panel->setAccessibleName(tr("Side menu"));
    header->setText(tr("Tally Grove"));
    header->setAccessibleName(tr("Tally Grove"));
    const std::pair<QPushButton*, QString> texts[] = {{paymentsEntry, tr("Payments")},
                                                      {confirmPaymentEntry, tr("Confirm Payment")},
                                                      {enrollmentCodeEntry, tr("Enrollment Code")},
                                                      {configureEntry, tr("Configure")},
                                                      {activityEntry, tr("Activity")},
                                                      {logOutEntry, tr("Log Out")}};
    for (const auto& [entry, text] : texts) {
        entry->setText(text);
        entry->setAccessibleName(text);
    }
}

void SideDrawer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The resting place depends on the layout direction, so a panel at rest has to move when that
    // changes.
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange && slide.state() != QAbstractAnimation::Running)
        panel->move(_restingX(), 0);
}

void SideDrawer::setPaymentEntries(bool paymentsShown, bool confirmPaymentShown)
{
    paymentsEntry->setVisible(paymentsShown);
    confirmPaymentEntry->setVisible(confirmPaymentShown);
}

void SideDrawer::setEnrollmentCodeEntry(bool shown)
{
    enrollmentCodeEntry->setVisible(shown);
}

void SideDrawer::open(Qt::FocusReason reason)
{
    QWidget* current = QApplication::focusWidget();
    // A second open() while the menu is showing must not replace the remembered widget, and a
    // widget inside the drawer is never remembered, since it could not take the keyboard back
    // after closing.
    if (!isOpen())
        focusedBefore = current && !isAncestorOf(current) ? current : nullptr;
    // The slide's start and end are computed from the sizes set here, so this has to come first.
    _fitParent();
    show();
    raise();
    if (const QList<QPushButton*> shown = _shownEntries(); !shown.isEmpty())
        shown.first()->setFocus(reason);
    else
        setFocus(reason);
    slide.stop();
    // It slides in from the edge the reading starts from.
    const int hidden = isRightToLeft() ? width() : -panel->width();
    slide.setStartValue(QPoint(hidden, 0));
    slide.setEndValue(QPoint(_restingX(), 0));
    slide.start();
}

void SideDrawer::dismiss()
{
    slide.stop();
    // This is read before hide(), because hiding takes the focus away from the drawer and its
    // entries.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    // The pointer is null if the remembered widget was destroyed meanwhile. Nothing is restored
    // either if the focus had already gone elsewhere.
    if (hadFocus && focusedBefore && focusedBefore->isVisible() && focusedBefore->isEnabled())
        focusedBefore->setFocus(Qt::OtherFocusReason);
    focusedBefore = nullptr;
}

// The parent's resize is only observed and still reaches the parent. The keys handled for an entry
// are consumed by returning true; otherwise Tab would follow the window's own focus chain out of
// the drawer. Other keys, such as Space, go on to the button.
bool SideDrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        _fitParent();
    auto* entry = qobject_cast<QPushButton*>(watched);
    if (entry && entries.contains(entry) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            entry->click();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            _moveFocus(key->key(), entry);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QPushButton*> SideDrawer::_shownEntries() const
{
    QList<QPushButton*> shown;
    for (QPushButton* entry : entries) {
        // isHidden() tells the entry's own state, whereas isVisible() would be false for every
        // entry while the drawer is closed.
        if (!entry->isHidden())
            shown.append(entry);
    }
    return shown;
}

// Moves in a ring over the shown entries. With three of them, Up from index 0 gives (0 + 3 - 1) %
// 3 = 2, and Down from index 2 gives 0. Adding `count` first keeps the value from going negative,
// and an entry not in the list counts as index 0.
void SideDrawer::_moveFocus(int key, QPushButton* from)
{
    const QList<QPushButton*> shown = _shownEntries();
    if (shown.isEmpty())
        return;
    const qsizetype count = shown.size();
    const qsizetype at = qMax<qsizetype>(0, shown.indexOf(from));
    qsizetype next = at;
    if (key == Qt::Key_Home)
        next = 0;
    else if (key == Qt::Key_End)
        next = count - 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Backtab)
        next = (at + count - 1) % count;
    else
        next = (at + 1) % count;
    giveKeyboard(shown[next], Qt::TabFocusReason);
}

void SideDrawer::mousePressEvent(QMouseEvent* event)
{
    // The click and the panel's geometry are both in the drawer's coordinates, so they compare
    // directly. A click on the panel beside the entries does nothing.
    if (!panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void SideDrawer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

void SideDrawer::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), shade);
}

void SideDrawer::_fitParent()
{
    const QWidget* area = parentWidget();
    setGeometry(area->rect());
    // A parent narrower than the panel's usual width gets a panel as wide as itself.
    panel->resize(qMin(panelWidth, area->width()), area->height());
    if (slide.state() != QAbstractAnimation::Running)
        panel->move(_restingX(), 0);
}

int SideDrawer::_restingX() const
{
    return isRightToLeft() ? width() - panel->width() : 0;
}

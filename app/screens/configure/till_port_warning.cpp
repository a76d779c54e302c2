/*
 * Shows or hides a warning strip according to the port that TillPortWatch reports as held. The
 * constructor builds the label and the button once, subscribes to the watch's changed signal and
 * draws the first state. From then on _redraw reads the port, words the texts and decides on
 * visibility, and a language change simply runs it again. The strip keeps no copy of the port, so
 * a redraw can be asked for at any time.
 */
#include "screens/configure/till_port_warning.h"

#include "pos_integration/till_link.h"
#include "ui/ungrouped_number.h"
#include "ui/warning_colour.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Read as an alert rather than a pane: its message is the description, the button its child.
QAccessibleInterface* warningAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("TillPortWarning") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

} // namespace

TillPortWarning::TillPortWarning(QWidget* parent) : QFrame(parent)
{
    // Factories are registered for the whole process, so the static's initialiser installs this
    // one on the first construction only; the comma expression just gives it a value to hold.
    static const bool accessible = (QAccessible::installFactory(warningAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("tillPortWarning"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, warningBackground());
    colours.setColor(QPalette::WindowText, warningColour());
    setPalette(colours);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("tillPortWarningText"));
    message->setWordWrap(true);
    retryButton = new QPushButton(this);
    retryButton->setObjectName(QStringLiteral("tillPortRetryButton"));
    retryButton->setAutoDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(16);
    layout->addWidget(message, 1);
    layout->addWidget(retryButton, 0, Qt::AlignVCenter);

    TillPortWatch& watch = TillPortWatch::instance();
    connect(&watch, &TillPortWatch::changed, this, &TillPortWarning::_redraw);
    // The click alone changes nothing here: the strip follows only when the watch emits changed.
    connect(retryButton, &QPushButton::clicked, &watch, &TillPortWatch::retryNow);
    _redraw();
}

void TillPortWarning::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _redraw();
}

void TillPortWarning::_redraw()
{
    const std::optional<quint16> port = TillPortWatch::instance().heldPort();
    // Taken before setVisible changes the answer. A redraw while the strip is up, for another
    // language say, gives false, so the alert below is not announced again.
    const bool appearing = port && isHidden();
    setVisible(port.has_value());
    if (!port)
        return;
    // tr fills in %Ln from the retry interval, which leaves only %1 for arg.
    const QString text =
        tr("The till cannot reach Tally Grove Rewards: another program is using the till link's port, %1, "
           "and a till that sends there gives that program its token. Close that program, or choose another "
           "port in Configure. The port is tried again every %Ln second(s).",
           nullptr, int(TillLink::portRetryInterval.count()))
            .arg(ungroupedNumber(*port));
    message->setText(text);
    message->setAccessibleName(text);
    setAccessibleName(tr("Till link warning"));
    setAccessibleDescription(text);
    retryButton->setText(tr("Try again now"));
    retryButton->setAccessibleName(tr("Try the till link's port again now"));
    retryButton->setAccessibleDescription(text);
    // Raised last, when the name and description that a tool will ask for are in place.
    if (appearing) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

/*
 * Watches a line edit through an event filter and selects its text when focus arrives. Focus by
 * mouse has to wait for the button's release, since the press that brought it still places the
 * cursor and would undo an earlier selection; clickPending carries that wait from one event to the
 * next.
 */
#include "ui/select_on_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <utility>

namespace {

class SelectOnFocus final : public QObject
{
    Q_DISABLE_COPY_MOVE(SelectOnFocus)

public:
    explicit SelectOnFocus(QLineEdit* field) : QObject(field), field(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            _gotKeyboard(static_cast<const QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            // Focus can leave before the release; without this reset, a later click meant to place
            // the cursor would select everything.
            clickPending = false;
            break;
        case QEvent::MouseButtonRelease:
            // The press has placed the cursor or started a selection by now.
            if (std::exchange(clickPending, false) && !field->hasSelectedText())
                field->selectAll();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void _gotKeyboard(Qt::FocusReason reason)
    {
        switch (reason) {
        case Qt::MouseFocusReason:
            clickPending = true;
            break;
        case Qt::PopupFocusReason:
            // Back from the field's own context menu: a part selected for Copy stays selected.
            break;
        default:
            field->selectAll();
            break;
        }
    }

    QLineEdit* const field;
    bool clickPending = false;
};

} // namespace

void selectAllOnFocus(QLineEdit* field)
{
    // The field is the filter's parent and deletes it, so the pointer need not be kept.
    new SelectOnFocus(field);
}

#include "ui/control_label.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// On Linux, Qt reads a combo box to assistive tools by its current entry, whatever name it was given,
// so that "Integration" is heard as "None". This one is read by its name, as every other field is, and
// tells its entry as its value; the popup list and the line of an editable box stay its children.
class AccessibleComboBox final : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return _entry();
        const QString text = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && text.isEmpty() ? _entry() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State shown = QAccessibleWidget::state();
        shown.expandable = true;
        shown.expanded = _box()->view()->isVisible();
        shown.editable = _box()->isEditable();
        return shown;
    }

    int childCount() const override { return _box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(_box()->view());
        if (index == 1 && _box()->isEditable())
            return QAccessible::queryAccessibleInterface(_box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == _box()->view())
            return 0;
        if (_box()->isEditable() && child->object() == _box()->lineEdit())
            return 1;
        return -1;
    }

    // An editable box hands the keyboard to its line, which assistive tools then follow.
    QAccessibleInterface* focusChild() const override { return _box()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString& action) const override
    {
        return actionNames().contains(action) ? QObject::tr("Open the list of choices") : QString();
    }

    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        if (_box()->view()->isVisible())
            _box()->hidePopup();
        else
            _box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* _box() const { return static_cast<QComboBox*>(widget()); }
    QString _entry() const
    {
        return _box()->isEditable() ? _box()->lineEdit()->text() : _box()->currentText();
    }
};

QAccessibleInterface* accessibleComboBox(const QString& className, QObject* object)
{
    auto* box = qobject_cast<QComboBox*>(object);
    return box && className == QLatin1String("QComboBox") ? new AccessibleComboBox(box) : nullptr;
}

// The label's text as it reads, without the ampersand that marks its shortcut key.
QString readText(const QLabel* label)
{
    const QRegularExpression marker(QStringLiteral("&(.)"));
    return QString(label->text()).replace(marker, QStringLiteral("\\1"));
}

} // namespace

void labelControl(QLabel* label, QWidget* control)
{
    // Qt's own interfaces are installed with the application; the one installed last is asked first.
    // Installing it again changes nothing.
    if (qobject_cast<QComboBox*>(control))
        QAccessible::installFactory(accessibleComboBox);
    label->setBuddy(control);
    control->setAccessibleName(readText(label));
}

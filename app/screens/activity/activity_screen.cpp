/*
 * Shows one day of the activity journal with its totals, and lets the user step between days and
 * reverse or cancel a change. A day comes in through _showDay(), which reads it from the journal,
 * then fills the model, the totals and the list of known days, and calls _redraw() to bring
 * labels, pages and buttons in line with those fields. Refreshing and cancelling end in the same
 * path through _reload(). Reading and cancelling are coroutines that may outlast the screen, so
 * they check after their wait that it still exists before they touch it.
 */
#include "screens/activity/activity_screen.h"

#include "failure/failure.h"
#include "screens/activity/activity_model.h"
#include "screens/activity/activity_texts.h"
#include "screens/activity/day_totals_panel.h"
#include "services/printer_service.h"
#include "ui/feedback.h"
#include "ui/icons.h"
#include "ui/keys.h"
#include "ui/progress_indicator.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Columns as wide as these texts; the reason takes the rest.
QString widthSample(int column)
{
    switch (column) {
    case ActivityModel::TimeColumn:
        return QStringLiteral("00:00 PM");
    case ActivityModel::CustomerColumn:
        return QStringLiteral("Alexandra Montgomery (C100000)");
    case ActivityModel::ChangeColumn:
        return QStringLiteral("+100,000");
    case ActivityModel::OutcomeColumn:
        return QStringLiteral("Unknown: the reply was lost");
    // Used for the balance; the reason column would get it too, but _buildList() skips that one.
    default:
        return QStringLiteral("1,000,000");
    }
}

} // namespace

ActivityScreen::ActivityScreen(std::shared_ptr<JournalThread> journal, std::shared_ptr<API> api,
                               QWidget* parent)
    : Screen(tr("Activity"), parent), journal(std::move(journal)), api(std::move(api)),
      printerService(PrinterService::instance()), day(QDate::currentDate()), model(new ActivityModel(this))
{
    setObjectName(QStringLiteral("activityScreen"));

    printingIndicator = new ProgressIndicator(20, this);
    printingIndicator->setObjectName(QStringLiteral("printingIndicator"));
    printingIndicator->setAccessibleName(tr("Printing"));
    printingIndicator->hide();

    const QList<QKeySequence> refreshKeys{QKeySequence(Qt::Key_F5)};
    refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("refreshActivityButton"));
    refreshButton->setAccessibleName(tr("Refresh"));
    refreshButton->setToolTip(withKeys(tr("Refresh"), refreshKeys));
    refreshButton->setIcon(uiIcon(Glyph::Refresh, palette().color(QPalette::HighlightedText)));
    refreshButton->setIconSize(QSize(24, 24));
    refreshButton->setAutoRaise(true);
    connect(refreshButton, &QToolButton::clicked, this, &ActivityScreen::_reload);
    onKeys(this, refreshKeys, [this] { _reload(); });

    totalsPanel = new DayTotalsPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(_buildDayBar());
    layout->addWidget(totalsPanel);
    layout->addWidget(_buildList(), 1);
    layout->addWidget(_buildActions());

    // Must come last: the coroutine runs at once up to its first wait, and its _redraw() already
    // uses the label, the buttons, the table and the totals panel.
    _showDay(QDate::currentDate());
}

ActivityScreen::~ActivityScreen() = default;

QWidget* ActivityScreen::initialFocus()
{
    if (listPages->currentWidget() == table)
        return table;
    // Reached when the list shows its note instead of rows. If today is shown, no earlier day is
    // known and the day is still being read, all three are disabled and the result is nullptr.
    for (QPushButton* button : {earlierButton, todayButton, exportButton}) {
        if (button->isEnabled())
            return button;
    }
    return nullptr;
}

QList<QWidget*> ActivityScreen::titleBarWidgets()
{
    return {printingIndicator, refreshButton};
}

QPushButton* ActivityScreen::_button(const QString& text, const QString& objectName,
                                     const QList<QKeySequence>& keys)
{
    // The screen is only the first parent; adding the button to a bar's layout moves it under that
    // bar.
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // Enter presses the button that has the keyboard, as Space does.
    button->setAutoDefault(true);
    if (!keys.isEmpty()) {
        button->setToolTip(withKeys(text, keys));
        // Going through click() makes the keys reach the same slots as the mouse, and a disabled
        // button ignores its keys as well.
        onKeys(this, keys, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    return button;
}

QWidget* ActivityScreen::_buildDayBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("dayBar"));
    earlierButton = _button(tr("Earlier day"), QStringLiteral("earlierDayButton"),
                            {QKeySequence(Qt::ALT | Qt::Key_Left)});
    laterButton =
        _button(tr("Later day"), QStringLiteral("laterDayButton"), {QKeySequence(Qt::ALT | Qt::Key_Right)});
    todayButton = _button(tr("Today"), QStringLiteral("todayButton"), {QKeySequence(Qt::ALT | Qt::Key_Home)});
    // The neighbouring day is worked out at the moment of the click, from `day` and the known days
    // as they then are; when there is none, nothing happens.
    connect(earlierButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<QDate> earlier = _earlierDay())
            _showDay(*earlier);
    });
    connect(laterButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<QDate> later = _laterDay())
            _showDay(*later);
    });
    connect(todayButton, &QPushButton::clicked, this, [this] { _showDay(QDate::currentDate()); });

    dayLabel = new QLabel(bar);
    dayLabel->setObjectName(QStringLiteral("dayLabel"));
    dayLabel->setAlignment(Qt::AlignCenter);
    dayLabel->setTextFormat(Qt::PlainText);
    QFont font = dayLabel->font();
    font.setPixelSize(20);
    font.setBold(true);
    dayLabel->setFont(font);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(earlierButton);
    layout->addWidget(dayLabel, 1);
    layout->addWidget(laterButton);
    layout->addWidget(todayButton);
    return bar;
}

QWidget* ActivityScreen::_buildList()
{
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("activityTable"));
    table->setAccessibleName(tr("Changes of the day"));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the buttons; the arrow keys move between its rows.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    for (int column = 0; column < ActivityModel::ColumnCount; ++column) {
        // This section is stretched below, so the header works out its width from the space left
        // over.
        if (column == ActivityModel::WhatColumn)
            continue;
        header->resizeSection(column, table->fontMetrics().horizontalAdvance(widthSample(column)) + 24);
    }
    header->setSectionResizeMode(ActivityModel::WhatColumn, QHeaderView::Stretch);
    // Has to follow setModel(), which gives the table its selection model; connected earlier, it
    // would miss the one in use.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ActivityScreen::_redrawSelection);
    // Enter or a double click on a change reverses it, where it can be reversed.
    connect(table, &QTableView::activated, this, [this] { _reverseSelected(); });
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Delete), table);
    // Delete counts only while the table itself has the keyboard, not while a button has it.
    cancelKey->setContext(Qt::WidgetShortcut);
    connect(cancelKey, &QShortcut::activated, this, [this] { _cancelSelected(); });

    emptyNote = new QLabel(this);
    emptyNote->setObjectName(QStringLiteral("emptyNote"));
    emptyNote->setAlignment(Qt::AlignCenter);
    emptyNote->setWordWrap(true);
    emptyNote->setTextFormat(Qt::PlainText);

    listPages = new QStackedWidget(this);
    listPages->setObjectName(QStringLiteral("activityList"));
    listPages->addWidget(table);
    listPages->addWidget(emptyNote);
    return listPages;
}

QWidget* ActivityScreen::_buildActions()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("activityActions"));
    // No keys are passed for these two, so _button() registers none and sets no tooltip: the list
    // handles Enter and Delete itself, and the tooltips are set here.
    reverseButton = _button(tr("Reverse"), QStringLiteral("reverseButton"), {});
    reverseButton->setToolTip(tr("Open Adjust points with the opposite change (Enter on the list)"));
    cancelButton = _button(tr("Cancel waiting change"), QStringLiteral("cancelWaitingButton"), {});
    cancelButton->setToolTip(withKeys(tr("Cancel waiting change"), {QKeySequence(Qt::Key_Delete)}));
    exportButton = _button(tr("Export CSV"), QStringLiteral("exportCsvButton"), {QKeySequence::Save});
    printButton = _button(tr("Print day"), QStringLiteral("printDayButton"), {QKeySequence::Print});
    connect(reverseButton, &QPushButton::clicked, this, &ActivityScreen::_reverseSelected);
    connect(cancelButton, &QPushButton::clicked, this, [this] { _cancelSelected(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { _exportDay(); });
    connect(printButton, &QPushButton::clicked, this, [this] { _printDay(); });

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(reverseButton);
    layout->addWidget(cancelButton);
    layout->addStretch(1);
    layout->addWidget(exportButton);
    layout->addWidget(printButton);
    return bar;
}

namespace {

// What one job on the journal brings back. Entries, totals and days are read in the same run(), so
// a single answer fills the whole screen.
struct DayRead
{
    std::vector<JournalEntry> entries;
    DayTotals totals;
    // _earlierDay() and _laterDay() need these in descending order.
    std::vector<QDate> days;
};

} // namespace

// Calls may overlap when the user steps on before the journal has answered. Each takes a number,
// and only the latest may fill the screen: if call 5 starts while call 4 waits, the answer to 4 is
// dropped whichever comes first. `keep` is the ID of the entry to select afterwards.
QCoro::Task<> ActivityScreen::_showDay(QDate shown, std::optional<qint64> keep)
{
    QPointer self(this);
    // The coroutine's own share keeps the journal object alive through the wait, even when the
    // screen is destroyed meanwhile.
    const std::shared_ptr<JournalThread> store = journal;
    const quint64 asked = ++lastAsked;
    // A count rather than a flag, because an older read may still be running when a newer one
    // ends.
    ++reading;
    _redraw();

    std::optional<DayRead> read;
    QString failure;
    try {
        // Captures the date alone, by value, so the job touches nothing that belongs to the
        // screen.
        const auto readDay = [shown](Journal& opened) {
            return DayRead{opened.day(shown), opened.totals(shown), opened.days()};
        };
        read = co_await store->run(readDay);
    } catch (const std::exception& error) {
        // Goes into a local first: the screen may be gone by now, and its fields are off limits
        // until `self` has been tested.
        failure = tr("Couldn't read the activity journal: %1").arg(displayText(error));
    }
    if (!self)
        co_return;
    --reading;
    // A dropped answer still needs the redraw, since the count has changed. If call 5 ended first,
    // it is call 4 that brings the count to zero here and lets Print and Export be enabled again.
    if (asked != lastAsked) {
        _redraw();
        co_return;
    }
    // Set only now, together with the rows and totals, so that during the wait the label still
    // names the day that the list shows.
    day = shown;
    readFailure = failure;
    totals = read ? read->totals : DayTotals{};
    // After a failure the rows and totals are emptied, but the known days stay, so the user can
    // still step to another day.
    if (read)
        daysWithChanges = std::move(read->days);
    model->setEntries(read ? std::move(read->entries) : std::vector<JournalEntry>{});
    const std::vector<JournalEntry>& entries = model->entries();
    if (!entries.empty()) {
        // Without `keep`, or when that entry is not in the list, the first row is selected. The
        // reset in setEntries() has cleared the earlier selection, so this is needed after every
        // read.
        const auto kept = std::find_if(entries.cbegin(), entries.cend(),
                                       [&](const JournalEntry& entry) { return keep && entry.id == *keep; });
        table->selectRow(kept == entries.cend() ? 0 : int(kept - entries.cbegin()));
    }
    _redraw();
    // Opened before anything could take the keyboard, the screen holds it itself until its day is read.
    if (hasFocus()) {
        if (QWidget* next = initialFocus())
            giveKeyboard(next, Qt::TabFocusReason);
    }
}

// Remembers the selected entry by ID, not by row: when one newer change has come in, the entry
// from row 0 is found again at row 1. The ID is copied before the read replaces the entries.
void ActivityScreen::_reload()
{
    const JournalEntry* selected = _selectedEntry();
    _showDay(day, selected ? std::optional<qint64>(selected->id) : std::nullopt);
}

std::optional<QDate> ActivityScreen::_earlierDay() const
{
    // The first match is the nearest day because the list runs from newest to oldest: with the
    // 12th, 10th and 7th known and the 10th shown, it is the 7th.
    const auto earlier = std::find_if(daysWithChanges.cbegin(), daysWithChanges.cend(),
                                      [this](QDate known) { return known < day; });
    return earlier == daysWithChanges.cend() ? std::nullopt : std::optional<QDate>(*earlier);
}

std::optional<QDate> ActivityScreen::_laterDay() const
{
    // Walked from the oldest end, so the first later day is the nearest: from the 10th, with the
    // 12th and 11th known, it is the 11th.
    const auto later = std::find_if(daysWithChanges.crbegin(), daysWithChanges.crend(),
                                    [this](QDate known) { return known > day; });
    if (later != daysWithChanges.crend())
        return *later;
    // Past the last known day the step leads to today, even if today has no changes; from today
    // itself there is none.
    const QDate today = QDate::currentDate();
    return day < today ? std::optional<QDate>(today) : std::nullopt;
}

// The pointer leads into the model and dies with the next setEntries(), so code that waits or
// opens a dialog must copy what it needs.
const JournalEntry* ActivityScreen::_selectedEntry() const
{
    const QModelIndex current = table->currentIndex();
    return current.isValid() ? model->entry(current.row()) : nullptr;
}

// Enter or a double click on the list gets here for any row, whatever the state of the Reverse
// button, so the conditions are tested again.
void ActivityScreen::_reverseSelected()
{
    const JournalEntry* selected = _selectedEntry();
    // The journal checks it again when the reversal is recorded.
    if (!isOpen() || !selected || !isReversible(*selected))
        return;
    closeWith(QVariant::fromValue(ReversalRequest{selected->id}));
}

// The question is answered through its signal, not awaited: a screen that goes while it is open takes
// the box and the connection with it, and nothing is left waiting.
void ActivityScreen::_cancelSelected()
{
    const JournalEntry* selected = _selectedEntry();
    // Delete on the list bypasses the button's enabled state, so this test is what keeps settled
    // changes out.
    if (!selected || selected->outcome != ChangeOutcome::Waiting)
        return;
    // A copy, because a read may end while the box is open and replace the entries that `selected`
    // points into.
    const JournalEntry entry = *selected;
    auto* box = new QMessageBox(
        QMessageBox::NoIcon, tr("Cancel waiting change"),
        tr("Cancel the change of %1 points for %2? It will not be sent to the rewards service.")
            .arg(ActivityTexts::change(entry), ActivityTexts::customer(entry)),
        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("cancelChangeDialog"));
    box->setAccessibleName(tr("Cancel waiting change"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* keep = box->addButton(tr("Keep it"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepChangeButton"));
    keep->setAccessibleName(tr("Keep it"));
    QPushButton* confirm = box->addButton(tr("Cancel the change"), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmCancelButton"));
    confirm->setAccessibleName(tr("Cancel the change"));
    // With the same button as default and escape button, both Enter and Escape leave the change as
    // it is.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(box, &QMessageBox::buttonClicked, this, [this, entry, confirm](QAbstractButton* clicked) {
        if (clicked == confirm && isOpen())
            _cancelEntry(entry);
    });
    // Returns at once; the answer arrives later through the connection above.
    box->open();
}

// Takes the entry by value: the coroutine goes on after the click handler has returned, when the
// box and the copy captured for it may already be deleted.
QCoro::Task<> ActivityScreen::_cancelEntry(JournalEntry entry)
{
    QPointer self(this);
    const std::shared_ptr<JournalThread> store = journal;
    // Three results: no value when the journal threw, true when the change was cancelled, false
    // when it was no longer waiting.
    std::optional<bool> cancelled;
    QString failure;
    try {
        // Only while it still waits: it may have gone out while the question was open.
        const auto cancel = [id = entry.id](Journal& opened) {
            return opened.settleFrom(id, ChangeOutcome::Waiting, ChangeOutcome::Cancelled);
        };
        cancelled = co_await store->run(cancel);
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    if (!self)
        co_return;
    if (!cancelled)
        showErrorBox(this, tr("Couldn't cancel the change: %1").arg(failure));
    else if (*cancelled)
        showMessageBar(this, tr("Change cancelled: it will not be sent."));
    else
        showMessageBar(this, tr("That change is no longer waiting: it has been sent."));
    // Done after all three results, so that the list shows the outcome the journal now holds.
    _reload();
}

// Works everything out afresh from the fields, so it may be called at any time once the widgets
// exist, and must be called after a change to the day, the read count or the printing and
// exporting flags.
void ActivityScreen::_redraw()
{
    dayLabel->setText(day == QDate::currentDate() ? tr("Today, %1").arg(ActivityTexts::day(day))
                                                  : ActivityTexts::day(day));
    dayLabel->setAccessibleName(dayLabel->text());
    earlierButton->setEnabled(_earlierDay().has_value());
    laterButton->setEnabled(_laterDay().has_value());
    todayButton->setEnabled(day != QDate::currentDate());
    totalsPanel->setTotals(totals);

    const bool empty = model->rowCount() == 0;
    // A failure goes before the reading text, so an earlier failure stays visible until the next
    // read ends. The note is seen only when there are no rows; while a filled day is reloaded, its
    // rows stay.
    emptyNote->setText(!readFailure.isEmpty() ? readFailure
                       : isReading()          ? tr("Reading the activity journal…")
                                              : tr("No changes on this day."));
    emptyNote->setAccessibleName(emptyNote->text());
    // Noted before the page changes, because hiding the table takes the keyboard from it.
    // initialFocus() is asked after the change, so that it passes over the hidden table and picks
    // a button.
    const bool tableHadKeyboard = table->hasFocus();
    listPages->setCurrentWidget(empty ? static_cast<QWidget*>(emptyNote) : table);
    if (tableHadKeyboard && empty) {
        if (QWidget* next = initialFocus())
            giveKeyboard(next, Qt::OtherFocusReason);
    }

    printingIndicator->setVisible(printing);
    // What is printed or saved is what the screen shows, once its day has been read.
    const bool shown = !isReading() && readFailure.isEmpty();
    // A running print holds back only another print, and a running export only another export.
    printButton->setEnabled(!printing && shown);
    exportButton->setEnabled(!exporting && shown);
    _redrawSelection();
}

// Runs whenever the current row changes, and at the end of _redraw() as well, because a model
// reset clears the current row without that signal. With no row selected, both buttons are off.
void ActivityScreen::_redrawSelection()
{
    const JournalEntry* selected = _selectedEntry();
    reverseButton->setEnabled(selected && isReversible(*selected));
    cancelButton->setEnabled(selected && selected->outcome == ChangeOutcome::Waiting);
}

#pragma once

#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QMetaType>
#include <memory>
#include <optional>
#include <vector>

class API;
class ActivityModel;
class DayTotalsPanel;
class PrinterService;
class ProgressIndicator;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

// What the Activity screen closes with when the cashier asks to reverse a change: the journal entry
// of that change. The opener loads its customer and opens the Adjust points screen with the opposite
// points.
struct ReversalRequest
{
    qint64 entryId = 0;
};
Q_DECLARE_METATYPE(ReversalRequest)

// This workstation's changes, one day at a time, today first: the day's totals above the list of its
// changes, with the changes still unknown flagged. An applied change can be reversed, a change waiting
// to be sent cancelled, and the day printed as the end-of-day slip or saved as a CSV file. Left by the
// back control it closes with no value; a reversal closes it with a ReversalRequest. The journal is read
// on its own thread: the screen shows at once and fills in when the day has been read.
class ActivityScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityScreen)

public:
    ActivityScreen(std::shared_ptr<JournalThread> journal, std::shared_ptr<API> api,
                   QWidget* parent = nullptr);
    ~ActivityScreen() override;

    QWidget* initialFocus() override;
    QList<QWidget*> titleBarWidgets() override;

    QDate shownDay() const { return day; }
    // Whether the day asked for last is still being read.
    bool isReading() const { return reading > 0; }
    // Writes the shown day's changes as a CSV file at `path`; throws StorageError when it cannot.
    void exportCsv(const QString& path) const;

private:
    QWidget* _buildDayBar();
    QWidget* _buildList();
    QWidget* _buildActions();
    QPushButton* _button(const QString& text, const QString& objectName, const QList<QKeySequence>& keys);

    // Reads `shown` from the journal and draws it; the entry `keep` stays selected when it is still
    // there, otherwise the newest one is. A day asked for meanwhile wins over it.
    QCoro::Task<> _showDay(QDate shown, std::optional<qint64> keep = std::nullopt);
    void _reload();
    std::optional<QDate> _earlierDay() const;
    std::optional<QDate> _laterDay() const;

    const JournalEntry* _selectedEntry() const;
    void _reverseSelected();
    void _cancelSelected();
    QCoro::Task<> _cancelEntry(JournalEntry entry);

    QCoro::Task<> _printDay();
    QCoro::Task<> _exportDay();

    void _redraw();
    void _redrawSelection();

    const std::shared_ptr<JournalThread> journal;
    const std::shared_ptr<API> api;
    PrinterService& printerService;

    QDate day;
    std::vector<QDate> daysWithChanges; // newest first
    DayTotals totals;
    QString readFailure;
    int reading = 0;       // reads under way
    quint64 lastAsked = 0; // the read whose day is to be shown
    bool printing = false;
    bool exporting = false;

    ActivityModel* model = nullptr;
    ProgressIndicator* printingIndicator = nullptr;
    QToolButton* refreshButton = nullptr;
    QPushButton* earlierButton = nullptr;
    QPushButton* laterButton = nullptr;
    QPushButton* todayButton = nullptr;
    QLabel* dayLabel = nullptr;
    DayTotalsPanel* totalsPanel = nullptr;
    QStackedWidget* listPages = nullptr;
    QTableView* table = nullptr;
    QLabel* emptyNote = nullptr;
    QPushButton* reverseButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* printButton = nullptr;
};

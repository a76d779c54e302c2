/*
 * Runs customer searches and shows the outcome as a list of rows or a message. A search begun by
 * the constructor, Enter or the button goes through _performSearch(), which awaits the API, and
 * then _showResults(), which stores text, rows and message together before _redraw() picks the
 * page. Choosing a row, or Enter on a single match, closes the screen with that customer's ID. The
 * number in latestSearch ties a reply to its search, so replies may arrive in any order.
 */
#include "screens/search/search_screen.h"

#include "api/api.h"
#include "failure/failure.h"
#include "screens/search/search_result_rows.h"
#include "ui/icons.h"
#include "ui/keys.h"
#include "ui/progress_pages.h"
#include "ui/row_list_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

SearchScreen::SearchScreen(QString searchText, std::shared_ptr<API> api, QWidget* parent)
    : Screen(tr("Search Customer"), parent), api(std::move(api))
{
    setObjectName(QStringLiteral("searchScreen"));
    auto* layout = new QVBoxLayout(this);
    // The two builders create the widgets that the connections, filters and _retranslate() below
    // use, so they come first.
    layout->addWidget(_buildSearchRow());
    layout->addWidget(_buildResultsList(), 1);

    _searchController->setText(searchText);
    connect(_searchController, &QLineEdit::returnPressed, this, &SearchScreen::_onEnter);
    connect(searchButton, &QToolButton::clicked, this, [this] { _performSearch(_searchController->text()); });
    onKeys(this, findKeys(), [this] { _searchController->setFocus(Qt::ShortcutFocusReason); });
    _searchController->installEventFilter(this);
    resultsList->installEventFilter(this);

    _retranslate();
    _redraw();
    // Comes last, because the search redraws the screen before its first wait and needs the
    // widgets in place. An empty text starts no search.
    _performSearch(std::move(searchText));
}

void SearchScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void SearchScreen::_retranslate()
{
    setTitle(tr("Search Customer"));
    searchSymbol->setAccessibleName(tr("Search"));
    resultsArea->setIndicatorText(tr("Searching"));
}

QWidget* SearchScreen::_buildSearchRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("searchRow"));

    auto* symbol = searchSymbol = new QLabel(row);
    symbol->setObjectName(QStringLiteral("searchSymbol"));
    symbol->setPixmap(uiIcon(Glyph::Search, palette().color(QPalette::WindowText)).pixmap(24, 24));

    _searchController = new QLineEdit(row);
    _searchController->setObjectName(QStringLiteral("searchField"));
    _searchController->setPlaceholderText(tr("Search"));
    _searchController->setAccessibleName(tr("Search text"));
    _searchController->setToolTip(withKeys(tr("Search text"), findKeys()));

    searchButton = new QToolButton(row);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setIcon(uiIcon(Glyph::Search, palette().color(QPalette::ButtonText)));
    searchButton->setToolTip(withKeys(tr("Search"), {QKeySequence(Qt::Key_Return)}));
    searchButton->setAccessibleName(tr("Search"));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(symbol);
    layout->addWidget(_searchController, 1);
    layout->addWidget(searchButton);
    return row;
}

QWidget* SearchScreen::_buildResultsList()
{
    shownResults = new QStackedWidget(this);

    messageLabel = new QLabel(shownResults);
    messageLabel->setObjectName(QStringLiteral("resultsMessage"));
    messageLabel->setAccessibleName(tr("Search message"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    shownResults->addWidget(messageLabel);

    resultsList = new RowListView(searchResultLook(palette()), shownResults);
    resultsList->setObjectName(QStringLiteral("resultsList"));
    resultsList->setAccessibleName(tr("Search results"));
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. Row n of
    // the view is results[n], as _showResults() fills both in the same order.
    connect(resultsList, &RowListView::chosen, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < results.size())
            _returnSelectedCustomer(results[std::size_t(row)]);
    });
    shownResults->addWidget(resultsList);

    resultsArea = new ProgressPages(shownResults, QStringLiteral("searchProgress"), QString(), this);
    resultsArea->setObjectName(QStringLiteral("resultsArea"));
    return resultsArea;
}

QWidget* SearchScreen::initialFocus()
{
    return _searchController;
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Screen::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Down goes from the field into the results, and Up from the first result back to the field.
    if (watched == _searchController && key == Qt::Key_Down && resultsList->isVisible()) {
        resultsList->setFocus(Qt::TabFocusReason);
        return true;
    }
    // A current row of 0 or less gives the focus back; from row 3 the key goes on to the list.
    if (watched == resultsList && key == Qt::Key_Up && resultsList->currentRow() <= 0) {
        _searchController->setFocus(Qt::TabFocusReason);
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void SearchScreen::_onEnter()
{
    // The one match of the text shown opens at once; any other Enter searches.
    const QString text = _searchController->text();
    // Comparing with shownText keeps an edited field from opening the old match: with one row
    // found for "ann" and "anna" typed since, Enter searches for "anna".
    if (!loading && !message && results.size() == 1 && shownText == text)
        _returnSelectedCustomer(results.front());
    else
        _performSearch(text);
}

// The text is taken by value because the coroutine outlives the call, and a reference could dangle
// across the wait.
QCoro::Task<> SearchScreen::_performSearch(QString text)
{
    if (text.isEmpty())
        co_return;
    QPointer self(this);
    // A local share keeps the client alive through the wait even if the screen is destroyed.
    const std::shared_ptr<API> client = api;
    // If search 1 is still waiting when search 2 starts, reply 1 finds latestSearch at 2 and ends
    // without touching the screen, whose loading state then belongs to search 2.
    const quint64 search = ++latestSearch;
    loading = true;
    message.reset();
    _redraw();

    std::vector<SearchBoxData> rows;
    std::optional<QString> outcome;
    try {
        const std::optional<Json> accounts = co_await client->searchCustomer(text);
        if (!accounts) {
            outcome = tr("No results found");
        } else {
            for (const Json& entry : *accounts)
                rows.push_back(SearchBoxData::fromJson(entry));
        }
    } catch (...) {
        // An entry that fails to convert gives up the whole reply: with two rows read and the
        // third throwing, both are dropped and the error is shown instead.
        rows.clear();
        outcome = tr("Error performing search: ") + failureText(std::current_exception());
    }
    // The pointer is tested first, since the other two tests read the screen itself.
    if (!self || !self->isOpen() || search != latestSearch)
        co_return;
    _showResults(text, std::move(rows), std::move(outcome));
}

void SearchScreen::_showResults(QString text, std::vector<SearchBoxData> found,
                                std::optional<QString> outcome)
{
    shownText = std::move(text);
    results = std::move(found);
    message = std::move(outcome);
    loading = false;
    QList<RowContent> rows;
    for (const SearchBoxData& record : results)
        rows.append(searchResultRow(record));
    resultsList->setRows(std::move(rows));
    _redraw();
}

void SearchScreen::_returnSelectedCustomer(const SearchBoxData& record)
{
    closeWith(record.customerid());
}

void SearchScreen::_redraw()
{
    // An empty reply carries no message of its own and falls back to the same text as a missing
    // one. During a repeated search the earlier rows stay the current page.
    if (message || results.empty()) {
        messageLabel->setText(message.value_or(tr("No results found")));
        shownResults->setCurrentWidget(messageLabel);
    } else {
        shownResults->setCurrentWidget(resultsList);
    }
    resultsArea->setBusy(loading);
}

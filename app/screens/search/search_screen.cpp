#include "screens/search/search_screen.h"

#include "api/api.h"
#include "api/failure.h"
#include "screens/search/search_result_rows.h"
#include "ui/icons.h"
#include "ui/progress_indicator.h"
#include "ui/row_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString noResultsText = QStringLiteral("No results found");
const QString searchFailedPrefix = QStringLiteral("Error performing search: ");

} // namespace

SearchScreen::SearchScreen(QString searchText, std::shared_ptr<API> api, QWidget* parent)
    : Screen(QStringLiteral("Search Customer"), parent), api(std::move(api))
{
    setObjectName(QStringLiteral("searchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_buildSearchRow());
    layout->addWidget(_buildResultsList(), 1);

    _searchController->setText(searchText);
    connect(_searchController, &QLineEdit::returnPressed, this,
            [this] { _performSearch(_searchController->text()); });
    connect(searchButton, &QToolButton::clicked, this, [this] { _performSearch(_searchController->text()); });

    _redraw();
    _performSearch(std::move(searchText));
}

QWidget* SearchScreen::_buildSearchRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("searchRow"));

    auto* symbol = new QLabel(row);
    symbol->setObjectName(QStringLiteral("searchSymbol"));
    symbol->setPixmap(uiIcon(Glyph::Search, palette().color(QPalette::WindowText)).pixmap(24, 24));
    symbol->setAccessibleName(QStringLiteral("Search"));

    _searchController = new QLineEdit(row);
    _searchController->setObjectName(QStringLiteral("searchField"));
    _searchController->setPlaceholderText(QStringLiteral("Search"));
    _searchController->setAccessibleName(QStringLiteral("Search text"));

    searchButton = new QToolButton(row);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setIcon(uiIcon(Glyph::Search, palette().color(QPalette::ButtonText)));
    searchButton->setToolTip(QStringLiteral("Search"));
    searchButton->setAccessibleName(QStringLiteral("Search"));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(symbol);
    layout->addWidget(_searchController, 1);
    layout->addWidget(searchButton);
    return row;
}

QWidget* SearchScreen::_buildResultsList()
{
    resultsArea = new QStackedWidget(this);
    resultsArea->setObjectName(QStringLiteral("resultsArea"));

    progress = new ProgressIndicator(40, resultsArea);
    progress->setObjectName(QStringLiteral("searchProgress"));
    progress->setAccessibleName(QStringLiteral("Searching"));
    auto* progressPage = new QWidget(resultsArea);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);
    resultsArea->addWidget(progressPage);

    messageLabel = new QLabel(resultsArea);
    messageLabel->setObjectName(QStringLiteral("resultsMessage"));
    messageLabel->setAccessibleName(QStringLiteral("Search message"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    resultsArea->addWidget(messageLabel);

    resultsList = new RowListView(searchResultLook(palette()), resultsArea);
    resultsList->setObjectName(QStringLiteral("resultsList"));
    resultsList->setAccessibleName(QStringLiteral("Search results"));
    connect(resultsList, &RowListView::chosen, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < results.size())
            _returnSelectedCustomer(results[std::size_t(row)]);
    });
    resultsArea->addWidget(resultsList);

    return resultsArea;
}

QCoro::Task<> SearchScreen::_performSearch(QString text)
{
    if (text.isEmpty())
        co_return;
    QPointer self(this);
    const std::shared_ptr<API> client = api;
    const quint64 search = ++latestSearch;
    loading = true;
    message.reset();
    _redraw();

    std::vector<SearchBoxData> rows;
    std::optional<QString> outcome;
    try {
        const std::optional<Json> accounts = co_await client->searchCustomer(text);
        if (!accounts) {
            outcome = noResultsText;
        } else {
            for (const Json& entry : *accounts)
                rows.push_back(SearchBoxData::fromJson(entry));
        }
    } catch (const std::exception& error) {
        rows.clear();
        outcome = searchFailedPrefix + displayText(error);
    } catch (...) {
        rows.clear();
        outcome = searchFailedPrefix + QStringLiteral("unexpected failure");
    }
    if (!self || !self->isOpen() || search != latestSearch)
        co_return;
    _showResults(std::move(rows), std::move(outcome));
}

void SearchScreen::_showResults(std::vector<SearchBoxData> rows, std::optional<QString> text)
{
    results = std::move(rows);
    message = std::move(text);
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
    if (loading) {
        resultsArea->setCurrentWidget(progress->parentWidget());
    } else if (message || results.empty()) {
        messageLabel->setText(message.value_or(noResultsText));
        resultsArea->setCurrentWidget(messageLabel);
    } else {
        resultsArea->setCurrentWidget(resultsList);
    }
}

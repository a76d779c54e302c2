#pragma once

#include "models/customer/search_box_data.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class API;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class ProgressPages;
class RowListView;

// Finds customers by free text and closes with the customer ID of the row the cashier picks.
class SearchScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchScreen)

public:
    SearchScreen(QString searchText, std::shared_ptr<API> api, QWidget* parent = nullptr);

    QWidget* initialFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    QWidget* _buildSearchRow();
    QWidget* _buildResultsList();
    void _onEnter();
    QCoro::Task<> _performSearch(QString text);
    void _showResults(QString text, std::vector<SearchBoxData> found, std::optional<QString> outcome);
    void _returnSelectedCustomer(const SearchBoxData& record);
    void _redraw();

    std::shared_ptr<API> api;
    QLabel* searchSymbol = nullptr;
    QLineEdit* _searchController = nullptr;
    QToolButton* searchButton = nullptr;
    ProgressPages* resultsArea = nullptr;
    QStackedWidget* shownResults = nullptr;
    QLabel* messageLabel = nullptr;
    RowListView* resultsList = nullptr;

    bool loading = false;
    // The text of the search whose rows or message are shown.
    QString shownText;
    std::vector<SearchBoxData> results;
    std::optional<QString> message;
    // Only the newest search may change what the screen shows; older replies are dropped.
    quint64 latestSearch = 0;
};

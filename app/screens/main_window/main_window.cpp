/*
 * Builds the main screen and keeps its widgets in step with the state it holds. The constructor
 * makes the controls, _retranslate gives them their words, and only then does the start-up work
 * begin. _redraw carries the state to the widgets; the customer panel and the two lists remember
 * what they drew last and skip a redraw that would change nothing. A language change clears those
 * memories, so that everything is worded anew. The payment button is placed by hand over the
 * scrolling body, on each resize and change of reading direction.
 */
#include "screens/main_window/main_window.h"

#include "api/api.h"
#include "journal/journal.h"
#include "screens/main_window/colour_names.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/list_rows.h"
#include "screens/main_window/payment_button.h"
#include "screens/main_window/points_display.h"
#include "screens/main_window/side_drawer.h"
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"
#include "ui/info_chip.h"
#include "ui/keys.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"
#include "ui/select_on_focus.h"
#include "ui/ungrouped_number.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int columnSpacing = 16;
constexpr int panelSpacing = 8;
// Both list heights are fixed: longer lists scroll inside their boxes, so the number of rows does
// not change the height of the page.
constexpr int rewardsHeight = 400;
constexpr int purchasesHeight = 200;
constexpr int paymentMargin = 16;

// Makes a section title without its text, which _retranslate sets at the start and after a
// language change.
QLabel* heading(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Like heading, but at the inherited size, for the captions above the reward columns.
QLabel* caption(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A label read by its text.
void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

// Makes a flat button that shows only an icon; _retranslate must give it an accessible name and a
// tooltip, or nothing says in words what it does.
QToolButton* iconButton(Glyph glyph, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(uiIcon(glyph, parent->palette().color(QPalette::ButtonText)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    return button;
}

// A click leaves the keyboard where the cashier types (the search field, where a scan lands); Tab
// still reaches the button, and Enter presses it as Space does.
void keyboardButton(QPushButton* button)
{
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
}

// Colours the button's face and text where the record names a colour; elsewhere, and while disabled,
// the button keeps the style's own colours.
void paintButton(QPushButton* button, std::optional<QColor> face, std::optional<QColor> text)
{
    // Only the roles set here override what the button inherits.
    QPalette colours;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (face)
            colours.setColor(group, QPalette::Button, *face);
        if (text)
            colours.setColor(group, QPalette::ButtonText, *text);
    }
    // Set even when neither colour is given: the empty palette then takes back the colours of the
    // customer drawn before.
    button->setPalette(colours);
}

// What a chip of the customer panel tells, for assistive tools.
QString chipMeaning(Glyph icon)
{
    switch (icon) {
    case Glyph::Person:
        return QObject::tr("Name");
    case Glyph::Phone:
        return QObject::tr("Phone");
    case Glyph::Email:
        return QObject::tr("E-mail");
    case Glyph::Cake:
        return QObject::tr("Birthday");
    case Glyph::Devices:
        return QObject::tr("Devices");
    // Other glyphs have nothing to tell, and their chip gets an empty description.
    default:
        return {};
    }
}

} // namespace

// enrollPrinterService is built from the member printerService, so printerService must be declared
// before it in the class: members are initialised in the order of their declaration, not of this
// list.
MainWindow::MainWindow(QWidget* parent)
    : Screen(tr("Tally Grove"), parent), api(API::create()), printerService(PrinterService::instance()),
      enrollPrinterService(std::make_shared<EnrollPrinterService>(printerService))
{
    setObjectName(QStringLiteral("mainWindow"));

    menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    const QList<QKeySequence> menuKeys{QKeySequence(Qt::Key_F10)};
    menuButton->setAutoRaise(true);
    menuButton->setIcon(uiIcon(Glyph::Menu, palette().color(QPalette::HighlightedText)));
    menuButton->setIconSize(QSize(24, 24));

    enrollingIndicator = new ProgressIndicator(20, this);
    enrollingIndicator->setObjectName(QStringLiteral("enrollingIndicator"));
    enrollingIndicator->hide();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("mainBody"));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(columnSpacing);
    // The build methods return widgets without a parent; once the layouts are joined to the body's
    // layout, the body owns them. Top alignment leaves each column at its own height, so the
    // shorter one is not stretched to match the other.
    columns->addWidget(_buildLeftColumn(), 1, Qt::AlignTop);
    columns->addWidget(_buildRightColumn(), 1, Qt::AlignTop);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 16, 16, 16);
    bodyLayout->setSpacing(16);
    bodyLayout->addWidget(_buildSearchBar());
    bodyLayout->addLayout(columns);
    bodyLayout->addStretch(1);

    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("mainScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body scrolls to whatever control has the keyboard; the scroller itself takes none.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of the body here.
    scroller->setWidget(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);

    paymentButton = _buildPaymentButton();
    drawer = _buildDrawer();
    // The drawer is the context of this connection, so a click can no longer reach the lambda once
    // the drawer is destroyed.
    connect(menuButton, &QToolButton::clicked, drawer, [this] { drawer->open(); });
    // The same key opens and closes the drawer. Opening by key passes the shortcut as the focus
    // reason, which a click on the menu button does not.
    onKeys(this, menuKeys, [this] {
        if (drawer->isOpen())
            drawer->dismiss();
        else
            drawer->open(Qt::ShortcutFocusReason);
    });
    // Dismissed first and without asking whether it is open, so that moving the focus to the
    // search field is the last step.
    onKeys(this, findKeys(), [this] {
        drawer->dismiss();
        searchField->setFocus(Qt::ShortcutFocusReason);
    });

    // _retranslate uses the controls without testing for null, so any control it words must be
    // built above this line.
    _retranslate();

    // The start-up work comes last, when the widgets exist and have their words, so that whatever
    // it changes can be drawn.
    _openJournal();
    _checkConfiguration();
    _loadInitialData();
    _checkPaymentsEnabled();
    _startTillLink();
}

MainWindow::~MainWindow() = default;

QList<QWidget*> MainWindow::titleBarWidgets()
{
    return {enrollingIndicator};
}

QWidget* MainWindow::titleBarLeading()
{
    return menuButton;
}

// The keyboard starts in the search field, so that a scan made as soon as the screen opens lands
// there.
QWidget* MainWindow::initialFocus()
{
    return searchField;
}

void MainWindow::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // A window gets a show event each time it is shown again. The flag lets the refresh and the
    // start of the journal be queued only once in the window's life.
    if (posRefreshStarted)
        return;
    posRefreshStarted = true;
    // After the first drawing: the refresh is queued behind the paint that showing schedules.
    QTimer::singleShot(0, this, [this] { refreshPOS(); });
    // Both timers have the window as their context, so neither calls into it if it is destroyed
    // before the event loop gets to them.
    QTimer::singleShot(0, this, [this] { _startJournal(); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    // The button's place is counted from the window's width and height, so it has to be worked out
    // again for each new size.
    _placePaymentButton();
}

void MainWindow::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // The button's corner depends on the reading direction, so a flip moves it even when the size
    // stays the same.
    if (event->type() == QEvent::LayoutDirectionChange)
        _placePaymentButton();
    if (event->type() != QEvent::LanguageChange)
        return;
    _retranslate();
    // What the state puts into words is drawn again.
    drawnCustomer.reset();
    drawnRewards.reset();
    drawnPurchases.reset();
    // With the three memories empty, the comparisons in _redrawCustomerPanel, _redrawRewards and
    // _redrawPurchases find a difference, and each part is built again in the new language.
    _redraw();
}

// Sets every text the window's controls start with.
void MainWindow::_retranslate()
{
    setTitle(tr("Tally Grove"));
    // The key named here is written out a second time in the constructor, where F10 is bound;
    // change the two together. The same holds for F5 below and its binding in _buildSearchBar.
    menuButton->setToolTip(withKeys(tr("Menu"), {QKeySequence(Qt::Key_F10)}));
    menuButton->setAccessibleName(tr("Menu"));
    enrollingIndicator->setAccessibleName(tr("Enrolling"));
    searchSymbol->setAccessibleName(tr("Search"));
    searchField->setAccessibleName(tr("Search text"));
    searchField->setToolTip(withKeys(tr("Search text"), findKeys()));
    searchField->setPlaceholderText(tr("Search"));
    refreshButton->setAccessibleName(tr("Refresh from POS"));
    refreshButton->setToolTip(withKeys(tr("Refresh from POS"), {QKeySequence(Qt::Key_F5)}));
    searchButton->setAccessibleName(tr("Search"));
    // Return is not bound as a shortcut in this window: it works through the field's returnPressed
    // signal, so only while the search field has the keyboard.
    searchButton->setToolTip(withKeys(tr("Search"), {QKeySequence(Qt::Key_Return)}));
    setLabelText(productsHeading, tr("Products"));
    setLabelText(rewardsHeading, tr("Rewards"));
    setLabelText(pointsCaption, tr("Points"));
    setLabelText(descriptionCaption, tr("Description"));
    // The face is only a sign, so the accessible name and the tooltip put the action into words.
    adjustButton->setText(tr("+/-"));
    adjustButton->setAccessibleName(tr("Adjust points"));
    adjustButton->setToolTip(tr("Adjust points"));
    enrollButton->setText(tr("ENROLL"));
    enrollButton->setAccessibleName(tr("ENROLL"));
    enrollButton->setToolTip(tr("Enrol this customer"));
    // Both boxes are built with an empty placeholder and get its words here.
    rewardsBox->setEmptyText(tr("No rewards available"));
    rewardsBox->list()->setAccessibleName(tr("Rewards"));
    purchasesBox->setEmptyText(tr("No recent activity"));
    purchasesBox->list()->setAccessibleName(tr("Products"));
}

QWidget* MainWindow::_buildSearchBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("searchBar"));

    auto* symbol = new QLabel(bar);
    searchSymbol = symbol;
    symbol->setObjectName(QStringLiteral("searchSymbol"));
    symbol->setPixmap(uiIcon(Glyph::Search, palette().color(QPalette::WindowText)).pixmap(24, 24));

    searchField = new QLineEdit(bar);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setFrame(true);
    searchField->setMinimumHeight(40);
    // A scan is typed into the field that has the keyboard: it must replace the last one, not extend it.
    selectAllOnFocus(searchField);

    const QList<QKeySequence> refreshKeys{QKeySequence(Qt::Key_F5)};
    refreshButton = iconButton(Glyph::Refresh, QStringLiteral("refreshButton"), bar);
    searchButton = iconButton(Glyph::Search, QStringLiteral("searchButton"), bar);

    // textEdited, not textChanged: only the cashier's own edits clear the customer.
    connect(searchField, &QLineEdit::textEdited, this, &MainWindow::_onSearchTextChanged);
    // Enter and the search button take the same path, with the text as it stands at that moment. A
    // scanner that ends its code with Enter therefore starts the search without a click.
    connect(searchField, &QLineEdit::returnPressed, this, [this] { _doSearch(searchField->text()); });
    connect(searchButton, &QToolButton::clicked, this, [this] { _doSearch(searchField->text()); });
    connect(refreshButton, &QToolButton::clicked, this, [this] { refreshPOS(); });
    // The key goes through click() and not straight to refreshPOS, so it does nothing while the
    // button is disabled.
    onKeys(this, refreshKeys, [this] { refreshButton->click(); });

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(symbol);
    layout->addWidget(searchField, 1);
    layout->addWidget(refreshButton);
    layout->addWidget(searchButton);
    return bar;
}

QWidget* MainWindow::_buildLeftColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("leftColumn"));
    pointsDisplay = new PointsDisplay(column);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(pointsDisplay, 0, Qt::AlignHCenter);
    layout->addWidget(_buildCustomerPanel());
    productsHeading = heading(QStringLiteral("productsHeading"), column);
    layout->addWidget(productsHeading);
    layout->addWidget(_buildRecentActivityList());
    return column;
}

QWidget* MainWindow::_buildRightColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("rightColumn"));

    adjustButton = new QPushButton(column);
    adjustButton->setObjectName(QStringLiteral("adjustButton"));
    keyboardButton(adjustButton);
    connect(adjustButton, &QPushButton::clicked, this, [this] { _adjustPoints(); });

    auto* headingLine = new QHBoxLayout;
    rewardsHeading = heading(QStringLiteral("rewardsHeading"), column);
    headingLine->addWidget(rewardsHeading);
    headingLine->addStretch(1);
    headingLine->addWidget(adjustButton);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(headingLine);
    layout->addWidget(_buildRewardsList());
    return column;
}

QWidget* MainWindow::_buildCustomerPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("customerPanel"));
    panelLeft = new QVBoxLayout;
    panelLeft->setSpacing(panelSpacing);
    panelRight = new QVBoxLayout;
    panelRight->setSpacing(panelSpacing);

    enrollButton = new QPushButton(panel);
    enrollButton->setObjectName(QStringLiteral("enrollButton"));
    keyboardButton(enrollButton);
    connect(enrollButton, &QPushButton::clicked, this, [this] { _enrollCustomer(); });
    // The chips are later inserted in front of these items, at places counted from 0, so the
    // button and the stretch stay below them.
    panelLeft->addWidget(enrollButton);
    panelLeft->addStretch(1);
    panelRight->addStretch(1);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(panelSpacing);
    layout->addLayout(panelLeft, 1);
    layout->addLayout(panelRight, 1);
    return panel;
}

// The chip has no parent yet: inserting it into a panel layout gives it one. _redrawCustomerPanel
// deletes it before it builds the next set.
QWidget* MainWindow::_buildInfoChip(Glyph icon, const QString& text, std::optional<QColor> backgroundColor,
                                    std::optional<QColor> foregroundColor)
{
    return new InfoChip(icon, text, std::move(backgroundColor), std::move(foregroundColor));
}

QWidget* MainWindow::_buildRewardsList()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("rewardsSection"));

    auto* header = new QHBoxLayout;
    // The side margins of 8 repeat those of rewardLook, and the shares of 1 and 3 below repeat the
    // stretches in rewardRow, so that each caption stands over its column. Change them together.
    header->setContentsMargins(8, 0, 8, 0);
    pointsCaption = caption(QStringLiteral("pointsCaption"), section);
    descriptionCaption = caption(QStringLiteral("descriptionCaption"), section);
    header->addWidget(pointsCaption, 1);
    header->addWidget(descriptionCaption, 3);
    auto* divider = new QFrame(section);
    divider->setObjectName(QStringLiteral("rewardsDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);

    rewardsBox = new ListBox(QString(), rewardsHeight, rewardLook(), section);
    rewardsBox->setObjectName(QStringLiteral("rewardsList"));
    rewardsBox->list()->setObjectName(QStringLiteral("rewardRows"));
    connect(rewardsBox->list(), &RowListView::chosen, this, &MainWindow::_onRewardChosen);

    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(header);
    layout->addWidget(divider);
    layout->addWidget(rewardsBox);
    return section;
}

QWidget* MainWindow::_buildRecentActivityList()
{
    purchasesBox = new ListBox(QString(), purchasesHeight, purchaseLook());
    purchasesBox->setObjectName(QStringLiteral("purchasesList"));
    purchasesBox->list()->setObjectName(QStringLiteral("purchaseRows"));
    return purchasesBox;
}

std::optional<QColor> MainWindow::_getColorFromBinding(const std::optional<QString>& name)
{
    return colorFromName(name);
}

// Brings the controls in line with the state and is to be called after a change to it. Calling it
// too often costs little, as the larger parts compare before they build.
void MainWindow::_redraw()
{
    // A customer without points is shown with 0.
    const qint64 points = shownCustomer.points().value_or(0);
    pointsDisplay->setText(ungroupedNumber(points));
    pointsDisplay->setAccessibleName(tr("%Ln point(s)", nullptr, int(points)));
    _redrawCustomerPanel();
    // The button is off while an enrolment is under way, so that a second click cannot start
    // another.
    enrollButton->setEnabled(shownCustomer.isEnrollable() && !isEnrolling);
    adjustButton->setEnabled(shownCustomer.isEnrolled());
    enrollingIndicator->setVisible(isEnrolling);
    _redrawRewards();
    _redrawPurchases();
    _redrawPayments();
    _redrawEnrollmentCode();
}

void MainWindow::_redrawCustomerPanel()
{
    // The chips are built anew only when the customer differs from the one drawn last.
    if (drawnCustomer == shownCustomer)
        return;
    drawnCustomer = shownCustomer;
    // Deleting a widget also takes it out of its layout, so the two panels are back to what
    // _buildCustomerPanel put there before the inserts below count from 0. The list still holds
    // the dead pointers until it is cleared.
    qDeleteAll(chips);
    chips.clear();

    const Customer& shown = shownCustomer;
    const auto chip = [this](Glyph icon, const std::optional<QString>& text, const QString& objectName,
                             const std::optional<QString>& background,
                             const std::optional<QString>& foreground) {
        // A missing text still gives a chip, an empty one, so each customer has the same chips in
        // the same places.
        QWidget* built = _buildInfoChip(icon, text.value_or(QString()), _getColorFromBinding(background),
                                        _getColorFromBinding(foreground));
        built->setObjectName(objectName);
        built->setAccessibleDescription(chipMeaning(icon));
        chips.append(built);
        return built;
    };
    panelLeft->insertWidget(0, chip(Glyph::Devices, shown.devicesText(), QStringLiteral("devicesChip"),
                                    shown.devicesBackground(), shown.devicesForeground()));
    // A missing birthdate becomes an empty text, which is no valid date and so comes back from
    // localDate unchanged, as does a wording such as "No birthdate".
    panelLeft->insertWidget(1, chip(Glyph::Cake, localDate(shown.birthdate().value_or(QString())),
                                    QStringLiteral("birthdateChip"), shown.birthdateBackground(),
                                    shown.birthdateForeground()));
    panelRight->insertWidget(
        0, chip(Glyph::Person, shown.fullName(), QStringLiteral("nameChip"), std::nullopt, std::nullopt));
    panelRight->insertWidget(1, chip(Glyph::Phone, shown.phone(), QStringLiteral("phoneChip"),
                                     shown.phoneBackground(), shown.phoneForeground()));
    panelRight->insertWidget(2, chip(Glyph::Email, shown.email(), QStringLiteral("emailChip"),
                                     shown.emailBackground(), shown.emailForeground()));
    // The colours depend on the customer alone, so they are set here; whether the button is
    // enabled also depends on isEnrolling, so _redraw sets that each time.
    paintButton(enrollButton, _getColorFromBinding(shown.enrollBackground()),
                _getColorFromBinding(shown.enrollForeground()));
}

void MainWindow::_redrawRewards()
{
    // A memory that holds nothing differs even from an empty list, so the first redraw and the one
    // after a language change always go through.
    if (drawnRewards == rewardList)
        return;
    // This copy is what _onRewardChosen looks a row up in, so it must match the rows on screen
    // even if rewardList changes before the next redraw.
    drawnRewards = rewardList;
    QList<RowContent> rows;
    // One row for each reward, in the same order: the row number is the index into drawnRewards.
    for (const RewardAvailable& reward : rewardList)
        rows.append(rewardRow(reward));
    rewardsBox->setRows(std::move(rows));
}

void MainWindow::_onRewardChosen(int row)
{
    // Only the rewards on screen can be chosen, and only while no other screen covers this one.
    const Navigator* screens = navigator();
    // With three rewards drawn, rows 0 to 2 pass and 3 is refused; the sign is tested before the
    // cast to an unsigned type. Without a navigator the test for a covering screen is left out.
    if (!drawnRewards || row < 0 || std::size_t(row) >= drawnRewards->size() ||
        (screens && screens->currentScreen() != this))
        return;
    _redeemReward((*drawnRewards)[std::size_t(row)]);
}

void MainWindow::_redrawPurchases()
{
    // An unchanged list is left alone, since setRows would hand the view a whole new set of rows.
    if (drawnPurchases == purchaseList)
        return;
    drawnPurchases = purchaseList;
    QList<RowContent> rows;
    for (const InterestingPurchase& purchase : purchaseList)
        rows.append(purchaseRow(purchase));
    purchasesBox->setRows(std::move(rows));
}

void MainWindow::_placePaymentButton()
{
    // A resize may come before the constructor has made the button, and then there is nothing to
    // place.
    if (!paymentButton)
        return;
    // In the corner where lines end: bottom right, or bottom left when they run right to left.
    const int x = isRightToLeft() ? paymentMargin : width() - paymentButton->width() - paymentMargin;
    // In a window 800 wide, a button 200 wide goes to x = 800 - 200 - 16 = 584, or to x = 16 when
    // lines run right to left; the height is counted back from the bottom in the same way.
    paymentButton->move(x, height() - paymentButton->height() - paymentMargin);
    paymentButton->raise();
    // Raising the button puts it above its siblings, an open drawer included, so the drawer has to
    // be raised after it.
    if (drawer && drawer->isOpen())
        drawer->raise();
}

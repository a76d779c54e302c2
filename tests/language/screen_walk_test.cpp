// Every screen of the counter, reached through the real window against the local rewards service, in
// the pseudo-language (every text longer and marked) and in Arabic (right to left): each text a person
// reads or hears is translated, none is cut off by the room it is given, and the window mirrors.

#include "journal/journal.h"
#include "main/app_start_page.h"
#include "main/my_app.h"
#include "main_window/counter_window.h"
#include "screens/activity/activity_screen.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "shell/shell_fixture.h"
#include "support/journal_entries.h"
#include "support/local_service.h"
#include "support/scripted_server.h"
#include "ui/info_chip.h"
#include "ui/interface_language.h"
#include "ui/row_list_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <optional>

namespace {

// Widgets whose text is never the counter's own words: typed or scanned input.
const QStringList exempt{QStringLiteral("searchField"), QStringLiteral("descriptionField"),
                         QStringLiteral("emailField"),  QStringLiteral("passwordField"),
                         QStringLiteral("pointsField"), QStringLiteral("reasonField")};

// The mark is a pair of square brackets with no bracket inside, closed by a space and at least one
// tilde: "[Save ~~]" passes, "[Save]" does not. It may stand anywhere in the text, so words put
// before or after it do not hide it.
bool isMarked(const QString& text)
{
    static const QRegularExpression marked(QStringLiteral(R"(\[[^\[\]]* ~+\])"));
    return marked.match(text).hasMatch();
}

// One Arabic letter is enough, so a sentence that carries a Latin name or a code still counts as
// translated.
bool hasArabic(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// A number, a date, a code: nothing in it is a word to translate.
bool hasNoWords(const QString& text)
{
    // Two letters in a row make a word: "C1001" and "25 / 40" have none, "25 points" has one.
    static const QRegularExpression word(QStringLiteral(R"(\p{L}{2,})"));
    return !word.match(text).hasMatch();
}

// An unnamed widget is reported by its class, so that a problem can still be traced to it.
QString where(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Rich text is judged and measured by what it shows; otherwise the names of its tags would count
// as words and add to its width.
QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Lines stand below each other, so the widest one decides, not their sum.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : plain(text).split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The longest word of `text`: what word wrap cannot break.
int longestWord(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& word : plain(text).split(QRegularExpression(QStringLiteral(R"(\s+)"))))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Gathers what is wrong instead of stopping at the first problem, so one run reports the problems
// of all the screens it reached. One Walk serves a whole run: its data, its problems and its count
// carry over from one check to the next.
class Walk final
{
public:
    explicit Walk(bool rightToLeft) : rightToLeft(rightToLeft) {}

    // Excuses a text from translation in the checks that follow, so it has to be added before the
    // screen showing it is checked. Only the whole text is excused: with "Ada Park" added, a
    // sentence that contains the name is still checked.
    void addData(const QString& text) { data.append(text); }

    // Checks every visible widget under `top`, naming the problems found with `screen`.
    void check(const QString& screen, const QWidget& top)
    {
        // Texts set a moment ago take their room once the layouts waiting for it have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Run once more for requests still waiting after the first pass, since a width read before
        // nested layouts settle would report a false cut.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The search goes down through all levels but leaves out `top` itself.
        const QList<QWidget*> widgets = top.findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            // A widget is not visible either when a parent is hidden, so pages lying behind the
            // current one are passed over.
            if (!widget->isVisible() || exempt.contains(widget->objectName()))
                continue;
            const QString at = screen + QStringLiteral(" / ") + where(widget);
            _checkTexts(at, widget);
            _checkFit(at, widget);
        }
    }

    // Counts the texts really judged, good or bad. Without it a walk that met no text would look
    // the same as one without problems.
    int checkedTexts() const { return checked; }
    const QStringList& problems() const { return found; }

private:
    void _translated(const QString& at, const QString& text)
    {
        // These leave before the count: they say nothing about whether the screen is translated.
        if (text.isEmpty() || data.contains(text) || hasNoWords(text) ||
            text.startsWith(QStringLiteral("Tally Grove")))
            return;
        ++checked;
        // Arabic is known by its script, the pseudo-language by its mark, as its letters alone
        // need not tell it from English.
        if (rightToLeft ? !hasArabic(text) : !isMarked(text))
            found.append(at + QStringLiteral(" untranslated: ") + text);
    }

    // An exact fit passes: 80 pixels needed in 80 given is fine, 81 is reported as "cut (81 >
    // 80)".
    void _fits(const QString& at, int needed, int given, const QString& text)
    {
        // The text is put in last, so a percent sign with a number in it is not taken for one of
        // the places still to fill.
        if (needed > given)
            found.append(QStringLiteral("%1 cut (%2 > %3): %4").arg(at).arg(needed).arg(given).arg(text));
    }

    // One widget can give several texts, each judged and counted for itself. The tool tip, name
    // and description are read from every widget, the rest by its kind.
    void _checkTexts(const QString& at, const QWidget* widget)
    {
        _translated(at + QStringLiteral(" tool tip"), widget->toolTip());
        _translated(at + QStringLiteral(" name"), widget->accessibleName());
        _translated(at + QStringLiteral(" description"), widget->accessibleDescription());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            _translated(at, plain(label->text()));
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            _translated(at, button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            _translated(at + QStringLiteral(" placeholder"), field->placeholderText());
        // Only the choice shown while the list is closed is judged.
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            _translated(at, list->currentText());
    }

    // Compares the width a text needs with the width it has, each kind of widget by its own rule.
    // The first kind that matches decides, so RowListView has to stay before the general item view
    // for its rows to reach _checkRows.
    void _checkFit(const QString& at, const QWidget* widget)
    {
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // A picture has no text to cut.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                return;
            // The margin is taken from both sides, the indent from one. An indent below zero means
            // that QLabel chooses it, so it counts as none here: 200 wide with margin 4 and indent
            // -1 leaves 192.
            const int given =
                label->contentsRect().width() - 2 * qMax(0, label->margin()) - qMax(0, label->indent());
            // A label that wraps is too narrow only when a single word is wider than it; one that
            // does not wrap needs its widest line.
            if (label->wordWrap())
                _fits(at, longestWord(metrics, label->text()), given, label->text());
            else
                _fits(at, textWidth(metrics, label->text()), given, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // The button's own hint is used because it includes the icon and the padding of the
            // style, which the width of the text alone would miss.
            if (!button->text().isEmpty())
                _fits(at, button->minimumSizeHint().width(), button->width(), button->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            // A placeholder is seen only while the field is empty.
            if (field->placeholderText().isEmpty() || !field->text().isEmpty())
                return;
            // Filled by hand because QLineEdit keeps its own initStyleOption protected. The style
            // needs the frame's width to say where the contents lie.
            QStyleOptionFrame option;
            option.initFrom(field);
            option.lineWidth =
                field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            const QRect contents =
                field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            const QMargins margins = field->textMargins();
            // QLineEdit keeps two pixels either side of its text.
            int given = contents.width() - margins.left() - margins.right() - 4;
            // Buttons inside the field, such as the one that clears it, take their room from the
            // text: of 196 pixels a visible button 20 wide leaves 176.
            for (const QToolButton* side : field->findChildren<QToolButton*>()) {
                if (side->isVisible())
                    given -= side->width();
            }
            _fits(at + QStringLiteral(" placeholder"), metrics.horizontalAdvance(field->placeholderText()),
                  given, field->placeholderText());
        } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            // The edit field is the part left for the text once the style has placed the arrow and
            // the frame.
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            // An icon stands before the text in the same room; the 4 is the gap between the two.
            const int icon = list->itemIcon(list->currentIndex()).isNull() ? 0 : list->iconSize().width() + 4;
            _fits(at, metrics.horizontalAdvance(list->currentText()) + icon, field.width(),
                  list->currentText());
        } else if (const auto* rows = qobject_cast<const RowListView*>(widget)) {
            _checkRows(at, rows);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            _checkItems(at, view);
        }
    }

    // Rows drawn from columns: a column without stretch is as wide as its widest line, a stretched one
    // wraps, so a row is cut where those together, with the longest word of each wrapped line, are
    // wider than the row.
    void _checkRows(const QString& at, const RowListView* view)
    {
        const QFontMetrics metrics = view->fontMetrics();
        // Bold letters are usually wider, so bold lines are measured with a font of their own.
        QFont bold = view->font();
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        const int spacing = view->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
        for (int row = 0; row < view->rowCount(); ++row) {
            const QRect rect = view->rowRect(row);
            // Rows scrolled out of view are not measured.
            if (!rect.intersects(view->viewport()->rect()))
                continue;
            const RowContent& content = view->rows().at(row);
            // Gaps lie between columns: three columns with a spacing of 6 have 12. The lower bound
            // keeps a row without columns from starting below zero.
            int needed = spacing * int(qMax<qsizetype>(0, content.columns.size() - 1));
            QStringList texts;
            for (const RowColumn& column : content.columns) {
                int widest = 0;
                for (const RowLine& line : column.lines) {
                    const QFontMetrics& lineMetrics = line.bold ? boldMetrics : metrics;
                    widest = qMax(widest, column.stretch > 0 ? longestWord(lineMetrics, line.text)
                                                             : lineMetrics.horizontalAdvance(line.text));
                    texts.append(line.text);
                }
                // With 12 for the gaps and columns needing 40, 70 and 50, the row needs 172: it
                // fits in 180 and is cut in 160.
                needed += widest;
            }
            _fits(QStringLiteral("%1 row %2").arg(at).arg(row), needed, rect.width(), texts.join(u'|'));
        }
    }

    // Items drawn by the view's delegate: what it asks for against the cell it gets, unless the cell
    // elides and its tool tip carries the whole text.
    void _checkItems(const QString& at, const QAbstractItemView* view)
    {
        const QAbstractItemModel* model = view->model();
        // A view may have been given no model yet.
        if (!model)
            return;
        const auto* table = qobject_cast<const QTableView*>(view);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QRect cell = view->visualRect(index);
                // A cell that is scrolled away or in a hidden column shows no text, so it cannot
                // be cut.
                if (!cell.isValid() || !cell.intersects(view->viewport()->rect()) ||
                    (table && table->isColumnHidden(column)))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || index.data(Qt::ToolTipRole).toString() == text)
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                option.rect = cell;
                option.features = QStyleOptionViewItem::HasDisplay;
                // The delegate is asked for this very cell, since a row or column can have its
                // own. Its hint includes the margins it draws around the text.
                const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                _fits(QStringLiteral("%1 row %2 column %3").arg(at).arg(row).arg(column), needed,
                      cell.width(), text);
            }
        }
    }

    const bool rightToLeft;
    QStringList data;
    QStringList found;
    int checked = 0;
};

} // namespace

// Both tests run once in each language. The window, the service and the application are members,
// not locals, so that cleanup can take them down in a fixed order even when a check has ended the
// test early.
class ScreenWalkTest final : public QObject
{
    Q_OBJECT

private:
    std::optional<QTemporaryDir> dataFolder;
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;
    // The start page's own application, preferences in memory and secret in the keyring.
    std::unique_ptr<MyApp> app;
    // Tells cleanup whether there are preferences and a secret to take away; only startPage
    // installs them.
    bool preferencesInstalled = false;

    // Writes straight to the journal instead of working through the adjust screen. A customer with
    // an account must be on the window, because the account's id is read from there without a
    // test.
    void record(qint64 points, const QString& reason)
    {
        const AccountHolder adaPark{QStringLiteral("C1001"), *counter->window()->customer().accountid(),
                                    QStringLiteral("Ada Park")};
        Journal(Journal::defaultPath()).record(pointsChange(adaPark, points, reason));
    }

    // Returns once the drawer shows, as its entries cannot be clicked before.
    void openMenu()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTRY_VERIFY(counter->find<QWidget>(QStringLiteral("drawer"))->isVisible());
    }

    // Opens the menu itself, so it is called with the menu closed. `screen` is the name of the
    // screen expected after the click.
    void choose(const QString& entry, const QString& screen)
    {
        openMenu();
        QTest::mouseClick(counter->button(entry), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), screen, 15000);
    }

    // Expects the main window next, so it suits only screens one step away from it.
    void back()
    {
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("mainWindow"), 10000);
    }

    // The back control points the way the screens came from: its arrowhead, the heavier end of the
    // picture, is at the left, or at the right when they read right to left.
    void verifyBackButton(bool rightToLeft)
    {
        const QAbstractButton* button = counter->backButton();
        QVERIFY(button && button->isVisible());
        // The halves are split by the picture's own width, which can be more than 24 on a scaled
        // display. Faint edge pixels count too. With 70 pixels at the left and 40 at the right the
        // arrow points left, which is right for English and wrong for Arabic.
        const QImage shown = button->icon().pixmap(24).toImage();
        int left = 0;
        int right = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (qAlpha(shown.pixel(x, y)) > 0)
                    ++(x < shown.width() / 2 ? left : right);
            }
        }
        QVERIFY2(rightToLeft ? right > left : left > right,
                 qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
    }

private Q_SLOTS:
    // Runs before each language of each test. QStandardPaths reads this variable on Unix desktops,
    // so it is set before a window exists that could ask for a path.
    void init()
    {
        dataFolder.emplace();
        qputenv("XDG_DATA_HOME", dataFolder->path().toLocal8Bit());
    }

    // The window goes before the service it talks to, and the folder goes after everything that
    // may still write to it. Any of these may be empty, depending on the test and on how far it
    // came.
    void cleanup()
    {
        counter.reset();
        sandbox.reset();
        app.reset();
        // Both the variable and the language in use go back to English, or the next test would
        // start in the language of this one.
        qputenv("TALLYGROVE_LANGUAGE", "en");
        if (preferencesInstalled) {
            RecordingPreferences::uninstall();
            removeSecret();
            preferencesInstalled = false;
        }
        dataFolder.reset();
        InterfaceLanguage::apply(QStringLiteral("en"));
    }

    void everyScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("pseudo") << InterfaceLanguage::pseudoChoice;
        QTest::newRow("ar") << "ar";
    }

    // One long session whose order matters: a customer is found first, entries are recorded before
    // the activity screen reads them, and logging out comes last because it leaves the main
    // window. Problems are judged only at the end.
    void everyScreen()
    {
        QFETCH(QString, language);
        const bool rightToLeft = language == QStringLiteral("ar");
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
        // Applied after the window is built, so its texts have to change in place; startPage
        // covers starting in the language.
        InterfaceLanguage::apply(language);
        QCOMPARE(counter->root().isRightToLeft(), rightToLeft);
        Walk walk(rightToLeft);
        for (const InterfaceLanguage::Language& known : InterfaceLanguage::available())
            walk.addData(known.name);

        counter->open();
        counter->typeAndSearch(QStringLiteral("C1001"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Ada Park"), 15000);
        // The name alone does not show that the rest has arrived. The chips are read only after
        // the button and the purchases are ready, because addData excuses exact texts and an early
        // value would excuse the wrong one.
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
        for (const InfoChip* chip : counter->root().findChildren<InfoChip*>())
            walk.addData(chip->text());
        walk.addData(counter->pointsDisplay()->text());
        walk.check(QStringLiteral("main window"), counter->root());

        openMenu();
        const QWidget* drawer = counter->find<QWidget>(QStringLiteral("drawer"));
        // Where it comes to rest once it has slid in: against the edge the reading starts from.
        QTRY_COMPARE(drawer->x(), rightToLeft ? drawer->parentWidget()->width() - drawer->width() : 0);
        walk.check(QStringLiteral("side menu"), *drawer);
        QTest::keyClick(counter->find<QWidget>(QStringLiteral("drawerShade")), Qt::Key_Escape);
        // The drawer has to be gone before the button in the window is clicked.
        QTRY_VERIFY(!drawer->isVisible());

        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("adjustPointsScreen"), 10000);
        verifyBackButton(rightToLeft);
        walk.check(QStringLiteral("adjust points"), counter->root());
        back();

        record(25, QStringLiteral("Birthday bonus"));
        record(-40, QStringLiteral("Returned mug"));
        walk.addData(QStringLiteral("Birthday bonus"));
        walk.addData(QStringLiteral("Returned mug"));
        walk.addData(QStringLiteral("Ada Park"));
        choose(QStringLiteral("activityEntry"), QStringLiteral("activityScreen"));
        const auto* activity = counter->find<ActivityScreen>(QStringLiteral("activityScreen"));
        QTRY_VERIFY(!activity->isReading());
        // Exactly the two entries recorded above; a journal kept from the other language would
        // make it four.
        QTRY_COMPARE(counter->find<QTableView>(QStringLiteral("activityTable"))->model()->rowCount(), 2);
        walk.check(QStringLiteral("activity"), counter->root());
        back();

        choose(QStringLiteral("configureEntry"), QStringLiteral("configureScreen"));
        auto* save = counter->button(QStringLiteral("saveButton"));
        // The choices are read only once the page is ready to save, since those arriving later
        // would not be excused.
        QTRY_VERIFY_WITH_TIMEOUT(save->isVisible() && save->isEnabled(), 15000);
        for (const QString& list : {QStringLiteral("printerList"), QStringLiteral("integrationList")}) {
            const auto* choices = counter->find<QComboBox>(list);
            // The first integration is none at all, which the counter names.
            for (int index = list == QStringLiteral("integrationList") ? 1 : 0; index < choices->count();
                 ++index)
                walk.addData(choices->itemText(index));
        }
        walk.check(QStringLiteral("configure"), counter->root());
        back();

        counter->typeAndSearch(QStringLiteral("Park"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("searchScreen"), 10000);
        const auto* results = counter->find<RowListView>(QStringLiteral("resultsList"));
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, 10000);
        walk.addData(QStringLiteral("Park"));
        // Customers' names stay as they are in every language.
        for (const RowContent& row : results->rows())
            walk.addData(row.name);
        verifyBackButton(rightToLeft);
        walk.check(QStringLiteral("search"), counter->root());
        back();

        // An enrolment, its receipt printed, ends with its result in the message bar.
        counter->typeAndSearch(QStringLiteral("C1004"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Dana Alvarez"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("enrollButton"))->isEnabled(), 15000);
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        // The message, the end of the enrolment and the enabled button are awaited one by one, so
        // that the values read next are the final ones.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->window()->enrollmentRunning(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), 15000);
        // Read again, because another customer is on the window now.
        for (const InfoChip* chip : counter->root().findChildren<InfoChip*>())
            walk.addData(chip->text());
        walk.addData(counter->pointsDisplay()->text());
        // The enrollment code is shown as well: a code, not a word.
        for (const QLabel* code : counter->root().findChildren<QLabel*>(QStringLiteral("enrollmentCodeText")))
            walk.addData(code->text());
        walk.check(QStringLiteral("enrolment"), counter->root());

        // The entry leads to the main window with a question on it; the register screen follows
        // only when that is confirmed.
        choose(QStringLiteral("logOutEntry"), QStringLiteral("mainWindow"));
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        QMessageBox* confirmation = openMessageBoxes().constFirst();
        walk.check(QStringLiteral("log out box"), *confirmation);
        QTest::mouseClick(confirmation->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("registerScreen"), 10000);
        walk.check(QStringLiteral("register"), counter->root());

        // A floor against an empty success: if widgets were no longer found, there would be no
        // problems either.
        QVERIFY(walk.checkedTexts() > 60);
        QVERIFY2(walk.problems().isEmpty(), qPrintable(walk.problems().join(u'\n')));
    }

    void startPage_data() { everyScreen_data(); }

    // The first page a cashier sees, here while the rewards service cannot be reached: its heading, the
    // failure, the time to the next try and the button to try at once.
    void startPage()
    {
        QFETCH(QString, language);
        RecordingPreferences& preferences = RecordingPreferences::install();
        // Set at once, so that cleanup undoes the installation even if a later step fails.
        preferencesInstalled = true;
        preferences.setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("s1"));
        storeSecret(QStringLiteral("k-secret"));
        ScriptedServer server;
        pointClientAt(server, std::chrono::seconds(3));
        // Closed only after the client has been pointed at it: the client keeps an address where
        // nobody answers.
        server.close();
        // The counter starts in the language it is told to.
        qputenv("TALLYGROVE_LANGUAGE", language.toUtf8());
        Walk walk(language == QStringLiteral("ar"));

        app = std::make_unique<MyApp>();
        // A fixed size gives the texts the same room on every desktop.
        app->resize(800, 600);
        app->show();
        const auto* page = app->findChild<AppStartPage*>();
        QVERIFY(page);
        const auto* tryAgain = page->findChild<QPushButton*>(QStringLiteral("tryAgainButton"));
        // The button is looked up once, so it must exist as soon as the page does; the wait is for
        // it to show after the failure.
        QTRY_VERIFY_WITH_TIMEOUT(tryAgain && tryAgain->isVisible(), 15000);
        walk.check(QStringLiteral("start page"), *app);
        QVERIFY(walk.checkedTexts() > 3);
        QVERIFY2(walk.problems().isEmpty(), qPrintable(walk.problems().join(u'\n')));
    }
};

QTEST_MAIN(ScreenWalkTest)
#include "screen_walk_test.moc"

/*
 * Keeps the settings being edited in member fields and draws them into a form of controls, with a
 * second page for a failed load. The handlers connected in the constructor write the user's input
 * into the fields, and _redraw copies the fields back into the controls, so a choice in a list and
 * a language change both end in the same drawing path. The controls must all exist before signals
 * are connected, texts are set and loading starts, in that order. Until loaded is true, the
 * failure page stands in for the form and Save is disabled.
 */
#include "screens/configure/configure_screen.h"

#include "journal/retention.h"
#include "screens/configure/till_link_panel.h"
#include "services/printer_service.h"
#include "ui/control_label.h"
#include "ui/icons.h"
#include "ui/interface_language.h"
#include "ui/progress_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QLabel* sectionLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Replaces the entries of `list` only when they differ, so that a redraw leaves an unchanged list (and
// an open popup) alone.
void setEntries(QComboBox* list, const QStringList& entries)
{
    QStringList current;
    for (int index = 0; index < list->count(); ++index)
        current.append(list->itemText(index));
    if (current == entries)
        return;
    // clear() drops each entry's data and tooltip along with its text, so callers set these and
    // the current index after this call, never before it.
    list->clear();
    list->addItems(entries);
}

} // namespace

// The fields start with neutral values that the first draw can use before anything is loaded.
// Inside this body the name api means the parameter, which the initializer list has already moved
// from; the builders, being separate methods, see the member.
ConfigureScreen::ConfigureScreen(std::shared_ptr<API> api, QWidget* parent)
    : Screen(tr("Configure"), parent), api(std::move(api)),
      printerService(PrinterService::instance()), integrationChoices{noIntegration},
      selectedIntegration(noIntegration), retentionDays(defaultRetentionDays)
{
    setObjectName(QStringLiteral("configureScreen"));
    formPage = _buildForm();
    loadFailurePage = _buildLoadFailure();
    contentPages = new QStackedWidget(this);
    contentPages->addWidget(formPage);
    contentPages->addWidget(loadFailurePage);
    // The indicator text is empty here because _retranslate fills it in below, as it does for the
    // other translated texts.
    pages = new ProgressPages(contentPages, QStringLiteral("progressIndicator"), QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    // activated is emitted only when the user picks an entry, so the setCurrentIndex calls made
    // while drawing do not come back to the _choose methods. toggled and valueChanged are emitted
    // for changes made by code as well, which is why _redraw blocks those two controls.
    connect(paymentsSwitch, &QCheckBox::toggled, this, [this](bool checked) { paymentsEnabled = checked; });
    connect(integrationList, &QComboBox::activated, this, &ConfigureScreen::_chooseIntegration);
    connect(printerList, &QComboBox::activated, this, &ConfigureScreen::_choosePrinter);
    connect(retentionField, &QSpinBox::valueChanged, this, [this](int days) { retentionDays = days; });
    connect(languageList, &QComboBox::activated, this, &ConfigureScreen::_chooseLanguage);
    // clicked carries a bool that the coroutines do not take, hence the lambdas. The returned task
    // is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    connect(refreshPrintersButton, &QToolButton::clicked, this, [this] { _refreshPrinters(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { _saveSettings(); });
    connect(reloadButton, &QPushButton::clicked, this, [this] { _loadSettings(); });

    // This also makes the first draw, with loading true and loaded false, so the screen starts
    // busy and Save starts disabled. _loadSettings runs up to its first wait inside the
    // constructor, so it has to come last.
    _retranslate();
    _loadSettings();
}

// Qt sends LanguageChange when a translator is installed or removed. Choices not yet saved survive
// the change of texts because they live in the fields, not in the controls.
void ConfigureScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

// Sets every text the screen's controls start with, then draws the state again.
void ConfigureScreen::_retranslate()
{
    setTitle(tr("Configure"));
    pages->setIndicatorText(tr("Loading"));
    const std::pair<QLabel*, QString> sections[] = {{paymentsLabel, tr("Enable Payments")},
                                                    {integrationLabel, tr("Integration")},
                                                    {printerLabel, tr("Receipt Printer")},
                                                    {languageLabel, tr("Language")}};
    for (const auto& [label, text] : sections) {
        label->setText(text);
        // The buddy tells labelControl which control the label names. Each builder sets it, so a
        // section added to this table needs its buddy before the first _retranslate.
        labelControl(label, label->buddy());
    }
    saveButton->setText(tr("Save"));
    saveButton->setAccessibleName(tr("Save"));
    refreshPrintersButton->setAccessibleName(tr("Refresh printer list"));
    refreshPrintersButton->setToolTip(tr("Refresh printer list"));
    printerList->setPlaceholderText(tr("Select a printer"));
    noPrintersNote->setText(tr("No printers found. Make sure your printer is connected."));
    noPrintersNote->setAccessibleName(noPrintersNote->text());
    retentionLabel->setText(tr("Keep the activity journal for"));
    // Read by its label, as every field is; the unit beside it goes into the description.
    retentionField->setAccessibleName(retentionLabel->text());
    retentionField->setAccessibleDescription(tr("A number of days"));
    retentionUnit->setText(tr("days"));
    reloadButton->setText(tr("Try again"));
    reloadButton->setAccessibleName(tr("Load the configuration again"));
    // This has to follow the texts above: the entries for no integration and for the system
    // language, and the tooltips in the lists, are translated while drawing.
    _redraw();
}

// Builds the sections from top to bottom in the order they are shown. The form is kept at most 480
// pixels wide and centred, and the stretch under it takes the spare height.
QWidget* ConfigureScreen::_buildForm()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("configureForm"));
    auto* form = new QWidget(page);
    form->setMaximumWidth(480);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setSpacing(12);
    formLayout->addWidget(_buildPaymentsToggle(form));
    formLayout->addWidget(_buildIntegrationDropdown(form));
    // The panel is created whatever the integration is, and _redrawIntegrations shows or hides it.
    // It asks for its token when first shown, so a screen that stays on no integration never
    // requests one.
    tillLinkPanel = new TillLinkPanel(api, form);
    formLayout->addWidget(tillLinkPanel);
    formLayout->addWidget(_buildPrinterSelection(form));
    formLayout->addWidget(_buildRetentionField(form));
    formLayout->addWidget(_buildLanguageList(form));
    formLayout->addSpacing(16);

    saveButton = new QPushButton(form);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    // Enter presses it when it has the keyboard, and the focus shows on it as on any other button.
    saveButton->setAutoDefault(true);
    formLayout->addWidget(saveButton, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// The check box has no text of its own; it is named through the label's buddy link. The label
// takes the stretch, which pushes the switch to the far edge.
QWidget* ConfigureScreen::_buildPaymentsToggle(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* label = paymentsLabel = sectionLabel(QStringLiteral("paymentsLabel"), section);
    paymentsSwitch = new QCheckBox(section);
    paymentsSwitch->setObjectName(QStringLiteral("paymentsSwitch"));
    label->setBuddy(paymentsSwitch);

    auto* layout = new QHBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    layout->addWidget(paymentsSwitch);
    return section;
}

QWidget* ConfigureScreen::_buildIntegrationDropdown(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* label = integrationLabel = sectionLabel(QStringLiteral("integrationLabel"), section);
    integrationList = new QComboBox(section);
    integrationList->setObjectName(QStringLiteral("integrationList"));
    label->setBuddy(integrationList);

    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(integrationList);
    return section;
}

// Builds both the list and the note about missing printers; _redrawPrinters makes exactly one of
// them visible.
QWidget* ConfigureScreen::_buildPrinterSelection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* label = printerLabel = sectionLabel(QStringLiteral("printerLabel"), section);
    refreshPrintersButton = new QToolButton(section);
    refreshPrintersButton->setObjectName(QStringLiteral("refreshPrintersButton"));
    refreshPrintersButton->setAutoRaise(true);
    refreshPrintersButton->setIcon(uiIcon(Glyph::Refresh, palette().color(QPalette::ButtonText)));

    printerList = new QComboBox(section);
    printerList->setObjectName(QStringLiteral("printerList"));
    label->setBuddy(printerList);

    noPrintersNote = new QLabel(section);
    noPrintersNote->setObjectName(QStringLiteral("noPrintersNote"));
    noPrintersNote->setWordWrap(true);
    QFont italic = noPrintersNote->font();
    italic.setItalic(true);
    noPrintersNote->setFont(italic);

    auto* heading = new QHBoxLayout;
    heading->addWidget(label, 1);
    heading->addWidget(refreshPrintersButton);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(printerList);
    layout->addWidget(noPrintersNote);
    return section;
}

QWidget* ConfigureScreen::_buildRetentionField(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* label = retentionLabel = sectionLabel(QStringLiteral("retentionLabel"), section);
    retentionField = new QSpinBox(section);
    retentionField->setObjectName(QStringLiteral("retentionField"));
    // A spin box clamps whatever is typed or set to its range, and without this call it would stop
    // at 99. The range therefore has to be in place before _redraw sets the first value.
    retentionField->setRange(minimumRetentionDays, maximumRetentionDays);
    label->setBuddy(retentionField);
    auto* unit = retentionUnit = new QLabel(section);
    unit->setObjectName(QStringLiteral("retentionUnit"));

    auto* layout = new QHBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(retentionField);
    layout->addWidget(unit);
    layout->addStretch(1);
    return section;
}

QWidget* ConfigureScreen::_buildLanguageList(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* label = languageLabel = sectionLabel(QStringLiteral("languageLabel"), section);
    languageList = new QComboBox(section);
    languageList->setObjectName(QStringLiteral("languageList"));
    label->setBuddy(languageList);

    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(languageList);
    return section;
}

// Builds the page shown until a load has succeeded. Its text comes from loadFailure at each draw,
// and its button runs _loadSettings again.
QWidget* ConfigureScreen::_buildLoadFailure()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("loadFailurePage"));
    loadFailureText = new QLabel(page);
    loadFailureText->setObjectName(QStringLiteral("loadFailureText"));
    // By default a QLabel guesses whether its text is rich text; a message containing characters
    // such as < must appear as written.
    loadFailureText->setTextFormat(Qt::PlainText);
    loadFailureText->setWordWrap(true);
    loadFailureText->setAlignment(Qt::AlignHCenter);
    loadFailureText->setMaximumWidth(480);
    reloadButton = new QPushButton(page);
    reloadButton->setObjectName(QStringLiteral("reloadButton"));
    reloadButton->setAutoDefault(true);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(loadFailureText, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(reloadButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

void ConfigureScreen::_chooseIntegration(int index)
{
    // The index is looked up in the untranslated entries, not in the visible text, because entry 0
    // is shown translated while noIntegration is what gets compared and kept.
    const QStringList entries = _integrationEntries();
    if (index < 0 || index >= entries.size())
        return;
    selectedIntegration = entries.at(index);
    _redraw();
}

// The list starts with the discovered printers in the order of printers, so an index below
// printers.size() is also a position there. With two printers and a kept selection behind them,
// index 2 changes nothing.
void ConfigureScreen::_choosePrinter(int index)
{
    // An index past the discovered printers is the kept selection shown on its own; choosing it keeps it.
    if (index < 0 || index >= printers.size())
        return;
    selectedPrinter = printers.at(index);
    _redraw();
}

void ConfigureScreen::_chooseLanguage(int index)
{
    if (index < 0)
        return;
    // The visible text is a language name, so the code is read from the data that _redrawLanguages
    // attached to the entry. Only the field changes here; the interface language is not switched.
    selectedLanguage = languageList->itemData(index).toString();
    _redraw();
}

// Drawing and choosing both use this list, so an index means the same entry in each. The stored
// integration goes at the end to leave the other positions unchanged: choices None and A with B
// stored give None, A, B, while with A stored they give None, A.
QStringList ConfigureScreen::_integrationEntries() const
{
    QStringList entries = integrationChoices;
    if (!storedIntegration.isEmpty() && !entries.contains(storedIntegration))
        entries.append(storedIntegration);
    return entries;
}

// Brings every control in line with the fields. It can be called at any time after construction of
// the controls, and as often as needed, since it changes none of the edited values.
void ConfigureScreen::_redraw()
{
    // On the first draw the failure page is current although nothing has failed yet; its text is
    // still empty and the pages are busy.
    contentPages->setCurrentWidget(loaded ? formPage : loadFailurePage);
    loadFailureText->setText(loadFailure);
    saveButton->setEnabled(loaded);
    pages->setBusy(loading);
    // Both blockers last until the end of the method. Without them setChecked and setValue would
    // call the lambdas that write to the very fields being drawn.
    const QSignalBlocker blocker(paymentsSwitch);
    paymentsSwitch->setChecked(paymentsEnabled);
    const QSignalBlocker retentionBlocker(retentionField);
    retentionField->setValue(retentionDays);
    _redrawIntegrations();
    _redrawPrinters();
    _redrawLanguages();
}

void ConfigureScreen::_redrawIntegrations()
{
    const QStringList entries = _integrationEntries();
    // The choice of no integration is stored in English; it is shown in the cashier's language.
    QStringList shown = entries;
    // Entry 0 must be noIntegration, since whatever stands there is renamed. integrationChoices
    // therefore always has to begin with it and must not be empty.
    shown.replace(0, tr("None"));
    setEntries(integrationList, shown);
    // Only the appended stored integration lies past the offered choices, so this runs once or not
    // at all: with two choices and a stored third, it marks index 2.
    for (int index = integrationChoices.size(); index < entries.size(); ++index)
        integrationList->setItemData(index, tr("No longer offered by the service"), Qt::ToolTipRole);
    // The search uses the untranslated entries, because selectedIntegration is never the
    // translated text. A selection found nowhere gives -1, which leaves the list without a current
    // entry.
    integrationList->setCurrentIndex(int(entries.indexOf(selectedIntegration)));
    tillLinkPanel->setVisible(selectedIntegration != noIntegration);
}

void ConfigureScreen::_redrawPrinters()
{
    QStringList entries;
    for (const PrinterInfo& printer : std::as_const(printers))
        entries.append(printer.toString());
    // No selection and a selection that is not among the printers both give -1; the next step
    // tells them apart.
    qsizetype current = selectedPrinter ? printers.indexOf(*selectedPrinter) : -1;
    // After a refresh the kept selection may be listed under another type only: show it on its own so
    // that the list tells what Save would store.
    const bool keptOnItsOwn = selectedPrinter && current < 0;
    // With printers A and B and a kept C, the entries become A, B, C and current becomes 2, one
    // past the last index that _choosePrinter accepts.
    if (keptOnItsOwn) {
        entries.append(selectedPrinter->toString());
        current = entries.size() - 1;
    }
    setEntries(printerList, entries);
    if (keptOnItsOwn)
        printerList->setItemData(int(current), tr("Selected before the list was refreshed"), Qt::ToolTipRole);
    // With no selection the index is -1, and the list shows its placeholder text.
    printerList->setCurrentIndex(int(current));
    // Visibility follows the discovered printers, not the entries, so a kept selection alone does
    // not bring the list back.
    printerList->setVisible(!printers.isEmpty());
    noPrintersNote->setVisible(printers.isEmpty());
}

void ConfigureScreen::_redrawLanguages()
{
    // Each language under its own name, so that a cashier finds theirs whatever language is shown now.
    QStringList entries{tr("System language")};
    // codes runs parallel to entries: the code at a position belongs to the name at that position,
    // so the two must grow together.
    QStringList codes{InterfaceLanguage::systemChoice};
    for (const InterfaceLanguage::Language& language : languages) {
        entries.append(language.name);
        codes.append(language.code);
    }
    // A stored choice this build does not offer stays visible, under its code, until another is chosen.
    if (!codes.contains(selectedLanguage)) {
        entries.append(selectedLanguage);
        codes.append(selectedLanguage);
    }
    setEntries(languageList, entries);
    // The codes are attached on every draw, since setEntries may just have rebuilt the list
    // without them. _chooseLanguage depends on them.
    for (int index = 0; index < codes.size(); ++index)
        languageList->setItemData(index, codes.at(index));
    // The search always succeeds, because a selected code that was missing has just been appended.
    languageList->setCurrentIndex(int(codes.indexOf(selectedLanguage)));
}

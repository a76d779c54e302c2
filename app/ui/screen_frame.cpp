/*
 * Stacks a title bar above a screen and keeps the bar in step with the title, the language, the
 * layout direction and whether going back is allowed. The constructor builds the widgets once;
 * later changes arrive through setBackVisible(), titleChanged() or changeEvent(). The back button
 * and Escape just emit backRequested(), which leaves the closing to the receiver. Focus is kept by
 * rememberFocus() and given back by restoreFocus(), which falls back to focusScreen() when the
 * kept control cannot take it.
 */
#include "ui/screen_frame.h"

#include "ui/icons.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

ScreenFrame::ScreenFrame(Screen* screen, QWidget* parent)
    : QWidget(parent), content(screen), titleBar(new QWidget(this)), backButton(new QToolButton(titleBar)),
      titleLabel(new QLabel(titleBar))
{
    setObjectName(QStringLiteral("screenFrame"));
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setAutoFillBackground(true);
    QPalette barPalette = titleBar->palette();
    const QColor barText = barPalette.color(QPalette::HighlightedText);
    // The bar borrows the selection colours. _pointBack() reads ButtonText from this palette to
    // colour the icon, so the palette has to be set before that call at the end of the
    // constructor.
    barPalette.setColor(QPalette::Window, barPalette.color(QPalette::Highlight));
    barPalette.setColor(QPalette::WindowText, barText);
    barPalette.setColor(QPalette::ButtonText, barText);
    titleBar->setPalette(barPalette);
    // Every tool button on the bar (the back control and a screen's leading one) keeps its light icon
    // readable on hover, and shows when it has the keyboard.
    titleBar->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 4px; padding: 4px; }"
                                           "QToolButton:hover { background: rgba(255, 255, 255, 48); }"
                                           "QToolButton:focus { border: 2px solid white; padding: 2px; }"));

    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setAutoRaise(true);
    backButton->setIconSize(QSize(24, 24));
    backButton->hide();
    connect(backButton, &QToolButton::clicked, this, &ScreenFrame::backRequested);
    // Escape leaves the screen as the back control does, whatever control has the keyboard.
    escapeKey = onKeys(this, backKeys, [this] { Q_EMIT backRequested(); });
    // Off for as long as the button is hidden; setBackVisible() switches both together, so that
    // Escape cannot leave a screen that offers no way back.
    escapeKey->setEnabled(false);

    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleLabel->setFont(titleFont);

    auto* barLayout = new QHBoxLayout(titleBar);
    barLayout->setContentsMargins(8, 8, 8, 8);
    barLayout->setSpacing(8);
    barLayout->addWidget(backButton);
    // The screen is asked for its title-bar widgets just once, here; the flag then keeps the bar
    // visible even with an empty title.
    if (QWidget* leading = screen->titleBarLeading()) {
        barLayout->addWidget(leading);
        hasTitleBarWidgets = true;
    }
    barLayout->addWidget(titleLabel, 1);
    for (QWidget* trailing : screen->titleBarWidgets()) {
        barLayout->addWidget(trailing);
        hasTitleBarWidgets = true;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    // The layout makes the frame the screen's parent, so deleting the frame deletes the screen
    // with it.
    layout->addWidget(screen, 1);
    connect(screen, &Screen::titleChanged, this, &ScreenFrame::_showTitle);
    _retranslate();
    _pointBack();
    _showTitle();
}

void ScreenFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        _pointBack();
}

void ScreenFrame::_retranslate()
{
    backButton->setAccessibleName(tr("Back"));
    backButton->setToolTip(withKeys(tr("Back"), backKeys));
}

void ScreenFrame::_pointBack()
{
    // Colour and direction go into the icon when it is made, hence a new icon after each change of
    // layout direction.
    backButton->setIcon(
        uiIcon(Glyph::Back, titleBar->palette().color(QPalette::ButtonText), layoutDirection()));
}

void ScreenFrame::_showTitle()
{
    titleLabel->setText(content->title());
    titleLabel->setAccessibleName(content->title());
    _updateTitleBar();
}

void ScreenFrame::setBackVisible(bool visible)
{
    backButton->setVisible(visible);
    escapeKey->setEnabled(visible);
    _updateTitleBar();
}

// isVisibleTo(this) asks whether the control would show once the frame does, so this also works
// before the frame is on screen.
void ScreenFrame::focusScreen()
{
    // As if the cashier had tabbed into it: a text field comes with its text selected, so that typing
    // or a scan replaces it.
    if (QWidget* initial = content->initialFocus();
        initial && initial->isVisibleTo(this) && initial->isEnabled())
        giveKeyboard(initial, Qt::TabFocusReason);
    else
        content->setFocus(Qt::OtherFocusReason);
}

void ScreenFrame::rememberFocus()
{
    QWidget* current = QApplication::focusWidget();
    // With the keyboard outside this frame, or nowhere, an earlier memory is cleared, and
    // restoreFocus() starts from the initial control.
    focused = current && isAncestorOf(current) ? current : nullptr;
}

void ScreenFrame::restoreFocus()
{
    // The QPointer turns null if the control was deleted while the screen was covered.
    if (focused && focused->isVisibleTo(this) && focused->isEnabled())
        giveKeyboard(focused, Qt::TabFocusReason);
    else
        focusScreen();
}

void ScreenFrame::_updateTitleBar()
{
    // isHidden() reflects the button's own setting. isVisible() is also false while the bar is
    // hidden, so a bar without a title could not reappear when setBackVisible(true) is called.
    titleBar->setVisible(!content->title().isEmpty() || !backButton->isHidden() || hasTitleBarWidgets);
}

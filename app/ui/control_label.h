#pragma once

class QLabel;
class QWidget;

// Ties `control` to the label that names it on screen: assistive tools read the label's text as the
// control's name, and the label's shortcut key, where it has one, moves the keyboard to the control.
// A combo box, too, is read by that name, and tells its current entry as its value.
void labelControl(QLabel* label, QWidget* control);

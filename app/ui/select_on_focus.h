#pragma once

class QLineEdit;

// Has `field` select its whole text whenever it gets the keyboard back, however that happens (a key, a
// screen or dialog closing, the window coming to the front), so that what is typed or scanned next
// replaces the text instead of adding to it. A click that brings the keyboard into the field selects it
// all as well, unless the pointer drags out a part; a click in the field while it has the keyboard
// places the cursor, for a correction by hand. A context menu opened over the field leaves its
// selection as it was.
void selectAllOnFocus(QLineEdit* field);

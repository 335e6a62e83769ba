#pragma once

class QWidget;

// Widens the labels, radio buttons and check boxes of a small fixed-size
// window to their text, so that no font or scale clips them: a control on
// the same line to the right moves along, and the window grows to hold
// everything. Controls wide enough already keep their place.
void fitToText(QWidget *window);

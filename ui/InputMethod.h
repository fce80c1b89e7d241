#pragma once
// The input-method switch of the shared routines: a text box to alphanumeric input.
class QWidget;

void gfIME_ENGLISH(QWidget *textBox);

#pragma once
// The print previews of the terminal (route card, process ticket, a grid's print) made for the
// touch screen: sized and centred inside the board's area, tool buttons a finger can press, and
// a close key of their own ("닫기"), since no window frame shows over the full-screen board.
class QPrintPreviewDialog;

namespace PrintPreview {

// Least height and width of the preview's tool buttons and boxes.
constexpr int kToolPx = 48;
// Object name of the close key.
inline constexpr char kCloseName[] = "btnClosePreview";

// Call once, before the preview is first shown.
void prepare(QPrintPreviewDialog *dialog);

} // namespace PrintPreview

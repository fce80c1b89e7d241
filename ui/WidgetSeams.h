#pragma once
// The widget side of foundation's seams: real message boxes, the downloader's input box and the
// on-screen pointer. Installed once at start-up by every program with widgets (the terminal, its
// test build, bench, preview, the GUI tests).
namespace WidgetSeams {
void install();
}

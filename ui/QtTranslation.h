#pragma once
// Qt's own Korean texts (the standard buttons of message boxes and dialogs: 확인, 취소, 다시 시도),
// from Qt's translation "qtbase_ko.qm".
#include <QStringList>

class QCoreApplication;

namespace QtTranslation {
// Where the translation is looked for: Qt's translations folder, then "translations" in the
// program folder (where a Windows deployment puts it).
QStringList folders();
// Installs qtbase_ko.qm from the first folder that holds it; false when none does (the standard
// buttons then keep Qt's English texts, and start-up goes on).
bool install(QCoreApplication &app, const QStringList &where = folders());
} // namespace QtTranslation

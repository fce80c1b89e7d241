/*
 * Tries each folder in order for Qt's Korean base translation and installs the first one that
 * loads; if none loads, it warns and the standard texts stay in English.
 */
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslation {

QStringList folders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

bool install(QCoreApplication &app, const QStringList &where)
{
    for (const QString &folder : where) {
        // The translator is parented to the application, so an installed one lives as long as the
        // application; a failed one is deleted at once.
        auto *t = new QTranslator(&app);
        if (t->load(QStringLiteral("qtbase_ko"), folder) && QCoreApplication::installTranslator(t)) return true;
        delete t;
    }
    qWarning("Qt's Korean translation (qtbase_ko.qm) was not found; standard buttons read in English.");
    return false;
}

} // namespace QtTranslation

#pragma once
// conf.ini in the program folder: the deployment's connection values written at every start, then
// every key read into the shared settings of ModBas.
#include <QString>

// Buffer the reads go through: 255 characters, blanked before each key.
extern QString gsIniBuf;

// Writes DBNAME, DBUSER, IMIP, FTPServer, FTPPort and FTPUser. False at the first write that
// fails, with the system's reason in `why`: the caller must not go on with the stale values.
bool gfINI_WRITE_DEFAULT(QString *why = nullptr);
// Reads the ten keys into gsDBName .. gsFtpPass and glFtpPort.
void gfINI_READ();

namespace AppEnv {
// Path of conf.ini in the program folder.
QString confPath();
} // namespace AppEnv

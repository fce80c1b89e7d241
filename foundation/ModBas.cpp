/*
 * Defines the run-wide globals declared in the header; each one starts empty or zero.
 */
#include "foundation/ModBas.h"

QString gsDBName, gsDBUser, gsDBPwd, gsDBServer, gsComGb, gsWorkCd;
QString gsFtpServer, gsFtpUser, gsFtpPass;
qint32 glFtpPort = 0;

QString gsMemberCode, gsMemberName;
QString gsAuthA, gsAuthB, gsAuthC, gsAuthD, gsAuthE, gsAuthF, gsAuthG;

SqlStatement gsSQL;
SqlStatementArray gsSQLArr;
qint32 glRowCnt = 0;

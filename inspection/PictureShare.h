#pragma once
// The picture share of the inspection standards. Host, user and password are deploy.ini
// settings ([DEPLOY] PICTURE_HOST, PICTURE_USER, PICTURE_PASSWORD); the password is never logged
// or shown. On Windows the screen logs on to the share through the network-connection API. Elsewhere
// the system mounts the share, and PICTURE_MOUNT names the folder that stands for "\\host"
// (relative to the program folder), so UNC paths of the plant still work.
#include <QString>

namespace PictureShare {

struct Settings {
    QString host;
    QString user;
    QString password;
    QString mount;
};

Settings settings();

// Drops any connection to the host and logs on again, without waiting for either (Windows);
// nothing elsewhere.
void connect();

// Where a picture path is read from: on Windows the path itself; elsewhere a path under
// "\\host\" becomes the same path under the mount folder, links resolved (empty when it would lead
// out of it or names nothing), any other path is used as it stands.
QString localPath(const QString &path);

// The stock picture of the program folder.
QString stockPicture();

} // namespace PictureShare
